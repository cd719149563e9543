// The sheets of the two picture-drawing elements, 图片 and 二维码.

#include "designer/properties/property_sheet.h"
#include "designer/properties/row_rules.h"
#include "designer/properties/shared_items.h"

namespace designer::properties {

using automation::Variant;
using ui::PropertyItem;
using ui::PropertyKind;

namespace {

// Takes the item straight from Put, so an item that needs both bounds can be written as one
// expression.
void Limit(PropertyItem* item, int lower, int upper) {
  item->SetLowerLimit(lower);
  item->SetUpperLimit(upper);
}

}  // namespace

void PropertySheet::PictureSheet() {
  // Kept for the two locks below: 拉伸 locks 图片位置, and a format other than 缩放 locks 缩放比例. With 原始尺寸
  // the position is editable and the rate is not.
  const Variant format = Column(QStringLiteral("MT2"));  // 0 缩放, 1 拉伸, 2 原始尺寸
  // Needs the edit-button flag before DescribeItem, so it is added directly and not with Put.
  CurrentItem = CurrentCategory->AddItem(PropertyKind::Text, QStringLiteral("图片路径"), Shown(QStringLiteral("MT1")));
  CurrentItem->SetFlags(ui::kFlagsEditButton);
  DescribeItem(CurrentItem, QStringLiteral("选择导入图片的位置。"));
  PutChoice(QStringLiteral("图片格式"), ToShown(format),
            {{QStringLiteral("缩放"), 0}, {QStringLiteral("拉伸"), 1}, {QStringLiteral("原始尺寸"), 2}},
            QStringLiteral("定义图片的显示格式。"));
  PutChoice(QStringLiteral("图片位置"), Shown(QStringLiteral("MT3")), {{QStringLiteral("居中"), 0}, {QStringLiteral("随机"), 1}},
            QStringLiteral("定义图片的显示位置。"))
      ->SetReadOnly(IsEqual(format, 1));
  // No lower limit of its own: 0 (the picture's own size) stays enterable.
  PropertyItem* rate = Put(PropertyKind::Number, QStringLiteral("缩放比例"), Shown(QStringLiteral("MT4")),
                           QStringLiteral("定义图片的显示比例，数值0为原始大小。"));
  rate->SetUpperLimit(1000);
  // IsOther lets an empty format through, as it does for the line style in LineSheet, so the rate
  // is then editable.
  rate->SetReadOnly(IsOther(format, 0));
  PutChoice(QStringLiteral("连接模式"), Shown(QStringLiteral("MT5")),
            {{QStringLiteral("路径连接"), 0}, {QStringLiteral("嵌入数据库"), 1}},
            QStringLiteral("路径连接为显示时寻找路径下的图片，嵌入数据库为将图片存入数据库，调用时直接调用，一般大型图片会影响速度和"
                           "数据库的规模。"));
  // Also decides the next item: a picture that takes no part in the query, 0, has its 查询实时显示
  // locked.
  const Variant queried = Column(QStringLiteral("MT6"));
  PutYesNo(QStringLiteral("参与票据查询"), ToShown(queried),
           QStringLiteral("如果图片仅为显示而不变动的，选择否;如果是随票据查询表数据生成不同图片的，选择是。"));
  PutYesNo(QStringLiteral("查询实时显示"), Shown(QStringLiteral("MT7")),
           QStringLiteral("指图片在票据查询及批量套打中是否实时显示图片，实时显示时加载速度较慢。"))
      ->SetReadOnly(IsEqual(queried, 0));
  // Both signs are allowed, up to one full turn either way.
  Limit(Put(PropertyKind::Number, QStringLiteral("旋转图片"), Shown(QStringLiteral("MT8")),
            QStringLiteral("用于调整图片的方向(以度为单位)。")),
        -360, 360);
  // Negative values move the picture the other way along the axis, so the range is symmetric, here
  // and for the Y axis.
  Limit(Put(PropertyKind::Number, QStringLiteral("平移图片X轴"), Shown(QStringLiteral("MT9")),
            QStringLiteral("用于调整图片的横向位置(以像素为单位)。")),
        -10000, 10000);
  Limit(Put(PropertyKind::Number, QStringLiteral("平移图片Y轴"), Shown(QStringLiteral("MT10")),
            QStringLiteral("用于调整图片的纵向位置(以像素为单位)。")),
        -10000, 10000);

  AddAppearanceCategory();
  // Must follow AddAppearanceCategory, since At finds the item in the finished category.
  At(place::k背景样式)->RemoveChoice(3);
  // Adds position, print and data source in one call, and the print category comes without 打印字符间隔.
  AddUnspacedPrintCategories();
  AddMiscCategory(false, true, false, false, true, false, false);
}

// Items 4 and 5 serve bar codes, 6 to 10 QR codes; the other kind's items are read-only.
void PropertySheet::CodeSheet() {
  const Variant kind = Column(QStringLiteral("MT1"));  // 0 二维码, 1 条形码
  // Used for the QR items at the end, while the two bar-code items test the kind against 0
  // directly.
  const bool barCode = Truth(kind);
  Put(PropertyKind::Text, QStringLiteral("预置数据"), Shown(QStringLiteral("M预置数据")), kPresetDescription);
  PutChoice(QStringLiteral("类型"), ToShown(kind), {{QStringLiteral("二维码"), 0}, {QStringLiteral("条形码"), 1}},
            QStringLiteral("选择条码的类型。"));
  // Locked for kind 0, as is 显示数据 after it; both remain visible, so the row's values can still be
  // read.
  PutChoice(QStringLiteral("样式"), Shown(QStringLiteral("MT3")),
            {{QStringLiteral("Code-128"), 0}, {QStringLiteral("Code-39"), 1}, {QStringLiteral("EAN-13"), 2},
             {QStringLiteral("EAN-8"), 3}},
            QStringLiteral("目前所使用的条形码有很多种，条形码控件可以产生一般较常用的 4 种条形码符号。"))
      ->SetReadOnly(IsEqual(kind, 0));
  PutYesNo(QStringLiteral("显示数据"), Shown(QStringLiteral("MT4")), QStringLiteral("指定是否要与条形码符号一起显示数据数值。"))
      ->SetReadOnly(IsEqual(kind, 0));
  // 0 stands for the automatic version, and each version from 1 to 40 is stored as its own number,
  // which makes 41 choices.
  QList<Choice> versions = {{QStringLiteral("自动"), 0}};
  for (int v = 1; v <= 40; ++v) versions.append({QString::number(v), v});
  PutChoice(QStringLiteral("版本"), Shown(QStringLiteral("MT11")), versions,
            QStringLiteral("确定二维码使用版本，主要影响二维码的大小。"));
  PutChoice(QStringLiteral("容错"), Shown(QStringLiteral("MT12")),
            {{QStringLiteral("L - 7%"), 0}, {QStringLiteral("M - 15%"), 1}, {QStringLiteral("Q - 25%"), 2},
             {QStringLiteral("H - 30%"), 3}},
            QStringLiteral("确定二维码使用容错能力。"));
  // Mask k is stored as k + 1; 0 lets the encoder choose.
  QList<Choice> masks = {{QStringLiteral("自动"), 0}};
  // The shift keeps 0 free for 自动: mask 0 is stored as 1 and mask 7 as 8. Code that reads MT13 has
  // to take the 1 off again.
  for (int k = 0; k <= 7; ++k) masks.append({QString::number(k), k + 1});
  PutChoice(QStringLiteral("掩码"), Shown(QStringLiteral("MT13")), masks, QStringLiteral("确定二维码使用掩码。"));
  PutChoice(QStringLiteral("编码"), Shown(QStringLiteral("MT14")), {{QStringLiteral("ANSI"), 0}, {QStringLiteral("UTF-8"), 1}},
            QStringLiteral("确定二维码使用文字编码。"));
  // At most half the element's width, the fraction dropped (200 and 201 → 100).
  Put(PropertyKind::Number, QStringLiteral("边距"), Shown(QStringLiteral("MT6")),
      QStringLiteral("设置二维码页边距（周围空白区域宽度）。"))
      ->SetUpperLimit(int(NumberOf(Column(QStringLiteral("M宽度")))) / 2);
  // Locks 版本, 容错, 掩码, 编码 and 边距 by number, so it must run after all of them have been put. 名称 is
  // item 1 and 边距 item 10; an item inserted above would move the range, and kFirstQrItem and
  // kLastQrItem would have to follow.
  for (int item = place::kFirstQrItem; item <= place::kLastQrItem; ++item)
    grid_.Category(place::k显示)->Item(item)->SetReadOnly(barCode);

  AddAppearanceCategory();
  // A code offers no 背景样式 at all, whereas PictureSheet keeps the item and drops one of its
  // choices.
  grid_.Category(place::k外观)->RemoveItem(place::k背景样式.item);
  AddUnspacedPrintCategories();
  AddMiscCategory(false, false, false, false, false, false, false);
}

}  // namespace designer::properties
