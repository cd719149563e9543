#pragma once
// The trust question a window asks before a template from elsewhere (marked 外来模板) first runs
// its code: the cases a window's test walks through, in order, each starting from the mark the
// one before left, and the check of what was asked. A Yes trusts only for a user who may write
// the scripts himself.

#include <QString>
#include <gtest/gtest.h>

#include "platform/data/connection.h"
#include "platform/ui/message_box.h"
#include "platform/ui/scripted_replies.h"

namespace test_support {

struct TrustCase {
  const char* what;
  bool foreign;   // the template is marked before the case
  int answer;     // the answer to the question; 0: no question expected
  bool mayTrust;  // the user holds the rights that writing the template's scripts needs
  bool runs;      // the template's code runs
};

inline constexpr TrustCase kTrustCases[] = {
    {"made here: no question, the code runs", false, 0, true, true},
    {"from elsewhere, No: nothing runs and nothing more is said", true, ui::vbNo, true, false},
    {"from elsewhere, Yes by a user who may not write its scripts: told so, nothing runs, it stays marked", true,
     ui::vbYes, false, false},
    {"from elsewhere, Yes: the code runs and the template is trusted", true, ui::vbYes, true, true},
    {"trusted by that Yes: no question", false, 0, true, true},
};

// Gives the logged-in 系统管理员 the rights the case's user holds: the template's code and formula
// rights, or neither.
inline void HoldTrustRights(data::Connection& account, const TrustCase& c) {
  account.Execute(QStringLiteral("UPDATE 系统登录表 SET 票据设计_模板代码=%1, 票据设计_模板公式=%1 WHERE 用户名称='系统管理员'")
                      .arg(c.mayTrust ? -1 : 0));
}

// The case's answers: the answer to the question, and OK to the refusal that follows a Yes from a
// user without the rights.
inline void PushTrustAnswers(ui::ScriptedReplies& replies, const TrustCase& c) {
  if (c.answer) replies.Push(c.answer);
  if (c.answer == ui::vbYes && !c.mayTrust) replies.Push(ui::vbOK);
}

// The replies the question and its refusal take.
inline int TrustReplies(const TrustCase& c) { return c.answer ? (c.answer == ui::vbYes && !c.mayTrust ? 2 : 1) : 0; }

// One question, showing `shownCode` in the text under its prompt, when the case answers one,
// then the refusal naming the rights when the user lacks them; none otherwise; no failures.
inline void ExpectTrustQuestion(const ui::ScriptedReplies& replies, const TrustCase& c, const QString& shownCode) {
  ASSERT_EQ(replies.Requests().size(), TrustReplies(c));
  if (c.answer) {
    const ui::DialogRequest& question = replies.Requests().front();
    EXPECT_TRUE(question.prompt.contains(QStringLiteral("来自其他单位")));
    EXPECT_TRUE(question.text.contains(shownCode)) << "the code is shown";
    EXPECT_EQ(question.defaultButton, ui::vbDefaultButton2) << "否 is the answer a stray key gives";
  }
  if (TrustReplies(c) == 2) {
    const QString refusal = replies.LastRequest().prompt;
    EXPECT_TRUE(refusal.contains(QStringLiteral("权限，用户\"系统管理员\"没有"))) << refusal.toStdString();
    EXPECT_TRUE(refusal.contains(QStringLiteral("此模板的脚本不会运行"))) << refusal.toStdString();
  }
  EXPECT_TRUE(replies.Failures().isEmpty());
}

}  // namespace test_support
