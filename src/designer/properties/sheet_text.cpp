// The sheets of the two text elements, 编辑框 and 标签, and the items they share with the
// drop-down sheet.

#include "designer/properties/property_sheet.h"
#include "designer/properties/row_rules.h"
#include "designer/properties/shared_items.h"

namespace designer::properties {

using automation::Variant;
using ui::PropertyItem;
using ui::PropertyKind;

namespace {

const QString kTextKindDescription = QStringLiteral(
    "编辑框的种类，其中中文大写一为万后加零格式;中文大写二为元后加零格式;中文大写三为圆字符格式;中文大写四为美元格式;"
    "中文大写五为零角零分格式;连续编号为打印过后的票据编号在下一张中自动累积加1。");
const QString kPrefixDescription = QStringLiteral(
    "编辑设计外币时，中文大写金额前缀的货币符号，英文大写金额前缀为“SAY”后面的货币符号，例如：SAY US DOLLARS");

}  // namespace

const QString kTextControlDescription = QStringLiteral(
    "选择控件文本的显示格式，自动换行为自动多行显示，缩小字体填充为缩小填充为一行，换行并缩小字体为先折行再缩小字体以合适字体"
    "填充，固定打印字符仅打印有效，用于对间隔精度要求较高的时候。");
const QString kAlignmentDescription = QStringLiteral("确定控件中文本的位置");
const QString kFittedSpacingDescription = QStringLiteral(
    "用于调整打印中字符间的间隔(固定打印间隔单位为毫米,其他为倍数),正数代表加大间隔,负数代表减少间隔。");
const QString kPresetDescription = QStringLiteral("预先置入与控件相关联的数据。");
const QString kTipDescription = QStringLiteral("预置控件输入前提示文本，文本显示为浅灰色，仅第一次加载时有效。");
const QString kKeepLastDescription = QStringLiteral("确定是否保留离开窗体最后的输入值。");
const QString kCurrencyDescription = QStringLiteral("选择前面显示货币符号的类型，如果类型不存在可以自己设定。");

// The list is built on the first call and then shared. The number belongs to the text, not to its
// position: the fourth entry, 文本分散, is 4, and no entry has 3.
const QList<Choice>& TextControlChoices() {
  static const QList<Choice> choices = {{QStringLiteral("自动换行"), 0},
                                                        {QStringLiteral("缩小字体填充"), 1},
                                                        {QStringLiteral("换行并缩小字体"), 2},
                                                        {QStringLiteral("文本分散"), 4}};
  return choices;
}

// The numbers do not follow the order shown: 居中 is the second entry with 2, 靠下 the third with 1.
// HorizontalChoices uses the same pattern.
const QList<Choice>& VerticalChoices() {
  static const QList<Choice> choices = {
      {QStringLiteral("靠上"), 0}, {QStringLiteral("居中"), 2}, {QStringLiteral("靠下"), 1}};
  return choices;
}

const QList<Choice>& HorizontalChoices() {
  static const QList<Choice> choices = {
      {QStringLiteral("靠左"), 0}, {QStringLiteral("居中"), 2}, {QStringLiteral("靠右"), 1}};
  return choices;
}

const QList<Choice>& SaveChoices() {
  static const QList<Choice> choices = {
      {QStringLiteral("不保存"), 0}, {QStringLiteral("手动保存"), 1}, {QStringLiteral("自动保存"), 2}};
  return choices;
}

// 打印字符间隔 of the fitted-text kinds: a decimal from -100 to 1000, editable only while the
// text wraps (0) or is spread (4).
void PropertySheet::PutFittedPrintSpacing(const Variant& textControl) {
  PropertyItem* spacing = ReplacePrintSpacing(PropertyKind::Decimal, kFittedSpacingDescription);
  spacing->SetUpperLimit(1000);
  spacing->SetLowerLimit(-100);
  // Read-only needs both tests to hold: with text control 1 both do, with 4 the second fails and
  // the item stays editable.
  spacing->SetReadOnly(IsOther(textControl, 0) && IsOther(textControl, 4));
}

// Swaps the item for one of another kind at the same place: item 4 of 打印 is removed and InsertItem
// gets 4 - 1 = 3, so the new item takes the freed fourth place and k打印字符间隔 still finds it. The 打印
// category must already hold its items, so AddPrintCategory has to run first. CurrentItem is left
// on the new item.
PropertyItem* PropertySheet::ReplacePrintSpacing(PropertyKind kind, const QString& description) {
  PropertyItem* print = grid_.Category(place::k打印);
  print->RemoveItem(place::k打印字符间隔.item);
  CurrentItem = print->InsertItem(place::k打印字符间隔.item - 1, kind, QStringLiteral("打印字符间隔"),
                                  Shown(QStringLiteral("p字符间隔")));
  DescribeItem(CurrentItem, description);
  return CurrentItem;
}

// Puts 0 into a kind-specific column that is empty; with `nullToo` also into a Null one.
void PropertySheet::NormaliseColumn(const QString& column, bool nullToo) {
  // TextOf is asked only about a value that is not Null; a Null column is left alone unless the
  // caller passes `nullToo`. Any other content stays as it is.
  const Variant value = Column(column);
  if ((nullToo && value.isNull()) || (!value.isNull() && TextOf(value).isEmpty()))
    SetColumn(column, Variant(int32_t(0)));
}

// The order of the Put calls is fixed by the numbers in sheet_positions.h. With 名称 as item 1 of
// 显示, 预置数据 is 2, 分类 3 and 格式 4, which is k文本格式 {1, 4}; 提示输入 comes out as 9, as k提示输入 says. Adding,
// dropping or moving a call shifts every later item of the category, so the constants must change
// with it.
void PropertySheet::TextBoxSheet() {
  const Variant kind = Column(QStringLiteral("MT1"));
  Put(PropertyKind::Text, QStringLiteral("预置数据"), Shown(QStringLiteral("M预置数据")), kPresetDescription);
  PutChoice(QStringLiteral("分类"), ToShown(kind),
            {{QStringLiteral("文本"), 0}, {QStringLiteral("数字"), 11}, {QStringLiteral("中文大写一"), 1},
             {QStringLiteral("中文大写二"), 2}, {QStringLiteral("中文大写三"), 3}, {QStringLiteral("中文大写四"), 4},
             {QStringLiteral("中文大写五"), 5}, {QStringLiteral("英文大写"), 9}, {QStringLiteral("连续编号"), 10},
             {QStringLiteral("自定义格式"), 12}, {QStringLiteral("备注"), 13}},
            kTextKindDescription);
  // Editable for 文本 (0) and 自定义格式 (12) only: kind 11 differs from both and makes the item
  // read-only. The label opens its 格式 for 12 alone.
  Put(PropertyKind::Text, QStringLiteral("格式"), Shown(QStringLiteral("MT2")),
      QStringLiteral("分类为文本时,设置格式例如:-9999999999.99来限制是否能输入负数、最高位和小数点后位数;自定义时编辑框的显示"
                     "格式，具体设置可参照EXCEL表格的单元格格式。"))
      ->SetReadOnly(IsOther(kind, 0) && IsOther(kind, 12));
  PutPrefix(kind);
  PutChoice(QStringLiteral("文本控制"), Shown(QStringLiteral("MT7")), TextControlChoices(), kTextControlDescription);
  PutYesNo(QStringLiteral("数值为零时清空"), Shown(QStringLiteral("MT8")), QStringLiteral("确定是否在控件值等于零时不显示任何文本。"))
      ->SetReadOnly(IsEqual(kind, 10));
  Put(PropertyKind::Text, QStringLiteral("数据有效性"), Shown(QStringLiteral("MT11")),
      QStringLiteral("为了避免输入时出现错误，可以为数据设定一个范围，详细设置请参与正则表达式。"));
  Put(PropertyKind::Text, QStringLiteral("提示输入"), Shown(QStringLiteral("MT12")), kTipDescription);
  // Has to come before the next line reads MT13, so that an empty or Null column is shown as 0.
  NormaliseColumn(QStringLiteral("MT13"), true);
  PutYesNo(QStringLiteral("保留最后输入值"), Shown(QStringLiteral("MT13")), kKeepLastDescription);
  PutHiddenSpacings();

  // Put takes no category: new items join the category added last. The extra items of 外观 must
  // therefore follow this call and precede AddPositionCategory, just as 保存方式 has to follow
  // AddDataSourceCategory.
  AddAppearanceCategory();
  PutFocusAndAlignment(QStringLiteral("MT4"), QStringLiteral("MT5"));

  AddPositionCategory();
  AddPrintCategory();
  // Needs the 打印 category just added, since it replaces one of that category's items; the text
  // control decides whether the new item can be edited.
  PutFittedPrintSpacing(Column(QStringLiteral("MT7")));

  AddDataSourceCategory();
  // Unlike MT13, a Null in MT10 stays Null here; only an empty text becomes 0.
  NormaliseColumn(QStringLiteral("MT10"), false);
  PutChoice(QStringLiteral("保存方式"), Shown(QStringLiteral("MT10")), SaveChoices(),
            QStringLiteral("指示输入新内容后保存的方式。"));
  AddMiscCategory(true, true, true, true, true, true, true);
}

// Follows the text box up to item 7 of 显示 and then differs: items 8 and 9 are 参与票据查询 and 文字方向,
// where the text box has 数据有效性 and 提示输入, and the two spacings are 10 and 11, as k标签字符间距 and
// k标签字符行距 state. The text control is read once, because the spacings, the alignments and the print
// spacing all depend on it.
void PropertySheet::LabelSheet() {
  const Variant kind = Column(QStringLiteral("MT1"));
  const Variant textControl = Column(QStringLiteral("MT7"));
  Put(PropertyKind::Text, QStringLiteral("预置数据"), Shown(QStringLiteral("M预置数据")), kPresetDescription);
  PutChoice(QStringLiteral("分类"), ToShown(kind),
            {{QStringLiteral("文本"), 0}, {QStringLiteral("数字"), 11}, {QStringLiteral("中文大写一"), 1},
             {QStringLiteral("中文大写二"), 2}, {QStringLiteral("中文大写三"), 3}, {QStringLiteral("中文大写四"), 4},
             {QStringLiteral("中文大写五"), 5}, {QStringLiteral("英文大写"), 9}, {QStringLiteral("自定义格式"), 12},
             {QStringLiteral("备注"), 13}},
            QStringLiteral("标签的种类，其中中文大写一为万后加零格式;中文大写二为元后加零格式;中文大写三为圆字符格式;"
                           "中文大写四为美元格式;中文大写五为零角零分格式。"));
  Put(PropertyKind::Text, QStringLiteral("格式"), Shown(QStringLiteral("MT2")),
      QStringLiteral("自定义时标签的显示格式，具体设置可参照EXCEL表格的单元格格式。"))
      ->SetReadOnly(IsOther(kind, 12));
  PutPrefix(kind);
  PutChoice(QStringLiteral("文本控制"), ToShown(textControl), TextControlChoices(),
            QStringLiteral("选择控件文本的显示格式，自动换行为自动多行显示，缩小字体填充为缩小填充为一行，换行并缩小字体为先折行"
                           "再缩小字体以合适字体填充，文本分散是指文本按字符间距和行距的设定进行分散显示，固定打印字符仅打印"
                           "有效，用于对间隔精度要求较高的时候。"));
  PutYesNo(QStringLiteral("数值为零时清空"), Shown(QStringLiteral("MT8")), QStringLiteral("确定是否在控件值等于零时不显示任何文本。"));
  PutYesNo(QStringLiteral("参与票据查询"), Shown(QStringLiteral("MT9")),
           QStringLiteral("确定控件是否只做固定显示或通过公式运算得到还是允许输入不同值的，点击勾对代表控件在查询表显示，"
                          "允许输入不同值。"));
  PutSuggestions(PropertyKind::Number, QStringLiteral("文字方向"), Shown(QStringLiteral("MT12")),
                 {u"0", u"90", u"180", u"270"}, QStringLiteral("用于调整文字的方向(以度为单位)。"));
  // The two spacings act only on spread text (4), so every other text control makes them
  // read-only.
  const bool unspread = IsOther(textControl, 4);
  Put(PropertyKind::Decimal, QStringLiteral("字符间距"), Shown(QStringLiteral("MT15")),
      QStringLiteral("当文本控制选择文本分散时，用于调整字符间的间距(以像素为单位)。"));
  // CurrentItem is the item that Put has just added, so these settings must come before the next
  // Put.
  CurrentItem->SetUpperLimit(1000);
  CurrentItem->SetReadOnly(unspread);
  Put(PropertyKind::Decimal, QStringLiteral("字符行距"), Shown(QStringLiteral("MT16")),
      QStringLiteral("当文本控制选择文本分散时，用于调整字符间的行距(以像素为单位)。"));
  CurrentItem->SetUpperLimit(1000);
  CurrentItem->SetReadOnly(unspread);

  AddAppearanceCategory();
  // Works on the 背景样式 that AddAppearanceCategory has just built. The text box removes that item
  // altogether; the label keeps it without its third choice.
  At(place::k背景样式)->RemoveChoice(3);
  // Values this sheet never stores (text control 3 with MT11 above 0) fix the alignments.
  const bool fixed = IsEqual(textControl, 3) && IsGreater(Column(QStringLiteral("MT11")), 0);
  PutChoice(QStringLiteral("垂直对齐"), Shown(QStringLiteral("MT4")), VerticalChoices(), kAlignmentDescription)
      ->SetReadOnly(fixed);
  PutChoice(QStringLiteral("水平对齐"), Shown(QStringLiteral("MT5")), HorizontalChoices(), kAlignmentDescription)
      ->SetReadOnly(fixed);

  AddPositionCategory();
  AddPrintCategory();
  PutFittedPrintSpacing(textControl);
  AddDataSourceCategory();
  AddMiscCategory(false, false, false, false, false, false, false);
}

// 前缀: read-only for 文本 and 数字, which print no amount in words.
void PropertySheet::PutPrefix(const Variant& kind) {
  // Only kinds 0 and 11 lock the item, so 自定义格式 (12) and 备注 (13) leave it editable along with the
  // amounts in words.
  PutSuggestions(PropertyKind::Text, QStringLiteral("前缀"), Shown(QStringLiteral("MT3")),
                 {u"<无>", u"人民币", u"美元", u"港币", u"日元", u"欧元", u"英镑", u"USD", u"HKD", u"US DOLLARS",
                  u"HK DOLLARS"},
                 kPrefixDescription)
      ->SetReadOnly(IsEqual(kind, 0) || IsEqual(kind, 11));
}

// 字符间距 and 字符行距 of the kinds without spacing of their own: built, counted, not shown.
void PropertySheet::PutHiddenSpacings() {
  // In the text box these become items 11 and 12 of 显示, after 保留最后输入值 at 10, so the label's places
  // 10 and 11 do not fit them. They are of kind Number and get no limits, while the label's
  // visible ones are Decimal with an upper limit of 1000.
  Put(PropertyKind::Number, QStringLiteral("字符间距"), Shown(QStringLiteral("MT15")),
      QStringLiteral("当文本控制选择文本分散时，用于调整字符间的间距(以像素为单位)。"))
      ->SetHidden(true);
  Put(PropertyKind::Number, QStringLiteral("字符行距"), Shown(QStringLiteral("MT16")),
      QStringLiteral("当文本控制选择文本分散时，用于调整字符间的行距(以像素为单位)。"))
      ->SetHidden(true);
}

// 外观 of a text box or drop-down: no 背景样式, then 焦点颜色 and the two alignments.
void PropertySheet::PutFocusAndAlignment(const QString& verticalColumn, const QString& horizontalColumn) {
  // Removing one item and adding 焦点颜色 keeps the count level, so the alignments land on places 7
  // and 8, the same as in the label, and k标签垂直对齐 and k标签水平对齐 serve both sheets. Without the
  // removal they would be 8 and 9.
  grid_.Category(place::k外观)->RemoveItem(place::k背景样式.item);
  Put(PropertyKind::Colour, QStringLiteral("焦点颜色"), Shown(QStringLiteral("M焦点颜色")),
      QStringLiteral("设置控件获得焦点时的颜色。"))
      ->SetEditorStyle(0);
  PutChoice(QStringLiteral("垂直对齐"), Shown(verticalColumn), VerticalChoices(), kAlignmentDescription);
  PutChoice(QStringLiteral("水平对齐"), Shown(horizontalColumn), HorizontalChoices(), kAlignmentDescription);
}

}  // namespace designer::properties
