// The five categories every kind's sheet reuses: 位置, 外观, 打印, 关联数据源 and 杂项.

#include "designer/properties/property_sheet.h"
#include "designer/properties/row_rules.h"

namespace designer::properties {

using ui::PropertyItem;
using ui::PropertyKind;

namespace {

// The font marks are text items, so a flag is shown as a sign instead of a check box.
QVariant CheckMark(bool set) { return set ? QStringLiteral("√") : QStringLiteral("×"); }

}  // namespace

// The upper limits keep the element on the background. A size has a lower limit of 1 pixel: an
// element of no width or height leaves nothing to click on the canvas. The grid refuses a size
// below it as it refuses any number out of its item's range, once its editor has gone.
void PropertySheet::AddPositionCategory() {
  AddCategory(QStringLiteral("位置"));
  const QSizeF background = designer_.BackgroundTwips();
  // The background is measured in twips but the row's position columns in pixels, so it is
  // converted before the two are subtracted: 9000 twips give 600.
  const int width = TwipsToPixels(background.width());
  const int height = TwipsToPixels(background.height());
  // A column that holds no number counts as 0, which leaves the whole background as the limit of
  // its partner.
  auto pixels = [this](const char16_t* column) { return int(NumberOf(Column(QString::fromUtf16(column)))); };
  struct Row {
    const char16_t* caption;
    const char16_t* column;
    int upper;
    bool size;
    const char16_t* description;
  };
  // Each upper limit is the room left by the partner value on the same axis. With a background 600
  // wide, a left margin of 100 and a width of 200, the margin may go up to 400 and the width up to
  // 500. The limits are worked out from the row as it stands during the build.
  const Row rows[] = {
      {u"左边距", u"M左边距", width - pixels(u"M宽度"), false, u"控件与模板左边的距离(以像素为单位)。"},
      {u"顶边距", u"M顶边距", height - pixels(u"M高度"), false, u"控件与模板顶边的距离(以像素为单位)。"},
      {u"宽度", u"M宽度", width - pixels(u"M左边距"), true, u"控件的宽度(以像素为单位)。"},
      {u"高度", u"M高度", height - pixels(u"M顶边距"), true, u"控件的高度(以像素为单位)。"},
  };
  for (const Row& row : rows) {
    PropertyItem* item = Put(PropertyKind::Number, QString::fromUtf16(row.caption), Shown(QString::fromUtf16(row.column)),
                             QString::fromUtf16(row.description));
    item->SetUpperLimit(row.upper);
    if (row.size) item->SetLowerLimit(1);
  }
}

// The font comes from ScreenFont and not from the row, so ScreenFont must be read before this
// runs. The order of the items matters too, because other code reaches them by place, as
// CheckSheet does with 背景样式.
void PropertySheet::AddAppearanceCategory() {
  AddCategory(QStringLiteral("外观"));
  PutYesNo(QStringLiteral("显示边框"), Shown(QStringLiteral("M显示边框")), QStringLiteral("确定控件是否有可见的边框。"));
  PutChoice(QStringLiteral("背景样式"), Shown(QStringLiteral("M背景样式")),
            {{QStringLiteral("全透明"), 0}, {QStringLiteral("不透明"), 1}, {QStringLiteral("标签透明"), 2}},
            QStringLiteral("指出控件背景是透明还是不透明。"));
  Put(PropertyKind::Font, QStringLiteral("字体"), elements::ToQFont(ScreenFont), QStringLiteral("用于显示控件中文本的字体。"));
  struct Row {
    const char16_t* caption;
    const char16_t* column;
    const char16_t* description;
  };
  const Row colours[] = {{u"字体颜色", u"M字体颜色", u"设置字体的颜色。"},
                         {u"边框颜色", u"M边框颜色", u"设置边框的颜色。"},
                         {u"背景颜色", u"M背景颜色", u"设置背景的颜色。"}};
  for (const Row& row : colours)
    Put(PropertyKind::Colour, QString::fromUtf16(row.caption), Shown(QString::fromUtf16(row.column)),
        QString::fromUtf16(row.description))
        ->SetEditorStyle(0);
}

// PrintFont must be read before this runs. The marks, the name and the four spacings are added
// beneath the font item, so the category's own items run 是否打印, 打印字体, 打印字体颜色, 打印字符间隔. The last of
// these is the item 4 that ReplacePrintSpacing exchanges; a new item put before it would shift
// that place.
void PropertySheet::AddPrintCategory() {
  AddCategory(QStringLiteral("打印"));
  PutYesNo(QStringLiteral("是否打印"), Shown(QStringLiteral("p是否打印")), QStringLiteral("选择该控件是否打印。"));
  // The font item is kept in a variable because CurrentItem moves on to each sub-item below.
  PropertyItem* font = Put(PropertyKind::Font, QStringLiteral("打印字体"), elements::ToQFont(PrintFont),
                           QStringLiteral("用于打印控件中文本的字体。"));
  struct Mark {
    const char16_t* caption;
    bool set;
    const char16_t* description;
  };
  const Mark marks[] = {{u"粗体", PrintFont.Bold, u"设置打印字体是否为粗体。"},
                        {u"斜体", PrintFont.Italic, u"设置打印字体是否为斜体。"},
                        {u"下划线", PrintFont.Underline, u"设置打印字体是否有下划线。"},
                        {u"删除线", PrintFont.Strikethrough, u"设置打印字体是否有删除线。"}};
  for (const Mark& mark : marks) {
    // Put would add to the category, so the sub-items are added to the font item directly and then
    // made current and described by hand.
    CurrentItem = font->AddItem(PropertyKind::Text, QString::fromUtf16(mark.caption), CheckMark(mark.set));
    CurrentItem->SetReadOnly(true);
    DescribeItem(CurrentItem, QString::fromUtf16(mark.description));
  }
  CurrentItem = font->AddItem(PropertyKind::Text, QStringLiteral("字体名"), PrintFont.Name);
  // The marks and the name are locked and merely mirror PrintFont; the spacing numbers below are
  // left editable.
  CurrentItem->SetReadOnly(true);
  DescribeItem(CurrentItem, QStringLiteral("设置打印字体的字体名称。"));
  // The spacing values travel only in the ten-pair form; otherwise each shows "0".
  const bool spaced = PrintFont.HasPrintValues;
  struct Spacing {
    const char16_t* caption;
    double value;
    const char16_t* description;
  };
  // The captions decide the meaning here: RowSpace is shown as 字符间距 and ColSpace as 字符行距. Code
  // that writes these items back has to keep the same pairing.
  const Spacing spacings[] = {
      {u"字符宽度", PrintFont.Width, u"设置打印字体的字符宽度,数值0为默认设置。"},
      {u"字符高度", PrintFont.Height, u"设置打印字体的字符高度,数值0为默认设置。"},
      {u"字符间距", PrintFont.RowSpace, u"设置打印字体的字符间距,数值0为默认设置。"},
      {u"字符行距", PrintFont.ColSpace, u"设置打印字体的字符行距,数值0为默认设置。"}};
  for (const Spacing& spacing : spacings) {
    // Without print values the item gets the text "0", which its description explains as the
    // default setting, and whatever Width, Height and the two spaces hold is not shown.
    CurrentItem = font->AddItem(PropertyKind::Number, QString::fromUtf16(spacing.caption),
                                spaced ? QVariant(spacing.value) : QVariant(QStringLiteral("0")));
    CurrentItem->AddUpDown();
    DescribeItem(CurrentItem, QString::fromUtf16(spacing.description));
  }
  Put(PropertyKind::Colour, QStringLiteral("打印字体颜色"), Shown(QStringLiteral("P字体颜色")),
      QStringLiteral("设置打印字体的颜色。"))
      ->SetEditorStyle(0);
  struct Row {
    const char16_t* caption;
    const char16_t* column;
    const char16_t* description;
  };
  // 打印字符间隔 has to stay the first of these rows, since that is what makes it the fourth item of the
  // category.
  const Row decimals[] = {{u"打印字符间隔", u"p字符间隔", u"用于调整打印中字符间的间隔(以毫米为单位)。"},
                          {u"打印顶边距", u"p顶边距", u"打印时控件与纸张顶边的距离(以毫米为单位)。"},
                          {u"打印左边距", u"p左边距", u"打印时控件与纸张左边的距离(以毫米为单位)。"},
                          {u"打印高度", u"p高度", u"打印时控件的高度(以毫米为单位)。"},
                          {u"打印宽度", u"p宽度", u"打印时控件的宽度(以毫米为单位)。"}};
  for (const Row& row : decimals)
    Put(PropertyKind::Decimal, QString::fromUtf16(row.caption), Shown(QString::fromUtf16(row.column)),
        QString::fromUtf16(row.description))
        ->SetUpperLimit(1000);
}

// The two link items show the linked name as their one entry; the full lists come from their
// item buttons.
void PropertySheet::AddDataSourceCategory() {
  AddCategory(QStringLiteral("关联数据源"));
  // The value 1 is merely the key of the single entry, so the linked name has to be taken from the
  // entry's text and not from the item's value. A Null column gives an entry with an empty text.
  Put(PropertyKind::Choice, QStringLiteral("关联表名"), 1, QStringLiteral("相关联的资料表的单表名称。"))
      ->AddChoice(TextOf(Column(QStringLiteral("关联表名"))), 1);
  Put(PropertyKind::Choice, QStringLiteral("关联列名"), 1, QStringLiteral("相关联的资料表的单表列名。"))
      ->AddChoice(TextOf(Column(QStringLiteral("关联列名"))), 1);
  PutYesNo(QStringLiteral("默认分组"), Shown(QStringLiteral("默认分组")), QStringLiteral("自动将相同关联表名的控件分为一组。"));
  // With 默认分组 on, the group follows from the linked table, so the typed group is locked. The lock
  // reflects the row at build time.
  Put(PropertyKind::Text, QStringLiteral("分组"), Shown(QStringLiteral("分组")),
      QStringLiteral("将不同控件进行分组，相同组中项目自动关联。"))
      ->SetReadOnly(Truth(Column(QStringLiteral("默认分组"))));
}

// The items appear in the order of the table, and a flag that is off leaves no gap, so the place
// of a later item differs from kind to kind. DateSheet, for example, passes true, true, false,
// true, false, true, true and gets 加锁, 可见, 只读, 启用, 回车转下一控件, TAB键顺序 and 运行代码.
void PropertySheet::AddMiscCategory(bool readOnly, bool enabled, bool required, bool enterToNext, bool resetOnNew,
                                    bool tabOrder, bool runCode) {
  AddCategory(QStringLiteral("杂项"));
  struct Flag {
    bool on;
    const char16_t* caption;
    const char16_t* column;
    const char16_t* description;
  };
  const Flag flags[] = {
      {true, u"加锁", u"M加锁", u"确定是否可以移动控件或调整控件的大小。"},
      {true, u"可见", u"M可见", u"确定该控件是可见的还是隐藏的。"},
      {readOnly, u"只读", u"M只读", u"控制能否更改控件的文本。"},
      {enabled, u"启用", u"M启用", u"指示是否已启用该控件。"},
      {required, u"必填", u"M必填", u"指示该控件是否需填入数据。"},
      {enterToNext, u"回车转下一控件", u"回车转下一控件", u"指示该控件是否接受回车键跳转到下一个控件。"},
      {resetOnNew, u"新开票重置", u"新开票重置", u"确定点击新开票时数据是否重置。"},
  };
  for (const Flag& flag : flags)
    if (flag.on)
      PutYesNo(QString::fromUtf16(flag.caption), Shown(QString::fromUtf16(flag.column)),
               QString::fromUtf16(flag.description));
  if (tabOrder) {
    PropertyItem* item = Put(PropertyKind::Number, QStringLiteral("TAB键顺序"), Shown(QStringLiteral("TAB")),
                             QStringLiteral("确定此控件将占用的Tab键顺序索引,值-1代表不可以使用TAB键来选定控件。"));
    // -1 must remain allowed: it is the value that takes the element out of the TAB order.
    item->SetLowerLimit(-1);
    item->SetUpperLimit(1000);
  }
  if (runCode) {
    // Added by hand instead of through Put, because Put finishes the item at once, and here the
    // edit button flags are to be set before DescribeItem, which looks at the style flags.
    CurrentItem = CurrentCategory->AddItem(PropertyKind::Text, QStringLiteral("运行代码"), Shown(QStringLiteral("运行代码")));
    CurrentItem->SetFlags(ui::kFlagsEditButton);
    DescribeItem(CurrentItem, QStringLiteral("设置控件需要运行的VBA代码。"));
  }
}

}  // namespace designer::properties
