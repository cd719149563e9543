// Edits of a 表格 element: its row and column counts, the column selector and the settings of
// the selected column, all kept in the control's ColStyle and copied into Mmemo.

#include <QHash>

#include "designer/properties/property_editor.h"
#include "designer/properties/row_rules.h"
#include "elements/grid/model/col_style.h"
#include "elements/grid/model/column_codes.h"
#include "platform/automation/object.h"

namespace designer::properties {

using automation::Variant;
using ui::PropertyItem;

namespace {

// The ColStyle key a column item writes: the kind digit of 列类型 and a second digit, or a
// fixed key.
struct ColumnKey {
  const char* key;
  bool afterKindDigit;
  bool choiceText;  // the shown text of the chosen entry, not its stored value
};

const QHash<QString, ColumnKey>& ColumnKeys() {
  static const QHash<QString, ColumnKey> keys = {
      {QStringLiteral("列宽度"), {"1", false, false}},      {QStringLiteral("列水平对齐"), {"2", true, false}},
      {QStringLiteral("列垂直对齐"), {"3", true, false}},   {QStringLiteral("列文本控制"), {"4", true, false}},
      {QStringLiteral("列分类"), {"5", true, false}},       {QStringLiteral("列种类"), {"5", true, false}},
      {QStringLiteral("列格式"), {"16", false, false}},     {QStringLiteral("列表项目"), {"27", false, false}},
      {QStringLiteral("列下拉结构"), {"28", false, false}}, {QStringLiteral("列分组"), {"2B", false, false}},
      {QStringLiteral("列货币符号"), {"32", false, false}}, {QStringLiteral("列最高位"), {"33", false, false}},
      {QStringLiteral("列最低位"), {"34", false, false}},   {QStringLiteral("列关联列名"), {"2A", false, true}},
  };
  return keys;
}

QString KindText(const QString& digit) {
  if (digit == QLatin1String("1")) return elements::kEditColumn;
  if (digit == QLatin1String("2")) return elements::kDropDownColumn;
  if (digit == QLatin1String("3")) return elements::kMoneyColumn;
  return {};
}

}  // namespace

int PropertyEditor::SelectedColumn() const { return At(place::k列属性)->Value().toInt(); }

QString PropertyEditor::ColStyle() const { return Control() ? TextOf(Control()->Get(QStringLiteral("ColStyle"))) : QString(); }

void PropertyEditor::StoreColStyle(const QString& colStyle) {
  Let(QStringLiteral("ColStyle"), colStyle);
  Store(QStringLiteral("Mmemo"), TextOf(Control()->Get(QStringLiteral("ColStyle"))));
}

// The entry of the selected column with that key takes the value; a key the column lacks is
// not added, so the text goes back unchanged.
void PropertyEditor::SetColStyle(const QString& value, const QString& key) {
  StoreColStyle(elements::SetColStyleKey(ColStyle(), SelectedColumn(), key, value));
}

// An entry holds no "|" (it separates the entries); such a value is refused and the column's
// items show what ColStyle holds.
bool PropertyEditor::RefuseBar(const QString& value) {
  if (!value.contains(QLatin1Char('|'))) return false;
  Warn(QStringLiteral("表格列的设置不能含有字符“|”！"));
  sheet_.AddColumnItems(SelectedColumn());
  return true;
}

PropertyEditor::End PropertyEditor::GridRows(PropertyItem* item) {
  // The grid element holds at most 500 rows.
  if (const int count = item->Value().toInt(); count < 1 || count > 500) {
    Warn(QStringLiteral("表格的行数必须在1到500之间！"));
    item->SetValue(ToShown(Column(QStringLiteral("MT1"))));
    return End::Early;
  }
  const Variant rows = AsIs(item);
  Let(QStringLiteral("Rows"), rows);
  Store(QStringLiteral("MT1"), rows);
  return End::Final;
}

// Every column becomes a default 编辑框 column of equal width; the cell values stay.
PropertyEditor::End PropertyEditor::GridColumns(PropertyItem* item) {
  // The grid element holds at most 500 columns; none would leave ColStyle without column 1.
  const int count = item->Value().toInt();
  if (count < 1 || count > 500) {
    Warn(QStringLiteral("表格的列数必须在1到500之间！"));
    item->SetValue(ToShown(Column(QStringLiteral("MT2"))));
    return End::Early;
  }
  const int width = int(NumberOf(Control()->Get(QStringLiteral("Width"))));
  const QString colStyle = elements::ColStyleForColumnCount(count, width);
  Let(QStringLiteral("Cols"), Variant(int32_t(count)));
  Store(QStringLiteral("MT2"), Variant(int32_t(count)));
  PropertyItem* shown = At(place::k列属性);
  shown->ClearChoices();
  AddColumnChoices(shown, count);
  shown->SetValue(1);
  StoreColStyle(colStyle);
  sheet_.AddColumnItems(1);
  return End::Final;
}

PropertyEditor::End PropertyEditor::GridColumnShown(PropertyItem* item) {
  sheet_.AddColumnItems(item->Value().toInt());
  return End::Final;
}

// The selected column takes the kind with its first settings; its width stays. Choosing the
// kind it has resets its settings too.
PropertyEditor::End PropertyEditor::GridColumnKind(PropertyItem* item) {
  const QString kind = KindText(item->Value().toString());
  if (kind.isEmpty()) return End::Final;
  StoreColStyle(elements::ChangeColumnType(ColStyle(), SelectedColumn(), kind));
  sheet_.AddColumnItems(SelectedColumn());
  return End::Final;
}

// A column has the preset key of its kind only, so at most one of the three changes.
PropertyEditor::End PropertyEditor::GridColumnPreset(PropertyItem* item) {
  const QString value = item->Value().toString();
  if (RefuseBar(value)) return End::Early;
  QString colStyle = ColStyle();
  for (const char* key : {"11", "21", "31"})
    colStyle = elements::SetColStyleKey(colStyle, SelectedColumn(), QString::fromLatin1(key), value);
  StoreColStyle(colStyle);
  return End::Final;
}

PropertyEditor::End PropertyEditor::GridColumnSetting(PropertyItem* item) {
  const QString caption = BareCaption(item->Caption());
  const ColumnKey column = ColumnKeys().value(caption);
  const QString value = column.choiceText ? ChoiceText(item) : item->Value().toString();
  if (RefuseBar(value)) return End::Early;
  const bool highest = caption == QStringLiteral("列最高位");
  if (highest || caption == QStringLiteral("列最低位")) {
    // A highest digit below the lowest leaves the column without cells.
    const QString other = elements::ColStyleValue(ColStyle(), SelectedColumn(), highest ? QStringLiteral("34") : QStringLiteral("33"));
    const int high = highest ? value.toInt() : other.toInt();
    const int low = highest ? other.toInt() : value.toInt();
    if (!other.isEmpty() && high > low) {
      Warn(QStringLiteral("最高位不能低于最低位！"));
      sheet_.AddColumnItems(SelectedColumn());
      return End::Early;
    }
  }
  const QString key =
      (column.afterKindDigit ? At(place::k列类型)->Value().toString() : QString()) + QString::fromLatin1(column.key);
  SetColStyle(value, key);
  if (caption == QStringLiteral("列分类")) {
    At(place::k列格式)->SetHidden(value != QLatin1String("1"));
  } else if (caption == QStringLiteral("列种类")) {
    const bool list = value == QLatin1String("1");
    for (SheetPlace place : {place::k列按钮图像, place::k列关联表名, place::k列关联列名}) At(place)->SetReadOnly(list);
    At(place::k列表项目)->SetReadOnly(!list);
  }
  return End::Final;
}

// A new table offers its columns in 列关联列名; the column keeps its linked column until one
// is chosen there. "<无>" unlinks the column and, as it changes the row, marks the template
// modified although it refreshes nothing.
PropertyEditor::End PropertyEditor::GridLinkedTable(PropertyItem* item) {
  const QString table = ChoiceText(item);
  if (RefuseBar(table)) return End::Early;
  SetColStyle(table, QStringLiteral("29"));
  PropertyItem* column = At(place::k列关联列名);
  if (table == kNone) {
    ResetLinkList(column);
    SetColStyle(kNone, QStringLiteral("2A"));
    designer_.SetModified();
    return End::Early;
  }
  column->SetValue(1);
  FillLinkList(column, designer_.ConStr(), LinkColumnsQuery(table));
  return End::Final;
}

}  // namespace designer::properties
