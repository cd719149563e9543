#pragma once
// SpreadGrid: the spreadsheet grid face, with the members of the spreadsheet control that the
// grid windows and the import wizard use. Addresses are (column, row) from 1, row 0 being the
// column header; sheets count from 1. Every read and write addresses the current sheet (Sheet),
// which need not be the sheet on show (ActiveSheet). Widths and heights are in twips.
//
//   grid.SetMaxCols(2); grid.SetMaxRows(100);
//   grid.SetText(1, 0, "表格列名");                      // a header text
//   grid.SetComboList(2, -1, "<无>\t列A\t列B");          // column 2 picks from a list
//   grid.SetDataSource(recordset);                      // cells mirror and edit the recordset
//
// Events are Qt signals named as the control's events.

#include <QTableView>
#include <QWidget>
#include <climits>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/ui/spread_sheet.h"

namespace automation {
class Variant;
}
namespace data {
class Recordset;
}

namespace ui {

class SpreadView;
class SpreadSheetTabs;

class SpreadGrid : public QWidget {
  Q_OBJECT

 public:
  // Header row r (0 the top, 1 the second) as a row address; row 0 is the top header row too.
  static constexpr int SpreadHeader = kSpreadHeader;

  enum OperationModeValue {
    OperationModeNormal = 0, OperationModeReadOnly = 1, OperationModeRow = 2,
    OperationModeSingle = 3, OperationModeMulti = 4, OperationModeExtended = 5,
  };
  struct Block {
    int col, row, col2, row2;
    bool operator==(const Block&) const = default;
  };

  explicit SpreadGrid(QWidget* parent = nullptr);
  ~SpreadGrid() override;

  // Sheets.
  int SheetCount() const { return int(sheets_.size()); }
  void SetSheetCount(int count);
  int Sheet() const { return current_ + 1; }
  void SetSheet(int sheet);
  int ActiveSheet() const { return shown_ + 1; }
  void SetActiveSheet(int sheet);
  // The current sheet's cells, for code that reads a whole sheet.
  const SheetModel& CurrentSheet() const { return Current(); }
  QString SheetName(int sheet) const;
  void SetSheetName(int sheet, const QString& name);

  // Size and texts of the current sheet.
  int MaxRows() const { return Current().MaxRows(); }
  void SetMaxRows(int rows);
  int MaxCols() const { return Current().MaxCols(); }
  void SetMaxCols(int cols);
  // The used size: the last row and column holding a data text.
  int DataRowCnt() const { return Current().DataRowCnt(); }
  int DataColCnt() const { return Current().DataColCnt(); }
  QString Text(int col, int row) const { return Current().Text(col, row); }
  // The text in the editor of the cell being edited, as typed so far: what EditChange reports (the
  // cell itself keeps its old text until the editor closes).
  QString EditText() const { return editText_; }
  void SetText(int col, int row, const QString& text);
  // Commits the text of the cell being edited, if any, staying in that cell: what a command that
  // saves or closes does first. False when the cell refuses the text: the reason is shown once and
  // the editor waits as the user left it, so the command stops.
  bool CommitEdit();

  // The column header of the current sheet: one or two rows. With two, a column whose second
  // row has no text shows its one header over both rows.
  int ColHeaderRows() const { return Current().Header().Rows(); }
  void SetColHeaderRows(int rows);
  // Joins numCols × numRows cells from (col, row) into one; on the header, row is a header row
  // address. A span replaces the spans it overlaps. Spans of data rows are kept, not drawn.
  void AddCellSpan(int col, int row, int numCols, int numRows);
  void RemoveCellSpan(int col, int row);
  // The span covering a cell, its row addressed as the caller addressed the cell's kind of row
  // (SpreadHeader + r on the header).
  std::optional<SpreadSpan> CellSpan(int col, int row) const;

  // Holds back laying the sheet on show out (its widths, hidden columns and heights) while a
  // caller sets many of them, as a report does column by column; the views are laid out once,
  // when the last hold ends. Each change laid out at once re-measures the row headers.
  class LayoutHold {
   public:
    explicit LayoutHold(SpreadGrid& grid);
    ~LayoutHold();
    LayoutHold(const LayoutHold&) = delete;
    LayoutHold& operator=(const LayoutHold&) = delete;

   private:
    SpreadGrid& grid_;
  };

  // Geometry of the current sheet; row -1 sets every row and the rows added later.
  int ColWidth(int col) const;
  void SetColWidth(int col, int twips);
  int RowHeight(int row) const;
  void SetRowHeight(int row, int twips);
  bool ColHidden(int col) const;
  void SetColHidden(int col, bool hidden);
  // The leftmost columns that stay in place when the sheet scrolls sideways.
  int ColsFrozen() const;
  void SetColsFrozen(int cols);

  // Cell formats; -1 for the column or row addresses a whole row, column or sheet.
  void SetCellType(int col, int row, SpreadCellType type);
  // A drop-down cell whose items are one text separated by tabs.
  void SetComboList(int col, int row, const QString& tabList);
  // A picture cell; the picture keeps its aspect within the cell.
  void SetCellPicture(int col, int row, const QPixmap& picture);
  // 0 left, 1 right, 2 centre.
  void SetTypeHAlign(int col, int row, int code) { Current().SetAlignment(col, row, code); }
  void SetBackColor(int col, int row, int64_t oleColor) { Current().SetBackColor(col, row, oleColor); }
  void SetForeColor(int col, int row, int64_t oleColor) { Current().SetForeColor(col, row, oleColor); }
  void SetLock(int col, int row, bool locked) { Current().SetLocked(col, row, locked); }
  bool Lock(int col, int row) const { return Current().Locked(col, row); }
  int OperationMode() const { return operationMode_; }
  void SetOperationMode(int mode);
  // Asked when a key that types reaches the current cell (col, row) in a mode that takes no
  // typing: the owner may open the cell for typing (change the mode) and say so with true; the
  // key then goes into the cell's editor, as after one click in an editing mode. Without an
  // answer, or with false, the key does nothing.
  using TypingRequest = std::function<bool(int col, int row)>;
  void SetTypingRequest(TypingRequest request) { typingRequest_ = std::move(request); }

  // Selection and the active cell (on the sheet on show).
  void SetActiveCell(int col, int row);
  int ActiveCol() const;
  int ActiveRow() const;
  void SetSelection(int col, int row, int col2, int row2);
  int SelectionCount() const;
  Block Selection(int index) const;  // index from 0

  // Rows of the current sheet. Deleting moves the rows below up and leaves MaxRows as it is.
  void InsertRows(int row, int count);
  void DeleteRows(int row, int count);

  // Binds the current sheet to a recordset: one column per field (headers are the field
  // names), one row per record, and a typed cell text goes into the record's field. A text the
  // field refuses is put back and the reason shown. nullptr unbinds and keeps the texts.
  // `fields` chooses the field of each column (column c shows field fields[c - 1]); empty for
  // every field in its own order.
  void SetDataSource(std::shared_ptr<data::Recordset> recordset, std::vector<int> fields = {});
  std::shared_ptr<data::Recordset> DataSource() const;
  // Who writes a typed text into the bound record in the grid's place (a window whose records
  // take more than the one field: a formula over the record). It gives the message refusing the
  // text when it wrote nothing: the cell keeps its value and its editor waits, the typing kept, as
  // for a number the cell refuses.
  using CellWriter = std::function<std::optional<QString>(int col, int row, const QString& text)>;
  void SetCellWriter(CellWriter writer) { cellWriter_ = std::move(writer); }
  // Reads the recordset's rows again into the bound sheet.
  void Rebind();
  // The bound field of a column (-1 when none) and the bookmark of a row's record.
  int BoundField(int col) const;
  automation::Variant RowBookmark(int row) const;
  // Deletes a row's record from the bound recordset and the row from the sheet.
  void DeleteBoundRow(int row);
  // Every format of a cell, a column (row -1) or a row (col -1) at once.
  void SetCellFormat(int col, int row, const SpreadCellFormat& format) { Current().SetFormat(col, row, format); }
  void SetRowColors(SpreadRowColors colors) { Current().SetRowColors(std::move(colors)); }
  void RefreshRows(int first, int last) { Current().RefreshRows(first, last); }
  void SetCellPictures(int col, SpreadCellPictures pictures) { Current().SetCellPictures(col, std::move(pictures)); }
  // Marked columns: their header text shows in bold.
  void SetHeaderMarks(const QSet<int>& cols) { Current().SetBoldHeaders(cols); }
  bool HeaderMarked(int col) const { return Current().BoldHeader(col); }

  // Workbooks: the sheets of a file are loaded, the first `maxSheets` of them (letter headers,
  // the first sheet current and on show); the number of sheets the file has is returned. Export
  // writes each sheet's data cells. Both throw WorkbookError.
  static bool IsExcelFile(const QString& path);
  int ImportExcelBook(const QString& path, int maxSheets = INT_MAX);
  void ExportExcelBook(const QString& path) const;

  // Back to one empty sheet "Sheet1": the sheets, texts and layout a workbook brought are dropped
  // and their memory given back to the system (a large workbook takes hundreds of megabytes).
  void ClearBook();

  QTableView* View() const;
  QTableView* FrozenView() const;

 signals:
  void Change(int col, int row);
  void EditChange(int col, int row);
  void Click(int col, int row);
  void DblClick(int col, int row);
  void ColWidthChange(int col1, int col2);
  void LeaveCell(int col, int row, int newCol, int newRow);
  void LeaveRow(int row, int newRow);
  void TopLeftChange(int oldLeft, int oldTop, int newLeft, int newTop);
  void MouseMove(int button, int shift, int x, int y);
  // The user picked a sheet by its tab; it is on show now.
  void SheetTabPicked(int sheet);

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  friend class SpreadView;
  friend class SpreadDelegate;
  struct SheetState;

  SheetModel& Current() const;
  SheetState& State(int index) const;
  void ShowSheet();
  void ApplyLayout();
  void PlaceFrozen();
  void UpdateTabs();
  void OnEdited(int col, int row);
  void OnCurrentChanged(const QModelIndex& current, const QModelIndex& previous);
  // Writes a cell's text into its record; false when it was refused (the cell shows the record's
  // value again).
  bool WriteBack(int col, int row);
  // Whether an editor of either view waits on a text its cell refused.
  bool EditorHeld() const;

  std::vector<std::unique_ptr<SheetState>> sheets_;
  int current_ = 0;
  int shown_ = 0;
  int operationMode_ = OperationModeNormal;
  QString editText_;
  bool applying_ = false;  // the views are being laid out from the sheet's own geometry
  int layoutHolds_ = 0;     // LayoutHolds alive; a layout asked for meanwhile waits
  bool layoutWaiting_ = false;
  SpreadView* view_;
  SpreadView* frozen_;
  SpreadSheetTabs* tabs_;
  struct Binding;
  std::unique_ptr<Binding> binding_;
  CellWriter cellWriter_;
  TypingRequest typingRequest_;
  // Where an editor that is committing takes the refusal of the write; null while none commits
  // (the grid then shows the refusal itself).
  std::optional<QString>* writeRefusal_ = nullptr;
};

}  // namespace ui
