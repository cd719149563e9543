// The bill-management overview of MainFrm.

#include <QHeaderView>
#include <QTableWidget>

#include "frame/mdi_frame.h"
#include "library/bill_overview.h"
#include "library/main_frm.h"
#include "library/window_openers.h"
#include "platform/ui/message_box.h"

namespace library {

namespace {

// The order is fixed: AddManager writes the name to column 0, six counts to columns 1 to 6 and the
// due figure to column 7.
const QStringList kColumns = {QStringLiteral("票据模板名称"), QStringLiteral("空白票"), QStringLiteral("出票"), QStringLiteral("报销"),
                              QStringLiteral("核销"),         QStringLiteral("作废"),   QStringLiteral("合计"), QStringLiteral("到期")};

// Leaving ItemIsEditable out of the flags keeps the cell read-only while its row can still be
// selected.
QTableWidgetItem* Cell(const QString& text, bool numeric, const QColor& colour = Qt::black) {
  auto* item = new QTableWidgetItem(text);
  item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
  item->setForeground(colour);
  if (numeric) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
  return item;
}

}  // namespace

void MainFrm::BuildOverview() {
  fpSpread1 = new QTableWidget(0, kColumns.size(), Frame1[1]);
  fpSpread1->setHorizontalHeaderLabels(kColumns);
  fpSpread1->setSelectionBehavior(QAbstractItemView::SelectRows);
  fpSpread1->setSelectionMode(QAbstractItemView::SingleSelection);
  fpSpread1->verticalHeader()->setDefaultSectionSize(25);
  fpSpread1->setColumnWidth(0, 180);
  for (int c = 1; c < kColumns.size(); ++c) fpSpread1->setColumnWidth(c, 84);
  // The column is dropped, so a double click on any cell acts on the whole row.
  connect(fpSpread1, &QTableWidget::cellDoubleClicked, this, [this](int row, int) { OverviewDoubleClick(row); });
}

// Rebuilds the table from nothing on each call, so BuildOverview must have run first. A template
// that fails does not stop the others: its message is collected and all failures appear in one box
// after the loop.
void MainFrm::AddManager() {
  Reconnect();
  fpSpread1->setRowCount(0);
  const std::vector<BillOverviewRow> rows = BillOverview(*command_.ActiveConnection());
  QStringList failures;
  for (const BillOverviewRow& row : rows) {
    const int r = fpSpread1->rowCount();
    fpSpread1->setRowCount(r + 1);
    fpSpread1->setItem(r, 0, Cell(row.templateName, false));
    if (!row.failure.isEmpty()) {
      failures << row.templateName + QStringLiteral("：") + row.failure;
      // The row keeps its name but gets no figures, so it still answers a double click.
      continue;
    }
    // Same order as headings 1 to 6; index 5, the total, lands in column 6 and is drawn in blue.
    const long values[] = {row.blank, row.issued, row.reimbursed, row.writtenOff, row.voided, row.total};
    for (int c = 0; c < 6; ++c)
      fpSpread1->setItem(r, c + 1, Cell(QString::number(values[c]), true, c == 5 ? QColor(0, 128, 192) : QColor(Qt::black)));
    // A missing due figure gives an empty cell, whereas a due figure of zero is shown as 0.
    fpSpread1->setItem(r, 7, Cell(row.due ? QString::number(*row.due) : QString(), true, Qt::red));
  }
  if (!failures.isEmpty()) ui::MsgBox(failures.join(QLatin1Char('\n')), ui::vbExclamation);
}

void MainFrm::OverviewDoubleClick(int row) {
  // The refusal check comes last, so it is not asked for a row without a name cell.
  if (row < 0 || !fpSpread1->item(row, 0) || Refused(QStringLiteral("票据管理"))) return;
  const QString caption = QStringLiteral("票据管理 - ") + fpSpread1->item(row, 0)->text();
  frame_.LoadCaption = caption;
  if (Openers().storedBills) Openers().storedBills(caption);
}

}  // namespace library
