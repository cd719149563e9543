#include "printing/report_layout.h"

#include <QRegularExpression>
#include <QTextBoundaryFinder>
#include <algorithm>

#include "printing/draw_surface.h"
#include "printing/text_layout.h"

namespace printing {
namespace {

QStringList Paragraphs(const QString& text) {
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

bool Fits(DrawSurface& surface, const QString& line, double limit) {
  return surface.SurelyFits(line, limit) || surface.TextWidth(line) <= limit;
}

}  // namespace

void SetReportFont(DrawSurface& surface, double zoom) {
  surface.FontName = QStringLiteral("宋体");
  surface.FontBold = false;
  surface.FontSize = kReportFontSize * zoom;
}

QStringList BreakReportLines(DrawSurface& surface, const QString& text, double limit, double hardLimit) {
  QStringList lines;
  for (const QString& paragraph : Paragraphs(text)) {
    if (paragraph.trimmed().isEmpty()) {
      lines << QString();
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
        if (!Fits(surface, TrimmedEnd(paragraph.mid(start, places[k] - start)), limit)) break;
        end = places[k];
      }
      if (end < 0) {
        // A piece wider than the line: whole on a line of its own unless no column could hold it.
        end = places[next];
        const QString piece = TrimmedEnd(paragraph.mid(start, end - start));
        if (!Fits(surface, piece, hardLimit)) end = start + std::max<qsizetype>(1, FittingLine(surface, piece, hardLimit).size());
      }
      const QString line = TrimmedEnd(paragraph.mid(start, end - start));
      if (!line.isEmpty()) lines << line;
      start = end;
    }
  }
  return lines;
}

double WidestPiece(DrawSurface& surface, const QString& text) {
  double widest = 0;
  for (const QString& paragraph : Paragraphs(text)) {
    qsizetype start = 0;
    for (qsizetype end : BreakPlaces(paragraph)) {
      const QString piece = TrimmedEnd(paragraph.mid(start, end - start));
      if (!piece.isEmpty() && !surface.SurelyFits(piece, widest)) widest = std::max(widest, surface.TextWidth(piece));
      start = end;
    }
  }
  return widest;
}

std::vector<double> LayOutReport(DrawSurface& surface, double rowHeight, double widestColumn,
                                 std::vector<DrawColHeaderItem>& headers, std::vector<DrawCellItem>& cells) {
  SetReportFont(surface, 1);
  const double lineHeight = surface.TextHeight(QStringLiteral("H"));
  const auto inColumns = [&](const DrawCellItem& cell) { return cell.CellCol >= 0 && cell.CellCol < long(headers.size()); };

  // A column given no width (hidden) stays so; any other holds its widest piece.
  std::vector<double> widest(headers.size(), 0);
  for (const DrawCellItem& cell : cells)
    if (inColumns(cell) && headers[size_t(cell.CellCol)].ColWidth > 0)
      widest[size_t(cell.CellCol)] = std::max(widest[size_t(cell.CellCol)], WidestPiece(surface, cell.Text));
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
    if (inner > 0) cell.Lines = BreakReportLines(surface, cell.Text, inner, std::max(inner, widestColumn - 2 * kCellPaddingTwips));
    double& height = heights[size_t(cell.CellRow)];
    height = std::max(height, cell.Lines.size() * lineHeight + 2 * kCellPaddingTwips);
  }
  return heights;
}

}  // namespace printing
