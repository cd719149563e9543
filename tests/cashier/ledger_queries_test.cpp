// The report queries of the ledger window on a real account set: the Part's worked examples as
// exact cell texts, and every kind on two generated years compared with an independent reckoning
// in Python (sqlite3 and decimal) that reads the same tables.

#include <QCoreApplication>
#include <QRandomGenerator>
#include <functional>

#include "cashier/cashier_fixture.h"
#include "cashier/ledger_queries.h"
#include "platform/data/connection.h"
#include "platform/data/sql_quote.h"


namespace {

using namespace cashier;

class LedgerQueries : public cashier_test::AccountSetTest {
 protected:
  ReportTable Build(ReportKind kind, const ReportFilter& filter, int accountKind = 1) {
    const auto connection = Connect();
    ReportTable table = BuildReport(*connection, kind, filter, accountKind);
    connection->Close();
    return table;
  }
  // The named columns of every row, joined by "|".
  static QStringList Cells(const ReportTable& table, const QStringList& columns) {
    QStringList lines;
    for (const QStringList& row : table.rows) {
      QStringList cells;
      for (const QString& column : columns) cells << row.value(int(table.columns.indexOf(column)), QStringLiteral("?"));
      lines << cells.join(QLatin1Char('|'));
    }
    return lines;
  }
  void Voucher(const QString& book, const QString& code, const QDate& date, const QString& debit, const QString& credit,
               const QString& extra = QString()) {
    AddVoucher(book, code, date, debit, credit);
    Exec(QStringLiteral("UPDATE 出纳凭证 SET 会计期间=%1%2 WHERE ID=(SELECT MAX(ID) FROM 出纳凭证)")
             .arg(date.toString(QStringLiteral("yyyy.MM")), extra));
  }
};

ReportFilter Books(const QString& account, const QString& begin, const QString& end, const QString& switches = "TTTT") {
  ReportFilter f{account, QString(), begin, end};
  QString* s[] = {&f.c1, &f.C2, &f.C3, &f.C4};
  for (int i = 0; i < 4; ++i) *s[i] = switches[i] == QLatin1Char('T') ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
  return f;
}

TEST_F(LedgerQueries, CashBookRunsItsBalanceThroughDayTotals) {
  AddAccount(QStringLiteral("现金"), QStringLiteral("1001"), QStringLiteral("现金"), QStringLiteral("1000"), QStringLiteral("0"));
  Voucher(QStringLiteral("现金日记账"), QStringLiteral("1001"), QDate(2016, 3, 10), QStringLiteral("200"), QString());
  Voucher(QStringLiteral("现金日记账"), QStringLiteral("1001"), QDate(2016, 4, 1), QStringLiteral("50"), QString());
  Voucher(QStringLiteral("现金日记账"), QStringLiteral("1001"), QDate(2016, 4, 2), QString(), QStringLiteral("300"));
  const ReportTable table = Build(ReportKind::现金日记账, Books("1001", "2016-04-01", "2016-04-30", "TTFF"));
  EXPECT_EQ(Cells(table, {"摘要", "借方金额", "贷方金额", "借贷方向", "余额"}),
            QStringList({"年初余额|||借|1,200.00", "|50.00||借|1,250.00", "本日合计|50.00||借|1,250.00",
                         "||300.00|借|950.00", "本日合计||300.00|借|950.00"}));
}

// The total rows of a book among its lines, a case a row: what the lines are, and the rows the
// book shows for them (摘要|日期|凭证字号|借方金额|贷方金额|借贷方向|余额). Cash account 1001 opens at
// 1,000.00; bank account 1002's statement at 500.00 on the bank's side.
class BookTotalRows;
struct BookCase {
  const char* why;
  std::function<void(BookTotalRows&)> lines;
  ReportKind kind;
  ReportFilter filter;
  QStringList rows;
};

class BookTotalRows : public LedgerQueries, public ::testing::WithParamInterface<size_t> {
 public:
  using LedgerQueries::Exec;
  using LedgerQueries::Voucher;
  static const std::vector<BookCase>& Cases();
};

const QString kCashBook = QStringLiteral("现金日记账");

const std::vector<BookCase>& BookTotalRows::Cases() {
  static const std::vector<BookCase> cases = {
      {"a month whose last day has no lines still has its total on that day, before the next month's lines",
       [](BookTotalRows& t) {
         t.Voucher(kCashBook, "1001", QDate(2016, 3, 5), "200", "");
         t.Voucher(kCashBook, "1001", QDate(2016, 4, 2), "", "50");
       },
       ReportKind::现金日记账, Books("1001", "2016-03-01", "2016-04-30", "TFTF"),
       {"年初余额|2016-03-01||||借|1,000.00", "|2016-03-05||200.00||借|1,200.00", "本期合计|2016-03-31||200.00||借|1,200.00",
        "|2016-04-02|||50.00|借|1,150.00", "本期合计|2016-04-30|||50.00|借|1,150.00"}},
      {"a range ending mid-month: the month's total and the year's count the lines of the range, dated the month's end",
       [](BookTotalRows& t) {
         t.Voucher(kCashBook, "1001", QDate(2016, 2, 10), "7", "");
         t.Voucher(kCashBook, "1001", QDate(2016, 3, 5), "200", "");
         t.Voucher(kCashBook, "1001", QDate(2016, 3, 20), "30", "");
       },
       ReportKind::现金日记账, Books("1001", "2016-03-01", "2016-03-15", "TFTT"),
       {"年初余额|2016-03-01||||借|1,007.00", "|2016-03-05||200.00||借|1,207.00", "本期合计|2016-03-31||200.00||借|1,207.00",
        "本年累计|2016-03-31||200.00||借|1,207.00"}},
      {"lines the book does not list still count in the day's total, and the balance stays at the opening",
       [](BookTotalRows& t) {
         t.Voucher(kCashBook, "1001", QDate(2016, 3, 5), "200", "");
         t.Voucher(kCashBook, "1001", QDate(2016, 3, 5), "", "80");
       },
       ReportKind::现金日记账, Books("1001", "2016-03-01", "2016-03-31", "FTFF"),
       {"年初余额|2016-03-01||||借|1,000.00", "本日合计|2016-03-05||200.00|80.00|借|1,000.00"}},
      {"over the year's turn: the last day of December closes its day, month and year; January starts a new year",
       [](BookTotalRows& t) {
         t.Voucher(kCashBook, "1001", QDate(2016, 12, 31), "10", "");
         t.Voucher(kCashBook, "1001", QDate(2017, 1, 1), "5", "");
       },
       ReportKind::现金日记账, Books("1001", "2016-12-01", "2017-01-31", "TTTT"),
       {"年初余额|2016-12-01||||借|1,000.00", "|2016-12-31||10.00||借|1,010.00", "本日合计|2016-12-31||10.00||借|1,010.00",
        "本期合计|2016-12-31||10.00||借|1,010.00", "本年累计|2016-12-31||10.00||借|1,010.00", "|2017-01-01||5.00||借|1,015.00",
        "本日合计|2017-01-01||5.00||借|1,015.00", "本期合计|2017-01-31||5.00||借|1,015.00", "本年累计|2017-01-31||5.00||借|1,015.00"}},
      {"debits that cancel out: the day and month show no debit, the year to date 0.00",
       [](BookTotalRows& t) {
         t.Voucher(kCashBook, "1001", QDate(2016, 3, 5), "100", "");
         t.Voucher(kCashBook, "1001", QDate(2016, 3, 5), "-100", "");
       },
       ReportKind::现金日记账, Books("1001", "2016-03-01", "2016-03-31", "TTTT"),
       {"年初余额|2016-03-01||||借|1,000.00", "|2016-03-05||-100.00||借|900.00", "|2016-03-05||100.00||借|1,000.00",
        "本日合计|2016-03-05||||借|1,000.00", "本期合计|2016-03-31||||借|1,000.00", "本年累计|2016-03-31||0.00||借|1,000.00"}},
      {"one day's lines by voucher (none first, then 记 before 收 as the dictionary has them, 10 before 2 as text), "
       "then debit, a debit of 0 counting as none",
       [](BookTotalRows& t) {
         t.Voucher(kCashBook, "1001", QDate(2016, 3, 5), "5", "", ",凭证字='收',凭证号=2");
         t.Voucher(kCashBook, "1001", QDate(2016, 3, 5), "3", "", ",凭证字='记',凭证号=2");
         t.Voucher(kCashBook, "1001", QDate(2016, 3, 5), "1", "", ",凭证字='记',凭证号=10");
         t.Voucher(kCashBook, "1001", QDate(2016, 3, 5), "0", "4", ",凭证字='记',凭证号=2");
         t.Voucher(kCashBook, "1001", QDate(2016, 3, 5), "9", "", ",凭证字=NULL,凭证号=7");
       },
       ReportKind::现金日记账, Books("1001", "2016-03-05", "2016-03-05", "TTFF"),
       {"期初余额|2016-03-05||||借|1,000.00", "|2016-03-05||9.00||借|1,009.00", "|2016-03-05|记 -  10|1.00||借|1,010.00",
        "|2016-03-05|记 -  2||4.00|借|1,006.00", "|2016-03-05|记 -  2|3.00||借|1,009.00", "|2016-03-05|收 -  2|5.00||借|1,014.00",
        "本日合计|2016-03-05||18.00|4.00|借|1,014.00"}},
      {"a line of the range in a period whose month ended before the range: the opening row still comes first",
       [](BookTotalRows& t) { t.Voucher(kCashBook, "1001", QDate(2016, 4, 2), "200", "", ",会计期间=2016.03"); },
       ReportKind::现金日记账, Books("1001", "2016-04-01", "2016-04-30", "TFTF"),
       {"年初余额|2016-04-01||||借|1,000.00", "本期合计|2016-03-31||200.00||借|1,000.00", "|2016-04-02||200.00||借|1,200.00"}},
      {"the bank's statement: its totals as the journal's, its balance on the bank's side",
       [](BookTotalRows& t) {
         t.Voucher(QStringLiteral("银行对账单"), "1002", QDate(2016, 3, 5), "", "100");
         t.Voucher(QStringLiteral("银行对账单"), "1002", QDate(2016, 3, 31), "700", "");
       },
       ReportKind::银行对账单, Books("1002", "2016-03-02", "2016-03-31", "TTTT"),
       {"期初余额|2016-03-02|?|||贷|500.00", "|2016-03-05|?||100.00|贷|600.00", "本日合计|2016-03-05|?||100.00|贷|600.00",
        "|2016-03-31|?|700.00||借|100.00", "本日合计|2016-03-31|?|700.00||借|100.00", "本期合计|2016-03-31|?|700.00|100.00|借|100.00",
        "本年累计|2016-03-31|?|700.00|100.00|借|100.00"}},
  };
  return cases;
}

TEST_P(BookTotalRows, StandAmongTheLines) {
  const BookCase& c = Cases()[GetParam()];
  AddAccount(QStringLiteral("现金"), QStringLiteral("1001"), QStringLiteral("现金"), QStringLiteral("1000"), QStringLiteral("0"));
  AddAccount(QStringLiteral("银行存款"), QStringLiteral("1002"), QStringLiteral("工行"), QStringLiteral("0"), QStringLiteral("500"));
  c.lines(*this);
  EXPECT_EQ(Cells(Build(c.kind, c.filter), {"摘要", "日期", "凭证字号", "借方金额", "贷方金额", "借贷方向", "余额"}), c.rows) << c.why;
}

INSTANTIATE_TEST_SUITE_P(Books, BookTotalRows, ::testing::Range(size_t(0), BookTotalRows::Cases().size()));

TEST_F(LedgerQueries, StatementReadsCreditWhileItHoldsMoney) {
  AddAccount(QStringLiteral("银行存款"), QStringLiteral("1002"), QStringLiteral("工行"), QStringLiteral("0"), QStringLiteral("500"));
  Voucher(QStringLiteral("银行对账单"), QStringLiteral("1002"), QDate(2016, 2, 3), QString(), QStringLiteral("100"));
  Voucher(QStringLiteral("银行对账单"), QStringLiteral("1002"), QDate(2016, 2, 4), QStringLiteral("700"), QString());
  // An opening outstanding item never enters the book.
  Voucher(QStringLiteral("银行对账单"), QStringLiteral("1002"), QDate(2015, 12, 20), QString(), QStringLiteral("999"));
  const ReportTable table = Build(ReportKind::银行对账单, Books("1002", "2016-02-02", "2016-02-29", "TFFF"));
  EXPECT_EQ(Cells(table, {"摘要", "借贷方向", "余额"}), QStringList({"期初余额|贷|500.00", "|贷|600.00", "|借|100.00"}));
}

TEST_F(LedgerQueries, EmptyPeriodsGiveZeroBalancesAndNoError) {
  AddAccount(QStringLiteral("现金"), QStringLiteral("1001"), QStringLiteral("现金"), QStringLiteral("0"), QStringLiteral("0"));
  const ReportTable book = Build(ReportKind::现金日记账, Books("1001", "2030-01-02", "2030-01-31"));
  EXPECT_EQ(Cells(book, {"ID", "摘要", "借贷方向", "余额"}), QStringList({"-1|期初余额|平|"}));
  ReportFilter day{"", "", "2030-01-02"};
  EXPECT_EQ(Cells(Build(ReportKind::现金日报表, day), {"账户代码", "借贷方向1", "上日余额", "本日借方", "借贷方向2", "本日余额", "借方笔数"}),
            QStringList({"1001|平|||平||"}));
}

TEST_F(LedgerQueries, ValuesAreQuotedAndDatesMustBeDates) {
  AddAccount(QStringLiteral("现金"), QStringLiteral("1001"), QStringLiteral("现金"), QStringLiteral("10"), QStringLiteral("0"));
  // A code with a quote and a statement tail is one value, not SQL.
  ReportFilter hostile = Books("1001' OR ''='", "2016-01-01", "2016-01-31");
  EXPECT_TRUE(Build(ReportKind::现金日记账, hostile).rows.empty());
  hostile.c1 = QStringLiteral("TRUE OR 1=1");
  hostile.MyAcc = QStringLiteral("1001");
  EXPECT_EQ(Build(ReportKind::现金日记账, hostile).rows.size(), 1u) << "a switch other than TRUE reads as FALSE";
  // A date in a regional form never reaches the statement as it was typed.
  EXPECT_EQ(JetDate(QStringLiteral("2016-1-5")), QStringLiteral("#2016-01-05#"));
  EXPECT_THROW(JetDate(QStringLiteral("05.01.2016#) OR (#1")), std::exception);
}

TEST_F(LedgerQueries, ReconciliationOfThePartsExample) {
  AddAccount(QStringLiteral("银行存款"), QStringLiteral("1002"), QStringLiteral("工行"), QStringLiteral("10000"), QStringLiteral("11100"));
  Voucher(QStringLiteral("银行对账单"), QStringLiteral("1002"), QDate(2016, 3, 1), QString(), QStringLiteral("800"), QString());
  Voucher(QStringLiteral("银行对账单"), QStringLiteral("1002"), QDate(2016, 3, 1), QStringLiteral("800"), QString(), QStringLiteral(",勾对='√'"));
  Voucher(QStringLiteral("银行日记账"), QStringLiteral("1002"), QDate(2016, 3, 2), QString(), QStringLiteral("300"));
  Voucher(QStringLiteral("银行日记账"), QStringLiteral("1002"), QDate(2016, 3, 2), QStringLiteral("300"), QString(), QStringLiteral(",勾对='√'"));
  ReportFilter f{"1002", "", "2016-03-31", "", "FALSE"};
  EXPECT_EQ(Cells(Build(ReportKind::银行存款余额调节表, f), {"企业项目", "企业金额", "银行项目", "银行金额"}),
            QStringList({"银行日记账余额|10,000.00|银行对账单余额|11,100.00", "加：银行已收企业未收|800.00|加：企业已收银行未收|0.00",
                         "减：银行已付企业未付|0.00|减：企业已付银行未付|300.00", "日记账调整后余额|10,800.00|对账单调整后余额|10,800.00"}));
}

// An account code is typed text: a code holding "%1" or "%2" lists its outstanding items between
// the summary rows of the worked example as any code does.
TEST_F(LedgerQueries, ReconciliationListsTheItemsOfACodeHoldingPercentSigns) {
  for (const QString& code : {QStringLiteral("10%1"), QStringLiteral("10%2%3")}) {
    SCOPED_TRACE(code.toStdString());
    AddAccount(QStringLiteral("银行存款"), code, QStringLiteral("工行"), QStringLiteral("10000"), QStringLiteral("11100"));
    Voucher(QStringLiteral("银行对账单"), code, QDate(2016, 3, 1), QString(), QStringLiteral("800"), QString());
    Voucher(QStringLiteral("银行对账单"), code, QDate(2016, 3, 1), QStringLiteral("800"), QString(), QStringLiteral(",勾对='√'"));
    Voucher(QStringLiteral("银行日记账"), code, QDate(2016, 3, 2), QString(), QStringLiteral("300"));
    Voucher(QStringLiteral("银行日记账"), code, QDate(2016, 3, 2), QStringLiteral("300"), QString(), QStringLiteral(",勾对='√'"));
    EXPECT_EQ(Cells(Build(ReportKind::银行存款余额调节表, {code, "", "2016-03-31", "", "TRUE"}), {"企业日期", "企业金额", "银行日期", "银行金额"}),
              QStringList({"|10,000.00||11,100.00", "2016-03-01|800.00||", "|800.00||0.00", "||2016-03-02|300.00", "|0.00||300.00",
                           "|10,800.00||10,800.00"}));
  }
}

// The four lists of outstanding items come in date order straight from the index of one
// account's rows of one book: an account with many unticked lines is not sorted again.
TEST_F(LedgerQueries, OutstandingItemsAreReadInTheIndexOrder) {
  for (const QString& statement : OutstandingItemStatements({"1002", "", "2016-03-31", "", "TRUE"})) {
    const QStringList steps = QueryPlan(statement);
    SCOPED_TRACE(steps.join(QStringLiteral(" | ")).toStdString());
    ASSERT_EQ(steps.size(), 1);
    EXPECT_TRUE(steps[0].startsWith(QStringLiteral("SEARCH 出纳凭证 USING INDEX IX_出纳凭证_账户")));
  }
}

// The statement with its outstanding items where there is nothing to lay out: a code that names
// no account gives no rows at all, an account without lines and a day before the book starts give
// the four summary rows at the opening balances and no item rows.
TEST_F(LedgerQueries, ReconciliationWithNothingToPlaceStaysWhole) {
  AddAccount(QStringLiteral("银行存款"), QStringLiteral("1002"), QStringLiteral("工行"), QStringLiteral("100"), QStringLiteral("100"));
  AddAccount(QStringLiteral("银行存款"), QStringLiteral("1003"), QStringLiteral("空行"), QStringLiteral("0"), QStringLiteral("0"));
  Voucher(QStringLiteral("银行对账单"), QStringLiteral("1002"), QDate(2016, 3, 1), QString(), QStringLiteral("800"));
  Voucher(QStringLiteral("银行日记账"), QStringLiteral("1002"), QDate(2016, 3, 2), QString(), QStringLiteral("300"));
  // Lines of a code no account holds.
  Voucher(QStringLiteral("银行日记账"), QStringLiteral("9999"), QDate(2016, 3, 2), QStringLiteral("5"), QString());
  const QStringList columns = {"企业项目", "企业金额", "银行项目", "银行金额"};
  const QStringList zeros = {"银行日记账余额|0.00|银行对账单余额|0.00", "加：银行已收企业未收|0.00|加：企业已收银行未收|0.00",
                             "减：银行已付企业未付|0.00|减：企业已付银行未付|0.00", "日记账调整后余额|0.00|对账单调整后余额|0.00"};
  for (const QString& code : {QStringLiteral("9999"), QStringLiteral("")}) {
    const ReportTable missing = Build(ReportKind::银行存款余额调节表, {code, "", "2016-03-31", "", "TRUE"});
    EXPECT_TRUE(missing.rows.empty()) << code.toStdString();
    EXPECT_EQ(missing.columns.size(), 12) << code.toStdString();
  }
  EXPECT_EQ(Cells(Build(ReportKind::银行存款余额调节表, {"1003", "", "2016-03-31", "", "TRUE"}), columns), zeros);
  // Before the book starts nothing has moved and nothing is outstanding.
  EXPECT_EQ(Cells(Build(ReportKind::银行存款余额调节表, {"1002", "", "2015-12-31", "", "TRUE"}), columns),
            QStringList({"银行日记账余额|100.00|银行对账单余额|100.00", "加：银行已收企业未收|0.00|加：企业已收银行未收|0.00",
                         "减：银行已付企业未付|0.00|减：企业已付银行未付|0.00", "日记账调整后余额|100.00|对账单调整后余额|100.00"}));
}

// Two years of a cash and bank accounts with opening items, audited, posted and ticked rows: 1002
// started with the book, 1005 started in July 2016 with opening items dated inside the book, 1006
// overdrawn from its start with every line ticked, 1007 started a month before the book.
class GeneratedYears : public LedgerQueries {
 protected:
  void Generate() {
    AddAccount(QStringLiteral("现金"), QStringLiteral("1001"), QStringLiteral("库存现金"), QStringLiteral("5000"), QStringLiteral("0"));
    AddAccount(QStringLiteral("银行存款"), QStringLiteral("1002"), QStringLiteral("工行"), QStringLiteral("80000"), QStringLiteral("80300"));
    AddAccount(QStringLiteral("银行存款"), QStringLiteral("1003"), QStringLiteral("停用行"), QStringLiteral("1"), QStringLiteral("1"), false);
    AddAccount(QStringLiteral("现金"), QStringLiteral("1004"), QStringLiteral("备用金"), QStringLiteral("0"), QStringLiteral("0"));
    AddAccount(QStringLiteral("银行存款"), QStringLiteral("1005"), QStringLiteral("建行"), QStringLiteral("30000"), QStringLiteral("30450"));
    Exec(QStringLiteral("UPDATE 账户管理 SET 启用日期=#2016-07-01# WHERE 账户代码='1005'"));
    AddAccount(QStringLiteral("银行存款"), QStringLiteral("1006"), QStringLiteral("透支户"), QStringLiteral("-2000"), QStringLiteral("-2000"));
    AddAccount(QStringLiteral("银行存款"), QStringLiteral("1007"), QStringLiteral("中行"), QStringLiteral("1003"), QStringLiteral("1033"));
    Exec(QStringLiteral("UPDATE 账户管理 SET 启用日期=#2015-12-01# WHERE 账户代码='1007'"));
    // A petty-cash account opened in March with 500.00 and never used.
    AddAccount(QStringLiteral("现金"), QStringLiteral("1008"), QStringLiteral("零用金"), QStringLiteral("500"), QStringLiteral("0"));
    Exec(QStringLiteral("UPDATE 账户管理 SET 启用日期=#2016-03-01# WHERE 账户代码='1008'"));
    const auto connection = Connect();
    connection->BeginTrans();
    QRandomGenerator random(20160101);
    int number = 0;
    const auto insert = [&](const QString& book, const QString& code, const QDate& date, qint64 debitCents, qint64 creditCents,
                            bool voucher, const QString& tick, const QDate& cleared = QDate()) {
      const auto amount = [](qint64 cents) { return cents < 0 ? QStringLiteral("NULL") : QString::number(cents / 100.0, 'f', 2); };
      const QString word = voucher ? QStringLiteral("'记'") : QStringLiteral("NULL");
      const QString no = voucher ? QString::number(++number % 40 + 1) : QStringLiteral("NULL");
      connection->Execute(
          QStringLiteral("INSERT INTO 出纳凭证 (所属窗体,账户代码,会计期间,日期,凭证字,凭证号,摘要,结算方式,结算号,借方金额,贷方金额,制单人,审核,过账,勾对,勾对日期) "
                         "VALUES (%1,%2,%3,#%4#,%5,%6,%7,'支票',%8,%9,%10,'出纳',%11,%12,%13,%14)")
              .arg(data::SqlText(book), data::SqlText(code), date.toString(QStringLiteral("yyyy.MM")), date.toString(Qt::ISODate), word, no,
                   data::SqlText(QStringLiteral("第%1笔").arg(number)), data::SqlText(QString::number(random.bounded(1000, 9999))),
                   amount(debitCents))
              .arg(amount(creditCents), random.bounded(3) ? QStringLiteral("'√'") : QStringLiteral("''"),
                   random.bounded(2) ? QStringLiteral("'√'") : QStringLiteral("''"), tick,
                   cleared.isValid() ? QLatin1Char('#') + cleared.toString(Qt::ISODate) + QLatin1Char('#') : QStringLiteral("NULL")));
    };
    // Opening outstanding items: the bank received 500 the enterprise had not; the enterprise 200 the bank had not.
    insert(QStringLiteral("银行对账单"), QStringLiteral("1002"), QDate(2015, 12, 28), -1, 50000, false, QStringLiteral("NULL"));
    insert(QStringLiteral("银行日记账"), QStringLiteral("1002"), QDate(2015, 12, 30), 20000, -1, true, QStringLiteral("NULL"));
    insert(QStringLiteral("银行日记账"), QStringLiteral("1003"), QDate(2016, 5, 5), 20000, -1, true, QStringLiteral("NULL"));
    // 1005's opening items, dated in June 2016, a month the book already keeps: the bank had
    // received 200.00, the enterprise had paid a 250.00 cheque not yet cashed.
    insert(QStringLiteral("银行对账单"), QStringLiteral("1005"), QDate(2016, 6, 25), -1, 20000, false, QStringLiteral("NULL"));
    insert(QStringLiteral("银行日记账"), QStringLiteral("1005"), QDate(2016, 6, 20), -1, 25000, true, QStringLiteral("NULL"));
    // 1007 started a month before the book: its items dated before the book's first day, after its
    // own start or before it, are opening items all the same (the bank received 70.00, the enterprise
    // 40.00).
    insert(QStringLiteral("银行日记账"), QStringLiteral("1007"), QDate(2015, 12, 20), 4000, -1, true, QStringLiteral("NULL"));
    insert(QStringLiteral("银行对账单"), QStringLiteral("1007"), QDate(2015, 11, 25), -1, 7000, false, QStringLiteral("NULL"));
    // A bank account's day: a journal line now and then, mostly on the statement of the same
    // day (both ticked, as an older program ticked, without the day) or of a day up to four weeks
    // later (both ticked as cleared that day), the rest outstanding, and now and then a bank charge
    // or interest.
    const auto bankDay = [&](const QString& code, const QDate& day) {
      if (random.bounded(3) == 0) {
        const qint64 cents = random.bounded(1, 2000000);
        const bool in = random.bounded(2);
        const bool matched = random.bounded(7) != 0;
        const QDate cleared = matched && random.bounded(3) == 0 ? day.addDays(random.bounded(1, 28)) : QDate();
        const QString tick = matched ? QStringLiteral("'√'") : QStringLiteral("NULL");
        insert(QStringLiteral("银行日记账"), code, day, in ? cents : -1, in ? -1 : cents, true, tick, cleared);
        if (matched)
          insert(QStringLiteral("银行对账单"), code, cleared.isValid() ? cleared : day, in ? -1 : cents, in ? cents : -1, false, tick, cleared);
      }
      if (random.bounded(20) == 0) {
        const bool interest = random.bounded(2);
        insert(QStringLiteral("银行对账单"), code, day, interest ? -1 : 1500, interest ? 2350 : -1, false, QStringLiteral("NULL"));
      }
    };
    for (QDate day(2016, 1, 1); day <= QDate(2017, 12, 31); day = day.addDays(1)) {
      for (int n = int(random.bounded(3)); n > 0; --n) {
        const qint64 cents = random.bounded(1, 500000);
        const bool in = random.bounded(2);
        // A credit line now and then carries a 0 debit rather than Null.
        insert(QStringLiteral("现金日记账"), QStringLiteral("1001"), day, in ? cents : (random.bounded(4) ? -1 : 0), in ? -1 : cents,
               random.bounded(5) != 0, QStringLiteral("NULL"));
      }
      bankDay(QStringLiteral("1002"), day);
      if (day >= QDate(2016, 7, 1)) bankDay(QStringLiteral("1005"), day);
      if (day.day() % 10 == 3) {
        // The overdrawn account pays more than it receives, every line on the statement and ticked.
        const qint64 cents = random.bounded(1, 300000);
        const bool in = day.day() == 13;
        insert(QStringLiteral("银行日记账"), QStringLiteral("1006"), day, in ? cents : -1, in ? -1 : cents, true, QStringLiteral("'√'"));
        insert(QStringLiteral("银行对账单"), QStringLiteral("1006"), day, in ? -1 : cents, in ? cents : -1, false, QStringLiteral("'√'"));
      }
    }
    connection->CommitTrans();
    connection->Close();
  }
};

TEST_F(GeneratedYears, EveryKindAgreesWithAnIndependentReckoning) {
  Generate();
  const std::vector<cashier_test::ReferenceCase> cases = {
      {ReportKind::出纳初始数据, {}, 1},
      {ReportKind::出纳初始数据, {}, 2},
      {ReportKind::银行期初未达账, {"1002"}},
      {ReportKind::企业期初未达账, {"1002"}},
      {ReportKind::现金日记账, Books("1001", "2016-01-01", "2017-12-31")},
      {ReportKind::现金日记账, Books("1001", "2016-03-15", "2016-11-20", "TFTT")},
      {ReportKind::现金日记账, Books("1001", "2017-02-01", "2017-02-28", "FTFF")},
      {ReportKind::银行日记账, Books("1002", "2016-02-01", "2017-03-31")},
      {ReportKind::银行日记账, Books("1002", "2016-01-01", "2016-01-31", "TTTF")},
      {ReportKind::银行对账单, Books("1002", "2016-05-01", "2016-10-31")},
      {ReportKind::银行对账单, Books("1002", "2017-06-10", "2017-12-31", "TFTT")},
      {ReportKind::现金日报表, {"", "", "2016-01-01"}},
      {ReportKind::现金日报表, {"", "", "2017-06-13"}},
      {ReportKind::银行存款日报表, {"", "", "2016-09-30"}},
      {ReportKind::银行存款日报表, {"", "", "2018-01-01"}},
      {ReportKind::银行对账日报表, {"", "", "2017-03-03"}},
      {ReportKind::银行对账日报表, {"", "", "2016-01-01"}},
      {ReportKind::资金月报表, {"1001", "1004", "2016-03-15", "2016-10-03"}},
      {ReportKind::资金月报表, {"1002", "1002", "2017-12-01", "2017-12-01"}},
      {ReportKind::银行存款余额调节表, {"1002", "", "2016-06-30", "", "TRUE"}},
      {ReportKind::银行存款余额调节表, {"1002", "", "2017-12-31", "", "TRUE"}},
      {ReportKind::银行存款余额调节表, {"1002", "", "2016-01-31", "", "FALSE"}},
      {ReportKind::长期未达账, {"1002", "", "2017-12-31", "30", "True"}},
      {ReportKind::长期未达账, {"1002", "", "2017-06-30", "0", "False"}},
      {ReportKind::长期未达账, {"1002", "", "2017-06-30", "45", "True"}},
      // The account started mid-book: its opening items stay out of every balance.
      {ReportKind::银行期初未达账, {"1005"}},
      {ReportKind::企业期初未达账, {"1005"}},
      {ReportKind::银行日记账, Books("1005", "2016-05-01", "2017-02-28")},
      {ReportKind::银行日记账, Books("1005", "2016-09-01", "2016-09-30", "TTTT")},
      {ReportKind::银行对账单, Books("1005", "2016-06-01", "2016-12-31")},
      {ReportKind::银行存款日报表, {"", "", "2016-06-30"}},
      {ReportKind::银行存款日报表, {"", "", "2016-07-01"}},
      {ReportKind::银行对账日报表, {"", "", "2016-08-17"}},
      {ReportKind::资金月报表, {"1001", "1006", "2016-07-01", "2016-07-31"}},
      {ReportKind::资金月报表, {"1001", "1006", "2016-06-01", "2017-01-31"}},
      {ReportKind::银行存款余额调节表, {"1005", "", "2016-06-30", "", "TRUE"}},
      {ReportKind::银行存款余额调节表, {"1005", "", "2016-07-31", "", "TRUE"}},
      {ReportKind::银行存款余额调节表, {"1005", "", "2017-12-31", "", "FALSE"}},
      {ReportKind::长期未达账, {"1005", "", "2017-12-31", "60", "True"}},
      // The account started before the book: its items before the book's first day.
      {ReportKind::银行期初未达账, {"1007"}},
      {ReportKind::企业期初未达账, {"1007"}},
      // The cash account opened in March holds nothing before it, in every window.
      {ReportKind::现金日记账, Books("1008", "2016-02-01", "2016-02-29")},
      {ReportKind::现金日记账, Books("1008", "2016-02-01", "2016-03-31")},
      {ReportKind::现金日报表, {"", "", "2016-02-10"}},
      {ReportKind::现金日报表, {"", "", "2016-03-01"}},
      {ReportKind::资金月报表, {"1001", "1008", "2016-02-01", "2016-02-29"}},
      // The overdrawn account, over the year's turn.
      {ReportKind::银行日记账, Books("1006", "2016-11-01", "2017-02-28")},
      {ReportKind::银行对账单, Books("1006", "2016-11-01", "2017-02-28", "TTTT")},
      {ReportKind::银行存款余额调节表, {"1006", "", "2016-12-31", "", "TRUE"}},
      {ReportKind::银行存款余额调节表, {"1006", "", "2017-12-31", "", "FALSE"}},
  };
  EXPECT_EQ(cashier_test::ReferenceDifferences(Path(), cases).toStdString(), "");
}

}  // namespace
