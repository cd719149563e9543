#pragma once
// Frm出纳管理_账表: the one window in which the cashier book shows its lists and reports. Its
// caption is the report kind; AddTable (run on every activation) builds the kind's rows through
// the report queries, lays out the kind's column set from 列属性 and colours the opening and
// total rows. Its commands (ledger_commands.cpp) maintain accounts and rows, audit and post,
// filter, set up pages, print and export.

#include <QPointer>
#include <QWidget>
#include <memory>

#include "cashier/ledger_queries.h"

namespace data {
class Connection;
}
namespace ui {
class CommandBar;
class CommandBarControl;
class CommandBars;
class SpreadGrid;
}  // namespace ui

namespace cashier {

class Frm出纳管理_账表 : public QWidget {
 public:
  // `filter` holds MyAcc, MyAcc2, BeginDate, EndDate and c1 to C4: the shared members for the
  // main window, a copy of its own for an opening-items window.
  explicit Frm出纳管理_账表(ReportFilter& filter, QWidget* parent = nullptr);
  ~Frm出纳管理_账表() override;

  ReportFilter& Filter;
  ui::SpreadGrid* fpSpread1;
  ui::CommandBars* CommandBars;
  int SummaryCol = 0;  // grid column of 摘要 (from 1), 0 when the column set has none

  void Form_Load();
  void AddTable();
  // AddTable once the events waiting have run, unless the window was rebuilt meanwhile: what the
  // entry window asks for as it closes, when the ledger it uncovers rebuilds as it comes forward.
  void AddTableSoon();
  void DrawGrid(bool printNow);
  void ExportExcel();
  void PageSetup();
  // Runs a command by its caption, as the menus and toolbar do (the category list: "类别").
  void CommandBars_Execute(const QString& caption);
  // The toolbar's control at a position from 1 (17: the category list "类别").
  ui::CommandBarControl* ToolbarControl(int position) const;
  // The item of a menu ("文件(&F)" 1, "编辑(&E)" 2, "操作(&O)" 3) at a position from 1; 0 the menu.
  ui::CommandBarControl* MenuControl(int menu, int position) const;
  // The selection of the toolbar's category list: 1 "现金", 2 "银行存款".
  int CategoryIndex() const;
  const ReportTable& Table() const { return table_; }
  // The cell text of grid column `col` (1: ID) in data row `row` (from 1).
  QString Cell(int col, int row) const;
  // The grid's active data row (from 1), 0 without rows.
  int ActiveRow() const;
  // Saves a dragged column's width into 列属性.
  void SaveColumnWidth(int col);

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void BuildCommandBars();
  void ShowItemsOf(ReportKind kind);
  void SetupColumns();
  void FormatTotalRows();
  void JoinBalanceHeaders(ReportKind kind);
  void Reconnect();
  // Commands of ledger_commands.cpp.
  void AccountCommand(const QString& caption);
  void RowCommand(const QString& caption);
  void MarkRows(const QString& caption, bool all);
  void OpenOpeningItems(const QString& caption);
  void FilterCommand();
  void ColumnsCommand();

  std::shared_ptr<data::Connection> connection_;
  ReportTable table_;
  QList<int> alignments_;  // print alignment of each grid column (index: column from 1)
  QStringList dataTypes_;  // column-set data type of each grid column (index: column from 1)
  ui::CommandBar* toolbar_ = nullptr;
  bool building_ = false;
  bool rebuildWaiting_ = false;  // an AddTableSoon not yet done
  QPointer<Frm出纳管理_账表> openingWindow_;
};

// The main ledger window with `caption`: made and shown on the first call, brought forward and
// rebuilt afterwards.
Frm出纳管理_账表* OpenCashierBook(const QString& caption);
// The main ledger window, when one is open.
Frm出纳管理_账表* CashierBook();

}  // namespace cashier
