// Refusals of the sheet's drop-downs and suggestions as a user meets them: the value is picked
// with the mouse or typed and accepted with Enter in the grid's own editor, and the warning is a
// real box answered by a click from inside its own event loop. The program goes on, the row and
// the item keep what they held and no editor is left open.

#include <gtest/gtest.h>

#include <QAbstractSpinBox>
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
    ASSERT_TRUE(QTest::qWaitFor([&] { return !boxes.prompts.isEmpty() && !QApplication::activeModalWidget(); }, 30000));
    QCoreApplication::processEvents();
    EXPECT_EQ(boxes.prompts, QStringList{QString::fromUtf8(c.prompt)});
    EXPECT_FALSE(boxes.unanswered);
    EXPECT_EQ(grid.OpenEditor(), nullptr);
    EXPECT_EQ(Row(c.column), row);
    EXPECT_EQ(Item(QString::fromUtf8(c.caption))->ShownText(), c.shownAfter ? QString::fromUtf8(c.shownAfter) : shown);
  }
}

// A size typed into 宽度 or 高度 and taken with Enter: one that leaves nothing to click (0) or is
// negative is refused in a real box once the editor has gone, naming the item and what it takes
// (the element sits 100 px into an 800 x 600 px background, 40 px down); the row keeps its size.
// The box comes after the editor has closed, as the sheet's other refusals do, so the designer
// keeps the focus (tests/e2e/designer_size_refusals_test.py shows it in front).
TEST_F(EditorTest, ASizeThatLeavesNothingToClickIsRefusedOnceTheEditorHasGone) {
  const struct {
    const char* caption;
    const char* typed;
    const char* column;
    const char* prompt;  // none: taken
    const char* stored;
  } cases[] = {
      {"宽度", "0", "M宽度", "“宽度”只能是 1 到 700 之间的整数。", "200"},
      {"宽度", "-5", "M宽度", "“宽度”只能是 1 到 700 之间的整数。", "200"},
      {"高度", "0", "M高度", "“高度”只能是 1 到 560 之间的整数。", "30"},
      {"宽度", "1", "M宽度", nullptr, "1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.caption) + " " + c.typed);
    Show(QStringLiteral("标签"));
    ui::PropertyItem* item = Item(QString::fromUtf8(c.caption));
    ASSERT_NE(item, nullptr);
    test_support::AnsweredInside boxes;
    grid.Edit(item);
    auto* spin = qobject_cast<QAbstractSpinBox*>(grid.OpenEditor());
    ASSERT_NE(spin, nullptr);
    spin->setFocus();
    spin->selectAll();
    QTest::keyClicks(spin, QString::fromUtf8(c.typed));
    test_support::InEventLoop([&] { QTest::keyClick(spin, Qt::Key_Return); });
    if (c.prompt) {
      ASSERT_TRUE(QTest::qWaitFor([&] { return !boxes.prompts.isEmpty() && !QApplication::activeModalWidget(); }, 30000));
    }
    EXPECT_TRUE(QTest::qWaitFor([&] { return grid.OpenEditor() == nullptr; }, 30000)) << "the editor closes";
    QCoreApplication::processEvents();
    EXPECT_EQ(boxes.prompts, c.prompt ? QStringList{QString::fromUtf8(c.prompt)} : QStringList{});
    EXPECT_EQ(Row(c.column), QString::fromUtf8(c.stored));
  }
}

}  // namespace
}  // namespace designer::properties::testing
