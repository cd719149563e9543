// Fonts, lines, rectangles, text kinds and dates on the composed items, with the worked values.
#include <gtest/gtest.h>

#include "composer_doubles.h"
#include "printing/composer/bill_page_composer.h"

namespace composer_test {
namespace {

using automation::Variant;
using printing::BillPageComposer;
using printing::ComposedPage;

// Decodes the literal as UTF-8, which the Chinese font names and texts need.
Variant S(const char* text) { return Variant::String(QString::fromUtf8(text)); }
// Lets float and double values be compared exactly, after both are narrowed.
float F(double v) { return float(v); }

// The short form of a font, ending at Size. The long form goes on with Height, Width, RowSpace and
// ColSpace, which count as 0 when they are absent.
const char* kShort = "Bold=False,Underline=False,Strikethrough=False,Italic=False,Name=宋体,Size=9";

// A font string and the parts expected on the item. The size is a whole number there, so a
// fraction in the string has to be rounded.
struct FontCase {
  const char* font;
  const char* name;
  long size;
  bool bold, italic;
  double height, width, rowSpace, colSpace;
};

// A half rounds to the even neighbour: 10.5 becomes 10 and 11.5 becomes 12. Ordinary rounding up
// would give 11 for the first, so both cases are needed to fix the rule.
TEST(PrintFont, EditBoxCarriesTheFontOfItsPrtFont) {
  const FontCase cases[] = {
      {kShort, "宋体", 9, false, false, 0, 0, 0, 0},
      {"Bold=True,Underline=False,Strikethrough=False,Italic=True,Name=黑体,Size=10.5", "黑体", 10, true, true, 0, 0, 0, 0},
      {"Bold=False,Underline=False,Strikethrough=False,Italic=False,Name=宋体,Size=11.5", "宋体", 12, false, false, 0, 0, 0, 0},
      {"Bold=False,Underline=False,Strikethrough=False,Italic=False,Name=宋体,Size=12,Height=5,Width=3,RowSpace=1.5,ColSpace=2",
       "宋体", 12, false, false, 5, 3, 1.5, 2},
      {"Bold=False,Underline=False,Strikethrough=False,Italic=False,Name=宋体,Size=10.5,Height=0,Width=0,RowSpace=1.5,ColSpace=2",
       "宋体", 10, false, false, 0, 0, 1.5, 2},
  };
  for (const FontCase& c : cases) {
    SCOPED_TRACE(c.font);
    FakeHost host;
    host.AddRow(QStringLiteral("编辑框"), QStringLiteral("A"), 1, 2, 3, 4,
                {{"MT4", S("0")}, {"MT5", S("0")}, {"MT7", S("0")}});
    host.Control(QStringLiteral("A")).members[QStringLiteral("PrtFont")] = S(c.font);
    const ComposedPage page = BillPageComposer(host).Compose(printing::kDrawPrt);
    ASSERT_EQ(page.texts.size(), 1u);
    const auto& t = page.texts[0];
    EXPECT_EQ(t.FontName, QString::fromUtf8(c.name));
    EXPECT_EQ(t.FontSize, c.size);
    EXPECT_EQ(t.FontBold, c.bold);
    EXPECT_EQ(t.FontItalic, c.italic);
    EXPECT_FALSE(t.FontUnderline);
    EXPECT_FALSE(t.FontStrikethru);
    EXPECT_EQ(F(t.FontHeight), F(c.height));
    EXPECT_EQ(F(t.FontWidth), F(c.width));
    EXPECT_EQ(F(t.RowSpace), F(c.rowSpace));
    EXPECT_EQ(F(t.ColSpace), F(c.colSpace));
  }
}

// Both elements go through one Compose call, so a height or spacing remembered from the first
// would show on the second. The order of the rows matters: the long font has to come first.
TEST(PrintFont, ShortFormAfterLongFormStartsAgainFromZero) {
  FakeHost host;
  const QHash<QString, Variant> edit{{"MT4", S("0")}, {"MT5", S("0")}, {"MT7", S("0")}};
  host.AddRow(QStringLiteral("编辑框"), QStringLiteral("A"), 1, 2, 3, 4, edit);
  host.AddRow(QStringLiteral("编辑框"), QStringLiteral("B"), 1, 2, 3, 4, edit);
  host.Control(QStringLiteral("A")).members[QStringLiteral("PrtFont")] =
      S("Bold=False,Underline=False,Strikethrough=False,Italic=False,Name=宋体,Size=12,Height=5,Width=3,RowSpace=1.5,ColSpace=2");
  // Created for its default font, which is the short form.
  host.Control(QStringLiteral("B"));
  const ComposedPage page = BillPageComposer(host).Compose(printing::kDrawPrt);
  ASSERT_EQ(page.texts.size(), 2u);
  EXPECT_EQ(page.texts[1].FontHeight, 0);
  EXPECT_EQ(page.texts[1].FontWidth, 0);
  EXPECT_EQ(page.texts[1].RowSpace, 0);
  EXPECT_EQ(page.texts[1].ColSpace, 0);
}

// The width and height columns of a line hold its end point, so 110 is X2 itself and is not added
// to the left 10. A pen style stored as 1 comes out as 0, while MT2 and MT3 are passed on as width
// and colour.
TEST(LineKinds, LineAndRectangleTakeTheStoredColumnsUnchanged) {
  for (const bool rectangle : {false, true}) {
    FakeHost host;
    host.AddRow(rectangle ? QStringLiteral("矩形") : QStringLiteral("直线"), QStringLiteral("L"), 10, 20, 110, 20,
                {{"MT1", S("1")}, {"MT2", S("2")}, {"MT3", S("255")}});
    const ComposedPage page = BillPageComposer(host).Compose(printing::kDrawPrt);
    ASSERT_EQ(page.lines.size(), 1u);
    const auto& l = page.lines[0];
    EXPECT_EQ(F(l.X1), 10.f);
    EXPECT_EQ(F(l.Y1), 20.f);
    EXPECT_EQ(F(l.X2), 110.f);
    EXPECT_EQ(F(l.Y2), 20.f);
    EXPECT_EQ(l.PenStyle, 0);
    EXPECT_EQ(l.PenWidth, 2);
    EXPECT_EQ(l.PenColor, 255);
    EXPECT_EQ(l.Rectangle, rectangle);
    EXPECT_EQ(l.CtlName, QStringLiteral("L"));
    // No control was made for this element, and the composer must not even ask the host for one.
    EXPECT_TRUE(host.controlLookups.isEmpty()) << "lines read no control";
  }
}

// One text element with its settings and font, and the layout values expected on its single item.
struct TextCase {
  const char* kind;
  QHash<QString, Variant> settings;
  const char* prtFont;
  double angle;
  long vertical, horizontal, style;
  double rowSpace, colSpace;
};

// Labels and edit boxes take vertical, horizontal and style from MT4, MT5 and MT7; a drop-down
// takes them from MT5, MT6 and MT7. For a label MT15 30 becomes 30 / 15 = 2, while a drop-down
// uses 2 as 2. The spaced font's 1.5 and 2 differ from the column values, so the result shows
// which source was used.
TEST(TextKinds, LayoutValuesByKind) {
  const char* spaced =
      "Bold=False,Underline=False,Strikethrough=False,Italic=False,Name=宋体,Size=9,Height=0,Width=0,RowSpace=1.5,ColSpace=2";
  const TextCase cases[] = {
      // label: spacing in screen pixels ÷ 15; empty columns count 0
      {"标签", {{"MT4", S("1")}, {"MT5", S("2")}, {"MT7", S("1")}, {"MT12", S("")}, {"MT15", S("")}, {"MT16", S("")}}, kShort,
       0, 1, 2, 1, 0, 0},
      {"标签", {{"MT4", S("0")}, {"MT5", S("0")}, {"MT7", S("0")}, {"MT12", S("90")}, {"MT15", S("30")}, {"MT16", S("45")}},
       spaced, 90, 0, 0, 0, 2, 3},
      {"标签", {{"MT4", S("0")}, {"MT5", S("0")}, {"MT7", S("0")}, {"MT12", Variant::Null()}, {"MT15", S("30")}, {"MT16", S("")}},
       kShort, 0, 0, 0, 0, 2, 0},
      // edit box: the print font's spacing
      {"编辑框", {{"MT4", S("2")}, {"MT5", S("1")}, {"MT7", S("4")}, {"MT12", S("90")}, {"MT15", S("30")}}, spaced, 0, 2, 1, 4,
       1.5, 2},
      // drop-down with angle and spacings, undivided
      {"下拉框", {{"MT5", S("2")}, {"MT6", S("1")}, {"MT7", S("0")}, {"MT12", S("90")}, {"MT15", S("2")}, {"MT16", S("3")}},
       spaced, 90, 2, 1, 0, 2, 3},
      // drop-down with an empty spacing: no angle, the font's spacing
      {"下拉框", {{"MT5", S("0")}, {"MT6", S("0")}, {"MT7", S("0")}, {"MT12", S("90")}, {"MT15", S("")}, {"MT16", S("3")}},
       spaced, 0, 0, 0, 0, 1.5, 2},
      // drop-down whose MT12 holds its prompt, spacings set: no angle; a Null spacing is 0
      {"下拉框", {{"MT5", S("0")}, {"MT6", S("0")}, {"MT7", S("0")}, {"MT12", S("请选择")}, {"MT15", S("2")}, {"MT16", Variant::Null()}},
       spaced, 0, 0, 0, 0, 2, 0},
  };
  for (const TextCase& c : cases) {
    SCOPED_TRACE(QString::fromUtf8(c.kind).toStdString() + " " + c.prtFont);
    FakeHost host;
    // The colour is set on the returned row at once, over the default 0 from AddRow. The row is
    // stored in the host, so the change reaches the composer.
    host.AddRow(QString::fromUtf8(c.kind), QStringLiteral("T"), 5, 6, 70, 8, c.settings).Set(QStringLiteral("P字体颜色"), Variant::Long(255));
    FakeControl& control = host.Control(QStringLiteral("T"));
    control.members[QStringLiteral("Text")] = S("壹万元");
    control.members[QStringLiteral("PrtFont")] = S(c.prtFont);
    const ComposedPage page = BillPageComposer(host).Compose(printing::kDrawPrt);
    ASSERT_EQ(page.texts.size(), 1u);
    const auto& t = page.texts[0];
    EXPECT_EQ(t.Text, QStringLiteral("壹万元"));
    EXPECT_EQ(F(t.X), 5.f);
    EXPECT_EQ(F(t.Y), 6.f);
    EXPECT_EQ(F(t.Width), 70.f);
    EXPECT_EQ(F(t.Height), 8.f);
    EXPECT_EQ(t.ForeColor, 255);
    EXPECT_EQ(t.TextAngle, c.angle);
    EXPECT_EQ(t.AlignVertical, c.vertical);
    EXPECT_EQ(t.AlignHorizontal, c.horizontal);
    EXPECT_EQ(t.TextStyle, c.style);
    EXPECT_EQ(F(t.RowSpace), F(c.rowSpace));
    EXPECT_EQ(F(t.ColSpace), F(c.colSpace));
  }
}

// The new control has an empty Text, as when only a prompt is showing. The item is still made, so
// the element keeps its place among the texts.
TEST(TextKinds, APromptOnShowPrintsAnEmptyItem) {
  FakeHost host;
  host.AddRow(QStringLiteral("编辑框"), QStringLiteral("T"), 5, 6, 70, 8, {{"MT4", S("0")}, {"MT5", S("0")}, {"MT7", S("0")}});
  host.Control(QStringLiteral("T"));
  const ComposedPage page = BillPageComposer(host).Compose(printing::kDrawPrt);
  ASSERT_EQ(page.texts.size(), 1u);
  EXPECT_TRUE(page.texts[0].Text.isEmpty());
}

// A date element and its expected items, with offsets counted from the row's left edge of 100.
struct DateCase {
  // Part widths on paper, separated by commas. Their number limits how many parts are printed.
  const char* chrSpace;
  const char* style;   // MT1
  bool showLabel;
  double screenWidth;  // M宽度
  std::vector<std::pair<QString, std::pair<double, double>>> items;  // text, (x offset, width)
};

// The gap for a printed label is MT7 scaled to paper: 12 × 60 / 180 = 4. The parts then start at
// 0, 0 + 20 + 4 = 24 and 24 + 10 + 4 = 38. The text ends with a comma and so has an empty fourth
// part, which gets an item at 38 + 10 + 4 = 52 when a fourth width is given.
TEST(DateKind, PartsLeaveRoomForThePrintedLabels) {
  const QString whole = QStringLiteral("2013,03,01,");
  const DateCase cases[] = {
      {"20,10,10", "0", false, 180, {{"2013", {0, 20}}, {"03", {24, 10}}, {"01", {38, 10}}}},
      {"20,10,10,10", "0", false, 180, {{"2013", {0, 20}}, {"03", {24, 10}}, {"01", {38, 10}}, {"", {52, 10}}}},
      {"20,10", "0", false, 180, {{"2013", {0, 20}}, {"03", {24, 10}}}},
      {"", "0", false, 180, {}},
      // custom format and shown labels: the whole text once
      {"20,10,10", "5", false, 180, {{whole, {0, 60}}}},
      {"20,10,10", "0", true, 180, {{whole, {0, 60}}}},
      // no screen width to carry the label gap: nothing
      {"20,10,10", "0", false, 0, {}},
  };
  for (const DateCase& c : cases) {
    SCOPED_TRACE(std::string(c.chrSpace) + " MT1 " + c.style + " M宽度 " + std::to_string(c.screenWidth));
    FakeHost host;
    host.AddRow(QStringLiteral("日期"), QStringLiteral("D"), 100, 7, 60, 6,
                {{"MT1", S(c.style)}, {"MT7", S("12")}, {"M宽度", Variant::Double(c.screenWidth)}});
    FakeControl& control = host.Control(QStringLiteral("D"));
    control.members[QStringLiteral("Text")] = Variant::String(whole);
    control.members[QStringLiteral("ShowLabel")] = Variant::Boolean(c.showLabel);
    control.members[QStringLiteral("PrtChrSpace")] = S(c.chrSpace);
    // Equal to the row's width, so the gap and the 60 of the undivided text are the same from
    // either source.
    control.members[QStringLiteral("PrtWidth")] = Variant::Double(60);
    const ComposedPage page = BillPageComposer(host).Compose(printing::kDrawPrt);
    // Fatal, because the loop indexes the texts by the expected items. For an empty list this is
    // the whole check.
    ASSERT_EQ(page.texts.size(), c.items.size());
    for (size_t i = 0; i < c.items.size(); ++i) {
      const auto& t = page.texts[i];
      EXPECT_EQ(t.Text, c.items[i].first);
      EXPECT_EQ(F(t.X), F(100 + c.items[i].second.first));
      EXPECT_EQ(F(t.Width), F(c.items[i].second.second));
      EXPECT_EQ(F(t.Y), 7.f);
      EXPECT_EQ(F(t.Height), 6.f);
      EXPECT_EQ(t.AlignVertical, 2);
      EXPECT_EQ(t.AlignHorizontal, 2);
      EXPECT_EQ(t.TextStyle, 1);
    }
  }
}

// The gap is 8 × 50 / 100 = 4, so the parts start at 30, 30 + 10 + 4 = 44 and 44 + 5 + 4 = 53.
TEST(DateKind, LiveRectangleInDrawPrt1AndTheLivePrintWidthForTheGap) {
  // 10/5/5 widths, MT7 8, M宽度 100, PrtWidth 50: parts at +0, +14, +23 of the control's left
  FakeHost host;
  // The row's rectangle is all ones, so a position, height or gap taken from it instead of the
  // control would miss the expected numbers.
  host.AddRow(QStringLiteral("日期"), QStringLiteral("D"), 1, 1, 1, 1, {{"MT1", S("0")}, {"MT7", S("8")}, {"M宽度", S("100")}});
  FakeControl& control = host.Control(QStringLiteral("D"));
  control.members[QStringLiteral("Text")] = S("2024,01,15,");
  control.members[QStringLiteral("ShowLabel")] = Variant::Boolean(false);
  control.members[QStringLiteral("PrtChrSpace")] = S("10,5,5");
  control.members[QStringLiteral("PrtLeft")] = Variant::Double(30);
  control.members[QStringLiteral("PrtTop")] = Variant::Double(40);
  control.members[QStringLiteral("PrtWidth")] = Variant::Double(50);
  control.members[QStringLiteral("PrtHeight")] = Variant::Double(5);
  // Both variants must give the same rectangle from the same host, in a single page and in a run.
  for (const auto* variant : {&printing::kDrawPrt1, &printing::kDrawPrtPage1}) {
    const ComposedPage page = BillPageComposer(host).Compose(*variant);
    ASSERT_EQ(page.texts.size(), 3u);
    const double xs[] = {30, 44, 53}, ws[] = {10, 5, 5};
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(F(page.texts[i].X), F(xs[i]));
      EXPECT_EQ(F(page.texts[i].Width), F(ws[i]));
      EXPECT_EQ(F(page.texts[i].Y), 40.f);
      EXPECT_EQ(F(page.texts[i].Height), 5.f);
    }
  }
}

}  // namespace
}  // namespace composer_test
