#include "printing/report_layout.h"

#include <QHash>
#include <QRegularExpression>
#include <QTextBoundaryFinder>
#include <algorithm>

#include "printing/draw_surface.h"
#include "printing/text_layout.h"

namespace printing {
namespace {

QStringList Paragraphs(const QString& text) {
  // Most cells hold one line: no pattern to run over them.
  if (!text.contains(u'\n') && !text.contains(u'\r')) return text.trimmed().isEmpty() ? QStringList() : QStringList{text};
  static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
  QStringList paragraphs = text.split(lineBreak);
  while (!paragraphs.isEmpty() && paragraphs.back().trimmed().isEmpty()) paragraphs.removeLast();
  return paragraphs;
}

QString TrimmedEnd(const QString& text) {
  qsizetype end = text.size();
  while (end > 0 && text.at(end - 1).isSpace()) --end;
  return text.left(end);
}

// The places after which the paragraph may be broken (Unicode line breaking: after a space,
// between ideographs; never inside a number), its end included.
std::vector<qsizetype> BreakPlaces(const QString& paragraph) {
  std::vector<qsizetype> places;
  QTextBoundaryFinder finder(QTextBoundaryFinder::Line, paragraph);
  for (qsizetype at = finder.toNextBoundary(); at > 0; at = finder.toNextBoundary()) places.push_back(at);
  if (places.empty() || places.back() != paragraph.size()) places.push_back(paragraph.size());
  return places;
}

// The widths of the texts a layout measures in the surface's font, each text laid out once: a
// piece measured for its column's width is measured again as a line otherwise.
class TextWidths {
 public:
  explicit TextWidths(DrawSurface& surface) : surface_(surface) {}
  DrawSurface& Surface() { return surface_; }
  bool SurelyFits(const QString& text, double limit) { return surface_.SurelyFits(text, limit); }
  bool Fits(const QString& line, double limit) { return surface_.SurelyFits(line, limit) || Of(line) <= limit; }
  double Of(const QString& text) {
    auto known = widths_.constFind(text);
    if (known == widths_.cend()) known = widths_.insert(text, surface_.TextWidth(text));
    return *known;
  }

 private:
  DrawSurface& surface_;
  QHash<QString, double> widths_;
};

// The text's lines no wider than `limit`, broken at line-break opportunities only; a piece wider
// than the limit on its own stands on a line of its own, cut between characters only when it is
// wider than `hardLimit`.
QStringList BreakLines(TextWidths& widths, const QString& text, double limit, double hardLimit) {
  QStringList lines;
  for (const QString& paragraph : Paragraphs(text)) {
    if (paragraph.trimmed().isEmpty()) {
      lines << QString();
      continue;
    }
    // A paragraph that surely fits is one line: so is each of its beginnings, which the search
    // below would try one by one.
    if (const QString whole = TrimmedEnd(paragraph); widths.SurelyFits(whole, limit)) {
      lines << whole;
      continue;
    }
    const std::vector<qsizetype> places = BreakPlaces(paragraph);
    qsizetype start = 0;
    size_t next = 0;
    while (start < paragraph.size()) {
      while (next < places.size() && places[next] <= start) ++next;
      // The furthest break whose line still fits; widths grow with the line.
      qsizetype end = -1;
      for (size_t k = next; k < places.size(); ++k) {
        if (!widths.Fits(TrimmedEnd(paragraph.mid(start, places[k] - start)), limit)) break;
        end = places[k];
      }
      if (end < 0) {
        // A piece wider than the line: whole on a line of its own unless no column could hold it.
        end = places[next];
        const QString piece = TrimmedEnd(paragraph.mid(start, end - start));
        if (!widths.Fits(piece, hardLimit))
          end = start + std::max<qsizetype>(1, FittingLine(widths.Surface(), piece, hardLimit).size());
      }
      const QString line = TrimmedEnd(paragraph.mid(start, end - start));
      if (!line.isEmpty()) lines << line;
      start = end;
    }
  }
  return lines;
}

// The width of the widest piece of the text that may not be broken, among the pieces that may be
// wider than `within` twips: those that surely fit in it (or in a piece found wider) are passed
// over unmeasured. 0 when none may be wider.
double WidestPieceBeyond(TextWidths& widths, const QString& text, double within) {
  double widest = 0;
  for (const QString& paragraph : Paragraphs(text)) {
    // A paragraph that surely fits holds no piece that does not.
    if (widths.SurelyFits(paragraph, std::max(widest, within))) continue;
    qsizetype start = 0;
    for (qsizetype end : BreakPlaces(paragraph)) {
      const QString piece = TrimmedEnd(paragraph.mid(start, end - start));
      if (!piece.isEmpty() && !widths.SurelyFits(piece, std::max(widest, within))) widest = std::max(widest, widths.Of(piece));
      start = end;
    }
  }
  return widest;
}

}  // namespace

void SetReportFont(DrawSurface& surface, double zoom) {
  surface.FontName = QStringLiteral("宋体");
  surface.FontBold = false;
  surface.FontSize = kReportFontSize * zoom;
}

std::vector<double> LayOutReport(DrawSurface& surface, double rowHeight, double widestColumn,
                                 std::vector<DrawColHeaderItem>& headers, std::vector<DrawCellItem>& cells) {
  SetReportFont(surface, 1);
  TextWidths widths(surface);
  const double lineHeight = surface.TextHeight(QStringLiteral("H"));
  const auto inColumns = [&](const DrawCellItem& cell) { return cell.CellCol >= 0 && cell.CellCol < long(headers.size()); };

  // A column given no width (hidden) stays so; any other holds its widest piece. Only a piece
  // wider than the column as given can widen it: the others are not measured.
  std::vector<double> widest(headers.size(), 0);
  for (const DrawCellItem& cell : cells) {
    if (!inColumns(cell) || headers[size_t(cell.CellCol)].ColWidth <= 0) continue;
    double& column = widest[size_t(cell.CellCol)];
    const double given = headers[size_t(cell.CellCol)].ColWidth - 2 * kCellPaddingTwips;
    column = std::max(column, WidestPieceBeyond(widths, cell.Text, std::max(column, given)));
  }
  for (size_t i = 0; i < headers.size(); ++i) {
    const double needed = std::min(widest[i] + 2 * kCellPaddingTwips, widestColumn);
    if (headers[i].ColWidth > 0 && headers[i].ColWidth < needed) headers[i].ColWidth = needed;
  }

  std::vector<double> heights;
  for (DrawCellItem& cell : cells) {
    if (cell.CellRow < 0) continue;
    if (size_t(cell.CellRow) >= heights.size()) heights.resize(size_t(cell.CellRow) + 1, rowHeight);
    cell.Lines.clear();
    if (!inColumns(cell)) continue;
    const double inner = headers[size_t(cell.CellCol)].ColWidth - 2 * kCellPaddingTwips;
    if (inner > 0) cell.Lines = BreakLines(widths, cell.Text, inner, std::max(inner, widestColumn - 2 * kCellPaddingTwips));
    double& height = heights[size_t(cell.CellRow)];
    height = std::max(height, cell.Lines.size() * lineHeight + 2 * kCellPaddingTwips);
  }
  return heights;
}

}  // namespace printing
