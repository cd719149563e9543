// Accounts and their adjusted opening balances, on a real account set.

#include "cashier/account_store.h"
#include "cashier/cashier_fixture.h"
#include "cashier/opening_balances.h"
#include "platform/data/connection.h"

namespace {

using cashier::AccountInput;
using cashier::Money;

// Whole yuan as Money. The expectations below add 5000 for fifty fen (2,500.50 is Yuan(2500) +
// 5000), so they rest on kMoneyUnit being 10000; another unit would break them.
constexpr Money Yuan(long long yuan) { return yuan * cashier::kMoneyUnit; }

// Both opening balances go in as text, just as typed, so parsing them is part of what SaveAccount
// is tested for. The start date is fixed at 1 January 2016, and the voucher dates in the tests are
// chosen around it.
AccountInput Bank(const QString& code, const QString& journal, const QString& statement) {
  return {cashier::kBankKind, code, QStringLiteral("工行基本户"), QStringLiteral("人民币"), QStringLiteral("工商银行"),
          QStringLiteral("6222 0001"), journal, statement, QDate(2016, 1, 1)};
}

class Accounts : public cashier_test::AccountSetTest {
 protected:
  // The code is matched as text, so an account saved as 01 is not found by asking for 1. The
  // column name is put into the SQL as it stands.
  Money Stored(const QString& column, const QString& code) const {
    return Scalar(QStringLiteral("SELECT %1 FROM 账户管理 WHERE 账户代码='%2'").arg(column, code)).toCurrency();
  }
};

// The worked examples of the adjusted-balance rule: each row gives the opening items dated
// before the start of the book, the two opening balances and the adjusted balances expected.
struct AdjustCase {
  const char* why;
  const char* kind;
  // Amounts are text, with an empty string for the side that is not used.
  std::vector<std::tuple<const char*, QDate, const char*, const char*>> items;  // book, date, debit, credit
  const char* journal;
  const char* statement;
  Money expectedJournal, expectedStatement;
};

// Each case runs the whole way: vouchers, then SaveAccount, then the stored balances. Statement
// credits raise the journal's balance and statement debits lower it; journal debits raise the
// statement's. In the first case the journal is 10,000 + 3,000 - 1,000 = 12,000 and the statement
// 11,500 + 500 = 12,000.
TEST_F(Accounts, AdjustedBalancesFollowTheOpeningItems) {
  // The last day before the start date Bank() gives. A voucher dated on the start date itself is
  // already left out, as the fourth case shows.
  const QDate before(2015, 12, 31);
  const std::vector<AdjustCase> cases = {
      {"statement lines crediting 3,000 and debiting 1,000, journal rows debiting 500",
       "银行存款",
       {{"银行对账单", before, "", "3000"}, {"银行对账单", before, "1000", ""}, {"银行日记账", before, "500", ""}},
       "10,000.00", "11,500.00", Yuan(12000), Yuan(12000)},
      {"no opening items", "银行存款", {}, "10000", "11500", Yuan(10000), Yuan(11500)},
      {"statement credit 500, journal debit 200",
       "银行存款",
       {{"银行对账单", before, "", "500"}, {"银行日记账", before, "200", ""}},
       "800", "900", Yuan(1300), Yuan(1100)},
      {"items on or after the first day of the start period are not summed",
       "银行存款",
       {{"银行对账单", QDate(2016, 1, 1), "", "700"}, {"银行日记账", QDate(2016, 2, 1), "300", ""}},
       "800", "900", Yuan(800), Yuan(900)},
      {"a cash account takes no sums and has no statement side",
       "现金",
       {{"银行对账单", before, "", "3000"}},
       "2,500.50", "11500", Yuan(2500) + 5000, 0},
  };
  int code = 1000;
  for (const AdjustCase& c : cases) {
    // All cases share one account set, so each takes a code of its own, from 1001 up; otherwise
    // the vouchers of earlier cases would be summed again and the code would be refused as a
    // duplicate.
    const QString account = QString::number(++code);
    // The vouchers must be there before the account is saved, because the save works out and
    // stores the adjusted balances.
    for (const auto& [book, date, debit, credit] : c.items)
      AddVoucher(QString::fromUtf8(book), account, date, QString::fromLatin1(debit), QString::fromLatin1(credit));
    AccountInput input = Bank(account, QString::fromUtf8(c.journal), QString::fromUtf8(c.statement));
    // Bank() always sets the bank kind; the cash case needs it replaced.
    input.kind = QString::fromUtf8(c.kind);
    const auto connection = Connect();
    // No id means a new account, and an empty string means it was stored; otherwise the result is
    // the message for the user.
    ASSERT_EQ(cashier::SaveAccount(*connection, std::nullopt, input), QString()) << c.why;
    EXPECT_EQ(Stored(QStringLiteral("日记账调整后余额"), account), c.expectedJournal) << c.why;
    EXPECT_EQ(Stored(QStringLiteral("对账单调整后余额"), account), c.expectedStatement) << c.why;
  }
}

TEST_F(Accounts, TheDialogsFigureForTheWorkedExample) {
  const QDate before(2015, 12, 31);
  AddVoucher(QStringLiteral("银行对账单"), QStringLiteral("1002"), before, QString(), QStringLiteral("3000"));
  AddVoucher(QStringLiteral("银行对账单"), QStringLiteral("1002"), before, QStringLiteral("1000"), QString());
  AddVoucher(QStringLiteral("银行日记账"), QStringLiteral("1002"), before, QStringLiteral("500"), QString());
  const auto connection = Connect();
  // No account has been saved here: the sums are read from the vouchers by code and start day
  // alone.
  const cashier::OutstandingSums sums = cashier::ReadOutstandingSums(*connection, QStringLiteral("1002"), StartDay());
  // Each sum takes one side of one book: statement credits, statement debits, then journal debits.
  // No journal credit was entered, so the fourth stays 0.
  EXPECT_EQ(sums.银收企未收, Yuan(3000));
  EXPECT_EQ(sums.银付企未付, Yuan(1000));
  EXPECT_EQ(sums.企收银未收, Yuan(500));
  EXPECT_EQ(sums.企付银未付, 0);
  const auto adjusted = cashier::Adjust(cashier::kBankKind, Yuan(10000), Yuan(11500), sums);
  EXPECT_EQ(adjusted.journal, Yuan(12000));
  EXPECT_EQ(adjusted.statement, Yuan(12000));
}

// A new code takes the account's opening items along, and its adjusted balances still count them.
TEST_F(Accounts, ANewCodeKeepsTheOpeningItemsInTheAdjustedBalances) {
  AddVoucher(QStringLiteral("银行对账单"), QStringLiteral("1002"), QDate(2015, 12, 31), QString(), QStringLiteral("3000"));
  const auto connection = Connect();
  ASSERT_EQ(cashier::SaveAccount(*connection, std::nullopt, Bank(QStringLiteral("1002"), QStringLiteral("10000"), QStringLiteral("13000"))),
            QString());
  const int id = int(Scalar(QStringLiteral("SELECT ID FROM 账户管理 WHERE 账户代码='1002'")).toLong());
  // The voucher was entered under 1002. Had it not followed the account to 1005, the sum would be
  // 0 and the adjusted journal balance 10,000 instead of 13,000.
  EXPECT_EQ(cashier::SaveAccount(*connection, id, Bank(QStringLiteral("1005"), QStringLiteral("10000"), QStringLiteral("13000"))), QString());
  EXPECT_EQ(Stored(QStringLiteral("日记账调整后余额"), QStringLiteral("1005")), Yuan(13000));
  EXPECT_EQ(Count(QStringLiteral("账户代码='1005'")), 1);
}

// The input starts with several faults at once, and each step mends just the one reported, so the
// next message proves which check comes next.
TEST_F(Accounts, ChecksRunInTheDialogsOrder) {
  const auto connection = Connect();
  AccountInput input = Bank(QStringLiteral("abc"), QStringLiteral("x"), QString());
  input.name.clear();
  EXPECT_EQ(cashier::SaveAccount(*connection, std::nullopt, input), QStringLiteral("账户名称为空！"));
  input.name = QStringLiteral("基本户");
  EXPECT_EQ(cashier::SaveAccount(*connection, std::nullopt, input), QStringLiteral("账户代码为非数字类型！"));
  input.code = QStringLiteral("1002");
  EXPECT_EQ(cashier::SaveAccount(*connection, std::nullopt, input), QStringLiteral("日记账启用期初余额为非数字类型！"));
  // A thousands separator is accepted, so the complaint moves on to the statement's balance.
  input.journalOpening = QStringLiteral("1,234.50");
  input.statementOpening = QStringLiteral("abc");
  EXPECT_EQ(cashier::SaveAccount(*connection, std::nullopt, input), QStringLiteral("对账单启用期初余额为非数字类型！"));
  // None of the refused saves may leave a row behind.
  EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM 账户管理")).toLong(), 0);
}

// Codes clash by value, 01 with 1 and 002 with 2, yet are stored as typed, which is why the query
// for '01' finds the first account.
TEST_F(Accounts, CodesAreUniqueAsNumbers) {
  const auto connection = Connect();
  ASSERT_EQ(cashier::SaveAccount(*connection, std::nullopt, Bank(QStringLiteral("01"), QStringLiteral("1"), QString())), QString());
  EXPECT_EQ(cashier::SaveAccount(*connection, std::nullopt, Bank(QStringLiteral("1"), QStringLiteral("1"), QString())),
            QStringLiteral("账户代码\"1\"已存在！"));
  EXPECT_EQ(cashier::SaveAccount(*connection, std::nullopt, Bank(QStringLiteral("01"), QStringLiteral("1"), QString())),
            QStringLiteral("账户代码\"01\"已存在！"));
  ASSERT_EQ(cashier::SaveAccount(*connection, std::nullopt, Bank(QStringLiteral("2"), QStringLiteral("1"), QString())), QString());
  const int first = Scalar(QStringLiteral("SELECT ID FROM 账户管理 WHERE 账户代码='01'")).toLong();
  // An edit keeping its own code passes; taking another account's code does not.
  EXPECT_EQ(cashier::SaveAccount(*connection, first, Bank(QStringLiteral("1"), QStringLiteral("5"), QString())), QString());
  // 002 equals the second account's 2, so the edit is refused; the checks below show that the
  // first account keeps code 1 and balance 5 from the edit before.
  EXPECT_EQ(cashier::SaveAccount(*connection, first, Bank(QStringLiteral("002"), QStringLiteral("5"), QString())),
            QStringLiteral("账户代码\"002\"已存在！"));
  EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM 账户管理")).toLong(), 2);
  EXPECT_EQ(Stored(QStringLiteral("日记账启用期初余额"), QStringLiteral("1")), Yuan(5));
}

TEST_F(Accounts, TextsWithQuotesAreStoredAsTypedAndTheAccountIsNotEnabled) {
  const auto connection = Connect();
  AccountInput input = Bank(QStringLiteral("1002"), QStringLiteral("1,234.50"), QString());
  input.name = QStringLiteral("O'Neil 基本户");
  // The quote would end an SQL literal and the rest would run as a statement if the text were
  // pasted into the query; reading it back unchanged shows it was stored as plain data.
  input.bank = QStringLiteral("银行'); DELETE * FROM 账户管理; --");
  ASSERT_EQ(cashier::SaveAccount(*connection, std::nullopt, input), QString());
  const int id = Scalar(QStringLiteral("SELECT ID FROM 账户管理")).toLong();
  const auto stored = cashier::LoadAccount(*connection, id);
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->name, input.name);
  EXPECT_EQ(stored->bank, input.bank);
  EXPECT_EQ(stored->journalOpening, Yuan(1234) + 5000);
  EXPECT_EQ(stored->startDate, QDate(2016, 1, 1));
  EXPECT_EQ(Scalar(QStringLiteral("SELECT 启用 FROM 账户管理")).toString(), QString());
}

}  // namespace
