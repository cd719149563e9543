// The rules of one cashier row, and the texts the entry grid stores and shows.

#include <gtest/gtest.h>

#include "cashier/voucher_rows.h"
#include "platform/automation/vb_dates.h"

namespace {

using automation::Variant;
using cashier::BookPeriods;
using cashier::VoucherLine;

// Dates go in as OLE dates, as date columns hold them, not as QDate.
Variant Day(int y, int m, int d) { return Variant::Date(automation::ToOleDate(y, m, d)); }
Variant Cy(double amount) { return Variant::CurrencyFromDouble(amount); }
const Variant kNull = Variant::Null();

// One row, the warning expected for it and the reason the case exists. The row lists its date,
// debit, credit, voucher word and voucher number, and a trailing true marks an opening item; cases
// that leave it out are checked as ordinary rows.
struct LineCase {
  VoucherLine line;
  const char* warning;  // "" when the row passes
  const char* why;
};

// Book started January 2016, January to April closed, May open.
const BookPeriods kPeriods{QDate(2016, 1, 1), QDate(2016, 5, 1)};

// Each refused case breaks a single rule, except the last: it lacks the date, both amounts and the
// voucher number, and so fixes the order, the date being reported first. 30 April is refused for
// an ordinary row, while 29 April passes for an opening item.
std::vector<LineCase> Cases() {
  return {
      {{Day(2016, 5, 3), Cy(100), kNull, Variant::String(""), kNull}, "", "a debit alone"},
      {{Day(2016, 5, 3), Cy(100), Cy(0), Variant::String(""), kNull}, "", "a debit with a zero credit"},
      {{Day(2016, 5, 3), Cy(0), kNull, Variant::String(""), kNull}, "", "a zero debit counts as given"},
      {{Day(2016, 5, 3), kNull, Cy(50), Variant::String("记"), Variant::Long(12)}, "", "a credit with a voucher"},
      {{kNull, Cy(100), kNull, Variant::String(""), kNull}, "第2行的日期为空！", "no date"},
      {{Day(2016, 5, 3), kNull, kNull, Variant::String(""), kNull}, "第2行的借方金额和贷方金额全为空！", "neither amount"},
      {{Day(2016, 5, 3), Cy(100), Cy(50), Variant::String(""), kNull}, "第2行的借方金额和贷方金额同时输入！", "both amounts"},
      {{Day(2016, 5, 3), Cy(100), kNull, Variant::String("收"), kNull}, "第2行的凭证字已存在，必须同时输入凭证号！", "a word without number"},
      {{Day(2016, 5, 3), Cy(100), kNull, Variant::String(""), Variant::Long(12)}, "第2行的凭证号已存在，必须同时输入凭证字！", "a number without word"},
      {{Day(2016, 5, 3), Cy(100), kNull, kNull, Variant::Long(12)}, "第2行的凭证号已存在，必须同时输入凭证字！", "a number with a Null word"},
      {{Day(2016, 4, 30), Cy(100), kNull, Variant::String(""), kNull}, "第2行的日期2016-04-30在已结账的期间2016年04月内，当前期间为2016年05月！", "a closed month"},
      {{Day(2015, 12, 31), Cy(100), kNull, Variant::String(""), kNull, true}, "", "an opening item before the book"},
      {{Day(2016, 4, 29), Cy(100), kNull, Variant::String(""), kNull, true}, "",
       "an opening item dated in a closed month: its account's start decides, not the month"},
      {{kNull, kNull, kNull, Variant::String("收"), kNull}, "第2行的日期为空！", "the first broken rule is named"},
  };
}

TEST(VoucherRows, EachRuleIsNamedWithItsRow) {
  // Each case is checked as row 2, hence 第2行 in the warnings. A passing row gives an empty text,
  // and to Qt a null string and "" are equal.
  for (const LineCase& c : Cases())
    EXPECT_EQ(cashier::CheckLine(2, c.line, kPeriods), QString::fromUtf8(c.warning)) << c.why;
}

TEST(VoucherRows, BooksOfTheEntryCaptions) {
  // The two opening-item captions are crossed against their names: the bank's items belong to the
  // journal and the enterprise's to the statement.
  const std::pair<const char*, const char*> cases[] = {
      {"现金日记账录入", "现金日记账"}, {"银行日记账录入", "银行日记账"}, {"银行对账单录入", "银行对账单"},
      {"银行期初未达账录入", "银行日记账"}, {"企业期初未达账录入", "银行对账单"}};
  for (const auto& [caption, book] : cases)
    EXPECT_EQ(cashier::BookOfEntryCaption(QString::fromUtf8(caption)), QString::fromUtf8(book)) << caption;
  EXPECT_TRUE(cashier::IsOpeningItemsCaption(QStringLiteral("企业期初未达账录入")));
  EXPECT_FALSE(cashier::IsOpeningItemsCaption(QStringLiteral("银行对账单录入")));
}

TEST(VoucherRows, OpeningItemsAreDatedOnTheLastDayBeforeTheAccountsMonth) {
  // The day of the month plays no part: 15 March goes back to the end of February, the 29th in a
  // leap year, and 1 January to the last day of the year before.
  EXPECT_EQ(cashier::OpeningItemDate(QDate(2016, 3, 15)), QDate(2016, 2, 29));
  EXPECT_EQ(cashier::OpeningItemDate(QDate(2016, 1, 1)), QDate(2015, 12, 31));
}

TEST(VoucherRows, TypedTextsBecomeFieldValuesOrAreRefused) {
  using cashier::FieldValueOfText;
  // The result has three outcomes to keep apart: no value at all means refused, a Null value means
  // the cell was emptied, and anything else is what gets stored. 1,234.50 is 12345000 in
  // Currency's ten-thousandths.
  EXPECT_EQ(FieldValueOfText(cashier::k借方金额, QStringLiteral("1,234.50"))->rawCurrency(), 12345000);
  EXPECT_TRUE(FieldValueOfText(cashier::k贷方金额, QString())->isNull());
  EXPECT_FALSE(FieldValueOfText(cashier::k借方金额, QStringLiteral("一百")));
  EXPECT_EQ(FieldValueOfText(cashier::k凭证号, QStringLiteral("12"))->toLong(), 12);
  // The largest 32-bit number is 2,147,483,647; this one must be refused and not wrapped to a
  // negative voucher number.
  EXPECT_FALSE(FieldValueOfText(cashier::k凭证号, QStringLiteral("3000000000"))) << "beyond 32 bits";
  EXPECT_FALSE(FieldValueOfText(cashier::k凭证号, QStringLiteral("12a")));
  EXPECT_EQ(automation::FromOleDate(FieldValueOfText(cashier::k日期, QStringLiteral("2016-7-5"))->toDate()).date(), QDate(2016, 7, 5));
  EXPECT_FALSE(FieldValueOfText(cashier::k日期, QStringLiteral("2016-02-30")));
  EXPECT_EQ(FieldValueOfText(cashier::k摘要, QStringLiteral("房租"))->toString(), QStringLiteral("房租"));
  // The row's ID is no column to type into, so even a sound number is refused.
  EXPECT_FALSE(FieldValueOfText(cashier::kID, QStringLiteral("5")));
}

// A text typed into an amount or date cell, and what the cell stores: the value the clerk meant,
// or nothing at all (refused, the cell keeping its value).
struct TypedCase {
  // The column decides how the text is read: as an amount for 借方金额 and 贷方金额, as a day for 日期.
  int field;
  const char* typed;
  const char* stored;  // as the grid shows it, "∅" for Null; nullptr when refused
  const char* why;
};

// A comma counts only between groups of three digits with at most three before the first, so
// 12,345,678 is read while 1,50 and 1234,567 are refused. A third decimal is refused too, as
// rounding 0.001 would store a zero that nobody typed.
const TypedCase kTyped[] = {
    {cashier::k借方金额, "1,234.50", "1,234.50", "thousands grouped"},
    {cashier::k借方金额, "1234.5", "1,234.50", "not grouped at all"},
    {cashier::k借方金额, "12,345,678", "12,345,678.00", "several groups"},
    {cashier::k贷方金额, "1,5", nullptr, "a comma that groups no thousands is neither 15 nor 1.5"},
    {cashier::k贷方金额, "1,50", nullptr, "a group of two"},
    {cashier::k贷方金额, "1,2,3", nullptr, "commas between single digits"},
    {cashier::k借方金额, "1234,567", nullptr, "four digits before the comma"},
    {cashier::k借方金额, "1e3", nullptr, "an exponent"},
    {cashier::k借方金额, "0.001", nullptr, "a third decimal"},
    {cashier::k借方金额, "777", "777.00", "whole"},
    {cashier::k借方金额, "", "∅", "emptied"},
    {cashier::k日期, "2026-05-20", "2026-05-20", "the ISO form"},
    {cashier::k日期, "2026-5-20", "2026-05-20", "without leading zeros"},
    {cashier::k日期, "2026/5/20", "2026-05-20", "with slashes"},
    {cashier::k日期, "2026.5.20", "2026-05-20", "with points"},
    {cashier::k日期, "20260520", "2026-05-20", "eight digits"},
    {cashier::k日期, " 2016-01-15 ", "2016-01-15", "blanks around"},
    {cashier::k日期, "2016-02-30", nullptr, "no such day"},
    {cashier::k日期, "2016-13-01", nullptr, "no such month"},
    {cashier::k日期, "2016-01-15x", nullptr, "a letter after the date"},
    {cashier::k日期, "15/01/2016", nullptr, "the year last"},
    {cashier::k日期, "明天", nullptr, "words"},
    {cashier::k日期, "", "∅", "an empty date stays empty, never today"},
};

class TypedTexts : public ::testing::TestWithParam<TypedCase> {};

TEST_P(TypedTexts, AreStoredAsTypedOrRefused) {
  const TypedCase& c = GetParam();
  const std::optional<Variant> value = cashier::FieldValueOfText(c.field, QString::fromUtf8(c.typed));
  if (!c.stored) {
    // GoogleTest evaluates the message only when the check fails, that is when a value exists, so
    // *value is never read from an empty optional here.
    EXPECT_FALSE(value) << c.why << ": stored " << cashier::FieldDisplayText(c.field, *value).toStdString();
    return;
  }
  // It must stop the test here, because the next line dereferences the value.
  ASSERT_TRUE(value) << c.why;
  // Null gets a sign of its own, because the display text is empty for a Null amount and for a
  // stored zero alike.
  EXPECT_EQ(value->isNull() ? QStringLiteral("∅") : cashier::FieldDisplayText(c.field, *value), QString::fromUtf8(c.stored)) << c.why;
}

INSTANTIATE_TEST_SUITE_P(Cells, TypedTexts, ::testing::ValuesIn(kTyped));

TEST(VoucherRows, ARefusalNamesTheRowTheColumnAndWhatIsWrong) {
  // The row, the column and the refused text are all quoted, and the reason differs by mistake:
  // 1,5 is faulted for its comma, 1e3 for being no number.
  EXPECT_EQ(cashier::RefusedTextWarning(3, cashier::k贷方金额, QStringLiteral("1,5")),
            QStringLiteral("第3行的贷方金额“1,5”不是可以保存的金额：逗号只能每三位数字分隔一次，如1,234.50！"));
  EXPECT_EQ(cashier::RefusedTextWarning(1, cashier::k借方金额, QStringLiteral("1e3")),
            QStringLiteral("第1行的借方金额“1e3”不是数字：金额须填数字，如1234.56或1,234.56！"));
  EXPECT_EQ(cashier::RefusedTextWarning(1, cashier::k凭证号, QStringLiteral("99999999999")),
            QStringLiteral("第1行的凭证号“99999999999”太大：只能填-2147483648到2147483647之间的整数！"));
  // Twenty-three digits go beyond 64 bits as well, and must still be called too large rather than
  // not a whole number.
  EXPECT_EQ(cashier::RefusedTextWarning(1, cashier::k凭证号, QStringLiteral("12345678901234567890123")),
            QStringLiteral("第1行的凭证号“12345678901234567890123”太大：只能填-2147483648到2147483647之间的整数！"));
  EXPECT_EQ(cashier::RefusedTextWarning(1, cashier::k凭证号, QStringLiteral("2.5")), QStringLiteral("第1行的凭证号“2.5”不是整数！"));
  EXPECT_EQ(cashier::RefusedTextWarning(1, cashier::k凭证号, QStringLiteral("1e3")), QStringLiteral("第1行的凭证号“1e3”不是整数！"));
  EXPECT_EQ(cashier::RefusedTextWarning(2, cashier::k日期, QStringLiteral("2016-02-30")),
            QStringLiteral("第2行的日期“2016-02-30”不是日期：日期可输入为2016-07-05、2016-7-5、2016/7/5或20160705！"));
}

TEST(VoucherRows, StoredValuesAreShownAsTheGridShowsThem) {
  using cashier::FieldDisplayText;
  EXPECT_EQ(FieldDisplayText(cashier::k日期, Day(2016, 7, 5)), QStringLiteral("2016-07-05"));
  EXPECT_EQ(FieldDisplayText(cashier::k借方金额, Cy(1234.5)), QStringLiteral("1,234.50"));
  // This holds for the display alone; the row check still treats a stored zero as an amount given.
  EXPECT_EQ(FieldDisplayText(cashier::k借方金额, Cy(0)), QString()) << "a 0 amount shows empty";
  EXPECT_EQ(FieldDisplayText(cashier::k贷方金额, kNull), QString());
  // As a number 2016.10 is just 2016.1, so the display has to restore the second decimal, or
  // October would read like a one-digit month.
  EXPECT_EQ(FieldDisplayText(cashier::k会计期间, Variant::Double(2016.1)), QStringLiteral("2016.10"));
}

}  // namespace
