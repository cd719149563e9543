/*
 * Holds the rules for a single journal line and the conversions between what is typed in a cell
 * and what its field stores. FieldValueOfText turns a text into a value, RefusedTextWarning
 * explains a text that could not be stored, and FieldDisplayText turns a value back into cell
 * text. CheckLine judges a whole line once its fields are filled, and returns an empty string when
 * it passes. The functions keep no state between calls, so the batch can use them in any order.
 */
#include "cashier/voucher_rows.h"

#include <array>
#include <limits>

#include "cashier/amounts.h"
#include "dialogs/import_run.h"
#include "platform/automation/typed_dates.h"
#include "platform/automation/typed_numbers.h"
#include "platform/automation/vb_dates.h"

namespace cashier {

using automation::Variant;

// The names follow the numbering of the k constants, which is also the column order of the batch's
// query. An index outside the range gives a null string.
QString VoucherFieldName(int field) {
  static const std::array<QString, kVoucherFieldCount> names = {
      QStringLiteral("ID"),   QStringLiteral("所属窗体"), QStringLiteral("账户代码"), QStringLiteral("会计期间"), QStringLiteral("序号"),
      QStringLiteral("日期"), QStringLiteral("凭证字"),   QStringLiteral("凭证号"),   QStringLiteral("摘要"),     QStringLiteral("结算方式"),
      QStringLiteral("结算号"), QStringLiteral("借方金额"), QStringLiteral("贷方金额"), QStringLiteral("备注"),  QStringLiteral("制单人")};
  return field >= 0 && field < kVoucherFieldCount ? names[size_t(field)] : QString();
}

bool IsOpeningItemsCaption(const QString& caption) {
  return caption == QStringLiteral("银行期初未达账录入") || caption == QStringLiteral("企业期初未达账录入");
}

QString BookOfEntryCaption(const QString& caption) { return dialogs::JournalWindowName(caption); }

// The last day of the month before the start: an account started on 2016-03-15 gets 2016-02-29.
QDate OpeningItemDate(const QDate& accountStart) { return QDate(accountStart.year(), accountStart.month(), 1).addDays(-1); }

namespace {

bool Given(const Variant& v) { return !v.isNull() && !v.isEmpty(); }
bool GivenText(const Variant& v) { return Given(v) && !v.toString().isEmpty(); }
// Zero counts as given but not as nonzero, so a line with debit 100 and credit 0 is not taken as
// having both sides.
bool NonZero(const Variant& v) { return Given(v) && MoneyOf(v) != 0; }

// Drops any time of day. Callers test Given first, since a missing value has no date to convert.
QDate DateOf(const Variant& v) { return automation::FromOleDate(v.toDate()).date(); }

}  // namespace

// The order matters: the date must be known to be present before it is converted further down, and
// the first broken rule is the one reported.
QString CheckLine(int n, const VoucherLine& line, const BookPeriods& periods) {
  const QString row = QStringLiteral("第%1行").arg(n);
  if (!Given(line.日期)) return row + QStringLiteral("的日期为空！");
  // Only missing amounts fail here; a line whose single amount is a typed 0 goes on to the next
  // tests.
  if (!Given(line.借方金额) && !Given(line.贷方金额)) return row + QStringLiteral("的借方金额和贷方金额全为空！");
  if (NonZero(line.借方金额) && NonZero(line.贷方金额)) return row + QStringLiteral("的借方金额和贷方金额同时输入！");
  // An empty 凭证字 counts as missing, but a 凭证号 of 0 counts as given. The two tests together demand
  // both or neither.
  if (GivenText(line.凭证字) && !Given(line.凭证号)) return row + QStringLiteral("的凭证字已存在，必须同时输入凭证号！");
  if (!GivenText(line.凭证字) && Given(line.凭证号)) return row + QStringLiteral("的凭证号已存在，必须同时输入凭证字！");
  for (const auto& [amount, name] : {std::pair{&line.借方金额, QStringLiteral("借方金额")}, std::pair{&line.贷方金额, QStringLiteral("贷方金额")}})
    if (Given(*amount) && !IsWholeCents(MoneyOf(*amount))) return row + QStringLiteral("的%1最多只能有两位小数！").arg(name);
  const QDate date = DateOf(line.日期);
  if (!line.openingItem && periods.current.isValid() && date < periods.start)
    return row + QStringLiteral("的日期%1在出纳启用期间%2之前！").arg(date.toString(QStringLiteral("yyyy-MM-dd")), MonthText(periods.start));
  // The start day itself is allowed; only earlier days are refused. An invalid start date, as when
  // none was found, switches the test off.
  if (!line.openingItem && line.accountStart.isValid() && date < line.accountStart)
    return row + QStringLiteral("的日期%1在账户%2的启用日期%3之前！")
                     .arg(date.toString(QStringLiteral("yyyy-MM-dd")), line.account, line.accountStart.toString(QStringLiteral("yyyy-MM-dd")));
  // Opening items belong to no month: whether they may still change is their account's matter
  // (ClosedOpeningItemsRefusal), whatever day before its start they are dated.
  if (!line.openingItem && periods.Closed(date))
    return row + QStringLiteral("的日期%1在已结账的期间%2内，当前期间为%3！")
                     .arg(date.toString(QStringLiteral("yyyy-MM-dd")), MonthText(date), MonthText(periods.current));
  return QString();
}

std::optional<QDate> ReadTypedDate(const QString& text) {
  // The forms every grid takes; a journal line holds a day, so a typed time is refused.
  const std::optional<QString> cell = automation::TypedDateCellText(text);
  // A plain day in the form yyyy-MM-dd has exactly ten characters, so the length separates it from
  // a text that carries a time.
  if (!cell || cell->size() != 10) return std::nullopt;
  return QDate::fromString(*cell, QStringLiteral("yyyy-MM-dd"));
}

// The result has three meanings: nullopt is a text the field cannot hold, Null is a cell that was
// cleared, and anything else is the value to store. Callers must not treat the first two alike,
// because clearing a cell is a valid entry.
std::optional<Variant> FieldValueOfText(int field, const QString& text) {
  const QString trimmed = text.trimmed();
  switch (field) {
    case k借方金额:
    case k贷方金额: {
      if (trimmed.isEmpty()) return Variant::Null();
      const std::optional<Money> amount = ReadEntryAmount(trimmed);
      if (!amount) return std::nullopt;
      return Variant::Currency(*amount);
    }
    case k凭证号:
    case k序号: {
      if (trimmed.isEmpty()) return Variant::Null();
      bool ok = false;
      // 2147483647 is accepted; 2147483648 does not fit and is refused, as is 12.5.
      const int number = trimmed.toInt(&ok);  // 32-bit, as the column
      if (!ok) return std::nullopt;
      return Variant::Long(number);
    }
    case k会计期间: {
      if (trimmed.isEmpty()) return Variant::Null();
      bool ok = false;
      const double period = trimmed.toDouble(&ok);
      if (!ok) return std::nullopt;
      return Variant::Double(period);
    }
    case k日期: {
      if (trimmed.isEmpty()) return Variant::Null();
      const std::optional<QDate> date = ReadTypedDate(trimmed);
      if (!date) return std::nullopt;
      return Variant::Date(automation::ToOleDate(date->year(), date->month(), date->day()));
    }
    case kID:
      return std::nullopt;  // the row's identity is never typed
    default:
      // Text fields keep the text as typed, outer spaces included; the trimmed copy serves only
      // the other fields. Length is not tested here but in VoucherBatch::Accepts.
      return Variant::String(text);
  }
}

QString RefusedTextWarning(int row, int field, const QString& text) {
  const QString head = QStringLiteral("第%1行的%2“%3”").arg(row).arg(VoucherFieldName(field), text.trimmed());
  switch (field) {
    case k借方金额:
    case k贷方金额:
      // Where no particular fault is found, the amount is reported as not being a number.
      switch (EntryAmountFault(text).value_or(AmountFault::NoNumber)) {
        // A comma that groups no thousands ("1,5") is named as what is wrong: the digits alone would pass.
        case AmountFault::LoneComma: return head + QStringLiteral("不是可以保存的金额：逗号只能每三位数字分隔一次，如1,234.50！");
        case AmountFault::Places: return head + QStringLiteral("不是可以保存的金额：金额最多两位小数！");
        case AmountFault::TooLarge:
          return head + QStringLiteral("不是可以保存的金额：金额太大，绝对值不超过%1！").arg(AmountText(kMaxEntryAmount));
        case AmountFault::NoNumber: break;
      }
      return head + QStringLiteral("不是数字：金额须填数字，如1234.56或1,234.56！");
    case k凭证号:
    case k序号: {
      // A whole number past what the column holds is named as too large, not as no whole number.
      const std::optional<QString> plain = automation::TypedNumberCellText(text);
      // Only digits written plainly reach the size test. For 3000000000 the wider type holds the
      // number and the comparison finds it too large; a still longer one fails the conversion and
      // gets the same message. 12.5 skips the block and is called not whole.
      if (plain && !plain->isEmpty() && !plain->contains(u'.') && *plain == text.trimmed()) {
        bool fits = false;
        const qlonglong number = plain->toLongLong(&fits);
        if (!fits || number > std::numeric_limits<int>::max() || number < std::numeric_limits<int>::min())
          return head + QStringLiteral("太大：只能填-2147483648到2147483647之间的整数！");
      }
      return head + QStringLiteral("不是整数！");
    }
    case k日期: return head + QStringLiteral("不是日期：日期可输入为2016-07-05、2016-7-5、2016/7/5或20160705！");
    default: return head + QStringLiteral("太长或不能保存！");
  }
}

// A zero amount shows as an empty cell, just like a missing one. The text is therefore not an
// exact inverse of FieldValueOfText, which reads an empty amount as Null.
QString FieldDisplayText(int field, const Variant& value) {
  if (!Given(value)) return QString();
  switch (field) {
    case k日期:
      return DateOf(value).toString(QStringLiteral("yyyy-MM-dd"));
    case k借方金额:
    case k贷方金额: {
      const Money amount = MoneyOf(value);
      return amount == 0 ? QString() : AmountText(amount);
    }
    case k会计期间:
      return PeriodText(value.toDouble());
    default:
      return value.toString();
  }
}

}  // namespace cashier
