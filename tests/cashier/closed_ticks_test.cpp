// A tick made later never changes a closed month's reconciliation. One bank account with pairs
// that clear in the same month, the next month and two months on, on either side first, and an
// opening item the bank credits in March. Each road of the reconciliation (自动, 手工, 取消, 全消)
// is taken after a close, some after ticks made before it; each row expects its refusal or none,
// every statement, 长期未达账 and daily report of the closed days exactly as before, and every
// figure of every day, open ones too, as the independent reckoning finds it, which works out the
// day each tick cleared its line from the commands that ran and checks the stored one. Every day,
// open ones too, the statement keeps its identity: each side is its book balance plus and less
// the lines it lists, and the two agree. Rows also try to change or delete a ticked line through
// every road that writes one (the entry window, the ledger's 删除, an import over it, a script):
// each is refused until the tick comes off.

#include <QDate>
#include <functional>
#include <string>
#include <string_view>
#include <tuple>

#include "cashier/bank_matcher.h"
#include "cashier/cashier_fixture.h"
#include "cashier/closed_lines.h"
#include "cashier/ledger_queries.h"
#include "cashier/opening_balances.h"
#include "cashier/periods.h"
#include "cashier/statement_identity.h"
#include "cashier/voucher_batch.h"
#include "cashier/voucher_rows.h"
#include "dialogs/import_run.h"
#include "platform/automation/vb_dates.h"
#include "platform/data/connection.h"
#include "platform/data/data_error.h"
#include "platform/data/recordset.h"
#include "platform/data/sql_quote.h"
#include "platform/ui/spread_sheet.h"

namespace {

using namespace cashier;

const QString kJournal = QStringLiteral("银行日记账"), kStatement = QStringLiteral("银行对账单");
const QString kAccount = QStringLiteral("100201"), kOtherAccount = QStringLiteral("100202");

// The days the reports are read on, January to March 2016.
const char* const kDays[] = {"2016-01-15", "2016-01-25", "2016-01-31", "2016-02-03", "2016-02-05", "2016-02-10", "2016-02-16",
                             "2016-02-22", "2016-02-29", "2016-03-03", "2016-03-05", "2016-03-10"};

// Lines some rows add to the account: book, date, debit, credit.
struct MoreLine {
  QString book;
  QDate date;
  QString debit, credit;
};
using MoreLines = std::vector<MoreLine>;

class ClosedTicks : public cashier_test::AccountSetTest {
 public:
  using AccountSetTest::Exec;
  // 100201 opens with 5,300.00 in its journal and 5,000.00 on the bank's statement: the enterprise
  // banked 300.00 on 2015-12-28 that the bank credits on 2016-03-03. Then 200.00 received on 01-15
  // (both books that day), a 50.00 bank charge on 01-20 the enterprise books on 02-05, a cheque of
  // 1,000.00 written 01-25 the bank pays 02-03, and one of 400.00 written 01-28 paid 03-10.
  void Build() {
    AddAccount(QStringLiteral("银行存款"), kAccount, QStringLiteral("工行"), QStringLiteral("5300"), QStringLiteral("5000"));
    // Another bank account, not yet enabled, that a ticked line might be moved into.
    AddAccount(QStringLiteral("银行存款"), kOtherAccount, QStringLiteral("建行"), QStringLiteral("0"), QStringLiteral("0"), false);
    Line(kJournal, QDate(2015, 12, 28), QStringLiteral("300"), QString());
    Line(kStatement, QDate(2016, 1, 15), QString(), QStringLiteral("200"));
    Line(kJournal, QDate(2016, 1, 15), QStringLiteral("200"), QString());
    Line(kStatement, QDate(2016, 1, 20), QStringLiteral("50"), QString());
    Line(kJournal, QDate(2016, 1, 25), QString(), QStringLiteral("1000"));
    Line(kJournal, QDate(2016, 1, 28), QString(), QStringLiteral("400"));
    Line(kStatement, QDate(2016, 2, 3), QStringLiteral("1000"), QString());
    Line(kJournal, QDate(2016, 2, 5), QString(), QStringLiteral("50"));
    Line(kStatement, QDate(2016, 3, 3), QString(), QStringLiteral("300"));
    Line(kStatement, QDate(2016, 3, 10), QStringLiteral("400"), QString());
  }

  void Line(const QString& book, const QDate& date, const QString& debit, const QString& credit) {
    AddVoucher(book, kAccount, date, debit, credit);
    Exec(QStringLiteral("UPDATE 出纳凭证 SET 会计期间=%1 WHERE ID=(SELECT MAX(ID) FROM 出纳凭证)").arg(date.toString(QStringLiteral("yyyy.MM"))));
  }

  long Id(const QString& book, const QDate& date) const {
    return Scalar(QStringLiteral("SELECT ID FROM 出纳凭证 WHERE 所属窗体=%1 AND 日期=#%2#").arg(data::SqlText(book), date.toString(Qt::ISODate))).toLong();
  }

  // The window's scope over `from` to `to`, ticked lines shown.
  static ReconciliationScope Scope(const char* from, const char* to, const char* c1 = "TRUE") {
    return {kAccount, QString::fromUtf8(from), QString::fromUtf8(to), QString::fromUtf8(c1)};
  }

  void Add(const MoreLines& lines) {
    for (const MoreLine& line : lines) Line(line.book, line.date, line.debit, line.credit);
  }
  std::vector<long> Ids(const MoreLines& lines) const {
    std::vector<long> ids;
    for (const MoreLine& line : lines) ids.push_back(Id(line.book, line.date));
    return ids;
  }

  // Runs one command of the reconciliation, noted for the reckoning: its refusal, or "done".
  QString Run(cashier_test::TickCommand noted, const std::function<QString(data::Connection&)>& command) {
    noted.open = Scalar(QStringLiteral("SELECT 当前期间 FROM 账套设置")).toString();
    commands_.push_back(noted);
    const auto connection = Connect();
    const QString refusal = command(*connection);
    connection->Close();
    return refusal.isEmpty() ? QStringLiteral("done") : refusal;
  }
  QString Auto(const ReconciliationScope& scope) {
    return Run({QStringLiteral("自动"), {}, {}, scope}, [&](data::Connection& c) {
      AutoMatch(c, scope);
      return QString();
    });
  }
  QString Tick(const std::vector<long>& ids) {
    return Run({QStringLiteral("手工"), {}, ids, {}}, [&](data::Connection& c) { return SetTicks(c, ids, true); });
  }
  QString Untick(const std::vector<long>& ids) {
    return Run({QStringLiteral("取消"), {}, ids, {}}, [&](data::Connection& c) { return SetTicks(c, ids, false); });
  }
  QString UntickEvery(const ReconciliationScope& scope) {
    return Run({QStringLiteral("全消"), {}, {}, scope}, [&](data::Connection& c) { return UntickAll(c, scope); });
  }
  // Ticks the lines of `date` as an older program ticked, keeping no day.
  void TickAsOlderProgram(const QDate& date) {
    Run({QStringLiteral("旧勾对"), {}, {Id(kJournal, date), Id(kStatement, date)}, {}}, [&](data::Connection& c) {
      c.Execute(QStringLiteral("UPDATE 出纳凭证 SET 勾对='√' WHERE 日期=#%1#").arg(date.toString(Qt::ISODate)));
      return QString();
    });
  }
  // A ticked line's correction in the entry window: `edit` types into the batch of the one row;
  // the save's warning, or "done" once written.
  QString InEntryWindow(long id, const std::function<void(cashier::VoucherBatch&)>& edit) {
    const auto connection = Connect();
    cashier::VoucherBatch batch(connection, QStringLiteral("银行日记账录入"));
    batch.Open(QString::number(id));
    edit(batch);
    const cashier::VoucherBatch::Check check = batch.CheckRows(cashier::ReadBookPeriods(*connection));
    if (check.passed) batch.Write();
    connection->Close();
    return check.passed ? QStringLiteral("done") : check.warning;
  }
  // The ledger's 删除 of a line: refused in a closed month or while the line is ticked, else the
  // statement it runs.
  QString DeleteInLedger(long id) {
    const auto connection = Connect();
    QString refusal = LedgerLineRefusal(*connection, id, QStringLiteral("删除"), false);
    if (refusal.isEmpty()) connection->Execute(QStringLiteral("DELETE * FROM 出纳凭证 WHERE ID=%1").arg(id));
    connection->Close();
    return refusal.isEmpty() ? QStringLiteral("done") : refusal;
  }
  // 导入 in the entry window correcting line `id`, written over it: one row of a sheet replaces it.
  QString ImportOver(long id) {
    return InEntryWindow(id, [this](cashier::VoucherBatch& batch) {
      ui::SheetModel sheet;
      sheet.SetMax(1, 2);
      sheet.SetText(1, 0, QStringLiteral("日期"));
      sheet.SetText(2, 0, QStringLiteral("贷方金额"));
      sheet.SetText(1, 1, QStringLiteral("2016-02-18"));
      sheet.SetText(2, 1, QStringLiteral("1000"));
      dialogs::ImportRequest request;
      request.sheet = &sheet;
      request.mappings = {{QStringLiteral("日期"), QStringLiteral("日期")}, {QStringLiteral("贷方金额"), QStringLiteral("贷方金额")}};
      request.lastRow = 1;
      request.overwrite = true;
      dialogs::RunImport({QStringLiteral("数据录入"), batch.Records(), QStringLiteral("银行日记账录入"), kAccount, QStringLiteral("测试")}, request);
    });
  }
  // A statement a script runs on the account set: the error it meets, or "done".
  QString Script(const QString& sql) {
    const auto connection = Connect();
    QString result = QStringLiteral("done");
    try {
      connection->Execute(sql);
    } catch (const data::DataError& error) {
      result = error.description();
    }
    connection->Close();
    return result;
  }

  // The independent reckoning's differences from the reports of every day and the stored ticks.
  QString ReferenceDifferences() const { return cashier_test::ReferenceDifferences(Path(), Reports(), commands_); }

  // The reports that read ticks, and the daily reports, of the days before `open`.
  std::vector<cashier_test::ReferenceCase> Reports(const QDate& open = QDate(2100, 1, 1)) const {
    std::vector<cashier_test::ReferenceCase> cases;
    for (const char* text : kDays) {
      const QString day = QString::fromUtf8(text);
      if (QDate::fromString(day, Qt::ISODate) >= open) continue;
      cases.push_back({ReportKind::银行存款余额调节表, {kAccount, QString(), day, QString(), QStringLiteral("TRUE")}});
      for (const char* side : {"True", "False"})
        for (const char* days : {"0", "10"})
          cases.push_back({ReportKind::长期未达账, {kAccount, QString(), day, QString::fromUtf8(days), QString::fromUtf8(side)}, 1, true});
      cases.push_back({ReportKind::银行存款日报表, {QString(), QString(), day}});
      cases.push_back({ReportKind::银行对账日报表, {QString(), QString(), day}});
    }
    return cases;
  }

  QString Text(const std::vector<cashier_test::ReferenceCase>& cases) const {
    const auto connection = Connect();
    QStringList out;
    for (const cashier_test::ReferenceCase& c : cases) {
      out << CaptionOfKind(c.kind) + QLatin1Char(' ') + c.filter.BeginDate + QLatin1Char(' ') + c.filter.EndDate + QLatin1Char(' ') + c.filter.c1;
      for (const QStringList& row : BuildReport(*connection, c.kind, c.filter, 1).rows) out << row.join(QLatin1Char('|'));
      out << QString();
    }
    connection->Close();
    return out.join(QLatin1Char('\n'));
  }

 private:
  std::vector<cashier_test::TickCommand> commands_;
};

struct TickRoad {
  std::string why;
  QDate tickedIn;                                    // the open month of `before` (invalid: nothing before)
  std::function<void(ClosedTicks&)> before;          // ticks made before the close
  QDate open;                                        // the open month the attempt is made in
  std::function<QString(ClosedTicks&)> attempt;
  std::string result;                                // "done" or the refusal
  MoreLines lines = {};                              // lines the row adds to the account
};

const QDate kFebruary(2016, 2, 1), kMarch(2016, 3, 1);

// Lines as a bookkeeper lists them, "日记账 02-08 借80, 对账单 02-09 贷80": the book (银行日记账 or
// 银行对账单), the day of 2016, the side (借 debit, 贷 credit) and the amount.
MoreLines Lines(const char* text) {
  MoreLines lines;
  for (const QString& item : QString::fromUtf8(text).split(QStringLiteral(", "))) {
    const QStringList parts = item.split(QLatin1Char(' '));
    const QString book = parts[0] == QStringLiteral("日记账") ? kJournal : kStatement;
    const QDate day = QDate::fromString(QStringLiteral("2016-") + parts[1], Qt::ISODate);
    const QString amount = parts[2].mid(1);
    const bool debit = parts[2].startsWith(QStringLiteral("借"));
    lines.push_back({book, day, debit ? amount : QString(), debit ? QString() : amount});
  }
  return lines;
}

// February's month end as a bookkeeper marks it, every line in one 手工: 80.00 received on 02-08
// that the bank credits 02-09, 120.00 paid on 02-15 that it debits 02-16, and a cheque of 600.00
// written 02-24 that it pays 03-07. Each pair clears on its own later day, the cheque on 03-07.
const MoreLines kTwoPairsAndACheque =
    Lines("日记账 02-08 借80, 对账单 02-09 贷80, 日记账 02-15 贷120, 对账单 02-16 借120, 日记账 02-24 贷600, 对账单 03-07 借600");
// Three receipts of 90.00 (02-08, 02-12, 02-20) the bank credits 02-09, 02-13 and 03-02, its lines
// entered latest first: they pair by date, the first receipt with the first credit.
const MoreLines kThreeEqualPairs =
    Lines("日记账 02-08 借90, 日记账 02-12 借90, 日记账 02-20 借90, 对账单 03-02 贷90, 对账单 02-13 贷90, 对账单 02-09 贷90");
// 70.00 received on 02-10 that the bank credits as 40.00 on 02-11 and 30.00 on 02-18; two receipts
// of 25.00 (02-22, 02-23) it credits as one 50.00 on 03-04; and a pair of 120.00 paid on 02-15,
// debited 02-16. The pair clears on 02-16; the lines that pair no other way on 03-04.
const MoreLines kNotOneToOne = Lines(
    "日记账 02-10 借70, 对账单 02-11 贷40, 对账单 02-18 贷30, 日记账 02-15 贷120, 对账单 02-16 借120, 日记账 02-22 借25, "
    "日记账 02-23 借25, 对账单 03-04 贷50");
// One 手工 over every line of `lines` (made before a close, or the attempt after one).
auto ManualOver(const MoreLines& lines) {
  return [&lines](ClosedTicks& t) { return t.Tick(t.Ids(lines)); };
}
// The IDs of the lines of `lines` numbered `which`.
std::vector<long> Picked(const ClosedTicks& t, const MoreLines& lines, const std::vector<size_t>& which) {
  const std::vector<long> all = t.Ids(lines);
  std::vector<long> ids;
  for (const size_t i : which) ids.push_back(all[i]);
  return ids;
}
// 取消 of the lines of `lines` numbered `which`.
auto UntickOf(const MoreLines& lines, std::vector<size_t> which) {
  return [&lines, which](ClosedTicks& t) { return t.Untick(Picked(t, lines, which)); };
}
// Two receipts of 100.00 (02-25, 02-26) the bank credits on 03-02 and 02-27. The first receipt was
// ticked with the bank's 03-02 line before the accountant marks all four: that pair keeps its day,
// the other clears on 02-27, and no line is paired anew.
const MoreLines kPairAndATickedPair = Lines("日记账 02-25 借100, 日记账 02-26 借100, 对账单 03-02 贷100, 对账单 02-27 贷100");
// 50.00 received on 02-09 the bank credits as 25.00 on 02-04 and 02-06; 60.00 and 40.00 paid on
// 02-20 and 02-23 the bank debits as one 100.00 on 03-04. Two groups, each on its own latest day.
const MoreLines kTwoGroups =
    Lines("日记账 02-09 借50, 日记账 02-20 贷60, 日记账 02-23 贷40, 对账单 02-04 贷25, 对账单 02-06 贷25, 对账单 03-04 借100");
// A cheque of 1,000.00 written 02-18 that the bank paid 02-17, ticked together.
const MoreLines kTickedCheque = Lines("日记账 02-18 贷1000, 对账单 02-17 借1000");
// One 手工 over the lines of `lines` numbered `which`.
auto ManualOf(const MoreLines& lines, std::vector<size_t> which) {
  return [&lines, which](ClosedTicks& t) { return t.Tick(Picked(t, lines, which)); };
}
const auto kNothing = [](ClosedTicks&) {};
// In February, with January closed, 自动对账 of January and February: the 200.00 pair clears on
// 02-01, the cheque on 02-03, the bank charge on 02-05.
const auto kFebruaryMatch = [](ClosedTicks& t) { t.Auto(ClosedTicks::Scope("2016-01-01", "2016-02-29")); };

std::vector<TickRoad> BaseRoads() {
  return {
      {"自动对账 of December to March in March ticks every pair, the opening item's too", QDate(), kNothing, kMarch,
       [](ClosedTicks& t) { return t.Auto(ClosedTicks::Scope("2015-12-01", "2016-03-31")); }, "done"},
      {"自动对账 of January alone in March ticks the pair of the same month", QDate(), kNothing, kMarch,
       [](ClosedTicks& t) { return t.Auto(ClosedTicks::Scope("2016-01-01", "2016-01-31")); }, "done"},
      {"手工, journal side first: the January cheque with the bank's February line", QDate(), kNothing, kMarch,
       [](ClosedTicks& t) { return t.Tick({t.Id(kJournal, QDate(2016, 1, 25)), t.Id(kStatement, QDate(2016, 2, 3))}); }, "done"},
      {"手工, statement side first: the January bank charge with the February journal line", QDate(), kNothing, kMarch,
       [](ClosedTicks& t) { return t.Tick({t.Id(kStatement, QDate(2016, 1, 20)), t.Id(kJournal, QDate(2016, 2, 5))}); }, "done"},
      {"手工, the opening item with the bank's March line", QDate(), kNothing, kMarch,
       [](ClosedTicks& t) { return t.Tick({t.Id(kJournal, QDate(2015, 12, 28)), t.Id(kStatement, QDate(2016, 3, 3))}); }, "done"},
      {"手工, a pair of the same closed month, ticked late", QDate(), kNothing, kMarch,
       [](ClosedTicks& t) { return t.Tick({t.Id(kJournal, QDate(2016, 1, 15)), t.Id(kStatement, QDate(2016, 1, 15))}); }, "done"},
      {"手工, a cheque cleared two months after it was written", QDate(), kNothing, kMarch,
       [](ClosedTicks& t) { return t.Tick({t.Id(kJournal, QDate(2016, 1, 28)), t.Id(kStatement, QDate(2016, 3, 10))}); }, "done"},
      {"with January closed, 自动对账 in February, then February closed: 自动对账 again keeps each tick's day", kFebruary, kFebruaryMatch,
       kMarch, [](ClosedTicks& t) { return t.Auto(ClosedTicks::Scope("2016-01-01", "2016-03-31")); }, "done"},
      {"a cheque ticked in February, February then closed: 取消 of its journal line is refused naming February", kFebruary,
       kFebruaryMatch, kMarch, [](ClosedTicks& t) { return t.Untick({t.Id(kJournal, QDate(2016, 1, 25))}); },
       "期间2016年02月已结账，2016-01-25的银行日记账凭证的勾对在这些期间已核销，取消勾对会改变这些期间的银行存款余额调节表，不能取消！"},
      {"the same pair, its statement line marked with an open line that has no tick", kFebruary, kFebruaryMatch, kMarch,
       [](ClosedTicks& t) { return t.Untick({t.Id(kStatement, QDate(2016, 3, 10)), t.Id(kStatement, QDate(2016, 2, 3))}); },
       "期间2016年02月已结账，2016-02-03的银行对账单凭证的勾对在这些期间已核销，取消勾对会改变这些期间的银行存款余额调节表，不能取消！"},
      {"全消 of January to March after February's ticks is refused naming the first line cleared in February", kFebruary,
       kFebruaryMatch, kMarch, [](ClosedTicks& t) { return t.UntickEvery(ClosedTicks::Scope("2016-01-01", "2016-03-31")); },
       "期间2016年02月已结账，2016-01-15的银行对账单凭证等6条记录的勾对在这些期间已核销，取消勾对会改变这些期间的银行存款余额调节表，不能取消！"},
      {"全消 in the view of unticked lines takes nothing off and is not refused", kFebruary, kFebruaryMatch, kMarch,
       [](ClosedTicks& t) { return t.UntickEvery(ClosedTicks::Scope("2016-01-01", "2016-03-31", "FALSE")); }, "done"},
      {"a cheque ticked in March, January and February closed, is unticked again in March", kMarch,
       [](ClosedTicks& t) { t.Tick({t.Id(kJournal, QDate(2016, 1, 28)), t.Id(kStatement, QDate(2016, 3, 10))}); }, kMarch,
       [](ClosedTicks& t) { return t.Untick({t.Id(kJournal, QDate(2016, 1, 28)), t.Id(kStatement, QDate(2016, 3, 10))}); }, "done"},
      {"全消 of March alone takes off the ticks cleared in March", kMarch,
       [](ClosedTicks& t) { t.Auto(ClosedTicks::Scope("2016-03-01", "2016-03-31")); }, kMarch,
       [](ClosedTicks& t) { return t.UntickEvery(ClosedTicks::Scope("2016-03-01", "2016-03-31")); }, "done"},
      {"a January pair ticked by an older program, which kept no day, is not unticked", QDate(),
       [](ClosedTicks& t) { t.TickAsOlderProgram(QDate(2016, 1, 15)); }, kMarch,
       [](ClosedTicks& t) { return t.Untick({t.Id(kJournal, QDate(2016, 1, 15))}); },
       "期间2016年01月至2016年02月已结账，2016-01-15的银行日记账凭证的勾对在这些期间已核销，取消勾对会改变这些期间的银行存款余额调节表，不能取消！"},
      {"one 手工 in February over two pairs and a later cheque, then February closed: the 80.00 pair cleared in February and "
       "its tick stays",
       kFebruary, ManualOver(kTwoPairsAndACheque), kMarch, UntickOf(kTwoPairsAndACheque, {0, 1}),
       "期间2016年02月已结账，2016-02-08的银行日记账凭证等2条记录的勾对在这些期间已核销，取消勾对会改变这些期间的银行存款余额调节表，不能取消！",
       kTwoPairsAndACheque},
      {"one 手工 in March, February closed, over February's two pairs and the cheque paid in March: the pairs clear on 03-01",
       QDate(), kNothing, kMarch, ManualOver(kTwoPairsAndACheque), "done", kTwoPairsAndACheque},
      {"one 手工 in February over three pairs of 90.00, then February closed: the pair cleared in March comes off again",
       kFebruary, ManualOver(kThreeEqualPairs), kMarch, UntickOf(kThreeEqualPairs, {2, 3}), "done", kThreeEqualPairs},
      {"one 手工 in March over the three pairs of 90.00: two clear on 03-01, the third on 03-02", QDate(), kNothing, kMarch,
       ManualOver(kThreeEqualPairs), "done", kThreeEqualPairs},
      {"one 手工 in February over lines that do not pair one to one and a pair, then February closed: the pair's tick stays",
       kFebruary, ManualOver(kNotOneToOne), kMarch, UntickOf(kNotOneToOne, {4}),
       "期间2016年02月已结账，2016-02-16的银行对账单凭证的勾对在这些期间已核销，取消勾对会改变这些期间的银行存款余额调节表，不能取消！",
       kNotOneToOne},
      {"one 手工 in March over the lines that do not pair one to one and the pair", QDate(), kNothing, kMarch,
       ManualOver(kNotOneToOne), "done", kNotOneToOne},
      {"手工 over two pairs of 100.00, one ticked already: it keeps its partner and its day", kFebruary,
       ManualOf(kPairAndATickedPair, {0, 2}), kFebruary, ManualOver(kPairAndATickedPair), "done", kPairAndATickedPair},
      {"the same with February closed: the pair ticked in February keeps its day, the other clears on 03-01", kFebruary,
       ManualOf(kPairAndATickedPair, {0, 2}), kMarch, ManualOver(kPairAndATickedPair), "done", kPairAndATickedPair},
      {"a ticked receipt marked with the bank's other 100.00: that line balances with nothing unticked", kFebruary,
       ManualOf(kPairAndATickedPair, {0, 2}), kFebruary, ManualOf(kPairAndATickedPair, {0, 3}),
       "2016-02-27的银行对账单凭证（贷方100.00）在所选的未勾对记录中找不到金额相等的对应记录，不能手工对账！所选记录中有1条已勾对，"
       "已勾对的记录保持原来的勾对，不参与本次对账。",
       kPairAndATickedPair},
      {"one 手工 over two groups: 50.00 against 25.00 and 25.00 clears on 02-09, 60.00 and 40.00 against 100.00 on 03-04",
       QDate(), kNothing, kFebruary, ManualOver(kTwoGroups), "done", kTwoGroups},
      {"the two groups ticked in February, then February closed: the group that cleared on 02-09 keeps its tick", kFebruary,
       ManualOver(kTwoGroups), kMarch, UntickOf(kTwoGroups, {3}),
       "期间2016年02月已结账，2016-02-04的银行对账单凭证的勾对在这些期间已核销，取消勾对会改变这些期间的银行存款余额调节表，不能取消！",
       kTwoGroups},
      {"one 手工 in March over the two groups, February closed: one clears on 03-01, the other on 03-04", QDate(), kNothing, kMarch,
       ManualOver(kTwoGroups), "done", kTwoGroups},
      {"50.00 received marked with one 25.00 of the bank: neither balances, nothing is ticked", QDate(), kNothing, kFebruary,
       ManualOf(kTwoGroups, {0, 3}),
       "2016-02-09的银行日记账凭证（借方50.00）、2016-02-04的银行对账单凭证（贷方25.00）在所选的未勾对记录中找不到金额相等的对应记录，"
       "不能手工对账！",
       kTwoGroups},
  };
}

// The roads that change or delete a ticked line, each tried with the tick made in February, in
// February and again after February is closed: every one is refused, a line of the closed month
// naming its month first (taking the tick off is refused there too), and the line is free again
// once both partners are unticked.
struct EditRoad {
  const char* why;
  std::function<QString(ClosedTicks&, long)> attempt;
  const char* refusal;  // "change", "delete", "import", "script", "summary" (allowed in an open month), or nullptr: allowed
};

const QString kChangeRefused = QStringLiteral("2016-02-18的银行日记账凭证已勾对，不能修改账户、日期、金额或借贷方向，请先取消勾对！");
const QString kDeleteRefused = QStringLiteral("2016-02-18的银行日记账凭证已勾对，不能删除，请先取消勾对！");
const QString kClosedChange = QStringLiteral("凭证日期2016-02-18在已结账的期间内（当前期间为2016年03月），不能修改！");
const QString kClosedDelete = QStringLiteral("凭证日期2016-02-18在已结账的期间内（当前期间为2016年03月），不能删除！");
const QString kScriptRefused = QStringLiteral("凭证已勾对，请先取消勾对！");

// What road `category` answers with February open, or closed.
QString EditResult(const char* category, bool februaryClosed) {
  if (category == nullptr) return QStringLiteral("done");
  const std::string_view c(category);
  if (c == "script") return kScriptRefused;
  if (c == "summary") return februaryClosed ? kClosedChange : QStringLiteral("done");
  if (februaryClosed) return c == "delete" ? kClosedDelete : kClosedChange;
  return c == "change" ? kChangeRefused : kDeleteRefused;
}

const std::vector<EditRoad>& EditRoads() {
  using cashier::VoucherBatch;
  static const std::vector<EditRoad> roads = {
      {"the entry window moves the cheque to 02-28",
       [](ClosedTicks& t, long id) { return t.InEntryWindow(id, [](VoucherBatch& b) { b.SetText(1, cashier::k日期, QStringLiteral("2016-02-28")); }); },
       "change"},
      {"the entry window makes the cheque 1,100.00",
       [](ClosedTicks& t, long id) { return t.InEntryWindow(id, [](VoucherBatch& b) { b.SetText(1, cashier::k贷方金额, QStringLiteral("1100")); }); },
       "change"},
      {"the entry window turns the cheque into a receipt",
       [](ClosedTicks& t, long id) {
         return t.InEntryWindow(id, [](VoucherBatch& b) {
           b.SetText(1, cashier::k贷方金额, QString());
           b.SetText(1, cashier::k借方金额, QStringLiteral("1000"));
         });
       },
       "change"},
      {"the entry window's hidden 账户代码 moves the cheque to account 100202",
       [](ClosedTicks& t, long id) { return t.InEntryWindow(id, [](VoucherBatch& b) { b.SetText(1, cashier::k账户代码, kOtherAccount); }); },
       "change"},
      {"the entry window changes the cheque's 摘要 alone",
       [](ClosedTicks& t, long id) { return t.InEntryWindow(id, [](VoucherBatch& b) { b.SetText(1, cashier::k摘要, QStringLiteral("支票")); }); },
       "summary"},
      {"the ledger's 删除 of the cheque", [](ClosedTicks& t, long id) { return t.DeleteInLedger(id); }, "delete"},
      {"an import in the entry window written over the cheque", [](ClosedTicks& t, long id) { return t.ImportOver(id); }, "import"},
      {"a script moves the cheque",
       [](ClosedTicks& t, long id) { return t.Script(QStringLiteral("UPDATE 出纳凭证 SET 日期=#2016-02-28# WHERE ID=%1").arg(id)); }, "script"},
      {"a script changes the cheque's amount",
       [](ClosedTicks& t, long id) { return t.Script(QStringLiteral("UPDATE 出纳凭证 SET 贷方金额=1100 WHERE ID=%1").arg(id)); }, "script"},
      {"a script moves the cheque to account 100202",
       [](ClosedTicks& t, long id) { return t.Script(QStringLiteral("UPDATE 出纳凭证 SET 账户代码='100202' WHERE ID=%1").arg(id)); }, "script"},
      {"a script moves the cheque to a code no account holds",
       [](ClosedTicks& t, long id) { return t.Script(QStringLiteral("UPDATE 出纳凭证 SET 账户代码='100299' WHERE ID=%1").arg(id)); }, "script"},
      {"a script moves the cheque and its partner to account 100202 together",
       [](ClosedTicks& t, long id) {
         return t.Script(QStringLiteral("UPDATE 出纳凭证 SET 账户代码='100202' WHERE 勾对 IS NOT NULL AND ID>=%1").arg(id));
       },
       "script"},
      {"a script deletes the cheque",
       [](ClosedTicks& t, long id) { return t.Script(QStringLiteral("DELETE FROM 出纳凭证 WHERE ID=%1").arg(id)); }, "script"},
      {"a script changes the cheque's 摘要 alone",
       [](ClosedTicks& t, long id) { return t.Script(QStringLiteral("UPDATE 出纳凭证 SET 摘要='支票' WHERE ID=%1").arg(id)); }, nullptr},
  };
  return roads;
}

const std::vector<TickRoad>& Roads() {
  static const std::vector<TickRoad> roads = [] {
    std::vector<TickRoad> all = BaseRoads();
    for (const EditRoad& road : EditRoads()) {
      for (const QDate& open : {kFebruary, kMarch}) {
        const std::string when = open == kFebruary ? " in February" : " after February is closed";
        const QString refusal = EditResult(road.refusal, open == kMarch);
        const auto attempt = road.attempt;
        all.push_back({road.why + when, kFebruary, ManualOver(kTickedCheque), open,
                       [attempt](ClosedTicks& t) { return attempt(t, t.Id(kJournal, QDate(2016, 2, 18))); }, refusal.toStdString(),
                       kTickedCheque});
      }
    }
    // Unticked first, both partners, the cheque moves.
    all.push_back({"取消 of both partners, then the entry window moves the cheque to 02-28", kFebruary, ManualOver(kTickedCheque), kFebruary,
                   [](ClosedTicks& t) {
                     t.Untick(t.Ids(kTickedCheque));
                     return t.InEntryWindow(t.Id(kJournal, QDate(2016, 2, 18)), [](cashier::VoucherBatch& b) {
                       b.SetText(1, cashier::k日期, QStringLiteral("2016-02-28"));
                     });
                   },
                   "done", kTickedCheque});
    return all;
  }();
  return roads;
}

class TickRoads : public ClosedTicks, public ::testing::WithParamInterface<size_t> {};

TEST_P(TickRoads, LeaveEveryClosedReportAsItWas) {
  const TickRoad& road = Roads()[GetParam()];
  Build();
  Add(road.lines);
  if (road.tickedIn.isValid()) SetCurrentPeriod(road.tickedIn);
  road.before(*this);
  SetCurrentPeriod(road.open);
  const QString closed = Text(Reports(road.open));
  EXPECT_EQ(road.attempt(*this).toStdString(), road.result) << road.why;
  // The first line that differs, under the report it belongs to.
  const QStringList was = closed.split(QLatin1Char('\n')), now = Text(Reports(road.open)).split(QLatin1Char('\n'));
  QString report;
  for (qsizetype i = 0; i < std::max(was.size(), now.size()); ++i) {
    if (i == 0 || was.value(i - 1).isEmpty()) report = was.value(i);
    if (was.value(i) != now.value(i)) {
      ADD_FAILURE() << road.why << "\n" << report.toStdString() << ": " << was.value(i).toStdString() << " became " << now.value(i).toStdString();
      break;
    }
  }
  // Every day, open ones too, shows what stood open on it, and both sides agree.
  EXPECT_EQ(ReferenceDifferences().toStdString(), "") << road.why;
  const auto connection = Connect();
  EXPECT_EQ(cashier_test::StatementIdentityBreaks(*connection, kAccount, QDate(2016, 1, 1), QDate(2016, 4, 30)).toStdString(), "") << road.why;
  connection->Close();
}

INSTANTIATE_TEST_SUITE_P(Cashier, TickRoads, ::testing::Range(size_t(0), Roads().size()));

// The accountant's own figures: 01-31 holds 4,100.00 in the journal and 5,150.00 at the bank, with
// 200.00 received and 50.00 charged by the bank unbooked, and 500.00 banked and 1,400.00 of
// cheques unpaid by the bank, so both sides adjust to 4,250.00, before and after March's match.
// On 02-29 nothing has cleared yet either: 4,050.00 and 4,150.00 adjust to 3,200.00.
TEST_F(ClosedTicks, JanuarysStatementReadsTheSameAfterMarchsMatch) {
  Build();
  SetCurrentPeriod(kMarch);
  const auto adjusted = [&](const char* day) {
    const auto connection = Connect();
    const ReportTable t = BuildReport(*connection, ReportKind::银行存款余额调节表, {kAccount, QString(), QString::fromUtf8(day), QString(), QStringLiteral("FALSE")});
    connection->Close();
    QStringList cells;
    for (const QStringList& row : t.rows) cells << row[5] + QLatin1Char('/') + row[11];
    return cells.join(QLatin1Char('|')).toStdString();
  };
  const std::string january = "4,100.00/5,150.00|200.00/500.00|50.00/1,400.00|4,250.00/4,250.00";
  const std::string february = "4,050.00/4,150.00|200.00/500.00|1,050.00/1,450.00|3,200.00/3,200.00";
  EXPECT_EQ(adjusted("2016-01-31"), january);
  EXPECT_EQ(adjusted("2016-02-29"), february);
  Auto(Scope("2015-12-01", "2016-03-31"));
  EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM 出纳凭证 WHERE 勾对='√'")).toLong(), 10);
  EXPECT_EQ(adjusted("2016-01-31"), january);
  EXPECT_EQ(adjusted("2016-02-29"), february);
  // On 03-31 everything has cleared but the bank's 300.00 is booked: the balances themselves agree.
  EXPECT_EQ(adjusted("2016-03-31"), "4,050.00/4,050.00|0.00/0.00|0.00/0.00|4,050.00/4,050.00");
}

// With January closed, the cheque ticked in February against the bank's line of 02-03 is outstanding
// on January's statement and cleared on February's, as the two statements were printed.
TEST_F(ClosedTicks, AChequeClearedInFebruaryStaysOutstandingOnJanuarysStatement) {
  Build();
  SetCurrentPeriod(kFebruary);
  const auto connection = Connect();
  ASSERT_EQ(SetTicks(*connection, {Id(kJournal, QDate(2016, 1, 25)), Id(kStatement, QDate(2016, 2, 3))}, true), QString());
  const auto lines = [&](const char* day) {
    const ReportTable t = BuildReport(*connection, ReportKind::长期未达账, {kAccount, QString(), QString::fromUtf8(day), QStringLiteral("0"), QStringLiteral("True")});
    QStringList cells;
    for (const QStringList& row : t.rows) cells << row[1] + QLatin1Char(' ') + row[6];
    return cells.join(QLatin1Char('|')).toStdString();
  };
  EXPECT_EQ(lines("2016-02-01"), "2015-12-28 |2016-01-15 |2016-01-25 1,000.00|2016-01-28 400.00");
  EXPECT_EQ(lines("2016-02-04"), "2015-12-28 |2016-01-15 |2016-01-28 400.00");
  connection->Close();
}

// The accountant's figures of 03-31 after two manual matches in March, each account opening at
// 10,000.00 on both sides. 100202: 100.00 received 03-25 and 03-27, credited by the bank 04-02 and
// 03-30; the first receipt ticked with the bank's 04-02 line, then all four marked: only the first
// receipt stands open. 100203: 50.00 received 03-09 that the bank credits as 25.00 on 03-03 and
// 03-04, 60.00 and 40.00 paid 03-20 and 03-22 that it debits as 100.00 on 04-03, all six in one
// 手工: only the two payments stand open.
TEST_F(ClosedTicks, MarchsStatementsAfterAMatchOverATickedPairAndOverTwoGroups) {
  SetCurrentPeriod(kMarch);
  const auto line = [&](const QString& code, const QString& book, const char* day, const char* debit, const char* credit) {
    AddVoucher(book, code, QDate::fromString(QString::fromUtf8(day), Qt::ISODate), QString::fromUtf8(debit), QString::fromUtf8(credit));
    return Scalar(QStringLiteral("SELECT MAX(ID) FROM 出纳凭证")).toLong();
  };
  const QString pairs = QStringLiteral("100202"), groups = QStringLiteral("100203");
  for (const QString& code : {pairs, groups})
    AddAccount(QStringLiteral("银行存款"), code, QStringLiteral("工行"), QStringLiteral("10000"), QStringLiteral("10000"));
  const long j1 = line(pairs, kJournal, "2016-03-25", "100", ""), j2 = line(pairs, kJournal, "2016-03-27", "100", "");
  const long s1 = line(pairs, kStatement, "2016-04-02", "", "100"), s2 = line(pairs, kStatement, "2016-03-30", "", "100");
  std::vector<long> six;
  for (const auto& [book, day, debit, credit] : std::vector<std::tuple<QString, const char*, const char*, const char*>>{
           {kJournal, "2016-03-09", "50", ""}, {kJournal, "2016-03-20", "", "60"}, {kJournal, "2016-03-22", "", "40"},
           {kStatement, "2016-03-03", "", "25"}, {kStatement, "2016-03-04", "", "25"}, {kStatement, "2016-04-03", "100", ""}})
    six.push_back(line(groups, book, day, debit, credit));
  const auto connection = Connect();
  ASSERT_EQ(SetTicks(*connection, {j1, s1}, true), QString());
  ASSERT_EQ(SetTicks(*connection, {j1, s1, j2, s2}, true), QString());
  ASSERT_EQ(SetTicks(*connection, six, true), QString());
  const auto figures = [&](const QString& code) {
    const ReportTable t = BuildReport(*connection, ReportKind::银行存款余额调节表, {code, QString(), QStringLiteral("2016-03-31"), QString(), QStringLiteral("FALSE")});
    QStringList cells;
    for (const QStringList& row : t.rows) cells << row[5] + QLatin1Char('/') + row[11];
    return cells.join(QLatin1Char('|')).toStdString();
  };
  EXPECT_EQ(figures(pairs), "10,200.00/10,100.00|0.00/100.00|0.00/0.00|10,200.00/10,200.00");
  EXPECT_EQ(figures(groups), "9,950.00/10,050.00|0.00/0.00|0.00/100.00|9,950.00/9,950.00");
  for (const QString& code : {pairs, groups})
    EXPECT_EQ(cashier_test::StatementIdentityBreaks(*connection, code, QDate(2016, 3, 1), QDate(2016, 4, 30)).toStdString(), "");
  connection->Close();
}

// A fortnight banked in deposits, marked all at once: 100203 opens at 10,000.00 on both sides; 14
// receipts of 100.00 every other day from 03-02 to 03-28, banked as 300.00 on 03-07, 400.00 on 03-15
// and 03-23 and 300.00 on 04-03. On 03-31 the journal holds 11,400.00 and the bank 11,100.00; only
// the receipts of 03-24, 03-26 and 03-28 are still on their way, so both sides read 11,400.00. With
// eight receipts from 03-02 to 03-16 banked as 400.00 on 03-09, 200.00 on 03-13 and 200.00 on 04-03,
// the 03-09 deposit banks the first four receipts, not later ones.
TEST_F(ClosedTicks, AFortnightsReceiptsClearOnTheDaysOfTheirDeposits) {
  SetCurrentPeriod(kMarch);
  const QString code = QStringLiteral("100203");
  AddAccount(QStringLiteral("银行存款"), code, QStringLiteral("工行"), QStringLiteral("10000"), QStringLiteral("10000"));
  const auto line = [&](const QString& book, const QDate& day, const char* debit, const char* credit) {
    AddVoucher(book, code, day, QString::fromUtf8(debit), QString::fromUtf8(credit));
    return Scalar(QStringLiteral("SELECT MAX(ID) FROM 出纳凭证")).toLong();
  };
  std::vector<long> ids;
  for (int k = 0; k < 14; ++k) ids.push_back(line(kJournal, QDate(2016, 3, 2 + 2 * k), "100", ""));
  for (const auto& [day, amount] : std::vector<std::pair<QDate, const char*>>{
           {QDate(2016, 3, 7), "300"}, {QDate(2016, 3, 15), "400"}, {QDate(2016, 3, 23), "400"}, {QDate(2016, 4, 3), "300"}})
    ids.push_back(line(kStatement, day, "", amount));
  const auto connection = Connect();
  ASSERT_EQ(SetTicks(*connection, ids, true), QString());
  const ReportTable t = BuildReport(*connection, ReportKind::银行存款余额调节表, {code, QString(), QStringLiteral("2016-03-31"), QString(), QStringLiteral("TRUE")});
  QStringList rows;
  for (const QStringList& row : t.rows) rows << row[7] + QLatin1Char(' ') + row[5] + QLatin1Char('/') + row[11];
  EXPECT_EQ(rows.join(QLatin1Char('|')).toStdString(),
            " 11,400.00/11,100.00|2016-03-24 /100.00|2016-03-26 /100.00|2016-03-28 /100.00| 0.00/300.00| 0.00/0.00| 11,400.00/11,400.00");
  const auto clearedOn = [&](long id) {
    return automation::FromOleDate(Scalar(QStringLiteral("SELECT 勾对日期 FROM 出纳凭证 WHERE ID=%1").arg(id)).toDate()).date().toString(Qt::ISODate);
  };
  QStringList days;
  for (int k = 0; k < 14; ++k) days << clearedOn(ids[size_t(k)]);
  EXPECT_EQ(days.join(QLatin1Char(' ')).toStdString(),
            "2016-03-07 2016-03-07 2016-03-07 2016-03-15 2016-03-15 2016-03-15 2016-03-15 2016-03-23 2016-03-23 2016-03-23 2016-03-23 "
            "2016-04-03 2016-04-03 2016-04-03");

  // Below any cap: eight receipts of another account, three deposits.
  const QString eight = QStringLiteral("100204");
  AddAccount(QStringLiteral("银行存款"), eight, QStringLiteral("工行"), QStringLiteral("10000"), QStringLiteral("10000"));
  std::vector<long> more;
  for (int k = 0; k < 8; ++k) {
    AddVoucher(kJournal, eight, QDate(2016, 3, 2 + 2 * k), QStringLiteral("100"), QString());
    more.push_back(Scalar(QStringLiteral("SELECT MAX(ID) FROM 出纳凭证")).toLong());
  }
  for (const auto& [day, amount] : std::vector<std::pair<QDate, const char*>>{
           {QDate(2016, 3, 9), "400"}, {QDate(2016, 3, 13), "200"}, {QDate(2016, 4, 3), "200"}}) {
    AddVoucher(kStatement, eight, day, QString(), QString::fromUtf8(amount));
    more.push_back(Scalar(QStringLiteral("SELECT MAX(ID) FROM 出纳凭证")).toLong());
  }
  ASSERT_EQ(SetTicks(*connection, more, true), QString());
  days.clear();
  for (int k = 0; k < 8; ++k) days << clearedOn(more[size_t(k)]);
  EXPECT_EQ(days.join(QLatin1Char(' ')).toStdString(),
            "2016-03-09 2016-03-09 2016-03-09 2016-03-09 2016-03-13 2016-03-13 2016-04-03 2016-04-03");
  for (const QString& account : {code, eight})
    EXPECT_EQ(cashier_test::StatementIdentityBreaks(*connection, account, QDate(2016, 3, 1), QDate(2016, 4, 30)).toStdString(), "");
  connection->Close();
}

}  // namespace
