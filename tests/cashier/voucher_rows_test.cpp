// The rules of one cashier row, and the texts the entry grid stores and shows.

#include <gtest/gtest.h>

#include "cashier/voucher_rows.h"
#include "platform/automation/vb_dates.h"

namespace {

using automation::Variant;
using cashier::BookPeriods;
using cashier::VoucherLine;

Variant Day(int y, int m, int d) { return Variant::Date(automation::ToOleDate(y, m, d)); }
Variant Cy(double amount) { return Variant::CurrencyFromDouble(amount); }
const Variant kNull = Variant::Null();

struct LineCase {
  VoucherLine line;
  const char* warning;  // "" when the row passes
  const char* why;
};

// Book started January 2016, January to April closed, May open.
const BookPeriods kPeriods{QDate(2016, 1, 1), QDate(2016, 5, 1)};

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
      {{kNull, kNull, kNull, Variant::String("收"), kNull}, "第2行的日期为空！", "the first broken rule is named"},
  };
}

TEST(VoucherRows, EachRuleIsNamedWithItsRow) {
  for (const LineCase& c : Cases())
    EXPECT_EQ(cashier::CheckLine(2, c.line, kPeriods), QString::fromUtf8(c.warning)) << c.why;
}

TEST(VoucherRows, BooksOfTheEntryCaptions) {
  const std::pair<const char*, const char*> cases[] = {
      {"现金日记账录入", "现金日记账"}, {"银行日记账录入", "银行日记账"}, {"银行对账单录入", "银行对账单"},
      {"银行期初未达账录入", "银行日记账"}, {"企业期初未达账录入", "银行对账单"}};
  for (const auto& [caption, book] : cases)
    EXPECT_EQ(cashier::BookOfEntryCaption(QString::fromUtf8(caption)), QString::fromUtf8(book)) << caption;
  EXPECT_TRUE(cashier::IsOpeningItemsCaption(QStringLiteral("企业期初未达账录入")));
  EXPECT_FALSE(cashier::IsOpeningItemsCaption(QStringLiteral("银行对账单录入")));
}

TEST(VoucherRows, OpeningItemsAreDatedOnTheLastDayBeforeTheAccountsMonth) {
  EXPECT_EQ(cashier::OpeningItemDate(QDate(2016, 3, 15)), QDate(2016, 2, 29));
  EXPECT_EQ(cashier::OpeningItemDate(QDate(2016, 1, 1)), QDate(2015, 12, 31));
}

TEST(VoucherRows, TypedTextsBecomeFieldValuesOrAreRefused) {
  using cashier::FieldValueOfText;
  EXPECT_EQ(FieldValueOfText(cashier::k借方金额, QStringLiteral("1,234.50"))->rawCurrency(), 12345000);
  EXPECT_TRUE(FieldValueOfText(cashier::k贷方金额, QString())->isNull());
  EXPECT_FALSE(FieldValueOfText(cashier::k借方金额, QStringLiteral("一百")));
  EXPECT_EQ(FieldValueOfText(cashier::k凭证号, QStringLiteral("12"))->toLong(), 12);
  EXPECT_FALSE(FieldValueOfText(cashier::k凭证号, QStringLiteral("3000000000"))) << "beyond 32 bits";
  EXPECT_FALSE(FieldValueOfText(cashier::k凭证号, QStringLiteral("12a")));
  EXPECT_EQ(automation::FromOleDate(FieldValueOfText(cashier::k日期, QStringLiteral("2016-7-5"))->toDate()).date(), QDate(2016, 7, 5));
  EXPECT_FALSE(FieldValueOfText(cashier::k日期, QStringLiteral("2016-02-30")));
  EXPECT_EQ(FieldValueOfText(cashier::k摘要, QStringLiteral("房租"))->toString(), QStringLiteral("房租"));
  EXPECT_FALSE(FieldValueOfText(cashier::kID, QStringLiteral("5")));
}

TEST(VoucherRows, StoredValuesAreShownAsTheGridShowsThem) {
  using cashier::FieldDisplayText;
  EXPECT_EQ(FieldDisplayText(cashier::k日期, Day(2016, 7, 5)), QStringLiteral("2016-07-05"));
  EXPECT_EQ(FieldDisplayText(cashier::k借方金额, Cy(1234.5)), QStringLiteral("1,234.50"));
  EXPECT_EQ(FieldDisplayText(cashier::k借方金额, Cy(0)), QString()) << "a 0 amount shows empty";
  EXPECT_EQ(FieldDisplayText(cashier::k贷方金额, kNull), QString());
  EXPECT_EQ(FieldDisplayText(cashier::k会计期间, Variant::Double(2016.1)), QStringLiteral("2016.10"));
}

}  // namespace
