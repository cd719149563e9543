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
    AddVoucher(book, code, date, debit, credit);
    Exec(QStringLiteral("UPDATE 出纳凭证 SET 会计期间=%1%2 WHERE ID=(SELECT MAX(ID) FROM 出纳凭证)")
             .arg(date.toString(QStringLiteral("yyyy.MM")), extra));
  }
  void StartAccountOn(const QString& code, const QDate& day) {
    Exec(QStringLiteral("UPDATE 账户管理 SET 启用日期=#%1# WHERE 账户代码=%2").arg(day.toString(Qt::ISODate), data::SqlText(code)));
  }
  ReportTable Report(ReportKind kind, const ReportFilter& filter) {
    const auto connection = Connect();
    ReportTable table = BuildReport(*connection, kind, filter);
    connection->Close();
    return table;
  }
  // Cell `column` of row `row` (from 0; -1 the last row).
  QString CellOf(const ReportTable& table, int row, const QString& column) {
    if (table.rows.empty()) return QStringLiteral("(no rows)");
    const QStringList& cells = row < 0 ? table.rows.back() : table.rows.at(size_t(row));
    return cells.value(int(table.columns.indexOf(column)), QStringLiteral("(no column)"));
  }
  // The named columns of the rows whose 摘要 is `summary`, "|" between cells, "/" between rows.
  QString RowsLabelled(const ReportTable& table, const QString& summary, const QStringList& columns) {
    QStringList out;
    const int s = int(table.columns.indexOf(QStringLiteral("摘要")));
    for (const QStringList& row : table.rows) {
      if (row.value(s) != summary) continue;
      QStringList cells;
      for (const QString& c : columns) cells << row.value(int(table.columns.indexOf(c)));
      out << cells.join(QLatin1Char('|'));
    }
    return out.join(QLatin1Char('/'));
  }
  // A report's figure, or the message it fails with.
  QString Guarded(const std::function<QString()>& figure) {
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
    AddAccount(QStringLiteral("现金"), QStringLiteral("1001"), QStringLiteral("现金"), QStringLiteral("0"), QStringLiteral("0"));
    for (int i = 0; i < count; ++i) Line(kCashBook, QStringLiteral("1001"), QDate(2016, 1, 20), debit, QString());
  }
  inline static const QString kCashBook = QStringLiteral("现金日记账");
  // The warning of the entry window's check for one new line typed as `cells`.
  QString EntryCheck(const QString& caption, const QString& account, const std::vector<std::pair<int, QString>>& cells) {
    const auto connection = Connect();
    VoucherBatch batch(connection, caption);
    batch.Open(QString());
    batch.AddRow(account, QStringLiteral("出纳"), QDate(2016, 5, 20));
    for (const auto& [field, text] : cells) batch.SetText(1, field, text);
    const VoucherBatch::Check check = batch.CheckRows(ReadBookPeriods(*connection));
    connection->Close();
    return check.passed ? QStringLiteral("passed") : check.warning;
  }
};

ReportFilter BookFilter(const QString& account, const QString& begin, const QString& end, const QString& switches) {
  ReportFilter f{account, QString(), begin, end};
  QString* s[] = {&f.c1, &f.C2, &f.C3, &f.C4};
  for (int i = 0; i < 4; ++i) *s[i] = switches[i] == QLatin1Char('T') ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
  return f;
}

const QString kCash = QStringLiteral("现金日记账"), kJournal = QStringLiteral("银行日记账"), kStatement = QStringLiteral("银行对账单");

// Bank account 100203 opened in June 2016 in a book that started in January: its journal starts
// at 50,000.00; the enterprise had paid out a 300.00 cheque the bank had not cashed yet (dated
// before the start), so the bank's statement starts at 50,300.00 and both sides adjust to 50,000.00.
void MidBookAccount(Figures& f) {
  f.AddAccount(QStringLiteral("银行存款"), QStringLiteral("100203"), QStringLiteral("建行"), QStringLiteral("50000"), QStringLiteral("50300"));
  f.StartAccountOn(QStringLiteral("100203"), QDate(2016, 6, 1));
  f.Line(kJournal, QStringLiteral("100203"), QDate(2016, 5, 31), QString(), QStringLiteral("300"));
  f.Line(kJournal, QStringLiteral("100203"), QDate(2016, 6, 8), QStringLiteral("1000"), QString(), QStringLiteral(",勾对='√'"));
  f.Line(kStatement, QStringLiteral("100203"), QDate(2016, 6, 9), QString(), QStringLiteral("1000"), QStringLiteral(",勾对='√'"));
}

// Bank account 200303, started on 2016-03-15 in a book that started in January.
void StartedMidMarch(Figures& f) {
  f.AddAccount(QStringLiteral("银行存款"), QStringLiteral("200303"), QStringLiteral("建行"), QStringLiteral("0"), QStringLiteral("0"));
  f.StartAccountOn(QStringLiteral("200303"), QDate(2016, 3, 15));
}

// SaveAccount of the account dialog on the stored account of `code`: its refusal, empty when saved.
QString SaveStored(Figures& f, const QString& code, const AccountInput& input) {
  const auto connection = f.Connect();
  const int id = int(f.Scalar(QStringLiteral("SELECT ID FROM 账户管理 WHERE 账户代码=") + data::SqlText(code)).toLong());
  const QString saved = SaveAccount(*connection, id, input);
  connection->Close();
  return saved;
}

// Ten lines of 9,999,999,999,999.99 and one of 0.01 on 2016-01-05: 99,999,999,999,999.91, more
// digits than a number the account set computes with keeps.
void LargeLines(Figures& f, const QString& book, const QString& code) {
  for (int i = 0; i < 10; ++i) f.Line(book, code, QDate(2016, 1, 5), QStringLiteral("9999999999999.99"), QString());
  f.Line(book, code, QDate(2016, 1, 5), QStringLiteral("0.01"), QString());
}

struct FigureCase {
  const char* why;
  std::function<QString(Figures&)> figure;
  const char* expected;
};

const std::vector<FigureCase>& Cases() {
  static const std::vector<FigureCase> cases = {
      {"a line its clerk labelled 本日合计 still moves the balance: 1,070.00 + 66.66 + 1.00",
       [](Figures& f) {
         f.AddAccount(QStringLiteral("现金"), QStringLiteral("1001"), QStringLiteral("现金"), QStringLiteral("1070"), QStringLiteral("0"));
         f.Line(kCash, QStringLiteral("1001"), QDate(2016, 3, 1), QStringLiteral("66.66"), QString(), QStringLiteral(",摘要='本日合计'"));
         f.Line(kCash, QStringLiteral("1001"), QDate(2016, 3, 2), QStringLiteral("1"), QString());
         const ReportTable t = f.Report(ReportKind::现金日记账, BookFilter("1001", "2016-03-01", "2016-03-31", "TTFF"));
         return f.CellOf(t, 1, "借贷方向") + f.CellOf(t, 1, "余额") + QLatin1Char('/') + f.CellOf(t, -1, "借贷方向") +
                f.CellOf(t, -1, "余额");
       },
       "借1,136.66/借1,137.66"},
      {"a bank account started mid-book opens its journal at its own opening balance",
       [](Figures& f) {
         MidBookAccount(f);
         const ReportTable t = f.Report(ReportKind::银行日记账, BookFilter("100203", "2016-06-01", "2016-06-30", "TFFF"));
         return f.CellOf(t, 0, "借贷方向") + f.CellOf(t, 0, "余额") + QLatin1Char('/') + f.CellOf(t, -1, "余额");
       },
       "借50,000.00/51,000.00"},
      {"the opening item of a mid-book account is not a line of its journal for a range that reaches back before its start",
       [](Figures& f) {
         MidBookAccount(f);
         const ReportTable t = f.Report(ReportKind::银行日记账, BookFilter("100203", "2016-05-01", "2016-06-30", "TFFF"));
         return QString::number(t.rows.size()) + QLatin1Char('/') + f.CellOf(t, 0, "余额") + QLatin1Char('/') + f.CellOf(t, -1, "余额");
       },
       "2/50,000.00/51,000.00"},
      {"the reconciliation of a mid-book account: journal 51,000.00 + nothing; bank 51,300.00 less the uncashed 300.00",
       [](Figures& f) {
         MidBookAccount(f);
         const ReportTable t = f.Report(ReportKind::银行存款余额调节表, {"100203", "", "2016-06-30", "", "FALSE"});
         return f.CellOf(t, 0, "企业金额") + QLatin1Char('|') + f.CellOf(t, 0, "银行金额") + QLatin1Char('|') + f.CellOf(t, 3, "企业金额") +
                QLatin1Char('|') + f.CellOf(t, 3, "银行金额");
       },
       "51,000.00|51,300.00|51,000.00|51,000.00"},
      {"the bank daily report of a mid-book account brings forward the journal's own opening",
       [](Figures& f) {
         MidBookAccount(f);
         const ReportTable t = f.Report(ReportKind::银行存款日报表, {"", "", "2016-06-08"});
         return f.CellOf(t, 0, "上日余额") + QLatin1Char('|') + f.CellOf(t, 0, "本日余额");
       },
       "50,000.00|51,000.00"},
      {"an overdrawn account, every line ticked: both balances read 1,000.00 below zero",
       [](Figures& f) {
         f.AddAccount(QStringLiteral("银行存款"), QStringLiteral("1002"), QStringLiteral("工行"), QStringLiteral("0"), QStringLiteral("0"));
         f.Line(kJournal, QStringLiteral("1002"), QDate(2016, 3, 5), QString(), QStringLiteral("1000"), QStringLiteral(",勾对='√'"));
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
         f.Line(kCash, QStringLiteral("1001"), QDate(2017, 1, 3), QStringLiteral("20"), QString());
         f.Line(kCash, QStringLiteral("1001"), QDate(2017, 2, 3), QString(), QStringLiteral("5"));
         const ReportTable t = f.Report(ReportKind::现金日记账, BookFilter("1001", "2016-12-01", "2017-02-28", "FFFT"));
         return f.RowsLabelled(t, QStringLiteral("本年累计"), {"日期", "借方金额", "贷方金额"});
       },
       "2016-12-31|500.00|/2017-01-31|20.00|/2017-02-28|20.00|5.00"},
      {"the fund report opens a bank account where its journal opens, without the opening items",
       [](Figures& f) {
         f.AddAccount(QStringLiteral("银行存款"), QStringLiteral("1002"), QStringLiteral("工行"), QStringLiteral("120345.67"), QStringLiteral("115844.67"));
         f.Line(kJournal, QStringLiteral("1002"), QDate(2015, 12, 30), QStringLiteral("4501"), QString());
         f.Line(kJournal, QStringLiteral("1002"), QDate(2016, 3, 2), QStringLiteral("10"), QString());
         const ReportTable month = f.Report(ReportKind::资金月报表, {"1002", "1002", "2016-03-01", "2016-03-31"});
         const ReportTable book = f.Report(ReportKind::银行日记账, BookFilter("1002", "2016-03-01", "2016-03-31", "FFFF"));
         return f.CellOf(month, 0, "期初余额") + QLatin1Char('|') + f.CellOf(book, 0, "余额") + QLatin1Char('|') + f.CellOf(month, 0, "期末余额");
       },
       "120,345.67|120,345.67|120,355.67"},
      {"删除 of a line of a closed month is refused, naming its date",
       [](Figures& f) {
         f.AddAccount(QStringLiteral("现金"), QStringLiteral("1001"), QStringLiteral("现金"), QStringLiteral("0"), QStringLiteral("0"));
         f.Line(kCash, QStringLiteral("1001"), QDate(2016, 1, 20), QStringLiteral("5"), QString());
         f.SetCurrentPeriod(QDate(2016, 3, 1));
         const auto connection = f.Connect();
         const qint64 id = f.Scalar(QStringLiteral("SELECT MAX(ID) FROM 出纳凭证")).toLong();
         return ClosedLineRefusal(*connection, id, QStringLiteral("删除"));
       },
       "凭证日期2016-01-20在已结账的期间内（当前期间为2016年03月），不能删除！"},
      {"a cash line dated before the book's start is refused: it would move January's opening",
       [](Figures& f) {
         f.AddAccount(QStringLiteral("现金"), QStringLiteral("1001"), QStringLiteral("现金"), QStringLiteral("1000"), QStringLiteral("0"));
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
         return DeleteAccount(*connection, id) + QLatin1Char('/') + f.Scalar(QStringLiteral("SELECT COUNT(*) FROM 账户管理")).toString();
       },
       "账户代码\"1010\"下有1条凭证记录，不能删除！/1"},
      {"a recoded account takes its lines to the new code",
       [](Figures& f) {
         f.AddAccount(QStringLiteral("现金"), QStringLiteral("1011"), QStringLiteral("备用金"), QStringLiteral("0"), QStringLiteral("0"), false);
         f.Line(kCash, QStringLiteral("1011"), QDate(2016, 1, 20), QStringLiteral("300"), QString());
         const auto connection = f.Connect();
         const int id = int(f.Scalar(QStringLiteral("SELECT ID FROM 账户管理 WHERE 账户代码='1011'")).toLong());
         const QString saved = SaveAccount(*connection, id,
                                           {QStringLiteral("现金"), QStringLiteral("1012"), QStringLiteral("备用金"), QStringLiteral("人民币"),
                                            QString(), QString(), QStringLiteral("0"), QString(), QDate(2016, 1, 1)});
         return saved + f.Scalar(QStringLiteral("SELECT COUNT(*) FROM 出纳凭证 WHERE 账户代码='1012'")).toString() + QLatin1Char('/') +
                f.Scalar(QStringLiteral("SELECT COUNT(*) FROM 出纳凭证 WHERE 账户代码='1011'")).toString();
       },
       "1/0"},
      {"an amount of three decimals is refused with its row, so three 0.005 never make 0.01 or 0.02",
       [](Figures& f) {
         return f.EntryCheck(QStringLiteral("现金日记账录入"), QStringLiteral("1001"), {{k借方金额, QStringLiteral("0.005")}});
       },
       "第1行的借方金额“0.005”不是可以保存的金额：金额最多两位小数！"},
      {"the largest amount a line takes comes back to the cent, and two of them sum to the cent",
       [](Figures& f) {
         f.AddAccount(QStringLiteral("现金"), QStringLiteral("1001"), QStringLiteral("现金"), QStringLiteral("0"), QStringLiteral("0"));
         f.Line(kCash, QStringLiteral("1001"), QDate(2016, 1, 20), QStringLiteral("9999999999999.99"), QString());
         f.Line(kCash, QStringLiteral("1001"), QDate(2016, 1, 20), QStringLiteral("9999999999999.99"), QString());
         const ReportTable t = f.Report(ReportKind::现金日记账, BookFilter("1001", "2016-01-01", "2016-01-31", "TTFF"));
         return f.Scalar(QStringLiteral("SELECT MAX(借方金额) FROM 出纳凭证")).toDecimal().toString() + QLatin1Char('|') +
                f.Scalar(QStringLiteral("SELECT 借方金额 FROM 出纳凭证 WHERE ID=(SELECT MIN(ID) FROM 出纳凭证)")).toDecimal().toString() +
                QLatin1Char('|') + f.CellOf(t, 1, "借方金额") + QLatin1Char('|') + f.CellOf(t, -1, "借方金额") + QLatin1Char('|') + f.CellOf(t, -1, "余额");
       },
       "9999999999999.99|9999999999999.99|9,999,999,999,999.99|19,999,999,999,999.98|19,999,999,999,999.98"},
      {"a daily report over two lines of 5×10¹⁴ shows their sum instead of failing",
       [](Figures& f) {
         f.AddAccount(QStringLiteral("现金"), QStringLiteral("1001"), QStringLiteral("现金"), QStringLiteral("0"), QStringLiteral("0"));
         f.Line(kCash, QStringLiteral("1001"), QDate(2016, 1, 20), QStringLiteral("500000000000000"), QString());
         f.Line(kCash, QStringLiteral("1001"), QDate(2016, 1, 20), QStringLiteral("500000000000000"), QString());
         const ReportTable t = f.Report(ReportKind::现金日报表, {"", "", "2016-01-20"});
         return f.CellOf(t, 0, "本日借方") + QLatin1Char('|') + f.CellOf(t, 0, "本日余额");
       },
       "1,000,000,000,000,000.00|1,000,000,000,000,000.00"},
      {"an opening balance of three decimals is refused before the account is saved",
       [](Figures& f) {
         const auto connection = f.Connect();
         return SaveAccount(*connection, std::nullopt,
                            {QStringLiteral("现金"), QStringLiteral("1001"), QStringLiteral("现金"), QStringLiteral("人民币"), QString(), QString(),
                             QStringLiteral("1000.005"), QString(), QDate(2016, 1, 1)}) +
                QLatin1Char('/') + f.Scalar(QStringLiteral("SELECT COUNT(*) FROM 账户管理")).toString();
       },
       "日记账启用期初余额最多两位小数！/0"},
      {"a twenty-digit amount typed over 100 is refused by name, not saved as 100",
       [](Figures& f) {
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
       [](Figures& f) {
         const auto connection = f.Connect();
         return SaveAccount(*connection, std::nullopt,
                            {QStringLiteral("现金"), QStringLiteral("1001"), QStringLiteral("现金"), QStringLiteral("人民币"), QString(), QString(),
                             QStringLiteral("123456789012345678901234567890123"), QString(), QDate(2016, 1, 1)}) +
                QLatin1Char('/') + f.Scalar(QStringLiteral("SELECT COUNT(*) FROM 账户管理")).toString();
       },
       "日记账启用期初余额太大，绝对值不超过9,999,999,999,999.99！/0"},
      {"a statement opening balance of half a cent is refused, not stored as a cent",
       [](Figures& f) {
         const auto connection = f.Connect();
         return SaveAccount(*connection, std::nullopt,
                            {QStringLiteral("银行存款"), QStringLiteral("1002"), QStringLiteral("工行"), QStringLiteral("人民币"), QString(), QString(),
                             QStringLiteral("0"), QStringLiteral("0.005"), QDate(2016, 1, 1)}) +
                QLatin1Char('/') + f.Scalar(QStringLiteral("SELECT COUNT(*) FROM 账户管理")).toString();
       },
       "对账单启用期初余额最多两位小数！/0"},
      {"three lines of 9,928,541,245,594.37: the day's total and balance to the cent, 29,785,623,736,783.11",
       [](Figures& f) {
         f.CashLines(3, QStringLiteral("9928541245594.37"));
         const ReportTable t = f.Report(ReportKind::现金日记账, BookFilter("1001", "2016-01-01", "2016-01-31", "TTFF"));
         const ReportTable daily = f.Report(ReportKind::现金日报表, {"", "", "2016-01-20"});
         return f.RowsLabelled(t, QStringLiteral("本日合计"), {"借方金额", "余额"}) + QLatin1Char('/') + f.CellOf(daily, 0, "本日借方") +
                QLatin1Char('|') + f.CellOf(daily, 0, "本日余额");
       },
       "29,785,623,736,783.11|29,785,623,736,783.11/29,785,623,736,783.11|29,785,623,736,783.11"},
      {"a day whose total has more digits than a number keeps is refused by name, never shown with other cents",
       [](Figures& f) {
         f.CashLines(10, QStringLiteral("9999999999999.99"));
         f.Line(kCash, QStringLiteral("1001"), QDate(2016, 1, 20), QStringLiteral("0.09"), QString());
         return f.Guarded([&] { return f.CellOf(f.Report(ReportKind::现金日报表, {"", "", "2016-01-20"}), 0, "本日借方"); });
       },
       "error: 金额99,999,999,999,999.99的有效数字太多，不能准确计算！"},
      {"a cash book's day total past fifteen digits is shown to the cent: 10 × 9,999,999,999,999.99 + 0.09",
       [](Figures& f) {
         f.CashLines(10, QStringLiteral("9999999999999.99"));
         f.Line(kCash, QStringLiteral("1001"), QDate(2016, 1, 20), QStringLiteral("0.09"), QString());
         return f.Guarded([&] {
           const ReportTable t = f.Report(ReportKind::现金日记账, BookFilter("1001", "2016-01-01", "2016-01-31", "FTTF"));
           return f.RowsLabelled(t, QStringLiteral("本日合计"), {"借方金额"}) + QLatin1Char('/') +
                  f.RowsLabelled(t, QStringLiteral("本期合计"), {"借方金额"});
         });
       },
       "99,999,999,999,999.99/99,999,999,999,999.99"},
      {"a line saved without its period counts in the month of its date",
       [](Figures& f) {
         f.CashLines(1, QStringLiteral("200"));
         f.Exec(QStringLiteral("UPDATE 出纳凭证 SET 会计期间=NULL"));
         f.Line(kCash, QStringLiteral("1001"), QDate(2016, 1, 25), QStringLiteral("3"), QString());
         return f.Guarded([&] {
           const ReportTable t = f.Report(ReportKind::现金日记账, BookFilter("1001", "2016-01-01", "2016-01-31", "FFTT"));
           return f.RowsLabelled(t, QStringLiteral("本期合计"), {"日期", "借方金额"}) + QLatin1Char('/') +
                  f.RowsLabelled(t, QStringLiteral("本年累计"), {"日期", "借方金额"});
         });
       },
       "2016-01-31|203.00/2016-01-31|203.00"},
      {"a running balance past what an amount holds overflows instead of turning into a credit",
       [](Figures& f) {
         f.CashLines(2, QStringLiteral("922337203685477"));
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
         const QString saved = SaveAccount(*connection, id,
                                           {QStringLiteral("银行存款"), QStringLiteral("100203"), QStringLiteral("建行"), QStringLiteral("人民币"),
                                            QStringLiteral("建行"), QStringLiteral("6222"), QStringLiteral("50000"), QStringLiteral("50300"),
                                            QDate(2016, 6, 1)});
         connection->Close();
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
           return QString::number(f.Report(ReportKind::长期未达账, {"1002", "", "2016-01-31", "2.9", "True"}).rows.size());
         });
       },
       "error: 未达天数须为整数！"},
      {"a bank account saved but not yet enabled is named as not enabled, not as missing",
       [](Figures& f) {
         f.AddAccount(QStringLiteral("银行存款"), QStringLiteral("1002"), QStringLiteral("工行"), QStringLiteral("0"), QStringLiteral("0"), false);
         const auto connection = f.Connect();
         return NoAccountText(*connection, QStringLiteral("银行存款")) + QLatin1Char('/') + NoAccountText(*connection, QStringLiteral("现金"));
       },
       "账户尚未启用,请在出纳初始数据中启用账户后再操作！/账户为空,请在账户管理中添加账户后再操作！"},
      {"a bank line dated before its account's own start is refused naming the start: no book would ever count it",
       [](Figures& f) {
         StartedMidMarch(f);
         return f.EntryCheck(QStringLiteral("银行日记账录入"), QStringLiteral("200303"),
                             {{k日期, QStringLiteral("2016-03-10")}, {k借方金额, QStringLiteral("123.45")}});
       },
       "第1行的日期2016-03-10在账户200303的启用日期2016-03-15之前！"},
      {"a bank statement line on its account's first day is a line of the statement",
       [](Figures& f) {
         StartedMidMarch(f);
         return f.EntryCheck(QStringLiteral("银行对账单录入"), QStringLiteral("200303"),
                             {{k日期, QStringLiteral("2016-03-15")}, {k贷方金额, QStringLiteral("123.45")}});
       },
       "passed"},
      {"an opening outstanding item lies before its account's start, as it must",
       [](Figures& f) {
         StartedMidMarch(f);
         return f.EntryCheck(QStringLiteral("银行期初未达账录入"), QStringLiteral("200303"),
                             {{k日期, QStringLiteral("2016-03-10")}, {k借方金额, QStringLiteral("123.45")}});
       },
       "passed"},
      {"with January and February closed, a disabled cash account's opening of 1,000.00 does not become 2,000.00",
       [](Figures& f) {
         f.AddAccount(QStringLiteral("现金"), QStringLiteral("2001"), QStringLiteral("现金"), QStringLiteral("1000"), QStringLiteral("0"), false);
         f.SetCurrentPeriod(QDate(2016, 3, 1));
         const QString saved = SaveStored(f, QStringLiteral("2001"),
                                          {QStringLiteral("现金"), QStringLiteral("2001"), QStringLiteral("现金"), QStringLiteral("人民币"), QString(),
                                           QString(), QStringLiteral("2,000.00"), QString(), QDate(2016, 1, 1)});
         const ReportTable feb = f.Report(ReportKind::现金日记账, BookFilter("2001", "2016-02-01", "2016-02-29", "FFFF"));
         return saved + QLatin1Char('/') + f.CellOf(feb, 0, "余额");
       },
       "期间2016年01月至2016年02月已结账，修改日记账启用期初余额会改变已结账期间的数字，不能修改！/1,000.00"},
      {"with January closed, a bank account's start cannot move into the closed month",
       [](Figures& f) {
         f.AddAccount(QStringLiteral("银行存款"), QStringLiteral("1002"), QStringLiteral("工行"), QStringLiteral("500"), QStringLiteral("500"), false);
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
         const QString saved = SaveStored(f, QStringLiteral("1002"),
                                          {QStringLiteral("银行存款"), QStringLiteral("1002"), QStringLiteral("工行城南"), QStringLiteral("人民币"),
                                           QStringLiteral("工商银行城南支行"), QStringLiteral("6222"), QStringLiteral("500.00"), QStringLiteral("500"),
                                           QDate(2016, 1, 1)});
         return saved + f.Scalar(QStringLiteral("SELECT 账户名称 FROM 账户管理 WHERE 账户代码='1002'")).toString();
       },
       "工行城南"},
      {"the cash count of account 2001 (2,000.00 + 90.00) is not failed by account 2002's 99,999,999,999,999.91",
       [](Figures& f) {
         f.AddAccount(QStringLiteral("现金"), QStringLiteral("2001"), QStringLiteral("现金"), QStringLiteral("2000"), QStringLiteral("0"));
         f.AddAccount(QStringLiteral("现金"), QStringLiteral("2002"), QStringLiteral("备用金"), QStringLiteral("0"), QStringLiteral("0"));
         LargeLines(f, kCash, QStringLiteral("2002"));
         f.Line(kCash, QStringLiteral("2001"), QDate(2016, 1, 5), QStringLiteral("90"), QString());
         return f.Guarded([&] {
           const auto connection = f.Connect();
           const std::optional<DayBalance> day = BookBalance(*connection, QStringLiteral("2001"), QDate(2016, 1, 6));
           return day ? AmountText(day->broughtForward) + QLatin1Char('|') + AmountText(day->closing) : QStringLiteral("none");
         });
       },
       "2,090.00|2,090.00"},
      {"the cash count of the large account itself is exact: 99,999,999,999,999.91 on the day, 1.00 before",
       [](Figures& f) {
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
         LargeLines(f, kJournal, QStringLiteral("200303"));
         f.Line(kCash, QStringLiteral("2001"), QDate(2016, 1, 5), QStringLiteral("90"), QString());
         return f.Guarded([&] {
           const ReportTable t = f.Report(ReportKind::现金日报表, {"", "", "2016-01-05"});
           return f.CellOf(t, 0, "账户代码") + QLatin1Char('|') + f.CellOf(t, 0, "本日余额");
         });
       },
       "2001|2,090.00"},
      {"the line that would carry a book past 922,337,203,685,477.57 is refused naming its account and amount: 92 lines of "
       "9,999,999,999,999.99 make 919,999,999,999,999.08, a 93rd would make 929,999,999,999,999.07",
       [](Figures& f) {
         f.CashLines(92, QStringLiteral("9999999999999.99"));
         return f.EntryCheck(QStringLiteral("现金日记账录入"), QStringLiteral("1001"), {{k借方金额, QStringLiteral("9,999,999,999,999.99")}});
       },
       "第1行的借方金额9,999,999,999,999.99会使账户1001的余额超出账簿能记的范围（绝对值不超过922,337,203,685,477.57），不能保存！"},
      {"a book near the bound still takes a line that brings its balance down, and shows its balance to the cent",
       [](Figures& f) {
         f.CashLines(92, QStringLiteral("9999999999999.99"));
         const QString check =
             f.EntryCheck(QStringLiteral("现金日记账录入"), QStringLiteral("1001"), {{k贷方金额, QStringLiteral("9,999,999,999,999.99")}});
         const ReportTable t = f.Report(ReportKind::现金日记账, BookFilter("1001", "2016-01-01", "2016-01-31", "TFFF"));
         return check + QLatin1Char('|') + f.CellOf(t, -1, "借贷方向") + f.CellOf(t, -1, "余额");
       },
       "passed|借919,999,999,999,999.08"},
      {"a bank statement is bounded too: after 92 credits of 9,999,999,999,999.99 a 93rd credit is refused, a debit is not",
       [](Figures& f) {
         f.AddAccount(QStringLiteral("银行存款"), QStringLiteral("1002"), QStringLiteral("工行"), QStringLiteral("0"), QStringLiteral("0"));
         for (int i = 0; i < 92; ++i) f.Line(kStatement, QStringLiteral("1002"), QDate(2016, 1, 5), QString(), QStringLiteral("9999999999999.99"));
         return f.EntryCheck(QStringLiteral("银行对账单录入"), QStringLiteral("1002"), {{k贷方金额, QStringLiteral("9999999999999.99")}}) +
                QLatin1Char('|') +
                f.EntryCheck(QStringLiteral("银行对账单录入"), QStringLiteral("1002"), {{k借方金额, QStringLiteral("9999999999999.99")}});
       },
       "第1行的贷方金额9,999,999,999,999.99会使账户1002的余额超出账簿能记的范围（绝对值不超过922,337,203,685,477.57），不能保存！|passed"},
  };
  return cases;
}

class FigureCases : public Figures, public ::testing::WithParamInterface<size_t> {};

TEST_P(FigureCases, ShowWhatAnAccountantExpects) {
  const FigureCase& c = Cases()[GetParam()];
  EXPECT_EQ(c.figure(*this).toStdString(), c.expected) << c.why;
}

INSTANTIATE_TEST_SUITE_P(Cashier, FigureCases, ::testing::Range(size_t(0), Cases().size()));

}  // namespace
