// Refusals of the sheet's drop-downs and suggestions as a user meets them: the value is picked
// with the mouse or typed and accepted with Enter in the grid's own editor, and the warning is a
// real box answered by a click from inside its own event loop. The program goes on, the row and
// the item keep what they held and no editor is left open.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QTest>

#include "editor_test_support.h"
#include "support/as_a_user.h"

namespace designer::properties::testing {
namespace {

TEST_F(EditorTest, RefusalsInRealBoxesLeaveRowAndItemAsTheyWere) {
  const struct {
    const char* what;
    const char* kind;
    QList<std::pair<QString, automation::Variant>> columns;
    const char* caption;
    const char* entry;  // the entry picked with the mouse, or the text typed
    bool typed;
    const char* column;
    const char* prompt;
    const char* shownAfter = nullptr;  // the item's text after the refusal; none: as before
  } cases[] = {
      {"a text angle that is no number", "标签", {}, "文字方向", "abc", true, "MT12", "类型不匹配"},
      {"a highest digit below the lowest", "金额明细", {{"MT3", int32_t(3)}, {"MT4", int32_t(9)}}, "最高位", "角", false,
       "MT3", "最高位不能低于最低位！"},
      {"EAN-8 for a preset of 13 digits", "二维码", {{"MT1", int32_t(1)}, {"M预置数据", "6901234567892"}}, "样式", "EAN-8",
       false, "MT3", "需输入7位数字"},
      // This refusal leaves the refused text in the item until the sheet is built again.
      {"check marks of one character", "检查框", {}, "类型", "√", true, "MT1", "类型只能必须为两个或三个字符！", "√"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Show(QString::fromUtf8(c.kind), c.columns);
    ui::PropertyItem* item = Item(QString::fromUtf8(c.caption));
    ASSERT_NE(item, nullptr);
    const QString row = Row(c.column);
    const QString shown = item->ShownText();
    test_support::AnsweredInside boxes;
    grid.Edit(item);
    auto* combo = qobject_cast<QComboBox*>(grid.OpenEditor());
    ASSERT_NE(combo, nullptr);
    combo->setFocus();
    bool picked = true;
    if (c.typed) {
      combo->lineEdit()->selectAll();
      combo->lineEdit()->insert(QString::fromUtf8(c.entry));  // typed (QTest types ASCII only)
      test_support::InEventLoop([&] { QTest::keyClick(combo->lineEdit(), Qt::Key_Return); });
    } else {
      const int entry = combo->findText(QString::fromUtf8(c.entry));
      test_support::InEventLoop([&] { picked = test_support::PickWithMouse(combo, entry); });
    }
    ASSERT_TRUE(picked);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !boxes.prompts.isEmpty() && !QApplication::activeModalWidget(); }, 3000));
    QCoreApplication::processEvents();
    EXPECT_EQ(boxes.prompts, QStringList{QString::fromUtf8(c.prompt)});
    EXPECT_FALSE(boxes.unanswered);
    EXPECT_EQ(grid.OpenEditor(), nullptr);
    EXPECT_EQ(Row(c.column), row);
    EXPECT_EQ(Item(QString::fromUtf8(c.caption))->ShownText(), c.shownAfter ? QString::fromUtf8(c.shownAfter) : shown);
  }
}

}  // namespace
}  // namespace designer::properties::testing
