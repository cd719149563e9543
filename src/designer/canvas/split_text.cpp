/*
 * Reads and rewrites the two texts that hold split positions: a date's comma-separated part widths
 * and a grid's column items joined by '|'. No control is touched here; callers pass a text in and
 * store the one they get back. A nullopt from a step function tells the caller to keep the old
 * text. ResizedDateSplit never refuses: when the outer part cannot absorb the change,
 * SharedDateSplit spreads it over all parts.
 */
#include "designer/canvas/split_text.h"

#include <QStringList>
#include <algorithm>
#include <cmath>

namespace designer {
namespace {

struct ColStyleItemText {
  QString column, code, value;
  QString Head(const QString& item) const { return item.left(item.indexOf(QLatin1Char(':')) + 1); }
};

// Splits "3;1:80" into column "3", code "1" and value "80". An item whose first ':' does not
// follow a ';' comes back empty, so its code never equals "1" and the callers pass over it.
ColStyleItemText ParseItem(const QString& item) {
  const int semi = item.indexOf(QLatin1Char(';'));
  const int colon = item.indexOf(QLatin1Char(':'));
  if (semi < 0 || colon < semi) return {};
  return {item.left(semi), item.mid(semi + 1, colon - semi - 1), item.mid(colon + 1)};
}

QString NumberText(double v) { return QString::number(v, 'g', 15); }

}  // namespace

std::vector<int> SplitNumbers(const QString& ctlSplit) {
  std::vector<int> numbers;
  if (ctlSplit.isEmpty()) return numbers;
  // A part that is no number counts as 0: "40,,30" gives 40, 0, 30.
  for (const QString& part : ctlSplit.split(QLatin1Char(','))) numbers.push_back(part.trimmed().toInt());
  return numbers;
}

std::vector<int> ColumnWidths(const QString& colStyle, int cols) {
  std::vector<int> widths;
  const QStringList items = colStyle.split(QLatin1Char('|'));
  // Goes by column number, not by item order. A column without a width item adds nothing, so the
  // result can be shorter than cols.
  for (int c = 1; c <= cols; ++c) {
    for (const QString& item : items) {
      const ColStyleItemText t = ParseItem(item);
      if (t.code == QLatin1String("1") && t.column.toInt() == c) widths.push_back(t.value.toInt());
    }
  }
  return widths;
}

std::optional<QString> AdjustLastColWidth(const QString& colStyle, int cols, double delta) {
  QStringList items = colStyle.split(QLatin1Char('|'));
  for (QString& item : items) {
    const ColStyleItemText t = ParseItem(item);
    if (t.column != QString::number(cols) || t.code != QLatin1String("1")) continue;
    const double width = t.value.toDouble() + delta;
    // A width of 80 takes a delta of -79 but refuses -79.5.
    if (width < 1) return std::nullopt;
    item = t.Head(item) + NumberText(width);
  }
  return items.join(QLatin1Char('|'));
}

std::optional<QString> DateSplitStep(const QString& ctlSplit, const QString& dateType, int left, int labelWidth,
                                     int moveX, int dx) {
  const QStringList parts = ctlSplit.split(QLatin1Char(','));
  const int a = parts.first().toInt();
  if (dateType.size() == 6 && parts.size() >= 3) {
    const int b = parts[1].toInt(), c = parts.last().toInt();
    // The 2 is the same inset DateSplitHit starts from. With left 100, "40,30,30" and labels 10
    // wide, the first label spans 142 to 152; for dx 3, moveX 145 gives "43,27,30" and moveX 185
    // gives "40,33,27".
    const int firstLabel = left + a + 2;
    if (firstLabel <= moveX && moveX <= firstLabel + labelWidth) {
      if (a + dx > 0 && b - dx > 0) return QStringLiteral("%1,%2,%3").arg(a + dx).arg(b - dx).arg(c);
    } else if (b + dx > 0 && c - dx > 0) {
      return QStringLiteral("%1,%2,%3").arg(a).arg(b + dx).arg(c - dx);
    }
    return std::nullopt;
  }
  if (dateType.size() == 4 && parts.size() >= 2) {
    const int b = ctlSplit.mid(ctlSplit.indexOf(QLatin1Char(',')) + 1).toInt();
    if (a + dx > 0 && b - dx > 0) return QStringLiteral("%1,%2").arg(a + dx).arg(b - dx);
  }
  return std::nullopt;
}

std::optional<QString> GridSplitStep(const QString& colStyle, int cols, int border, int dx) {
  QStringList items = colStyle.split(QLatin1Char('|'));
  int sum = 0;
  for (QString& item : items) {
    const ColStyleItemText t = ParseItem(item);
    if (t.code != QLatin1String("1")) continue;
    const int w = t.value.toInt();
    sum += w;
    // The sum uses widths from before the change. For "1;1:50|2;1:60|3;1:40", border 110 and dx 5,
    // column 2 becomes 65 and column 3 gives up the same 5 to become 35, so the total stays 150.
    if (sum == border) {
      item = t.Head(item) + QString::number(w + dx);
    } else if (t.column.toInt() == cols) {
      if (w - dx < 1) return std::nullopt;
      item = t.Head(item) + QString::number(w - dx);
    }
  }
  return items.join(QLatin1Char('|'));
}

namespace {

// The parts of a date narrowed by -d pixels together, in proportion to their widths; the outer
// part takes what rounding leaves over.
QString SharedDateSplit(std::vector<int> parts, bool rightSide, int d) {
  const int count = int(parts.size());
  int before = 0;
  // Raising each part to at least 1 first also keeps the divisor below from being 0.
  for (int& w : parts) before += (w = std::max(w, 1));
  const int after = std::max(before + d, count);
  int given = 0;
  for (int& w : parts) given += (w = std::max(1, int(std::lround(double(w) * after / before))));
  int& outer = rightSide ? parts.back() : parts.front();
  // "10,10,10" with d -11 on the right shrinks from 30 to 19: each part rounds to 6, and the last
  // takes the missing pixel, giving "6,6,7".
  outer = std::max(1, outer + after - given);
  QStringList texts;
  for (int w : parts) texts << QString::number(w);
  return texts.join(QLatin1Char(','));
}

}  // namespace

QString ResizedDateSplit(const QString& ctlSplit, bool rightSide, int d) {
  const std::vector<int> parts = SplitNumbers(ctlSplit);
  if (!parts.empty() && (rightSide ? parts.back() : parts.front()) + d < 1) return SharedDateSplit(parts, rightSide, d);
  if (!ctlSplit.contains(QLatin1Char(','))) return QString::number(ctlSplit.toInt() + d);
  if (rightSide) {
    const int comma = ctlSplit.lastIndexOf(QLatin1Char(','));
    return ctlSplit.left(comma + 1) + QString::number(ctlSplit.mid(comma + 1).toInt() + d);
  }
  // The text after the first comma is kept as it stands: "40,30,30" with d 10 on the left becomes
  // "50,30,30".
  const int comma = ctlSplit.indexOf(QLatin1Char(','));
  return QString::number(ctlSplit.left(comma).toInt() + d) + ctlSplit.mid(comma);
}

}  // namespace designer
