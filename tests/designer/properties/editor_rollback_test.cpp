// A property edit that fails part way: the failure is reported once, and the element row, the
// live control and every item of the sheet are as they were before the edit.

#include <gtest/gtest.h>

#include "editor_test_support.h"
#include "template/model/element_kinds.h"

namespace designer::properties::testing {
namespace {

class RollbackTest : public EditorTest {
protected:
  // Takes every column of the current row, not just those the edit is known to write, so a stray
  // change elsewhere is caught too. The name in front of each value lets a mismatch tell which
  // column differs.
  QStringList RowValues() {
    QStringList values;
    data::Recordset& rows = designer.ElementRecordset();
    for (int f = 0; f < rows.Fields().Count(); ++f)
      values << rows.Fields().Item(f).Name() + "=" + TextOf(rows.Fields().Item(f).Value());
    return values;
  }
  // Asks the live control itself, so a row that was put back cannot hide a control that kept the
  // new value.
  QStringList Members(const QStringList& names) {
    QStringList values;
    for (const QString& name : names) values << name + "=" + TextOf(designer.SelectedControl()->Get(name));
    return values;
  }
};

// Column layout for the grid case. Raising the count from 2 to 3 sets Cols first and then needs a
// longer ColStyle, which the grid refuses, so Cols has to return to 2.
const QString kTwoColumns = QStringLiteral(
    "1;1:60|1;2:编辑框|1;11:|1;12:0|1;13:2|1;14:0|1;15:0|1;16:#,##0.00|"
    "2;1:70|2;2:编辑框|2;11:|2;12:0|2;13:2|2;14:0|2;15:0|2;16:#,##0.00");

TEST_F(RollbackTest, AnEditFailingPartWayLeavesRowControlAndSheetAsTheyWere) {
  // Most cases fail after part of the work is done. With the width 215, Width is already set when
  // CtlSplit raises, so the old width of 200 must be put back. In the others the value itself is
  // refused, for example a width of 0, where 1 is the smallest allowed.
  const struct {
    const char* what;
    QString kind;
    QList<std::pair<QString, automation::Variant>> columns;
    const char* failingMember;  // the control raises when this member is set; none: the value itself fails
    QStringList members;        // the members the edit sets before it fails
    const char* caption;
    QVariant value;  // none: the yes/no item is ticked
    const char* prompt = nullptr;  // the warning, where the edit refuses the value itself
  } cases[] = {
      {"a width whose date gaps the control refuses", template_model::k日期, {{"MT5", "60,60,60"}}, "CtlSplit",
       {"Width", "CtlSplit"}, "宽度", 215},
      {"a yes/no item the control refuses", template_model::k标签, {}, "BorderStyle", {"BorderStyle"},
       "显示边框", {}},
      {"date labels whose gaps the control refuses", template_model::k日期,
       {{"MT2", "＿年＿月＿日"}, {"MT4", "日期字符"}, {"MT5", "60,60,60"}, {"MT7", int32_t(20)}}, "CtlSplit",
       {"LabelStyle", "CtlSplit"}, "标签格式", QStringLiteral("斜杠(/)")},
      {"a grid column count whose columns the grid refuses", template_model::k表格,
       {{"MT2", int32_t(2)}, {"Mmemo", kTwoColumns}}, "ColStyle", {"Cols", "ColStyle"},
       "列", 3},
      {"a rotation that is no number", template_model::k图片, {{"MT8", int32_t(30)}}, "",
       {"Rotate"}, "旋转图片", QStringLiteral("abc")},
      {"date gaps that are no numbers", template_model::k日期, {{"MT5", "60,60,60"}}, "", {"CtlSplit"}, "日期间隔",
       QStringLiteral("abc"), "“日期间隔”是各标签的间隔(以像素为单位)，须为用逗号分隔的整数，例如 60,60,60。"},
      {"gaps the control stores but cannot draw", template_model::k日期, {{"MT5", "60,60,60"}}, "Refresh",
       {"CtlSplit"}, "日期间隔", QStringLiteral("10,10,10")},
      {"a negative width", template_model::k标签, {}, "", {"Width"}, "宽度", -5, "“宽度”不能小于 1。"},
      {"a negative height", template_model::k标签, {}, "", {"Height"}, "高度", -1, "“高度”不能小于 1。"},
      {"a width of 0 leaves nothing to click", template_model::k标签, {}, "", {"Width"}, "宽度", 0, "“宽度”不能小于 1。"},
      {"nor a height of 0", template_model::k编辑框, {}, "", {"Height"}, "高度", 0, "“高度”不能小于 1。"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Show(c.kind, c.columns, {0, 0}, {200, 40});
    const QStringList row = RowValues();
    const QStringList members = Members(c.members);
    // The choices are part of the snapshot because an edit can rebuild an item's list; a value put
    // back over a changed list would not be the old sheet.
    const QStringList sheet = DumpSheet(grid, /*withChoices=*/true);
    // Armed only after the element is shown and the snapshots are taken, because creating the
    // control sets members such as CtlSplit as well. An empty name arms nothing.
    if (*c.failingMember) designer.FailOn(QString::fromUtf8(c.failingMember));
    ui::ScriptedReplies replies;
    replies.Push(ui::vbOK);
    const QString caption = QString::fromUtf8(c.caption);
    if (c.value.isValid()) Commit(caption, c.value);
    else grid.PressButton(Item(caption), 1);
    // One message exactly: putting the old values back must not raise a second report. The
    // assertion is fatal because the prompt is read from the first request next.
    ASSERT_EQ(replies.Requests().size(), 1);
    // Cases without a prompt fail inside the control or the conversion, so only the number of
    // messages is checked for them.
    if (c.prompt) {
      EXPECT_EQ(replies.Requests()[0].prompt, QString::fromUtf8(c.prompt));
    }
    EXPECT_EQ(RowValues(), row);
    EXPECT_EQ(Members(c.members), members);
    EXPECT_EQ(DumpSheet(grid, /*withChoices=*/true), sheet);
    // A failed edit leaves nothing to save, so the template must not count as modified.
    EXPECT_FALSE(designer.modified);
  }
}

}  // namespace
}  // namespace designer::properties::testing
