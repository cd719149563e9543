#pragma once
// Frm出纳管理_数据录入: the window in which the cashier types new journal rows, statement lines and
// opening outstanding items, or corrects one stored row. Its rows are a batch (VoucherBatch)
// shown in a flex grid; cells are edited by an editor laid over the current cell (a list for
// 凭证字 and 结算方式, a text box with a calendar for 日期, a text box for the rest) with the keys of a
// spreadsheet; 保存 checks every row and writes the batch in one go. The opener sets ID and the caption (the ledger caption + "录入"),
// the account the new rows are filed under, and shows it.

#include <QComboBox>
#include <QLineEdit>
#include <QWidget>
#include <functional>
#include <memory>

#include "platform/ui/date_cell_editor.h"
#include "cashier/voucher_batch.h"

class QMouseEvent;

namespace data {
class Connection;
class Recordset;
}  // namespace data
namespace ui {
class CommandBars;
class FlexGrid;
}  // namespace ui

namespace cashier {

class Frm出纳管理_数据录入 : public QWidget {
 public:
  explicit Frm出纳管理_数据录入(QWidget* parent = nullptr);
  ~Frm出纳管理_数据录入() override;

  QString ID;
  // Rows or values not yet saved (新增, 导入, a typed value): closing asks, and an activation keeps them.
  bool DataChanged = false;
  int PressRow = 0, ReleaseRow = 0;
  // MyAcc of the ledger window: the account new rows are filed under; and its rebuild, run when
  // the window closes with nothing unsaved.
  std::function<QString()> MyAcc;
  std::function<void()> AddTable;

  ui::CommandBars* CommandBars;
  ui::FlexGrid* MSHFlexGrid1;
  QLineEdit* STextBox1;
  QComboBox* SComboBox1;
  ui::DateCellEditor* SDateBox1;

  void Form_Load();
  // Reloads the batch and the grid (every activation).
  void OpenVouchers();
  // Checks every row and fills its period; false (after one warning) at the first failing row,
  // or without a message for an empty batch. Writes nothing.
  bool Save();
  void DrawGrid(bool printNow);
  // Runs a command by its caption, as the menus and toolbar do.
  void RunCommand(const QString& caption);
  VoucherBatch* Batch() const { return batch_.get(); }

 protected:
  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildCommandBars();
  void LoadGrid();
  void HeaderLayout();
  void AddRow();
  void SaveCommand();
  void CancelCommand();
  void DeleteRows();
  void PageSetup();
  void ImportData();
  void ExportExcel();
  // Opens the editor of the current cell's column over it.
  void OpenEditor();
  void HideEditors();
  // Whether a cell takes an editor: a shown data row and a shown column other than 序号.
  bool Editable(int row, int col) const;
  // The text or date editor when one is open.
  QLineEdit* OpenLineEditor() const;
  // Writes an editor's text into the cell it was opened over and into that row of the batch.
  void Commit(const QString& text);
  // Commits the open editor's typed text as it stands (a click elsewhere): a text its field
  // cannot hold stays in the cell as typed, and saving names it.
  void CommitOpenEditor();
  // Commits the open editor's typed text (Enter, Tab); a text its field cannot hold is refused with
  // one message and the editor stays as the user left it (false).
  bool FinishEdit();
  // Esc: the editor closes and its cell keeps its value.
  void CancelEdit();
  // After a commit: to the next editable cell `rows` down or `cols` right, whose editor takes the
  // keys that follow.
  void MoveFromEdit(int rows, int cols);
  // The keys and clicks of a cell editor; true when taken.
  bool EditorEvent(QWidget* editor, QEvent* event);
  // A key typed on the grid itself (after Esc, or at the last cell): true when it opened the
  // current cell's editor and went into it.
  bool GridKey(QKeyEvent* key);
  // A press on the grid's cells: the open editor is left first, its text committed or refused (the
  // click then does nothing and the editor keeps the keys); a press on the title row leaves the
  // editor and keeps the current cell. True when the press goes no further.
  bool GridPress(QMouseEvent* press);
  // A key that reaches an editor no longer over the current cell (the click that moved the current
  // cell came before it): true when it went into the current cell's editor instead.
  bool RedirectedKey(QWidget* editor, QKeyEvent* key);
  void SaveColumnWidths();
  // Whether the window may close: asks about unsaved rows.
  bool MayClose();

  std::shared_ptr<data::Connection> connection_;
  std::unique_ptr<VoucherBatch> batch_;
  int editRow_ = -1, editCol_ = -1;  // the cell the open editor belongs to
  bool bound_ = false;               // the grid shows the batch's fields
  bool closing_ = false;
  bool refusing_ = false;       // a refusal's box is up: the editor it leaves is not committed
  bool selectOnClick_ = false;  // the open editor is new: a click into it selects its text
  bool swallowRelease_ = false;  // a press that went no further: its release goes no further either
};

// Writes the batch's rows into the grid's data rows (row r from 1 is record r) as the grid shows
// them: dates "yyyy-MM-dd", amounts "#,##0.00" with 0 empty.
void FillEntryCells(ui::FlexGrid& grid, data::Recordset& rows);

// Shows the one entry window of the frame for `caption` and `id` (empty for new rows).
Frm出纳管理_数据录入* OpenCashierEntry(const QString& caption, const QString& id, std::function<QString()> myAcc,
                                   std::function<void()> addTable = {});

}  // namespace cashier
