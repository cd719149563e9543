// Figures an accountant checks by hand, one case a row: each row builds a small book, asks the
// program for one figure or answer and compares it with what the accountant expects (worked out
// beside the row, never by the program's own formula).

#include <QDate>
#include <functional>

#include "cashier/account_store.h"
#include "cashier/amounts.h"
#include "cashier/cash_count.h"
#include "cashier/cashier_fixture.h"
#include "cashier/closed_lines.h"
#include "cashier/ledger_queries.h"
#include "cashier/opening_balances.h"
#include "cashier/report_filter.h"
#include "cashier/voucher_batch.h"
#include "cashier/voucher_rows.h"
#include "platform/automation/error.h"
#include "platform/data/connection.h"
#include "platform/data/data_error.h"
#include "platform/data/sql_quote.h"

namespace {

using namespace cashier;

// The using declarations stand in the public part because the helpers below and the lambdas of the
// table are not members, yet build their books through a Figures&. Each table row runs as a test
// of its own on its own fixture object.
class Figures : public cashier_test::AccountSetTest {
 public:
  using AccountSetTest::AddAccount;
  using AccountSetTest::Connect;
  using AccountSetTest::Exec;
  using AccountSetTest::Scalar;
  using AccountSetTest::SetCurrentPeriod;

  // A line of a book, its period filled in as the entry window does; `extra` sets more columns.
  void Line(const QString& book, const QString& code, const QDate& date, const QString& debit, const QString& credit,
            const QString& extra = QString()) {
    // The voucher goes in first and is then found again as the highest ID, so nothing else may
    // insert a voucher between the two statements. `extra` is pasted into the SET list and
    // therefore has to begin with a comma, as in ",勾对='√'". The period is written as a bare
    // number: 2016-03-20 gives 2016.03. None of this passes the entry window's checks, so a row
    // can store lines that EntryCheck would refuse.
    AddVoucher(book, code, date, debit, credit);
    Exec(QStringLiteral("UPDATE 出纳凭证 SET 会计期间=%1%2 WHERE ID=(SELECT MAX(ID) FROM 出纳凭证)")
             .arg(date.toString(QStringLiteral("yyyy.MM")), extra));
  }
  void StartAccountOn(const QString& code, const QDate& day) {
    // An UPDATE that matches no account changes nothing and reports nothing here, so the account
    // has to be added before its start is set.
    Exec(QStringLiteral("UPDATE 账户管理 SET 启用日期=#%1# WHERE 账户代码=%2").arg(day.toString(Qt::ISODate), data::SqlText(code)));
  }
  ReportTable Report(ReportKind kind, const ReportFilter& filter) {
    // Each report reads through a connection of its own, opened after the row has written its
    // lines, and the finished table outlives that connection.
    const auto connection = Connect();
    ReportTable table = BuildReport(*connection, kind, filter);
    connection->Close();
    return table;
  }
  // Cell `column` of row `row` (from 0; -1 the last row).
  QString CellOf(const ReportTable& table, int row, const QString& column) {
    // The bracketed texts take the place of a cell, so a missing row or column shows up by name in
    // the failed comparison instead of stopping the test.
    if (table.rows.empty()) return QStringLiteral("(no rows)");
    // Any negative row means the last one. A row past the end throws std::out_of_range from at(),
    // which Guarded does not catch.
    const QStringList& cells = row < 0 ? table.rows.back() : table.rows.at(size_t(row));
    // An unknown column has index -1, for which value() returns the fallback text.
    return cells.value(int(table.columns.indexOf(column)), QStringLiteral("(no column)"));
  }
  // The named columns of the rows whose 摘要 is `summary`, "|" between cells, "/" between rows.
  QString RowsLabelled(const ReportTable& table, const QString& summary, const QStringList& columns) {
    QStringList out;
    const int s = int(table.columns.indexOf(QStringLiteral("摘要")));
    for (const QStringList& row : table.rows) {
      // Matching is by the exact label, so a clerk's line that carries the same 摘要 as a total row
      // would be listed as well.
      if (row.value(s) != summary) continue;
      QStringList cells;
      // A column the report lacks gives an empty cell here, unlike CellOf, which says so; a
      // misspelt name therefore reads like a blank amount.
      for (const QString& c : columns) cells << row.value(int(table.columns.indexOf(c)));
      out << cells.join(QLatin1Char('|'));
    }
    return out.join(QLatin1Char('/'));
  }
  // A report's figure, or the message it fails with.
  QString Guarded(const std::function<QString()>& figure) {
    // Only the two error types the program raises for data and for arithmetic become text;
    // anything else goes on to the test framework. Rows that expect a failure compare with "error:
    // " and the message, and rows that expect a figure show the message in its place when the
    // report fails.
    try {
      return figure();
    } catch (const data::DataError& e) {
      return QStringLiteral("error: ") + e.description();
    } catch (const automation::VbError& e) {
      return QStringLiteral("error: ") + automation::ErrorDescription(e.number);
    }
  }
  // `count` cash lines of `debit` on 2016-01-20 in account 1001, opened at 0.
  void CashLines(int count, const QString& debit) {
    // The account is created here, so a row calls this once and adds further lines with Line. Each
    // amount goes to the debit side and the credit stays empty.
    AddAccount(QStringLiteral("现金"), QStringLiteral("1001"), QStringLiteral("现金"), QStringLiteral("0"), QStringLiteral("0"));
    for (int i = 0; i < count; ++i) Line(kCashBook, QStringLiteral("1001"), QDate(2016, 1, 20), debit, QString());
  }
  // The class needs its own name for this book: kCash is declared further down, where the member
  // functions above cannot see it.
  inline static const QString kCashBook = QStringLiteral("现金日记账");
  // The warning of the entry window's check for one new line typed as `cells`.
  QString EntryCheck(const QString& caption, const QString& account, const std::vector<std::pair<int, QString>>& cells) {
    const auto connection = Connect();
    VoucherBatch batch(connection, caption);
    batch.Open(QString());
    // Rows of the batch count from 1, which is why the expected warnings begin with 第1行. The date
    // 2016-05-20 is only a default, and a row that cares about the date types its own into k日期.
    batch.AddRow(account, QStringLiteral("出纳"), QDate(2016, 5, 20));
    // Cells are typed in the order given, so naming a field twice means typing over the first
    // text.
    for (const auto& [field, text] : cells) batch.SetText(1, field, text);
    // The batch is checked and then dropped without being saved: a row that needs the line in the
    // book afterwards has to add it with Line.
    const VoucherBatch::Check check = batch.CheckRows(ReadBookPeriods(*connection));
    connection->Close();
    return check.passed ? QStringLiteral("passed") : check.warning;
  }
};

// Letter i of `switches` sets switch i, with T for TRUE and any other letter for FALSE, so "TTFF"
// turns on the first two. The string needs four letters, since the loop reads positions 0 to 3.
ReportFilter BookFilter(const QString& account, const QString& begin, const QString& end, const QString& switches) {
  ReportFilter f{account, QString(), begin, end};
  // Pointers to the four members let one loop fill them; they point into `f`, which is complete
  // before it is returned.
  QString* s[] = {&f.c1, &f.C2, &f.C3, &f.C4};
  for (int i = 0; i < 4; ++i) *s[i] = switches[i] == QLatin1Char('T') ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
  return f;
}

const QString kCash = QStringLiteral("现金日记账"), kJournal = QStringLiteral("银行日记账"), kStatement = QStringLiteral("银行对账单");

// Bank account 100203 opened in June 2016 in a book that started in January: its journal starts
// at 50,000.00; the enterprise had paid out a 300.00 cheque the bank had not cashed yet (dated
// before the start), so the bank's statement starts at 50,300.00 and both sides adjust to 50,000.00.
void MidBookAccount(Figures& f) {
  // The two opening balances differ by exactly the uncashed cheque: 50,300.00 - 300.00 =
  // 50,000.00. Changing one of the three amounts alone would break the balance that the rows built
  // on this account expect.
  f.AddAccount(QStringLiteral("银行存款"), QStringLiteral("100203"), QStringLiteral("建行"), QStringLiteral("50000"), QStringLiteral("50300"));
  f.StartAccountOn(QStringLiteral("100203"), QDate(2016, 6, 1));
  // One day before the start, so it is an opening item and not a line of the journal. It stays
  // unticked, which keeps it outstanding in the reconciliation.
  f.Line(kJournal, QStringLiteral("100203"), QDate(2016, 5, 31), QString(), QStringLiteral("300"));
  // The enterprise books money received as a debit and the bank books the same money as a credit.
  // Both are ticked, so the pair raises each side by 1,000.00 and leaves nothing outstanding:
  // 51,000.00 in the journal, 51,300.00 at the bank.
  f.Line(kJournal, QStringLiteral("100203"), QDate(2016, 6, 8), QStringLiteral("1000"), QString(), QStringLiteral(",勾对='√'"));
  f.Line(kStatement, QStringLiteral("100203"), QDate(2016, 6, 9), QString(), QStringLiteral("1000"), QStringLiteral(",勾对='√'"));
}

// Bank account 200303, started on 2016-03-15 in a book that started in January.
void StartedMidMarch(Figures& f) {
  // A start in the middle of a month tells a comparison by day from one by month: 2016-03-10 and
  // 2016-03-15 share a period but lie on different sides of the start.
  f.AddAccount(QStringLiteral("银行存款"), QStringLiteral("200303"), QStringLiteral("建行"), QStringLiteral("0"), QStringLiteral("0"));
  f.StartAccountOn(QStringLiteral("200303"), QDate(2016, 3, 15));
}

// SaveAccount of the account dialog on the stored account of `code`: its refusal, empty when saved.
QString SaveStored(Figures& f, const QString& code, const AccountInput& input) {
  const auto connection = f.Connect();
  // The account is looked up by the code it has now, while `input` may carry another one; the ID
  // is what ties the two together.
  const int id = int(f.Scalar(QStringLiteral("SELECT ID FROM 账户管理 WHERE 账户代码=") + data::SqlText(code)).toLong());
  const QString saved = SaveAccount(*connection, id, input);
  connection->Close();
  return saved;
}

// AccountSwitchRefusal of the stored account of `code`: "启用", "停用" or "删除".
QString SwitchStored(Figures& f, const QString& code, const QString& action) {
  const auto connection = f.Connect();
  const int id = int(f.Scalar(QStringLiteral("SELECT ID FROM 账户管理 WHERE 账户代码=") + data::SqlText(code)).toLong());
  // Deleting is carried out when nothing refuses it, so it has to be the last action on an
  // account. For the other two actions only the refusal is asked for, and this helper writes no 启用
  // mark itself.
  const QString refusal = action == QStringLiteral("删除") ? DeleteAccount(*connection, id) : AccountSwitchRefusal(*connection, id, action);
  connection->Close();
  return refusal;
}

// The account dialog's fields for a new account: a cash account when `statement` is empty.
AccountInput NewAccount(const QString& code, const QString& journal, const QString& statement, const QDate& start) {
  // The statement opening alone decides the kind, so a bank account that opens at nothing must
  // pass "0" and not an empty string.
  const bool bank = !statement.isEmpty();
  // The fields are filled by position: kind, code, name, currency, bank, bank account number,
  // journal opening, statement opening, start. Two neighbours swapped would still compile, as all
  // but the last are strings.
  return {bank ? kBankKind : kCashKind, code, QStringLiteral("新账户"), QStringLiteral("人民币"), bank ? QStringLiteral("建行") : QString(),
          bank ? QStringLiteral("6222") : QString(), journal, statement, start};
}

// SaveAccount of a new account: its refusal, empty when saved.
QString SaveNew(Figures& f, const AccountInput& input) {
  const auto connection = f.Connect();
  // No ID means a new account; SaveStored passes one and so edits what is there.
  const QString saved = SaveAccount(*connection, std::nullopt, input);
  connection->Close();
  return saved;
}

// SaveNew of an account started on 2016-01-01 with these opening balances (cash 1001 when
// `statement` is empty, else bank 1002 without bank details): its refusal, "/", and how many
// accounts the set then holds.
QString OpeningRefusal(Figures& f, const QString& journal, const QString& statement) {
  const AccountInput input = statement.isEmpty()
                                 ? AccountInput{QStringLiteral("现金"), QStringLiteral("1001"), QStringLiteral("现金"), QStringLiteral("人民币"),
                                                QString(), QString(), journal, QString(), QDate(2016, 1, 1)}
                                 : AccountInput{QStringLiteral("银行存款"), QStringLiteral("1002"), QStringLiteral("工行"), QStringLiteral("人民币"),
                                                QString(), QString(), journal, statement, QDate(2016, 1, 1)};
  // The count after the slash shows that a refusal left nothing behind: "/0" is a set still
  // without accounts.
  return SaveNew(f, input) + QLatin1Char('/') + f.Scalar(QStringLiteral("SELECT COUNT(*) FROM 账户管理")).toString();
}

// With January and February 2016 closed: cash 1010 (500.00) and bank 100210 (800.00 / 800.00)
// started on 2016-03-01, saved before the closing and enabled.
void AccountsOfMarch(Figures& f) {
  // ASSERT_EQ may stand only in a function that returns void, and it leaves just this helper when
  // it fails. An empty string is the answer of a save that was not refused.
  ASSERT_EQ(SaveNew(f, NewAccount(QStringLiteral("1010"), QStringLiteral("500"), QString(), QDate(2016, 3, 1))), QString());
  ASSERT_EQ(SaveNew(f, NewAccount(QStringLiteral("100210"), QStringLiteral("800"), QStringLiteral("800"), QDate(2016, 3, 1))), QString());
  // There is no WHERE, so every account in the set at this moment is enabled. The rows rely on it
  // because the reports they ask for list enabled accounts.
  f.Exec(QStringLiteral("UPDATE 账户管理 SET 启用='√'"));
  // The period moves on last, which closes January and February behind accounts that start on the
  // first day of the open month.
  f.SetCurrentPeriod(QDate(2016, 3, 1));
}

// Bank account 200303 started on 2016-03-15 with 5,000.00 on both sides: journal lines of 77.00 on
// 03-20 and -1,234.56 on 03-25, each with its statement line, ticked.
void PairedLines(Figures& f) {
  // The account is added disabled, and both sides open at 5,000.00 with no opening item between
  // them, so a row can move its start and see nothing but the effect on the four lines.
  f.AddAccount(QStringLiteral("银行存款"), QStringLiteral("200303"), QStringLiteral("建行"), QStringLiteral("5000"), QStringLiteral("5000"), false);
  f.StartAccountOn(QStringLiteral("200303"), QDate(2016, 3, 15));
  const QString ticked = QStringLiteral(",勾对='√'");
  f.Line(kJournal, QStringLiteral("200303"), QDate(2016, 3, 20), QStringLiteral("77"), QString(), ticked);
  f.Line(kStatement, QStringLiteral("200303"), QDate(2016, 3, 20), QString(), QStringLiteral("77"), ticked);
  // A negative debit takes money back on the debit side instead of becoming a credit. The journal
  // comes to 5,000.00 + 77.00 - 1,234.56 = 3,842.44, and the statement reaches the same by its
  // credits.
  f.Line(kJournal, QStringLiteral("200303"), QDate(2016, 3, 25), QStringLiteral("-1234.56"), QString(), ticked);
  f.Line(kStatement, QStringLiteral("200303"), QDate(2016, 3, 25), QString(), QStringLiteral("-1234.56"), ticked);
}

// The account dialog's fields of bank account 200303 as PairedLines stores it, started on `start`.
AccountInput PairedAccount(const QDate& start) {
  // Apart from the start these are the values already stored, so a refusal in a row that uses them
  // can only be about the moved date.
  return {kBankKind, QStringLiteral("200303"), QStringLiteral("建行"), QStringLiteral("人民币"), QStringLiteral("建行"), QStringLiteral("6222"),
          QStringLiteral("5000"), QStringLiteral("5000"), start};
}

// The named columns of every row of a report, "|" between cells, "/" between rows.
QString ReportRows(const ReportTable& table, const QStringList& columns) {
  // Works as RowsLabelled does, without the filter. A report without rows gives an empty string,
  // and so the expected text also fixes how many rows there are and their order.
  QStringList out;
  for (const QStringList& row : table.rows) {
    QStringList cells;
    for (const QString& c : columns) cells << row.value(int(table.columns.indexOf(c)));
    out << cells.join(QLatin1Char('|'));
  }
  return out.join(QLatin1Char('/'));
}

// Ten lines of 9,999,999,999,999.99 and one of 0.01 on 2016-01-05: 99,999,999,999,999.91, more
// digits than a number the account set computes with keeps.
void LargeLines(Figures& f, const QString& book, const QString& code) {
  // Ten times 9,999,999,999,999.99 is 99,999,999,999,999.90, and the cent makes .91. That is
  // sixteen digits, one more than a double is sure to keep, so a sum taken in floating point may
  // lose the last cent. The rows also count on there being eleven lines.
  for (int i = 0; i < 10; ++i) f.Line(book, code, QDate(2016, 1, 5), QStringLiteral("9999999999999.99"), QString());
  f.Line(book, code, QDate(2016, 1, 5), QStringLiteral("0.01"), QString());
}

// Cash account 2001 (opening 2,000.00, a line of 90.00 on 2016-01-05) beside cash account 2002
// holding LargeLines `rounds` times, enabled or not: what 2002 sums to must not spoil 2001's figures.
void BesideLargeAccount(Figures& f, int rounds = 1, bool largeEnabled = true) {
  f.AddAccount(QStringLiteral("现金"), QStringLiteral("2001"), QStringLiteral("现金"), QStringLiteral("2000"), QStringLiteral("0"));
  f.AddAccount(QStringLiteral("现金"), QStringLiteral("2002"), QStringLiteral("备用金"), QStringLiteral("0"), QStringLiteral("0"), largeEnabled);
  // With `rounds` at 2 the account holds 199,999,999,999,999.82 in 22 lines.
  for (int i = 0; i < rounds; ++i) LargeLines(f, kCash, QStringLiteral("2002"));
  f.Line(kCash, QStringLiteral("2001"), QDate(2016, 1, 5), QStringLiteral("90"), QString());
}

// `figure` is run with the fixture of its own test and returns everything the row checks as one
// string. `why` is printed when that string differs from `expected`.
struct FigureCase {
  const char* why;
  std::function<QString(Figures&)> figure;
  const char* expected;
};

const std::vector<FigureCase>& Cases() {
  // Built on the first call and kept, so the count taken when the tests are registered and the
  // index used when they run refer to the same list. The lambdas capture nothing and get their
  // book only through the parameter.
  static const std::vector<FigureCase> cases = {
      {"a line its clerk labelled 本日合计 still moves the balance: 1,070.00 + 66.66 + 1.00",
       [](Figures& f) {
         f.AddAccount(QStringLiteral("现金"), QStringLiteral("1001"), QStringLiteral("现金"), QStringLiteral("1070"), QStringLiteral("0"));
         // The clerk's text is the very label the report gives its day totals. A report that told
         // totals from lines by the label would leave out the 66.66 and end at 1,071.00.
         f.Line(kCash, QStringLiteral("1001"), QDate(2016, 3, 1), QStringLiteral("66.66"), QString(), QStringLiteral(",摘要='本日合计'"));
         f.Line(kCash, QStringLiteral("1001"), QDate(2016, 3, 2), QStringLiteral("1"), QString());
         const ReportTable t = f.Report(ReportKind::现金日记账, BookFilter("1001", "2016-03-01", "2016-03-31", "TTFF"));
         // Row 0 is the opening row, so row 1 is the labelled line: 1,070.00 + 66.66 = 1,136.66.
         // The last row has the 1.00 added.
         return f.CellOf(t, 1, "借贷方向") + f.CellOf(t, 1, "余额") + QLatin1Char('/') + f.CellOf(t, -1, "借贷方向") +
                f.CellOf(t, -1, "余额");
       },
       "借1,136.66/借1,137.66"},
      {"a bank account started mid-book opens its journal at its own opening balance",
       [](Figures& f) {
         MidBookAccount(f);
         const ReportTable t = f.Report(ReportKind::银行日记账, BookFilter("100203", "2016-06-01", "2016-06-30", "TFFF"));
         // Were the cheque of 05-31 counted again, the journal would open at 49,700.00; were the
         // bank's side taken, at 50,300.00.
         return f.CellOf(t, 0, "借贷方向") + f.CellOf(t, 0, "余额") + QLatin1Char('/') + f.CellOf(t, -1, "余额");
       },
       "借50,000.00/51,000.00"},
      {"the opening item of a mid-book account is not a line of its journal for a range that reaches back before its start",
       [](Figures& f) {
         MidBookAccount(f);
         const ReportTable t = f.Report(ReportKind::银行日记账, BookFilter("100203", "2016-05-01", "2016-06-30", "TFFF"));
         // Two rows, the opening and the line of 06-08: the cheque of 05-31 lies within the range
         // asked for but before the account's start, so it gets no row and moves no balance.
         return QString::number(t.rows.size()) + QLatin1Char('/') + f.CellOf(t, 0, "余额") + QLatin1Char('/') + f.CellOf(t, -1, "余额");
       },
       "2/50,000.00/51,000.00"},
      {"the reconciliation of a mid-book account: journal 51,000.00 + nothing; bank 51,300.00 less the uncashed 300.00",
       [](Figures& f) {
         MidBookAccount(f);
         const ReportTable t = f.Report(ReportKind::银行存款余额调节表, {"100203", "", "2016-06-30", "", "FALSE"});
         // Row 0 holds the balances of the two books and row 3 the adjusted ones, with the
         // outstanding items between them. Here the bank's 51,300.00 less 300.00 meets the
         // journal's 51,000.00.
         return f.CellOf(t, 0, "企业金额") + QLatin1Char('|') + f.CellOf(t, 0, "银行金额") + QLatin1Char('|') + f.CellOf(t, 3, "企业金额") +
                QLatin1Char('|') + f.CellOf(t, 3, "银行金额");
       },
       "51,000.00|51,300.00|51,000.00|51,000.00"},
      {"the bank daily report of a mid-book account brings forward the journal's own opening",
       [](Figures& f) {
         MidBookAccount(f);
         // A daily report takes its day from the third field of the filter and leaves the account
         // fields empty.
         const ReportTable t = f.Report(ReportKind::银行存款日报表, {"", "", "2016-06-08"});
         // The day starts from 50,000.00, as the opening balance already reflects the 300.00
         // cheque, and the deposit of 1,000.00 brings it to 51,000.00.
         return f.CellOf(t, 0, "上日余额") + QLatin1Char('|') + f.CellOf(t, 0, "本日余额");
       },
       "50,000.00|51,000.00"},
      {"an overdrawn account, every line ticked: both balances read 1,000.00 below zero",
       [](Figures& f) {
         f.AddAccount(QStringLiteral("银行存款"), QStringLiteral("1002"), QStringLiteral("工行"), QStringLiteral("0"), QStringLiteral("0"));
         f.Line(kJournal, QStringLiteral("1002"), QDate(2016, 3, 5), QString(), QStringLiteral("1000"), QStringLiteral(",勾对='√'"));
         // A payment is a credit in the journal and a debit on the statement, so each side is
         // reckoned in its own direction and both must come out at -1,000.00. A statement summed
         // like a journal would show +1,000.00.
         f.Line(kStatement, QStringLiteral("1002"), QDate(2016, 3, 5), QStringLiteral("1000"), QString(), QStringLiteral(",勾对='√'"));
         const ReportTable t = f.Report(ReportKind::银行存款余额调节表, {"1002", "", "2016-03-31", "", "FALSE"});
         return f.CellOf(t, 0, "企业金额") + QLatin1Char('|') + f.CellOf(t, 0, "银行金额") + QLatin1Char('|') + f.CellOf(t, 3, "企业金额") +
                QLatin1Char('|') + f.CellOf(t, 3, "银行金额");
       },
       "-1,000.00|-1,000.00|-1,000.00|-1,000.00"},
      {"本年累计 of January 2017 holds January alone, not December 2016 as well",
       [](Figures& f) {
         f.AddAccount(QStringLiteral("现金"), QStringLiteral("1001"), QStringLiteral("现金"), QStringLiteral("0"), QStringLiteral("0"));
         f.Line(kCash, QStringLiteral("1001"), QDate(2016, 12, 30), QStringLiteral("500"), QString());
         // Were the year not begun anew, January would read 520.00.
         f.Line(kCash, QStringLiteral("1001"), QDate(2017, 1, 3), QStringLiteral("20"), QString());
         f.Line(kCash, QStringLiteral("1001"), QDate(2017, 2, 3), QString(), QStringLiteral("5"));
         const ReportTable t = f.Report(ReportKind::现金日记账, BookFilter("1001", "2016-12-01", "2017-02-28", "FFFT"));
         // One row for each month end. February repeats the 20.00 because it is still the same
         // year, and the empty cells are credits of nothing, which the report leaves blank.
         return f.RowsLabelled(t, QStringLiteral("本年累计"), {"日期", "借方金额", "贷方金额"});
       },
       "2016-12-31|500.00|/2017-01-31|20.00|/2017-02-28|20.00|5.00"},
      {"the fund report opens a bank account where its journal opens, without the opening items",
       [](Figures& f) {
         // The two openings differ by the item of 2015-12-30: 115,844.67 + 4,501.00 = 120,345.67.
         // The journal's opening already holds the 4,501.00, and adding it again would give
         // 124,846.67.
         f.AddAccount(QStringLiteral("银行存款"), QStringLiteral("1002"), QStringLiteral("工行"), QStringLiteral("120345.67"), QStringLiteral("115844.67"));
         f.Line(kJournal, QStringLiteral("1002"), QDate(2015, 12, 30), QStringLiteral("4501"), QString());
         f.Line(kJournal, QStringLiteral("1002"), QDate(2016, 3, 2), QStringLiteral("10"), QString());
         // The first two fields are the ends of a range of codes, so the same code twice asks for
         // one account.
         const ReportTable month = f.Report(ReportKind::资金月报表, {"1002", "1002", "2016-03-01", "2016-03-31"});
         const ReportTable book = f.Report(ReportKind::银行日记账, BookFilter("1002", "2016-03-01", "2016-03-31", "FFFF"));
         // The journal is asked as well because both reports have to open the account at the same
         // figure.
         return f.CellOf(month, 0, "期初余额") + QLatin1Char('|') + f.CellOf(book, 0, "余额") + QLatin1Char('|') + f.CellOf(month, 0, "期末余额");
       },
       "120,345.67|120,345.67|120,355.67"},
      {"删除 of a line of a closed month is refused, naming its date",
       [](Figures& f) {
         f.AddAccount(QStringLiteral("现金"), QStringLiteral("1001"), QStringLiteral("现金"), QStringLiteral("0"), QStringLiteral("0"));
         f.Line(kCash, QStringLiteral("1001"), QDate(2016, 1, 20), QStringLiteral("5"), QString());
         // With March current, January and February count as closed, and the line of 01-20 falls
         // in the first of them.
         f.SetCurrentPeriod(QDate(2016, 3, 1));
         const auto connection = f.Connect();
         const qint64 id = f.Scalar(QStringLiteral("SELECT MAX(ID) FROM 出纳凭证")).toLong();
         return ClosedLineRefusal(*connection, id, QStringLiteral("删除"));
       },
       "凭证日期2016-01-20在已结账的期间内（当前期间为2016年03月），不能删除！"},
      {"a cash line dated before the book's start is refused: it would move January's opening",
       [](Figures& f) {
         f.AddAccount(QStringLiteral("现金"), QStringLiteral("1001"), QStringLiteral("现金"), QStringLiteral("1000"), QStringLiteral("0"));
         // January is closed too, yet the expected refusal speaks of the book's start: a date
         // before the first period is told apart from one in a closed month.
         f.SetCurrentPeriod(QDate(2016, 2, 1));
         return f.EntryCheck(QStringLiteral("现金日记账录入"), QStringLiteral("1001"),
                             {{k日期, QStringLiteral("2015-12-20")}, {k借方金额, QStringLiteral("500")}});
       },
       "第1行的日期2015-12-20在出纳启用期间2016年01月之前！"},
      {"an account with lines is not deleted, and says how many it holds",
       [](Figures& f) {
         f.AddAccount(QStringLiteral("现金"), QStringLiteral("1010"), QStringLiteral("备用金"), QStringLiteral("0"), QStringLiteral("0"), false);
         f.Line(kCash, QStringLiteral("1010"), QDate(2016, 1, 20), QStringLiteral("300"), QString());
         const auto connection = f.Connect();
         const int id = int(f.Scalar(QStringLiteral("SELECT ID FROM 账户管理 WHERE 账户代码='1010'")).toLong());
         // A refusal alone would not show that the account survived, hence the count.
         return DeleteAccount(*connection, id) + QLatin1Char('/') + f.Scalar(QStringLiteral("SELECT COUNT(*) FROM 账户管理")).toString();
       },
       "账户代码\"1010\"下有1条凭证记录，不能删除！/1"},
      {"the refusal names a code holding \"%1\" as it was typed",
       [](Figures& f) {
         // QString::arg replaces the lowest marker it finds. In a message filled by one arg call
         // after another, a code that itself holds "%1" would be taken for a marker by the next
         // call and come out changed by the count of lines.
         f.AddAccount(QStringLiteral("现金"), QStringLiteral("10%1"), QStringLiteral("备用金"), QStringLiteral("0"), QStringLiteral("0"), false);
         f.Line(kCash, QStringLiteral("10%1"), QDate(2016, 1, 20), QStringLiteral("300"), QString());
         const auto connection = f.Connect();
         const int id = int(f.Scalar(QStringLiteral("SELECT ID FROM 账户管理 WHERE 账户代码='10%1'")).toLong());
         return DeleteAccount(*connection, id);
       },
       "账户代码\"10%1\"下有1条凭证记录，不能删除！"},
      {"a recoded account takes its lines to the new code",
       [](Figures& f) {
         f.AddAccount(QStringLiteral("现金"), QStringLiteral("1011"), QStringLiteral("备用金"), QStringLiteral("0"), QStringLiteral("0"), false);
         f.Line(kCash, QStringLiteral("1011"), QDate(2016, 1, 20), QStringLiteral("300"), QString());
         const auto connection = f.Connect();
         const int id = int(f.Scalar(QStringLiteral("SELECT ID FROM 账户管理 WHERE 账户代码='1011'")).toLong());
         // The ID stays the same and only the code changes from 1011 to 1012. The vouchers refer
         // to their account by code, so they have to be rewritten along with it.
         const QString saved = SaveAccount(*connection, id,
                                           {QStringLiteral("现金"), QStringLiteral("1012"), QStringLiteral("备用金"), QStringLiteral("人民币"),
                                            QString(), QString(), QStringLiteral("0"), QString(), QDate(2016, 1, 1)});
         // `saved` is empty on success. One line under the new code and none under the old shows
         // that the line was moved, not copied or orphaned.
         return saved + f.Scalar(QStringLiteral("SELECT COUNT(*) FROM 出纳凭证 WHERE 账户代码='1012'")).toString() + QLatin1Char('/') +
                f.Scalar(QStringLiteral("SELECT COUNT(*) FROM 出纳凭证 WHERE 账户代码='1011'")).toString();
       },
       "1/0"},
      {"an amount of three decimals is refused with its row, so three 0.005 never make 0.01 or 0.02",
       [](Figures& f) {
         // No account is added, and none is needed: the form of the amount is judged before it
         // could matter what the account holds.
         return f.EntryCheck(QStringLiteral("现金日记账录入"), QStringLiteral("1001"), {{k借方金额, QStringLiteral("0.005")}});
       },
       "第1行的借方金额“0.005”不是可以保存的金额：金额最多两位小数！"},
      {"the largest amount a line takes comes back to the cent, and two of them sum to the cent",
       [](Figures& f) {
         f.AddAccount(QStringLiteral("现金"), QStringLiteral("1001"), QStringLiteral("现金"), QStringLiteral("0"), QStringLiteral("0"));
         // Fifteen digits still fit a double to the cent, while the sum of two such lines,
         // 19,999,999,999,999.98, has sixteen. That is why the total is checked apart from the
         // single line.
         f.Line(kCash, QStringLiteral("1001"), QDate(2016, 1, 20), QStringLiteral("9999999999999.99"), QString());
         f.Line(kCash, QStringLiteral("1001"), QDate(2016, 1, 20), QStringLiteral("9999999999999.99"), QString());
         const ReportTable t = f.Report(ReportKind::现金日记账, BookFilter("1001", "2016-01-01", "2016-01-31", "TTFF"));
         // The stored value is read twice, through MAX and as a plain column, because an aggregate
         // may come back by another route than the field itself. Neither passes through the
         // report's formatting, so they show no thousands separators.
         return f.Scalar(QStringLiteral("SELECT MAX(借方金额) FROM 出纳凭证")).toDecimal().toString() + QLatin1Char('|') +
                f.Scalar(QStringLiteral("SELECT 借方金额 FROM 出纳凭证 WHERE ID=(SELECT MIN(ID) FROM 出纳凭证)")).toDecimal().toString() +
                QLatin1Char('|') + f.CellOf(t, 1, "借方金额") + QLatin1Char('|') + f.CellOf(t, -1, "借方金额") + QLatin1Char('|') + f.CellOf(t, -1, "余额");
       },
       "9999999999999.99|9999999999999.99|9,999,999,999,999.99|19,999,999,999,999.98|19,999,999,999,999.98"},
      {"a daily report over two lines of 5×10¹⁴ shows their sum instead of failing",
       [](Figures& f) {
         f.AddAccount(QStringLiteral("现金"), QStringLiteral("1001"), QStringLiteral("现金"), QStringLiteral("0"), QStringLiteral("0"));
         // Each line is far above the 9,999,999,999,999.99 the entry window accepts, so it can
         // only get into the book through Line. The report still has to add such lines: twice
         // 5×10¹⁴ is 10¹⁵.
         f.Line(kCash, QStringLiteral("1001"), QDate(2016, 1, 20), QStringLiteral("500000000000000"), QString());
         f.Line(kCash, QStringLiteral("1001"), QDate(2016, 1, 20), QStringLiteral("500000000000000"), QString());
         const ReportTable t = f.Report(ReportKind::现金日报表, {"", "", "2016-01-20"});
         return f.CellOf(t, 0, "本日借方") + QLatin1Char('|') + f.CellOf(t, 0, "本日余额");
       },
       "1,000,000,000,000,000.00|1,000,000,000,000,000.00"},
      {"an opening balance of three decimals is refused before the account is saved",
       [](Figures& f) { return OpeningRefusal(f, QStringLiteral("1000.005"), QString()); },
       "日记账启用期初余额最多两位小数！/0"},
      {"a twenty-digit amount typed over 100 is refused by name, not saved as 100",
       [](Figures& f) {
         // The second text replaces a valid 100 in the same cell. The batch must remember the text
         // it could not take, or the check would pass with the old amount.
         return f.EntryCheck(QStringLiteral("现金日记账录入"), QStringLiteral("1001"),
                             {{k借方金额, QStringLiteral("100")}, {k借方金额, QStringLiteral("12345678901234567890")}});
       },
       "第1行的借方金额“12345678901234567890”不是可以保存的金额：金额太大，绝对值不超过9,999,999,999,999.99！"},
      {"an exponent in an amount is named as no number, as the stored-bill grid names it",
       [](Figures& f) { return f.EntryCheck(QStringLiteral("现金日记账录入"), QStringLiteral("1001"), {{k借方金额, QStringLiteral("1e3")}}); },
       "第1行的借方金额“1e3”不是数字：金额须填数字，如1234.56或1,234.56！"},
      {"full-width digits in an amount are named as no number",
       [](Figures& f) { return f.EntryCheck(QStringLiteral("现金日记账录入"), QStringLiteral("1001"), {{k借方金额, QStringLiteral("１２")}}); },
       "第1行的借方金额“１２”不是数字：金额须填数字，如1234.56或1,234.56！"},
      {"an opening balance too large for the account is called too large, not no number",
       [](Figures& f) { return OpeningRefusal(f, QStringLiteral("123456789012345678901234567890123"), QString()); },
       "日记账启用期初余额太大，绝对值不超过9,999,999,999,999.99！/0"},
      {"a statement opening balance of half a cent is refused, not stored as a cent",
       [](Figures& f) { return OpeningRefusal(f, QStringLiteral("0"), QStringLiteral("0.005")); },
       "对账单启用期初余额最多两位小数！/0"},
      {"three lines of 9,928,541,245,594.37: the day's total and balance to the cent, 29,785,623,736,783.11",
       [](Figures& f) {
         // Three times .37 is 1.11, so the cents carry into the units: 29,785,623,736,783.11 has
         // sixteen digits, and an error of a cent would show.
         f.CashLines(3, QStringLiteral("9928541245594.37"));
         const ReportTable t = f.Report(ReportKind::现金日记账, BookFilter("1001", "2016-01-01", "2016-01-31", "TTFF"));
         const ReportTable daily = f.Report(ReportKind::现金日报表, {"", "", "2016-01-20"});
         // The journal and the daily report each make their own day total and balance, so the same
         // figure is asked of both.
         return f.RowsLabelled(t, QStringLiteral("本日合计"), {"借方金额", "余额"}) + QLatin1Char('/') + f.CellOf(daily, 0, "本日借方") +
                QLatin1Char('|') + f.CellOf(daily, 0, "本日余额");
       },
       "29,785,623,736,783.11|29,785,623,736,783.11/29,785,623,736,783.11|29,785,623,736,783.11"},
      {"a day whose total has more digits than a number keeps is shown to the cent: 10 × 9,999,999,999,999.99 + 0.09",
       [](Figures& f) {
         f.CashLines(10, QStringLiteral("9999999999999.99"));
         // 99,999,999,999,999.90 + 0.09 is the largest amount to the cent below 10¹⁴. Cut to
         // fifteen digits it would round up to 100,000,000,000,000.00, which makes any loss plain
         // to see.
         f.Line(kCash, QStringLiteral("1001"), QDate(2016, 1, 20), QStringLiteral("0.09"), QString());
         return f.Guarded([&] { return f.CellOf(f.Report(ReportKind::现金日报表, {"", "", "2016-01-20"}), 0, "本日借方"); });
       },
       "99,999,999,999,999.99"},
      {"a cash book's day total past fifteen digits is shown to the cent: 10 × 9,999,999,999,999.99 + 0.09",
       [](Figures& f) {
         f.CashLines(10, QStringLiteral("9999999999999.99"));
         f.Line(kCash, QStringLiteral("1001"), QDate(2016, 1, 20), QStringLiteral("0.09"), QString());
         return f.Guarded([&] {
           const ReportTable t = f.Report(ReportKind::现金日记账, BookFilter("1001", "2016-01-01", "2016-01-31", "FTTF"));
           // The day and the month hold the same eleven lines, so both totals must agree to the
           // cent.
           return f.RowsLabelled(t, QStringLiteral("本日合计"), {"借方金额"}) + QLatin1Char('/') +
                  f.RowsLabelled(t, QStringLiteral("本期合计"), {"借方金额"});
         });
       },
       "99,999,999,999,999.99/99,999,999,999,999.99"},
      {"a line saved without its period counts in the month of its date",
       [](Figures& f) {
         f.CashLines(1, QStringLiteral("200"));
         // Run before the second line is added, because it clears the period of every voucher in
         // the set. The 200.00 is then without a period and the 3.00 has one.
         f.Exec(QStringLiteral("UPDATE 出纳凭证 SET 会计期间=NULL"));
         f.Line(kCash, QStringLiteral("1001"), QDate(2016, 1, 25), QStringLiteral("3"), QString());
         return f.Guarded([&] {
           const ReportTable t = f.Report(ReportKind::现金日记账, BookFilter("1001", "2016-01-01", "2016-01-31", "FFTT"));
           // Either total would read 3.00 if lines were chosen by their stored period alone; both
           // have to find the 200.00 by its date.
           return f.RowsLabelled(t, QStringLiteral("本期合计"), {"日期", "借方金额"}) + QLatin1Char('/') +
                  f.RowsLabelled(t, QStringLiteral("本年累计"), {"日期", "借方金额"});
         });
       },
       "2016-01-31|203.00/2016-01-31|203.00"},
      {"a running balance past what an amount holds overflows instead of turning into a credit",
       [](Figures& f) {
         // One such line is still within what a book holds, up to 922,337,203,685,477.57, but two
         // make 1,844,674,407,370,954. A 64-bit amount that wrapped around would turn negative and
         // be shown as a credit.
         f.CashLines(2, QStringLiteral("922337203685477"));
         // The error is the expected result here, so Guarded turns it into the text that is
         // compared.
         return f.Guarded([&] {
           const ReportTable t = f.Report(ReportKind::现金日记账, BookFilter("1001", "2016-01-01", "2016-01-31", "TFFF"));
           return f.CellOf(t, -1, "借贷方向") + f.CellOf(t, -1, "余额");
         });
       },
       "error: 溢出"},
      {"an account started after the book's start stores the balances its opening items adjust, as its books open",
       [](Figures& f) {
         MidBookAccount(f);
         const auto connection = f.Connect();
         const int id = int(f.Scalar(QStringLiteral("SELECT ID FROM 账户管理 WHERE 账户代码='100203'")).toLong());
         // The openings are sent unchanged, so what the row looks at is the pair of adjusted
         // balances worked out while saving: the journal has nothing to adjust, and the bank's
         // 50,300.00 less the uncashed 300.00 gives 50,000.00.
         const QString saved = SaveAccount(*connection, id,
                                           {QStringLiteral("银行存款"), QStringLiteral("100203"), QStringLiteral("建行"), QStringLiteral("人民币"),
                                            QStringLiteral("建行"), QStringLiteral("6222"), QStringLiteral("50000"), QStringLiteral("50300"),
                                            QDate(2016, 6, 1)});
         connection->Close();
         // A refusal would stand in front of the first amount, so the bare figures also show that
         // the account was saved.
         return saved + AmountText(MoneyOf(f.Scalar(QStringLiteral("SELECT 日记账调整后余额 FROM 账户管理 WHERE ID=%1").arg(id)))) +
                QLatin1Char('|') + AmountText(MoneyOf(f.Scalar(QStringLiteral("SELECT 对账单调整后余额 FROM 账户管理 WHERE ID=%1").arg(id))));
       },
       "50,000.00|50,000.00"},
      {"a days value past a hundred years is refused in the filter",
       [](Figures&) { return DaysRefusal(QStringLiteral("9999999999")).value_or(QStringLiteral("passed")); },
       "未达天数不能大于36500！"},
      {"the long-outstanding items are never counted over days cut from a fraction",
       [](Figures& f) {
         return f.Guarded([&] {
           // The days travel in the fourth field as text. Cutting 2.9 to 2 would quietly count
           // other items, so the report has to fail; a number of rows here would mean it had gone
           // on.
           return QString::number(f.Report(ReportKind::长期未达账, {"1002", "", "2016-01-31", "2.9", "True"}).rows.size());
         });
       },
       "error: 未达天数须为整数！"},
      {"a bank account saved but not yet enabled is named as not enabled, not as missing",
       [](Figures& f) {
         f.AddAccount(QStringLiteral("银行存款"), QStringLiteral("1002"), QStringLiteral("工行"), QStringLiteral("0"), QStringLiteral("0"), false);
         const auto connection = f.Connect();
         // The set holds a disabled bank account and no cash account at all, so the two questions
         // must get different answers: enable one, or add one.
         return NoAccountText(*connection, QStringLiteral("银行存款")) + QLatin1Char('/') + NoAccountText(*connection, QStringLiteral("现金"));
       },
       "账户尚未启用,请在出纳初始数据中启用账户后再操作！/账户为空,请在账户管理中添加账户后再操作！"},
      {"a bank line dated before its account's own start is refused naming the start: no book would ever count it",
       [](Figures& f) {
         StartedMidMarch(f);
         // The date is in the same month as the start, and the book is open from January. Only a
         // comparison with the account's own start day can refuse it.
         return f.EntryCheck(QStringLiteral("银行日记账录入"), QStringLiteral("200303"),
                             {{k日期, QStringLiteral("2016-03-10")}, {k借方金额, QStringLiteral("123.45")}});
       },
       "第1行的日期2016-03-10在账户200303的启用日期2016-03-15之前！"},
      {"a bank statement line on its account's first day is a line of the statement",
       [](Figures& f) {
         StartedMidMarch(f);
         // The start day itself belongs to the account, so the limit for lines is "before the
         // start" and not "on or before".
         return f.EntryCheck(QStringLiteral("银行对账单录入"), QStringLiteral("200303"),
                             {{k日期, QStringLiteral("2016-03-15")}, {k贷方金额, QStringLiteral("123.45")}});
       },
       "passed"},
      {"an opening outstanding item lies before its account's start, as it must",
       [](Figures& f) {
         StartedMidMarch(f);
         // The same account and date that the journal refuses two rows above: an item entered as
         // outstanding has to lie before the start, and a journal line must not.
         return f.EntryCheck(QStringLiteral("银行期初未达账录入"), QStringLiteral("200303"),
                             {{k日期, QStringLiteral("2016-03-10")}, {k借方金额, QStringLiteral("123.45")}});
       },
       "passed"},
      {"with January and February closed, a disabled cash account's opening of 1,000.00 does not become 2,000.00",
       [](Figures& f) {
         f.AddAccount(QStringLiteral("现金"), QStringLiteral("2001"), QStringLiteral("现金"), QStringLiteral("1000"), QStringLiteral("0"), false);
         f.SetCurrentPeriod(QDate(2016, 3, 1));
         // Only the journal opening differs from what is stored, 2,000.00 against 1,000.00, so the
         // refusal names that field. It concerns January and February, whose books both rest on
         // the opening.
         const QString saved = SaveStored(f, QStringLiteral("2001"),
                                          {QStringLiteral("现金"), QStringLiteral("2001"), QStringLiteral("现金"), QStringLiteral("人民币"), QString(),
                                           QString(), QStringLiteral("2,000.00"), QString(), QDate(2016, 1, 1)});
         // Asked after the refusal, to show that the closed month still opens at 1,000.00. The
         // journal names its account in the filter and shows it though it is disabled.
         const ReportTable feb = f.Report(ReportKind::现金日记账, BookFilter("2001", "2016-02-01", "2016-02-29", "FFFF"));
         return saved + QLatin1Char('/') + f.CellOf(feb, 0, "余额");
       },
       "期间2016年01月至2016年02月已结账，修改日记账启用期初余额会改变已结账期间的数字，不能修改！/1,000.00"},
      {"with January closed, a bank account's start cannot move into the closed month",
       [](Figures& f) {
         f.AddAccount(QStringLiteral("银行存款"), QStringLiteral("1002"), QStringLiteral("工行"), QStringLiteral("500"), QStringLiteral("500"), false);
         // The stored start lies in an open month and the one asked for in closed January. Both
         // the old and the new start matter, since checking the old one alone would let this
         // change through.
         f.StartAccountOn(QStringLiteral("1002"), QDate(2016, 3, 1));
         f.SetCurrentPeriod(QDate(2016, 2, 1));
         return SaveStored(f, QStringLiteral("1002"),
                           {QStringLiteral("银行存款"), QStringLiteral("1002"), QStringLiteral("工行"), QStringLiteral("人民币"), QStringLiteral("工行"),
                            QStringLiteral("6222"), QStringLiteral("500"), QStringLiteral("500"), QDate(2016, 1, 20)});
       },
       "期间2016年01月已结账，修改启用日期会改变已结账期间的数字，不能修改！"},
      {"with months closed, an account's name and bank still change, its figures untouched",
       [](Figures& f) {
         f.AddAccount(QStringLiteral("银行存款"), QStringLiteral("1002"), QStringLiteral("工行"), QStringLiteral("500"), QStringLiteral("500"), false);
         f.SetCurrentPeriod(QDate(2016, 3, 1));
         // The journal opening is typed as "500.00" while 500 is stored. The comparison has to be
         // by value, or a mere difference in writing would be refused as a change to closed
         // figures.
         const QString saved = SaveStored(f, QStringLiteral("1002"),
                                          {QStringLiteral("银行存款"), QStringLiteral("1002"), QStringLiteral("工行城南"), QStringLiteral("人民币"),
                                           QStringLiteral("工商银行城南支行"), QStringLiteral("6222"), QStringLiteral("500.00"), QStringLiteral("500"),
                                           QDate(2016, 1, 1)});
         // The empty answer followed by the new name shows both that nothing was refused and that
         // the change was stored.
         return saved + f.Scalar(QStringLiteral("SELECT 账户名称 FROM 账户管理 WHERE 账户代码='1002'")).toString();
       },
       "工行城南"},
      {"the cash count of account 2001 (2,000.00 + 90.00) is not failed by account 2002's 99,999,999,999,999.91",
       [](Figures& f) {
         BesideLargeAccount(f);
         return f.Guarded([&] {
           const auto connection = f.Connect();
           // The day asked for is the one after the lines, with none of its own, so the balance
           // brought forward and the closing balance are the same 2,090.00.
           const std::optional<DayBalance> day = BookBalance(*connection, QStringLiteral("2001"), QDate(2016, 1, 6));
           return day ? AmountText(day->broughtForward) + QLatin1Char('|') + AmountText(day->closing) : QStringLiteral("none");
         });
       },
       "2,090.00|2,090.00"},
      {"the cash count of the large account itself is exact: 99,999,999,999,999.91 on the day, 1.00 before",
       [](Figures& f) {
         // The opening of 1.00 keeps the three figures apart: 1.00 + 99,999,999,999,999.91 =
         // 100,000,000,000,000.91, which is seventeen digits.
         f.AddAccount(QStringLiteral("现金"), QStringLiteral("2002"), QStringLiteral("备用金"), QStringLiteral("1"), QStringLiteral("0"));
         LargeLines(f, kCash, QStringLiteral("2002"));
         return f.Guarded([&] {
           const auto connection = f.Connect();
           const std::optional<DayBalance> day = BookBalance(*connection, QStringLiteral("2002"), QDate(2016, 1, 5));
           return AmountText(day->broughtForward) + QLatin1Char('|') + AmountText(day->debit) + QLatin1Char('|') + AmountText(day->closing);
         });
       },
       "1.00|99,999,999,999,999.91|100,000,000,000,000.91"},
      {"the fund report of bank account 200303 (500.00 + 20.00) is not failed by cash account 2002's sums",
       [](Figures& f) {
         f.AddAccount(QStringLiteral("现金"), QStringLiteral("2002"), QStringLiteral("备用金"), QStringLiteral("0"), QStringLiteral("0"));
         // The large sums lie in another account and another book. The report asks for code 200303
         // alone, so adding up all accounts first and choosing afterwards would be what fails
         // here.
         LargeLines(f, kCash, QStringLiteral("2002"));
         f.AddAccount(QStringLiteral("银行存款"), QStringLiteral("200303"), QStringLiteral("建行"), QStringLiteral("500"), QStringLiteral("500"));
         f.Line(kJournal, QStringLiteral("200303"), QDate(2016, 1, 8), QStringLiteral("20"), QString());
         return f.Guarded([&] {
           const ReportTable t = f.Report(ReportKind::资金月报表, {"200303", "200303", "2016-01-01", "2016-01-31"});
           return f.CellOf(t, 0, "期初余额") + QLatin1Char('|') + f.CellOf(t, 0, "本期借方") + QLatin1Char('|') + f.CellOf(t, 0, "期末余额");
         });
       },
       "500.00|20.00|520.00"},
      {"the cash daily report of account 2001 is not failed by a bank account's sums",
       [](Figures& f) {
         f.AddAccount(QStringLiteral("现金"), QStringLiteral("2001"), QStringLiteral("现金"), QStringLiteral("2000"), QStringLiteral("0"));
         f.AddAccount(QStringLiteral("银行存款"), QStringLiteral("200303"), QStringLiteral("建行"), QStringLiteral("0"), QStringLiteral("0"));
         // The mirror image of the row before: now the bank journal is large and the cash report
         // must stay clear of it.
         LargeLines(f, kJournal, QStringLiteral("200303"));
         f.Line(kCash, QStringLiteral("2001"), QDate(2016, 1, 5), QStringLiteral("90"), QString());
         return f.Guarded([&] {
           const ReportTable t = f.Report(ReportKind::现金日报表, {"", "", "2016-01-05"});
           // The code is shown along with the balance so that the figure is known to belong to
           // 2001: 2,000.00 + 90.00.
           return f.CellOf(t, 0, "账户代码") + QLatin1Char('|') + f.CellOf(t, 0, "本日余额");
         });
       },
       "2001|2,090.00"},
      // ---- an account exists from its start on; closed months stay closed ----
      {"with January and February closed, a new account starting on 2016-01-15 is refused naming the months, one starting on "
       "2016-03-01 is saved",
       [](Figures& f) {
         f.SetCurrentPeriod(QDate(2016, 3, 1));
         // A start within January would add the account to the reports of both closed months, so
         // the refusal names the range from the month of the start to the last closed one.
         const QString january = SaveNew(f, NewAccount(QStringLiteral("1011"), QStringLiteral("300"), QString(), QDate(2016, 1, 15)));
         const QString march = SaveNew(f, NewAccount(QStringLiteral("1012"), QStringLiteral("300"), QString(), QDate(2016, 3, 1)));
         // The empty part between the slashes is the saved March account, and the count of 1 shows
         // that only that one was stored.
         return january + QLatin1Char('/') + march + QLatin1Char('/') + f.Scalar(QStringLiteral("SELECT COUNT(*) FROM 账户管理")).toString();
       },
       "期间2016年01月至2016年02月已结账，启用日期为2016-01-15的新账户会列入这些期间的报表，不能新增！//1"},
      {"a new bank account starting on 2016-02-10 with February closed names February alone",
       [](Figures& f) {
         f.SetCurrentPeriod(QDate(2016, 3, 1));
         // January ended before this account begins, so its reports would not change and it must
         // not be named.
         return SaveNew(f, NewAccount(QStringLiteral("100211"), QStringLiteral("800"), QStringLiteral("800"), QDate(2016, 2, 10)));
       },
       "期间2016年02月已结账，启用日期为2016-02-10的新账户会列入这些期间的报表，不能新增！"},
      {"accounts started on 2016-03-01 are not in the daily reports of 2016-02-10, nor in the fund report of January to February",
       [](Figures& f) {
         AccountsOfMarch(f);
         const ReportTable cash = f.Report(ReportKind::现金日报表, {"", "", "2016-02-10"});
         const ReportTable bank = f.Report(ReportKind::银行存款日报表, {"", "", "2016-02-10"});
         // Codes 1 to 999999 take in both accounts, so an empty report is due to their start in
         // March and not to the range.
         const ReportTable month = f.Report(ReportKind::资金月报表, {"1", "999999", "2016-01-01", "2016-02-29"});
         // Numbers of rows are compared because an account listed with zeros would be wrong as
         // well: before its start it is not to appear at all.
         return QStringLiteral("%1/%2/%3").arg(cash.rows.size()).arg(bank.rows.size()).arg(month.rows.size());
       },
       "0/0/0"},
      {"from their start on they are: the daily reports of 2016-03-01 and the fund report of January to March open them at "
       "their balances",
       [](Figures& f) {
         AccountsOfMarch(f);
         const QStringList columns = {"账户代码", "借贷方向1", "上日余额", "本日余额"};
         const ReportTable cash = f.Report(ReportKind::现金日报表, {"", "", "2016-03-01"});
         const ReportTable bank = f.Report(ReportKind::银行存款日报表, {"", "", "2016-03-01"});
         // The range begins two months before the accounts do. They are still to open at 500.00
         // and 800.00, not at nothing, although no line ever brought those amounts in.
         const ReportTable month = f.Report(ReportKind::资金月报表, {"1", "999999", "2016-01-01", "2016-03-31"});
         // The fund report calls its balances 期初余额 and 期末余额 where the daily reports have 上日余额 and
         // 本日余额, hence the second list of columns.
         return ReportRows(cash, columns) + QLatin1Char('/') + ReportRows(bank, columns) + QLatin1Char('/') +
                ReportRows(month, {"账户代码", "借贷方向1", "期初余额", "期末余额"});
       },
       "1010|借|500.00|500.00/100210|借|800.00|800.00/100210|借|800.00|800.00/1010|借|500.00|500.00"},
      {"with January and February closed, an enabled account started in January is neither disabled nor deleted, naming the months",
       [](Figures& f) {
         f.AddAccount(QStringLiteral("现金"), QStringLiteral("1011"), QStringLiteral("备用金"), QStringLiteral("300"), QStringLiteral("0"));
         f.StartAccountOn(QStringLiteral("1011"), QDate(2016, 1, 15));
         f.SetCurrentPeriod(QDate(2016, 3, 1));
         // Both actions would take the account out of reports already closed. Deleting is tried
         // second, so the count shows that neither attempt removed anything.
         const QString disabled = SwitchStored(f, QStringLiteral("1011"), QStringLiteral("停用"));
         const QString deleted = SwitchStored(f, QStringLiteral("1011"), QStringLiteral("删除"));
         return disabled + QLatin1Char('/') + deleted + QLatin1Char('/') + f.Scalar(QStringLiteral("SELECT COUNT(*) FROM 账户管理")).toString();
       },
       "期间2016年01月至2016年02月已结账，账户1011列在这些期间的报表中，不能停用！/"
       "期间2016年01月至2016年02月已结账，账户1011列在这些期间的报表中，不能删除！/1"},
      {"with February closed, a disabled account started on 2016-02-10 is not enabled: it would enter February's reports",
       [](Figures& f) {
         f.AddAccount(QStringLiteral("现金"), QStringLiteral("1011"), QStringLiteral("备用金"), QStringLiteral("300"), QStringLiteral("0"), false);
         f.StartAccountOn(QStringLiteral("1011"), QDate(2016, 2, 10));
         f.SetCurrentPeriod(QDate(2016, 3, 1));
         // The reverse of the row before: this account is absent from February's report, and
         // enabling it would put it there. January is not named, as the account starts after it.
         return SwitchStored(f, QStringLiteral("1011"), QStringLiteral("启用"));
       },
       "期间2016年02月已结账，账户1011启用后会列入这些期间的报表，不能启用！"},
      {"accounts started in the open month are enabled, disabled and deleted freely",
       [](Figures& f) {
         AccountsOfMarch(f);
         // Separate statements keep the order: disable, enable, delete. Each adds nothing when it
         // is allowed, so the result is only the count, 1 for the bank account that
         // AccountsOfMarch leaves beside the deleted one.
         QString refusals = SwitchStored(f, QStringLiteral("1010"), QStringLiteral("停用"));
         refusals += SwitchStored(f, QStringLiteral("1010"), QStringLiteral("启用"));
         refusals += SwitchStored(f, QStringLiteral("1010"), QStringLiteral("删除"));
         return refusals + f.Scalar(QStringLiteral("SELECT COUNT(*) FROM 账户管理")).toString();
       },
       "1"},
      // ---- every line stays in the book it was entered in ----
      {"moving a bank account's start past its lines is refused naming how many would become opening items and the first",
       [](Figures& f) {
         PairedLines(f);
         // The lines of 03-20 and 03-25 stand in two books, which makes four before the new start
         // of 04-01. Journal and statement share the earliest date, and the message names the
         // journal's line.
         return SaveStored(f, QStringLiteral("200303"), PairedAccount(QDate(2016, 4, 1)));
       },
       "启用日期改为2016-04-01会使4条银行日记账和银行对账单的凭证变为期初未达账（第一条是2016-03-20的银行日记账凭证），不能修改！"},
      {"moving a bank account's start back over an opening item is refused: it would become a line of the journal",
       [](Figures& f) {
         PairedLines(f);
         // Five days before the stored start, so it is an opening item now. With the start at
         // 03-01 it would fall on or after it and change the statement's running balance.
         f.Line(kStatement, QStringLiteral("200303"), QDate(2016, 3, 10), QString(), QStringLiteral("300"));
         return SaveStored(f, QStringLiteral("200303"), PairedAccount(QDate(2016, 3, 1)));
       },
       "启用日期改为2016-03-01会使1条期初未达账变为银行日记账和银行对账单的凭证（第一条是2016-03-10的银行对账单凭证），不能修改！"},
      {"a start moved where no line lies is saved, and the journal balance of the reconciliation stays 5,000.00 + 77.00 - 1,234.56",
       [](Figures& f) {
         PairedLines(f);
         // The start moves from 03-15 to 03-18, and the first line is dated 03-20. No voucher lies
         // between the old start and the new one, so none changes its book.
         const QString saved = SaveStored(f, QStringLiteral("200303"), PairedAccount(QDate(2016, 3, 18)));
         const ReportTable t = f.Report(ReportKind::银行存款余额调节表, {"200303", "", "2016-04-30", "", "FALSE"});
         // All lines are ticked, so nothing is outstanding and the adjusted balances equal the
         // journal's: 5,000.00 + 77.00 - 1,234.56 = 3,842.44.
         return saved + f.CellOf(t, 0, "企业金额") + QLatin1Char('|') + f.CellOf(t, 3, "企业金额") + QLatin1Char('|') + f.CellOf(t, 3, "银行金额");
       },
       "3,842.44|3,842.44|3,842.44"},
      {"an opening item dated on or after its account's start is refused naming the start: it would be a line of the journal",
       [](Figures& f) {
         StartedMidMarch(f);
         const auto item = [&](const char* day) {
           return f.EntryCheck(QStringLiteral("银行期初未达账录入"), QStringLiteral("200303"),
                               {{k日期, QString::fromLatin1(day)}, {k借方金额, QStringLiteral("123.45")}});
         };
         // A day after the start, the start day itself and the day before it. Only the last is an
         // opening item, which puts the limit exactly between 03-14 and 03-15.
         return item("2016-03-28") + QLatin1Char('|') + item("2016-03-15") + QLatin1Char('|') + item("2016-03-14");
       },
       "第1行的日期2016-03-28不在账户200303的启用日期2016-03-15之前，不是期初未达账！|"
       "第1行的日期2016-03-15不在账户200303的启用日期2016-03-15之前，不是期初未达账！|passed"},
      // ---- one cut-off for opening items: the later of the book's first day and the account's start ----
      {"an account started before the book takes an item dated before the book, and its window, its list row and its dialog "
       "all count it: 1,003.00 + 40.00",
       [](Figures& f) {
         f.AddAccount(QStringLiteral("银行存款"), QStringLiteral("100231"), QStringLiteral("中行"), QStringLiteral("1003"), QStringLiteral("1003"), false);
         // The account starts a month before the book does, so the book's first day is the later
         // of the two and sets the limit. An item of 2015-12-20 comes after the account's start
         // and still counts as an opening item.
         f.StartAccountOn(QStringLiteral("100231"), QDate(2015, 12, 1));
         const QString entered = f.EntryCheck(QStringLiteral("银行期初未达账录入"), QStringLiteral("100231"),
                                              {{k日期, QStringLiteral("2015-12-20")}, {k借方金额, QStringLiteral("40")}});
         // EntryCheck has only judged the item; this puts it into the book for the window, the
         // list and the dialog to count.
         f.Line(kJournal, QStringLiteral("100231"), QDate(2015, 12, 20), QStringLiteral("40"), QString());
         const ReportTable items = f.Report(ReportKind::银行期初未达账, {"100231"});
         const auto connection = f.Connect();
         // Called directly because this list needs a fourth argument, which Figures::Report does
         // not pass on.
         const ReportTable list = BuildReport(*connection, ReportKind::出纳初始数据, {}, 2);
         connection->Close();
         const QString saved = SaveStored(f, QStringLiteral("100231"), {kBankKind, QStringLiteral("100231"), QStringLiteral("中行"), QStringLiteral("人民币"),
                                                                        QStringLiteral("工行"), QStringLiteral("6222"), QStringLiteral("1003"),
                                                                        QStringLiteral("1003"), QDate(2015, 12, 1)});
         // The enterprise has booked 40.00 that the bank has not, so the bank's side is raised:
         // 1,003.00 + 40.00 = 1,043.00, and the journal stays at 1,003.00. The last figure is what
         // SaveStored wrote, read as stored and so without separators or decimals; it has to agree
         // with the list.
         return entered + QLatin1Char('|') + ReportRows(items, {"日期", "借方"}) + QLatin1Char('|') +
                ReportRows(list, {"企收银未收", "日记账调整后余额", "对账单调整后余额"}) + QLatin1Char('|') + saved +
                f.Scalar(QStringLiteral("SELECT 对账单调整后余额 FROM 账户管理 WHERE 账户代码='100231'")).toString();
       },
       "passed|2015-12-20|40.00|40.00|1,003.00|1,043.00|1043"},
      {"the account list adds 21 opening items on each side of 199,999,999,999,999.81 in all to the cent",
       [](Figures& f) {
         f.AddAccount(QStringLiteral("银行存款"), QStringLiteral("100232"), QStringLiteral("中行"), QStringLiteral("0"), QStringLiteral("0"), false);
         // Twenty items make 199,999,999,999,999.80 and the extra cent .81 on each side. The
         // openings are zero, so each adjusted balance is simply the other side's items.
         for (int i = 0; i < 20; ++i) {
           f.Line(kJournal, QStringLiteral("100232"), QDate(2015, 12, 20), QStringLiteral("9999999999999.99"), QString());
           f.Line(kStatement, QStringLiteral("100232"), QDate(2015, 12, 20), QString(), QStringLiteral("9999999999999.99"));
         }
         f.Line(kJournal, QStringLiteral("100232"), QDate(2015, 12, 20), QStringLiteral("0.01"), QString());
         f.Line(kStatement, QStringLiteral("100232"), QDate(2015, 12, 20), QString(), QStringLiteral("0.01"));
         return f.Guarded([&] {
           const auto connection = f.Connect();
           const ReportTable list = BuildReport(*connection, ReportKind::出纳初始数据, {}, 2);
           connection->Close();
           return ReportRows(list, {"银收企未收", "企收银未收", "日记账调整后余额", "对账单调整后余额"});
         });
       },
       "199,999,999,999,999.81|199,999,999,999,999.81|199,999,999,999,999.81|199,999,999,999,999.81"},
      {"opening items are bounded as lines are: after 92 items of 9,999,999,999,999.99 a 93rd on the same side is refused, one "
       "on the other side is not",
       [](Figures& f) {
         f.AddAccount(QStringLiteral("银行存款"), QStringLiteral("100233"), QStringLiteral("中行"), QStringLiteral("0"), QStringLiteral("0"), false);
         // 92 items come to 919,999,999,999,999.08, still under the bound of
         // 922,337,203,685,477.57. One more would make 929,999,999,999,999.07.
         for (int i = 0; i < 92; ++i) f.Line(kJournal, QStringLiteral("100233"), QDate(2015, 12, 20), QStringLiteral("9999999999999.99"), QString());
         const auto item = [&](int field) {
           return f.EntryCheck(QStringLiteral("银行期初未达账录入"), QStringLiteral("100233"),
                               {{k日期, QStringLiteral("2015-12-21")}, {field, QStringLiteral("9999999999999.99")}});
         };
         // Same account, date and amount, only the side differs: a credit moves the balance back
         // from the bound, so it passes although the debit does not.
         return item(k借方金额) + QLatin1Char('|') + item(k贷方金额);
       },
       "第1行的借方金额9,999,999,999,999.99会使账户100233的余额超出账簿能记的范围（绝对值不超过922,337,203,685,477.57），不能保存！|passed"},
      // ---- the reports add up what they show, to the cent ----
      {"the fund report over codes 1 to 999999 shows enabled account 2001 alone and is not failed by disabled account 2002's "
       "99,999,999,999,999.91",
       [](Figures& f) {
         // Twice the large lines in a disabled account whose code is inside the range. The report
         // leaves the account out, and its sums must not be able to fail the report either.
         BesideLargeAccount(f, 2, false);
         return f.Guarded([&] {
           return ReportRows(f.Report(ReportKind::资金月报表, {"1", "999999", "2016-01-01", "2016-01-31"}),
                             {"账户代码", "期初余额", "本期借方", "期末余额", "借方笔数"});
         });
       },
       "2001|2,000.00|90.00|2,090.00|1"},
      {"a cash daily report shows account 2002's 99,999,999,999,999.91 on the day and account 2001 beside it",
       [](Figures& f) {
         BesideLargeAccount(f);
         return f.Guarded([&] {
           // 2002 opens at nothing, so its day total and balance are equal; its eleven lines are
           // the ten large ones and the cent.
           return ReportRows(f.Report(ReportKind::现金日报表, {"", "", "2016-01-05"}), {"账户代码", "本日借方", "本日余额", "借方笔数"});
         });
       },
       "2001|90.00|2,090.00|1/2002|99,999,999,999,999.91|99,999,999,999,999.91|11"},
      {"an account at 919,999,999,999,999.08 (92 lines of 9,999,999,999,999.99) shows it in its daily reports, its fund reports and "
       "its journal of the next month",
       [](Figures& f) {
         f.CashLines(92, QStringLiteral("9999999999999.99"));
         return f.Guarded([&] {
           // The day after the lines, so the whole sum has to arrive as the balance brought
           // forward and not as the day's own debit.
           const ReportTable day = f.Report(ReportKind::现金日报表, {"", "", "2016-01-21"});
           const ReportTable january = f.Report(ReportKind::资金月报表, {"1001", "1001", "2016-01-01", "2016-01-31"});
           const ReportTable february = f.Report(ReportKind::资金月报表, {"1001", "1001", "2016-02-01", "2016-02-29"});
           const ReportTable book = f.Report(ReportKind::现金日记账, BookFilter("1001", "2016-02-01", "2016-02-29", "TFFF"));
           // Five figures from four reports, all the same: 92 × 9,999,999,999,999.99 =
           // 919,999,999,999,999.08. Each report carries the balance over in its own query, so
           // each is asked.
           return f.CellOf(day, 0, "上日余额") + QLatin1Char('|') + f.CellOf(january, 0, "本期借方") + QLatin1Char('|') +
                  f.CellOf(january, 0, "期末余额") + QLatin1Char('|') + f.CellOf(february, 0, "期初余额") + QLatin1Char('|') +
                  f.CellOf(book, 0, "借贷方向") + f.CellOf(book, 0, "余额");
         });
       },
       "919,999,999,999,999.08|919,999,999,999,999.08|919,999,999,999,999.08|919,999,999,999,999.08|借919,999,999,999,999.08"},
      {"the reconciliation of 90 journal debits and 90 statement credits of 9,999,999,999,999.99, nothing ticked, shows its "
       "adjusted balances of 1,799,999,999,999,998.20",
       [](Figures& f) {
         f.AddAccount(QStringLiteral("银行存款"), QStringLiteral("3002"), QStringLiteral("工行"), QStringLiteral("0"), QStringLiteral("0"));
         // 90 lines on a side make 899,999,999,999,999.10, which each book can hold by itself.
         for (int i = 0; i < 90; ++i) {
           f.Line(kJournal, QStringLiteral("3002"), QDate(2016, 1, 5), QStringLiteral("9999999999999.99"), QString());
           f.Line(kStatement, QStringLiteral("3002"), QDate(2016, 1, 5), QString(), QStringLiteral("9999999999999.99"));
         }
         return f.Guarded([&] {
           const ReportTable t = f.Report(ReportKind::银行存款余额调节表, {"3002", "", "2016-01-31", "", "FALSE"});
           // Nothing is ticked, so each side's lines are outstanding for the other and are added
           // to it. The sum of 1,799,999,999,999,998.20 is beyond the bound for a single book, yet
           // the reconciliation has to show it.
           return ReportRows(t, {"企业金额", "银行金额"});
         });
       },
       "899,999,999,999,999.10|899,999,999,999,999.10/899,999,999,999,999.10|899,999,999,999,999.10/0.00|0.00/"
       "1,799,999,999,999,998.20|1,799,999,999,999,998.20"},
      {"the line that would carry a book past 922,337,203,685,477.57 is refused naming its account and amount: 92 lines of "
       "9,999,999,999,999.99 make 919,999,999,999,999.08, a 93rd would make 929,999,999,999,999.07",
       [](Figures& f) {
         f.CashLines(92, QStringLiteral("9999999999999.99"));
         // Typed with separators, which the check accepts; the expected refusal is about the
         // balance and not about the form of the amount.
         return f.EntryCheck(QStringLiteral("现金日记账录入"), QStringLiteral("1001"), {{k借方金额, QStringLiteral("9,999,999,999,999.99")}});
       },
       "第1行的借方金额9,999,999,999,999.99会使账户1001的余额超出账簿能记的范围（绝对值不超过922,337,203,685,477.57），不能保存！"},
      {"a book near the bound still takes a line that brings its balance down, and shows its balance to the cent",
       [](Figures& f) {
         f.CashLines(92, QStringLiteral("9999999999999.99"));
         const QString check =
             f.EntryCheck(QStringLiteral("现金日记账录入"), QStringLiteral("1001"), {{k贷方金额, QStringLiteral("9,999,999,999,999.99")}});
         // The credit was only checked and never stored, so the journal still ends at the sum of
         // the 92 debits.
         const ReportTable t = f.Report(ReportKind::现金日记账, BookFilter("1001", "2016-01-01", "2016-01-31", "TFFF"));
         return check + QLatin1Char('|') + f.CellOf(t, -1, "借贷方向") + f.CellOf(t, -1, "余额");
       },
       "passed|借919,999,999,999,999.08"},
      {"a bank statement is bounded too: after 92 credits of 9,999,999,999,999.99 a 93rd credit is refused, a debit is not",
       [](Figures& f) {
         f.AddAccount(QStringLiteral("银行存款"), QStringLiteral("1002"), QStringLiteral("工行"), QStringLiteral("0"), QStringLiteral("0"));
         for (int i = 0; i < 92; ++i) f.Line(kStatement, QStringLiteral("1002"), QDate(2016, 1, 5), QString(), QStringLiteral("9999999999999.99"));
         // On a statement credits raise the balance, so the sides change places compared with the
         // cash book. Each check opens a batch of its own, and the first line does not weigh on
         // the second.
         return f.EntryCheck(QStringLiteral("银行对账单录入"), QStringLiteral("1002"), {{k贷方金额, QStringLiteral("9999999999999.99")}}) +
                QLatin1Char('|') +
                f.EntryCheck(QStringLiteral("银行对账单录入"), QStringLiteral("1002"), {{k借方金额, QStringLiteral("9999999999999.99")}});
       },
       "第1行的贷方金额9,999,999,999,999.99会使账户1002的余额超出账簿能记的范围（绝对值不超过922,337,203,685,477.57），不能保存！|passed"},
  };
  return cases;
}

// Joins the book-building fixture to a parameter, the row's index in Cases(). A number is passed
// and not the row itself, so a failing test is known by its index, which shifts when a row is
// inserted above it.
class FigureCases : public Figures, public ::testing::WithParamInterface<size_t> {};

TEST_P(FigureCases, ShowWhatAnAccountantExpects) {
  const FigureCase& c = Cases()[GetParam()];
  // Both sides are compared as UTF-8 bytes, so Chinese labels and amounts must match character for
  // character, separators included.
  EXPECT_EQ(c.figure(*this).toStdString(), c.expected) << c.why;
}

// The end of Range is exclusive, so the indexes run from 0 to the last row, and a row added to the
// table is run without any change here.
INSTANTIATE_TEST_SUITE_P(Cashier, FigureCases, ::testing::Range(size_t(0), Cases().size()));

}  // namespace
