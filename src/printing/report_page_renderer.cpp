// DrawGridPage: one page of a paginated grid report, in twips on the surface: the title, the
// unit line with the page number, the column band's headers (equal neighbours merged), the row
// band's cells, a frame round the grid and the footer.

#include <QStringList>

#include "frame/mdi_frame.h"
#include "platform/automation/format.h"
#include "platform/automation/vb_dates.h"
#include "platform/graphics/units.h"
#include "printing/draw_surface.h"
#include "printing/frm_preview.h"
#include "printing/report_layout.h"

namespace printing {
namespace {

QString FramePane(int pane) {
  return frame::MDIFrm::Exists() ? frame::MDIFrm::Instance().PaneText(pane) : QString();
}

}  // namespace

double FrmPreview::RowHeightOf(long row) const {
  return row >= 0 && size_t(row) < reportRowHeights_.size() ? reportRowHeights_[size_t(row)] : RowHeight;
}

void FrmPreview::DrawGridPage(DrawSurface& s) {
  const double z = Zoom;
  auto mm = [](double v) { return graphics::Millimetres(v).ToTwips().value; };
  const double Lm = LeftMargin, Tm = TopMargin, Rm = RightMargin, PW = PageWidth;
  const double rowH = RowHeight * z;

  // 1. Title, centred over the printable width.
  s.FontName = QStringLiteral("黑体");
  s.FontBold = true;
  s.FontSize = 20 * z;
  s.CurrentX = mm((Lm + PW - Rm) / 2) * z - s.TextWidth(GridHeaderStr) / 2;
  s.CurrentY = mm(Tm) * z;
  const double titleHeight = s.TextHeight(GridHeaderStr);
  s.Print(GridHeaderStr);

  // 2, 3. Unit line and page number.
  const double y0 = mm(Tm + 5) * z + titleHeight;
  s.FontName = QStringLiteral("宋体");
  s.FontBold = false;
  s.FontSize = 9 * z;
  s.CurrentX = mm(Lm) * z;
  s.CurrentY = y0;
  s.Print(QStringLiteral("单位名称：") + FramePane(frame::kCompanyPane));
  const QString pageText = QStringLiteral("第%1页").arg(PageNO + 1);
  s.CurrentX = mm(PW - Rm) * z - s.TextWidth(pageText);
  s.CurrentY = y0;
  s.Print(pageText);

  // 4, 5. The grid of the page's column band.
  double X = mm(Lm + 1) * z;
  const double Y = mm(Tm + 20) * z;
  s.DrawStyle = 0;
  s.DrawWidth = 1;
  s.ForeColor = 0;
  const long bands = colHeaderItems_.empty() ? 1 : colHeaderItems_.back().PageNum + 1;
  const long band = bands > 0 ? PageNO % bands : 0;
  double gridBottom = Y + rowH * ColHeaderRows;
  const int count = int(colHeaderItems_.size());
  auto same = [&](int a, int b) {
    return b >= 0 && b < count && colHeaderItems_[a].Text == colHeaderItems_[b].Text &&
           colHeaderItems_[a].PageNum == colHeaderItems_[b].PageNum;
  };
  const std::vector<int>& pageCells = cellIndex_.Of(cellItems_, PageNO);
  for (int i = 0; i < count; ++i) {
    const DrawColHeaderItem& header = colHeaderItems_[i];
    if (header.PageNum != band) continue;
    const double width = header.ColWidth * z;
    X += width;
    const double Xl = X - width;
    const double textLeft = Xl + (width - s.TextWidth(header.Text)) / 2;
    const double textTop = Y + (rowH - s.TextHeight(QStringLiteral("H"))) / 2;
    s.FontBold = true;
    // A header equal to the one before draws the pair; one equal to the next leaves it to the
    // next. A header alone in its run (the only column included) draws itself.
    if (same(i, i - 1)) {
      const double pair = (colHeaderItems_[i - 1].ColWidth + header.ColWidth) * z;
      s.CurrentX = X - pair + (pair - s.TextWidth(header.Text)) / 2;
      s.CurrentY = textTop;
      s.Print(header.Text);
      s.Box(X - pair, Y, X, Y + rowH);
    } else if (!same(i, i + 1)) {
      s.CurrentX = textLeft;
      s.CurrentY = textTop;
      s.Print(header.Text);
      s.Box(Xl, Y, X, Y + rowH);
    }
    s.FontBold = false;

    // The column's cells one under the other, each row as tall as its laid-out lines need, in
    // the list's font at every zoom: a text is never shrunk to fit its row.
    const double innerWidth = (header.ColWidth - 2 * kCellPaddingTwips) * z;
    SetReportFont(s, z);
    const double lineHeight = s.TextHeight(QStringLiteral("H"));
    double T = Y + RowHeight * ColHeaderRows * z;
    for (int c : pageCells) {
      const DrawCellItem& cell = cellItems_[c];
      if (cell.CellCol != i) continue;
      const double height = RowHeightOf(cell.CellRow) * z;
      const int n = int(cell.Lines.size());
      for (int k = 0; k < n; ++k) {
        const double top = T + (height - n * lineHeight) / 2 + k * lineHeight;
        const double lineWidth = s.TextWidth(cell.Lines[k]);
        double left = s.CurrentX;
        switch (cell.AlignHorizontal) {
          case 0: left = Xl + kCellPaddingTwips * z; break;
          case 1: left = X - kCellPaddingTwips * z - lineWidth; break;
          case 2: left = Xl + kCellPaddingTwips * z + (innerWidth - lineWidth) / 2; break;
          default: break;
        }
        s.CurrentX = left;
        s.CurrentY = top;
        s.Print(cell.Lines[k]);
      }
      s.Box(Xl, T, X, T + height);
      T += height;
    }
    gridBottom = T;
  }

  // 6. Frame round the grid, half a millimetre outside.
  const double half = 28.35 * z;
  s.Box(mm(Lm + 0.5) * z, Y - half, X + half, gridBottom + half);

  // 7. Footer, 2 mm under the grid.
  const double footerTop = mm(2) * z + gridBottom;
  s.CurrentX = mm(Lm) * z;
  s.CurrentY = footerTop;
  s.Print(QStringLiteral("打印时间：") + automation::FormatDateTime(automation::Now()).toString());
  const QString operatorText = QStringLiteral("操作员：") + FramePane(frame::kUserPane);
  s.CurrentX = mm(Lm) * z + (mm(PW - Lm - Rm) * z - s.TextWidth(operatorText)) / 2;
  s.CurrentY = footerTop;
  s.Print(operatorText);
  const QString mark = QStringLiteral("【TavrixVantrel】");
  s.CurrentX = mm(PW - Rm) * z - s.TextWidth(mark);
  s.CurrentY = footerTop;
  s.Print(mark);
}

}  // namespace printing
