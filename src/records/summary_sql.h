#pragma once
// The summary statement of the summary scheme dialog (BuildSummarySql): sums and counts per column
// of the stored-bill window's record source, grouped by the marked column, with a 合计 row after
// the groups. A sum of a column shown to fixed places adds the amounts as shown. Every column name goes in through SqlName and every text through SqlText.

#include <QHash>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace records {

inline const QString k合计 = QStringLiteral("合计");
inline const QString k统计 = QStringLiteral("统计");
inline const QString k无 = QStringLiteral("<无>");

// One data row of the scheme grid: 列名, the grouping mark, 汇总类型 as shown.
struct SummaryRow {
  QString 列名;
  bool 分组 = false;
  QString 汇总类型;
  bool operator==(const SummaryRow&) const = default;
};

// What BuildSummarySql reads at the click.
struct SummaryInput {
  std::vector<SummaryRow> rows;  // grid order
  QString ItemSel;               // "", " WHERE (…)" or " AND (…)"
  QString windowCaption;         // the stored-bill window's caption (its mode word)
  QString recordSource;          // what the window's grid currently runs
  QString MyFiledSet;            // the lookup window's column items, "|"-joined
};

struct SummaryResult {
  QString MySum;
  QString MyGroup;
  std::optional<QString> MostFiledset;  // set only from a lookup window that had items taken
};

// nullopt when no row has a kind and none is grouped ("汇总条件为空！"). `shownPlaces`: the places
// each number column of the window shows, where it shows a fixed number; its 合计 adds each bill's
// amount as shown (rounded on its decimal value), so that the sum is the sum of the figures the
// bills print.
std::optional<SummaryResult> BuildSummarySql(const SummaryInput& input, const QHash<QString, int>& shownPlaces = {});

// The summary source: the record source without its closing ORDER BY, then ItemSel; in the
// bill-management mode only bills not marked void (never-marked ones included).
QString SummarySource(const SummaryInput& input);

// ItemSel for the selected record IDs: " WHERE (ID IN (1,5))", or " AND (…)" when the record
// source already has a WHERE clause; empty without IDs.
QString SelectedIdsCondition(const std::vector<long>& ids, const QString& recordSource);

}  // namespace records
