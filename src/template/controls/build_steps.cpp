/*
 * Describes, per element kind, the ordered steps that set up its control, and looks them up by the
 * kind's text. Small helpers make single steps or runs shared by several kinds, and MakeTables
 * joins them with operator+, so the reading order of an expression is the order in which the
 * builder applies it. The builder skips a step whose state mask lacks the current state, which
 * lets one list serve designer, fill-in and print run. Order matters where a later step reads a
 * member back from the control or overwrites an earlier one.
 */
#include "template/controls/build_steps.h"

#include <QHash>

#include "template/model/element_kinds.h"

namespace template_controls {

namespace {

using namespace template_model;
using Steps = std::vector<BuildStep>;

// A step keeps the bare pointers, not copies, and the tables live until the program ends, so pass
// string literals only. The text is read by the EqualsText rule alone.
BuildStep Set(uint8_t states, const char16_t* member, const char16_t* column, StepRule rule = StepRule::Plain,
              const char16_t* text = nullptr) {
  return {states, StepOp::Column, member, column, rule, text};
}
// For steps that do more than copy a column. Picture takes its member and column from the step and
// Hook takes its name from the member; FilePath and ImageStream carry names too, but the builder
// uses its own fixed ones for them.
BuildStep Do(uint8_t states, StepOp op, const char16_t* member = nullptr, const char16_t* column = nullptr) {
  return {states, op, member, column};
}

// Takes the left side by value, so a shared list such as kFontAndVisible stays unchanged when a
// table starts with it. Steps that name the same member twice are both kept, in order.
Steps operator+(Steps a, const Steps& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// BackColor, BackStyle (where the kind has it), BorderColor, BorderStyle, ForeColor; the
// designer adds the design lock after them.
Steps Colours(uint8_t states, bool backStyle) {
  Steps steps{Set(states, u"BackColor", u"M背景颜色")};
  if (backStyle) steps.push_back(Set(states, u"BackStyle", u"M背景样式"));
  steps.push_back(Set(states, u"BorderColor", u"M边框颜色"));
  steps.push_back(Set(states, u"BorderStyle", u"M显示边框"));
  steps.push_back(Set(states, u"ForeColor", u"M字体颜色"));
  // The lock is masked with kDesign, not with the caller's states: Colours(kAll, …) adds it for
  // the designer alone, and Colours(kFP, …) adds none, as 6 & 1 is 0.
  if (states & kDesign) steps.push_back(Set(kDesign, u"Locked", u"M加锁"));
  return steps;
}

// The print geometry, print font and colour, print spacing and script of fill-in and print run.
Steps Print(bool chrSpace) {
  // PrtFont gets an extra check in the builder: a text whose size is no allowed number is refused,
  // the control keeps its own print font and the row counts as incomplete.
  Steps steps{Set(kFP, u"PrtTop", u"p顶边距"), Set(kFP, u"PrtLeft", u"p左边距"), Set(kFP, u"PrtWidth", u"p宽度"),
              Set(kFP, u"PrtHeight", u"p高度"), Set(kFP, u"PrtFont", u"p字体"), Set(kFP, u"PrtFontColor", u"P字体颜色")};
  if (chrSpace) steps.push_back(Set(kFP, u"PrtChrSpace", u"p字符间隔"));
  steps.push_back(Set(kFP, u"RunCode", u"运行代码"));
  return steps;
}

// Fill-in and print run: read-only and enabled flags, tab position and the fill-in state.
Steps Start(bool readOnly, bool required = false) {
  Steps steps;
  if (readOnly) steps.push_back(Set(kFP, u"ReadOnly", u"M只读"));
  steps.push_back(Set(kFP, u"Enabled", u"M启用"));
  if (required) steps.push_back(Set(kFP, u"Required", u"M必填"));
  // Designer builds take neither this step nor Status. A TAB of -1 takes the control and its inner
  // parts off the tab order; another number is stored for ApplyTabOrder, which runs once all rows
  // are built.
  steps.push_back(Do(kFP, StepOp::Tab));
  steps.push_back(Do(kFP, StepOp::Status));
  return steps;
}

const Steps kFontAndVisible{Do(kAll, StepOp::Font), Do(kAll, StepOp::Visible)};
// Register belongs at the very end: the sink starts listening to the control there, so events
// raised while members are being set never reach the window.
const Steps kPlace{Do(kAll, StepOp::Move), Do(kAll, StepOp::Register)};

Steps Frame() {
  return {Set(kAll, u"BorderStyle", u"MT1"), Set(kAll, u"BorderWidth", u"MT2"), Set(kAll, u"BorderColor", u"MT3")};
}

// The MT columns have no fixed meaning across kinds: MT1 is BorderStyle for a line, FormatType for
// a label and CodeType for a code. Check the kind's own list before reusing a column.
QHash<QString, Steps> MakeTables() {
  QHash<QString, Steps> t;
  // A line is placed through its four coordinates instead of Move, with the width and height
  // columns going to X2 and Y2 as stored. It has no Register step.
  t[k直线] = Steps{Do(kAll, StepOp::Visible), Set(kAll, u"X1", u"M左边距"), Set(kAll, u"Y1", u"M顶边距"),
                   Set(kAll, u"X2", u"M宽度"), Set(kAll, u"Y2", u"M高度")} + Frame();
  // Ends in Move alone rather than kPlace, as a rectangle is placed but not registered.
  t[k矩形] = Steps{Do(kAll, StepOp::Visible)} + Frame() + Steps{Do(kAll, StepOp::Move)};
  // An empty MT2 still writes 3 to TextImageRelation, whereas an empty M预置数据 leaves Caption at its
  // default, because a Plain step skips empty values.
  t[k按钮] = Steps{Do(kAll, StepOp::Visible), Set(kFP, u"Enabled", u"M启用"), Do(kFP, StepOp::Tab),
                   Set(kAll, u"Caption", u"M预置数据"), Set(kDF, u"TextImageRelation", u"MT2", StepRule::ThreeIfEmpty),
                   Do(kDF, StepOp::Picture, u"Picture", u"MImage")} + kPlace;
  // Null in MT15 or MT16 writes 0, but Null in MT12 leaves TextAngle as the control made it. There
  // is no Start run here, so a label gets no tab position or fill-in state.
  t[k标签] = kFontAndVisible + Colours(kAll, true) +
             Steps{Set(kAll, u"FormatType", u"MT1"), Set(kAll, u"FormatStr", u"MT2"), Set(kAll, u"ProFix", u"MT3"),
                   Set(kAll, u"AlignVertical", u"MT4"), Set(kAll, u"AlignHorizontal", u"MT5"), Set(kAll, u"TextStyle", u"MT7"),
                   Set(kAll, u"ZeroStyle", u"MT8"), Set(kAll, u"ChrSpace", u"MT15", StepRule::ZeroIfEmpty),
                   Set(kAll, u"LineSpace", u"MT16", StepRule::ZeroIfEmpty), Set(kAll, u"TextAngle", u"MT12"),
                   Set(kAll, u"Value", u"M预置数据")} +
             Print(true) + kPlace;
  // The serial number hook reads FormatType back and acts only on 10, so MT1 must be applied
  // before it. The remembered value hook follows Value because its standard form overwrites the
  // preset with MT14 when MT13 is 1. The two exclude each other: with MT13 at 1 the serial number
  // hook returns at once.
  t[k编辑框] = kFontAndVisible + Start(true, true) + Colours(kAll, false) +
               Steps{Set(kFP, u"FocusColor", u"M焦点颜色"), Set(kFP, u"FormatType", u"MT1"), Set(kFP, u"FormatStr", u"MT2"),
                     Set(kFP, u"ProFix", u"MT3"), Set(kFP, u"AlignVertical", u"MT4"), Set(kFP, u"AlignHorizontal", u"MT5"),
                     Set(kFP, u"TextStyle", u"MT7"), Set(kFP, u"ZeroStyle", u"MT8"), Set(kFP, u"Value", u"M预置数据"),
                     Set(kDF, u"SaveImage", u"MT10", StepRule::NonEmptyOnly), Set(kFillIn, u"DataVail", u"MT11", StepRule::EmptyIfNull),
                     Set(kFillIn, u"TipText", u"MT12", StepRule::TipTextOfTextBox), Do(kFillIn, StepOp::Hook, kRememberedValueHook)} +
               Print(true) + Steps{Do(kFillIn, StepOp::Hook, kSerialNumberHook)} + kPlace;
  // Colours is split in two: fill-in and print run set them before the date members, the designer
  // after them. MT10 feeds two flags: "下拉" gives DropDownButton True and UpDownButton False, "上下"
  // the reverse, and Null or other text makes both False.
  t[k日期] = kFontAndVisible + Start(true) + Colours(kFP, true) +
             Steps{Set(kAll, u"DateStyle", u"MT1"), Set(kAll, u"DateType", u"MT2"), Set(kAll, u"FormatStr", u"MT3"),
                   Set(kAll, u"LabelStyle", u"MT4"), Set(kAll, u"CtlSplit", u"MT5"), Set(kAll, u"ShowLabel", u"MT6"),
                   Set(kAll, u"LabelWidth", u"MT7"), Set(kFP, u"SystemTime", u"MT8"), Set(kFP, u"UpdateTime", u"MT9"),
                   Set(kDF, u"DropDownButton", u"MT10", StepRule::EqualsText, u"下拉"),
                   Set(kDF, u"UpDownButton", u"MT10", StepRule::EqualsText, u"上下")} +
             Colours(kDesign, true) + Steps{Set(kFP, u"Value", u"M预置数据")} + Print(true) + kPlace;
  // TipText follows MT12 even when there is preset data, unlike the text box, whose tip is emptied
  // then. The remembered value hook again comes after Value, so that it can replace the preset.
  t[k下拉框] = kFontAndVisible + Start(true, true) +
               Steps{Set(kFP, u"TableName", u"关联表名"), Set(kFP, u"FieldName", u"关联列名"), Set(kFP, u"Group", u"分组")} +
               Colours(kAll, false) +
               Steps{Set(kFP, u"FocusColor", u"M焦点颜色"), Set(kFP, u"DataStyle", u"MT1"), Set(kFP, u"SortMode", u"MT2"),
                     Set(kFillIn, u"ComboStyle", u"MT3", StepRule::ZeroIfEmpty), Set(kFP, u"AutoFilter", u"MT4"),
                     Set(kFP, u"AlignVertical", u"MT5"), Set(kFP, u"AlignHorizontal", u"MT6"), Set(kFP, u"TextStyle", u"MT7"),
                     Set(kFP, u"ItemData", u"MT8"), Set(kFP, u"ViewStyle", u"MT9"), Set(kFP, u"RootName", u"MT10"),
                     Set(kDF, u"SaveImage", u"MT11", StepRule::NonEmptyOnly), Set(kFillIn, u"TipText", u"MT12", StepRule::EmptyIfNull),
                     Do(kAll, StepOp::Picture, u"DropDownPic", u"MImage"), Set(kFP, u"Value", u"M预置数据"),
                     Do(kFillIn, StepOp::Hook, kRememberedValueHook)} +
               Print(true) + kPlace;
  // Spells out Move and Register instead of using kPlace, to fit the limit hook between them: it
  // runs on a placed control, before the window hears its events. A missing or zero MT6 skips the
  // hook.
  t[k金额明细] = kFontAndVisible + Start(true) + Colours(kFP, true) +
                 Steps{Set(kFP, u"MoneySign", u"MT1"), Set(kAll, u"FixHeight", u"MT2"), Set(kAll, u"max", u"MT3"),
                       Set(kAll, u"min", u"MT4"), Set(kAll, u"FixRow", u"MT5"), Set(kFillIn, u"ZeroStyle", u"MT7", StepRule::NonEmptyOnly)} +
                 Colours(kDesign, true) + Steps{Set(kFP, u"Value", u"M预置数据")} + Print(true) +
                 Steps{Do(kAll, StepOp::Move), Do(kFillIn, StepOp::Hook, kMoneyLimitHook), Do(kAll, StepOp::Register)};
  // Value comes after NumberCount, max and min in the states that set it; the designer leaves it
  // out. Colours is split as for the date.
  t[k间隔框] = kFontAndVisible + Start(true) + Colours(kFP, true) +
               Steps{Set(kAll, u"CtlStyle", u"MT1"), Set(kAll, u"NumberCount", u"MT2"), Set(kAll, u"max", u"MT3"),
                     Set(kAll, u"min", u"MT4"), Set(kAll, u"ProFix", u"MT5"), Set(kAll, u"Seal", u"MT6"),
                     Set(kAll, u"LabelWidth", u"MT7"), Set(kAll, u"ShowLabel", u"MT8")} +
               Colours(kDesign, true) + Steps{Set(kFP, u"Value", u"M预置数据")} + Print(true) + kPlace;
  // CtlStyle before Value: the check box picks its mark out of CtlStyle when Value is set.
  t[k检查框] = kFontAndVisible + Start(true) + Steps{Set(kAll, u"CtlStyle", u"MT1"), Set(kFP, u"GroupString", u"MT2")} +
               Colours(kAll, true) + Steps{Set(kAll, u"Value", u"MT3"), Do(kFillIn, StepOp::Hook, kRememberedValueHook)} +
               Print(false) + kPlace;
  // CodeType before Value: setting the type replaces the value by a sample of the element's own,
  // which the designer shows while the element has no preset data. A bill takes the preset as it
  // is, empty too: a bill without data shows and prints no symbol.
  t[k二维码] = kFontAndVisible + Steps{Do(kFP, StepOp::Tab), Do(kFP, StepOp::Status)} +
               Steps{Set(kAll, u"CodeType", u"MT1"), Set(kAll, u"style", u"MT3"), Set(kAll, u"ShowData", u"MT4"),
                     Set(kAll, u"QuietZone", u"MT6"), Set(kAll, u"ver", u"MT11"), Set(kAll, u"ECLevel", u"MT12"),
                     Set(kAll, u"MaskType", u"MT13"), Set(kAll, u"Code", u"MT14")} +
               Colours(kAll, false) +
               Steps{Set(kDesign, u"Value", u"M预置数据", StepRule::NonEmptyOnly), Set(kFP, u"Value", u"M预置数据", StepRule::EmptyIfNull)} +
               Print(false) + kPlace;
  // FilePath and Embed before ImageStream, which reads them back.
  t[k图片] = Steps{Do(kAll, StepOp::Visible), Set(kFillIn, u"Enabled", u"M启用"), Do(kFP, StepOp::Tab), Do(kFP, StepOp::Status),
                   Set(kDesign | kPrintRun, u"FilePath", u"MT1"), Do(kFillIn, StepOp::FilePath, u"FilePath", u"MT1"),
                   Set(kAll, u"ScaleMethod", u"MT2"), Set(kAll, u"ScaleLocal", u"MT3"), Set(kAll, u"ScaleRate", u"MT4"),
                   Set(kAll, u"Embed", u"MT5"), Do(kAll, StepOp::ImageStream, u"ImageStream", u"MImage"),
                   Set(kAll, u"Rotate", u"MT8", StepRule::NumericOnly), Set(kAll, u"SetX", u"MT9", StepRule::NumericOnly),
                   Set(kAll, u"SetY", u"MT10", StepRule::NumericOnly)} +
             Colours(kAll, true) + Print(false) + kPlace;
  // A grid's cells print in the font the grid keeps (M字体 and p字体 are not read): the canvas and
  // bill entry show them in it.
  t[k表格] = Steps{Do(kAll, StepOp::OwnPrintFont), Do(kAll, StepOp::Visible), Set(kFillIn, u"Enabled", u"M启用"),
                   Do(kFillIn, StepOp::Status),
                   Set(kAll, u"Rows", u"MT1"), Set(kAll, u"Cols", u"MT2"), Set(kAll, u"ColStyle", u"Mmemo"),
                   Do(kAll, StepOp::Picture, u"DropDownPic", u"MImage")} + kPlace;
  return t;
}

}  // namespace

// The reference stays valid until the program ends. The builder takes an empty list to mean an
// unknown kind and creates no control, so a new kind needs at least one step here.
const std::vector<BuildStep>& StepsOf(const QString& kind) {
  static const QHash<QString, Steps> tables = MakeTables();
  // A lasting empty list, since a reference to a temporary would dangle.
  static const Steps none;
  const auto found = tables.constFind(kind);
  return found == tables.constEnd() ? none : *found;
}

}  // namespace template_controls
