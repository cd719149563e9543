#include "platform/ui/cell_model.h"

#include <QColor>
#include <QGuiApplication>
#include <QPalette>
#include <stdexcept>

namespace ui {

QColor ColorFromOle(int64_t oleColor) {
  if (oleColor < 0) return {};
  if (oleColor & 0x80000000) return QColor(Qt::black);
  return QColor(int(oleColor & 0xFF), int((oleColor >> 8) & 0xFF), int((oleColor >> 16) & 0xFF));
}

CellModel::CellModel(QObject* parent) : QAbstractTableModel(parent) {}

void CellModel::SetSize(int rows, int cols) {
  if (rows < 0 || cols < 0) throw std::out_of_range("grid size below zero");
  if (rows == rows_ && cols == cols_) return;
  Materialize();
  beginResetModel();
  std::vector<QString> texts(size_t(rows) * size_t(cols));
  const int keepRows = std::min(rows, rows_), keepCols = std::min(cols, cols_);
  for (int r = 0; r < keepRows; ++r)
    for (int c = 0; c < keepCols; ++c) texts[size_t(r) * cols + c] = std::move(texts_[size_t(r) * cols_ + c]);
  texts_ = std::move(texts);
  for (auto it = attributes_.begin(); it != attributes_.end();) {
    const int r = int(it.key() >> 32), c = int(uint32_t(it.key()));
    it = (r >= rows || c >= cols) ? attributes_.erase(it) : std::next(it);
  }
  rows_ = rows;
  cols_ = cols;
  endResetModel();
}

void CellModel::ResetTexts(int rows, int cols, std::vector<QString> texts) {
  if (rows < 0 || cols < 0 || texts.size() != size_t(rows) * size_t(cols))
    throw std::out_of_range("texts do not fill the grid");
  beginResetModel();
  texts_ = std::move(texts);
  source_ = nullptr;
  covered_.clear();
  attributes_.clear();
  rows_ = rows;
  cols_ = cols;
  endResetModel();
}

void CellModel::ResetSource(int rows, int cols, std::vector<QString> firstRow, TextSource source) {
  if (rows < 1 || cols < 0 || firstRow.size() != size_t(cols)) throw std::out_of_range("texts do not fill the grid");
  beginResetModel();
  texts_ = std::move(firstRow);
  source_ = std::move(source);
  covered_.clear();
  attributes_.clear();
  rows_ = rows;
  cols_ = cols;
  endResetModel();
}

void CellModel::Materialize() {
  if (!source_) return;
  std::vector<QString> texts(size_t(rows_) * size_t(cols_));
  for (int r = 0; r < rows_; ++r)
    for (int c = 0; c < cols_; ++c) texts[size_t(r) * cols_ + c] = Text(r, c);
  texts_ = std::move(texts);
  source_ = nullptr;
  covered_.clear();
}

QString CellModel::Text(int row, int col) const {
  if (!Inside(row, col)) throw std::out_of_range("cell outside the grid");
  if (source_ && row > 0) {
    const auto covered = covered_.constFind(Key(row, col));
    return covered != covered_.cend() ? *covered : source_(row, col);
  }
  return texts_[size_t(row) * cols_ + col];
}

void CellModel::SetText(int row, int col, const QString& text) {
  if (!Inside(row, col)) throw std::out_of_range("cell outside the grid");
  if (source_ && row > 0) covered_.insert(Key(row, col), text);
  else texts_[size_t(row) * cols_ + col] = text;
  Changed(row, col);
}

CellAttributes CellModel::Attributes(int row, int col) const {
  return attributes_.value(Key(row, col));
}

CellAttributes& CellModel::Edit(int row, int col) {
  if (!Inside(row, col)) throw std::out_of_range("cell outside the grid");
  return attributes_[Key(row, col)];
}

void CellModel::SetAlignment(int row, int col, Qt::Alignment alignment) {
  Edit(row, col).alignment = alignment;
  Changed(row, col);
}

void CellModel::SetBackColor(int row, int col, int64_t oleColor) {
  Edit(row, col).backColor = oleColor;
  Changed(row, col);
}

void CellModel::SetForeColor(int row, int col, int64_t oleColor) {
  Edit(row, col).foreColor = oleColor;
  Changed(row, col);
}

void CellModel::SetPicture(int row, int col, const QPixmap& picture) {
  Edit(row, col).picture = picture;
  Changed(row, col);
}

void CellModel::ClearAttributes() {
  attributes_.clear();
  if (rows_ > 0 && cols_ > 0) emit dataChanged(index(0, 0), index(rows_ - 1, cols_ - 1));
}

namespace {

// The entries of rows from `row` on moved by `delta` (insert +1, remove -1: the row's own go).
template <class T>
void ShiftRows(QHash<uint64_t, T>& cells, int row, int delta) {
  QHash<uint64_t, T> moved;
  for (auto it = cells.cbegin(); it != cells.cend(); ++it) {
    const int r = int(it.key() >> 32), c = int(uint32_t(it.key()));
    if (r < row) moved.insert(it.key(), it.value());
    else if (delta > 0 || r > row) moved.insert((uint64_t(uint32_t(r + delta)) << 32) | uint32_t(c), it.value());
  }
  cells = std::move(moved);
}

}  // namespace

void CellModel::ShiftAttributes(int row, int delta) {
  ShiftRows(attributes_, row, delta);
  ShiftRows(covered_, row, delta);
}

void CellModel::InsertRow(int row) {
  if (row < 0 || row > rows_) throw std::out_of_range("row outside the grid");
  if (source_ && row == 0) Materialize();
  beginInsertRows({}, row, row);
  if (!source_) texts_.insert(texts_.begin() + ptrdiff_t(row) * cols_, size_t(cols_), QString());
  ShiftAttributes(row, +1);
  ++rows_;
  endInsertRows();
}

void CellModel::RemoveRow(int row) {
  if (row < 0 || row >= rows_) throw std::out_of_range("row outside the grid");
  if (source_ && row == 0) Materialize();
  beginRemoveRows({}, row, row);
  if (!source_) {
    const auto first = texts_.begin() + ptrdiff_t(row) * cols_;
    texts_.erase(first, first + cols_);
  }
  ShiftAttributes(row, -1);
  --rows_;
  endRemoveRows();
}

void CellModel::SetFixed(int rows, int cols) {
  fixedRows_ = rows;
  fixedCols_ = cols;
  if (rows_ > 0 && cols_ > 0) emit dataChanged(index(0, 0), index(rows_ - 1, cols_ - 1));
}

void CellModel::Changed(int row, int col) {
  const QModelIndex at = index(row, col);
  emit dataChanged(at, at);
}

int CellModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : rows_; }
int CellModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : cols_; }

QVariant CellModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || !Inside(index.row(), index.column())) return {};
  const int row = index.row(), col = index.column();
  const auto found = attributes_.constFind(Key(row, col));
  const CellAttributes* cell = found == attributes_.cend() ? nullptr : &*found;
  switch (role) {
    case Qt::DisplayRole:
      return Text(row, col);
    case Qt::TextAlignmentRole: {
      if (cell && cell->alignment) return QVariant::fromValue(cell->alignment);
      bool number = false;
      Text(row, col).toDouble(&number);
      return QVariant::fromValue(Qt::AlignVCenter | (number ? Qt::AlignRight : Qt::AlignLeft));
    }
    case Qt::BackgroundRole:
      if (cell && cell->backColor >= 0) return ColorFromOle(cell->backColor);
      if (row < fixedRows_ || col < fixedCols_) return QGuiApplication::palette().color(QPalette::Button);
      return {};
    case Qt::ForegroundRole:
      if (cell && cell->foreColor >= 0) return ColorFromOle(cell->foreColor);
      return {};
    case Qt::DecorationRole:
      if (cell && !cell->picture.isNull()) return cell->picture;
      return {};
    default:
      return {};
  }
}

}  // namespace ui
