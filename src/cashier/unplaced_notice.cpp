#include "cashier/unplaced_notice.h"

#include <QDate>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <unordered_map>

#include "cashier/amounts.h"
#include "cashier/left_deposits.h"

namespace cashier {

namespace {

// The book lines named under a bank line at most; more are counted.
constexpr size_t kNamedUnder = 12;

long long DayOf(const MatchLine& line) {
  const QDate date = QDate::fromString(QString::fromLatin1(line.day.left(10)), Qt::ISODate);
  return date.isValid() ? date.toJulianDay() : 0;
}

// Which of `receipts` (by date) a notice names under `bank`: all, or the kNamedUnder dated nearest
// to it (an office banks the takings of the days before), the earlier of two as near; by date.
std::vector<long> Nearest(const MatchLine& bank, const std::vector<long>& receipts, const std::unordered_map<long, const MatchLine*>& byId) {
  if (receipts.size() <= kNamedUnder) return receipts;
  std::vector<size_t> order(receipts.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  const long long day = DayOf(bank);
  const auto distance = [&](size_t i) { return std::llabs(DayOf(*byId.at(receipts[i])) - day); };
  std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return distance(a) < distance(b); });
  order.resize(kNamedUnder);
  std::sort(order.begin(), order.end());
  std::vector<long> named;
  for (const size_t i : order) named.push_back(receipts[i]);
  return named;
}

// The lines `named` (at most kNamedUnder of `total`) indented beneath the line before them, and how
// many there are where there are more.
void AddNamed(QStringList& text, const std::vector<const MatchLine*>& named, size_t total) {
  const QString indent = QStringLiteral("　　");
  for (const MatchLine* line : named) text << indent + LineText(*line);
  if (total > kNamedUnder) text << indent + QStringLiteral("……等%1条").arg(total);
}

// A bank line left as lines of the notice: the line, then the book lines that could make it up,
// indented beneath it.
QStringList DepositLines(const LeftDeposit& deposit, const std::unordered_map<long, const MatchLine*>& byId) {
  const MatchLine& bank = *byId.at(deposit.id);
  if (deposit.receipts.empty())
    return {QStringLiteral("%1：其后%2天内及以前的所选银行日记账记录中，没有金额合计与之相等的组合。").arg(LineText(bank)).arg(kLeftDepositLateDays)};
  QStringList text{deposit.unsifted ? QStringLiteral("%1，未能逐一核算金额，可能与之对应的记录在以下记录之中：").arg(LineText(bank))
                                    : QStringLiteral("%1，可能与之对应的银行日记账记录：").arg(LineText(bank))};
  std::vector<const MatchLine*> named;
  for (const long id : Nearest(bank, deposit.receipts, byId)) named.push_back(byId.at(id));
  AddNamed(text, named, deposit.receipts.size());
  return text;
}

// The notice where no bank line is left: journal lines that cancel each other out (an entry and its
// reversal) in more than one way, named by date as the lines under a deposit are.
QString JournalLinesNotice(const std::vector<MatchLine>& lines, const LineGroups& groups) {
  std::vector<const MatchLine*> left;
  for (const MatchLine& line : lines)
    if (std::binary_search(groups.unplaced.begin(), groups.unplaced.end(), line.id)) left.push_back(&line);
  std::stable_sort(left.begin(), left.end(), [](const MatchLine* a, const MatchLine* b) { return DayOf(*a) < DayOf(*b); });
  QStringList text{QStringLiteral("下列银行日记账记录没有对应的银行对账单记录，相互抵销的方式不止一种，不能确定哪些记录相互对应：")};
  AddNamed(text, {left.begin(), left.begin() + long(std::min(left.size(), kNamedUnder))}, left.size());
  text << QStringLiteral("请选中其中相互抵销的银行日记账记录，再手工对账。");
  return text.join(QLatin1Char('\n'));
}

}  // namespace

QString LineText(const MatchLine& line) {
  const bool debit = !line.debit.IsNull() && line.debit.real != 0;
  const double amount = debit ? line.debit.real : line.credit.IsNull() ? 0 : line.credit.real;
  return QStringLiteral("%1的%2凭证（%3%4）")
      .arg(QString::fromUtf8(line.day.left(10)), line.journal ? QStringLiteral("银行日记账") : QStringLiteral("银行对账单"),
           debit ? QStringLiteral("借方") : QStringLiteral("贷方"), AmountText(Money(std::llround(amount * kMoneyUnit))));
}

QString UnplacedNotice(const std::vector<MatchLine>& lines, const LineGroups& groups) {
  std::unordered_map<long, const MatchLine*> byId;
  int journal = 0;
  for (const MatchLine& line : lines) {
    byId.emplace(line.id, &line);
    if (line.journal && std::binary_search(groups.unplaced.begin(), groups.unplaced.end(), line.id)) ++journal;
  }
  // The bank's lines whose readings balance in more than one way, then those a search ran out on
  // (the accountant settles either by marking one bank line with its own book lines).
  QStringList twoReadings, unsearched;
  for (const LeftDeposit& deposit : LeftDeposits(lines, groups)) {
    const bool searchRanOut = std::binary_search(groups.unsearched.begin(), groups.unsearched.end(), deposit.id);
    (searchRanOut ? unsearched : twoReadings) << DepositLines(deposit, byId);
  }
  if (twoReadings.isEmpty() && unsearched.isEmpty()) return JournalLinesNotice(lines, groups);
  QStringList text;
  const QString head = QStringLiteral("下列银行对账单记录不能确定对应哪些银行日记账记录：");
  if (!twoReadings.isEmpty()) text << head + QStringLiteral("金额相符的对应方式不止一种，勾对日期各不相同。") << twoReadings;
  if (!unsearched.isEmpty()) text << head + QStringLiteral("可能的组合太多，查找已到限度仍未查完。") << unsearched;
  // A sentence a line: a long notice is shown in a text that scrolls, each line wrapped at its width.
  text << QStringLiteral("这些记录和可能与之对应的%1条银行日记账记录未勾对。").arg(journal)
       << QStringLiteral("请选中其中一笔银行对账单记录及可能与之对应的银行日记账记录，再手工对账。");
  return text.join(QLatin1Char('\n'));
}

}  // namespace cashier
