#include "platform/ui/cell_model.h"

#include <QColor>
#include <QGuiApplication>
#include <QPalette>
#include <algorithm>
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
  texts_.Crop(rows, cols);
  CropKeys(attributes_, rows, cols);
  rows_ = rows;
  cols_ = cols;
  endResetModel();
}

void CellModel::ResetTexts(int rows, int cols, const std::vector<QString>& texts) {
  if (rows < 0 || cols < 0 || texts.size() != size_t(rows) * size_t(cols))
    throw std::out_of_range("texts do not fill the grid");
  SparseTexts sparse;
  for (size_t i = 0; i < texts.size(); ++i)
    if (!texts[i].isEmpty()) sparse.SetText(int(i / size_t(cols)), int(i % size_t(cols)), texts[i]);
  ResetTexts(rows, cols, std::move(sparse));
}

void CellModel::ResetTexts(int rows, int cols, SparseTexts texts) {
  if (rows < 0 || cols < 0) throw std::out_of_range("grid size below zero");
  texts.Crop(rows, cols);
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
  texts_.Clear();
  for (int c = 0; c < cols; ++c) texts_.SetText(0, c, firstRow[size_t(c)]);
  source_ = std::move(source);
  covered_.clear();
  attributes_.clear();
  rows_ = rows;
  cols_ = cols;
  endResetModel();
}

void CellModel::Materialize() {
  if (!source_) return;
  SparseTexts texts;
  ForEachText([&texts](int r, int c, const QString& text) { texts.SetText(r, c, text); });
  texts_ = std::move(texts);
  source_ = nullptr;
  covered_.clear();
}

QString CellModel::Text(int row, int col) const {
  if (!Inside(row, col)) throw std::out_of_range("cell outside the grid");
  if (source_ && row > 0) {
    const auto covered = covered_.constFind(CellKey(row, col));
    return covered != covered_.cend() ? *covered : source_(row, col);
  }
  return texts_.Text(row, col);
}

void CellModel::SetText(int row, int col, const QString& text) {
  if (!Inside(row, col)) throw std::out_of_range("cell outside the grid");
  if (source_ && row > 0) covered_.insert(CellKey(row, col), text);
  else texts_.SetText(row, col, text);
  Changed(row, col);
}

CellAttributes CellModel::Attributes(int row, int col) const {
  return attributes_.value(CellKey(row, col));
}

CellAttributes& CellModel::Edit(int row, int col) {
  if (!Inside(row, col)) throw std::out_of_range("cell outside the grid");
  return attributes_[CellKey(row, col)];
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

void CellModel::ShiftRowAttributes(int row, int delta) {
  ShiftRowKeys(attributes_, row, delta);
  ShiftRowKeys(covered_, row, delta);
}

int CellModel::LastDataRow() const {
  int last = 0;
  const auto see = [&last](int r, int c) {
    if (c >= 1) last = std::max(last, r);
  };
  // Only where the cells are is asked: the grid's own texts are not decoded for it.
  if (!source_) texts_.ForEachUtf8([&see](int r, int c, const char*, qsizetype) { see(r, c); });
  else ForEachText([&see](int r, int c, const QString&) { see(r, c); });
  return last;
}

int CellModel::LastDataCol() const {
  int last = 0;
  const auto see = [&last](int r, int c) {
    if (r >= 1) last = std::max(last, c);
  };
  if (!source_) texts_.ForEachUtf8([&see](int r, int c, const char*, qsizetype) { see(r, c); });
  else ForEachText([&see](int r, int c, const QString&) { see(r, c); });
  return last;
}

void CellModel::InsertRow(int row) {
  if (row < 0 || row > rows_) throw std::out_of_range("row outside the grid");
  if (source_ && row == 0) Materialize();
  beginInsertRows({}, row, row);
  texts_.ShiftRows(row, +1);
  ShiftRowAttributes(row, +1);
  ++rows_;
  endInsertRows();
}

void CellModel::RemoveRows(int row, int count) {
  if (row < 0 || row >= rows_ || count < 0) throw std::out_of_range("row outside the grid");
  count = std::min(count, rows_ - row);
  if (count == 0) return;
  if (source_ && row == 0) Materialize();
  beginRemoveRows({}, row, row + count - 1);
  texts_.RemoveRows(row, count);
  ShiftRowAttributes(row, -count);
  rows_ -= count;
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
  const auto found = attributes_.constFind(CellKey(row, col));
  const CellAttributes* cell = found == attributes_.cend() ? nullptr : &*found;
  switch (role) {
    case Qt::DisplayRole:
      return ShownPart(Text(row, col));
    case Qt::TextAlignmentRole: {
      if (cell && cell->alignment) return QVariant::fromValue(cell->alignment);
      // No number is written in more characters than a cell shows.
      const QString text = Text(row, col);
      bool number = false;
      if (text.size() <= kShownChars) text.toDouble(&number);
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
