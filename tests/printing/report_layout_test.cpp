// The grid report's layout against a typesetter's reckoning, measured text by text: over cells as
// an office's lists hold them (names, amounts, dates, account numbers, remarks of several lines,
// blanks at either end, empty cells) in columns of every kind of width, each column is as wide as
// its widest unbreakable piece (never narrower than given, never wider than the widest column),
// each cell's lines are those a typesetter breaks its text into at that width, and each row is as
// tall as its tallest cell. The layout passes over what surely fits without measuring it; the
// reckoning measures everything.

#include <QImage>
#include <QPainter>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTextBoundaryFinder>
#include <gtest/gtest.h>

#include "printing/draw_surface.h"
#include "printing/report_layout.h"

namespace {

using printing::kCellPaddingTwips;

QString TrimmedEnd(QString text) {
  while (!text.isEmpty() && text.back().isSpace()) text.chop(1);
  return text;
}

// The paragraphs of a cell: split at every line break, blank ones at the end left out.
QStringList Paragraphs(const QString& text) {
  QStringList paragraphs = text.split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
  while (!paragraphs.isEmpty() && paragraphs.back().trimmed().isEmpty()) paragraphs.removeLast();
  return paragraphs;
}

// Where a typesetter may end a line in the paragraph (Unicode line breaking), its end included.
std::vector<qsizetype> Breaks(const QString& paragraph) {
  std::vector<qsizetype> breaks;
  QTextBoundaryFinder finder(QTextBoundaryFinder::Line, paragraph);
  for (qsizetype at = finder.toNextBoundary(); at > 0; at = finder.toNextBoundary()) breaks.push_back(at);
  if (breaks.empty() || breaks.back() != paragraph.size()) breaks.push_back(paragraph.size());
  return breaks;
}

// The widest piece between two breaks of any paragraph, trailing blanks aside.
double MeasuredWidestPiece(printing::DrawSurface& surface, const QString& text) {
  double widest = 0;
  for (const QString& paragraph : Paragraphs(text)) {
    qsizetype start = 0;
    for (qsizetype end : Breaks(paragraph)) {
      widest = std::max(widest, surface.TextWidth(TrimmedEnd(paragraph.mid(start, end - start))));
      start = end;
    }
  }
  return widest;
}

// A typesetter's lines: from each line's start, the line runs to the furthest break before which it
// is no wider than `limit`; a piece wider than that stands alone, cut after the most characters that
// fit only when it is wider than `hardLimit`. A blank paragraph is an empty line.
QStringList TypesetLines(printing::DrawSurface& surface, const QString& text, double limit, double hardLimit) {
  QStringList lines;
  for (const QString& paragraph : Paragraphs(text)) {
    if (paragraph.trimmed().isEmpty()) {
      lines << QString();
      continue;
    }
    const std::vector<qsizetype> breaks = Breaks(paragraph);
    qsizetype start = 0;
    while (start < paragraph.size()) {
      qsizetype end = -1, first = -1;
      for (qsizetype place : breaks) {
        if (place <= start) continue;
        if (first < 0) first = place;
        if (surface.TextWidth(TrimmedEnd(paragraph.mid(start, place - start))) > limit) break;
        end = place;
      }
      if (end < 0) {
        end = first;
        const QString piece = TrimmedEnd(paragraph.mid(start, end - start));
        if (surface.TextWidth(piece) > hardLimit) {
          qsizetype fits = 1;
          while (fits < piece.size() && surface.TextWidth(piece.left(fits + 1)) <= hardLimit) ++fits;
          end = start + fits;
        }
      }
      if (const QString line = TrimmedEnd(paragraph.mid(start, end - start)); !line.isEmpty()) lines << line;
      start = end;
    }
  }
  return lines;
}

// A cell of an office's list: what kind of text its column holds, drawn by `random`.
QString CellText(QRandomGenerator& random, int kind) {
  static const QStringList names = {QStringLiteral("杭州水果摊"), QStringLiteral("宁波书店有限公司"), QStringLiteral("ABC Trading Co., Ltd."),
                                    QStringLiteral("温州鞋厂（鹿城）"), QStringLiteral("Müller GmbH"), QStringLiteral("北京 朝阳 分公司"),
                                    QStringLiteral("①号仓库"), QStringLiteral("office supplies and sundries for the month"),
                                    QStringLiteral("上海浦东发展银行股份有限公司杭州分行营业部"), QStringLiteral("  前导空格"),
                                    QStringLiteral("尾随空格  ")};
  const auto name = [&] { return names[random.bounded(int(names.size()))]; };
  switch (kind) {
    case 0: return name();
    case 1: return QString::number(random.bounded(100000000) / 100.0, 'f', 2);
    case 2: return QStringLiteral("%1,%2.%3").arg(random.bounded(1000)).arg(random.bounded(1000), 3, 10, QLatin1Char('0')).arg(random.bounded(100), 2, 10, QLatin1Char('0'));
    case 3: return QStringLiteral("2016-%1-%2").arg(random.bounded(1, 13), 2, 10, QLatin1Char('0')).arg(random.bounded(1, 29), 2, 10, QLatin1Char('0'));
    case 4: return name() + QStringLiteral("\r\n") + name();
    case 5: return QStringLiteral("6222%1%2").arg(random.bounded(100000000)).arg(random.bounded(100000000));
    case 6: return QString();
    case 7: {
      QString remark;
      for (int k = 0, n = random.bounded(1, 40); k < n; ++k)
        remark += name().left(random.bounded(1, 6)) + (random.bounded(3) ? QString() : QStringLiteral(" "));
      return remark;
    }
    default: return QStringLiteral("备注%1\n\n第二行 %2\n").arg(random.bounded(1000)).arg(random.bounded(1000));
  }
}

TEST(ReportLayout, EachCellBreaksAsATypesetterBreaksItAtItsColumnsWidth) {
  QImage scratch(1, 1, QImage::Format_RGB32);
  QPainter painter(&scratch);
  printing::DrawSurface surface(painter, false);  // as the pagination measures
  // Column widths given (twips): wide, narrower than most texts, hidden, and so on; the widest
  // column a page allows is narrower than the longest texts.
  const double given[] = {1500, 300, 0, 900, 4000, 1200, 600, 2000};
  const int kinds[8][3] = {{0, 7, 6}, {1, 2, 6}, {0, 1, 3}, {3, 3, 6}, {7, 7, 8}, {0, 4, 8}, {5, 1, 2}, {4, 8, 0}};
  constexpr double kRowHeight = 300, kWidestColumn = 3000;
  for (const unsigned seed : {1u, 2u, 3u}) {
    SCOPED_TRACE(testing::Message() << "seed " << seed);
    QRandomGenerator random(seed);
    std::vector<printing::DrawColHeaderItem> headers;
    for (int c = 0; c < 8; ++c) headers.push_back({QStringLiteral("列%1").arg(c + 1), given[c], 0});
    std::vector<printing::DrawCellItem> cells;
    for (int row = 0; row < 300; ++row)
      for (int c = 0; c < 8; ++c) cells.push_back({CellText(random, kinds[c][random.bounded(3)]), row, c, 0, 0, {}});

    const std::vector<double> heights = printing::LayOutReport(surface, kRowHeight, kWidestColumn, headers, cells);

    printing::SetReportFont(surface, 1);
    const double lineHeight = surface.TextHeight(QStringLiteral("H"));
    for (int c = 0; c < 8; ++c) {
      double widest = 0;
      for (const auto& cell : cells)
        if (cell.CellCol == c) widest = std::max(widest, MeasuredWidestPiece(surface, cell.Text));
      const double expected = given[c] == 0 ? 0 : std::max(given[c], std::min(widest + 2 * kCellPaddingTwips, kWidestColumn));
      EXPECT_DOUBLE_EQ(headers[size_t(c)].ColWidth, expected) << "column " << c + 1;
    }
    std::vector<double> tallest(300, kRowHeight);
    for (const auto& cell : cells) {
      const double inner = headers[size_t(cell.CellCol)].ColWidth - 2 * kCellPaddingTwips;
      const QStringList lines =
          inner > 0 ? TypesetLines(surface, cell.Text, inner, std::max(inner, kWidestColumn - 2 * kCellPaddingTwips)) : QStringList();
      EXPECT_EQ(cell.Lines, lines) << "row " << cell.CellRow << " column " << cell.CellCol + 1 << ": " << cell.Text.toStdString();
      tallest[size_t(cell.CellRow)] = std::max(tallest[size_t(cell.CellRow)], lines.size() * lineHeight + 2 * kCellPaddingTwips);
    }
    EXPECT_EQ(heights, tallest);
  }
}

}  // namespace
