// The month box: Up and Down step the month it holds; over a text that is no month (a month past
// December, an emptied box) they leave the text as typed and one message says why, naming the box.
#include "platform/ui/month_box.h"

#include <gtest/gtest.h>

#include <QTest>

#include "platform/ui/scripted_replies.h"

namespace ui {
namespace {

TEST(MonthBox, UpAndDownStepTheMonthOrSayWhyThereIsNone)
{
    const struct {
        const char* what;
        const char* typed;
        Qt::Key key;
        const char* shown;    // the box's text afterwards
        const char* refusal;  // part of the one message; empty: none
    } cases[] = {
        {"a month steps", "2016年02月", Qt::Key_Up, "2016年03月", ""},
        {"a month past December is no month", "2016年13月", Qt::Key_Up, "2016年13月", "“启用期间”须填月份"},
        {"an emptied box has no month", "", Qt::Key_Down, "", "不能空着"},
    };
    for (const auto& c : cases) {
        MonthBox box(QStringLiteral("启用期间："), QDate(2016, 2, 1), nullptr);
        box.setText(QString::fromUtf8(c.typed));
        box.setCursorPosition(6);
        ScriptedReplies replies;
        if (*c.refusal)
            replies.Push(vbOK);
        QTest::keyClick(&box, c.key);
        EXPECT_EQ(box.text(), QString::fromUtf8(c.shown)) << c.what;
        ASSERT_EQ(replies.Requests().size(), *c.refusal ? 1 : 0) << c.what;
        if (*c.refusal) {
            EXPECT_TRUE(replies.LastRequest().prompt.contains(QString::fromUtf8(c.refusal)))
                << c.what << ": " << replies.LastRequest().prompt.toStdString();
        }
    }
}

} // namespace
} // namespace ui
