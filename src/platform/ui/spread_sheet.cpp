/*
 * Presents a sheet's cells to Qt views as a table. The texts and the cells' own attributes live in
 * cells_, whose row 0 and column 0 hold the headers, so a view index is one less than the sheet's
 * row or column; ForwardSignals passes changes on with that shift. Formats, locks, and the colours
 * and alignments of whole rows, columns or the sheet are kept here in maps, and Lookup picks the
 * one that applies. data() puts these together for each role, while user edits come in through
 * setData, which alone emits Edited.
 */
#include "platform/ui/spread_sheet.h"

#include <QFont>
#include <algorithm>

#include <QPixmap>

#include "platform/automation/format.h"
#include "platform/ui/cell_texts.h"

namespace ui {

namespace {

// Codes other than 1 and 2 mean left.
Qt::Alignment AlignmentOfCode(int code) {
  switch (code) {
    case 1:
      return Qt::AlignRight | Qt::AlignVCenter;
    case 2:
      return Qt::AlignHCenter | Qt::AlignVCenter;
    default:
      return Qt::AlignLeft | Qt::AlignVCenter;
  }
}

}  // namespace

QString ColumnLetters(int col) {
  QString letters;
  // There is no digit for zero in this count, hence the c - 1: 26 is Z and 27 is AA. For 28, 27 %
  // 26 gives B, then 27 / 26 = 1 gives A: AB. Zero or less gives an empty text.
  for (int c = col; c > 0; c = (c - 1) / 26) letters.prepend(QChar('A' + (c - 1) % 26));
  return letters;
}

SheetModel::SheetModel(QObject* parent) : QAbstractTableModel(parent) {
  cells_.SetSize(1, 1);
  ForwardSignals();
}

// The cell model speaks in its own rows and columns, one more of each than the view's.
void SheetModel::ForwardSignals() {
  const auto textsChanged = [this] { datesWithTime_.clear(); };
  // These are connected before the end-of-change handlers below, and Qt calls slots in the order
  // of connection. So the cached date answers are gone before a view reads the new texts.
  connect(&cells_, &CellModel::modelReset, this, textsChanged);
  connect(&cells_, &CellModel::rowsInserted, this, textsChanged);
  connect(&cells_, &CellModel::rowsRemoved, this, textsChanged);
  connect(&cells_, &CellModel::dataChanged, this, [this](const QModelIndex& from, const QModelIndex& to) {
    datesWithTime_.clear();
    // A change may span header and data cells and is split in two. From cell (0, 0) to row 3,
    // column 2, the header signal covers sections 0 to 1 and the data signal runs from index (0,
    // 0) to (2, 1).
    if (from.row() == 0) emit headerDataChanged(Qt::Horizontal, std::max(from.column() - 1, 0), to.column() - 1);
    const int top = std::max(from.row(), 1) - 1, left = std::max(from.column(), 1) - 1;
    if (to.row() >= 1 && to.column() >= 1) emit dataChanged(index(top, left), index(to.row() - 1, to.column() - 1));
  });
  // Qt requires the begin call before the data changes and the end call after it, so both halves
  // of each change in cells_ are passed on.
  connect(&cells_, &CellModel::modelAboutToBeReset, this, [this] { beginResetModel(); });
  connect(&cells_, &CellModel::modelReset, this, [this] { endResetModel(); });
  connect(&cells_, &CellModel::rowsAboutToBeInserted, this,
          [this](const QModelIndex&, int first, int last) { beginInsertRows({}, first - 1, last - 1); });
  connect(&cells_, &CellModel::rowsInserted, this, [this] { endInsertRows(); });
  connect(&cells_, &CellModel::rowsAboutToBeRemoved, this,
          [this](const QModelIndex&, int first, int last) { beginRemoveRows({}, first - 1, last - 1); });
  connect(&cells_, &CellModel::rowsRemoved, this, [this] { endRemoveRows(); });
}

QString SheetModel::Text(int col, int row) const {
  if (row == kSpreadHeader) row = 0;
  // The second header row is kept in header_, not in cells_, but obeys the same column limits.
  if (row == kSpreadHeader + 1) return col >= 0 && col < cells_.Cols() ? header_.SecondText(col) : QString();
  if (row < 0 || row >= cells_.Rows() || col < 0 || col >= cells_.Cols()) return {};
  return cells_.Text(row, col);
}

void SheetModel::SetText(int col, int row, const QString& text) {
  if (row == kSpreadHeader + 1) {
    header_.SetSecondText(col, text);
    // cells_ knows nothing of this text, so the change has to be announced here.
    return HeaderChanged();
  }
  cells_.SetText(row == kSpreadHeader ? 0 : row, col, text);
}

void SheetModel::SetHeaderRows(int rows) {
  header_.SetRows(rows);
  HeaderChanged();
}

void SheetModel::AddSpan(const SpreadSpan& span, bool header) {
  header_.AddSpan(span, header);
  // A data span is only stored; no signal goes out for it.
  if (header) HeaderChanged();
}

bool SheetModel::RemoveSpan(int col, int row, bool header) {
  const bool removed = header_.RemoveSpan(col, row, header);
  if (header) HeaderChanged();
  return removed;
}

void SheetModel::HeaderChanged() {
  // Without columns the last section would be -1, so nothing is sent.
  if (MaxCols() > 0) emit headerDataChanged(Qt::Horizontal, 0, MaxCols() - 1);
}

template <typename T>
const T* SheetModel::Lookup(const QHash<uint64_t, T>& map, int col, int row) {
  if (map.isEmpty()) return nullptr;
  // From the narrowest to the widest: the cell, its row, its column, the whole sheet, with -1
  // standing for all. The first entry found is taken whole and not merged with wider ones. With
  // formats set for column 3 and for row 5, cell (3, 5) takes the row's. The pointer lasts only
  // until the map changes.
  for (const uint64_t key : {Key(col, row), Key(-1, row), Key(col, -1), Key(-1, -1)}) {
    const auto found = map.constFind(key);
    if (found != map.cend()) return &*found;
  }
  return nullptr;
}

SpreadCellFormat SheetModel::Format(int col, int row) const {
  const SpreadCellFormat* format = Lookup(formats_, col, row);
  return format ? *format : SpreadCellFormat{};
}

void SheetModel::SetFormat(int col, int row, const SpreadCellFormat& format) {
  formats_.insert(Key(col, row), format);
  Refresh(col, row);
}

bool SheetModel::Locked(int col, int row) const {
  const bool* locked = Lookup(locks_, col, row);
  // An entry of false counts as well: with the whole sheet locked and cell (2, 4) set to false,
  // that cell is open.
  return locked && *locked;
}

void SheetModel::SetLocked(int col, int row, bool locked) {
  locks_.insert(Key(col, row), locked);
  Refresh(col, row);
}

void SheetModel::SetBackColor(int col, int row, int64_t oleColor) {
  // Single cells, headers included, keep their colour in cells_; the map takes only the settings
  // with a negative column or row, which reach over a whole line or the sheet.
  if (col >= 0 && row >= 0) return cells_.SetBackColor(row, col, oleColor);
  backColors_.insert(Key(col, row), oleColor);
  Refresh(col, row);
}

void SheetModel::SetForeColor(int col, int row, int64_t oleColor) {
  if (col >= 0 && row >= 0) return cells_.SetForeColor(row, col, oleColor);
  foreColors_.insert(Key(col, row), oleColor);
  Refresh(col, row);
}

void SheetModel::SetAlignment(int col, int row, int code) {
  if (col >= 0 && row >= 0) return cells_.SetAlignment(row, col, AlignmentOfCode(code));
  // Stored as the code and translated in data(), whereas a single cell gets the Qt alignment at
  // once.
  alignments_.insert(Key(col, row), code);
  Refresh(col, row);
}

void SheetModel::Refresh(int col, int row) {
  if (MaxRows() < 1 || MaxCols() < 1) return;
  // A row or column below 1 stands for all of them. In a sheet of 10 rows, Refresh(3, -1) covers
  // indexes (0, 2) to (9, 2). A place outside the sheet sends nothing, so a setting may be made
  // before its row exists.
  const int top = row < 1 ? 0 : row - 1, bottom = row < 1 ? MaxRows() - 1 : row - 1;
  const int left = col < 1 ? 0 : col - 1, right = col < 1 ? MaxCols() - 1 : col - 1;
  if (top <= bottom && left <= right && bottom < MaxRows() && right < MaxCols())
    emit dataChanged(index(top, left), index(bottom, right));
}

// Both read the texts that exist; the header row and column do not count.
int SheetModel::DataRowCnt() const { return cells_.LastDataRow(); }

int SheetModel::DataColCnt() const { return cells_.LastDataCol(); }

// A table's cells have no children, so a valid parent has no rows.
int SheetModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : MaxRows(); }
int SheetModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : MaxCols(); }

QString NumberCellText(const QString& text, int decimals, bool thousands) {
  // Negative decimals mean the text is shown as written, and so is a text that is no number.
  if (decimals < 0 || text.isEmpty()) return text;
  bool ok = false;
  const double number = text.toDouble(&ok);
  if (!ok) return text;
  // Through Format, as the words of an amount and the printed bill read it: 1448.225 shows
  // 1,448.23 (its decimal value rounded half away from zero), not the Double's 1,448.22.
  QString pattern = thousands ? QStringLiteral("#,##0") : QStringLiteral("0");
  // Two decimals with thousands make the pattern #,##0.00.
  if (decimals > 0) pattern += QLatin1Char('.') + QString(std::min(decimals, 28), QLatin1Char('0'));
  return automation::FormatValue(automation::Variant(number), pattern);
}

int CheckCellState(const QString& text) {
  const QString t = text.trimmed();
  if (t == QStringLiteral("2")) return 2;
  // Any other text counts as checked, such as True or -1. The result also serves as an index into
  // the states in data(), so it must stay within 0 to 2.
  return t.isEmpty() || t == QStringLiteral("0") || t.compare(QStringLiteral("False"), Qt::CaseInsensitive) == 0 ? 0 : 1;
}

void SheetModel::RefreshRows(int first, int last) {
  first = std::max(first, 1);
  last = std::min(last, MaxRows());
  if (first > last || MaxCols() < 1) return;
  // Only the background is announced, the one role that rowColors_ affects.
  emit dataChanged(index(first - 1, 0), index(last - 1, MaxCols() - 1), {Qt::BackgroundRole});
}

bool SheetModel::DatesWithTime(int col) const {
  // One date with a time changes how the whole column is shown, so the answer is kept per column.
  // Otherwise painting a column without times would read all its rows again for every cell. A
  // change of the texts empties the cache.
  const auto known = datesWithTime_.constFind(col);
  if (known != datesWithTime_.cend()) return *known;
  bool withTime = false;
  for (int row = 1; row <= MaxRows() && !withTime; ++row) withTime = DateTextHasTime(cells_.Text(row, col));
  datesWithTime_.insert(col, withTime);
  return withTime;
}

void SheetModel::SetCellPictures(int col, SpreadCellPictures pictures) {
  // An empty function takes the column's pictures away, and data() goes back to the cell's own
  // decoration.
  if (pictures) pictures_.insert(col, std::move(pictures));
  else pictures_.remove(col);
  Refresh(col, -1);
}

QVariant SheetModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  const int row = index.row() + 1, col = index.column() + 1;
  const QModelIndex cell = cells_.index(row, col);
  switch (role) {
    case Qt::DisplayRole: {
      const SpreadCellFormat* format = formats_.isEmpty() ? nullptr : Lookup(formats_, col, row);
      if (!format) return ShownPart(cells_.Text(row, col));
      switch (format->type) {
        case SpreadCellType::Number:
          return NumberCellText(cells_.Text(row, col), format->decimals, format->thousands);
        case SpreadCellType::Date:
          return DateCellText(cells_.Text(row, col), DatesWithTime(col));
        case SpreadCellType::CheckBox:
          // The state is drawn from CheckStateRole, so the text behind it is not shown beside the
          // box.
          return QVariant();
        default:
          return ShownPart(cells_.Text(row, col));
      }
    }
    case Qt::EditRole:
      // The stored text, not the formatted one, so that an edit does not lose digits hidden by the
      // display.
      return cells_.Text(row, col);
    case Qt::CheckStateRole: {
      const SpreadCellFormat* format = formats_.isEmpty() ? nullptr : Lookup(formats_, col, row);
      if (!format || format->type != SpreadCellType::CheckBox) return {};
      static const Qt::CheckState states[] = {Qt::Unchecked, Qt::Checked, Qt::PartiallyChecked};
      return states[CheckCellState(cells_.Text(row, col))];
    }
    case Qt::TextAlignmentRole: {
      // The cell's own alignment wins over that of its row, column or sheet; with neither, cells_
      // answers.
      if (cells_.Attributes(row, col).alignment) return cells_.data(cell, role);
      if (const int* code = Lookup(alignments_, col, row)) return QVariant::fromValue(AlignmentOfCode(*code));
      return cells_.data(cell, role);
    }
    case Qt::BackgroundRole:
    case Qt::ForegroundRole: {
      const CellAttributes own = cells_.Attributes(row, col);
      const int64_t ownColor = role == Qt::BackgroundRole ? own.backColor : own.foreColor;
      // Negative means not set, as 0 is a colour (black). The cell's own colour comes first, then
      // for backgrounds the one rowColors_ gives, then the line's.
      if (ownColor >= 0) return ColorFromOle(ownColor);
      if (role == Qt::BackgroundRole && rowColors_) {
        if (const int64_t colour = rowColors_(row); colour >= 0) return ColorFromOle(colour);
      }
      const int64_t* line = Lookup(role == Qt::BackgroundRole ? backColors_ : foreColors_, col, row);
      // A negative entry ends the search with no colour: a column set to -1 does not fall back to
      // the sheet's.
      return line && *line >= 0 ? QVariant(ColorFromOle(*line)) : QVariant();
    }
    case Qt::DecorationRole:
      if (const auto found = pictures_.constFind(col); found != pictures_.cend()) return found.value()(col, row);
      return cells_.data(cell, role);
    default:
      return {};
  }
}

bool SheetModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (!index.isValid() || (role != Qt::EditRole && role != Qt::CheckStateRole)) return false;
  const int row = index.row() + 1, col = index.column() + 1;
  QString text = value.toString();
  // The value passed in is not used for a check box; the next state comes from the stored text.
  // From 1 it goes to 2 only with threeState, otherwise to 0, and 2 also goes to 0.
  if (role == Qt::CheckStateRole) {
    // A click goes round the states: unchecked, checked and, with three, the third.
    const int state = CheckCellState(cells_.Text(row, col));
    text = QString::number(state == 0 ? 1 : state == 1 && Format(col, row).threeState ? 2 : 0);
  }
  // An editor closed without a change counts as success but emits no Edited.
  if (text == cells_.Text(row, col)) return true;
  cells_.SetText(row, col, text);
  // Sent after the text is stored, so a listener reads the new one. SetText does not send it,
  // which keeps changes by code apart from the user's.
  emit Edited(col, row);
  return true;
}

Qt::ItemFlags SheetModel::flags(const QModelIndex& index) const {
  if (!index.isValid()) return {};
  Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
  const int row = index.row() + 1, col = index.column() + 1;
  const SpreadCellType type = Format(col, row).type;
  const bool open = editable_ && !Locked(col, row);
  if (type == SpreadCellType::CheckBox) {
    // A check box is toggled and never opened in a text editor, so it gets the checkable flag in
    // place of the editable one. Locked cells can still be selected.
    if (open) flags |= Qt::ItemIsUserCheckable;
  } else if (open && type != SpreadCellType::Static && type != SpreadCellType::Picture) {
    flags |= Qt::ItemIsEditable;
  }
  return flags;
}

void SheetModel::SetBoldHeaders(const QSet<int>& cols) {
  boldHeaders_ = cols;
  if (MaxCols() > 0) emit headerDataChanged(Qt::Horizontal, 0, MaxCols() - 1);
}

QVariant SheetModel::headerData(int section, Qt::Orientation orientation, int role) const {
  // Columns in boldHeaders_ count from 1, sections from 0.
  if (role == Qt::FontRole && orientation == Qt::Horizontal && boldHeaders_.contains(section + 1)) {
    QFont font;
    font.setBold(true);
    return font;
  }
  if (role != Qt::DisplayRole) return {};
  if (orientation == Qt::Vertical) {
    // A row title written into column 0 stands in place of the row's number.
    const QString title = Text(0, section + 1);
    return title.isEmpty() ? QVariant(section + 1) : QVariant(title);
  }
  const QString text = Text(section + 1, 0);
  // A column without a title in row 0 shows its letters, so section 27 reads AB.
  return text.isEmpty() ? ColumnLetters(section + 1) : text;
}

}  // namespace ui
