// The sheet of a 表格 element and its column items, filled from the control's ColStyle.

#include <array>

#include "designer/properties/property_sheet.h"
#include "designer/properties/row_rules.h"
#include "designer/properties/shared_items.h"
#include "elements/picture/picture_object.h"
#include "platform/automation/object.h"

namespace designer::properties {

using automation::Variant;
using ui::PropertyItem;
using ui::PropertyKind;

namespace {

// The first values of the column items 5 to 22, which AddColumnItems puts back before it
// fills a column: a key the column lacks then shows its first value, not the last column's.
QVariant FirstValue(int item) {
  switch (item) {
    case 5: return 0;
    case 6: return 1;
    case 8: return 0;
    case 9: return 2;
    case 10: return 0;
    case 11: return 0;
    case 12: return QStringLiteral("#,##0.00");
    case 13: return 0;
    // A null picture, so the button image of the column shown before does not linger.
    case 14: return QImage();
    case 16: return 0;
    case 17:
    // 1 is the number under which AddColumnItems adds the stored name as the single choice.
    case 18: return 1;
    case 19: return QStringLiteral("<无>");
    case 20: return QStringLiteral("￥");
    case 21: return 2;
    // Indexes into DigitChoices: 2 is 千万, and 11 below is 分.
    case 22: return 11;
    default: return QString();  // 7 and 15: the empty text
  }
}

// The item of a ColStyle key (5 to 22), or 0 for a key the sheet ignores. Keys of digits are
// compared as numbers ("011" is 11), "2A" and "2B" as text.
int ItemOfKey(const QString& key) {
  // Tested first, because the digit check below would reject the letter. The case counts: "2a" is
  // ignored.
  if (key == QLatin1String("2A")) return 18;
  if (key == QLatin1String("2B")) return 19;
  bool digits = !key.isEmpty();
  // isDigit also accepts the digits of other scripts, such as full-width ones, so the code is held
  // to ASCII as well.
  for (QChar c : key) digits = digits && c.isDigit() && c.unicode() < 128;
  if (!digits) return 0;
  // A number too large for an int converts to 0 and so ends in the default, ignored like other
  // unknown keys.
  switch (key.toInt()) {
    case 1: return 5;
    case 2: return 6;
    // The tens digit is the cell type that owns the key: 1 编辑框, 2 下拉框, 3 金额明细. Settings the types
    // have in common share one item, so 11, 21 and 31 all fill 列预置数据.
    case 11: case 21: case 31: return 7;
    case 12: case 22: return 8;
    case 13: case 23: return 9;
    case 14: case 24: return 10;
    case 15: return 11;
    case 16: return 12;
    case 25: return 13;
    case 26: return 14;
    case 27: return 15;
    case 28: return 16;
    case 29: return 17;
    case 32: return 20;
    case 33: return 21;
    case 34: return 22;
    default: return 0;
  }
}

}  // namespace

// The stored number is the column number AddColumnItems expects: 第3列 stores 3. Choices are
// appended to those already there, and a count of 0 adds none.
void AddColumnChoices(PropertyItem* selector, int count) {
  for (int i = 1; i <= count; ++i) selector->AddChoice(QStringLiteral("第%1列").arg(i), i);
}

// The order of the Put calls is fixed. 名称 is item 1, 行 2, 列 3 and 列属性 4, and the column items are
// 5 to 22. FirstValue, ItemOfKey and AddColumnItems use these numbers, so an item added or moved
// here must be followed there.
void PropertySheet::GridSheet() {
  PropertyItem* rows = Put(PropertyKind::Number, QStringLiteral("行"), Shown(QStringLiteral("MT1")), QStringLiteral("表格显示的行。"));
  rows->SetLowerLimit(1);
  rows->SetUpperLimit(1000);
  const Variant columns = Column(QStringLiteral("MT2"));
  PropertyItem* cols = Put(PropertyKind::Number, QStringLiteral("列"), ToShown(columns), QStringLiteral("表格显示的列。"));
  cols->SetLowerLimit(1);
  cols->SetUpperLimit(1000);
  // Starts at column 1, which must agree with the AddColumnItems(1) call below.
  PropertyItem* shown = Put(PropertyKind::Choice, QStringLiteral("列属性"), 1, QStringLiteral("设置表格单元的内容格式。"));
  AddColumnChoices(shown, int(NumberOf(columns)));

  // From here on the items get just their first values; the stored ones come from AddColumnItems.
  PropertyItem* width = Put(PropertyKind::Number, QStringLiteral("列宽度"), FirstValue(5),
                            QStringLiteral("用于调整表格的列宽度(以像素为单位)。"));
  width->SetLowerLimit(1);
  width->SetUpperLimit(1000);
  PutChoice(QStringLiteral("列类型"), FirstValue(6),
            {{QStringLiteral("编辑框"), 1}, {QStringLiteral("下拉框"), 2}, {QStringLiteral("金额明细"), 3}},
            QStringLiteral("用于设置表格单元的类型。"));
  Put(PropertyKind::Text, QStringLiteral("列预置数据"), FirstValue(7), kPresetDescription);
  PutChoice(QStringLiteral("列水平对齐"), FirstValue(8), HorizontalChoices(), QStringLiteral("用于设置表格单元的对齐方式。"));
  PutChoice(QStringLiteral("列垂直对齐"), FirstValue(9), VerticalChoices(), kAlignmentDescription);
  PutChoice(QStringLiteral("列文本控制"), FirstValue(10),
            {{QStringLiteral("自动换行"), 0}, {QStringLiteral("缩小字体填充"), 1}, {QStringLiteral("换行并缩小字体"), 2}},
            kTextControlDescription);
  PutChoice(QStringLiteral("列分类"), FirstValue(11), {{QStringLiteral("文本"), 0}, {QStringLiteral("数字"), 1}},
            QStringLiteral("编辑框的种类，其中中文大写一为万后加零格式;中文大写二为元后加零格式;中文大写三为圆字符格式;中文大写"
                           "四为美元格式;中文大写五为零角零分格式;连续编号为打印过后的票据编号在下一张中自动累积加1。"));
  Put(PropertyKind::Text, QStringLiteral("列格式"), FirstValue(12),
      QStringLiteral("分类为文本时,设置格式例如:-9999999999.99来限制是否能输入负数、最高位和小数点后位数;自定义时编辑框的显示"
                     "格式，具体设置可参照EXCEL表格的单元格格式。"));
  PutChoice(QStringLiteral("列种类"), FirstValue(13), {{QStringLiteral("关联数据源"), 0}, {QStringLiteral("列表"), 1}},
            QStringLiteral("下拉框的种类，如果与资料表相关联，选择关联数据源;如果只需列表显示有限的项目，选择列表。"));
  Put(PropertyKind::Picture, QStringLiteral("列按钮图像"), FirstValue(14),
      QStringLiteral("下拉框的下拉按钮图像，默认为下拉箭头，其他图片格式在关联资料表下直接打开资料表，一个表只能存在一种其他图片。"));
  Put(PropertyKind::MultiLine, QStringLiteral("列表项目"), FirstValue(15),
      QStringLiteral("当分类选中列表时，填充下拉框列表，Ctrl键+Enter键为接受录入值。"));
  PutChoice(QStringLiteral("列下拉结构"), FirstValue(16),
            {{QStringLiteral("下拉组合框"), 0}, {QStringLiteral("下拉列表框"), 1}},
            QStringLiteral("下拉框的格式结构，组合框为文本输入框和下拉列表组合，列表框仅为列表组合。"));
  // Put without choices, as is the next item: AddColumnItems adds the stored name as the one
  // choice.
  Put(PropertyKind::Choice, QStringLiteral("列关联表名"), FirstValue(17), QStringLiteral("相关联的资料表的单表名称。"));
  Put(PropertyKind::Choice, QStringLiteral("列关联列名"), FirstValue(18), QStringLiteral("相关联的资料表的单表列名。"));
  Put(PropertyKind::Text, QStringLiteral("列分组"), FirstValue(19),
      QStringLiteral("将不同控件进行分组，相同组中项目自动关联，仅限于同一行内。"));
  PutSuggestions(PropertyKind::Text, QStringLiteral("列货币符号"), FirstValue(20), kCurrencySigns, kCurrencyDescription);
  PutChoice(QStringLiteral("列最高位"), FirstValue(21), DigitChoices(0, 10),
            QStringLiteral("选择金额明细的最高位。一定要与实际票据保持一致，如果没有选择正确的位数，即使该部件整体位置设置正确，"
                           "打印效果也会造成偏差。"));
  PutChoice(QStringLiteral("列最低位"), FirstValue(22), DigitChoices(1, 11),
            QStringLiteral("选择金额明细的最低位。一定要与实际票据保持一致，如果没有选择正确的位数，即使该部件整体位置设置正确，"
                           "打印效果也会造成偏差。"));
  // Needs items 5 to 22 to be in place, since it reaches them by number.
  AddColumnItems(1);

  // A grid shows and prints its cells in the font it keeps (宋体 9): the sheet offers neither
  // 字体 nor 打印字体, which would change the one and not the other.
  AddAppearanceCategory();
  // Highest number first: each removal renumbers the items behind it, so going upwards would hit
  // the wrong ones.
  for (int item : {5, 3, 2, 1}) grid_.Category(place::k外观)->RemoveItem(item);
  AddPositionCategory();
  AddPrintCategory();
  // Both places are numbers in the full category, so the later item has to go first or the second
  // removal would hit its neighbour.
  grid_.Category(place::k打印)->RemoveItem(place::k打印字符间隔.item);
  grid_.Category(place::k打印)->RemoveItem(place::k打印字体.item);
  AddMiscCategory(false, true, false, false, false, true, true);
}

// Fills items 5 to 22 for one column, counted from 1, out of the control's ColStyle. That text is
// a list of "column;key:value" entries joined by "|": "2;1:80" puts 80 into 列宽度 when column 2 is
// shown. Entries are applied in text order, so a later one for the same key wins, and several
// cases below look at items that earlier entries have set.
void PropertySheet::AddColumnItems(int column) {
  PropertyItem* display = grid_.Category(place::k显示);
  auto item = [display](int number) { return display->Item(number); };
  // Items 5 to 7 suit each cell type and stay visible. The rest are hidden until the column's type
  // entry says which of them apply.
  for (int number = 22; number >= 8; --number) item(number)->SetHidden(true);
  for (int number = 5; number <= 22; ++number) {
    item(number)->SetValue(FirstValue(number));
    // Clears the locks that the entries of the column shown before may have set.
    item(number)->SetReadOnly(false);
  }
  // Without this the table and column names of the last column would stay in the lists.
  item(17)->ClearChoices();
  item(18)->ClearChoices();

  automation::Object* control = designer_.SelectedControl();
  // With no control the text is empty. Splitting it gives one empty entry, which is skipped, and
  // the first values remain.
  const QString colStyle = control ? TextOf(control->Get(QStringLiteral("ColStyle"))) : QString();
  const QString number = QString::number(column);
  // True until an entry sets 列种类 to something else, as its first value is 0. The locks below are
  // decided when their own entry is met, so key 25 has to stand before keys 26, 27, 29 and 2A.
  auto listKindIsData = [&] { return item(13)->Value().toString() == QLatin1String("0"); };
  auto showRange = [&](int first, int last) {
    for (int i = first; i <= last; ++i) item(i)->SetHidden(false);
  };
  for (const QString& entry : colStyle.split(QLatin1Char('|'))) {
    const qsizetype semicolon = entry.indexOf(QLatin1Char(';'));
    // The column number is compared as text, unlike the keys: "02" is not column 2.
    if (semicolon < 0 || entry.left(semicolon) != number) continue;
    // The first colon after the semicolon ends the key, so a value may hold colons: "1;27:a:b"
    // gives "a:b". It cannot hold "|", which splits the entries.
    const qsizetype colon = entry.indexOf(QLatin1Char(':'), semicolon + 1);
    if (colon < 0) continue;
    const QString key = entry.mid(semicolon + 1, colon - semicolon - 1);
    QString value = entry.mid(colon + 1);
    const int target = ItemOfKey(key);
    if (target == 0) continue;
    switch (target) {
      case 6: {
        // The type may be stored by name. 下拉框 becomes "2", the number of its choice, while a value
        // that is already a number passes unchanged.
        value.replace(QStringLiteral("编辑框"), QStringLiteral("1"))
            .replace(QStringLiteral("下拉框"), QStringLiteral("2"))
            .replace(QStringLiteral("金额明细"), QStringLiteral("3"));
        item(6)->SetValue(value);
        // The type decides the visibility of items 8 to 22 afresh. It has to come before the entry
        // of 列格式, whose own hiding would otherwise be undone here.
        for (int i = 8; i <= 22; ++i) item(i)->SetHidden(true);
        // The ranges mirror the key groups in ItemOfKey: an edit box uses the keys 11 to 16, a
        // drop-down 21 to 2B and a money cell 31 to 34. Another type leaves 8 to 22 hidden.
        if (value == QLatin1String("1")) showRange(8, 12);
        else if (value == QLatin1String("2")) showRange(8, 10), showRange(13, 19);
        else if (value == QLatin1String("3")) showRange(20, 22);
        break;
      }
      case 12:
        item(12)->SetValue(value);
        // The format applies to 数字 columns, 列分类 1. Key 15 must therefore come before key 16; until
        // then 列分类 has its first value 0 and the format is hidden.
        item(12)->SetHidden(item(11)->Value().toString() != QLatin1String("1"));
        break;
      case 14:
        // The entry holds a mark and not the picture: "1" sends the code to the row's MImage
        // column for the bytes. If that is null, the item keeps the empty picture from the reset.
        if (value == QLatin1String("1")) {
          const Variant bytes = Column(QStringLiteral("MImage"));
          if (!bytes.isNull()) {
            // Decoded from memory, straight into the item and the control; no file is written.
            const QImage picture = PictureOfColumn(bytes);
            item(14)->SetValue(picture);
            if (control) {
              // The control gets the same picture through its DropDownPic property, so the drawn
              // grid agrees with the sheet.
              Variant args[] = {elements::PictureVariant(picture)};
              control->Invoke(QStringLiteral("DropDownPic"), automation::InvokeKind::PropertySet, args);
            }
          }
        } else {
          item(14)->SetValue(QImage());
        }
        // Applies whether or not there is a picture: the button image can be changed for a 关联数据源
        // column and is locked for a 列表 one.
        item(14)->SetReadOnly(!listKindIsData());
        break;
      case 15:
        item(15)->SetValue(value);
        // The reverse of the other locks: the typed list belongs to 列表 columns, so a data source
        // locks it.
        item(15)->SetReadOnly(listKindIsData());
        break;
      case 17:
      case 18:
        // The entry holds a name, while a choice item holds a number. The name becomes the single
        // choice under 1 and 1 is selected, which makes the item show it. The list is emptied
        // first so that a repeated entry leaves one choice.
        item(target)->ClearChoices();
        item(target)->AddChoice(value, 1);
        item(target)->SetValue(1);
        item(target)->SetReadOnly(!listKindIsData());
        break;
      default:
        item(target)->SetValue(value);
        break;
    }
  }
}

}  // namespace designer::properties
