#pragma once
// A receipt printed by another copy of the program (a child process of the test program) that is
// killed where its print stands, then the next start of the program on the account set. The
// receipt numbers its bills by a box made on the designer's sheet (编号) and names its payee
// (收款人) and its amount (金额, amount boxes); it prints on the stand-in printer 票据机, each program
// into a folder of its own under JobsFolder(). 0078 is stored already, for S000.

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

#include "entry_fixture.h"
#include "receipt_papers.h"

namespace entry_test {

// Where a child prints by, and where it is held to be killed.
struct ChildRun {
  QString road;  // 打印 (bill entry's) or 预览 (the preview, where it presses 打印, then 退出)
  QString stop;  // "" runs to its end; one of the holds below
  int copies = 1;
};
inline const QString kPreviewShown = QStringLiteral("预览中");          // the preview shows, nothing printed
inline const QString kStoredNotComposed = QStringLiteral("保存后");     // stored, held in AfterSave before the page
inline const QString kPrintedInPreview = QStringLiteral("预览已打印");  // the preview's 打印 done, the preview open
// The stand-in printer holds its answer to the child's job `job` (its paper written).
inline const QString kAnswerHeld = QStringLiteral("应答");
inline QString AnswerHeld(int job) { return kAnswerHeld + QString::number(job); }

class ClaimTest : public StandInPrinterTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Runs a child printing a receipt for `payee` of `amount` by `run`, with `environment` added to
  // its own, and kills it (SIGKILL) where it is held, after `whileHeld` ran. What it said it was
  // held at ("" when it ran to its end); its papers lie in ChildFolder().
  QString RunChild(const ChildRun& run, const QString& payee, const QString& amount,
                   const QProcessEnvironment& environment = {}, const std::function<void()>& whileHeld = {});
  QString ChildFolder() const { return childFolder_; }
  // The account set opened again, as the next start opens it, by a clerk who looks at the printer:
  // asked whether a receipt's paper came out, she says 是 when a paper of its payee lies there. The
  // messages shown.
  QStringList Restart();
  // The next receipt printed here for `payee`, by bill entry's 打印: its stored number.
  QString PrintNext(const QString& payee);

  std::vector<Paper> Papers() const { return PapersOf(PdfFilesUnder(JobsFolder())); }
  QHash<QString, QString> Stored() { return StoredReceipts(Db(), QStringLiteral("[票据查询_收据]")); }
  QStringList Faults() { return PaperFaults(Papers(), Stored(), {QStringLiteral("S000")}); }
  QStringList Rows(const QString& sql);

 private:
  int children_ = 0;
  QString childFolder_;
};

}  // namespace entry_test
