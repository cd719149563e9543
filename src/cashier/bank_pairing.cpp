#include "cashier/bank_pairing.h"

#include <QHashFunctions>
#include <QString>
#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <unordered_map>

#include "platform/data/jet_functions.h"

namespace cashier {

namespace {

// An amount as a key of the hash tables: numbers by value (0 and -0 alike), texts and blobs by
// their bytes, so that keys are equal exactly when SQL's `=` finds the amounts equal.
struct AmountKey {
  int kind = SQLITE_NULL;  // SQLITE_FLOAT for any number
  long double number = 0;
  QByteArray bytes;

  static AmountKey Of(const LineValue& v) {
    if (v.IsNumber()) return {SQLITE_FLOAT, v.number == 0 ? 0.0L : v.number, {}};
    return {v.type, 0, v.bytes};
  }
  bool operator==(const AmountKey& other) const {
    return kind == other.kind && (kind == SQLITE_FLOAT ? number == other.number : bytes == other.bytes);
  }
};

struct AmountHash {
  size_t operator()(const AmountKey& key) const {
    return key.kind == SQLITE_FLOAT ? std::hash<long double>()(key.number) : size_t(qHash(key.bytes, size_t(key.kind)));
  }
};

struct AmountPairHash {
  size_t operator()(const std::pair<AmountKey, AmountKey>& key) const {
    return AmountHash()(key.first) * 31 + AmountHash()(key.second);
  }
};

// One book's lines by amount: who has a non-zero debit of an amount, who has a credit of an
// amount, and how many have both a given non-zero debit and a given credit.
struct BookIndex {
  std::unordered_map<AmountKey, std::vector<int>, AmountHash> byDebit, byCredit;
  std::unordered_map<std::pair<AmountKey, AmountKey>, int, AmountPairHash> byBoth;

  void Add(const MatchLine& line, int index) {
    if (line.debit.NonZero()) byDebit[AmountKey::Of(line.debit)].push_back(index);
    if (!line.credit.IsNull()) byCredit[AmountKey::Of(line.credit)].push_back(index);
    if (line.debit.NonZero() && !line.credit.IsNull()) ++byBoth[{AmountKey::Of(line.debit), AmountKey::Of(line.credit)}];
  }

  static const std::vector<int>& Find(const std::unordered_map<AmountKey, std::vector<int>, AmountHash>& map,
                                      const LineValue& amount) {
    static const std::vector<int> none;
    const auto found = map.find(AmountKey::Of(amount));
    return found == map.end() ? none : found->second;
  }

  // The one counterpart of `line` in this book, or -1 when it has none or more than one: the
  // lines whose credit is the line's non-zero debit, and those whose non-zero debit is the
  // line's credit, a line in both counted once.
  int OnlyCounterpart(const MatchLine& line) const {
    static const std::vector<int> none;
    const std::vector<int>& byItsDebit = line.debit.NonZero() ? Find(byCredit, line.debit) : none;
    const std::vector<int>& byItsCredit = line.credit.IsNull() ? none : Find(byDebit, line.credit);
    size_t inBoth = 0;
    if (line.debit.NonZero() && !line.credit.IsNull()) {
      const auto found = byBoth.find({AmountKey::Of(line.credit), AmountKey::Of(line.debit)});
      if (found != byBoth.end()) inBoth = size_t(found->second);
    }
    if (byItsDebit.size() + byItsCredit.size() - inBoth != 1) return -1;
    return byItsDebit.size() == 1 ? byItsDebit.front() : byItsCredit.front();
  }

  // Every counterpart of `line` in this book, by ascending index, a line in both lists once.
  std::vector<int> Counterparts(const MatchLine& line) const {
    std::vector<int> all;
    if (line.debit.NonZero()) all = Find(byCredit, line.debit);
    if (!line.credit.IsNull()) {
      const std::vector<int>& more = Find(byDebit, line.credit);
      all.insert(all.end(), more.begin(), more.end());
    }
    std::sort(all.begin(), all.end());
    all.erase(std::unique(all.begin(), all.end()), all.end());
    return all;
  }
};

// SQL's ABS(debit)>0 OR ABS(credit)>0: a line with an amount on either side.
bool HasAmount(const MatchLine& line) {
  return (!line.debit.IsNull() && std::fabs(line.debit.real) > 0) || (!line.credit.IsNull() && std::fabs(line.credit.real) > 0);
}

}  // namespace

LineValue LineValue::Of(sqlite3_stmt* stmt, int column) {
  LineValue v;
  v.type = sqlite3_column_type(stmt, column);
  switch (v.type) {
    case SQLITE_INTEGER: v.number = static_cast<long double>(sqlite3_column_int64(stmt, column)); break;
    case SQLITE_FLOAT: v.number = sqlite3_column_double(stmt, column); break;
    case SQLITE_TEXT:
    case SQLITE_BLOB: {
      const void* data = v.type == SQLITE_TEXT ? static_cast<const void*>(sqlite3_column_text(stmt, column))
                                               : sqlite3_column_blob(stmt, column);
      v.bytes = QByteArray(static_cast<const char*>(data), sqlite3_column_bytes(stmt, column));
      break;
    }
    default: return v;
  }
  v.real = sqlite3_column_double(stmt, column);
  return v;
}

bool SqlEqual(const LineValue& a, const LineValue& b, bool jetText) {
  if (a.IsNull() || b.IsNull()) return false;
  if (a.IsNumber() || b.IsNumber()) return a.IsNumber() && b.IsNumber() && a.number == b.number;
  if (a.type != b.type) return false;
  if (a.bytes == b.bytes) return true;
  if (a.type == SQLITE_BLOB || !jetText) return false;
  return data::CompareJetText(QString::fromUtf8(a.bytes), QString::fromUtf8(b.bytes)) == 0;
}

std::vector<MatchedPair> MatchedPairs(const std::vector<MatchLine>& lines, const std::array<bool, kMatchSwitches>& switches) {
  BookIndex journal, statement;
  for (int i = 0; i < int(lines.size()); ++i) (lines[i].journal ? journal : statement).Add(lines[i], i);
  // 日期 is a date column (compared as stored); the others are texts.
  constexpr std::array<bool, kMatchSwitches> isText = {false, true, true, true};
  std::vector<MatchedPair> pairs;
  for (int i = 0; i < int(lines.size()); ++i) {
    const MatchLine& line = lines[i];
    if (!HasAmount(line)) continue;
    const int other = (line.journal ? statement : journal).OnlyCounterpart(line);
    // Each must be the other's only counterpart: a line ticked beside a partner that has another
    // candidate would clear against a line that stays outstanding.
    if (other < 0 || (line.journal ? journal : statement).OnlyCounterpart(lines[other]) != i) continue;
    bool passes = true;
    for (int s = 0; s < kMatchSwitches && passes; ++s)
      passes = !switches[s] || SqlEqual(line.values[s], lines[other].values[s], isText[s]);
    if (passes) pairs.push_back({line.id, lines[other].id});
  }
  std::sort(pairs.begin(), pairs.end(), [](const MatchedPair& a, const MatchedPair& b) { return a.id < b.id; });
  return pairs;
}

std::vector<long> MatchedLines(const std::vector<MatchLine>& lines, const std::array<bool, kMatchSwitches>& switches) {
  std::vector<long> ids;
  for (const MatchedPair& pair : MatchedPairs(lines, switches)) ids.push_back(pair.id);
  return ids;
}

}  // namespace cashier
