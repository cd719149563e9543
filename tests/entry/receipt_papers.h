#pragma once
// Receipts on paper against the receipts stored, as a shop checks them: each paper (a PDF a
// stand-in printer wrote) read back for its payee (P and three digits) and its number (four
// digits), and the faults a shop would find between the papers and the rows.

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <vector>

namespace data {
class Connection;
}

namespace entry_test {

struct Paper {
  QString file, payee, number;
};

// The papers of these PDF files, in their order.
std::vector<Paper> PapersOf(const QStringList& files);
// Every PDF file in `folder` and its subfolders, by name.
QStringList PdfFilesUnder(const QString& folder);

// The stored receipts of the table: payee → number ("" for none).
QHash<QString, QString> StoredReceipts(data::Connection& account, const QString& table);

// What a shop would find amiss, empty when nothing: a paper without a number, or whose payee has no
// stored receipt (a printed bill withdrawn) or one of another number; a number on the papers of two
// payees (copies and reprints of one receipt share theirs); a number two receipts hold; a receipt
// stored without a paper (a bill kept that never printed), the `seeded` payees aside.
QStringList PaperFaults(const std::vector<Paper>& papers, const QHash<QString, QString>& stored, const QSet<QString>& seeded = {});

}  // namespace entry_test
