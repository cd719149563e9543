// Money digit boxes, character cells and check boxes, with the worked values.
#include <gtest/gtest.h>

#include "composer_doubles.h"
#include "printing/composer/bill_page_composer.h"

namespace composer_test {
namespace {

using automation::Variant;
using printing::BillPageComposer;
using printing::ComposedPage;

// The literals hold Chinese text, so they are decoded as UTF-8 rather than Latin-1.
Variant S(const char* text) { return Variant::String(QString::fromUtf8(text)); }
// Both sides of a comparison go through this narrowing, so a worked value written as a double,
// such as 9.9, can be compared exactly with one that was held as a float.
float F(double v) { return float(v); }

// Gives the control a live print rectangle next to the one in its row. Tests pass equal numbers
// when the source does not matter and different ones when it does. The control belongs to the
// host, so the reference is good only while the host lives.
FakeControl& WithBox(FakeHost& host, const QString& name, double left, double top, double width, double height) {
  FakeControl& c = host.Control(name);
  c.members[QStringLiteral("PrtLeft")] = Variant::Double(left);
  c.members[QStringLiteral("PrtTop")] = Variant::Double(top);
  c.members[QStringLiteral("PrtWidth")] = Variant::Double(width);
  c.members[QStringLiteral("PrtHeight")] = Variant::Double(height);
  return c;
}

// One money element and the item expected for one of its boxes. The element's left 20, top 50 and
// width 60 are fixed in the test; y and h are what is left of the height below the caption row.
struct MoneyCase {
  const char* what;
  double height, mt2, screenHeight;
  const char* text;
  int box;  // the item checked
  double x, y, h;
};

// The caption row takes the share MT2 / M高度 of the printed height. In the first case that is 12 ×
// 16 / 48 = 4, so the boxes start at 50 + 4 = 54 and are 12 - 4 = 8 high. Box 3 stands at 20 + 3 ×
// 4.5 = 33.5, because PrtChrSpace is the pitch as well as the width of a box.
TEST(MoneyKind, OneItemPerBoxBelowTheCaptionRow) {
  const MoneyCase cases[] = {
      {"fourth box, r = 1/3", 12, 16, 48, " 12345", 3, 33.5, 54, 8},
      {"eleven boxes", 10, 12, 48, "   1234567.", 10, 65, 52.5, 7.5},
      {"first of eleven", 10, 12, 48, "   1234567.", 0, 20, 52.5, 7.5},
      {"no caption row", 12, 0, 48, "12", 1, 24.5, 50, 12},
  };
  for (const MoneyCase& c : cases) {
    SCOPED_TRACE(c.what);
    FakeHost host;
    host.AddRow(QStringLiteral("金额明细"), QStringLiteral("M"), 20, 50, 60, c.height,
                {{"MT2", Variant::Double(c.mt2)}, {"M高度", Variant::Double(c.screenHeight)}});
    FakeControl& control = WithBox(host, QStringLiteral("M"), 20, 50, 60, c.height);
    control.members[QStringLiteral("PrtChrSpace")] = Variant::Double(4.5);
    control.members[QStringLiteral("Text")] = S(c.text);
    const ComposedPage page = BillPageComposer(host).Compose(printing::kDrawPrt);
    // A fatal check, because the index below would run past the end if blanks were dropped.
    // Leading blanks must keep their items so that a digit's index in the text stays its box
    // number.
    ASSERT_EQ(page.texts.size(), QString::fromUtf8(c.text).size()) << "blank boxes get items too";
    const auto& t = page.texts[c.box];
    EXPECT_EQ(t.Text, QString::fromUtf8(c.text).mid(c.box, 1));
    EXPECT_EQ(F(t.X), F(c.x));
    EXPECT_EQ(F(t.Y), F(c.y));
    EXPECT_EQ(F(t.Width), 4.5f);
    EXPECT_EQ(F(t.Height), F(c.h));
    EXPECT_EQ(t.AlignVertical, 2);
    EXPECT_EQ(t.AlignHorizontal, 2);
    EXPECT_EQ(t.TextStyle, 1);
  }
}

// With MT2 16 of 48 the caption takes a third of the height. From the row that gives 50 + 4 = 54
// and height 8; from the control it gives 60 + 8 = 68 and height 16. A mix of the two sources
// would match neither set.
TEST(MoneyKind, EachVariantTakesOneSourceForItsBox) {
  // The control was moved (left 30, top 60, height 24); the row still says 20/50/12.
  for (const auto& [variant, x, y, h] : {std::tuple{&printing::kDrawPrt, 20.0, 54.0, 8.0},
                                          std::tuple{&printing::kDrawPrtPage, 20.0, 54.0, 8.0},
                                          std::tuple{&printing::kDrawPrt1, 30.0, 68.0, 16.0},
                                          std::tuple{&printing::kDrawPrtPage1, 30.0, 68.0, 16.0}}) {
    FakeHost host;
    host.AddRow(QStringLiteral("金额明细"), QStringLiteral("M"), 20, 50, 60, 12,
                {{"MT2", Variant::Double(16)}, {"M高度", Variant::Double(48)}});
    // Differs from the row in left, top and height, so each checked number tells which source was
    // used.
    FakeControl& control = WithBox(host, QStringLiteral("M"), 30, 60, 60, 24);
    control.members[QStringLiteral("PrtChrSpace")] = Variant::Double(4.5);
    control.members[QStringLiteral("Text")] = S("1");
    const ComposedPage page = BillPageComposer(host).Compose(*variant);
    ASSERT_EQ(page.texts.size(), 1u);
    EXPECT_EQ(F(page.texts[0].X), F(x));
    EXPECT_EQ(F(page.texts[0].Y), F(y));
    EXPECT_EQ(F(page.texts[0].Height), F(h));
  }
}

// The screen size is the divisor of the scale: M高度 for money boxes, M宽度 for character cells. With
// zero there is no scale, and the element is left out instead of being placed at a meaningless
// position.
TEST(MoneyKind, NoScreenHeightPrintsNothing) {
  FakeHost host;
  host.AddRow(QStringLiteral("金额明细"), QStringLiteral("M"), 20, 50, 60, 12, {{"MT2", Variant::Double(16)}, {"M高度", Variant::Double(0)}});
  host.Control(QStringLiteral("M")).members[QStringLiteral("Text")] = S("123");
  host.AddRow(QStringLiteral("间隔框"), QStringLiteral("C"), 10, 5, 60, 8,
              {{"MT1", S("1")}, {"MT7", S("4")}, {"M宽度", Variant::Double(0)}});
  host.Control(QStringLiteral("C")).members[QStringLiteral("Text")] = S("ABC");
  EXPECT_TRUE(BillPageComposer(host).Compose(printing::kDrawPrt).texts.empty());
}

TEST(MoneyKind, AnAmountTooLongForItsBoxesPrintsHashesAndIsNamed) {
  // Positions: 1 is 十亿 … 9 元, 10 角, 11 分; the boxes run from `max` down to 分.
  const struct {
    const char* what;
    const char* value;
    double max;
    // Already cut to the boxes, as in 234 for 12.34, so the loss cannot be seen from this text
    // alone.
    const char* text;  // what the boxes show
    const char* printed;
  } cases[] = {
      {"12.34 in 元角分 would print 2.34", "12.34", 9, "234", "###"},
      {"12.34 in 十元角分 fits", "12.34", 8, "1234", "1234"},
      {"a negative amount's minus needs a box of its own", "-12.34", 8, "1234", "####"},
      {"a negative amount with a box for its minus", "-12.34", 7, "-1234", "-1234"},
      {"a thousand million in eleven boxes", "123456789012", 1, "56789012.00", "###########"},
      {"no amount: the boxes as they stand", "", 9, "   ", "   "},
      {"a text that is no amount: the boxes as they stand", "壹拾", 9, "abc", "abc"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    FakeHost host;
    host.AddRow(QStringLiteral("金额明细"), QStringLiteral("金额"), 20, 50, 60, 12,
                {{"MT2", Variant::Double(0)}, {"M高度", Variant::Double(48)}});
    FakeControl& money = WithBox(host, QStringLiteral("金额"), 20, 50, 60, 12);
    money.members[QStringLiteral("PrtChrSpace")] = Variant::Double(4.5);
    money.members[QStringLiteral("Value")] = S(c.value);
    money.members[QStringLiteral("max")] = Variant::Double(c.max);
    money.members[QStringLiteral("Text")] = S(c.text);
    const ComposedPage page = BillPageComposer(host).Compose(printing::kDrawPrt);
    QString printed;
    for (const auto& item : page.texts) printed += item.Text;
    EXPECT_EQ(printed, QString::fromUtf8(c.printed));
    // Hashes and the overflow entry must come together: a cut amount is reported as the element's
    // name with the full value, and one that fits or is no amount leaves the list empty.
    const bool cut = QString::fromUtf8(c.printed).startsWith(u'#');
    EXPECT_EQ(page.overflows, cut ? QStringList{QStringLiteral("金额（%1）").arg(QString::fromUtf8(c.value))} : QStringList());
  }
}

// One character-cell element and what is expected of one of its cells. The size is the rounded
// font size of that cell's item, while circleSize keeps its fraction.
struct CellCase {
  const char* what;
  const char* style;  // MT1
  double mt7;
  const char* font;   // size
  const char* text;
  int cell;
  double x;
  long size;
  // Counts the circles of the whole element, not of the checked cell: the plain digit in cell 3
  // still expects the one that belongs to the cross in cell 4.
  size_t circles;
  double circleSize;
};

// The step is PrtChrSpace plus MT7 scaled from screen to paper: 5 + 4 × 60 / 240 = 6, so cell 2
// stands at 10 + 2 × 6 = 22. With MT7 2 the step is 5.5 and the same cell stands at 21. MT1 0
// enlarges a cross, from 9 to 11 or from 10.5 to 13, and adds a circle of 1.1 times the font size.
TEST(CellsKind, CellsStepByWidthAndGapAndMoneyCrossesAreCircled) {
  const CellCase cases[] = {
      {"third cell, step 6", "1", 4, "9", "ABC", 2, 22, 9, 0, 0},
      {"pitch 5.5", "1", 2, "9", "ABC", 2, 21, 9, 0, 0},
      {"money-style cross", "0", 4, "9", "1234×6", 4, 34, 11, 1, 9.9},
      {"cross at 10.5", "0", 4, "10.5", "1234×6", 4, 34, 13, 1, 11.55},
      {"plain digit at 10.5", "0", 4, "10.5", "1234×6", 3, 28, 10, 1, 11.55},
      {"cross in another style", "1", 4, "9", "1234×6", 4, 34, 9, 0, 0},
      {"two crosses", "0", 4, "9", "××1", 1, 16, 11, 2, 9.9},
  };
  for (const CellCase& c : cases) {
    SCOPED_TRACE(c.what);
    FakeHost host;
    host.AddRow(QStringLiteral("间隔框"), QStringLiteral("C"), 10, 5, 60, 8,
                {{"MT1", S(c.style)}, {"MT7", Variant::Double(c.mt7)}, {"M宽度", Variant::Double(240)}});
    FakeControl& control = WithBox(host, QStringLiteral("C"), 10, 5, 60, 8);
    control.members[QStringLiteral("PrtChrSpace")] = Variant::Double(5);
    control.members[QStringLiteral("Text")] = S(c.text);
    control.members[QStringLiteral("PrtFont")] = Variant::String(
        QStringLiteral("Bold=False,Underline=False,Strikethrough=False,Italic=False,Name=宋体,Size=") + QString::fromUtf8(c.font));
    const ComposedPage page = BillPageComposer(host).Compose(printing::kDrawPrt);
    ASSERT_EQ(page.texts.size(), QString::fromUtf8(c.text).size());
    const auto& t = page.texts[c.cell];
    EXPECT_EQ(F(t.X), F(c.x));
    EXPECT_EQ(F(t.Y), 5.f);
    EXPECT_EQ(F(t.Width), 5.f);
    EXPECT_EQ(F(t.Height), 8.f);
    EXPECT_EQ(t.FontSize, c.size);
    ASSERT_EQ(page.circles.size(), c.circles);
    // The fixed corners are those of cell 4, from 10 + 4 × 6 = 34 to 34 + 5 = 39 and from 5 to 5 +
    // 8 = 13. They suit the cases with one cross; with two crosses the circles lie elsewhere and
    // only their number is checked.
    if (c.circles == 1) {
      const auto& circle = page.circles[0];
      EXPECT_EQ(F(circle.X1), 34.f);
      EXPECT_EQ(F(circle.Y1), 5.f);
      EXPECT_EQ(F(circle.X2), 39.f);
      EXPECT_EQ(F(circle.Y2), 13.f);
      EXPECT_EQ(F(circle.FontSize), F(c.circleSize));
      EXPECT_EQ(circle.CtlName, QStringLiteral("C"));
    }
  }
}

// The control's Text is printed as it stands, and an empty mark still gives one item. The control
// has no live rectangle here, so the place has to come from the row.
TEST(CheckKind, TheMarkOfTheStateInTheElementBox) {
  for (const char* mark : {"×", "√", "", "■"}) {
    FakeHost host;
    // A number other than the default 0, so the check on PageNum shows that the host's page was
    // read.
    host.page = 4;
    host.AddRow(QStringLiteral("检查框"), QStringLiteral("K"), 3, 4, 5, 6);
    host.Control(QStringLiteral("K")).members[QStringLiteral("Text")] = S(mark);
    const ComposedPage page = BillPageComposer(host).Compose(printing::kDrawPrtPage);
    ASSERT_EQ(page.texts.size(), 1u);
    EXPECT_EQ(page.texts[0].Text, QString::fromUtf8(mark));
    EXPECT_EQ(F(page.texts[0].X), 3.f);
    EXPECT_EQ(F(page.texts[0].Height), 6.f);
    EXPECT_EQ(page.texts[0].PageNum, 4);
    EXPECT_TRUE(page.texts[0].CtlName.isEmpty());
    EXPECT_TRUE(page.circles.empty());
  }
}

}  // namespace
}  // namespace composer_test
