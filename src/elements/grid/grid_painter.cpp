// The grid's painting: it draws what the last layout left (the lines, the cell texts, the arrows
// and the digits) and the current cell's frame and caret. The design state leaves the surface
// unfilled so the canvas shows through; the fill-in state paints it white.

#include "elements/digit_positions.h"
#include "elements/grid/grid_button.h"
#include "elements/grid/grid_element.h"
#include "elements/grid/model/column_codes.h"
#include "elements/painted_text.h"
#include "platform/graphics/units.h"
#include "elements/paint_panel.h"

#include <QPainter>
#include <cmath>

namespace elements {

namespace {

int Nearest(double x) { return int(std::nearbyint(x)); }  // halves to even
// Twips to whole pixels: rounded to whole twips, then \ 15.
int Px(double twips) { return graphics::Twips(twips).WholePixels(); }
// Twips to the nearest pixel.
int NearestPx(double twips) { return Nearest(graphics::Twips(twips).ToPixels().value); }

}  // namespace

// Text of one edit or drop-down cell into its rectangle, `margin` pixels kept free at the right.
class GridPainter {
 public:
  GridPainter(SGrid& grid, QPainter& p) : g_(grid), p_(p), rowH_(grid.drawing_.rowH) {}

  void TextColumn(const SGrid::LaidColumn& laid) {
    const bool dropDown = laid.type == kDropDownColumn;
    const GridColumn& column = g_.store_.Column(laid.col);
    const QImage& arrow = g_.Code(laid.col, "26") == u"1" && !g_.dropDownPic_.isNull() ? g_.dropDownPic_ : DropDownArrowIcon();
    for (int i = 1; i <= g_.rows_; ++i) {
      const GridCell& cell = g_.store_.Cell(i, laid.col);
      if (!cell.CellValue.isEmpty()) CellText(i, cell, column, dropDown ? 16 : 0);
      if (dropDown && !arrow.isNull()) {
        const int x = Px(laid.left + laid.width - 255);
        const int y = Px(cell.CellTop + (cell.CellHeight - 240) / 2);
        p_.drawImage(QRect(x, y, 16, 16), arrow);
      }
    }
  }

  void MoneyColumn(const SGrid::LaidColumn& laid, const QColor& lineColour) {
    const GridColumn& column = g_.store_.Column(laid.col);
    const int bottom = Px(g_.drawing_.sh - 15);
    if (laid.boxError) {
      // The boxes cannot be laid out: say so in the column instead of dividing by zero.
      p_.setPen(Qt::red);
      DrawCentred(p_, Px(laid.left), 0, Px(laid.left + laid.width), bottom, SGrid::kBoxRangeError);
      return;
    }
    const int n = BoxCount(column.max, column.min);
    const double box = column.SpaceWidth;
    for (int k = 1; k <= n; ++k) {
      const int x = Px(laid.left + k * box);
      switch (SeparatorAfterBox(k, column.max, column.min)) {
        case BoxSeparator::Units:
          p_.fillRect(x, 0, 1, bottom + 1, g_.Status() == SGrid::DesignState ? Qt::green : Qt::red);
          break;
        case BoxSeparator::Group: p_.fillRect(x, 0, 1, bottom + 1, Qt::green); break;
        case BoxSeparator::Dotted: DrawDottedColumn(p_, x, bottom, lineColour); break;
        case BoxSeparator::None: break;
      }
    }
    p_.setFont(g_.font());
    for (int i = 1; i <= g_.rows_ && size_t(i) < laid.digits.size(); ++i) {
      if (!laid.digits[i]) continue;
      const GridCell& cell = g_.store_.Cell(i, laid.col);
      p_.setPen(laid.digits[i] == 2 ? QColor(Qt::red) : ToQColor(g_.ForeColor()));
      for (int k = 1; k <= n && k <= cell.CellText.size(); ++k) {
        const int left = Px((k - 1) * box + cell.CellLeft) + 1;
        const int right = Px(k * box + cell.CellLeft) + 1;
        DrawCentred(p_, left, Px((i - 1) * rowH_), right, Px(i * rowH_), QString(cell.CellText[k - 1]));
      }
    }
  }

 private:
  void CellText(int i, const GridCell& cell, const GridColumn& column, int margin) {
    const int left = Px(cell.CellLeft) + 2;
    const int right = Px(cell.CellLeft + cell.CellWidth) - margin;
    const int rowTop = NearestPx((i - 1) * rowH_);
    int top = rowTop;
    const int bottom = NearestPx(i * rowH_);
    const QPaintDevice* device = p_.device();
    QFont font = g_.font();
    const double base = font.pointSizeF();
    FittedSize fitted;
    switch (column.TextStyle) {
      case 0:
        fitted = {true, base, int(WrapLines(cell.CellText, font, device, right - left).size()) * PaintedLineHeight(font, device)};
        break;
      case 1:
      case 2:
        fitted = FitPaintedText(cell.CellText, font, device, right - left, column.TextStyle == 2, Px(cell.CellHeight) - 2, base);
        break;
      default: return;
    }
    if (!fitted.fits || column.AlignH < 0 || column.AlignH > 2) return;
    if (column.AlignV == 1) top = top + Px(rowH_) - fitted.textHeight;
    else if (column.AlignV == 2) top = Nearest(top + (Px(rowH_) - fitted.textHeight) / 2.0);
    font.setPointSizeF(fitted.size);
    p_.save();
    p_.setFont(font);
    p_.setPen(ToQColor(g_.ForeColor()));
    p_.setClipRect(QRect(QPoint(left, rowTop), QPoint(right - 1, bottom - 1)));
    const int lineHeight = PaintedLineHeight(font, device);
    int y = top;
    for (const QString& line : WrapLines(cell.CellText, font, device, right - left)) {
      const int w = PaintedTextWidth(font, device, line);
      const int x = column.AlignH == 0 ? left : column.AlignH == 1 ? right - w : left + (right - left - w) / 2;
      p_.drawText(QRect(x, y, w + 1, lineHeight), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, line);
      y += lineHeight;
    }
    p_.restore();
  }

  SGrid& g_;
  QPainter& p_;
  int rowH_;
};

void SGrid::Paint(QPainter& p) {
  const Drawing& d = drawing_;
  if (!d.drawn) return;
  const bool fillIn = Status() == FillInState;
  if (fillIn) p.fillRect(picSource_->rect(), Qt::white);
  const OleColor c = !fillIn ? kRed : isEnabled() ? kDefaultBorderColor : kDisabledLineColor;
  const QColor lineColour = ToQColor(c);
  DrawOutlineTwips(p, 0, 0, d.sw - 15, d.sh - 15, c);
  const int right = Px(d.sw - 15);
  const int bottom = Px(d.sh - 15);
  p.setPen(QPen(lineColour, 0));
  for (int i = 1; i < rows_; ++i) p.drawLine(0, Px(i * d.rowH), right, Px(i * d.rowH));
  for (int x : d.columnLines) p.drawLine(Px(x), 0, Px(x), bottom);

  GridPainter painter(*this, p);
  for (const LaidColumn& laid : d.columns) {
    if (laid.type == kMoneyColumn) painter.MoneyColumn(laid, lineColour);
    else painter.TextColumn(laid);
  }

  if (curRow_ > 0 && curCol_ > 0 && curRow_ <= rows_ && curCol_ <= cols_) {
    const GridCell& cell = store_.Cell(curRow_, curCol_);
    DrawOutlineTwips(p, cell.CellLeft + 15, cell.CellTop + 15, cell.CellLeft + cell.CellWidth - 15,
                     cell.CellTop + cell.CellHeight - 15, kHoverOnColor);
  }
  if (cursorTimer_.isActive() && caretVisible_) DrawCaretImage(p, Px(caretRect_.x()), Px(caretRect_.y()));
}

}  // namespace elements
