/*
 * Checks printed receipts against stored ones by joining two readings on the payee. PapersOf turns
 * each PDF's words into a Paper, StoredReceipts turns the table into a payee-to-number hash, and
 * PaperFaults compares the two without touching files or the database. The payee is the join key,
 * so each receipt under test needs its own.
 */
#include "receipt_papers.h"

#include <QDirIterator>
#include <QRegularExpression>

#include "platform/data/connection.h"
#include "platform/data/recordset.h"
#include "printing/printing_fixture.h"

namespace entry_test {

std::vector<Paper> PapersOf(const QStringList& files) {
  // Anchored to the whole word: P001 and 0021 match, while 00215 or P0012 is passed over.
  static const QRegularExpression payee(QStringLiteral("^P\\d{3}$")), number(QStringLiteral("^\\d{4}$"));
  std::vector<Paper> papers;
  for (const QString& pdf : files) {
    Paper paper{pdf, {}, {}};
    for (const printing_test::Word& word : printing_test::PdfWords(pdf)) {
      if (payee.match(word.text).hasMatch()) paper.payee = word.text;
      else if (number.match(word.text).hasMatch()) paper.number = word.text;
    }
    // Kept even when nothing matched, so an unreadable page surfaces as a paper without a number.
    papers.push_back(paper);
  }
  return papers;
}

QStringList PdfFilesUnder(const QString& folder) {
  QStringList files;
  for (QDirIterator it(folder, {QStringLiteral("*.pdf")}, QDir::Files, QDirIterator::Subdirectories); it.hasNext();) files << it.next();
  // QDirIterator promises no order; sorting by path makes the list repeatable.
  files.sort();
  return files;
}

QHash<QString, QString> StoredReceipts(data::Connection& account, const QString& table) {
  QHash<QString, QString> stored;
  for (auto rs = account.Execute(QStringLiteral("SELECT 收款人, 编号 FROM %1").arg(table)); !rs->Eof(); rs->MoveNext()) {
    const automation::Variant number = rs->Fields().Item(1).Value();
    stored.insert(rs->Fields().Item(0).Value().toString(), number.isNull() ? QString() : number.toString());
  }
  return stored;
}

QStringList PaperFaults(const std::vector<Paper>& papers, const QHash<QString, QString>& stored, const QSet<QString>& seeded) {
  QStringList faults;
  QHash<QString, QString> payeeOfNumber;
  QSet<QString> printedPayees;
  for (const Paper& paper : papers) {
    printedPayees << paper.payee;
    // The first payee seen with a number holds it: 0021 on P001 and then P002 is a fault, on P001
    // twice is not.
    if (paper.number.isEmpty()) faults << QStringLiteral("the paper of %1 has no number").arg(paper.payee);
    else if (payeeOfNumber.contains(paper.number) && payeeOfNumber[paper.number] != paper.payee)
      faults << QStringLiteral("%1 is on the papers of %2 and %3").arg(paper.number, payeeOfNumber[paper.number], paper.payee);
    else payeeOfNumber.insert(paper.number, paper.payee);
    if (!stored.contains(paper.payee)) faults << QStringLiteral("the paper of %1 (%2) has no stored receipt").arg(paper.payee, paper.number);
    else if (stored[paper.payee] != paper.number)
      faults << QStringLiteral("%1's paper says %2, its row %3").arg(paper.payee, paper.number, stored[paper.payee]);
  }
  QSet<QString> storedNumbers;
  for (auto it = stored.begin(); it != stored.end(); ++it) {
    if (!seeded.contains(it.key()) && !printedPayees.contains(it.key()))
      faults << QStringLiteral("%1 is stored (number %2) without a paper").arg(it.key(), it.value());
    // Seeded payees are excused only from having a paper; their numbers still count here, while
    // empty numbers never clash.
    if (!it.value().isEmpty() && storedNumbers.contains(it.value())) faults << QStringLiteral("%1 is stored twice").arg(it.value());
    storedNumbers << it.value();
  }
  return faults;
}

}  // namespace entry_test
