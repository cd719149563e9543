#include "elements/grid/model/col_style.h"

#include "elements/grid/model/grid_value.h"

namespace elements {

int ColStyleColumnNumber(QStringView colPart) {
  if (colPart.isEmpty() || colPart.size() > 3) return -1;
  if (colPart.size() > 1 && colPart.front() == u'0') return -1;
  int n = 0;
  for (QChar c : colPart) {
    if (c < u'0' || c > u'9') return -1;
    n = n * 10 + (c.unicode() - u'0');
  }
  return GridIndexInRange(n) ? n : -1;
}

ColStyleReader::ColStyleReader(const QString& text) {
  if (text.isEmpty()) return;
  for (QStringView piece : QStringView(text).split(u'|')) {
    const qsizetype semicolon = piece.indexOf(u';');
    const qsizetype colon = piece.indexOf(u':');
    if (semicolon < 0 || colon < semicolon) continue;
    ColStyleItem item{piece.left(semicolon).toString(), piece.mid(semicolon + 1, colon - semicolon - 1).toString(),
                      piece.mid(colon + 1).toString()};
    const int col = ColStyleColumnNumber(item.col);
    if (col >= 0) {
      if (byCol_.size() <= size_t(col)) byCol_.resize(col + 1);
      byCol_[col].push_back(int(items_.size()));
    }
    items_.push_back(std::move(item));
  }
}

std::vector<const ColStyleItem*> ColStyleReader::ItemsOf(int col) const {
  std::vector<const ColStyleItem*> out;
  if (col < 0 || size_t(col) >= byCol_.size()) return out;
  for (int i : byCol_[col]) out.push_back(&items_[i]);
  return out;
}

std::optional<QString> ColStyleReader::Value(int col, const QString& code) const {
  if (col < 0 || size_t(col) >= byCol_.size()) return std::nullopt;
  for (int i : byCol_[col])
    if (items_[i].code == code) return items_[i].value;
  return std::nullopt;
}

QString ColStyleValue(const QString& colStyle, int col, const QString& code) {
  return ColStyleReader(colStyle).Text(col, code);
}

}  // namespace elements
