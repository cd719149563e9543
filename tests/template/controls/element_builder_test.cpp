/*
 * Checks how stored template rows become live controls on a canvas. CreateElementControl builds
 * one row for one of three states (Design, FillIn, PrintRun) and tells a trace callback which
 * members it sets; the table-driven tests compare that sequence as text, since a later member can
 * override an earlier one. The Builder fixture builds rows with chosen columns and reads the
 * results back from the control. The BuildAll tests cover whole lists: stacking, tab order, and
 * rows with bad values, which are still built but named in the report. The canvas owns the
 * widgets, so it has to outlive the references read.
 */
#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QTemporaryDir>
#include <QWidget>
#include <cmath>
#include <string_view>

#include "elements/element.h"
#include "elements/font_object.h"
#include "elements/font_text.h"
#include "elements/picture/code_element.h"
#include "platform/automation/byte_array.h"
#include "template/controls/control_items.h"
#include "template/controls/element_builder.h"
#include "template/controls/plain_controls.h"
#include "template/model/new_element.h"

using automation::Variant;
using template_controls::BuildOptions;
using template_controls::BuildState;
using template_model::ElementRow;

namespace {

// Encodes the picture in memory, so no test needs a file. Repeated calls have to give the same
// bytes: the embedded-picture test compares what the element holds with the result of a fresh
// call.
QByteArray PngBytes() {
  QImage image(8, 8, QImage::Format_RGB32);
  image.fill(Qt::blue);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes;
}

// A row of a kind with its new-element defaults, plus what makes every optional step show:
// a tab position, a print colour, a picture, a serial-number text box, a money limit box and
// an embedded picture.
ElementRow FullRow(const QString& kind) {
  ElementRow row = template_model::NewElementRow(QStringLiteral("t"), kind + QStringLiteral("1"), kind, {10, 20}, {110, 46}, {3, 3});
  row.Set(QStringLiteral("TAB"), Variant(int32_t(3)));
  row.Set(QStringLiteral("P字体颜色"), Variant(int32_t(0)));
  row.Set(QStringLiteral("MImage"), automation::BytesToVariant(PngBytes()));
  // Shows up as SerialNumber, in the fill-in trace only.
  if (kind == QStringLiteral("编辑框")) row.Set(QStringLiteral("MT1"), Variant(int16_t(10)));
  // Shows up as MoneyLimit, again in the fill-in trace only, where it comes after Move.
  if (kind == QStringLiteral("金额明细")) row.Set(QStringLiteral("MT6"), Variant(int16_t(1)));
  if (kind == QStringLiteral("图片")) {
    // ImageStream is filled only when MT5 is 1 and MT1 is not empty, so both columns are set here
    // along with the bytes in MImage.
    row.Set(QStringLiteral("MT1"), Variant(QStringLiteral("嵌入图片")));
    row.Set(QStringLiteral("MT5"), Variant(int16_t(1)));
  }
  return row;
}

struct TraceCase {
  const char16_t* kind;
  BuildState state;
  const char* members;  // the members set, in order
};

// GoogleTest finds this function through argument-dependent lookup, so it has to stay in the
// namespace of TraceCase. With it a failing case is reported by its kind and state instead of as
// raw bytes.
void PrintTo(const TraceCase& c, std::ostream* os) { *os << QString::fromUtf16(c.kind).toStdString() << " state " << int(c.state); }

class BuildTrace : public ::testing::TestWithParam<TraceCase> {};

// The trace callback is called with the name and value of each member; only the names are kept.
// Comparing them as one joined string catches a missing, an extra and a misplaced member alike.
TEST_P(BuildTrace, SetsTheMembersOfItsTableInOrder) {
  const TraceCase& c = GetParam();
  QWidget canvas;
  template_controls::ControlItems sink;
  QStringList members;
  BuildOptions options;
  options.state = c.state;
  options.container = &canvas;
  // A print run gets no sink to report events to, which is why Register appears in none of the
  // print traces below.
  options.sink = c.state == BuildState::PrintRun ? nullptr : &sink;
  options.trace = [&members](const QString& member, const Variant&) { members << member; };
  const auto built = template_controls::CreateElementControl(FullRow(QString::fromUtf16(c.kind)), options);
  ASSERT_TRUE(built.widget);
  // The values of FullRow are all valid, so an incomplete result means that a step refused a good
  // value.
  EXPECT_TRUE(built.complete);
  EXPECT_EQ(members.join(QLatin1Char(' ')), QString::fromLatin1(c.members));
}

constexpr auto D = BuildState::Design;
constexpr auto F = BuildState::FillIn;
constexpr auto P = BuildState::PrintRun;

// A line is placed by X1 to Y2 and therefore has no Move. Line and rectangle get the same members
// in all three states and are never registered. A button has Enabled and TabIndex only outside the
// designer, and loses TextImageRelation and Picture in a print run.
INSTANTIATE_TEST_SUITE_P(
    PlainControls, BuildTrace,
    ::testing::Values(
        TraceCase{u"直线", D, "Visible X1 Y1 X2 Y2 BorderStyle BorderWidth BorderColor"},
        TraceCase{u"直线", F, "Visible X1 Y1 X2 Y2 BorderStyle BorderWidth BorderColor"},
        TraceCase{u"直线", P, "Visible X1 Y1 X2 Y2 BorderStyle BorderWidth BorderColor"},
        TraceCase{u"矩形", D, "Visible BorderStyle BorderWidth BorderColor Move"},
        TraceCase{u"矩形", F, "Visible BorderStyle BorderWidth BorderColor Move"},
        TraceCase{u"矩形", P, "Visible BorderStyle BorderWidth BorderColor Move"},
        TraceCase{u"按钮", D, "Visible Caption TextImageRelation Picture Move Register"},
        TraceCase{u"按钮", F, "Visible Enabled TabIndex Caption TextImageRelation Picture Move Register"},
        TraceCase{u"按钮", P, "Visible Enabled TabIndex Caption Move"}));

// In the designer these kinds get Locked, but no Status and none of the Prt members, and only the
// label gets a Value. The label has no TabIndex in any state. The order differs between states
// too: a money or interval box gets its own settings before the colours in the designer and after
// them otherwise. In fill-in the text box's RememberedValue follows Value, so a remembered text
// replaces the preset one.
INSTANTIATE_TEST_SUITE_P(
    TextKinds, BuildTrace,
    ::testing::Values(
        TraceCase{u"标签", D, "Font Visible BackColor BackStyle BorderColor BorderStyle ForeColor Locked FormatType FormatStr ProFix "
                             "AlignVertical AlignHorizontal TextStyle ZeroStyle ChrSpace LineSpace TextAngle Value Move Register"},
        TraceCase{u"标签", F, "Font Visible BackColor BackStyle BorderColor BorderStyle ForeColor FormatType FormatStr ProFix "
                             "AlignVertical AlignHorizontal TextStyle ZeroStyle ChrSpace LineSpace TextAngle Value PrtTop PrtLeft "
                             "PrtWidth PrtHeight PrtFont PrtFontColor PrtChrSpace RunCode Move Register"},
        TraceCase{u"标签", P, "Font Visible BackColor BackStyle BorderColor BorderStyle ForeColor FormatType FormatStr ProFix "
                             "AlignVertical AlignHorizontal TextStyle ZeroStyle ChrSpace LineSpace TextAngle Value PrtTop PrtLeft "
                             "PrtWidth PrtHeight PrtFont PrtFontColor PrtChrSpace RunCode Move"},
        TraceCase{u"编辑框", D, "Font Visible BackColor BorderColor BorderStyle ForeColor Locked SaveImage Move Register"},
        TraceCase{u"编辑框", F, "Font Visible ReadOnly Enabled Required TabIndex Status BackColor BorderColor BorderStyle ForeColor "
                               "FocusColor FormatType FormatStr ProFix AlignVertical AlignHorizontal TextStyle ZeroStyle Value "
                               "SaveImage DataVail TipText RememberedValue PrtTop PrtLeft PrtWidth PrtHeight PrtFont PrtFontColor "
                               "PrtChrSpace RunCode SerialNumber Move Register"},
        TraceCase{u"编辑框", P, "Font Visible ReadOnly Enabled Required TabIndex Status BackColor BorderColor BorderStyle ForeColor "
                               "FocusColor FormatType FormatStr ProFix AlignVertical AlignHorizontal TextStyle ZeroStyle Value "
                               "PrtTop PrtLeft PrtWidth PrtHeight PrtFont PrtFontColor PrtChrSpace RunCode Move"},
        TraceCase{u"金额明细", D, "Font Visible FixHeight max min FixRow BackColor BackStyle BorderColor BorderStyle ForeColor Locked "
                                 "Move Register"},
        TraceCase{u"金额明细", F, "Font Visible ReadOnly Enabled TabIndex Status BackColor BackStyle BorderColor BorderStyle ForeColor "
                                 "MoneySign FixHeight max min FixRow ZeroStyle Value PrtTop PrtLeft PrtWidth PrtHeight PrtFont "
                                 "PrtFontColor PrtChrSpace RunCode Move MoneyLimit Register"},
        TraceCase{u"金额明细", P, "Font Visible ReadOnly Enabled TabIndex Status BackColor BackStyle BorderColor BorderStyle ForeColor "
                                 "MoneySign FixHeight max min FixRow Value PrtTop PrtLeft PrtWidth PrtHeight PrtFont PrtFontColor "
                                 "PrtChrSpace RunCode Move"},
        TraceCase{u"间隔框", D, "Font Visible CtlStyle NumberCount max min ProFix Seal LabelWidth ShowLabel BackColor BackStyle "
                               "BorderColor BorderStyle ForeColor Locked Move Register"},
        TraceCase{u"间隔框", F, "Font Visible ReadOnly Enabled TabIndex Status BackColor BackStyle BorderColor BorderStyle ForeColor "
                               "CtlStyle NumberCount max min ProFix Seal LabelWidth ShowLabel Value PrtTop PrtLeft PrtWidth "
                               "PrtHeight PrtFont PrtFontColor PrtChrSpace RunCode Move Register"},
        TraceCase{u"间隔框", P, "Font Visible ReadOnly Enabled TabIndex Status BackColor BackStyle BorderColor BorderStyle ForeColor "
                               "CtlStyle NumberCount max min ProFix Seal LabelWidth ShowLabel Value PrtTop PrtLeft PrtWidth "
                               "PrtHeight PrtFont PrtFontColor PrtChrSpace RunCode Move"}));

// A print run leaves out what serves only the person filling in: the date's two buttons, the
// drop-down's ComboStyle and TipText, and RememberedValue. DropDownPic comes before Value in the
// drop-down. The check box gets its Value even in the designer, and has no PrtChrSpace in the
// other two states, unlike the date and the drop-down.
INSTANTIATE_TEST_SUITE_P(
    ChoiceKinds, BuildTrace,
    ::testing::Values(
        TraceCase{u"日期", D, "Font Visible DateStyle DateType FormatStr LabelStyle CtlSplit ShowLabel LabelWidth DropDownButton "
                             "UpDownButton BackColor BackStyle BorderColor BorderStyle ForeColor Locked Move Register"},
        TraceCase{u"日期", F, "Font Visible ReadOnly Enabled TabIndex Status BackColor BackStyle BorderColor BorderStyle ForeColor "
                             "DateStyle DateType FormatStr LabelStyle CtlSplit ShowLabel LabelWidth SystemTime UpdateTime "
                             "DropDownButton UpDownButton Value PrtTop PrtLeft PrtWidth PrtHeight PrtFont PrtFontColor PrtChrSpace "
                             "RunCode Move Register"},
        TraceCase{u"日期", P, "Font Visible ReadOnly Enabled TabIndex Status BackColor BackStyle BorderColor BorderStyle ForeColor "
                             "DateStyle DateType FormatStr LabelStyle CtlSplit ShowLabel LabelWidth SystemTime UpdateTime Value "
                             "PrtTop PrtLeft PrtWidth PrtHeight PrtFont PrtFontColor PrtChrSpace RunCode Move"},
        TraceCase{u"下拉框", D, "Font Visible BackColor BorderColor BorderStyle ForeColor Locked SaveImage DropDownPic Move Register"},
        TraceCase{u"下拉框", F, "Font Visible ReadOnly Enabled Required TabIndex Status TableName FieldName Group BackColor BorderColor "
                               "BorderStyle ForeColor FocusColor DataStyle SortMode ComboStyle AutoFilter AlignVertical "
                               "AlignHorizontal TextStyle ItemData ViewStyle RootName SaveImage TipText DropDownPic Value "
                               "RememberedValue PrtTop PrtLeft PrtWidth PrtHeight PrtFont PrtFontColor PrtChrSpace RunCode Move Register"},
        TraceCase{u"下拉框", P, "Font Visible ReadOnly Enabled Required TabIndex Status TableName FieldName Group BackColor BorderColor "
                               "BorderStyle ForeColor FocusColor DataStyle SortMode AutoFilter AlignVertical AlignHorizontal "
                               "TextStyle ItemData ViewStyle RootName DropDownPic Value PrtTop PrtLeft PrtWidth PrtHeight PrtFont "
                               "PrtFontColor PrtChrSpace RunCode Move"},
        TraceCase{u"检查框", D, "Font Visible CtlStyle BackColor BackStyle BorderColor BorderStyle ForeColor Locked Value Move Register"},
        TraceCase{u"检查框", F, "Font Visible ReadOnly Enabled TabIndex Status CtlStyle GroupString BackColor BackStyle BorderColor "
                               "BorderStyle ForeColor Value RememberedValue PrtTop PrtLeft PrtWidth PrtHeight PrtFont PrtFontColor "
                               "RunCode Move Register"},
        TraceCase{u"检查框", P, "Font Visible ReadOnly Enabled TabIndex Status CtlStyle GroupString BackColor BackStyle BorderColor "
                               "BorderStyle ForeColor Value PrtTop PrtLeft PrtWidth PrtHeight PrtFont PrtFontColor RunCode Move"}));

// FullRow has no preset data, so the code's Value is missing in the designer, yet it is set in the
// other two states, where an empty value clears the sample. The picture gets no Font in any state.
// The grid gets no colours, and Enabled and Status only in fill-in.
INSTANTIATE_TEST_SUITE_P(
    PictureKinds, BuildTrace,
    ::testing::Values(
        // Without preset data the designer keeps the sample its kind shows.
        TraceCase{u"二维码", D, "Font Visible CodeType style ShowData QuietZone ver ECLevel MaskType Code BackColor BorderColor "
                               "BorderStyle ForeColor Locked Move Register"},
        TraceCase{u"二维码", F, "Font Visible TabIndex Status CodeType style ShowData QuietZone ver ECLevel MaskType Code BackColor "
                               "BorderColor BorderStyle ForeColor Value PrtTop PrtLeft PrtWidth PrtHeight PrtFont PrtFontColor "
                               "RunCode Move Register"},
        TraceCase{u"二维码", P, "Font Visible TabIndex Status CodeType style ShowData QuietZone ver ECLevel MaskType Code BackColor "
                               "BorderColor BorderStyle ForeColor Value PrtTop PrtLeft PrtWidth PrtHeight PrtFont PrtFontColor "
                               "RunCode Move"},
        TraceCase{u"图片", D, "Visible FilePath ScaleMethod ScaleLocal ScaleRate Embed ImageStream Rotate SetX SetY BackColor "
                             "BackStyle BorderColor BorderStyle ForeColor Locked Move Register"},
        TraceCase{u"图片", F, "Visible Enabled TabIndex Status FilePath ScaleMethod ScaleLocal ScaleRate Embed ImageStream Rotate SetX "
                             "SetY BackColor BackStyle BorderColor BorderStyle ForeColor PrtTop PrtLeft PrtWidth PrtHeight PrtFont "
                             "PrtFontColor RunCode Move Register"},
        TraceCase{u"图片", P, "Visible TabIndex Status FilePath ScaleMethod ScaleLocal ScaleRate Embed ImageStream Rotate SetX SetY "
                             "BackColor BackStyle BorderColor BorderStyle ForeColor PrtTop PrtLeft PrtWidth PrtHeight PrtFont "
                             "PrtFontColor RunCode Move"},
        TraceCase{u"表格", D, "Font Visible Rows Cols ColStyle DropDownPic Move Register"},
        TraceCase{u"表格", F, "Font Visible Enabled Status Rows Cols ColStyle DropDownPic Move Register"},
        TraceCase{u"表格", P, "Font Visible Rows Cols ColStyle DropDownPic Move"}));

// ---- edge cases on real controls ----

class Builder : public ::testing::Test {
protected:
  // Builds one row on the shared canvas with the fixture's sink and returns its automation side;
  // last keeps the widget side of the same control. The canvas owns the control, so the reference
  // stays good after later calls in the same test. EXPECT_TRUE is used because the ASSERT macros
  // work only in functions that return void.
  automation::Object& Build(const ElementRow& row, BuildState state = BuildState::Design) {
    BuildOptions options;
    options.state = state;
    options.container = &canvas;
    options.sink = &sink;
    const auto built = template_controls::CreateElementControl(row, options);
    EXPECT_TRUE(built.widget);
    last = built.widget;
    return *built.object;
  }
  // The two points are opposite corners: (10, 20) and (110, 46) give a control 100 wide and 26
  // high. The settings are applied last and replace the defaults. Without a 控件名称 setting the
  // element is named after its kind, as in 编辑框1, so tests that build several of one kind name the
  // later ones themselves.
  ElementRow Row(const QString& kind, std::vector<std::pair<const char16_t*, Variant>> settings = {}) {
    ElementRow row = template_model::NewElementRow(QStringLiteral("t"), kind + QStringLiteral("1"), kind, {10, 20}, {110, 46}, {0, 0});
    for (const auto& [column, value] : settings) row.Set(QString::fromUtf16(column), value);
    return row;
  }
  // Declared before sink, so it is destroyed after it: the controls are still alive when the sink
  // goes.
  QWidget canvas;
  template_controls::ControlItems sink;
  QWidget* last = nullptr;
};

TEST_F(Builder, ATextBoxRowBecomesANamedVisibleRegisteredControl) {
  Build(Row(QStringLiteral("编辑框"), {{u"M加锁", Variant(int16_t(1))}, {u"M背景颜色", Variant(int32_t(255))}}));
  // The object name is the element's name with _Name added. StackIndex and the tab order test find
  // controls by this rule.
  EXPECT_EQ(last->objectName(), QStringLiteral("编辑框1_Name"));
  EXPECT_EQ(last->parentWidget(), &canvas);
  // isVisibleTo asks whether the control would show if the canvas did, so the canvas itself need
  // not be shown.
  EXPECT_TRUE(last->isVisibleTo(&canvas));
  EXPECT_EQ(last->geometry(), QRect(10, 20, 100, 26));
  auto* element = static_cast<elements::Element*>(last);
  EXPECT_TRUE(element->Locked());
  EXPECT_EQ(element->BackColor(), 255);
  EXPECT_EQ(element->Status(), 0) << "the designer sets no Status";
  EXPECT_EQ(sink.Count(), 1);
}

// M可见 is 0 in both rows. The designer shows the element regardless, while fill-in obeys the
// column.
TEST_F(Builder, AHiddenElementIsShownInTheDesignerOnly) {
  Build(Row(QStringLiteral("编辑框"), {{u"M可见", Variant(int16_t(0))}}));
  EXPECT_TRUE(last->isVisibleTo(&canvas));
  Build(Row(QStringLiteral("编辑框"), {{u"控件名称", Variant(QStringLiteral("b"))}, {u"M可见", Variant(int16_t(0))}}), BuildState::FillIn);
  EXPECT_FALSE(last->isVisibleTo(&canvas));
}

// For a line, M宽度 and M高度 hold the end point and not a size: with a left edge of 10 and a width of
// 110, X2 is 110 and not 120. Y1 and Y2 are both 20, so the line is level. Build does pass a sink,
// so a count of 0 shows that the kind itself is not registered.
TEST_F(Builder, ALineIsPlacedByItsEndPointsAndNotRegistered) {
  automation::Object& line = Build(Row(QStringLiteral("直线"), {{u"M左边距", Variant(int16_t(10))}, {u"M顶边距", Variant(int16_t(20))},
                                                              {u"M宽度", Variant(int16_t(110))}, {u"M高度", Variant(int16_t(20))}}));
  EXPECT_EQ(line.Get(QStringLiteral("X1")).toDouble(), 10);
  EXPECT_EQ(line.Get(QStringLiteral("Y2")).toDouble(), 20);
  EXPECT_EQ(line.Get(QStringLiteral("X2")).toDouble(), 110);
  EXPECT_EQ(sink.Count(), 0);
  // For a rectangle, MT1, MT2 and MT3 become the border's style, width and colour.
  automation::Object& shape = Build(Row(QStringLiteral("矩形"), {{u"MT1", Variant(int16_t(2))}, {u"MT2", Variant(int16_t(3))}, {u"MT3", Variant(int32_t(255))}}));
  EXPECT_EQ(shape.Get(QStringLiteral("BorderStyle")).toLong(), 2);
  EXPECT_EQ(shape.Get(QStringLiteral("BorderWidth")).toLong(), 3);
  EXPECT_EQ(shape.Get(QStringLiteral("BorderColor")).toLong(), 255);
  EXPECT_EQ(sink.Count(), 0);
}

// An empty text and a null in MT2 both lead to 3, while a stored 1 is kept. The three buttons stay
// on one canvas and each is registered, hence the final count of 3.
TEST_F(Builder, AButtonsPictureRelationDefaultsTo3) {
  automation::Object& empty = Build(Row(QStringLiteral("按钮"), {{u"MT2", Variant(QString())}}));
  EXPECT_EQ(empty.Get(QStringLiteral("TextImageRelation")).toLong(), 3);
  EXPECT_EQ(empty.Get(QStringLiteral("Caption")).toString(), QStringLiteral("按钮1"));
  automation::Object& null = Build(Row(QStringLiteral("按钮"), {{u"控件名称", Variant(QStringLiteral("b"))}, {u"MT2", Variant::Null()}}));
  EXPECT_EQ(null.Get(QStringLiteral("TextImageRelation")).toLong(), 3);
  automation::Object& above = Build(Row(QStringLiteral("按钮"), {{u"控件名称", Variant(QStringLiteral("c"))}, {u"MT2", Variant(int16_t(1))}}));
  EXPECT_EQ(above.Get(QStringLiteral("TextImageRelation")).toLong(), 1);
  EXPECT_EQ(sink.Count(), 3);
}

// MT15 is null and MT16 is an empty text; both have to read as the number 0 instead of stopping
// the build.
TEST_F(Builder, ALabelsEmptySpacingsAreZeroAndItShowsItsPreset) {
  automation::Object& label = Build(Row(QStringLiteral("标签"), {{u"MT15", Variant::Null()}, {u"MT16", Variant(QString())},
                                                               {u"M预置数据", Variant(QStringLiteral("收款人"))}}));
  EXPECT_EQ(label.Get(QStringLiteral("ChrSpace")).toLong(), 0);
  EXPECT_EQ(label.Get(QStringLiteral("LineSpace")).toLong(), 0);
  EXPECT_EQ(label.Get(QStringLiteral("Value")).toString(), QStringLiteral("收款人"));
}

struct DateButtonCase {
  // A Variant and not a text, because a null column is one of the cases.
  Variant mt10;
  bool dropDown;
  bool upDown;
};

// The text in MT10 turns on one button at most: 下拉 the drop-down, 上下 the up-down pair. <无> and
// null turn on neither. The counter gives the elements the names d1 to d4 and also marks the
// failing case in the output.
TEST_F(Builder, ADatesButtonsFollowMT10) {
  const DateButtonCase cases[] = {{Variant(QStringLiteral("下拉")), true, false},
                                  {Variant(QStringLiteral("上下")), false, true},
                                  {Variant(QStringLiteral("<无>")), false, false},
                                  {Variant::Null(), false, false}};
  int n = 0;
  for (const DateButtonCase& c : cases) {
    automation::Object& date = Build(Row(QStringLiteral("日期"), {{u"控件名称", Variant(QStringLiteral("d%1").arg(++n))}, {u"MT10", c.mt10}}));
    EXPECT_EQ(date.Get(QStringLiteral("DropDownButton")).toBool(), c.dropDown) << n;
    EXPECT_EQ(date.Get(QStringLiteral("UpDownButton")).toBool(), c.upDown) << n;
  }
}

// Choosing the code type gives the control a sample value of its own, so the stored value has to
// be set after the type. If the order were reversed, 12345 would be replaced by the sample.
TEST_F(Builder, ABarCodeKeepsItsStoredValueAfterTheTypesPreset) {
  for (BuildState state : {BuildState::Design, BuildState::FillIn, BuildState::PrintRun}) {
    automation::Object& code = Build(Row(QStringLiteral("二维码"), {{u"控件名称", Variant(QStringLiteral("c%1").arg(int(state)))},
                                                                  {u"MT1", Variant(int16_t(1))}, {u"M预置数据", Variant(QStringLiteral("12345"))}}),
                                     state);
    EXPECT_EQ(code.Get(QStringLiteral("Value")).toString(), QStringLiteral("12345")) << int(state);
  }
}

// A code without preset data shows the sample of its kind in the designer, so its place and size
// can be seen; on a bill it has no data, and shows and prints no symbol.
TEST_F(Builder, ACodeWithoutDataShowsASampleInTheDesignerAndNothingOnABill) {
  // Two types in three states make six controls on one canvas, so the name carries both numbers,
  // such as c0 followed by the state.
  for (int type : {0, 1}) {
    for (BuildState state : {BuildState::Design, BuildState::FillIn, BuildState::PrintRun}) {
      automation::Object& code = Build(
          Row(QStringLiteral("二维码"), {{u"控件名称", Variant(QStringLiteral("c%1%2").arg(type).arg(int(state)))},
                                         {u"MT1", Variant(int16_t(type))}}),
          state);
      const bool design = state == BuildState::Design;
      EXPECT_EQ(code.Get(QStringLiteral("Value")).toString().isEmpty(), !design) << type << " " << int(state);
      // The reference form of dynamic_cast throws if the object is no SCode, which fails the test
      // instead of reading a wrong type. A symbol number of 0 means that no symbol is shown.
      EXPECT_EQ(dynamic_cast<elements::SCode&>(code).SymbolNumber() != 0, design) << type << " " << int(state);
    }
  }
}

// MT3 holds the state and MT1 the marks to choose from: state 1 picks the second character of ×√,
// which is √.
TEST_F(Builder, ACheckBoxShowsTheMarkOfItsState) {
  automation::Object& box = Build(Row(QStringLiteral("检查框"), {{u"MT1", Variant(QStringLiteral("×√"))}, {u"MT3", Variant(int16_t(1))}}));
  EXPECT_EQ(box.Get(QStringLiteral("Text")).toString(), QStringLiteral("√"));
}

// Three rows carry the same bytes. The first has MT5 set to 1 and a path text, so the bytes arrive
// unchanged. The second has MT5 at 0 and the third an empty MT1, and either is enough to keep the
// bytes from the element. MT8 gives the rotation: the number 90 is taken, the text abc is not.
TEST_F(Builder, ThePictureBytesGoToTheElementOnlyWhenEmbedded) {
  const Variant bytes = automation::BytesToVariant(PngBytes());
  automation::Object& embedded = Build(Row(QStringLiteral("图片"), {{u"MT5", Variant(int16_t(1))}, {u"MT1", Variant(QStringLiteral("嵌入图片"))},
                                                                  {u"MImage", bytes}, {u"MT8", Variant(QStringLiteral("abc"))}}));
  EXPECT_EQ(automation::BytesFromVariant(embedded.Get(QStringLiteral("ImageStream"))), PngBytes());
  EXPECT_EQ(embedded.Get(QStringLiteral("Rotate")).toLong(), 0) << "letters leave the default rotation";
  automation::Object& linked = Build(Row(QStringLiteral("图片"), {{u"控件名称", Variant(QStringLiteral("p2"))}, {u"MT5", Variant(int16_t(0))},
                                                                {u"MT1", Variant(QStringLiteral("嵌入图片"))}, {u"MImage", bytes}, {u"MT8", Variant(int16_t(90))}}));
  EXPECT_FALSE(automation::BytesFromVariant(linked.Get(QStringLiteral("ImageStream"))));
  EXPECT_EQ(linked.Get(QStringLiteral("Rotate")).toLong(), 90);
  automation::Object& noPath = Build(Row(QStringLiteral("图片"), {{u"控件名称", Variant(QStringLiteral("p3"))}, {u"MT5", Variant(int16_t(1))},
                                                                {u"MT1", Variant(QString())}, {u"MImage", bytes}}));
  EXPECT_FALSE(automation::BytesFromVariant(noPath.Get(QStringLiteral("ImageStream"))));
}

TEST_F(Builder, AMissingPictureFileIsLeftUnsetInFillIn) {
  QStringList checked;
  BuildOptions options;
  options.state = BuildState::FillIn;
  options.container = &canvas;
  // Stands in for the caller's check of the file. Answering false makes the builder leave FilePath
  // alone; recording the paths shows that it asked exactly once, with the text of MT1.
  options.hooks.picturePathCheck = [&checked](const ElementRow&, const QString& path) {
    checked << path;
    return false;
  };
  const auto built = template_controls::CreateElementControl(Row(QStringLiteral("图片"), {{u"MT1", Variant(QStringLiteral("/nowhere/seal.bmp"))}}), options);
  EXPECT_EQ(checked, QStringList{QStringLiteral("/nowhere/seal.bmp")});
  EXPECT_EQ(built.object->Get(QStringLiteral("FilePath")).toString(), QString());
  // A file that is not there does not make the element incomplete, unlike picture bytes that
  // cannot be read.
  EXPECT_TRUE(built.complete);
}

// Looks at the font at the moment it is handed over, through the trace, and not at what the
// element made of it. handed stays empty if no Font member is traced or its value holds no font,
// and the ASSERT then ends the test before it is read.
TEST_F(Builder, TheFontTextBecomesTheFontObjectHandedToTheElement) {
  std::optional<QFont> handed;
  BuildOptions options;
  options.container = &canvas;
  options.trace = [&handed](const QString& member, const Variant& value) {
    if (member == QStringLiteral("Font")) handed = elements::FontOf(value);
  };
  template_controls::CreateElementControl(
      Row(QStringLiteral("编辑框"), {{u"M字体", Variant(QStringLiteral("Bold=True,Underline=False,Strikethrough=False,Italic=True,Name=黑体,Size=10.5"))}}),
      options);
  ASSERT_TRUE(handed);
  EXPECT_TRUE(handed->bold());
  EXPECT_TRUE(handed->italic());
  EXPECT_FALSE(handed->underline());
  EXPECT_FALSE(handed->strikeOut());
  EXPECT_EQ(handed->family(), QStringLiteral("黑体"));
  EXPECT_DOUBLE_EQ(handed->pointSizeF(), 10.5);
}

// The row has both a preset (预置) and a remembered text (上次). The remembered one is set later and
// stays. The prompt 请输入 is not passed on, because the row has preset data. Status is 1 in fill-in,
// where the designer leaves it at 0.
TEST_F(Builder, FillInAppliesTheRememberedValueAndHidesThePromptBehindAPreset) {
  automation::Object& text = Build(Row(QStringLiteral("编辑框"), {{u"MT13", Variant(int16_t(1))}, {u"MT14", Variant(QStringLiteral("上次"))},
                                                                {u"M预置数据", Variant(QStringLiteral("预置"))}, {u"MT12", Variant(QStringLiteral("请输入"))}}),
                                   BuildState::FillIn);
  EXPECT_EQ(text.Get(QStringLiteral("Value")).toString(), QStringLiteral("上次"));
  EXPECT_EQ(text.Get(QStringLiteral("TipText")).toString(), QString());
  EXPECT_EQ(text.Get(QStringLiteral("Status")).toLong(), 1);
}

// Builds a second grid from an unchanged row and uses it as the measure. The first row asks for
// colour 255 and a font of 20 points, so agreement with the plain grid shows that these columns
// were ignored, while MT1, MT2 and Mmemo arrive as Rows, Cols and ColStyle.
TEST_F(Builder, AGridGetsItsRowsColumnsAndLayoutButKeepsItsOwnFontAndColours) {
  // A container of its own, so that its first child is certain to be the plain grid when the fonts
  // are compared.
  QWidget reference;
  template_controls::BuildOptions plain;
  plain.container = &reference;
  const ElementRow defaults = Row(QStringLiteral("表格"));
  ElementRow row = Row(QStringLiteral("表格"), {{u"MT1", Variant(int16_t(4))}, {u"MT2", Variant(int16_t(2))},
                                               {u"M背景颜色", Variant(int32_t(255))}, {u"M字体颜色", Variant(int32_t(255))},
                                               {u"M字体", Variant(QStringLiteral("Bold=True,Underline=False,Strikethrough=False,Italic=False,Name=黑体,Size=20"))},
                                               {u"Mmemo", Variant(QStringLiteral("1;1:40|1;2:编辑框|2;1:59|2;2:编辑框"))}});
  automation::Object& grid = Build(row);
  automation::Object& plainGrid = *template_controls::CreateElementControl(defaults, plain).object;
  EXPECT_EQ(grid.Get(QStringLiteral("Rows")).toLong(), 4);
  EXPECT_EQ(grid.Get(QStringLiteral("Cols")).toLong(), 2);
  EXPECT_EQ(grid.Get(QStringLiteral("ColStyle")).toString(), QStringLiteral("1;1:40|1;2:编辑框|2;1:59|2;2:编辑框"));
  EXPECT_EQ(grid.Get(QStringLiteral("BackColor")).toLong(), plainGrid.Get(QStringLiteral("BackColor")).toLong());
  EXPECT_EQ(grid.Get(QStringLiteral("ForeColor")).toLong(), plainGrid.Get(QStringLiteral("ForeColor")).toLong());
  EXPECT_EQ(static_cast<elements::Element*>(last)->Font(), static_cast<elements::Element*>(reference.children().first())->Font());
  // The font it shows is the one its cells print in, not the host's.
  const std::optional<QFont> shown = elements::FontOf(grid.Get(QStringLiteral("Font")));
  ASSERT_TRUE(shown);
  EXPECT_EQ(elements::MakeFontString(elements::FromQFont(*shown)), grid.Get(QStringLiteral("PrtFont")).toString());
  // The plain grid was built without this sink, so only the grid under test counts.
  EXPECT_EQ(sink.Count(), 1);
}

// Starts from a valid text box row and replaces only its kind, once with an empty text and once
// with a name that is not known. The canvas must stay without children, so no half-built widget
// may be left behind.
TEST_F(Builder, AKindOfNoNameBuildsNothing) {
  BuildOptions options;
  options.container = &canvas;
  for (const QString& kind : {QString(), QStringLiteral("圆形")}) {
    ElementRow row = Row(QStringLiteral("编辑框"));
    row.Set(QStringLiteral("M控件类型"), Variant(kind));
    EXPECT_FALSE(template_controls::CreateElementControl(row, options).widget);
  }
  EXPECT_TRUE(canvas.children().isEmpty());
}

// A file written under a relative path would land in the current directory, so that is pointed at
// an empty temporary one while a button and a drop-down with pictures are built. The directory
// belongs to the whole process and has to be set back before the temporary one is removed and
// other tests run.
TEST_F(Builder, NothingIsWrittenToTheWorkingDirectory) {
  QTemporaryDir dir;
  const QString before = QDir::currentPath();
  QDir::setCurrent(dir.path());
  Build(Row(QStringLiteral("按钮"), {{u"MImage", automation::BytesToVariant(PngBytes())}}), BuildState::FillIn);
  Build(Row(QStringLiteral("下拉框"), {{u"MImage", automation::BytesToVariant(PngBytes())}}), BuildState::FillIn);
  QDir::setCurrent(before);
  EXPECT_TRUE(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty());
}

// ---- all rows of a template ----

ElementRow Numbered(const QString& name, int zorder = -1) {
  ElementRow row = template_model::NewElementRow(QStringLiteral("t"), name, QStringLiteral("编辑框"), {0, 0}, {50, 20}, {});
  // -1 asks for no change of place, 0 puts the element in front and 1 puts it at the back. All
  // these boxes share one position, so they cover one another.
  row.Set(QStringLiteral("ZOrder"), Variant(int32_t(zorder)));
  return row;
}

// Looks only at the canvas's direct children, so the inner parts of a control do not count. A
// higher index lies further up, and -1 means that no child has the name.
int StackIndex(QWidget& canvas, const QString& name) {
  const QObjectList children = canvas.children();
  for (int i = 0; i < children.size(); ++i)
    if (children[i]->objectName() == name + QStringLiteral("_Name")) return i;  // children run from bottom to top
  return -1;
}

TEST(BuildAll, ALaterRowCoversAnEarlierOne) {
  QWidget canvas;
  BuildOptions options;
  options.container = &canvas;
  const auto report = template_controls::BuildAll({Numbered("a"), Numbered("b"), Numbered("c")}, options);
  ASSERT_EQ(report.controls.size(), 3u);
  EXPECT_LT(StackIndex(canvas, "a"), StackIndex(canvas, "b"));
  EXPECT_LT(StackIndex(canvas, "b"), StackIndex(canvas, "c"));
}

// Requests are carried out one after another, so the later one wins. front1 is raised, then front2
// above it; back1 is lowered, then back2 below it. From bottom to top that gives back2, back1, x,
// front1, front2, so back2 is at 0 and back1 at 1.
TEST(BuildAll, ZOrderRequestsApplyInRowOrder) {
  QWidget canvas;
  BuildOptions options;
  options.container = &canvas;
  template_controls::BuildAll({Numbered("x"), Numbered("front1", 0), Numbered("front2", 0), Numbered("back1", 1), Numbered("back2", 1)},
                              options);
  EXPECT_LT(StackIndex(canvas, "front1"), StackIndex(canvas, "front2"));
  EXPECT_LT(StackIndex(canvas, "x"), StackIndex(canvas, "front1"));
  EXPECT_EQ(StackIndex(canvas, "back2"), 0);
  EXPECT_EQ(StackIndex(canvas, "back1"), 1);
}

// One row has a null font and another has picture bytes that are no picture. All three controls
// are still built; only the two bad ones are listed, in row order and once each. The message puts
// each name in quotes and joins them with 、.
TEST(BuildAll, ABadRowIsBuiltWithDefaultsAndNamedOnce) {
  QWidget canvas;
  BuildOptions options;
  options.container = &canvas;
  ElementRow badFont = Numbered("坏字体");
  badFont.Set(QStringLiteral("M字体"), Variant::Null());
  ElementRow badPicture = template_model::NewElementRow(QStringLiteral("t"), QStringLiteral("坏图片"), QStringLiteral("下拉框"), {0, 0}, {50, 20}, {});
  badPicture.Set(QStringLiteral("MImage"), automation::BytesToVariant(QByteArray("not a picture")));
  const auto report = template_controls::BuildAll({Numbered("好"), badFont, badPicture}, options);
  EXPECT_EQ(report.controls.size(), 3u);
  EXPECT_EQ(report.incomplete, (QStringList{QStringLiteral("坏字体"), QStringLiteral("坏图片")}));
  EXPECT_TRUE(report.Message().contains(QStringLiteral("\"坏字体\"、\"坏图片\""))) << report.Message().toStdString();
}

// Rows from another office may ask for anything: a font of a billion points, a print font of
// 100,000 points, a preset of a million characters, a width of a billion. Each such value
// is refused where the row is read (the element keeps its default and is named), never laid out.
TEST(BuildAll, HostileValuesAreRefusedAndTheElementNamed) {
  struct Case {
    const char* what;
    const char16_t* kind;
    const char16_t* column;
    Variant value;
    bool designerReadsIt = true;  // the designer leaves a text box's preset and every print font to the property sheet
  };
  const QString hugeFont = QStringLiteral("Bold=False,Underline=False,Strikethrough=False,Italic=False,Name=宋体,Size=1000000000");
  const QString hugePrintFont = QStringLiteral(
      "Bold=False,Underline=False,Strikethrough=False,Italic=False,Name=宋体,Size=100000,Height=0,Width=0,RowSpace=0,ColSpace=0");
  // Each case spoils a single column of an otherwise good row, so a name in the report can only
  // come from that value.
  const Case cases[] = {
      {"a drop-down of a billion points", u"下拉框", u"M字体", Variant(hugeFont)},
      {"a print font of 100,000 points", u"编辑框", u"p字体", Variant(hugePrintFont), false},
      {"a preset of a million characters in a label", u"标签", u"M预置数据", Variant(QString(1000000, u'字'))},
      {"a preset of a million characters in a text box", u"编辑框", u"M预置数据", Variant(QString(1000000, u'字')), false},
      {"a width of a billion", u"标签", u"M宽度", Variant(1e9)},
      {"a height of a billion", u"图片", u"M高度", Variant(1e9)},
      {"a left edge that is no number", u"编辑框", u"M左边距", Variant(std::nan(""))},
  };
  for (const BuildState state : {BuildState::Design, BuildState::FillIn, BuildState::PrintRun}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.what);
      // The designer does not read this column, so the row would count as complete there and the
      // expectation below would not hold.
      if (state == BuildState::Design && !c.designerReadsIt) continue;
      QWidget canvas;
      BuildOptions options;
      options.state = state;
      options.container = &canvas;
      ElementRow row = template_model::NewElementRow(QStringLiteral("t"), QStringLiteral("敌意"), QString::fromUtf16(c.kind), {0, 0}, {1500, 300}, {});
      row.Set(QString::fromUtf16(c.column), c.value);
      // A good row goes first, to show that a refused value neither stops the list nor gets the
      // wrong element named.
      const auto report = template_controls::BuildAll({Numbered("好"), row}, options);
      ASSERT_EQ(report.controls.size(), 2u);
      EXPECT_EQ(report.incomplete, QStringList{QStringLiteral("敌意")});
      EXPECT_TRUE(report.Message().contains(QStringLiteral("\"敌意\""))) << report.Message().toStdString();
      // The controls come in the order of the rows, so index 1 is the spoiled one.
      QWidget* built = report.controls[1];
      EXPECT_LE(built->font().pointSizeF(), elements::kMaxFontSize);
      EXPECT_LE(built->width(), 32767);
      EXPECT_LE(built->height(), 32767);
      // Wrapping one side in a string_view makes this compare the characters; two plain char16_t
      // pointers would be compared by address. The value is read only for the preset cases, and
      // must be shorter than the million characters the row asked for.
      if (auto* object = dynamic_cast<automation::Object*>(built); object && c.column == std::u16string_view(u"M预置数据")) {
        EXPECT_LT(object->Get(QStringLiteral("Value")).toString().size(), 1000000);
      }
    }
  }
}

// The rows are given out of tab order on purpose: 甲 2, 乙 0, 丙 -1, 丁 1. Sorted by position the Tab
// key has to visit 乙, 丁, 甲, while 丙 must not be reached at all.
TEST(BuildAll, TabPositionsOrderTheTabKeyAndMinusOneTakesAnElementOff) {
  QWidget canvas;
  BuildOptions options;
  options.state = BuildState::FillIn;
  options.container = &canvas;
  std::vector<ElementRow> rows;
  for (const auto& [name, tab] : {std::pair{"甲", 2}, std::pair{"乙", 0}, std::pair{"丙", -1}, std::pair{"丁", 1}}) {
    ElementRow row = Numbered(QString::fromUtf8(name));
    row.Set(QStringLiteral("TAB"), Variant(int32_t(tab)));
    rows.push_back(row);
  }
  template_controls::BuildAll(rows, options);
  // Walk the focus chain from 乙 and note the elements in the order their parts come.
  auto owner = [&canvas](QWidget* w) {
    for (QWidget* p = w; p; p = p->parentWidget())
      if (p->parentWidget() == &canvas) return p->objectName();
    return QString();
  };
  QStringList order;
  QWidget* w = canvas.findChild<QWidget*>(QStringLiteral("乙_Name"));
  // The focus chain is a ring, so the walk needs a limit: it ends after three different elements
  // or, should one be missing, after 500 steps.
  for (int i = 0; i < 500 && order.size() < 3; ++i, w = w->nextInFocusChain()) {
    const QString name = owner(w);
    // The chain also lists widgets that Tab skips, so 丙 may turn up in it and is left out here;
    // its focus policy is checked separately below.
    if (!name.isEmpty() && name != QStringLiteral("丙_Name") && !order.contains(name)) order << name;
  }
  EXPECT_EQ(order, (QStringList{QStringLiteral("乙_Name"), QStringLiteral("丁_Name"), QStringLiteral("甲_Name")}));
  QWidget* off = canvas.findChild<QWidget*>(QStringLiteral("丙_Name"));
  ASSERT_TRUE(off);
  QList<QWidget*> parts = off->findChildren<QWidget*>();
  // findChildren returns only what lies inside the element, so the element itself is added. One
  // part that still accepts Tab would bring the cursor back into 丙.
  parts << off;
  for (QWidget* part : parts) EXPECT_FALSE(part->focusPolicy() & Qt::TabFocus) << part->metaObject()->className();
}

// An empty list is a normal input: no controls, and an empty message, so a caller has nothing to
// show.
TEST(BuildAll, NoRowsBuildNothing) {
  QWidget canvas;
  BuildOptions options;
  options.container = &canvas;
  const auto report = template_controls::BuildAll({}, options);
  EXPECT_TRUE(report.controls.empty());
  EXPECT_TRUE(report.Message().isEmpty());
}

}  // namespace
