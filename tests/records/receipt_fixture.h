#pragma once
// The receipt of an office that bills its customers with line items, as a newcomer builds it: a
// 表格 明细 of 品名, 数量, 单价 and 金额 (the figures in the columns' default #,##0.00), 合计 a 数字
// box with its default empty 格式, 大写 its amount in 中文大写一; the formula writes each line's 金额
// = 数量 × 单价, 合计 = the sum of the 金额 cells, 大写 = 合计. It prints on a stand-in printer that
// writes each job as a PDF. Each road that shows, prints, exports or sums a stored receipt is read
// here as the clerk finds it, as text.

#include <QRect>
#include <QString>
#include <QStringList>
#include <vector>

#include "entry/bill_entry_window.h"
#include "platform/automation/variant.h"
#include "window_fixture.h"

namespace records_test {

// An element of a template made for a test: its kind's defaults, `settings` over them, printed a
// quarter of its canvas rectangle in millimetres.
struct PlacedElement {
  QString name;
  QString kind;
  QRect canvas;
  std::vector<std::pair<QString, automation::Variant>> settings;
};
// A blank template of 210 × 150 mm printing on 票据机, its formula, its elements and their columns in
// its stored-bill and batch tables.
void AddPrintedTemplate(data::Connection& db, const QString& name, const QString& formula,
                        const std::vector<PlacedElement>& elements);

// A figure of two places at most as a whole count of hundredths ("-6.18" is -618, "1.5" 150), and
// back ("-6.18"): amounts in the tests are added as exact decimals.
qint64 Cents(const QString& figure);
QString OfCents(qint64 cents);

// One line of a receipt as the clerk types it.
struct ReceiptLine {
  QString item, quantity, price;
};

// What one road shows of one receipt: the 金额 of its lines (in line order, a line without one
// left out), 合计 and the words of 大写.
struct ShownReceipt {
  QStringList amounts;
  QString total;
  QString words;
  bool operator==(const ShownReceipt&) const = default;
};
std::ostream& operator<<(std::ostream& os, const ShownReceipt& r);

class ReceiptTest : public RoadTest {
 public:
  static constexpr int kLines = 8;
  static inline const QString kReceipt = QStringLiteral("收据");

  void SetUp() override;
  void TearDown() override;

  // Bill entry on the receipt, opened from the library once.
  entry::Frm票据打印_票据打印* Entry();
  // A new receipt in bill entry (新开票): the payee and the lines typed, the formula run as leaving
  // each cell runs it; nothing saved.
  void TypeReceipt(const QString& payee, const std::vector<ReceiptLine>& lines);
  // 保存 in bill entry; the stored receipt's ID (0, with a failure added, when it was not saved).
  long SaveReceipt();
  // 打印 of the receipt bill entry shows: what the page shows, every text checked to be on the PDF.
  ShownReceipt PrintShown();
  // The receipt `id` as bill entry shows it, opened from 票据查询 by a double click (the list
  // window is left open).
  ShownReceipt ShownInBillEntry(long id);

  // A receipt stored as an earlier version stored it (lines and total as the formula computed them,
  // unrounded); its ID.
  long StoreOldReceipt(const QString& payee, const QString& packedLines, const QString& total);
  // The stored row: the 金额 cells of its 表格, 合计 and 大写 as the database holds them.
  QStringList StoredAmounts(long id);
  QString Stored(long id, const QString& column);

  // 票据查询 - 收据, its rows by ID order; the row of a receipt.
  records::Frm票据打印_票据查询* List();
  int RowOf(records::Frm票据打印_票据查询* list, long id);
  // What the list shows of the receipt in its 合计 and 大写 cells (no lines: the list shows a symbol).
  ShownReceipt ListCells(records::Frm票据打印_票据查询* list, long id);
  // 预览 of the list's report: its 合计 and 大写 cells and the line items it prints in the 明细 cell.
  ShownReceipt ListPrinted(records::Frm票据打印_票据查询* list, long id);
  // 导出 of the list read back by xlrd: 合计 and 大写 as the workbook holds them ("1448.23").
  ShownReceipt Exported(records::Frm票据打印_票据查询* list, long id);
  // 连续套打 of every stored receipt: what each page shows, by ID order.
  std::vector<ShownReceipt> ContinuousPages();
  // 票据汇总 of the list with 合计 and 大写 summed, no grouping: the two sums as the window shows them.
  QStringList Sums(records::Frm票据打印_票据查询* list);

  // The receipt's formula; with a 运费 that 合计 adds.
  static QString Formula(bool freight = false);

 protected:
  bool freight_ = false;  // set before SetUp: the receipt has a 运费 box
};

}  // namespace records_test
