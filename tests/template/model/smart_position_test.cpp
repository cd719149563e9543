#include <gtest/gtest.h>

#include "template/model/new_element.h"
#include "template/model/smart_position.h"
#include "template/model/template_error.h"

using automation::Variant;
using template_model::ElementRow;
using template_model::SmartPosition;
using template_model::TemplateRow;

namespace {

TemplateRow Blank(double zoom) {
  TemplateRow t;
  t.blank = true;
  t.pageWidth = 240;
  t.pageHeight = 80;
  t.zoom = zoom;
  return t;
}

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
  int left, top, width, height;
  const char* pLeft;
  const char* pTop;
  const char* pWidth;
  const char* pHeight;
};

class SmartGeometry : public ::testing::TestWithParam<GeometryCase> {};

TEST_P(SmartGeometry, GivesTheWorkedMillimetres) {
  const GeometryCase& c = GetParam();
  ElementRow row = Element(QString::fromUtf16(c.kind), c.left, c.top, c.width, c.height);
  SmartPosition(row, c.templ);
  EXPECT_EQ(row.Text(QStringLiteral("p左边距")), QLatin1String(c.pLeft)) << c.what;
  EXPECT_EQ(row.Text(QStringLiteral("p顶边距")), QLatin1String(c.pTop)) << c.what;
  EXPECT_EQ(row.Text(QStringLiteral("p宽度")), QLatin1String(c.pWidth)) << c.what;
  EXPECT_EQ(row.Text(QStringLiteral("p高度")), QLatin1String(c.pHeight)) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SmartGeometry,
    ::testing::Values(
        GeometryCase{"blank page at 100 %", Blank(100), u"编辑框", 120, 50, 210, 26, "30", "12.5", "52.5", "6.5"},
        GeometryCase{"200 % halves every value", Blank(200), u"编辑框", 120, 50, 210, 26, "15", "6.25", "26.25", "3.25"},
        GeometryCase{"an A4 scan of 1654 x 2339 pixels", A4Scan(), u"编辑框", 100, 0, 300, 0, "12.7", "0", "38.09", "0"},
        GeometryCase{"a line's X values use kx and its Y values ky", Blank(100), u"直线", 40, 20, 240, 20, "10", "5", "60", "5"}));

TEST(SmartPosition, APictureNotProportionalToThePageUsesTwoFactors) {
  TemplateRow t = A4Scan();
  t.pixelHeight = 1188;  // 4 pixels a millimetre down, 7.88 across
  ElementRow row = Element(QStringLiteral("编辑框"), 100, 100, 0, 0);
  SmartPosition(row, t);
  EXPECT_EQ(row.Text(QStringLiteral("p左边距")), QStringLiteral("12.7"));
  EXPECT_EQ(row.Text(QStringLiteral("p顶边距")), QStringLiteral("25"));
}

TEST(SmartPosition, ThePrintFontIsTheScreenFontTextUnchanged) {
  ElementRow row = Element(QStringLiteral("编辑框"), 0, 0, 10, 10);
  const QString font = QStringLiteral("Bold=True,Underline=False,Strikethrough=False,Italic=True,Name=黑体,Size=10.5");
  row.Set(QStringLiteral("M字体"), Variant(font));
  row.Set(QStringLiteral("M字体颜色"), Variant(int32_t(255)));
  SmartPosition(row, Blank(100));
  EXPECT_EQ(row.Text(QStringLiteral("p字体")), font);
  EXPECT_EQ(row.Text(QStringLiteral("P字体颜色")), QStringLiteral("255"));
}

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

struct RefusalCase {
  const char* what;
  TemplateRow templ;
  const char16_t* kind;
  std::vector<std::pair<const char16_t*, Variant>> settings;
};

class SmartRefusal : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(SmartRefusal, LeavesTheRowAsItWas) {
  const RefusalCase& c = GetParam();
  ElementRow row = Element(QString::fromUtf16(c.kind), 120, 50, 210, 26);
  for (const auto& [column, value] : c.settings) row.Set(QString::fromUtf16(column), value);
  auto texts = [](const ElementRow& r) {
    QStringList list;
    for (const QString& column : r.Columns()) list << column + QLatin1Char('=') + r.Text(column);
    return list;
  };
  const QStringList before = texts(row);
  EXPECT_THROW(SmartPosition(row, c.templ), template_model::TemplateError) << c.what;
  EXPECT_EQ(texts(row), before) << c.what;
}

TemplateRow With(TemplateRow t, double TemplateRow::*member, double value) {
  t.*member = value;
  return t;
}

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

}  // namespace
