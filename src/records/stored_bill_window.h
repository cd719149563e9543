#pragma once
// Frm票据打印_票据查询, the stored-bill window: one template's stored bills, batch rows or
// bill-management ledger (or a summary or lookup result) in a spreadsheet grid bound to a
// client-side batch recordset, with a category tree, the command bars of its mode, row editing,
// the row formula and the batch save. It asks, shows and calls: the statements, the layout, the
// tree condition, the formula and the save are the widget-free code of this folder.

#include <QCache>
#include <QPixmap>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QWidget>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>

#include "entry/stored_bill_window.h"
#include "entry/template_trust.h"
#include "records/grid_layout.h"
#include "records/row_formula.h"
#include "records/stored_bill_fields.h"

class QTreeWidgetItem;

namespace data {
class Connection;
class Recordset;
}
namespace script {
class ScriptControl;
}
namespace ui {
class CommandBars;
class CommandBar;
class CommandBarControl;
class SpreadGrid;
class TreeView;
}  // namespace ui

namespace records {

class Frm票据打印_票据查询 : public QWidget, public entry::StoredBillWindow {
  // No Q_OBJECT: moc does not take the system's Chinese class names.
 public:
  explicit Frm票据打印_票据查询(QWidget* parent = nullptr);
  ~Frm票据打印_票据查询() override;

  // Public variables.
  QString MySum;
  QString MostFiledset;
  QString MyGroup;
  QString MyFiledSet;
  QString FilterStr;
  QString TreeFilter;
  ui::CommandBar* toolbar = nullptr;
  // A summary's source: the columns of the window summarised, whose formats its columns take.
  std::vector<GridColumn> SummarisedColumns;

  // What bill entry reads and sets (entry::StoredBillWindow).
  QString Caption() const override { return windowTitle(); }
  void AddTable() override;
  std::shared_ptr<data::Recordset> Records() override { return records_; }
  int GridColumns() const override;
  int GridRows() const override;
  QString HeaderText(int column) const override;
  void SetGridMode(int mode) override;
  int32_t MyRow() const override { return myRow_; }
  // Also remembers the bill on that row (the current record), which a reload finds again by its ID.
  void SetMyRow(int32_t row) override;
  // "是否保存对数据的更改？" when the grid holds edits, as closing asks; false on Cancel or a failed
  // save (the edits stay).
  bool MayReload() override;

  // True when the current user lacks the right (the warning has been shown).
  bool CheckLimit(const QString& right);
  // The grid as a table report: NowPrint -1 prints at once, any other value previews.
  void DrawGrid(int NowPrint);

  // Window events.
  void Form_Load();
  void Form_Activate();
  // False when the user chose to keep the window (Cancel at the save question).
  bool Form_Unload();
  // Runs the command of a bar item's caption, as a click on it does.
  void CommandBars_Execute(const QString& caption);
  // Shows the menus and tool bar buttons of the mode the caption names now.
  void ShowModeBars();
  void TreeView1_NodeClick(QTreeWidgetItem* node);

  ui::SpreadGrid* fpSpread1() const { return grid_; }
  ui::TreeView* TreeView1() const { return tree_; }
  ui::CommandBars* Bars() const { return bars_; }
  bool DataEdited() const { return dataEdited_; }
  QString OrderStr() const { return orderStr_; }
  QString FormulaText() const { return layout_.formulaText; }
  const GridLayout& Layout() const { return layout_; }
  const std::array<int64_t, 6>& StatusColors() const { return statusColors_; }
  int HighlightedRow() const { return highlighted_; }
  QString TemplateName() const;
  QString Mode() const;
  // The colour a data row is painted in (-1: the grid's own).
  int64_t RowColour(int row) const;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  data::Connection& Account();
  void BuildCommandBars();
  void BuildSortOrder();
  void FillTree(const QString& column);
  void PlaceControls();
  void Bind(const QString& sql);
  void LoadGrid();
  void ColorRows();
  void HighlightRow(int y);
  void OnDblClick(int col, int row);
  void OnChange(int col, int row);
  void OnColWidthChange(int col);
  // The template formula over the current record, as every road that writes a bill runs it (one
  // that fails or may not run throws FormulaNotRun); empty when the template has none.
  RecordFormula Formula();
  // The texts written as one through the window's one writer (read as their columns read typed
  // text, the formula run); the refusal when nothing was written.
  std::optional<QString> WriteRecordFields(const std::vector<FieldWrite>& writes);
  // A text typed into a cell, through the one writer; the refusal when nothing was written.
  std::optional<QString> WriteCell(int col, int row, const QString& text);
  // Whether the template's formula may run (a template from elsewhere asks first).
  bool FormulaAllowed();
  void MoveToRow(int row);
  // Whether the user may change the values of the rows shown: the right to change bills, or batch
  // rows. Rows added here are filled in where they stand whatever it says.
  bool MayChangeValues();
  // A key that types reached a cell of a grid that takes no typing: true when the user may change
  // the rows after all, or the row is one added here (the grid then takes the key); false after
  // the refusal naming the right.
  bool TypingAllowed(int row);
  // Whether the user may change grid row `row` (by a key or a double-click): any row under the
  // right to change rows, a row added here and not stored yet under the right that adds rows;
  // false after the refusal naming the right lacking.
  bool RowChangeAllowed(int row);
  // Whether a grid row is a record added here and not stored yet.
  bool RowIsNew(int row);
  // Number registration, status marks and table transfers (stored_bill_marks.cpp); false when the
  // caption is none of them.
  bool ManagementCommand(const QString& caption);
  // A live picture cell's picture, decoded from the row's file or bytes when it is painted.
  QPixmap RowPicture(int col, int row, bool bytes);
  // Commands.
  bool SaveBatchReported();
  // Before a command that reloads or reads the stored rows: commits the cell being edited and
  // offers to save pending edits; false when a refusal or a failed save stops the command.
  bool SaveFirst(const QString& caption);
  void Reconnect();
  void SaveCommand();
  void CancelCommand();
  void FindCommand(bool replace);
  void SortCommand();
  void FilterCommand();
  void ColumnPropertiesCommand();
  void AddRow();
  void DeleteRows();
  void SetRowHeight();
  void SetFrozenCols();
  void Unavailable(const QString& caption);
  // Reports, spreadsheets and continuous printing (stored_bill_output.cpp); false when the
  // caption is none of them.
  bool OutputCommand(const QString& caption);
  void PageSetup();
  void ImportData();
  void ExportExcel();
  // The 表格 columns (with their ColStyle): the grid shows a symbol for their line items.
  QHash<int, QString> GridSymbolColumns() const;
  void ContinuousPrint();

  ui::CommandBars* bars_;
  ui::SpreadGrid* grid_;
  ui::TreeView* tree_;
  std::unique_ptr<script::ScriptControl> script_;
  entry::ScriptTrust formulaTrust_;  // one answer for the template the window shows
  QString formulaTrustFor_;
  std::shared_ptr<data::Recordset> formulaTemplateRow_;
  std::shared_ptr<data::Connection> connection_;
  std::shared_ptr<data::Recordset> records_;
  GridLayout layout_;
  std::vector<FieldColumn> fieldColumns_;  // how each column of layout_ takes text
  std::array<int64_t, 6> statusColors_{};
  QString orderStr_;
  bool dataEdited_ = false;
  // Values were changed (a cell or 替换), not only rows added or deleted; and whether the user may.
  bool valuesEdited_ = false;
  bool mayChangeValues_ = true;
  int gridMode_ = 0;  // the operation mode asked for; read-only when values may not change
  int32_t myRow_ = 0;
  // The bill on row myRow_, by the caption it was listed under and its ID: a reload (sorted,
  // filtered, rows added) puts the current row back on that bill, not on the same position.
  QString myBillCaption_;
  int64_t myBillId_ = 0;
  void RememberMyBill();
  int32_t highlighted_ = 1;
  bool hovering_ = false;  // the pointer is over row highlighted_
  QCache<quint64, QPixmap> pictures_{256};
  std::shared_ptr<data::Recordset> pictureRows_;
  int32_t topRow_ = 1;
  bool loaded_ = false;
};

// The shared window: opened (or brought forward, re-captioned) with `caption`, FilterStr
// empty, shown in the frame and activated.
Frm票据打印_票据查询* OpenStoredBills(const QString& caption);
// The shared window when it is open.
Frm票据打印_票据查询* SharedStoredBills();
// A new window of its own (a summary result), shown in the frame; `prepare` sets its members
// before it loads.
Frm票据打印_票据查询* NewStoredBillWindow(const QString& caption,
                                       const std::function<void(Frm票据打印_票据查询&)>& prepare);
// Makes the main window and bill entry open this window.
void RegisterStoredBillWindow();

}  // namespace records
