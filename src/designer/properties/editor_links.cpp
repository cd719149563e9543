// Edits of the data links (关联数据源), the behaviour flags (杂项) and every item that only sets
// one member and stores its value into one column.

#include <QHash>

#include "designer/properties/property_editor.h"
#include "designer/properties/row_rules.h"
#include "designer/properties/shared_items.h"
#include "platform/automation/object.h"
#include "template/model/element_kinds.h"

namespace designer::properties {

using automation::Variant;
using ui::PropertyItem;

namespace {

// The column an item stores into, the member of the control it sets first (none: "") and
// whether the item is a check box (Flag) rather than a value stored as it stands (StoreAsIs).
struct SimpleStore {
  // Key into the open element's row, so two captions of different element kinds can share one
  // column, as 打印高度 and 打印Y2 share p高度.
  const char16_t* column;
  // Items without a member hold u"" and not a null pointer, because StoreAsIs and Flag read the
  // first character to decide whether to call Let.
  const char16_t* member;
  bool flag;
};

// Keyed by the bare caption, which the handlers look up again with BareCaption. The table is built
// on the first call and shared by AddSimpleStoreBranches, StoreAsIs and Flag, so a new row here
// both registers the item and tells its handler where to write.
const QHash<QString, SimpleStore>& SimpleStores() {
  static const QHash<QString, SimpleStore> stores = {
      {QStringLiteral("分组"), {u"分组", u"", false}},
      {QStringLiteral("TAB键顺序"), {u"TAB", u"", false}},
      {QStringLiteral("可见"), {u"M可见", u"", true}},
      {QStringLiteral("只读"), {u"M只读", u"", true}},
      {QStringLiteral("启用"), {u"M启用", u"", true}},
      {QStringLiteral("必填"), {u"M必填", u"", true}},
      {QStringLiteral("回车转下一控件"), {u"回车转下一控件", u"", true}},
      {QStringLiteral("新开票重置"), {u"新开票重置", u"", true}},
      {QStringLiteral("显示边框"), {u"M显示边框", u"BorderStyle", true}},
      {QStringLiteral("背景样式"), {u"M背景样式", u"BackStyle", false}},
      {QStringLiteral("字体颜色"), {u"M字体颜色", u"ForeColor", false}},
      {QStringLiteral("边框颜色"), {u"M边框颜色", u"BorderColor", false}},
      {QStringLiteral("背景颜色"), {u"M背景颜色", u"BackColor", false}},
      {QStringLiteral("焦点颜色"), {u"M焦点颜色", u"", false}},
      {QStringLiteral("粗细"), {u"MT2", u"BorderWidth", false}},
      {QStringLiteral("颜色"), {u"MT3", u"BorderColor", false}},
      {QStringLiteral("X1"), {u"M左边距", u"X1", false}},
      {QStringLiteral("Y1"), {u"M顶边距", u"y1", false}},  // members match without regard to case
      {QStringLiteral("X2"), {u"M宽度", u"X2", false}},
      {QStringLiteral("Y2"), {u"M高度", u"Y2", false}},
      {QStringLiteral("单击代码"), {u"运行代码", u"", false}},
      {QStringLiteral("运行代码"), {u"运行代码", u"", false}},
      {QStringLiteral("下拉结构"), {u"MT3", u"", false}},
      {QStringLiteral("是否打印"), {u"p是否打印", u"", true}},
      {QStringLiteral("打印字体颜色"), {u"P字体颜色", u"", false}},
      {QStringLiteral("打印字符间隔"), {u"p字符间隔", u"", false}},
      {QStringLiteral("打印顶边距"), {u"p顶边距", u"", false}},
      {QStringLiteral("打印Y1"), {u"p顶边距", u"", false}},
      {QStringLiteral("打印左边距"), {u"p左边距", u"", false}},
      {QStringLiteral("打印X1"), {u"p左边距", u"", false}},
      {QStringLiteral("打印高度"), {u"p高度", u"", false}},
      {QStringLiteral("打印Y2"), {u"p高度", u"", false}},
      {QStringLiteral("打印宽度"), {u"p宽度", u"", false}},
      {QStringLiteral("打印X2"), {u"p宽度", u"", false}},
      {QStringLiteral("货币符号"), {u"MT1", u"", false}},
      {QStringLiteral("金额栏高度"), {u"MT2", u"FixHeight", false}},
      {QStringLiteral("显示金额栏"), {u"MT5", u"FixRow", true}},
      {QStringLiteral("显示限额框"), {u"MT6", u"", true}},
      {QStringLiteral("支持零数值"), {u"MT7", u"", true}},
      {QStringLiteral("编码个数"), {u"MT2", u"NumberCount", false}},
      {QStringLiteral("全封口"), {u"MT6", u"", true}},
      {QStringLiteral("控件分组"), {u"MT2", u"", false}},
      {QStringLiteral("默认状态"), {u"MT3", u"Value", true}},
      {QStringLiteral("排序方式"), {u"MT2", u"", false}},
      {QStringLiteral("列表项"), {u"MT8", u"", false}},
      {QStringLiteral("数据有效性"), {u"MT11", u"", false}},
      {QStringLiteral("提示输入"), {u"MT12", u"", false}},
      {QStringLiteral("自动筛选"), {u"MT4", u"", true}},
      {QStringLiteral("数值为零时清空"), {u"MT8", u"", true}},
      {QStringLiteral("添加到工具栏"), {u"MT1", u"", true}},
      {QStringLiteral("保留最后输入值"), {u"MT13", u"", true}},
      {QStringLiteral("自定义日期"), {u"MT3", u"FormatStr", false}},
      {QStringLiteral("实时更新时间"), {u"MT9", u"", true}},
      {QStringLiteral("图片位置"), {u"MT3", u"ScaleLocal", false}},
      {QStringLiteral("缩放比例"), {u"MT4", u"ScaleRate", false}},
      {QStringLiteral("旋转图片"), {u"MT8", u"Rotate", false}},
      {QStringLiteral("平移图片X轴"), {u"MT9", u"SetX", false}},
      {QStringLiteral("平移图片Y轴"), {u"MT10", u"SetY", false}},
      {QStringLiteral("查询实时显示"), {u"MT7", u"", true}},
      {QStringLiteral("文本图标结构"), {u"MT2", u"TextImageRelation", false}},
      {QStringLiteral("边距"), {u"MT6", u"QuietZone", false}},
  };
  return stores;
}

}  // namespace

// Gives each caption of the table its handler. QHash::insert replaces an entry with the same key,
// so a caption that also has a branch of its own ends up with whichever was inserted last.
void PropertyEditor::AddSimpleStoreBranches(QHash<QString, Branch>& branches) {
  for (auto store = SimpleStores().cbegin(); store != SimpleStores().cend(); ++store)
    branches.insert(store.key(), store.value().flag ? &PropertyEditor::Flag : &PropertyEditor::StoreAsIs);
}

// The member first, then the column.
PropertyEditor::End PropertyEditor::StoreAsIs(PropertyItem* item) {
  // The caption must be a key of SimpleStores: for an unknown one, value() would return a store
  // with null pointers. Dispatch through the branches added above keeps to this.
  const SimpleStore store = SimpleStores().value(BareCaption(item->Caption()));
  const Variant value = AsIs(item);
  if (*store.member) Let(QString::fromUtf16(store.member), value);
  Store(QString::fromUtf16(store.column), value);
  return End::Final;
}

// Same path as StoreAsIs, but what is written is the state of the check box. 默认状态, for example,
// sends it to the member Value and then to MT3, while 可见 has no member and only writes M可见.
PropertyEditor::End PropertyEditor::Flag(PropertyItem* item) {
  const SimpleStore store = SimpleStores().value(BareCaption(item->Caption()));
  const Variant state = CheckState(item);
  if (*store.member) Let(QString::fromUtf16(store.member), state);
  Store(QString::fromUtf16(store.column), state);
  return End::Final;
}

// A new table: the group follows it when it is the default one, the column link goes back to
// none. The edit marks the template modified, so closing the designer asks to save it.
PropertyEditor::End PropertyEditor::LinkedTable(PropertyItem* item) {
  const QString table = ChoiceText(item);
  // State 1 means the default group is ticked. Otherwise the group is the user's own and must
  // survive the change of table.
  if (CheckState(At(place::k默认分组)).toDouble() == 1) {
    At(place::k分组)->SetValue(table);
    Store(QStringLiteral("分组"), table);
  }
  Store(QStringLiteral("关联表名"), table);
  // The old column belonged to the previous table, so it is dropped twice: in the item shown and
  // in the row.
  ResetLinkList(At(place::k关联列名));
  Store(QStringLiteral("关联列名"), kNone);
  // In LinkedColumn and RootColumn, Early means a refused edit that stored nothing. Here the row
  // has changed, so the mark is set by hand before returning Early.
  designer_.SetModified();
  return End::Early;
}

// Without a linked column nothing can be saved back: the save mode is 不保存 and fixed.
void PropertyEditor::OpenSaveModes(PropertyItem* saveItem, const QString& saveColumn, bool linked) {
  // Both cases fill the list again from empty; without this each call would append its choices to
  // those of the call before.
  saveItem->ClearChoices();
  if (!linked) {
    // Mode 0 goes to the item, the control's SaveImage and the row together, so none of the three
    // keeps a mode that needs a link.
    saveItem->SetValue(0);
    saveItem->AddChoice(QStringLiteral("不保存"), 0);
    saveItem->SetReadOnly(true);
    Let(QStringLiteral("SaveImage"), Variant(int16_t(0)));
    Store(saveColumn, Variant(int32_t(0)));
    return;
  }
  // Only the choices and the lock change for a linked column. Neither SaveImage nor the row is
  // written, so after an unlink the stored mode stays 0 until SaveMode stores another.
  for (const Choice& choice : SaveChoices()) saveItem->AddChoice(choice.first, choice.second);
  saveItem->SetReadOnly(false);
}

// Stores the chosen column and then opens or fixes the save mode to match. For a 下拉框 the choice is
// first checked against the root column, the counterpart of the check in RootColumn.
PropertyEditor::End PropertyEditor::LinkedColumn(PropertyItem* item) {
  const QString previous = TextOf(Column(QStringLiteral("关联列名")));
  const QString column = ChoiceText(item);
  const QString kind = Kind();
  if (kind == template_model::k下拉框) {
    const QString root = TextOf(Column(QStringLiteral("MT10")));
    // "<无>" on both sides is no clash. With root "A", choosing "A" is refused, while choosing "B"
    // or "<无>" goes through.
    if (root != kNone && root == column) {
      // The clash is refused: the column the link had goes back into row and item.
      Warn(QStringLiteral("关联列名和根目录不能同一列！"));
      // Nothing has been stored yet, so the row still holds the previous column and only the item
      // has to be put back. It gets that column as its single choice, number 1, and selects it.
      item->ClearChoices();
      item->AddChoice(previous, 1);
      item->SetValue(1);
      return End::Early;
    }
  }
  Store(QStringLiteral("关联列名"), column);
  // The save mode's column depends on the kind: a 下拉框 keeps its root column in MT10 and so uses
  // MT11, an 编辑框 uses MT10. SaveMode makes the same distinction.
  if (kind == template_model::k下拉框) OpenSaveModes(At(place::k保存方式), QStringLiteral("MT11"), column != kNone);
  else if (kind == template_model::k编辑框)
    OpenSaveModes(At({place::k关联数据源, 5}), QStringLiteral("MT10"), column != kNone);
  return End::Final;
}

// Ticking locks 分组 and copies the linked table into it, and LinkedTable keeps the two equal from
// then on. Unticking only unlocks the item; the group keeps its last text.
PropertyEditor::End PropertyEditor::DefaultGroup(PropertyItem* item) {
  const Variant state = CheckState(item);
  At(place::k分组)->SetReadOnly(state.toDouble() == 1);
  Store(QStringLiteral("默认分组"), state);
  if (state.toDouble() == 1) {
    const QString table = TextOf(Column(QStringLiteral("关联表名")));
    At(place::k分组)->SetValue(table);
    Store(QStringLiteral("分组"), table);
  }
  return End::Final;
}

// The other half of the rule in LinkedColumn: whichever of the two is edited, the root and the
// linked column must differ unless the root is "<无>". A refusal returns before Store, so the row
// is untouched.
PropertyEditor::End PropertyEditor::RootColumn(PropertyItem* item) {
  const QString previous = TextOf(Column(QStringLiteral("MT10")));
  const QString root = ChoiceText(item);
  if (root != kNone && root == TextOf(Column(QStringLiteral("关联列名")))) {
    Warn(QStringLiteral("关联列名和根目录不能同一列！"));
    item->ClearChoices();
    item->AddChoice(previous, 1);
    item->SetValue(1);
    return End::Early;
  }
  Store(QStringLiteral("MT10"), root);
  return End::Final;
}

PropertyEditor::End PropertyEditor::Locked(PropertyItem* item) {
  const Variant state = CheckState(item);
  Store(QStringLiteral("M加锁"), state);
  // The canvas entry goes by the control's name plus "_Name", as in Geometry. The row takes the
  // lock in any case; the handles are redrawn only when SetEntryLocked reports true.
  if (designer_.SetEntryLocked(TextOf(Column(QStringLiteral("控件名称"))) + QStringLiteral("_Name"), state.toDouble() == 1))
    designer_.DrawSelHandles();
  return End::Final;
}

}  // namespace designer::properties
