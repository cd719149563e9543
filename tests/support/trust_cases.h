#pragma once
// The trust question a window asks before a template from elsewhere (marked 外来模板) first runs
// its code: the cases a window's test walks through, in order, each starting from the mark the
// one before left, and the check of what was asked.

#include <QString>
#include <gtest/gtest.h>

#include "platform/ui/message_box.h"
#include "platform/ui/scripted_replies.h"

namespace test_support {

struct TrustCase {
  const char* what;
  bool foreign;  // the template is marked before the case
  int answer;    // the answer to the question; 0: no question expected
  bool runs;     // the template's code runs
};

inline constexpr TrustCase kTrustCases[] = {
    {"made here: no question, the code runs", false, 0, true},
    {"from elsewhere, No: nothing runs and nothing more is said", true, ui::vbNo, false},
    {"from elsewhere, Yes: the code runs and the template is trusted", true, ui::vbYes, true},
    {"trusted by that Yes: no question", false, 0, true},
};

// One question, showing `shownCode` in the text under its prompt, when the case answers one; none
// otherwise; no failures.
inline void ExpectTrustQuestion(const ui::ScriptedReplies& replies, const TrustCase& c, const QString& shownCode) {
  ASSERT_EQ(replies.Requests().size(), c.answer ? 1 : 0);
  if (c.answer) {
    EXPECT_TRUE(replies.LastRequest().prompt.contains(QStringLiteral("来自其他单位")));
    EXPECT_TRUE(replies.LastRequest().text.contains(shownCode)) << "the code is shown";
    EXPECT_EQ(replies.LastRequest().defaultButton, ui::vbDefaultButton2) << "否 is the answer a stray key gives";
  }
  EXPECT_TRUE(replies.Failures().isEmpty());
}

}  // namespace test_support
