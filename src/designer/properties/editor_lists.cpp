// Edits of how text elements format their value (分类, 格式, 文本控制) and how a drop-down
// gets its list; the items of the open sheet that depend on them follow without a rebuild.

#include "designer/properties/property_editor.h"
#include "designer/properties/row_rules.h"
#include "platform/automation/object.h"
#include "template/model/element_kinds.h"

namespace designer::properties {

using automation::Variant;
using ui::PropertyItem;
using namespace template_model;

namespace {

const QString kStartNumberHint = QStringLiteral("请输入起始号码");

// The yes/no item shows the state by its picture.
void ShowTicked(PropertyItem* item, bool ticked) {
  // Picture 1 is the ticked state and 0 the unticked one; an item without a button has no picture
  // to switch.
  if (item->ButtonCount() > 0) item->Button(1).IconIndex = ticked ? 1 : 0;
  item->SetValue(QString());
}

}  // namespace

// Every kind handled here keeps the choice in MT1, but only a 标签 also passes it to its control.
// The rest brings the dependent items, and the columns behind them, in line with the new choice.
PropertyEditor::End PropertyEditor::FormatKind(PropertyItem* item) {
  const QString kind = Kind();
  const Variant value = AsIs(item);
  const int v = item->Value().toInt();
  if (kind == k标签) {
    Let(QStringLiteral("FormatType"), value);
    Store(QStringLiteral("MT1"), value);
    At(place::k文本格式)->SetReadOnly(v != 12);
    At(place::k文本前缀)->SetReadOnly(v == 0);
  } else if (kind == k编辑框) {
    Store(QStringLiteral("MT1"), value);
    // Settings made for the old kind are emptied first. This has to precede the cases below, which
    // write MT2 again for 12 and MT12 for 10.
    for (const char* column : {"MT11", "MT12", "MT2"}) Store(QString::fromLatin1(column), QString());
    At(place::k数据有效性)->SetValue(QString());
    PropertyItem* format = At(place::k文本格式);
    PropertyItem* zero = At(place::k数值为零时清空);
    // For 0 the format is open and the prefix locked, for 12 both are open, for 10 both are locked
    // along with 数值为零时清空, and for 5 only the format is locked.
    format->SetReadOnly(v != 0 && v != 12);
    At(place::k文本前缀)->SetReadOnly(v == 0 || v == 10 || v == 11);
    zero->SetReadOnly(v == 10);
    if (v == 12) {
      format->SetValue(QStringLiteral("#,##0.00"));
      Store(QStringLiteral("MT2"), QStringLiteral("#,##0.00"));
    } else {
      format->SetValue(QString());
    }
    if (v == 10) {
      At(place::k提示输入)->SetValue(kStartNumberHint);
      Store(QStringLiteral("MT12"), kStartNumberHint);
    }
    // Kinds 0 and 12 keep the user's flag. For 5, MT8 becomes 1 and the item shows ticked; for 10
    // it becomes 0 and unticked.
    if (v != 0 && v != 12) {
      Store(QStringLiteral("MT8"), Variant(int32_t(v == 10 ? 0 : 1)));
      ShowTicked(zero, v != 10);
    }
  } else if (kind == k下拉框) {
    Store(QStringLiteral("MT1"), value);
    At(place::k下拉按钮图像)->SetReadOnly(TextOf(Column(QStringLiteral("MT9"))) != QLatin1String("0"));
    // Value 0 takes the list from a linked table, so the link items open and 列表项 is locked; other
    // values do the reverse.
    At(place::k列表项)->SetReadOnly(v == 0);
    At(place::k显示结构)->SetReadOnly(v != 0);
    ResetLinkList(At(place::k关联表名));
    ResetLinkList(At(place::k关联列名));
    At(place::k分组)->SetValue(QString());
    ResetLinkList(At(place::k根目录));
    for (SheetPlace place : {place::k关联表名, place::k关联列名, place::k默认分组, place::k根目录})
      At(place)->SetReadOnly(v != 0);
    // The row is cleared like the items above, or the old links would remain stored behind empty
    // items.
    Store(QStringLiteral("关联表名"), kNone);
    Store(QStringLiteral("关联列名"), kNone);
    Store(QStringLiteral("分组"), QString());
    Store(QStringLiteral("MT10"), kNone);
  }
  return End::Final;
}

// Only a 标签 shows the format at once through FormatStr; other kinds just keep it in MT2.
PropertyEditor::End PropertyEditor::Format(PropertyItem* item) {
  const Variant value = AsIs(item);
  if (Kind() == k标签) Let(QStringLiteral("FormatStr"), value);
  Store(QStringLiteral("MT2"), value);
  return End::Final;
}

// 自动换行 and 文本分散 print with the character spacing; a label spaces its characters only
// when they are spread.
PropertyEditor::End PropertyEditor::TextControl(PropertyItem* item) {
  const QString kind = Kind();
  const Variant value = AsIs(item);
  if (kind != k标签 && kind != k编辑框 && kind != k下拉框) return End::Final;
  if (kind == k标签) Let(QStringLiteral("TextStyle"), value);
  Store(QStringLiteral("MT7"), value);
  // Read back after the Store, so the locks follow what the row holds. Values 0 and 4 open 打印字符间隔,
  // and only 4 opens the label's own spacing.
  const Variant stored = Column(QStringLiteral("MT7"));
  At(place::k打印字符间隔)->SetReadOnly(!IsEqual(stored, 0) && !IsEqual(stored, 4));
  if (kind == k标签) {
    const bool spread = IsEqual(stored, 4);
    At(place::k标签字符间距)->SetReadOnly(!spread);
    At(place::k标签字符行距)->SetReadOnly(!spread);
    if (!spread) {
      At(place::k标签垂直对齐)->SetReadOnly(false);
      At(place::k标签水平对齐)->SetReadOnly(false);
    }
  }
  return End::Final;
}

}  // namespace designer::properties
