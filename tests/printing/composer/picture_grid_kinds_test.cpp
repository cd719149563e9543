// Pictures, codes and grid cells on the composed items.
#include <gtest/gtest.h>

#include "composer_doubles.h"
#include "printing/composer/bill_page_composer.h"

namespace composer_test {
namespace {

using automation::Variant;
using printing::BillPageComposer;
using printing::ComposedPage;

// Narrows both sides of a comparison to float, so that rounding in double does not matter.
float F(double v) { return float(v); }

// A grid whose cells all sit at one place: columns "编辑框", "金额明细", "下拉框" by default.
class FakeGrid : public FakeControl {
 public:
  long rows = 2;
  // Column kinds by index; the number of entries is also the answer to Cols, so a test that
  // shortens this list removes columns.
  QStringList classes{QStringLiteral("编辑框"), QStringLiteral("金额明细"), QStringLiteral("下拉框")};
  QStringList texts{QStringLiteral("甲"), QStringLiteral("    1234567"), QStringLiteral("乙")};
  QStringList values;        // CellValue by column; none by default
  // Places are counted from the highest down, so the box count is minPlace - maxPlace + 1: 11 by
  // default, and 3 when a test sets maxPlace to 9.
  int maxPlace = 1, minPlace = 11;  // the money boxes' highest and lowest places
  // Grid units, 15 to a screen pixel: left 300 is 20 pixels and space 150 is 10.
  double left = 300, top = 150, width = 1500, height = 300, space = 150;
  Variant Invoke(const QString& member, automation::InvokeKind kind, std::span<Variant> args) override {
    // The last argument is taken as the column, counted from 1, and a row before it is ignored, so
    // the rows come out alike. A column outside the lists gives an empty string, since value()
    // does not fail on a bad index.
    const long col = args.empty() ? 0 : args.back().toLong();
    if (member == QStringLiteral("Rows")) return Variant::Long(rows);
    if (member == QStringLiteral("Cols")) return Variant::Long(int32_t(classes.size()));
    if (member == QStringLiteral("CellClass")) return Variant::String(classes.value(col - 1));
    if (member == QStringLiteral("CellText")) return Variant::String(texts.value(col - 1));
    if (member == QStringLiteral("CellValue")) return Variant::String(values.value(col - 1));
    if (member == QStringLiteral("max")) return Variant::Long(maxPlace);
    if (member == QStringLiteral("min")) return Variant::Long(minPlace);
    if (member == QStringLiteral("CellLeft")) return Variant::Double(left);
    if (member == QStringLiteral("CellTop")) return Variant::Double(top);
    if (member == QStringLiteral("CellWidth")) return Variant::Double(width);
    if (member == QStringLiteral("CellHeight")) return Variant::Double(height);
    if (member == QStringLiteral("SpaceWidth")) return Variant::Double(space);
    if (member == QStringLiteral("AlignV")) return Variant::Long(1);
    if (member == QStringLiteral("AlignH")) return Variant::Long(2);
    if (member == QStringLiteral("TextStyle")) return Variant::Long(0);
    // Other members, such as PrtFont, come from the table of the base class. The answers above are
    // not noted in reads.
    return FakeControl::Invoke(member, kind, args);
  }
};

// With the defaults 100 × 50 mm stand for 400 × 200 pixels, a quarter of a millimetre per pixel
// both ways. The tests change one of these numbers to make the two scales differ or to remove one.
FakeGrid& AddGrid(FakeHost& host, double printHeight = 50, double screenWidth = 400) {
  host.AddRow(QStringLiteral("表格"), QStringLiteral("G"), 20, 30, 100, printHeight,
              {{"M宽度", Variant::Double(screenWidth)}, {"M高度", Variant::Double(200)}});
  auto grid = std::make_shared<FakeGrid>();
  // The grid is put into the host directly, without Control(), so the default font has to be set
  // here.
  grid->members[QStringLiteral("PrtFont")] =
      Variant::String(QStringLiteral("Bold=False,Underline=False,Strikethrough=False,Italic=False,Name=宋体,Size=9"));
  // The host shares ownership, which keeps the returned reference good for as long as the host
  // holds this entry.
  host.controls[QStringLiteral("G")] = grid;
  return *grid;
}

TEST(GridKind, TextCellsAndMoneyBoxesRowByRow) {
  FakeHost host;
  host.page = 2;
  AddGrid(host);
  const ComposedPage page = BillPageComposer(host).Compose(printing::kDrawPrtPage);
  ASSERT_EQ(page.texts.size(), 2u * (1 + 11 + 1));
  const auto& cell = page.texts[0];
  EXPECT_EQ(cell.Text, QStringLiteral("甲"));
  // 2 pixels in from the cell's left line, as on screen: 0.5 mm at 4 pixels a millimetre.
  EXPECT_EQ(F(cell.X), 25.5f);
  EXPECT_EQ(F(cell.Y), 32.5f);
  EXPECT_EQ(F(cell.Width), 24.5f);
  EXPECT_EQ(F(cell.Height), 5.f);
  EXPECT_EQ(cell.AlignVertical, 1);
  EXPECT_EQ(cell.AlignHorizontal, 2);
  EXPECT_EQ(cell.TextStyle, 0);
  EXPECT_EQ(cell.CtlName, QStringLiteral("G")) << "grid cells are named in a run too";
  EXPECT_EQ(cell.PageNum, 2);
  // The boxes start on the cell's left line without the padding of text cells, and step by 150 /
  // 15 × 0.25 = 2.5 mm. Their alignment and style are fixed at 2 and 1, whatever the grid answers
  // for AlignV and TextStyle.
  for (int k = 0; k < 11; ++k) {
    const auto& box = page.texts[1 + k];
    EXPECT_EQ(box.Text, QStringLiteral("    1234567").mid(k, 1));
    EXPECT_EQ(F(box.X), F(25 + 2.5 * k));
    EXPECT_EQ(F(box.Width), 2.5f);
    EXPECT_EQ(box.AlignVertical, 2);
    EXPECT_EQ(box.TextStyle, 1);
  }
  EXPECT_EQ(page.texts[12].Text, QStringLiteral("乙"));
  EXPECT_EQ(page.texts[13].Text, QStringLiteral("甲"));
}

// Across, 10 pixels × 100 / 400 = 2.5 mm, so the third box is at 25 + 2 × 2.5 = 30. Down, the
// scale is 60 / 200, so the top is 30 + 10 × 0.3 = 33.
TEST(GridKind, MoneyBoxesFollowTheWidthRatioUnderUnevenStretch) {
  // 100 × 60 mm over 400 × 200 px: the height ratio would give 3 mm boxes and drift off.
  FakeHost host;
  FakeGrid& grid = AddGrid(host, 60);
  grid.rows = 1;
  const ComposedPage page = BillPageComposer(host).Compose(printing::kDrawPrt);
  ASSERT_EQ(page.texts.size(), 13u);
  EXPECT_EQ(F(page.texts[1].X), 25.f);
  EXPECT_EQ(F(page.texts[3].X), 30.f);
  EXPECT_EQ(F(page.texts[3].Width), 2.5f);
  EXPECT_EQ(F(page.texts[3].Y), F(30 + 150 * 60.0 / 200 / 15));
}

// Places 9 to 11 are three boxes, and 12.34 needs four. The number of hashes follows the boxes,
// not the text: the raw 12.34 has five characters but prints three. When the grid has already laid
// hashes, the amount must still be reported.
TEST(GridKind, AMoneyCellTooLongForItsBoxesPrintsHashesAndNamesTheGrid) {
  const struct {
    const char* what;
    const char* value;
    const char* text;  // the cell's text as the grid laid it
    const char* printed;
  } cases[] = {
      {"12.34 in 元角分 arriving raw from a stored bill", "12.34", "12.34", "###"},
      {"12.34 in 元角分 laid by the grid", "12.34", "###", "###"},
      {"2.34 fits", "2.34", "234", "234"},
      {"zero is never too long", "0", "   ", "   "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    FakeHost host;
    FakeGrid& grid = AddGrid(host);
    grid.rows = 1;
    grid.classes = {QStringLiteral("金额明细")};
    grid.maxPlace = 9;
    grid.values = {QString::fromUtf8(c.value)};
    grid.texts = {QString::fromUtf8(c.text)};
    const ComposedPage page = BillPageComposer(host).Compose(printing::kDrawPrt);
    QString printed;
    for (const auto& item : page.texts) printed += item.Text;
    EXPECT_EQ(printed, QString::fromUtf8(c.printed));
    const bool cut = printed.startsWith(u'#');
    // The entry names the grid element, not the column. 12.34 can be written out because it is the
    // one value in the table that overflows.
    EXPECT_EQ(page.overflows, cut ? QStringList{QStringLiteral("G（12.34）")} : QStringList());
  }
}

// An empty money cell gives no item, while an empty text cell still gives one, so a row of empty
// cells has 2. A column of unknown kind is skipped and the rest go on: 11 boxes and one drop-down
// make 12.
TEST(GridKind, CellsThatAddNothing) {
  const struct {
    const char* what;
    std::function<void(FakeGrid&)> set;
    size_t items;
  } cases[] = {
      {"no rows", [](FakeGrid& g) { g.rows = 0; }, 0},
      {"empty money cell, empty text cell", [](FakeGrid& g) { g.rows = 1; g.texts = {"", "", ""}; }, 2},
      {"unknown column kind", [](FakeGrid& g) { g.rows = 1; g.classes[0] = QString(); }, 12},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    FakeHost host;
    c.set(AddGrid(host));
    EXPECT_EQ(BillPageComposer(host).Compose(printing::kDrawPrt).texts.size(), c.items);
  }
  FakeHost host;
  // A screen width of zero leaves no scale across, so the whole grid is left out.
  AddGrid(host, 50, 0);
  EXPECT_TRUE(BillPageComposer(host).Compose(printing::kDrawPrt).texts.empty()) << "M宽度 0";
}

TEST(GridKind, DrawPrt1KeepsTheGridAtItsRow) {
  FakeHost host;
  FakeGrid& grid = AddGrid(host);
  // A live left that must be ignored: 25.5 is the row's 20 plus 5 for the cell and 0.5 padding,
  // where the live 90 would give 95.5.
  grid.members[QStringLiteral("PrtLeft")] = Variant::Double(90);
  const ComposedPage page = BillPageComposer(host).Compose(printing::kDrawPrt1);
  ASSERT_FALSE(page.texts.empty());
  EXPECT_EQ(F(page.texts[0].X), 25.5f);
}

// A text cell prints as far in from its left line as the screen draws it (2 pixels), in
// millimetres of the element's own scale; its right end stays at the cell's right line.
TEST(GridKind, TextCellsKeepTheScreensPaddingOnPaper) {
  const struct {
    const char* what;
    double printWidth, screenWidth;  // mm, pixels
    double padding;                  // mm: 2 pixels at the element's scale
  } cases[] = {
      {"a blank page at 4 pixels a millimetre", 100, 400, 0.5},
      {"a scan at 300 dpi shown pixel for pixel (11.81 pixels a millimetre)", 100, 1181, 200.0 / 1181},
      {"a narrow element stretched to 2 mm a pixel", 100, 50, 4.0},
  };
  // The padding shifts the left end and shortens the width by the same amount. At 2 mm a pixel the
  // text starts at 20 + 4 = 24 and the right line is at 20 + 100 × 2 = 220. The comparison allows
  // a tolerance because 100 / 1181 has no exact binary value.
  for (const auto& c : cases) {
    FakeHost host;
    FakeGrid& grid = AddGrid(host, 50, c.screenWidth);
    grid.rows = 1;
    grid.left = 0;  // the first column: its left line is the element's
    const ComposedPage page = BillPageComposer(host).Compose(printing::kDrawPrt);
    ASSERT_FALSE(page.texts.empty()) << c.what;
    const auto& cell = page.texts[0];
    EXPECT_NEAR(cell.X, 20 + c.padding, 1e-4) << c.what;
    EXPECT_NEAR(cell.X + cell.Width, 20 + 1500 / 15.0 * c.printWidth / c.screenWidth, 1e-4) << c.what << ": the right line";
  }
}

// An empty object is enough, since the test compares its address and does not draw it.
class Picture : public automation::Object {};

// The live variant takes 12 and 25.5 from the control, the others 10 and 30 from the row. The item
// must point to the very object the control returned, and Nothing becomes a null Image. The
// element's name is left empty by kDrawPrtPage.
TEST(PictureKind, OnePictureItemSharedNotCopied) {
  for (const auto* variant : {&printing::kDrawPrt, &printing::kDrawPrt1, &printing::kDrawPrtPage}) {
    FakeHost host;
    host.AddRow(QStringLiteral("二维码"), QStringLiteral("Q"), 10, 20, 30, 30);
    host.AddRow(QStringLiteral("图片"), QStringLiteral("P"), 50, 60, 40, 20);
    auto picture = std::make_shared<Picture>();
    FakeControl& code = host.Control(QStringLiteral("Q"));
    code.members[QStringLiteral("Image")] = Variant::ObjectValue(picture);
    code.members[QStringLiteral("PrtLeft")] = Variant::Double(12);
    code.members[QStringLiteral("PrtTop")] = Variant::Double(22);
    code.members[QStringLiteral("PrtWidth")] = Variant::Double(25.5);
    code.members[QStringLiteral("PrtHeight")] = Variant::Double(25.5);
    host.Control(QStringLiteral("P")).members[QStringLiteral("Image")] = Variant::Nothing();
    const bool live = variant == &printing::kDrawPrt1;
    // The second control has no live rectangle, so its row is taken out for the variant that needs
    // one.
    if (live) host.rows.pop_back();
    const ComposedPage page = BillPageComposer(host).Compose(*variant);
    ASSERT_EQ(page.pictures.size(), live ? 1u : 2u);
    EXPECT_EQ(page.pictures[0].Image.get(), picture.get());
    EXPECT_EQ(F(page.pictures[0].X), live ? 12.f : 10.f);
    EXPECT_EQ(F(page.pictures[0].Width), live ? 25.5f : 30.f);
    EXPECT_EQ(page.pictures[0].CtlName, variant == &printing::kDrawPrtPage ? QString() : QStringLiteral("Q"));
    if (!live) {
      EXPECT_EQ(page.pictures[1].Image, nullptr) << "a missing picture still gets its item";
    }
  }
}

}  // namespace
}  // namespace composer_test
