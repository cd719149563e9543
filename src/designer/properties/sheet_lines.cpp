// The sheets of the kinds that hold no data: 直线, 矩形 and 按钮.

#include "designer/properties/property_sheet.h"
#include "designer/properties/row_rules.h"

namespace designer::properties {

using automation::Variant;
using ui::PropertyItem;
using ui::PropertyKind;

// Both kinds share style, thickness and colour. After that a rectangle has the usual position and
// print categories, while a line gets its two end points in categories built here.
void PropertySheet::LineSheet(bool rectangle) {
  // Kept because it is both the shown value and the test for the thickness lock: 1 leaves the
  // thickness editable, 2 to 5 lock it.
  const Variant style = Column(QStringLiteral("MT1"));
  PutChoice(QStringLiteral("线型"), ToShown(style),
            {{QStringLiteral("实线"), 1}, {QStringLiteral("虚线"), 2}, {QStringLiteral("点线"), 3},
             {QStringLiteral("点划线"), 4}, {QStringLiteral("双点划线"), 5}},
            QStringLiteral("设置线条控件的形状。"));
  PropertyItem* thickness = Put(PropertyKind::Number, QStringLiteral("粗细"), Shown(QStringLiteral("MT2")),
                                QStringLiteral("设置线条的粗细。"));
  thickness->SetLowerLimit(1);
  thickness->SetUpperLimit(100);
  // Only a solid line has a thickness of its own; an empty style leaves it editable.
  thickness->SetReadOnly(IsOther(style, 1));
  Put(PropertyKind::Colour, QStringLiteral("颜色"), Shown(QStringLiteral("MT3")), QStringLiteral("设置线条的颜色。"))
      ->SetEditorStyle(0);

  if (rectangle) {
    AddPositionCategory();
    AddPrintCategory();
    // CurrentCategory is the print category AddPrintCategory has just opened. The numbers run
    // downwards because a removal renumbers the items behind it: taking 2 first would turn the old
    // 4 into 3.
    for (int item : {4, 3, 2}) CurrentCategory->RemoveItem(item);  // no font, font colour or spacing
  } else {
    // One table row for each end-point item. The strings are literals, so the bare pointers stay
    // valid.
    struct Row {
      PropertyKind kind;
      const char16_t* caption;
      const char16_t* column;
      const char16_t* description;
    };
    // Built by hand because a line keeps its end point in the columns that hold a size for other
    // kinds. M左边距 10 with M宽度 200 is a line from x 10 to x 200, not to 210.
    AddCategory(QStringLiteral("位置"));
    const Row ends[] = {
        {PropertyKind::Number, u"X1", u"M左边距", u"设置线条控件在X轴线方向上的起始点(以像素为单位)。"},
        {PropertyKind::Number, u"Y1", u"M顶边距", u"设置线条控件在Y轴线方向上的起始点(以像素为单位)。"},
        {PropertyKind::Number, u"X2", u"M宽度", u"设置线条控件在X轴线方向上的终止点(以像素为单位)。"},
        {PropertyKind::Number, u"Y2", u"M高度", u"设置线条控件在Y轴线方向上的终止点(以像素为单位)。"}};
    for (const Row& row : ends)
      Put(row.kind, QString::fromUtf16(row.caption), Shown(QString::fromUtf16(row.column)),
          QString::fromUtf16(row.description));
    AddCategory(QStringLiteral("打印"));
    PutYesNo(QStringLiteral("是否打印"), Shown(QStringLiteral("p是否打印")), QStringLiteral("选择该控件是否打印。"));
    // The printed ends have columns of their own, beginning with p, and are decimals, whereas the
    // screen ends are whole pixels.
    const Row printEnds[] = {
        {PropertyKind::Decimal, u"打印X1", u"p左边距", u"设置打印线条控件在X轴线方向上的起始点(以毫米为单位)。"},
        {PropertyKind::Decimal, u"打印Y1", u"p顶边距", u"设置打印线条控件在Y轴线方向上的起始点(以毫米为单位)。"},
        {PropertyKind::Decimal, u"打印X2", u"p宽度", u"设置打印线条控件在X轴线方向上的终止点。"},
        {PropertyKind::Decimal, u"打印Y2", u"p高度", u"设置打印线条控件在Y轴线方向上的终止点(以毫米为单位)。"}};
    for (const Row& row : printEnds)
      Put(row.kind, QString::fromUtf16(row.caption), Shown(QString::fromUtf16(row.column)),
          QString::fromUtf16(row.description));
  }
  AddMiscCategory(false, false, false, false, false, false, false);
}

void PropertySheet::ButtonSheet() {
  Put(PropertyKind::Text, QStringLiteral("文本"), Shown(QStringLiteral("M预置数据")), QStringLiteral("与控件相关联的文本。"));
  // Not made with Put, because the edit-button flag is set before DescribeItem looks at the flags.
  // CurrentItem is therefore assigned by hand.
  CurrentItem = CurrentCategory->AddItem(PropertyKind::Text, QStringLiteral("单击代码"), Shown(QStringLiteral("运行代码")));
  CurrentItem->SetFlags(ui::kFlagsEditButton);
  DescribeItem(CurrentItem, QStringLiteral("设置单击后需要运行的VBA代码。"));
  // An empty column gets its default in the row itself, before Shown reads it below. Showing the
  // sheet of such a button thus changes its record, and the box appears unticked.
  if (TextOf(Column(QStringLiteral("MT1"))).isEmpty()) SetColumn(QStringLiteral("MT1"), Variant(int32_t(0)));
  PutYesNo(QStringLiteral("添加到工具栏"), Shown(QStringLiteral("MT1")), QStringLiteral("确定是否将按钮添加到工具栏显示。"));
  // The same for the layout: 3, 图标在左, is the default, and without it an empty column would match
  // neither choice.
  if (TextOf(Column(QStringLiteral("MT2"))).isEmpty()) SetColumn(QStringLiteral("MT2"), Variant(int32_t(3)));
  PutChoice(QStringLiteral("文本图标结构"), Shown(QStringLiteral("MT2")),
            {{QStringLiteral("图标在上"), 1}, {QStringLiteral("图标在左"), 3}}, QStringLiteral("设置图标处于文本的位置。"));
  // The picture is decoded from the row's bytes in memory; bytes that are no picture show none.
  Put(PropertyKind::Picture, QStringLiteral("按钮图像"), PictureOfColumn(Column(QStringLiteral("MImage"))),
      QStringLiteral("显示按钮上面的图标。"));
  // Here a button gets no appearance, print or data source category.
  AddPositionCategory();
  AddMiscCategory(false, true, false, false, false, true, false);
}

}  // namespace designer::properties
