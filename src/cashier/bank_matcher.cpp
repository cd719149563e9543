#include "cashier/bank_matcher.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <map>
#include <string_view>
#include <unordered_map>

#include "cashier/amounts.h"
#include "cashier/bank_pairing.h"
#include "cashier/clearing_groups.h"
#include "cashier/opening_balances.h"
#include "cashier/periods.h"
#include "cashier/unplaced_notice.h"
#include "platform/automation/vb_dates.h"

#include "platform/data/connection.h"
#include "platform/data/data_error.h"
#include "platform/data/jet_translator.h"
#include "platform/data/recordset.h"
#include "platform/data/sql_quote.h"
#include "platform/data/sqlite_db.h"

namespace cashier {

namespace {

constexpr std::string_view kJournalBytes = "银行日记账";

// The columns ReadLines reads, in its order.
constexpr const char* kLineColumns = "SELECT ID,所属窗体,借方金额,贷方金额,日期,摘要,结算方式,结算号";

// A date of the range as a Jet literal; a text that is no date is refused before it reaches a
// statement.
QString DateLiteral(const QString& text) {
  if (data::JetDateLiteralToText(text).isEmpty()) data::Fail(-1, QStringLiteral("日期“%1”无效。").arg(text));
  return QLatin1Char('#') + text + QLatin1Char('#');
}

// The switches of 对账设置 as the match reads them: a switch is on unless it reads false, so a
// missing row or value demands equal values.
std::array<bool, kMatchSwitches> Switches(sqlite3* db) {
  data::Statement query(db, QStringLiteral("SELECT 日期相同,摘要相同,结算方式相同,结算号相同 FROM 对账设置 LIMIT 1"));
  std::array<bool, kMatchSwitches> on;
  on.fill(true);
  if (query.Step()) {
    for (int s = 0; s < kMatchSwitches; ++s)
      on[s] = sqlite3_column_type(query.get(), s) == SQLITE_NULL || sqlite3_column_double(query.get(), s) != 0;
  }
  return on;
}

// A line of a statement in the columns of kLineColumns; a value of a switch that is off is not
// read (nothing compares it).
MatchLine LineOf(sqlite3_stmt* row, const std::array<bool, kMatchSwitches>& switches) {
  MatchLine line;
  line.id = long(sqlite3_column_int64(row, 0));
  const auto* book = reinterpret_cast<const char*>(sqlite3_column_text(row, 1));
  line.journal = book && std::string_view(book, size_t(sqlite3_column_bytes(row, 1))) == kJournalBytes;
  line.debit = LineValue::Of(row, 2);
  line.credit = LineValue::Of(row, 3);
  for (int s = 0; s < kMatchSwitches; ++s)
    if (switches[s]) line.values[s] = LineValue::Of(row, 4 + s);
  if (const auto* day = reinterpret_cast<const char*>(sqlite3_column_text(row, 4))) line.day = QByteArray(day, sqlite3_column_bytes(row, 4));
  return line;
}

// The lines a statement in the columns of AutoMatchStatement reads.
std::vector<MatchLine> ReadLines(sqlite3* db, const QString& jetStatement, const std::array<bool, kMatchSwitches>& switches) {
  data::Statement query(db, data::TranslateJetText(jetStatement));
  std::vector<MatchLine> lines;
  while (query.Step()) lines.push_back(LineOf(query.get(), switches));
  return lines;
}

std::array<bool, kMatchSwitches> NoSwitches() {
  std::array<bool, kMatchSwitches> none;
  none.fill(false);
  return none;
}

// A ticked line with its account and the day its tick cleared it (empty for a tick of an older
// program, which kept none).
struct TickedLine {
  MatchLine line;
  QByteArray account, cleared;
};

// The ticked lines that `where` (a condition in the program's SQL) finds.
std::vector<TickedLine> ReadTicked(sqlite3* db, const QString& where) {
  data::Statement query(db, data::TranslateJetText(QString::fromUtf8(kLineColumns) +
                                                   QStringLiteral(",账户代码,勾对日期 FROM 出纳凭证 WHERE 勾对 IS NOT NULL AND (%1) ORDER BY ID").arg(where)));
  std::vector<TickedLine> lines;
  const auto bytes = [&](int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(query.get(), column));
    return text ? QByteArray(text, sqlite3_column_bytes(query.get(), column)) : QByteArray();
  };
  while (query.Step()) lines.push_back({LineOf(query.get(), NoSwitches()), bytes(8), bytes(9).left(10)});
  return lines;
}

// The earliest day a tick made now may clear a line on, as stored text: the first day of the open
// month, so no closed month's statement changes; empty (no floor) in a book without one.
QByteArray TickFloor(data::Connection& connection) {
  const BookPeriods periods = ReadBookPeriods(connection);
  return periods.current.isValid() ? periods.current.toString(QStringLiteral("yyyy-MM-dd")).toUtf8() : QByteArray();
}

// Ticks row ?1, not yet ticked, as cleared on the latest day among ?2, ?3 and its own date
// (as stored dates, the day part alone).
constexpr const char* kTickRow =
    "UPDATE 出纳凭证 SET 勾对='√',勾对日期=substr(MAX(IFNULL(日期,''),?2,?3),1,10) WHERE ID=?1 AND 勾对 IS NULL";

void BindText(sqlite3_stmt* stmt, int index, const QByteArray& text) {
  sqlite3_bind_text(stmt, index, text.constData(), int(text.size()), SQLITE_TRANSIENT);
}

QString DayText(const automation::Variant& value) {
  return automation::FromOleDate(value.toDate()).date().toString(QStringLiteral("yyyy-MM-dd"));
}

// The refusal of taking the ticks off the rows `where` (a condition in the program's SQL): a row
// cleared before the open month, on its tick's day or, ticked by an older program, on its own date,
// is counted cleared in the closed months' statements.
QString RefusalOfUnticking(data::Connection& connection, const QString& where) {
  const BookPeriods periods = ReadBookPeriods(connection);
  if (!periods.start.isValid() || !periods.current.isValid() || periods.current <= periods.start) return QString();
  const QString open = QLatin1Char('#') + periods.current.toString(QStringLiteral("yyyy-MM-dd")) + QLatin1Char('#');
  const auto rows = connection.Execute(
      QStringLiteral("SELECT 所属窗体,日期,勾对日期 FROM 出纳凭证 WHERE 勾对 IS NOT NULL AND (勾对日期<%1 OR (勾对日期 IS NULL AND 日期<%1)) AND (%2) ORDER BY ID")
          .arg(open, where));
  int count = 0;
  QDate first;
  QString line;
  for (; !rows->Eof(); rows->MoveNext()) {
    const automation::Variant date = rows->Fields().Item(1).Value(), cleared = rows->Fields().Item(2).Value();
    const automation::Variant& day = cleared.isNull() || cleared.isEmpty() ? date : cleared;
    const QDate clearedOn = automation::FromOleDate(day.toDate()).date();
    ++count;
    if (!first.isValid() || clearedOn < first) {
      first = clearedOn;
      line = DayText(date) + QStringLiteral("的") + rows->Fields().Item(0).Value().toString() + QStringLiteral("凭证");
    }
  }
  rows->Close();
  if (count == 0) return QString();
  if (count > 1) line += QStringLiteral("等%1条记录").arg(count);
  return QStringLiteral("期间%1已结账，%2的勾对在这些期间已核销，取消勾对会改变这些期间的银行存款余额调节表，不能取消！")
      .arg(ClosedMonthsFrom(periods, first), line);
}

QString IdList(const std::vector<long>& ids) {
  QStringList list;
  for (const long id : ids) list << QString::number(id);
  return list.join(QLatin1Char(','));
}

// What the lines cleared on one day move, each way: money in (journal debits less the bank's
// credits) and money out (journal credits less the bank's debits), in ten-thousandths. A day whose
// ticks balance moves nothing either way.
struct DayNet {
  long long in = 0, out = 0;
  void Add(const MatchLine& line) {
    const auto units = [](const LineValue& v) { return v.IsNull() ? 0LL : std::llround(v.real * 10000); };
    in += line.journal ? units(line.debit) : -units(line.credit);
    out += line.journal ? units(line.credit) : -units(line.debit);
  }
  bool Balanced() const { return in == 0 && out == 0; }
};

// What taking the ticks off the lines `where` finds does: the refusal, or the ticked lines that come
// off with them. The lines one command ticked clear on one day and balance together (a journal debit
// against the bank's credit, 60.00 and 40.00 against 100.00), so on a day whose ticks balance, the
// lines taken off must balance each way too: a line left cleared without its partner breaks every
// later statement. A day whose ticks no longer balance (a partner deleted, or its amount changed,
// by a program that allowed it) can only be mended by taking the tick off: the lines asked come off
// with those of their day that balance with nothing left there. Ticks of an older program kept no
// day and no partner, and are not judged.
// Where a day's ticks no longer balance while all the account's ticks still do, nothing was deleted
// or changed: a line of the day was ticked again on another day (an older program let one side of a
// pair be ticked anew), and the notice says so.
struct UntickPlan {
  QString refusal;
  std::vector<MatchLine> along, alongRepaired;
};

UntickPlan PlanUntick(data::Connection& connection, const QString& where) {
  UntickPlan plan;
  plan.refusal = RefusalOfUnticking(connection, where);
  if (!plan.refusal.isEmpty()) return plan;
  sqlite3* db = connection.handle();
  std::map<std::pair<QByteArray, QByteArray>, std::vector<long>> askedByDay;  // (account, day) -> IDs
  QStringList accounts;
  for (const TickedLine& t : ReadTicked(db, where)) {
    if (t.cleared.isEmpty()) continue;
    std::vector<long>& asked = askedByDay[{t.account, t.cleared}];
    if (asked.empty() && !accounts.contains(data::SqlText(QString::fromUtf8(t.account)))) accounts << data::SqlText(QString::fromUtf8(t.account));
    asked.push_back(t.line.id);
  }
  if (askedByDay.empty()) return plan;
  std::map<std::pair<QByteArray, QByteArray>, std::vector<MatchLine>> days;
  std::map<QByteArray, DayNet> accountNet;
  for (TickedLine& t : ReadTicked(db, QStringLiteral("勾对日期 IS NOT NULL AND 账户代码 IN (%1)").arg(accounts.join(QLatin1Char(','))))) {
    accountNet[t.account].Add(t.line);
    const auto key = std::pair(t.account, t.cleared);
    if (askedByDay.count(key)) days[key].push_back(std::move(t.line));
  }
  for (const auto& [key, lines] : days) {
    const std::vector<long>& asked = askedByDay[key];
    const auto isAsked = [&](const MatchLine& line) { return std::find(asked.begin(), asked.end(), line.id) != asked.end(); };
    DayNet day, off;
    std::vector<MatchLine> rest;
    QStringList named;
    for (const MatchLine& line : lines) {
      day.Add(line);
      if (!isAsked(line)) {
        rest.push_back(line);
        continue;
      }
      off.Add(line);
      named << QString::fromUtf8(line.day.left(10)) + QStringLiteral("的") +
                   (line.journal ? QStringLiteral("银行日记账") : QStringLiteral("银行对账单")) + QStringLiteral("凭证");
    }
    if (day.Balanced()) {
      if (off.Balanced()) continue;
      plan.refusal = QStringLiteral("%1与其他记录在%2一起勾对核销，只取消一方会使银行存款余额调节表不平衡，请同时选中与之勾对的记录再取消勾对！")
                         .arg(named.join(QStringLiteral("、")), QString::fromUtf8(key.second));
      return plan;
    }
    const std::vector<long> stranded = ClearingGroups(rest).unbalanced;
    std::vector<MatchLine>& along = accountNet[key.first].Balanced() ? plan.alongRepaired : plan.along;
    for (const MatchLine& line : rest)
      if (std::binary_search(stranded.begin(), stranded.end(), line.id)) along.push_back(line);
  }
  return plan;
}

// The notice of the lines taken off with those asked, or empty.
QString AlongNotice(const UntickPlan& plan) {
  QStringList sentences;
  for (const auto& [along, cause] : {std::pair(&plan.along, QStringLiteral("与之勾对的记录已删除或金额已改动")),
                                     std::pair(&plan.alongRepaired, QStringLiteral("与之勾对的记录已在其他日期另行勾对"))}) {
    if (along->empty()) continue;
    QStringList named;
    for (const MatchLine& line : *along) named << LineText(line);
    sentences << QStringLiteral("%1与所选记录同日勾对核销，其勾对已不平衡（%2），已一并取消勾对。").arg(named.join(QStringLiteral("、")), cause);
  }
  return sentences.join(QString());
}

// The refusal of a manual match whose lines `unbalanced` (among `lines`) balance in no group;
// `skipped` marked lines were ticked already and kept their ticks.
QString UnbalancedRefusal(const std::vector<MatchLine>& lines, const std::vector<long>& unbalanced, size_t skipped) {
  QStringList named;
  for (const MatchLine& line : lines)
    if (std::binary_search(unbalanced.begin(), unbalanced.end(), line.id)) named << LineText(line);
  QString text = QStringLiteral("%1在所选的未勾对记录中找不到金额相等的对应记录，不能手工对账！").arg(named.join(QStringLiteral("、")));
  if (skipped > 0) text += QStringLiteral("所选记录中有%1条已勾对，已勾对的记录保持原来的勾对，不参与本次对账。").arg(skipped);
  return text;
}

void InOneTransaction(data::Connection& connection, const std::function<void()>& work) {
  connection.BeginTrans();
  try {
    work();
  } catch (...) {
    connection.RollbackTrans();
    throw;
  }
  connection.CommitTrans();
}

}  // namespace

QString TickFilter(const QString& c1) {
  // Only the two switch texts are known; any other text goes into no statement.
  return c1 == QStringLiteral("FALSE") ? QStringLiteral(" AND 勾对 IS NULL") : QString();
}

QString ScopeCondition(const ReconciliationScope& scope, const QString& alias) {
  const QString prefix = alias.isEmpty() ? QString() : alias + QLatin1Char('.');
  QString filter = TickFilter(scope.c1);
  filter.replace(QStringLiteral("勾对"), prefix + QStringLiteral("勾对"));
  return QStringLiteral("%1账户代码=%2 AND %1日期 BETWEEN %3 AND %4%5")
      .arg(prefix, data::SqlText(scope.MyAcc), DateLiteral(scope.BeginDate), DateLiteral(scope.EndDate), filter);
}

QString AutoMatchStatement(const ReconciliationScope& scope) {
  // Ticked lines keep their partners: they take part neither as lines nor as counterparts.
  ReconciliationScope unticked = scope;
  unticked.c1 = QStringLiteral("FALSE");
  return QString::fromUtf8(kLineColumns) + QStringLiteral(" FROM 出纳凭证 WHERE 所属窗体 IN ('银行日记账','银行对账单') AND ") + ScopeCondition(unticked);
}

std::vector<long> AutoMatch(data::Connection& connection, const ReconciliationScope& scope) {
  std::vector<long> ids;
  InOneTransaction(connection, [&] {
    sqlite3* db = connection.handle();
    const std::array<bool, kMatchSwitches> switches = Switches(db);
    const std::vector<MatchLine> lines = ReadLines(db, AutoMatchStatement(scope), switches);
    std::unordered_map<long, QByteArray> days;
    for (const MatchLine& line : lines) days.emplace(line.id, line.day);
    const QByteArray floor = TickFloor(connection);
    data::Statement tick(db, QString::fromUtf8(kTickRow));
    for (const MatchedPair& pair : MatchedPairs(lines, switches)) {
      ids.push_back(pair.id);
      sqlite3_bind_int64(tick.get(), 1, pair.id);
      BindText(tick.get(), 2, days[pair.partner]);
      BindText(tick.get(), 3, floor);
      tick.Step();
      sqlite3_reset(tick.get());
    }
  });
  return ids;
}

QString ManualMatchRefusal(const MarkedTotals& totals) {
  if (totals.statementDebit != totals.journalCredit) {
    return QStringLiteral("银行对账单的借方金额为：%1，银行日记账的贷方金额为：%2，两者不相等！")
        .arg(AmountText(totals.statementDebit), AmountText(totals.journalCredit));
  }
  if (totals.statementCredit != totals.journalDebit) {
    return QStringLiteral("银行对账单的贷方金额为：%1，银行日记账的借方金额为：%2，两者不相等！")
        .arg(AmountText(totals.statementCredit), AmountText(totals.journalDebit));
  }
  return QString();
}

QString UntickRefusal(data::Connection& connection, const std::vector<long>& ids) {
  return ids.empty() ? QString() : PlanUntick(connection, QStringLiteral("ID IN (%1)").arg(IdList(ids))).refusal;
}

QString UntickAllRefusal(data::Connection& connection, const ReconciliationScope& scope) {
  return PlanUntick(connection, ScopeCondition(scope)).refusal;
}

namespace {

// Takes the ticks off the lines `where` finds, and off those of their days that would balance with
// nothing left (PlanUntick); the refusal, or empty.
QString Untick(data::Connection& connection, const QString& where, QString* notice) {
  const UntickPlan plan = PlanUntick(connection, where);
  if (!plan.refusal.isEmpty()) return plan.refusal;
  connection.Execute(QStringLiteral("UPDATE 出纳凭证 SET 勾对=NULL,勾对日期=NULL WHERE ") + where);
  for (const auto* along : {&plan.along, &plan.alongRepaired})
    for (const MatchLine& line : *along)
      connection.Execute(QStringLiteral("UPDATE 出纳凭证 SET 勾对=NULL,勾对日期=NULL WHERE ID=%1").arg(line.id));
  if (notice) *notice = AlongNotice(plan);
  return QString();
}

}  // namespace

QString SetTicks(data::Connection& connection, const std::vector<long>& ids, bool tick, QString* notice) {
  if (notice) notice->clear();
  QString refusal;
  InOneTransaction(connection, [&] {
    if (ids.empty()) return;
    if (!tick) {
      refusal = Untick(connection, QStringLiteral("ID IN (%1)").arg(IdList(ids)), notice);
      return;
    }
    // Only the marked lines not yet ticked take part: a ticked line keeps its partner and its day.
    // Each group the accountant would pair clears on its latest date.
    sqlite3* db = connection.handle();
    const std::vector<MatchLine> lines = ReadLines(
        db, QString::fromUtf8(kLineColumns) + QStringLiteral(" FROM 出纳凭证 WHERE 勾对 IS NULL AND ID IN (%1) ORDER BY ID").arg(IdList(ids)), NoSwitches());
    const LineGroups groups = ClearingGroups(lines);
    if (!groups.unbalanced.empty()) {
      refusal = UnbalancedRefusal(lines, groups.unbalanced, ids.size() - lines.size());
      return;
    }
    std::unordered_map<long, QByteArray> days, clearsOn;
    for (const MatchLine& line : lines) days.emplace(line.id, line.day);
    for (const std::vector<long>& group : groups.groups) {
      QByteArray latest;
      for (const long id : group) latest = std::max(latest, days[id]);
      for (const long id : group) clearsOn.emplace(id, latest);
    }
    const QByteArray floor = TickFloor(connection);
    data::Statement update(db, QString::fromUtf8(kTickRow));
    for (const MatchLine& line : lines) {
      const auto cleared = clearsOn.find(line.id);
      if (cleared == clearsOn.end()) continue;  // left to the accountant
      sqlite3_bind_int64(update.get(), 1, line.id);
      BindText(update.get(), 2, cleared->second);
      BindText(update.get(), 3, floor);
      update.Step();
      sqlite3_reset(update.get());
    }
    if (notice && !groups.unplaced.empty()) *notice = UnplacedNotice(lines, groups);
  });
  return refusal;
}

QString UntickAll(data::Connection& connection, const ReconciliationScope& scope, QString* notice) {
  if (notice) notice->clear();
  QString refusal;
  InOneTransaction(connection, [&] { refusal = Untick(connection, ScopeCondition(scope), notice); });
  return refusal;
}

}  // namespace cashier
