#include "elements/grid/model/grid_value.h"

namespace elements {

namespace {

// A row or column number as the packed text writes it: plain decimal digits.
int ReadIndex(QStringView text) {
  if (text.isEmpty() || text.size() > 4) return -1;
  int n = 0;
  for (QChar c : text) {
    if (c < u'0' || c > u'9') return -1;
    n = n * 10 + (c.unicode() - u'0');
  }
  return n;
}

}  // namespace

QString StorableCellValue(const QString& value) {
  if (!value.contains(u'|')) return value;
  QString v = value;
  return v.replace(u'|', u'｜');
}

QString PackGridValue(int rows, int cols, const std::function<QString(int row, int col)>& cellValue) {
  if (rows < 1 || cols < 1) return {};
  QString s;
  for (int r = 1; r <= rows; ++r)
    for (int c = 1; c <= cols; ++c) {
      if (!s.isEmpty()) s += u'|';
      s += QString::number(r) + u';' + QString::number(c) + u':' + StorableCellValue(cellValue(r, c));
    }
  return s;
}

std::vector<GridValueItem> UnpackGridValue(const QString& text) {
  std::vector<GridValueItem> items;
  if (text.isEmpty()) return items;
  for (QStringView piece : QStringView(text).split(u'|')) {
    const qsizetype colon = piece.indexOf(u':');
    if (colon < 0) continue;
    const QStringView key = piece.left(colon);
    const qsizetype semicolon = key.indexOf(u';');
    if (semicolon < 0) continue;
    const int row = ReadIndex(key.left(semicolon));
    const int col = ReadIndex(key.mid(semicolon + 1));
    if (!GridIndexInRange(row) || !GridIndexInRange(col)) continue;
    items.push_back({row, col, piece.mid(colon + 1).toString()});
  }
  return items;
}

}  // namespace elements
