// The sheet of a 下拉框 element.

#include "designer/properties/property_sheet.h"
#include "designer/properties/row_rules.h"
#include "designer/properties/shared_items.h"

namespace designer::properties {

using automation::Variant;
using ui::PropertyItem;
using ui::PropertyKind;

// The list kind and the display structure are read first because they lock items in several
// categories. Kind 1 locks 显示结构, 下拉结构 and the three link items of the data source; kind 0 locks
// 列表项 instead.
void PropertySheet::ComboSheet() {
  const Variant listKind = Column(QStringLiteral("MT1"));  // 0 关联数据源, 1 列表
  // An empty MT1 gives false here and also false from IsOther below, so neither group of items is
  // locked until a kind is chosen.
  const bool fixedList = Truth(listKind);
  // Tested as text for the button picture and as a number for 根目录. With 0 the picture is editable
  // and 根目录 locked, with 1 it is the other way round, and with an empty value both are editable.
  const Variant structure = Column(QStringLiteral("MT9"));  // 0 列表结构, 1 树型结构
  Put(PropertyKind::Text, QStringLiteral("预置数据"), Shown(QStringLiteral("M预置数据")), kPresetDescription);
  PutChoice(QStringLiteral("分类"), ToShown(listKind), {{QStringLiteral("关联数据源"), 0}, {QStringLiteral("列表"), 1}},
            QStringLiteral("下拉框的种类，如果与资料表相关联，选择关联数据源;如果只需列表显示有限的项目，选择列表。"));
  PutChoice(QStringLiteral("排序方式"), Shown(QStringLiteral("MT2")),
            {{QStringLiteral("不排序"), 0}, {QStringLiteral("升序"), 1}, {QStringLiteral("降序"), 2}},
            QStringLiteral("下拉框数据的排序方式。"));
  PutYesNo(QStringLiteral("自动筛选"), Shown(QStringLiteral("MT4")), QStringLiteral("确定是否在输入数据时自动打开下拉框进行筛选。"));
  PutChoice(QStringLiteral("文本控制"), Shown(QStringLiteral("MT7")), TextControlChoices(), kTextControlDescription);
  Put(PropertyKind::MultiLine, QStringLiteral("列表项"), Shown(QStringLiteral("MT8")),
      QStringLiteral("当分类选中列表时，填充下拉框列表，Ctrl键+Enter键为接受录入值。"))
      ->SetReadOnly(IsOther(listKind, 1));
  PutChoice(QStringLiteral("显示结构"), ToShown(structure), {{QStringLiteral("列表结构"), 0}, {QStringLiteral("树型结构"), 1}},
            QStringLiteral("下拉框的显示结构，直排为列表结构，根据根目录列示为树型结构，树型结构需设置根目录关联列名。"))
      ->SetReadOnly(fixedList);
  // The button picture is decoded from the row's bytes in memory; no file is written.
  Put(PropertyKind::Picture, QStringLiteral("按钮图像"), PictureOfColumn(Column(QStringLiteral("MImage"))),
      QStringLiteral("下拉框的下拉按钮图像，默认为下拉箭头，其他图片格式在关联资料表下直接打开资料表。"))
      ->SetReadOnly(!TextOf(structure).isEmpty() && TextOf(structure) != QLatin1String("0"));
  PutChoice(QStringLiteral("下拉结构"), Shown(QStringLiteral("MT3")),
            {{QStringLiteral("下拉组合框"), 0}, {QStringLiteral("下拉列表框"), 1}},
            QStringLiteral("下拉框的格式结构，组合框为文本输入框和下拉列表组合，列表框仅为列表组合。"))
      ->SetReadOnly(fixedList);
  Put(PropertyKind::Text, QStringLiteral("提示输入"), Shown(QStringLiteral("MT12")), kTipDescription);
  // May change the row, so it comes before MT13 is read for the item.
  NormaliseColumn(QStringLiteral("MT13"), true);
  PutYesNo(QStringLiteral("保留最后输入值"), Shown(QStringLiteral("MT13")), kKeepLastDescription);
  PutHiddenSpacings();

  AddAppearanceCategory();
  PutFocusAndAlignment(QStringLiteral("MT5"), QStringLiteral("MT6"));

  AddPositionCategory();
  AddPrintCategory();
  // Works on the print category just built and gets the same MT7 that 文本控制 shows, so it belongs
  // before the data source category becomes current.
  PutFittedPrintSpacing(Column(QStringLiteral("MT7")));

  AddDataSourceCategory();
  Put(PropertyKind::Choice, QStringLiteral("根目录"), 1, QStringLiteral("确定根目录关联资料表的单表列名。"))
      ->AddChoice(TextOf(Column(QStringLiteral("MT10"))), 1);
  // Put has made 根目录 the current item; this lock must come before the next item is added, or it
  // would hit that one.
  CurrentItem->SetReadOnly(IsEqual(structure, 0));
  // Like MT13 above, MT11 is normalised before it is shown, but here without the flag for Null.
  NormaliseColumn(QStringLiteral("MT11"), false);
  PutChoice(QStringLiteral("保存方式"), Shown(QStringLiteral("MT11")), SaveChoices(),
            QStringLiteral("指示输入新内容后保存的方式。"));
  // AddDataSourceCategory knows nothing of the list kind, so its items are locked afterwards by
  // their places. This overrides nothing set on 分组, which keeps its own rule.
  for (const SheetPlace& linked : {place::k关联表名, place::k关联列名, place::k默认分组})
    At(linked)->SetReadOnly(fixedList);
  // The name is compared with the literal "<无>"; an empty or Null column name does not lock the
  // item.
  At(place::k保存方式)->SetReadOnly(TextOf(Column(QStringLiteral("关联列名"))) == QStringLiteral("<无>"));

  AddMiscCategory(true, true, true, true, true, true, true);
}

}  // namespace designer::properties
