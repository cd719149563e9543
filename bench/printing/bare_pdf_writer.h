#pragma once
// The anchor of the PDF benchmarks: pages of 210 × 99 mm drawn straight with QPdfWriter and
// QPainter at 1200 dpi in 宋体 10 pt, with nothing of ours in between.

#include <QFont>
#include <QPainter>
#include <QPdfWriter>

namespace bench_printing {

constexpr double kDotsPerMm = 1200 / 25.4;

// Writes `pages` pages into `file`; drawPage(painter, page) draws one in device dots.
template <class DrawPage>
void WriteBarePdf(const QString& file, int pages, DrawPage drawPage) {
  QPdfWriter writer(file);
  writer.setResolution(1200);
  writer.setPageSize(QPageSize(QSizeF(210, 99), QPageSize::Millimeter));
  writer.setPageMargins(QMarginsF(0, 0, 0, 0));
  QPainter painter(&writer);
  QFont font(QStringLiteral("宋体"));
  font.setPointSizeF(10);
  painter.setFont(font);
  for (int page = 0; page < pages; ++page) {
    if (page > 0) writer.newPage();
    drawPage(painter, page);
  }
}

}  // namespace bench_printing
