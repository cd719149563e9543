#pragma once
// The saved summary schemes (table 汇总方案): one row per marked grid row, keyed by the dialog's
// caption ("单票汇总" or "多票汇总"), the template key and the scheme name. A scheme is never
// updated in place: saving deletes its rows and inserts them again, in one transaction.

#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

#include "records/summary_sql.h"

namespace data {
class Connection;
}

namespace records {

// The scheme dialogs' own connection to the frame's account set (client-side cursor).
std::shared_ptr<data::Connection> OpenSchemeAccount();

// Which schemes the dialog works on.
struct SummarySchemeKey {
  QString 所属窗体;      // the dialog's caption
  QString 票据模板名称;  // SummarySchemeTemplate(LoadCaption)
};

// The template part of the hand-over caption: its characters from the eighth on ("票据查询 - "
// is seven), empty for a caption of seven characters or fewer (a lookup window's "多票联查").
inline QString SummarySchemeTemplate(const QString& loadCaption) { return loadCaption.mid(7); }

// The scheme names under the key, in the order the table returns them.
QStringList SummarySchemeNames(data::Connection& db, const SummarySchemeKey& key);

// The scheme's rows in storage order (列名, the grouping mark, 汇总类型).
std::vector<SummaryRow> LoadSummaryScheme(data::Connection& db, const SummarySchemeKey& key, const QString& name);

// Replaces the scheme's rows by the grid rows that are grouped or have a kind, in grid order.
void SaveSummaryScheme(data::Connection& db, const SummarySchemeKey& key, const QString& name,
                       const std::vector<SummaryRow>& rows);

void DeleteSummaryScheme(data::Connection& db, const SummarySchemeKey& key, const QString& name);

// Puts a loaded scheme onto the grid rows: a row the scheme names takes its mark and kind, the
// others keep theirs; scheme rows that name no grid row are passed over.
void ApplySummaryScheme(std::vector<SummaryRow>& grid, const std::vector<SummaryRow>& scheme);

}  // namespace records
