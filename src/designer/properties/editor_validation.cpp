// Checks of names, preset data and sub-kinds, and what an accepted one changes.

#include "designer/properties/property_editor.h"
#include "designer/properties/row_rules.h"
#include "platform/automation/conversions.h"
#include "platform/automation/object.h"
#include "template/model/element_kinds.h"

namespace designer::properties {

using automation::Variant;
using ui::PropertyItem;
using namespace template_model;

namespace {

// Names become column names of the stored-bill tables: at most 40 characters with a Chinese
// character counting two, made of letters, Chinese characters, digits and "_".
bool IsUsableName(const QString& name) {
  int width = 0;
  // Walking code points rather than UTF-16 units tests a rare Chinese character stored as a
  // surrogate pair as one letter; its halves alone are no letters and would have the name refused.
  for (const char32_t c : name.toUcs4()) {
    const QChar::Category category = QChar::category(c);
    const bool letter = category == QChar::Letter_Uppercase || category == QChar::Letter_Lowercase ||
                        category == QChar::Letter_Other || category == QChar::Letter_Titlecase;
    if (!letter && !QChar::isDigit(c) && c != U'_') return false;
    // Everything past ASCII counts two, an accented letter or a full-width digit as well: 20
    // Chinese characters make 40 and pass, 21 make 42 and fail, "金额1" makes 5.
    width += c > 0x7F ? 2 : 1;
  }
  return width <= 40;
}

QString Quoted(const QString& prefix, const QString& name, const QString& suffix) {
  return prefix + QLatin1Char('"') + name + QLatin1Char('"') + suffix;
}

// An identity number may end in X.
bool IsIdentityNumber(const QString& text) {
  // One final X of either case is taken off before the digits are tested: "12x" passes as "12",
  // "1X2" fails, and a lone "X" leaves nothing and fails.
  const QString digits = text.endsWith(QLatin1Char('X'), Qt::CaseInsensitive) ? text.chopped(1) : text;
  return !digits.isEmpty() && std::all_of(digits.begin(), digits.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

}  // namespace

void PropertyEditor::Refuse(const QString& message, SheetPlace place, const QString& column) {
  Warn(message);
  PropertyItem* item = At(place);
  if (!item) return;
  sheet_.Grid().Select(item);
  // The shown value is read back from the row, so a refusal has to come before anything is stored
  // in that column.
  if (!column.isEmpty()) item->SetValue(ToShown(Column(column)));
}

// The first check that fails ends the branch with nothing changed yet. The test for an empty name
// has to stay first: a later one reads the first character, and IsUsableName lets an empty name
// through.
PropertyEditor::End PropertyEditor::ValidateName(PropertyItem* item) {
  const QString name = item->Value().toString();
  const QString old = designer_.NameListText();
  const QString column = QStringLiteral("控件名称");
  if (name.isEmpty()) {
    Refuse(QStringLiteral("名称不能为空！"), place::k名称, column);
    return End::Final;
  }
  // Another entry of the same name, also one differing only in letter case ("<无>" included).
  const QStringList names = designer_.NameList();
  for (int i = 0; i < names.size(); ++i) {
    // The entry being renamed is passed over, so typing its own name again or changing just its
    // letter case is accepted.
    if (i == designer_.NameListIndex() || names[i].compare(name, Qt::CaseInsensitive) != 0) continue;
    Refuse(Quoted(QStringLiteral("名称"), name, QStringLiteral("已被使用！")), place::k名称, column);
    return End::Final;
  }
  // Codes up to 64 take in the blank, the digits and "@", while "A" is 65 and "_" is 95: "1号" is
  // refused here and "_1" goes on.
  if (name.at(0).unicode() <= 64) {
    Refuse(Quoted(QStringLiteral("名称"), name, QStringLiteral("不合法，请重设！")), place::k名称, column);
    return End::Final;
  }
  if (name.contains(QLatin1Char(' '))) {
    Refuse(Quoted(QStringLiteral("名称"), name, QStringLiteral("含有空格不合法，请重设！")), place::k名称, column);
    return End::Final;
  }
  if (!IsUsableName(name)) {
    Refuse(Quoted(QStringLiteral("名称"), name, QStringLiteral("不合法，请重设！")), place::k名称, column);
    return End::Final;
  }
  // Scripts reach the window as "My": an element of that name would hide it from them.
  if (name.compare(QStringLiteral("My"), Qt::CaseInsensitive) == 0) {
    Refuse(Quoted(QStringLiteral("名称"), name, QStringLiteral("是脚本保留的名称，请重设！")), place::k名称, column);
    return End::Final;
  }
  // The old control is removed under the old name, which was read before the list entry changes,
  // and the row takes the new name before the control is created again from it.
  designer_.RenameEntry(ControlName(old), ControlName(name));
  designer_.RemoveControl(ControlName(old));
  designer_.SetNameListEntry(designer_.NameListIndex(), name);
  Store(column, name);
  designer_.CreateElementControl();
  designer_.ShowNameWithoutSheet(name);
  return End::Final;
}

PropertyEditor::End PropertyEditor::ValidatePreset(PropertyItem* item) {
  const QString text = item->Value().toString();
  const Variant value(text);
  const QString kind = Kind();
  const Variant format = Column(QStringLiteral("MT1"));
  const bool number = automation::IsNumeric(value);
  QString refusal;
  if (!text.isEmpty()) {
    // A 标签 or 编辑框 whose MT1 is 0 or 13 takes free text. A 间隔框 whose MT1 is 1 takes "12X" besides
    // plain numbers.
    if ((kind == k标签 || kind == k编辑框) && IsOther(format, 0) && IsOther(format, 13) && !number)
      refusal = QStringLiteral("预置数据必须为数字格式！");
    else if (kind == k间隔框 && !(IsEqual(format, 1) ? number || IsIdentityNumber(text) : number))
      refusal = QStringLiteral("预置数据必须为数字格式！");
    else if (kind == k金额明细 && !number)
      refusal = QStringLiteral("预置数据必须为数字格式！");
    else if (kind == k日期 && !automation::IsDate(value))
      refusal = QStringLiteral("预置数据必须为日期格式！");
  }
  if (!refusal.isEmpty()) {
    Refuse(refusal, {place::k显示, 2}, QStringLiteral("M预置数据"));
    return End::Final;
  }
  // Kinds other than these three keep the value in the row, with no member set on the control.
  if (kind == k标签 || kind == k二维码) Let(QStringLiteral("Value"), value);
  else if (kind == k按钮) Let(QStringLiteral("Caption"), value);
  Store(QStringLiteral("M预置数据"), value);
  return End::Final;
}

PropertyEditor::End PropertyEditor::ApplyKindChange(PropertyItem* item) {
  const QString kind = Kind();
  if (kind == k检查框) {
    const QString marks = item->Value().toString();
    if (marks.size() < 2 || marks.size() > 3) {
      Refuse(QStringLiteral("类型只能必须为两个或三个字符！"), {place::k显示, 3}, QString());
      return End::Final;
    }
    Let(QStringLiteral("CtlStyle"), marks);
    Store(QStringLiteral("MT1"), marks);
  } else if (kind == k间隔框) {
    const int sub = item->Value().toInt();
    // Sub-kind 0 locks the cell count and opens the five digit items; each other sub-kind does the
    // reverse.
    At(place::k编码个数)->SetReadOnly(sub == 0);
    for (SheetPlace digit : {place::k间隔最高位, place::k间隔最低位, place::k间隔前缀, place::k全封口, place::k间隔显示标签})
      At(digit)->SetReadOnly(sub != 0);
    PropertyItem* labelWidth = At(place::k间隔标签宽度);
    // The label width, the third background choice and the border are opened again first, since
    // the sub-kind just left may have locked or removed them; the cases below then take away what
    // the new one lacks.
    labelWidth->SetReadOnly(false);
    PropertyItem* background = At(place::k背景样式);
    // The count guards against a duplicate: coming from sub-kind 1 there are two choices and the
    // third is added back, coming from 0 there are three already.
    if (background->Choices().size() == 2) background->AddChoice(QStringLiteral("标签透明"), 2);
    At(place::k显示边框)->SetReadOnly(false);
    // Starting values for sub-kinds other than 0 and 1: 6 cells with a label width of 5. Sub-kind
    // 0 gets 0 and 20, sub-kind 1 gets 18 and 0, whatever the sheet showed before.
    int count = 6, width = 5;
    if (sub == 0) {
      count = 0, width = 20;
    } else if (sub == 1) {
      count = 18, width = 0;
      labelWidth->SetReadOnly(true);
      background->RemoveChoice(3);
    } else {
      At(place::k显示边框)->SetReadOnly(true);
    }
    At(place::k编码个数)->SetValue(count);
    labelWidth->SetValue(width);
    Let(QStringLiteral("NumberCount"), Variant(int16_t(count)));
    Store(QStringLiteral("MT2"), Variant(int32_t(count)));
    Let(QStringLiteral("LabelWidth"), Variant(int16_t(width)));
    Store(QStringLiteral("MT7"), Variant(int32_t(width)));
    Let(QStringLiteral("CtlStyle"), Variant(int16_t(sub)));
    Store(QStringLiteral("MT1"), Variant(int32_t(sub)));
  } else if (kind == k二维码) {
    const int sub = item->Value().toInt();
    Let(QStringLiteral("CodeType"), Variant(int16_t(sub)));
    Store(QStringLiteral("MT1"), Variant(int32_t(sub)));
    // The preset data are emptied rather than given a sample, which would print on every bill that
    // brings no data of its own; the control shows its own sample of the new type meanwhile.
    At({place::k显示, 2})->SetValue(QString());
    Store(QStringLiteral("M预置数据"), Variant(QString()));
    At(place::k样式)->SetReadOnly(sub == 0);
    At(place::k显示数据)->SetReadOnly(sub == 0);
    for (int i = place::kFirstQrItem; i <= place::kLastQrItem; ++i) At({place::k显示, i})->SetReadOnly(sub != 0);
  }
  return End::Final;
}

}  // namespace designer::properties
