// The property editor on a date element: the display format resets labels, label width and
// buttons and fixes the items that do not apply; the date type and the label characters keep
// the gaps between the fields consistent.

#include "editor_test_support.h"

namespace designer::properties::testing {
namespace {

// One element is taken through all the formats in turn, so each row also checks that nothing is
// left over from the format before it.
TEST_F(EditorTest, DateFormatStates) {
  // "R" when read-only, "-" when editable, per caption in order.
  auto readOnlyMarks = [this](std::initializer_list<const char*> captions) {
    QString marks;
    // A caption the sheet lacks adds no mark, so the string comes out shorter and the comparison
    // fails instead of passing unnoticed.
    for (const char* caption : captions)
      if (const ui::PropertyItem* item = Item(QString::fromUtf8(caption))) marks += item->ReadOnly() ? 'R' : '-';
    return marks;
  };
  // Each mark stands for the caption at the same place in the list beside it. In format 5,
  // "R-RRR---" means the custom format can be edited while the type, label format, gaps and label
  // display are fixed; in the other formats the custom format is the fixed one.
  const struct {
    int format;
    const char* marks;  // 日期类型 自定义日期 标签格式 日期间隔 显示标签 标签宽度 实时更新时间 日期按钮
    const char* labels;
    int labelWidth;
    bool printSpacingReadOnly;
  } rows[] = {
      {0, "-R----RR", "日期字符", 20, false}, {3, "-R----RR", "日期字符", 20, false},
      {6, "-R----RR", "日期字符", 20, false}, {4, "RR-----R", "时间字符", 20, false},
      {5, "R-RRR---", "日期字符", 0, true},
      {5, "R-RRR---", "日期字符", 0, true},  // the same format again still resets
  };
  // Label characters, label width and button start with values that no format resets them to, so
  // the first commit has something to change. The gaps are set because they must survive every
  // format.
  Show(QStringLiteral("日期"), {{"MT4", "斜杠(/)"}, {"MT7", int32_t(30)}, {"MT10", "下拉"}, {"MT5", "40,40,40"}});
  for (const auto& row : rows) {
    // Cleared in each round, so that the repeated format 5 has to mark the template modified by
    // itself.
    designer.modified = false;
    Commit(QStringLiteral("日期格式"), row.format);
    EXPECT_EQ(Row("MT1"), QString::number(row.format));
    EXPECT_EQ(Member("DateStyle").toDouble(), row.format);
    // The order of these captions is the order of the marks in the rows.
    EXPECT_EQ(readOnlyMarks({"日期类型", "自定义日期", "标签格式", "日期间隔", "显示标签", "标签宽度", "实时更新时间", "日期按钮"}),
              QString::fromLatin1(row.marks))
        << row.format;
    EXPECT_EQ(Row("MT4"), QString::fromUtf8(row.labels));
    EXPECT_EQ(Member("LabelStyle").toString(), QString::fromUtf8(row.labels));
    EXPECT_EQ(Item("标签格式")->Value().toString(), QString::fromUtf8(row.labels));
    EXPECT_EQ(Row("MT7"), QString::number(row.labelWidth));
    EXPECT_EQ(Member("LabelWidth").toDouble(), row.labelWidth);
    EXPECT_EQ(Row("MT10"), "<无>");
    EXPECT_EQ(Item("日期按钮")->Value().toString(), "<无>");
    EXPECT_FALSE(Member("DropDownButton").toBool() || Member("UpDownButton").toBool());
    // Only format 5, the one with a custom format, fixes the print spacing.
    EXPECT_EQ(Item("打印字符间隔")->ReadOnly(), row.printSpacingReadOnly);
    EXPECT_EQ(Row("MT5"), "40,40,40");  // the gaps stay
    EXPECT_TRUE(designer.modified);
  }
}

TEST_F(EditorTest, DateTypesShareTheWidthOutByTheirFields) {
  const struct {
    const char* from;
    int to;  // place in the list
    const char* type;
    const char* gaps;
  } rows[] = {
      {"＿年＿月＿日", 3, "＿年＿月", "79,79"},          // (200 − 40 − 2) \ 2
      {"＿年＿月＿日", 7, "＿年", "178"},                // 200 − 20 − 2
      {"＿年＿月", 0, "＿年＿月＿日", "46,46,46"},       // (200 − 60 − 2) \ 3
      {"＿年＿月＿日", 1, "＿日＿月＿年", "60,60,60"},   // as many fields: the gaps stay
      {"", 3, "＿年＿月", "79,79"},                      // no stored type differs in length
  };
  for (const auto& row : rows) {
    // The corners (10, 10) and (210, 40) give the width of 200 that the expected gaps are worked
    // out from.
    Show(QStringLiteral("日期"), {{"MT2", row.from}, {"MT5", "60,60,60"}, {"MT7", int32_t(20)}}, {10, 10}, {210, 40});
    ASSERT_EQ(Member("Width").toDouble(), 200);
    Commit(QStringLiteral("日期类型"), row.to);
    EXPECT_EQ(Row("MT2"), QString::fromUtf8(row.type));
    EXPECT_EQ(Member("DateType").toString(), QString::fromUtf8(row.type));
    // The gaps are held in the row, the control and the sheet, and all three have to agree after
    // the change.
    EXPECT_EQ(Row("MT5"), QString::fromUtf8(row.gaps)) << row.type;
    EXPECT_EQ(Member("CtlSplit").toString(), QString::fromUtf8(row.gaps)) << row.type;
    EXPECT_EQ(Item("日期间隔")->Value().toString(), QString::fromUtf8(row.gaps)) << row.type;
  }
}

// Slash and colon stand only between the fields, while the other label kinds also put one after
// the last. Going to a separator therefore gives the last gap the freed label width, 60 + 20 = 80,
// and going back takes it away, 60 − 20 = 40. A change within one group leaves the gaps as they
// are.
TEST_F(EditorTest, SeparatorsTakeTheLabelWidthIntoTheLastGap) {
  const struct {
    const char* from;
    const char* to;
    const char* gaps;
  } rows[] = {
      {"日期字符", "斜杠(/)", "60,60,80"},  {"斜杠(/)", "日期字符", "60,60,40"},
      {"日期字符", "时间字符", "60,60,60"}, {"斜杠(/)", "冒号(：)", "60,60,60"},
      {"日期字符", "年月日", "60,60,60"},
  };
  for (const auto& row : rows) {
    Show(QStringLiteral("日期"), {{"MT2", "＿年＿月＿日"}, {"MT4", row.from}, {"MT5", "60,60,60"}, {"MT7", int32_t(20)}});
    Commit(QStringLiteral("标签格式"), QString::fromUtf8(row.to));
    EXPECT_EQ(Row("MT4"), QString::fromUtf8(row.to));
    EXPECT_EQ(Member("LabelStyle").toString(), QString::fromUtf8(row.to));
    EXPECT_EQ(Row("MT5"), QString::fromUtf8(row.gaps)) << row.from << " → " << row.to;
    EXPECT_EQ(Member("CtlSplit").toString(), QString::fromUtf8(row.gaps));
    EXPECT_EQ(Item("日期间隔")->Value().toString(), QString::fromUtf8(row.gaps));
  }
  // And back again.
  Show(QStringLiteral("日期"), {{"MT2", "＿年＿月＿日"}, {"MT4", "日期字符"}, {"MT5", "60,60,60"}, {"MT7", int32_t(20)}});
  Commit(QStringLiteral("标签格式"), QStringLiteral("斜杠(/)"));
  // The last gap goes 60, 80, 60, so switching there and back loses nothing.
  Commit(QStringLiteral("标签格式"), QStringLiteral("日期字符"));
  EXPECT_EQ(Row("MT5"), "60,60,60");
}

// The buttons are a single choice in the row but two separate switches on the control, of which at
// most one may be on.
TEST_F(EditorTest, DateButtonsSystemTimeAndTheSimpleDateItems) {
  Show(QStringLiteral("日期"), {{"MT8", int32_t(0)}});
  const struct {
    const char* button;
    bool dropDown;
    bool upDown;
  } buttons[] = {{"下拉", true, false}, {"上下", false, true}, {"<无>", false, false}};
  for (const auto& row : buttons) {
    Commit(QStringLiteral("日期按钮"), QString::fromUtf8(row.button));
    EXPECT_EQ(Row("MT10"), QString::fromUtf8(row.button));
    EXPECT_EQ(Member("DropDownButton").toBool(), row.dropDown) << row.button;
    EXPECT_EQ(Member("UpDownButton").toBool(), row.upDown) << row.button;
  }
  // The button toggles: the first press stores 1 and fixes the preset data, which the system time
  // replaces, and the second undoes both.
  grid.PressButton(Item("预置系统时间"), 1);
  EXPECT_EQ(Row("MT8"), "1");
  EXPECT_TRUE(Item("预置数据")->ReadOnly());
  grid.PressButton(Item("预置系统时间"), 1);
  EXPECT_EQ(Row("MT8"), "0");
  EXPECT_FALSE(Item("预置数据")->ReadOnly());
  grid.PressButton(Item("实时更新时间"), 1);
  EXPECT_EQ(Row("MT9"), "1");
  Commit(QStringLiteral("自定义日期"), QStringLiteral("yyyy-MM-dd"));
  EXPECT_EQ(Row("MT3"), "yyyy-MM-dd");
  EXPECT_EQ(Member("FormatStr").toString(), "yyyy-MM-dd");
  // Gaps typed by hand are taken as they are, without being shared out again.
  Commit(QStringLiteral("日期间隔"), QStringLiteral("50,50,50"));
  EXPECT_EQ(Row("MT5"), "50,50,50");
  EXPECT_EQ(Member("CtlSplit").toString(), "50,50,50");
}

}  // namespace
}  // namespace designer::properties::testing
