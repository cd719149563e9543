// The reconciliation's matcher on a real account set: the automatic match ticks exactly the lines
// the rule written out in reconciliation_oracle.py finds, under every setting of the four switches;
// the manual match, the untick commands, and a failure part way that leaves every tick as it was.

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QDate>
#include <QStringList>
#include <algorithm>
#include <set>
#include <sqlite3.h>

#include "cashier/bank_matcher.h"
#include "cashier/bank_pairing.h"
#include "cashier/clearing_groups.h"
#include "cashier/cashier_fixture.h"
#include "cashier/ledger_queries.h"
#include "platform/data/connection.h"
#include "platform/data/data_error.h"
#include "platform/data/jet_translator.h"
#include "platform/data/recordset.h"
#include "platform/data/sql_quote.h"
#include "support/process_wait.h"

namespace {

using cashier::ReconciliationScope;

// Gives each test an account set plus helpers to write lines, set the four switches and read back
// the ticks. Tests build their rows with Line, run a command on their own connection, then compare
// the IDs Ticked returns with the ones they expect.
class BankMatcher : public cashier_test::AccountSetTest {
 protected:
  // Reads through a connection opened and closed here, so it reports what was committed and not
  // what the command's own connection may still hold in an open transaction. The IDs come in
  // ascending order, which is why expected lists must be ascending too.
  std::vector<long> Ticked() const {
    std::vector<long> ids;
    const auto connection = Connect();
    const auto rs = connection->Execute(QStringLiteral("SELECT ID FROM 出纳凭证 WHERE 勾对='√' ORDER BY ID"));
    for (; !rs->Eof(); rs->MoveNext()) ids.push_back(rs->Fields().Item(0).Value().toLong());
    connection->Close();
    return ids;
  }
  // The update has no WHERE, so it holds for every row of 对账设置. All four switches are written each
  // time, so no setting carries over from an earlier call in the same test.
  void Settings(bool date, bool summary, bool method, bool number) const {
    Exec(QStringLiteral("UPDATE 对账设置 SET 日期相同=%1,摘要相同=%2,结算方式相同=%3,结算号相同=%4")
             .arg(int(date), 0, 10)
             .arg(int(summary))
             .arg(int(method))
             .arg(int(number)));
  }
  // A line written with its texts: book, date, debit, credit, summary and tick.
  long Line(const QString& book, const QString& date, const QString& debit, const QString& credit,
            const QString& summary = QStringLiteral("货款"), bool ticked = false, const QString& code = QStringLiteral("1002")) const {
    // Amounts go into the SQL without quotes, so the column receives a number; an empty text
    // stands for a side without an amount and becomes NULL, not 0.
    const auto value = [](const QString& text) { return text.isEmpty() ? QStringLiteral("NULL") : text; };
    // All seven texts are passed to one arg call, which fills the markers in a single pass. With
    // chained calls a summary that itself contained %5 would be filled in by the next one.
    Exec(QStringLiteral("INSERT INTO 出纳凭证 (所属窗体,账户代码,日期,借方金额,贷方金额,摘要,勾对) VALUES (%1,%2,#%3#,%4,%5,%6,%7)")
             .arg(data::SqlText(book), data::SqlText(code), date, value(debit), value(credit), data::SqlText(summary),
                  ticked ? QStringLiteral("'√'") : QStringLiteral("NULL")));
    // The new row is taken to be the one with the greatest ID, which holds as long as IDs grow
    // with each insert and nothing else writes in between. Tests rely on it when they list IDs in
    // the order they wrote the lines.
    return Scalar(QStringLiteral("SELECT MAX(ID) FROM 出纳凭证")).toLong();
  }
  // Both end days belong to the range. With c1 at its default FALSE a command sees the unticked
  // lines only; TRUE brings in the ticked ones as well.
  static ReconciliationScope January(const QString& c1 = QStringLiteral("FALSE")) {
    return {QStringLiteral("1002"), QStringLiteral("2016-01-01"), QStringLiteral("2016-01-31"), c1};
  }
};

// The two values of 所属窗体 that tell the company's own book from the bank's. The books mirror each
// other: a journal debit pairs with a statement credit of the same amount, and a journal credit
// with a statement debit.
const QString kJournal = QStringLiteral("银行日记账");
const QString kStatement = QStringLiteral("银行对账单");

// Gets the rows and the expected matches from a separate program, so the matcher is not checked
// against its own logic. The checks are EXPECT_ because ASSERT_ cannot be used in a function that
// returns a value; if the script gives no JSON, the object is empty and the caller stops at its
// row count.
QJsonObject RunOracle() {
  QProcess python;
  python.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral(VD_SOURCE_DIR "/tests/cashier/reconciliation_oracle.py")});
  EXPECT_TRUE(test_support::Finished(python, 60000));
  EXPECT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
  return QJsonDocument::fromJson(python.readAllStandardOutput()).object();
}

// JSON null becomes SQL NULL, so a missing summary stays missing instead of turning into an empty
// text. Dates are put between # signs, the date literal of Jet SQL. Amounts do not go through
// here, since they would come out quoted as texts.
QString SqlValue(const QJsonValue& value, bool date = false) {
  if (value.isNull()) return QStringLiteral("NULL");
  return date ? QLatin1Char('#') + value.toString() + QLatin1Char('#') : data::SqlText(value.toString());
}

TEST_F(BankMatcher, AutomaticMatchTicksWhatTheRuleFindsUnderEverySwitchSetting) {
  AddAccount(QStringLiteral("银行存款"), QStringLiteral("1002"), QStringLiteral("工行"), QStringLiteral("0"), QStringLiteral("0"));
  const QJsonObject oracle = RunOracle();
  const QJsonArray rows = oracle.value(QStringLiteral("rows")).toArray();
  // Account 1002 has 500 journal lines and 480 statement lines, checked below, so more than 980
  // rows means that some belong to another account or another book. The matcher has to leave those
  // alone. An empty answer from the script also ends the test here.
  ASSERT_GT(rows.size(), 980);
  const auto connection = Connect();
  // One transaction holds all the inserts, so SQLite commits once and not once for each of the
  // many rows.
  connection->BeginTrans();
  // The IDs that are ticked in the script's rows. Every switch setting below is started from these
  // same ticks.
  std::set<long> startTicks;
  for (const QJsonValue& v : rows) {
    const QJsonObject row = v.toObject();
    const auto text = [&](const char* name) { return row.value(QString::fromUtf8(name)); };
    // Each chained arg call fills the lowest markers still open: the ID takes %1, the next three
    // values %2 to %4, and the last six %5 to %10. The script's own IDs are written, because its
    // expected matches refer to them.
    connection->Execute(
        QStringLiteral("INSERT INTO 出纳凭证 (ID,所属窗体,账户代码,日期,借方金额,贷方金额,摘要,结算方式,结算号,勾对,制单人) "
                       "VALUES (%1,%2,%3,%4,%5,%6,%7,%8,%9,%10,'测试')")
            .arg(text("ID").toInt())
            .arg(SqlValue(text("所属窗体")), SqlValue(text("账户代码")), SqlValue(text("日期"), true))
            .arg(text("借方金额").isNull() ? QStringLiteral("NULL") : text("借方金额").toString(),
                 text("贷方金额").isNull() ? QStringLiteral("NULL") : text("贷方金额").toString(), SqlValue(text("摘要")),
                 SqlValue(text("结算方式")), SqlValue(text("结算号")), SqlValue(text("勾对"))));
    if (!text("勾对").isNull()) startTicks.insert(text("ID").toInt());
  }
  connection->CommitTrans();
  ASSERT_EQ(Count(QStringLiteral("所属窗体='银行日记账' AND 账户代码='1002'")), 500);
  ASSERT_EQ(Count(QStringLiteral("所属窗体='银行对账单' AND 账户代码='1002'")), 480);

  for (const QJsonValue& s : oracle.value(QStringLiteral("scopes")).toArray()) {
    const QJsonObject scopeJson = s.toObject();
    const ReconciliationScope scope{QStringLiteral("1002"), scopeJson.value(QStringLiteral("begin")).toString(),
                                    scopeJson.value(QStringLiteral("end")).toString(), scopeJson.value(QStringLiteral("c1")).toString()};
    const QJsonObject expected = scopeJson.value(QStringLiteral("expected")).toObject();
    // Four switches that are on or off give 2 × 2 × 2 × 2 = 16 settings; fewer entries would mean
    // that some setting goes unchecked.
    ASSERT_EQ(expected.size(), 16);
    for (auto it = expected.begin(); it != expected.end(); ++it) {
      // The key has one character for each switch, in the order date, summary, settlement method,
      // settlement number, and each is pasted into the update below. The key 1000 sets 日期相同 to 1
      // and the other three to 0.
      const QString key = it.key();
      SCOPED_TRACE((scope.BeginDate + QLatin1Char(' ') + scope.c1 + QLatin1Char(' ') + key).toStdString());
      connection->BeginTrans();
      // Ticks left by the previous setting are cleared first and the starting ones put back.
      // Otherwise lines matched under one setting would already be taken under the next, and the
      // result would depend on the order of the settings.
      connection->Execute(QStringLiteral("UPDATE 出纳凭证 SET 勾对=NULL"));
      for (const long id : startTicks) connection->Execute(QStringLiteral("UPDATE 出纳凭证 SET 勾对='√' WHERE ID=%1").arg(id));
      connection->Execute(QStringLiteral("UPDATE 对账设置 SET 日期相同=%1,摘要相同=%2,结算方式相同=%3,结算号相同=%4")
                              .arg(key[0])
                              .arg(key[1])
                              .arg(key[2])
                              .arg(key[3]));
      // The reset is committed before the match, so the matcher starts outside any transaction of
      // the test, and the other connection that Ticked uses can see the outcome.
      connection->CommitTrans();

      std::vector<long> found = cashier::AutoMatch(*connection, scope);
      // Sorted because the order in which the matcher returns its lines is not under test here.
      // The script's list is compared as it comes, so it has to be ascending.
      std::sort(found.begin(), found.end());
      std::vector<long> want;
      for (const QJsonValue& id : it.value().toArray()) want.push_back(id.toInt());
      EXPECT_EQ(found, want);
      // The table must hold the starting ticks plus the new ones and nothing else: with 3 and 9
      // ticked at the start and 5 found, it has to read 3, 5, 9. The set keeps the IDs sorted and
      // single, as Ticked returns them. It also shows that the list returned agrees with what was
      // written.
      std::set<long> ticked(startTicks);
      ticked.insert(want.begin(), want.end());
      EXPECT_EQ(Ticked(), std::vector<long>(ticked.begin(), ticked.end()));
    }
  }
  connection->Close();

  // The ticks of the last setting (the last range, all switches on, unticked lines only) are in
  // the account set; the reconciliation statement on the range's last day leaves exactly the
  // unticked lines outstanding, summed here from the rows themselves.
  const std::vector<long> ticked = Ticked();
  const std::set<long> tickedSet(ticked.begin(), ticked.end());
  cashier::Money outstanding[4] = {};  // statement credits, statement debits, journal debits, journal credits
  int items = 0;
  for (const QJsonValue& v : rows) {
    const QJsonObject row = v.toObject();
    const QString book = row.value(QStringLiteral("所属窗体")).toString();
    // Skips what cannot be outstanding on the account on that day: lines of other accounts, ticked
    // lines, later lines and other books. Dates are compared as texts, which is right for
    // year-month-day with leading zeros.
    if (row.value(QStringLiteral("账户代码")).toString() != QStringLiteral("1002") || tickedSet.count(row.value(QStringLiteral("ID")).toInt()) ||
        row.value(QStringLiteral("日期")).toString() > QStringLiteral("2016-02-19") || (book != kJournal && book != kStatement))
      continue;
    // A side that is null in the script's row gives an empty text, which ReadAmount refuses, so it
    // counts as 0 in the sums.
    const cashier::Money debit = cashier::ReadAmount(row.value(QStringLiteral("借方金额")).toString()).value_or(0);
    const cashier::Money credit = cashier::ReadAmount(row.value(QStringLiteral("贷方金额")).toString()).value_or(0);
    if (book == kStatement) {
      outstanding[0] += credit;
      outstanding[1] += debit;
    } else {
      outstanding[2] += debit;
      outstanding[3] += credit;
    }
    // Counts amounts, not lines: a line with both a debit and a credit adds to two of the sums and
    // so counts as two items.
    items += (debit != 0) + (credit != 0);
  }
  // The day here has to be the same as the last day kept in the loop above, or the sums and the
  // report would cover different lines.
  cashier::ReportFilter filter;
  filter.MyAcc = QStringLiteral("1002");
  filter.BeginDate = QStringLiteral("2016-02-19");
  filter.c1 = QStringLiteral("TRUE");
  const auto reader = Connect();
  const cashier::ReportTable statement = cashier::BuildReport(*reader, cashier::ReportKind::银行存款余额调节表, filter);
  reader->Close();
  // Finds the row with the caption in one half of the report and reads the amount of that half.
  // The amount stands 4 columns after 企业项目 but 5 after 银行项目: with 企业项目 in column 0, the amounts
  // are in columns 4 and 10. The test column > 1 tells the halves apart, so it needs 企业项目 in
  // column 0 or 1. The result -1 marks a caption that was not found or an amount that cannot be
  // read.
  const auto amountBeside = [&](int column, const QString& caption) {
    for (const QStringList& row : statement.rows)
      if (row[column] == caption) return cashier::ReadAmount(row[column + 4 + (column > 1)]).value_or(-1);
    return cashier::Money(-1);
  };
  const int enterprise = int(statement.columns.indexOf(QStringLiteral("企业项目")));
  const int bank = int(statement.columns.indexOf(QStringLiteral("银行项目")));
  // Checked before any row is indexed, since indexOf gives -1 for a column that is not there. The
  // distance of 5 is what the column arithmetic above and below depends on.
  ASSERT_GE(enterprise, 0);
  ASSERT_EQ(bank, enterprise + 5);
  // Each side is corrected by what only the other book knows: the bank's unticked credits are
  // added to the company's balance and its debits taken off, and the journal's unticked debits and
  // credits do the same to the bank's balance.
  EXPECT_EQ(amountBeside(enterprise, QStringLiteral("加：银行已收企业未收")), outstanding[0]);
  EXPECT_EQ(amountBeside(enterprise, QStringLiteral("减：银行已付企业未付")), outstanding[1]);
  EXPECT_EQ(amountBeside(bank, QStringLiteral("加：企业已收银行未收")), outstanding[2]);
  EXPECT_EQ(amountBeside(bank, QStringLiteral("减：企业已付银行未付")), outstanding[3]);
  int listed = 0;
  for (const QStringList& row : statement.rows) {
    // Rows with the adjustment captions or a balance carry totals, not items, and are left out of
    // the count. The caption in the company's half decides for the whole row.
    const bool total = row[enterprise].startsWith(QStringLiteral("加：")) || row[enterprise].startsWith(QStringLiteral("减：")) ||
                       row[enterprise].contains(QStringLiteral("余额"));
    // One row can list an item in each half, so the halves are counted separately.
    if (!total && !row[enterprise + 4].isEmpty()) ++listed;
    if (!total && !row[bank + 5].isEmpty()) ++listed;
  }
  // Makes sure the equality below is tested on a good number of items and does not hold merely
  // because both counts are 0.
  EXPECT_GT(items, 100);
  EXPECT_EQ(listed, items);
}

TEST_F(BankMatcher, UniquenessIsJudgedBeforeTheSwitches) {
  // Two statement credits of 100 against one journal debit: each statement line has one
  // counterpart, but that one has two, so no line is ticked (a statement line ticked alone would
  // clear against a journal line that stays outstanding).
  const long journal = Line(kJournal, QStringLiteral("2016-01-05"), QStringLiteral("100"), QString());
  const long first = Line(kStatement, QStringLiteral("2016-01-05"), QString(), QStringLiteral("100"));
  const long second = Line(kStatement, QStringLiteral("2016-01-06"), QString(), QStringLiteral("100"));
  const auto connection = Connect();
  EXPECT_EQ(cashier::AutoMatch(*connection, January()), std::vector<long>());

  // With 日期相同 only one pair has equal dates; the journal line still has two counterparts.
  Settings(true, false, false, false);
  EXPECT_EQ(cashier::AutoMatch(*connection, January()), std::vector<long>());

  // Once the first credit is ticked with the journal line by hand, the second has no counterpart
  // left: a ticked line keeps its partner, whatever the tick option shows.
  Settings(false, false, false, false);
  // SetTicks answers with the text of a refusal, and an empty text means the ticks were set. The
  // two lines balance, 100 against 100. It is an ASSERT because the checks after it mean nothing
  // without these ticks.
  ASSERT_EQ(cashier::SetTicks(*connection, {journal, first}, true), QString());
  EXPECT_EQ(cashier::AutoMatch(*connection, January(QStringLiteral("TRUE"))), std::vector<long>());
  EXPECT_EQ(Ticked(), (std::vector<long>{journal, first}));
  EXPECT_EQ(Count(QStringLiteral("勾对 IS NULL AND ID=%1").arg(second)), 1);
  connection->Close();
}

TEST_F(BankMatcher, AMissingSummaryFailsTheSummarySwitch) {
  Line(kJournal, QStringLiteral("2016-01-05"), QStringLiteral("100"), QString(), QString());
  Line(kStatement, QStringLiteral("2016-01-05"), QString(), QStringLiteral("100"), QString());
  // Sets the column to NULL outright, whatever Line stored for the empty summary. In SQL two NULLs
  // are not equal, so two missing summaries must not count as the same summary.
  Exec(QStringLiteral("UPDATE 出纳凭证 SET 摘要=NULL"));
  Settings(false, true, false, false);
  const auto connection = Connect();
  EXPECT_TRUE(cashier::AutoMatch(*connection, January()).empty());
  Settings(false, false, false, false);
  // The same two lines do pair once the switch is off, so the empty result above came from the
  // summary and not from the amounts or dates.
  EXPECT_EQ(cashier::AutoMatch(*connection, January()).size(), 2u);
  connection->Close();
}

// The four totals are statement debit, statement credit, journal debit, journal credit. The first
// is held against the fourth and the second against the third. In the second check 100.00 equals
// 100.00, so the message names the other pair, 1,234.50 against 0.00. Four zeros balance and give
// no refusal.
TEST_F(BankMatcher, ManualTotalsMustBalance) {
  using cashier::ManualMatchRefusal;
  const cashier::Money unit = cashier::kMoneyUnit;
  EXPECT_EQ(ManualMatchRefusal({100 * unit, 0, 0, 90 * unit}),
            QStringLiteral("银行对账单的借方金额为：100.00，银行日记账的贷方金额为：90.00，两者不相等！"));
  EXPECT_EQ(ManualMatchRefusal({100 * unit, 1234 * unit + 5000, 0, 100 * unit}),
            QStringLiteral("银行对账单的贷方金额为：1,234.50，银行日记账的借方金额为：0.00，两者不相等！"));
  EXPECT_EQ(ManualMatchRefusal({100 * unit, 0, 0, 100 * unit}), QString());
  EXPECT_EQ(ManualMatchRefusal({}), QString());
}

// Two bank debits, 60.00 and 40.00, clear one journal credit of 100.00. The connection is closed
// and opened again between ticking and unticking, so the partners of a line have to be found from
// what the table holds, not from anything kept in memory.
TEST_F(BankMatcher, TicksSetAndTakenOffSurviveReopening) {
  const long a = Line(kStatement, QStringLiteral("2016-01-05"), QStringLiteral("60"), QString());
  const long b = Line(kStatement, QStringLiteral("2016-01-06"), QStringLiteral("40"), QString());
  const long c = Line(kJournal, QStringLiteral("2016-01-06"), QString(), QStringLiteral("100"));
  auto connection = Connect();
  cashier::SetTicks(*connection, {a, b, c}, true);
  connection->Close();
  EXPECT_EQ(Ticked(), (std::vector<long>{a, b, c}));
  connection = Connect();
  // 40.00 taken off alone would leave 60.00 cleared against the journal's 100.00.
  EXPECT_EQ(cashier::SetTicks(*connection, {b}, false),
            QStringLiteral("2016-01-06的银行对账单凭证与其他记录在2016-01-06一起勾对核销，只取消一方会使银行存款余额调节表不平衡，"
                           "请同时选中与之勾对的记录再取消勾对！"));
  EXPECT_EQ(Ticked(), (std::vector<long>{a, b, c}));
  // With all three lines chosen, 60.00 + 40.00 leaves together with 100.00, so nothing unbalanced
  // stays behind and the ticks may go.
  EXPECT_EQ(cashier::SetTicks(*connection, {a, b, c}, false), QString());
  EXPECT_EQ(Ticked(), std::vector<long>());
  connection->Close();
}

// The two lines to be cleared lie on the first and the last day of the range, so both ends are
// tested. The other two each miss by one condition only: a date one day after the end, or another
// account.
TEST_F(BankMatcher, UntickAllKeepsToTheAccountAndRange) {
  const long inRange = Line(kJournal, QStringLiteral("2016-01-31"), QStringLiteral("5"), QString(), QStringLiteral("x"), true);
  const long statement = Line(kStatement, QStringLiteral("2016-01-01"), QStringLiteral("5"), QString(), QStringLiteral("x"), true);
  const long after = Line(kJournal, QStringLiteral("2016-02-01"), QStringLiteral("5"), QString(), QStringLiteral("x"), true);
  const long other = Line(kJournal, QStringLiteral("2016-01-10"), QStringLiteral("5"), QString(), QStringLiteral("x"), true,
                          QStringLiteral("1003"));
  const auto connection = Connect();
  cashier::UntickAll(*connection, January(QStringLiteral("FALSE")));  // the view of unticked lines clears nothing
  EXPECT_EQ(Ticked(), (std::vector<long>{inRange, statement, after, other}));
  cashier::UntickAll(*connection, January(QStringLiteral("TRUE")));
  EXPECT_EQ(Ticked(), (std::vector<long>{after, other}));
  connection->Close();
}

TEST_F(BankMatcher, AFailurePartWayLeavesEveryTickAsItWas) {
  // The second update of each command fails; the first must not stay written.
  const long a = Line(kJournal, QStringLiteral("2016-01-05"), QStringLiteral("100"), QString());
  const long b = Line(kStatement, QStringLiteral("2016-01-05"), QString(), QStringLiteral("100"));
  const long c = Line(kJournal, QStringLiteral("2016-01-07"), QStringLiteral("7"), QString(), QStringLiteral("x"), true);
  const long d = Line(kStatement, QStringLiteral("2016-01-07"), QString(), QStringLiteral("7"), QStringLiteral("x"), true);
  const auto connection = Connect();
  char* message = nullptr;
  // Runs straight on the SQLite handle, so the trigger text arrives as written. RAISE(ABORT)
  // undoes only the statement that failed and leaves an open transaction open, so an update made
  // before it disappears only if the command itself rolls back.
  const QByteArray trigger = QStringLiteral("CREATE TRIGGER refuse AFTER UPDATE OF 勾对 ON 出纳凭证 WHEN NEW.ID IN (%1,%2) "
                                            "BEGIN SELECT RAISE(ABORT,'磁盘已满'); END")
                                 .arg(b)
                                 .arg(d)
                                 .toUtf8();
  ASSERT_EQ(sqlite3_exec(connection->handle(), trigger.constData(), nullptr, nullptr, &message), SQLITE_OK) << message;

  // a and b are a pair not yet ticked, c and d a pair ticked from the start, and the trigger
  // refuses b and d. Each command therefore touches one line that can be written and one that
  // cannot.
  const std::vector<std::function<void()>> commands = {
      [&] { cashier::AutoMatch(*connection, January()); },
      [&] { cashier::SetTicks(*connection, {a, b}, true); },
      [&] { cashier::SetTicks(*connection, {c, d}, false); },
  };
  // The commands share one connection and run one after another, so each also shows that the
  // failure before it left the connection fit for use.
  for (const auto& command : commands) {
    try {
      command();
      ADD_FAILURE() << "the command reported success";
    } catch (const data::DataError& error) {
      EXPECT_TRUE(error.description().contains(QStringLiteral("磁盘已满"))) << error.description().toStdString();
    }
    // Ticked reads through its own connection, and c and d, ticked at the start, must be the only
    // ones after every command.
    EXPECT_EQ(Ticked(), (std::vector<long>{c, d}));
  }
  connection->Close();
}

// The match reads each line of the account once, through an index, whatever indexes the table
// gains: a statement that pairs lines in SQL walks one book for every line of the other.
TEST_F(BankMatcher, TheMatchReadsTheLinesOnceThroughAnIndex) {
  // Both values of c1 are tried because they give different statements: FALSE adds a condition on
  // 勾对 and TRUE does not, and neither may move the query off the index.
  for (const QString& c1 : {QStringLiteral("FALSE"), QStringLiteral("TRUE")}) {
    const QStringList steps = QueryPlan(cashier::AutoMatchStatement(January(c1)));
    SCOPED_TRACE(steps.join(QStringLiteral(" | ")).toStdString());
    // A second table, a subquery or a separate sort would add a step to the plan. The count is an
    // ASSERT because steps[0] is read next.
    ASSERT_EQ(steps.size(), 1);
    // SEARCH means that SQLite seeks in the index, where SCAN would walk every row. Only the start
    // is compared, as the rest of the step names the columns used for the seek.
    EXPECT_TRUE(steps[0].startsWith(QStringLiteral("SEARCH 出纳凭证 USING INDEX IX_出纳凭证_账户")));
  }
}

// The pairing on lines as SQLite holds them: amounts stored as integers or reals, texts as
// amounts, zero amounts, and a line that is both a debit and a credit of its counterpart.
TEST(BankPairing, PairsByAmountAsSqlComparesIt) {
  using cashier::LineValue;
  // Fills the type and both forms of the number. The type is a parameter so that the same 100 can
  // be given as an integer on one line and as a real on the other, and still has to pair.
  const auto number = [](long double v, int type = SQLITE_FLOAT) {
    LineValue value;
    value.type = type;
    value.number = v;
    value.real = double(v);
    return value;
  };
  const auto text = [](const char* t) {
    LineValue value;
    value.type = SQLITE_TEXT;
    value.bytes = t;
    return value;
  };
  // A value left at its defaults stands for a side with no amount.
  const LineValue none;
  const auto line = [](long id, bool journal, LineValue debit, LineValue credit) {
    cashier::MatchLine l;
    l.id = id;
    l.journal = journal;
    l.debit = debit;
    l.credit = credit;
    return l;
  };
  // All switches are off, so amounts and books alone decide the pairs in the cases below.
  const std::array<bool, cashier::kMatchSwitches> off = {false, false, false, false};
  struct Case {
    const char* what;
    std::vector<cashier::MatchLine> lines;
    std::vector<long> ticked;
  };
  // Pairs are counted by lines, not by amounts: where both sides are 7, the debit meets the
  // other's credit and the credit meets its debit, yet that is one counterpart. Amounts are
  // compared without rounding, so 100.005 finds no 100.00.
  const std::vector<Case> cases = {
      {"a debit stored as the integer 100 pairs with a credit stored as the real 100.0",
       {line(1, true, number(100, SQLITE_INTEGER), none), line(2, false, none, number(100))},
       {1, 2}},
      {"amounts of the same book never pair",
       {line(1, true, number(100), none), line(2, true, none, number(100))},
       {}},
      {"a zero debit pairs with nothing, not even a zero credit",
       {line(1, true, number(0), none), line(2, false, none, number(0))},
       {}},
      {"100.005 is not 100.00",
       {line(1, true, number(100.005L), none), line(2, false, none, number(100))},
       {}},
      {"a line with debit and credit both 7 against one with both 7 is one counterpart, not two",
       {line(1, true, number(7), number(7)), line(2, false, number(7), number(7))},
       {1, 2}},
      {"a text that is no number is no amount, even where both lines hold it",
       {line(1, true, text("abc"), none), line(2, false, none, text("abc"))},
       {}},
      {"two statement credits against one journal debit: no line is ticked without its partner",
       {line(1, true, number(50), none), line(2, false, none, number(50)), line(3, false, none, number(50.0L, SQLITE_INTEGER))},
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(cashier::MatchedLines(c.lines, off), c.ticked);
  }
}

// A marked line: its ID, book (journal or statement), date and amounts (0 for none).
cashier::MatchLine MarkedLine(long id, bool journal, const char* day, long double debit, long double credit) {
  cashier::MatchLine l;
  l.id = id;
  l.journal = journal;
  l.day = day;
  // Handles the debit and the credit alike, each value paired with the side it goes into. A zero
  // leaves its side untouched, so the line has no amount there instead of an amount of 0.
  for (auto [value, side] : {std::pair(debit, &l.debit), std::pair(credit, &l.credit)}) {
    if (value == 0) continue;
    side->type = SQLITE_FLOAT;
    side->number = value;
    side->real = double(value);
  }
  return l;
}

// Marked lines of one direction on every other day from `first` (a day of 2016), `count` of them
// numbered from `id` on: the book's lines (journal debits) or the bank's (statement credits).
std::vector<cashier::MatchLine> Receipts(long id, int count, const QDate& first, long double amount) {
  // The dates are two days apart: 14 lines from 2016-03-02 run to 2016-03-28. Every line made here
  // is a journal debit with IDs in a row, so the caller has to number its own lines after id +
  // count - 1.
  std::vector<cashier::MatchLine> lines;
  for (int k = 0; k < count; ++k) {
    const QByteArray day = first.addDays(2 * k).toString(Qt::ISODate).toUtf8();
    lines.push_back(MarkedLine(id + k, true, day.constData(), amount, 0));
  }
  return lines;
}

// The lines of one 手工 as a bookkeeper groups them: the same amount the other way round in the
// other book one to one, the book's line no later than a few days after the bank's; a receipt the
// bank split with the bank's lines; a deposit with the receipts on or before it that add up to it;
// what pairs no such way in the balanced groups every grouping keeps. Where another reading of the
// lines balances with other clearing days, or the search gives up, the lines are left to the
// accountant.
TEST(BankPairing, MarkedLinesClearInTheGroupsTheAccountantPairsThemIn) {
  const auto line = MarkedLine;
  using Ids = std::vector<long>;
  struct Case {
    const char* what;
    std::vector<cashier::MatchLine> lines;
    // The IDs of each group that clears. The comparison minds the order: IDs ascending inside a
    // group, and groups in the order of their lowest ID.
    std::vector<Ids> groups;
    // Lines for which no balanced group exists.
    Ids unbalanced;
    // Lines that do balance, but in more than one way, so that picking one would be a guess.
    Ids unplaced = {};
    // Lines left because the search reached its bound. It is empty in every case here, so a search
    // that gives up fails the test.
    Ids unsearched = {};
  };
  const auto with = [](std::vector<cashier::MatchLine> lines, const std::vector<cashier::MatchLine>& more) {
    lines.insert(lines.end(), more.begin(), more.end());
    return lines;
  };
  // Nine days of 61.00 and 39.00 paid, entered the day after the bank debits them as 73.00 and 27.00:
  // no bank line is made of book lines nor the other way; read as paid two days before the next
  // debits, the book would be a day ahead of the bank all month.
  std::vector<cashier::MatchLine> nineDays;
  Ids nineIds;
  // For k = 0 the journal pays 61.00 and 39.00 on 05-02 and the bank debits 73.00 and 27.00 on
  // 05-01, with IDs 1 to 4; both come to 100.00. The last round, k = 8, is 05-26 and 05-25. More
  // than ten rounds would run past the end of May and give invalid dates.
  for (int k = 0; k < 9; ++k) {
    const QByteArray day = QDate(2016, 5, 2 + 3 * k).toString(Qt::ISODate).toUtf8(), next = QDate(2016, 5, 1 + 3 * k).toString(Qt::ISODate).toUtf8();
    const long id = 1 + 4 * k;
    nineDays.push_back(line(id, true, day.constData(), 0, 61));
    nineDays.push_back(line(id + 1, true, day.constData(), 0, 39));
    nineDays.push_back(line(id + 2, false, next.constData(), 73, 0));
    nineDays.push_back(line(id + 3, false, next.constData(), 27, 0));
    for (long k2 = id; k2 < id + 4; ++k2) nineIds.push_back(k2);
  }
  // Thirty receipts to the fen of 03-01 to 03-06 banked on 03-07 on two slips, the first fifteen on
  // one, the rest on the other; the 20th entered on 03-09. Too many receipts for their sums to tell
  // which slip banked which: they were banked in the order they came in.
  std::vector<cashier::MatchLine> twoSlips;
  long double slipSums[2] = {0, 0};
  for (int k = 0; k < 30; ++k) {
    // Spreads the amounts between 100.00 and 1000.00 in a fixed way, so each run has the same
    // ones: k = 0 gives 100 + 482.71 = 582.71, and k = 1 gives 96542 % 90001 = 6541, so 165.41.
    const long double amount = 100 + ((k + 1) * 48271 % 90001) / 100.0L;
    slipSums[k / 15] += amount;
    // Five receipts a day: k / 5 goes from 0 to 5, so from 03-01 to 03-06. Receipt k = 19 has ID
    // 20 and is dated two days after the slips, yet its amount is in the second sum, so it must
    // still clear there.
    const QByteArray day = (k == 19 ? QDate(2016, 3, 9) : QDate(2016, 3, 1 + k / 5)).toString(Qt::ISODate).toUtf8();
    twoSlips.push_back(line(k + 1, true, day.constData(), amount, 0));
  }
  twoSlips.push_back(line(31, false, "2016-03-07", 0, slipSums[0]));
  twoSlips.push_back(line(32, false, "2016-03-07", 0, slipSums[1]));
  // Lists the IDs from first to last and then the extra ones; the slip's ID is greater than those
  // of its receipts, so the group stays ascending.
  const auto from = [](long first, long last, Ids more) {
    Ids ids;
    for (long id = first; id <= last; ++id) ids.push_back(id);
    ids.insert(ids.end(), more.begin(), more.end());
    return ids;
  };
  // In the first case the receipts of 03-02, 03-04 and 03-06 make the 300.00 of 03-07, the next
  // four up to 03-14 the 400.00 of 03-15, four up to 03-22 that of 03-23, and the last three the
  // 300.00 of 04-03. In each case every ID stands in exactly one of the expected lists, so a line
  // that got lost or was placed twice would show.
  const std::vector<Case> cases = {
      {"14 receipts of 100.00 every other day from 03-02 banked as 300.00 on 03-07, 400.00 on 03-15 and 03-23, 300.00 on 04-03",
       with(Receipts(1, 14, QDate(2016, 3, 2), 100), {line(15, false, "2016-03-07", 0, 300), line(16, false, "2016-03-15", 0, 400),
                                                       line(17, false, "2016-03-23", 0, 400), line(18, false, "2016-04-03", 0, 300)}),
       {{1, 2, 3, 15}, {4, 5, 6, 7, 16}, {8, 9, 10, 11, 17}, {12, 13, 14, 18}},
       {}},
      {"8 receipts of 100.00 from 03-02 banked as 400.00 on 03-09, 200.00 on 03-13 and 200.00 on 04-03: no deposit banks a later receipt",
       with(Receipts(1, 8, QDate(2016, 3, 2), 100),
            {line(9, false, "2016-03-09", 0, 400), line(10, false, "2016-03-13", 0, 200), line(11, false, "2016-04-03", 0, 200)}),
       {{1, 2, 3, 4, 9}, {5, 6, 10}, {7, 8, 11}},
       {}},
      {"the bank credits 200.00 on 03-09 for two receipts booked 03-10 and 03-11: with no receipt before it, the later ones",
       {line(1, true, "2016-03-10", 100, 0), line(2, true, "2016-03-11", 100, 0), line(3, false, "2016-03-09", 0, 200)},
       {{1, 2, 3}},
       {}},
      {"a receipt of 150.00 banked on its own beside a deposit of the two receipts around it",
       {line(1, true, "2016-03-01", 100, 0), line(2, true, "2016-03-02", 150, 0), line(3, true, "2016-03-03", 100, 0),
        line(4, false, "2016-03-04", 0, 200), line(5, false, "2016-03-05", 0, 150)},
       {{1, 3, 4}, {2, 5}},
       {}},
      {"receipts of 100.00 of 03-01 and 03-02 credited one by one on 03-10 and 03-11: either may be the first, so neither is ticked, "
       "nor the 200.00 that could be the two of them",
       {line(1, true, "2016-03-01", 100, 0), line(2, true, "2016-03-02", 100, 0), line(3, true, "2016-03-03", 200, 0),
        line(4, false, "2016-03-04", 0, 200), line(5, false, "2016-03-10", 0, 100), line(6, false, "2016-03-11", 0, 100)},
       {},
       {},
       {1, 2, 3, 4, 5, 6}},
      {"50.00 received against 25.00 and 25.00; 60.00 and 40.00 paid against the bank's 100.00",
       {line(1, true, "2016-03-09", 50, 0), line(2, true, "2016-03-20", 0, 60), line(3, true, "2016-03-22", 0, 40),
        line(4, false, "2016-03-03", 0, 25), line(5, false, "2016-03-04", 0, 25), line(6, false, "2016-04-03", 100, 0)},
       {{1, 4, 5}, {2, 3, 6}},
       {}},
      {"two groups of one way: 35.00 + 15.00 against 50.00 and 70.00 against 40.00 + 30.00",
       {line(1, true, "2016-03-01", 35, 0), line(2, true, "2016-03-02", 15, 0), line(3, true, "2016-03-03", 70, 0),
        line(4, false, "2016-03-04", 0, 50), line(5, false, "2016-03-05", 0, 40), line(6, false, "2016-03-06", 0, 30)},
       {{1, 2, 4}, {3, 5, 6}},
       {}},
      {"60.00 and 40.00 booked that the bank lists as 70.00 and 30.00: one group of four",
       {line(1, true, "2016-03-01", 60, 0), line(2, true, "2016-03-02", 40, 0), line(3, false, "2016-03-03", 0, 70),
        line(4, false, "2016-03-04", 0, 30)},
       {{1, 2, 3, 4}},
       {}},
      {"nine days of such lines: 61.00 of one day and 39.00 of the next balance 73.00 and 27.00 as well; all left, and no search "
       "gave up (the stretches between the days the books meet are searched each)",
       nineDays, {}, {}, nineIds, {}},
      {"two receipts of 25.00 of two days against one credit of 25.00: either may be the one banked",
       {line(1, true, "2016-02-22", 25, 0), line(2, true, "2016-02-23", 25, 0), line(3, false, "2016-02-24", 0, 25)},
       {},
       {},
       {1, 2, 3}},
      {"a deposit of 250.00 on 03-04 takes 120.00 and 130.00 received before it, not 100.00 and the 150.00 of 03-05",
       {line(1, true, "2016-03-01", 100, 0), line(2, true, "2016-03-02", 120, 0), line(3, true, "2016-03-03", 130, 0),
        line(4, true, "2016-03-05", 150, 0), line(5, false, "2016-03-04", 0, 250), line(6, false, "2016-03-06", 0, 250)},
       {{1, 4, 6}, {2, 3, 5}},
       {}},
      {"500.00 received on 03-20 is no partner of the deposit of 500.00 on 03-04: each deposit takes the receipts of its week",
       {line(1, true, "2016-03-02", 200, 0), line(2, true, "2016-03-03", 300, 0), line(3, false, "2016-03-04", 0, 500),
        line(4, true, "2016-03-20", 500, 0), line(5, true, "2016-03-21", 100, 0), line(6, false, "2016-03-22", 0, 600)},
       {{1, 2, 3}, {4, 5, 6}},
       {}},
      {"a cheque of 500.00 the bank paid on 03-20 pairs with the journal's 500.00 of 03-23, entered three days late",
       {line(1, true, "2016-03-23", 0, 500), line(2, false, "2016-03-20", 500, 0)},
       {{1, 2}},
       {}},
      {"30.00 and 20.00 or 50.00 may be the deposit of 50.00 on 03-04, the other the one of 03-10: neither is ticked",
       {line(1, true, "2016-03-01", 30, 0), line(2, true, "2016-03-02", 20, 0), line(3, true, "2016-03-03", 50, 0),
        line(4, false, "2016-03-04", 0, 50), line(5, false, "2016-03-10", 0, 50), line(6, true, "2016-03-11", 70, 0),
        line(7, false, "2016-03-12", 0, 70)},
       {{6, 7}},
       {},
       {1, 2, 3, 4, 5}},
      {"1,000.00 banked as 600.00 and 400.00 on 03-03 and 250.00 + 350.00 on 03-07, or 250.00 + 350.00 on 03-03 and 1,000.00 in "
       "two parts of 03-03 and 03-07: both balance, neither is taken",
       {line(1, true, "2016-03-01", 250, 0), line(2, true, "2016-03-02", 1000, 0), line(3, true, "2016-03-03", 350, 0),
        line(4, false, "2016-03-03", 0, 600), line(5, false, "2016-03-03", 0, 400), line(6, false, "2016-03-07", 0, 600)},
       {},
       {},
       {1, 2, 3, 4, 5, 6}},
      {"two slips of one day bank thirty receipts in the order they came in; the slip with the receipt entered late clears with it",
       twoSlips, {from(1, 15, {31}), from(16, 30, {32})}, {}},
      {"a receipt never balances the bank's debit of its amount", {line(1, true, "2016-03-01", 25, 0), line(2, false, "2016-03-01", 25, 0)}, {}, {1, 2}},
      {"a line with both sides balances in no group",
       {line(1, true, "2016-03-01", 25, 25), line(2, false, "2016-03-01", 0, 25)},
       {},
       {1, 2}},
      {"amounts to the cent: 0.10 and 0.20 against 0.30",
       {line(1, true, "2016-03-01", 0.1L, 0), line(2, true, "2016-03-01", 0.2L, 0), line(3, false, "2016-03-02", 0, 0.3L)},
       {{1, 2, 3}},
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const cashier::LineGroups got = cashier::ClearingGroups(c.lines);
    EXPECT_EQ(got.groups, c.groups);
    EXPECT_EQ(got.unbalanced, c.unbalanced);
    EXPECT_EQ(got.unplaced, c.unplaced);
    EXPECT_EQ(got.unsearched, c.unsearched);
  }
}

// The one set of amounts that adds up, told apart from none, from several and from a search too long.
TEST(BankPairing, TheOneSetOfAmountsThatAddsUp) {
  using Picked = std::vector<int>;
  using cashier::SumsFound;
  // amounts and kinds run side by side. Equal amounts of the same kind can stand in for each other
  // and make one set, while equal amounts of different kinds make different sets. picked holds
  // positions in amounts, and stays empty unless exactly one set was found.
  struct Case {
    const char* what;
    std::vector<long long> amounts, kinds;
    long long target;
    SumsFound found;
    Picked picked;
    long steps = 1000;
  };
  // With 100, 100 and 50 the target 150 is reached by either 100: one set if both have kind 1,
  // several if the kinds are 1 and 2. The reversal case has 100 - 30 + 50 and 50 + 70, both 120.
  // The empty set does not count as a way to reach 0. In the last case twelve amounts have 4096
  // subsets, far more than 5 steps can try.
  const std::vector<Case> cases = {
      {"all of them", {120, 130}, {1, 2}, 250, SumsFound::One, {0, 1}},
      {"two of three", {100, 120, 130}, {1, 2, 3}, 250, SumsFound::One, {1, 2}},
      {"100 + 150 or 120 + 130", {100, 120, 130, 150}, {1, 2, 3, 5}, 250, SumsFound::Several, {}},
      {"two alike amounts of one day are one set, the earlier taken", {100, 100, 50}, {1, 1, 1}, 150, SumsFound::One, {0, 2}},
      {"two alike amounts of two days are two sets", {100, 100, 50}, {1, 2, 2}, 150, SumsFound::Several, {}},
      {"none", {50, 20}, {1, 1}, 100, SumsFound::None, {}},
      {"nothing adds up to nothing", {50, 20}, {1, 1}, 0, SumsFound::None, {}},
      {"refunds: amounts below zero", {-100, -50, -30}, {1, 2, 3}, -80, SumsFound::One, {1, 2}},
      {"a reversal among the amounts", {100, -30, 50, 70}, {1, 2, 3, 4}, 120, SumsFound::Several, {}},
      {"a search past its bound says so", {3, 5, 7, 11, 13, 17, 19, 23, 29, 31, 37, 41}, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, 118,
       SumsFound::TooLong, {}, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Every case starts with a count of its own, so steps used by one search take nothing from the
    // next.
    long steps = c.steps;
    const cashier::OnlySumResult got = cashier::OnlySum(c.amounts, c.kinds, c.target, steps);
    EXPECT_EQ(got.found, c.found);
    EXPECT_EQ(got.picked, c.picked);
  }
}

// The filter begins with AND, so it can only be appended to a condition that is already there.
// Only the two fixed results appear: a text other than the switch values yields no condition and
// is not itself copied into the SQL.
TEST(TickFilter, OnlyTheSwitchTextsReachAStatement) {
  EXPECT_EQ(cashier::TickFilter(QStringLiteral("FALSE")), QStringLiteral(" AND 勾对 IS NULL"));
  EXPECT_EQ(cashier::TickFilter(QStringLiteral("TRUE")), QString());
  EXPECT_EQ(cashier::TickFilter(QStringLiteral("TRUE OR 1=1")), QString());
}

TEST_F(BankMatcher, ARangeThatIsNoDateIsRefusedBeforeAnyStatement) {
  const auto connection = Connect();
  ReconciliationScope scope = January();
  // Put between # signs, this text would end the date after 01-31 and carry on as a condition that
  // is true for every row. The scope is otherwise a valid January, so the exception has to come
  // from the end date.
  scope.EndDate = QStringLiteral("2016-01-31# OR 1=1 OR #2016-01-01");
  EXPECT_THROW(cashier::UntickAll(*connection, scope), data::DataError);
  connection->Close();
}

}  // namespace
