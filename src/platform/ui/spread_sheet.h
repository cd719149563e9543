#pragma once
// SheetModel: one sheet of the spreadsheet grid as a Qt table model. Its cells live in a
// CellModel one row and one column larger, so that addresses are the spreadsheet's own: row 0
// holds the column headers, column 0 the row headers, data from (1, 1). Cell types, locks and
// colours of whole rows, columns or the sheet are kept apart from the cells, so setting one
// for a column of two million cells costs nothing.

#include <QAbstractTableModel>
#include <QHash>
#include <QSet>
#include <QStringList>
#include <functional>

#include "platform/ui/cell_model.h"
#include "platform/automation/typed_numbers.h"
#include "platform/ui/spread_header.h"

namespace ui {

enum class SpreadCellType { Edit, MultiLine, Number, Static, Picture, ComboBox, Date, CheckBox };

struct SpreadCellFormat {
  SpreadCellType type = SpreadCellType::Edit;
  QStringList comboItems;  // ComboBox: the drop-down items
  int decimals = -1;       // Number: places shown; -1 shows the text as it stands
  automation::NumberRange range;  // Number: what a typed value must fit (a bound field narrows it)
  bool thousands = false;  // Number: "," between the thousands
  bool threeState = false; // CheckBox: "2" is a third state
};

// Colour of a whole data row (OLE colour, -1 for none), asked when the row is painted.
using SpreadRowColors = std::function<int64_t(int row)>;
// Picture of a cell, asked when the cell is painted.
using SpreadCellPictures = std::function<QPixmap(int col, int row)>;

class SheetModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  explicit SheetModel(QObject* parent = nullptr);

  QString name;
  CellModel& Cells() { return cells_; }
  const CellModel& Cells() const { return cells_; }
  int MaxRows() const { return cells_.Rows() - 1; }
  int MaxCols() const { return cells_.Cols() - 1; }
  void SetMax(int rows, int cols) { cells_.SetSize(rows + 1, cols + 1); }

  // Text by spreadsheet address (row 0 or kSpreadHeader: the top header row, kSpreadHeader + 1
  // the second); outside the sheet reads "".
  QString Text(int col, int row) const;
  void SetText(int col, int row, const QString& text);

  // The header rows and their spans; the views are told when they change.
  const SpreadHeaderCells& Header() const { return header_; }
  void SetHeaderRows(int rows);
  // Spans on header rows (row = header row index) or data rows; only header spans are drawn.
  void AddSpan(const SpreadSpan& span, bool header);
  bool RemoveSpan(int col, int row, bool header);

  // Column -1 or row -1 addresses a whole row or column; both -1 the whole sheet.
  SpreadCellFormat Format(int col, int row) const;
  void SetFormat(int col, int row, const SpreadCellFormat& format);
  bool Locked(int col, int row) const;
  void SetLocked(int col, int row, bool locked);
  void SetBackColor(int col, int row, int64_t oleColor);
  void SetForeColor(int col, int row, int64_t oleColor);
  // 0 left, 1 right, 2 centre.
  void SetAlignment(int col, int row, int code);
  // Row colours computed by the caller: a cell's own colour comes first, then the row's, then
  // the colours set on whole rows or columns. RefreshRows repaints rows whose colour changed.
  void SetRowColors(SpreadRowColors colors) { rowColors_ = std::move(colors); }
  void RefreshRows(int first, int last);
  // Pictures of a column's cells computed by the caller (nullptr: none).
  void SetCellPictures(int col, SpreadCellPictures pictures);
  // Columns whose top header shows in bold type (a window's mark on a column).
  void SetBoldHeaders(const QSet<int>& cols);
  bool BoldHeader(int col) const { return boldHeaders_.contains(col); }
  // False: no cell takes typing (a read-only operation mode).
  void SetEditable(bool editable) { editable_ = editable; }

  // Whether any value of a column holds a time of day: then each date of the column shows its
  // time. Worked out once after the texts change.
  bool DatesWithTime(int col) const;

  // The last row and column holding a data text (0 when none).
  int DataRowCnt() const;
  int DataColCnt() const;

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role) override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

 signals:
  // The user typed a new text into a cell (spreadsheet address).
  void Edited(int col, int row);

 private:
  static uint64_t Key(int col, int row) { return (uint64_t(uint32_t(row)) << 32) | uint32_t(col); }
  template <typename T>
  static const T* Lookup(const QHash<uint64_t, T>& map, int col, int row);
  void Refresh(int col, int row);
  void ForwardSignals();

  void HeaderChanged();

  CellModel cells_;
  SpreadHeaderCells header_;
  QHash<uint64_t, SpreadCellFormat> formats_;
  QHash<uint64_t, bool> locks_;
  QHash<uint64_t, int64_t> backColors_, foreColors_;  // whole rows, columns, sheet
  QHash<uint64_t, int> alignments_;                   // whole rows, columns, sheet
  bool editable_ = true;
  SpreadRowColors rowColors_;
  QHash<int, SpreadCellPictures> pictures_;
  QSet<int> boldHeaders_;
  mutable QHash<int, bool> datesWithTime_;  // by column; emptied when a text changes
};

// A number text as a number cell shows it (decimals -1: unchanged; a text that is no number too).
QString NumberCellText(const QString& text, int decimals, bool thousands);
// 0 unchecked, 1 checked, 2 the third state, from a check-box cell's stored text.
int CheckCellState(const QString& text);

// Letter name of a 1-based column: A to Z, AA to ZZ, then AAA on.
QString ColumnLetters(int col);

}  // namespace ui
