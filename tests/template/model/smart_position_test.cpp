/*
 * These tests pin how an element's print values, kept in millimetres in its p columns, follow from
 * its screen values, kept in pixels in its M columns, and from the scale of its template. A helper
 * builds a row with a given screen place, the test sets further columns on it, the function under
 * test changes the row in place, and the p columns are compared as texts. Deriving afresh,
 * respacing the cells, comparing the cell settings and shifting a copy's print place are covered
 * in turn. Columns are written and read under both P and p spellings, so the tests rely on the two
 * naming one column.
 */
#include <gtest/gtest.h>

#include "template/model/new_element.h"
#include "template/model/smart_position.h"
#include "template/model/template_error.h"

using automation::Variant;
using template_model::ElementRow;
using template_model::SmartPosition;
using template_model::TemplateRow;

namespace {

// On a blank page the scale comes from the zoom alone, 4 pixels a millimetre at 100 %, so
// Blank(150) gives 6 and Blank(200) gives 8. The page size is only filled in and does not affect
// the expected values here.
TemplateRow Blank(double zoom) {
  TemplateRow t;
  t.blank = true;
  t.pageWidth = 240;
  t.pageHeight = 80;
  t.zoom = zoom;
  return t;
}

// With a picture the scale is its pixels over the page's millimetres, times the zoom: 1654 / 210 =
// 7.876 across and 2339 / 297 = 7.875 down. The two are so close that a mix-up of the axes would
// hardly show with this template.
TemplateRow A4Scan() {
  TemplateRow t;
  t.blank = false;
  t.pixelWidth = 1654;
  t.pixelHeight = 2339;
  t.pageWidth = 210;
  t.pageHeight = 297;
  t.zoom = 100;
  return t;
}

// Starts from the defaults of a new element and then overwrites its screen place, so settings a
// test doesn't name, such as MT3 and MT4, are those of NewElementRow. The numbers are narrowed to
// 16 bits and must stay within 32767.
ElementRow Element(const QString& kind, int left, int top, int width, int height) {
  ElementRow row = template_model::NewElementRow(QStringLiteral("t"), kind + QStringLiteral("0"), kind, {0, 0}, {0, 0}, {});
  row.Set(QStringLiteral("M左边距"), Variant(int16_t(left)));
  row.Set(QStringLiteral("M顶边距"), Variant(int16_t(top)));
  row.Set(QStringLiteral("M宽度"), Variant(int16_t(width)));
  row.Set(QStringLiteral("M高度"), Variant(int16_t(height)));
  return row;
}

struct GeometryCase {
  const char* what;
  TemplateRow templ;
  const char16_t* kind;
  // Pixels on the screen. For a line, width and height hold the X and Y of its second end instead
  // of a size.
  int left, top, width, height;
  // Expected texts, not numbers: rounded to two decimals at most, without trailing zeros, so 6.50
  // is written "6.5".
  const char* pLeft;
  const char* pTop;
  const char* pWidth;
  const char* pHeight;
};

class SmartGeometry : public ::testing::TestWithParam<GeometryCase> {};

// The row is compared column by column, with the case's description added to a failure, since the
// generated test names carry only an index.
TEST_P(SmartGeometry, GivesTheWorkedMillimetres) {
  const GeometryCase& c = GetParam();
  ElementRow row = Element(QString::fromUtf16(c.kind), c.left, c.top, c.width, c.height);
  SmartPosition(row, c.templ);
  EXPECT_EQ(row.Text(QStringLiteral("p左边距")), QLatin1String(c.pLeft)) << c.what;
  EXPECT_EQ(row.Text(QStringLiteral("p顶边距")), QLatin1String(c.pTop)) << c.what;
  EXPECT_EQ(row.Text(QStringLiteral("p宽度")), QLatin1String(c.pWidth)) << c.what;
  EXPECT_EQ(row.Text(QStringLiteral("p高度")), QLatin1String(c.pHeight)) << c.what;
}

// On the blank page at 100 %, 120 / 4 = 30, 50 / 4 = 12.5, 210 / 4 = 52.5 and 26 / 4 = 6.5. On the
// scan, 100 × 210 / 1654 = 12.697 gives 12.7 and 300 × 210 / 1654 = 38.09. The line's 240 is its
// second end's X, giving 60.
INSTANTIATE_TEST_SUITE_P(
    Cases, SmartGeometry,
    ::testing::Values(
        GeometryCase{"blank page at 100 %", Blank(100), u"编辑框", 120, 50, 210, 26, "30", "12.5", "52.5", "6.5"},
        GeometryCase{"200 % halves every value", Blank(200), u"编辑框", 120, 50, 210, 26, "15", "6.25", "26.25", "3.25"},
        GeometryCase{"an A4 scan of 1654 x 2339 pixels", A4Scan(), u"编辑框", 100, 0, 300, 0, "12.7", "0", "38.09", "0"},
        GeometryCase{"a line's X values use kx and its Y values ky", Blank(100), u"直线", 40, 20, 240, 20, "10", "5", "60", "5"}));

// Left is 100 × 210 / 1654 = 12.7 and top is 100 × 297 / 1188 = 25. One common factor for both
// axes would give two equal values and fail here.
TEST(SmartPosition, APictureNotProportionalToThePageUsesTwoFactors) {
  TemplateRow t = A4Scan();
  t.pixelHeight = 1188;  // 4 pixels a millimetre down, 7.88 across
  ElementRow row = Element(QStringLiteral("编辑框"), 100, 100, 0, 0);
  SmartPosition(row, t);
  EXPECT_EQ(row.Text(QStringLiteral("p左边距")), QStringLiteral("12.7"));
  EXPECT_EQ(row.Text(QStringLiteral("p顶边距")), QStringLiteral("25"));
}

// The whole font description is carried over as one text, so its size of 10.5 must not be
// converted by the scale, and no print-only parts are added to it.
TEST(SmartPosition, ThePrintFontIsTheScreenFontTextUnchanged) {
  ElementRow row = Element(QStringLiteral("编辑框"), 0, 0, 10, 10);
  const QString font = QStringLiteral("Bold=True,Underline=False,Strikethrough=False,Italic=True,Name=黑体,Size=10.5");
  row.Set(QStringLiteral("M字体"), Variant(font));
  row.Set(QStringLiteral("M字体颜色"), Variant(int32_t(255)));
  SmartPosition(row, Blank(100));
  EXPECT_EQ(row.Text(QStringLiteral("p字体")), font);
  EXPECT_EQ(row.Text(QStringLiteral("P字体颜色")), QStringLiteral("255"));
}

// The question a save asks about moved elements derives the place and the spacing only: a print
// font with its print values and a print colour set apart from the screen's stay.
TEST(SmartPosition, PlaceOnlyKeepsThePrintFontAndColour) {
  // No places are set here, so the eleven that the spacing is divided by come from the defaults of
  // a new money element.
  ElementRow row = Element(QStringLiteral("金额明细"), 120, 50, 210, 26);
  row.Set(QStringLiteral("M字体"), Variant(QStringLiteral("Bold=False,Underline=False,Strikethrough=False,Italic=False,Name=宋体,Size=12")));
  const QString printFont =
      QStringLiteral("Bold=False,Underline=False,Strikethrough=False,Italic=False,Name=宋体,Size=10,Height=0,Width=0,RowSpace=0,ColSpace=0");
  row.Set(QStringLiteral("p字体"), Variant(printFont));
  row.Set(QStringLiteral("P字体颜色"), Variant(int32_t(255)));
  // Without PlaceOnly the screen font would replace the print font, as the test above shows; here
  // the 宋体 of size 10 with its extra print values must survive.
  SmartPosition(row, Blank(100), template_model::Derived::PlaceOnly);
  EXPECT_EQ(row.Text(QStringLiteral("p字体")), printFont);
  EXPECT_EQ(row.Text(QStringLiteral("P字体颜色")), QStringLiteral("255"));
  EXPECT_EQ(row.Text(QStringLiteral("p左边距")), QStringLiteral("30"));
  EXPECT_EQ(row.Text(QStringLiteral("p宽度")), QStringLiteral("52.5"));
  EXPECT_EQ(row.Text(QStringLiteral("p字符间隔")), QStringLiteral("4.77"));  // eleven places in 52.5 mm
}

// The settings are applied after the element's defaults and so override them. The expected spacing
// is one pitch for boxes and a comma-separated list, one value a part, for a date.
struct SpacingCase {
  const char* what;
  const char16_t* kind;
  int width;
  double zoom;
  std::vector<std::pair<const char16_t*, Variant>> settings;
  const char* spacing;
};

class SmartSpacing : public ::testing::TestWithParam<SpacingCase> {};

TEST_P(SmartSpacing, GivesTheWorkedSpacing) {
  const SpacingCase& c = GetParam();
  ElementRow row = Element(QString::fromUtf16(c.kind), 0, 0, c.width, 20);
  for (const auto& [column, value] : c.settings) row.Set(QString::fromUtf16(column), value);
  SmartPosition(row, Blank(c.zoom));
  EXPECT_EQ(row.Text(QStringLiteral("p字符间隔")), QLatin1String(c.spacing)) << c.what;
}

// Places are counted from MT3 to MT4 inclusive: 11 - 1 + 1 = 11, and 52.5 / 11 = 4.77. Boxes by
// places (MT1 = 0) give up one gap of MT7 pixels each: (52.5 - 11 × 0.5) / 11 = 4.27. Code boxes
// (MT1 = 1, MT2 of them) have gaps only between them: (60 - 5 × 5) / 6 = 5.83. At 150 % each date
// part is 60 / 6 = 10.
INSTANTIATE_TEST_SUITE_P(
    Cases, SmartSpacing,
    ::testing::Values(
        SpacingCase{"money of eleven places, 52.5 mm wide", u"金额明细", 210, 100, {{u"MT3", Variant(int16_t(1))}, {u"MT4", Variant(int16_t(11))}}, "4.77"},
        SpacingCase{"character boxes by places", u"间隔框", 210, 100,
                    {{u"MT1", Variant(int16_t(0))}, {u"MT3", Variant(int16_t(1))}, {u"MT4", Variant(int16_t(11))}, {u"MT7", Variant(int16_t(2))}}, "4.27"},
        SpacingCase{"six code boxes", u"间隔框", 240, 100,
                    {{u"MT1", Variant(int16_t(1))}, {u"MT2", Variant(int16_t(6))}, {u"MT7", Variant(int16_t(20))}}, "5.83"},
        SpacingCase{"a date's split at 150 %", u"日期", 180, 150, {{u"MT5", Variant(QStringLiteral("60,60,60"))}}, "10,10,10"},
        SpacingCase{"a date's empty split gives an empty spacing", u"日期", 180, 100, {{u"MT5", Variant(QString())}}, ""},
        SpacingCase{"a text box keeps its spacing", u"编辑框", 210, 100, {{u"p字符间隔", Variant(QStringLiteral("3"))}}, "3"}));

// No expected values are needed: each case must throw and leave the row unchanged.
struct RefusalCase {
  const char* what;
  TemplateRow templ;
  const char16_t* kind;
  std::vector<std::pair<const char16_t*, Variant>> settings;
};

class SmartRefusal : public ::testing::TestWithParam<RefusalCase> {};

// SmartPosition must be all or nothing. The date and money cases have a valid place and fail only
// on their cells, so a place written before the cells are checked would show up here.
TEST_P(SmartRefusal, LeavesTheRowAsItWas) {
  const RefusalCase& c = GetParam();
  ElementRow row = Element(QString::fromUtf16(c.kind), 120, 50, 210, 26);
  for (const auto& [column, value] : c.settings) row.Set(QString::fromUtf16(column), value);
  // Lists every column of the row with its text, so a change to any of them is caught, not just
  // one to the print place.
  auto texts = [](const ElementRow& r) {
    QStringList list;
    for (const QString& column : r.Columns()) list << column + QLatin1Char('=') + r.Text(column);
    return list;
  };
  const QStringList before = texts(row);
  EXPECT_THROW(SmartPosition(row, c.templ), template_model::TemplateError) << c.what;
  EXPECT_EQ(texts(row), before) << c.what;
}

// Works on its own copy and returns it, so one field of a ready template can be spoiled inside an
// expression. It fits only fields of type double.
TemplateRow With(TemplateRow t, double TemplateRow::*member, double value) {
  t.*member = value;
  return t;
}

// A zero zoom or picture width makes the scale zero, and a zero page side leaves nothing to divide
// the pixels by. Places from 9 to 8 are 8 - 9 + 1 = 0 boxes. An empty date split is accepted, as
// the spacing cases show, but one with a letter in it is refused.
INSTANTIATE_TEST_SUITE_P(
    Cases, SmartRefusal,
    ::testing::Values(
        RefusalCase{"zoom 0 on a blank page", Blank(0), u"编辑框", {}},
        RefusalCase{"page width 0", With(A4Scan(), &TemplateRow::pageWidth, 0), u"编辑框", {}},
        RefusalCase{"page height 0", With(A4Scan(), &TemplateRow::pageHeight, 0), u"编辑框", {}},
        RefusalCase{"picture width 0", With(A4Scan(), &TemplateRow::pixelWidth, 0), u"编辑框", {}},
        RefusalCase{"zoom 0 over a picture", With(A4Scan(), &TemplateRow::zoom, 0), u"编辑框", {}},
        RefusalCase{"money without places", Blank(100), u"金额明细", {{u"MT3", Variant(int16_t(9))}, {u"MT4", Variant(int16_t(8))}}},
        RefusalCase{"code boxes without boxes", Blank(100), u"间隔框", {{u"MT1", Variant(int16_t(1))}, {u"MT2", Variant(int16_t(0))}}},
        RefusalCase{"a date split that is not numbers", Blank(100), u"日期", {{u"MT5", Variant(QStringLiteral("20,a,20"))}}}));

// The cells of a digit box changed in the designer: the pitch follows the number of cells within
// the print box the element keeps. A box drawn over 71.12 mm of a scan has 6.47 mm cells for
// eleven places; over the same 71.12 mm, seven places are 10.16 mm each.
struct RespaceCase {
  const char* what;
  const char16_t* kind;
  // Millimetres as text. No template is passed to RespaceCells, so the pixels a millimetre can
  // only come from the screen width over this width.
  const char* printWidth;
  int screenWidth;
  std::vector<std::pair<const char16_t*, Variant>> settings;
  const char* spacing;  // nullptr: nothing to derive, the spacing is kept
};

class CellsRespaced : public ::testing::TestWithParam<RespaceCase> {};

// Where SmartPosition throws on unusable cells, RespaceCells returns false and keeps the spacing.
// The old value 6.47 is set beforehand so that an unwanted write shows.
TEST_P(CellsRespaced, WithinThePrintBoxTheElementKeeps) {
  const RespaceCase& c = GetParam();
  ElementRow row = Element(QString::fromUtf16(c.kind), 40, 40, c.screenWidth, 60);
  row.Set(QStringLiteral("P宽度"), Variant(QString::fromLatin1(c.printWidth)));
  row.Set(QStringLiteral("P字符间隔"), Variant(QStringLiteral("6.47")));
  for (const auto& [column, value] : c.settings) row.Set(QString::fromUtf16(column), value);
  // True means a spacing was derived, not that it changed: eleven boxes over 71.12 mm give 6.47
  // again and still return true.
  EXPECT_EQ(template_model::RespaceCells(row), c.spacing != nullptr) << c.what;
  EXPECT_EQ(row.Text(QStringLiteral("p字符间隔")), QLatin1String(c.spacing ? c.spacing : "6.47")) << c.what;
}

// Places 5 to 11 are seven boxes, 71.12 / 7 = 10.16; with a width of 70 they are 10 each. For the
// labelled boxes the scale is 240 / 60 = 4, so 20 pixels are 5 mm and five boxes get (60 - 5 × 5)
// / 5 = 7. The date's scale is 200 / 50 = 4, turning 60,80,40 into 15,20,10.
INSTANTIATE_TEST_SUITE_P(
    Cases, CellsRespaced,
    ::testing::Values(
        RespaceCase{"eleven money boxes", u"金额明细", "71.12", 280, {{u"MT3", Variant(int16_t(1))}, {u"MT4", Variant(int16_t(11))}}, "6.47"},
        RespaceCase{"最高位 万: seven boxes", u"金额明细", "71.12", 280, {{u"MT3", Variant(int16_t(5))}, {u"MT4", Variant(int16_t(11))}}, "10.16"},
        RespaceCase{"最高位 百: five boxes", u"金额明细", "71.12", 280, {{u"MT3", Variant(int16_t(7))}, {u"MT4", Variant(int16_t(11))}}, "14.22"},
        RespaceCase{"最低位 元: 亿 to 元, nine boxes", u"金额明细", "71.12", 280, {{u"MT3", Variant(int16_t(1))}, {u"MT4", Variant(int16_t(9))}}, "7.9"},
        RespaceCase{"a print box tuned by hand keeps its own width", u"金额明细", "70", 280, {{u"MT3", Variant(int16_t(5))}, {u"MT4", Variant(int16_t(11))}}, "10"},
        RespaceCase{"character boxes by places, 5 mm labels at 4 pixels a millimetre", u"间隔框", "60", 240,
                    {{u"MT1", Variant(int16_t(0))}, {u"MT3", Variant(int16_t(7))}, {u"MT4", Variant(int16_t(11))}, {u"MT7", Variant(int16_t(20))}}, "7"},
        RespaceCase{"six code boxes", u"间隔框", "60", 240,
                    {{u"MT1", Variant(int16_t(1))}, {u"MT2", Variant(int16_t(6))}, {u"MT7", Variant(int16_t(20))}}, "5.83"},
        RespaceCase{"a date's parts at 4 pixels a millimetre", u"日期", "50", 200, {{u"MT5", Variant(QStringLiteral("60,80,40"))}}, "15,20,10"},
        RespaceCase{"a text box has no cells", u"编辑框", "50", 200, {}, nullptr},
        RespaceCase{"no print width yet", u"金额明细", "0", 280, {{u"MT3", Variant(int16_t(5))}, {u"MT4", Variant(int16_t(11))}}, nullptr},
        RespaceCase{"no places", u"金额明细", "71.12", 280, {{u"MT3", Variant(int16_t(9))}, {u"MT4", Variant(int16_t(8))}}, nullptr},
        RespaceCase{"no code boxes", u"间隔框", "60", 240, {{u"MT1", Variant(int16_t(2))}, {u"MT2", Variant(int16_t(0))}}, nullptr},
        RespaceCase{"date parts that are not numbers", u"日期", "50", 200, {{u"MT5", Variant(QStringLiteral("60,x"))}}, nullptr}));

// Whether a column counts depends on the element's kind: MT5 makes the cells of a date but not
// those of a money box, and MT3 means nothing to a text box.
TEST(CellsDiffer, OnlyTheSettingsThatMakeTheCells) {
  const struct {
    const char16_t* kind;
    const char16_t* column;
    bool differ;
  } rows[] = {
      {u"金额明细", u"MT3", true},  {u"金额明细", u"MT4", true},  {u"金额明细", u"MT5", false},  // 显示金额栏
      {u"金额明细", u"MT1", false},                                                             // 货币符号
      {u"间隔框", u"MT1", true},    {u"间隔框", u"MT2", true},    {u"间隔框", u"MT3", true},     {u"间隔框", u"MT4", true},
      {u"间隔框", u"MT7", true},    {u"间隔框", u"MT5", false},   // 前缀
      {u"日期", u"MT5", true},      {u"日期", u"MT6", false},     {u"编辑框", u"MT3", false},
  };
  for (const auto& r : rows) {
    const ElementRow before = Element(QString::fromUtf16(r.kind), 0, 0, 100, 20);
    ElementRow after = before;
    // The new value must differ from the default of a new element in each row expected to differ,
    // or that row would compare equal and fail.
    after.Set(QString::fromUtf16(r.column), Variant(QStringLiteral("9")));
    EXPECT_EQ(template_model::CellsDiffer(before, after), r.differ) << QString::fromUtf16(r.kind).toStdString() << " "
                                                                  << QString::fromUtf16(r.column).toStdString();
  }
}

// A row's print place as "left top width height", and set from such a text.
QString PrintPlace(const ElementRow& row) {
  QStringList values;
  for (const char* column : {"p左边距", "p顶边距", "p宽度", "p高度"}) values << row.Text(QString::fromUtf8(column));
  return values.join(QLatin1Char(' '));
}
// The text must hold four values parted by single spaces, in the order PrintPlace writes them,
// because the loop reads four without checking the count.
void SetPrintPlace(ElementRow& row, const QString& place) {
  const QStringList values = place.split(QLatin1Char(' '));
  const char* columns[] = {"P左边距", "P顶边距", "P宽度", "P高度"};
  for (int i = 0; i < 4; ++i) row.Set(QString::fromUtf8(columns[i]), Variant(values[i]));
}

// A copy 8 pixels right of and below its source prints 2 mm right of and below it on a blank page
// at 100 %; a line moves both ends.
TEST(ShiftPrintPlace, MovesTheCopysPrintPlaceAsFarAsTheCopy) {
  ElementRow box = Element(QStringLiteral("编辑框"), 128, 58, 210, 26);
  SetPrintPlace(box, QStringLiteral("30 12.5 52.5 6.5"));
  // The box is already at its copied screen place; only the print place is still the source's. 8 /
  // 4 = 2 mm are added to left and top, and the size stays.
  template_model::ShiftPrintPlace(box, Blank(100), 8, 8);
  EXPECT_EQ(PrintPlace(box), QStringLiteral("32 14.5 52.5 6.5"));

  ElementRow line = Element(QStringLiteral("直线"), 48, 28, 248, 28);
  SetPrintPlace(line, QStringLiteral("10 5 60 5"));
  // All four values grow by 1 mm, since a line's width and height columns hold its second end;
  // leaving them would stretch or tilt the line.
  template_model::ShiftPrintPlace(line, Blank(200), 8, 8);  // 8 pixels a millimetre
  EXPECT_EQ(PrintPlace(line), QStringLiteral("11 6 61 6"));

  // Over an A4 scan of 1654 pixels across 210 mm, 8 pixels are 1.02 mm.
  ElementRow scanned = Element(QStringLiteral("编辑框"), 108, 8, 300, 20);
  // 8 × 210 / 1654 = 1.016 mm, and 12.7 + 1.016 rounds to 13.72.
  scanned.Set(QStringLiteral("P左边距"), Variant(QStringLiteral("12.7")));
  template_model::ShiftPrintPlace(scanned, A4Scan(), 8, 0);
  EXPECT_EQ(scanned.Text(QStringLiteral("p左边距")), QStringLiteral("13.72"));

  // A scale of zero must throw before anything is written, so the copy keeps the place the box had
  // after its own shift.
  ElementRow unscaled = box;
  EXPECT_THROW(template_model::ShiftPrintPlace(unscaled, Blank(0), 8, 8), template_model::TemplateError);
  EXPECT_EQ(PrintPlace(unscaled), QStringLiteral("32 14.5 52.5 6.5"));
}

}  // namespace
