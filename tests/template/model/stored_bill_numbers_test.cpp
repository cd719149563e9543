// Bill numbers of a template's stored bills: the greatest number stored (judged over the values that
// are numbers), and the one check every road writing stored bills passes: no two stored bills carry
// one number.
#include <gtest/gtest.h>

#include <QStringList>
#include <optional>

#include "account_fixture.h"
#include "platform/data/sql_quote.h"
#include "template/model/stored_bill_numbers.h"

namespace {

using template_model::NumberedBill;

// The SQL texts below spell this name out inside the table name 票据查询_收据, so the two have to be
// changed together.
const QString kTemplate = QStringLiteral("收据");

// Each test gets its own account with one template and two text boxes, of which just 编号 is
// formatted as a number. 备注 is there to show that a plain text column is left out.
class StoredBillNumbers : public ::testing::Test {
 protected:
  // The template is added first because the columns are added to its table of stored bills.
  void SetUp() override {
    account.AddTemplate(kTemplate);
    account.Db().Execute(QStringLiteral("ALTER TABLE [票据查询_收据] ADD COLUMN 编号 TEXT(50)"));
    account.Db().Execute(QStringLiteral("ALTER TABLE [票据查询_收据] ADD COLUMN 备注 TEXT(50)"));
    Element(QStringLiteral("编号"), QStringLiteral("编辑框"), QStringLiteral("10"));
    Element(QStringLiteral("备注"), QStringLiteral("编辑框"), QStringLiteral("0"));  // plain text, no number
  }
  // The format goes into MT1, the column that here sets a numbered text box ("10") apart from a
  // plain one ("0").
  void Element(const QString& name, const QString& kind, const QString& format) {
    account.Db().Execute(QStringLiteral("INSERT INTO 模板明细表 (票据模板名称, 控件名称, M控件类型, MT1) VALUES (%1, %2, %3, %4)")
                             .arg(data::SqlText(kTemplate), data::SqlText(name), data::SqlText(kind), data::SqlText(format)));
  }
  // Both columns get the same text, as %1 stands twice in the statement. The bills are inserted in
  // list order into an empty table, and the clash cases count on the IDs 1, 2 and so on that
  // follow.
  void Store(const QStringList& numbers) {
    for (const QString& number : numbers)
      account.Db().Execute(QStringLiteral("INSERT INTO [票据查询_收据] (编号, 备注) VALUES (%1, %1)").arg(data::SqlText(number)));
  }
  template_test::AccountSet account;
};

// A template that doesn't exist gives an empty list, not an error.
TEST_F(StoredBillNumbers, NumberedColumnsAreTheTextBoxesFormattedAsNumbers) {
  EXPECT_EQ(template_model::NumberedColumns(account.Db(), kTemplate), QStringList{QStringLiteral("编号")});
  EXPECT_TRUE(template_model::NumberedColumns(account.Db(), QStringLiteral("没有的模板")).isEmpty());
}

struct GreatestCase {
  const char* why;
  QStringList stored;
  std::optional<QString> greatest;
};

// The fixture is already a ::testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class GreatestNumber : public StoredBillNumbers, public ::testing::WithParamInterface<GreatestCase> {};

// The result is the stored text itself, so leading zeros survive: "0042" is expected, not 42.
TEST_P(GreatestNumber, IsJudgedOverTheValuesThatAreNumbers) {
  const GreatestCase& c = GetParam();
  SCOPED_TRACE(c.why);
  Store(c.stored);
  EXPECT_EQ(template_model::GreatestStoredNumber(account.Db(), kTemplate, QStringLiteral("编号")), c.greatest);
}

// Compared as plain text, "9" would beat "10". The last pair differs by one digit in length and is
// too large for 64 bits, so converting to an integer would fail there.
INSTANTIATE_TEST_SUITE_P(
    Cases, GreatestNumber,
    ::testing::Values(
        GreatestCase{"no stored bill: no number", {}, std::nullopt},
        GreatestCase{"10 comes after 9", {"9", "10", "8"}, QStringLiteral("10")},
        GreatestCase{"a voided bill's text is no number and changes nothing", {"0041", "作废", "0042"}, QStringLiteral("0042")},
        GreatestCase{"a text of letters before the digits orders as text", {"NO0099", "NO0100", "NO0098"}, QStringLiteral("NO0100")},
        GreatestCase{"texts without digits only: no number", {"作废", "空白"}, std::nullopt},
        GreatestCase{"digits beyond any machine number still compare", {"99999999999999999999", "100000000000000000000"},
                     QStringLiteral("100000000000000000000")}));

struct ClashCase {
  const char* why;
  QStringList stored;  // IDs 1, 2, … in this order
  // The bills written in one save, judged together with the stored ones.
  std::vector<NumberedBill> bills;
  std::optional<QString> refusal;
};

// ID 0 marks a bill that isn't stored yet; other IDs refer to stored bills. A removed bill is one
// the same save deletes.
NumberedBill Bill(int64_t id, const QString& number, bool removed = false) {
  NumberedBill bill{id, {}, {}, removed};
  bill.numbers.insert(QStringLiteral("编号"), number);
  return bill;
}
// The name appears in the refusal, so that two new bills, both without an ID, can be told apart.
NumberedBill NewBill(const QString& name, const QString& number) {
  NumberedBill bill = Bill(0, number);
  bill.name = name;
  return bill;
}

class NumberClash : public StoredBillNumbers, public ::testing::WithParamInterface<ClashCase> {};

// The check returns the full message for the user, or nothing when the save may go ahead, so the
// wording is compared as well.
TEST_P(NumberClash, RefusesANumberAnotherBillHoldsNamingBoth) {
  const ClashCase& c = GetParam();
  SCOPED_TRACE(c.why);
  Store(c.stored);
  EXPECT_EQ(template_model::NumberClash(account.Db(), kTemplate, c.bills), c.refusal);
}

// What counts is who holds a number after the save. In the swap, bill 1 may take 0002 because bill
// 2 gives it up in the same save; when bill 2 is written again with 0002, bill 1 is refused. A
// bill keeping its own number is accepted even if another already shares it, so old duplicates
// don't block saving.
INSTANTIATE_TEST_SUITE_P(
    Cases, NumberClash,
    ::testing::Values(
        ClashCase{"a new bill with a free number", {"0001"}, {Bill(0, "0002")}, std::nullopt},
        ClashCase{"a new bill with a stored number",
                  {"0001", "0002"},
                  {Bill(0, "0002")},
                  QStringLiteral("[编号]中的编号“0002”已被ID为2的票据使用，新票据不能再用这个编号。请输入另一个编号，没有保存。")},
        ClashCase{"a stored bill typed over with another bill's number",
                  {"0001", "0002"},
                  {Bill(1, "0002")},
                  QStringLiteral("[编号]中的编号“0002”已被ID为2的票据使用，ID为1的票据不能再用这个编号。请输入另一个编号，没有保存。")},
        ClashCase{"a stored bill written again keeps its number", {"0001", "0002"}, {Bill(2, "0002")}, std::nullopt},
        ClashCase{"a number two bills held already is kept by the one written", {"0007", "0007"}, {Bill(1, "0007")}, std::nullopt},
        ClashCase{"two bills swap their numbers in one save", {"0001", "0002"}, {Bill(1, "0002"), Bill(2, "0001")}, std::nullopt},
        ClashCase{"a bill deleted in the same save gives its number up",
                  {"0001", "0002"},
                  {Bill(2, "0002", true), Bill(1, "0002")},
                  std::nullopt},
        ClashCase{"two new bills with one number",
                  {},
                  {NewBill(QStringLiteral("第1行的新票据"), "0005"), NewBill(QStringLiteral("第2行的新票据"), "0005")},
                  QStringLiteral("[编号]中的编号“0005”已被第1行的新票据使用，第2行的新票据不能再用这个编号。请输入另一个编号，没有保存。")},
        ClashCase{"a bill written takes the number of one written beside it that keeps it",
                  {"0001", "0002"},
                  {Bill(2, "0002"), Bill(1, "0002")},
                  QStringLiteral("[编号]中的编号“0002”已被ID为2的票据使用，ID为1的票据不能再用这个编号。请输入另一个编号，没有保存。")},
        ClashCase{"an empty number takes nothing", {"", "0001"}, {Bill(0, "")}, std::nullopt}));

// Only numbered columns are bill numbers: two bills may share any other text.
TEST_F(StoredBillNumbers, OtherColumnsMayHoldOneTextTwice) {
  // Store also put 0001 into 备注, so the new bill repeats a stored text there while its own 编号 is
  // free.
  Store({QStringLiteral("0001")});
  NumberedBill bill = Bill(0, QStringLiteral("0002"));
  bill.numbers.insert(QStringLiteral("备注"), QStringLiteral("0001"));
  EXPECT_EQ(template_model::NumberClash(account.Db(), kTemplate, {bill}), std::nullopt);
}

}  // namespace
