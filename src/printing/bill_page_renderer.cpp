// DrawBillPage: one page of a bill (or of one bill of a run) from the display lists, in list
// order over the template's background when the bill prints it: texts, then lines and rectangles,
// then circles, then pictures, each over the earlier.
// Frames, lines and pictures are placed in device units (1/96 inch, whole pixels on screen);
// text is laid out in twips at 56.7 a millimetre and measured on the surface.

#include <QStringList>

#include "elements/picture/picture_object.h"
#include "platform/graphics/units.h"
#include "printing/draw_surface.h"
#include "printing/frm_preview.h"
#include "printing/symbol_picture.h"
#include "printing/text_layout.h"

namespace printing {
namespace {

constexpr long kSelectedColor = 255;  // red, BGR

}  // namespace

void FrmPreview::DrawBillPage(DrawSurface& s, bool NowPrint) {
  const double zoom = Zoom;
  // Millimetres to device units at 100 %, whole on the screen.
  auto px = [&](double mm) { return s.Device(graphics::Millimetres(mm).ToScreenPixels().value); };
  auto z = [&](double units) { return s.Device(units * zoom); };
  const double S = zoom * graphics::kTextTwipsPerMillimetre;
  const QPen dotted = MakePen(0, 2, 0);
  auto framePen = [&](bool selected) { return selected && !NowPrint ? MakePen(kSelectedColor, 2, 0) : dotted; };

  // 0. The template's background, under everything, where the page lies.
  if (!pageBackground_.isNull() && pageBackgroundMm_.width() > 0 && pageBackgroundMm_.height() > 0)
    s.DrawImage(z(px(LeftMargin)), z(px(TopMargin)), z(px(pageBackgroundMm_.width())), z(px(pageBackgroundMm_.height())),
                pageBackground_);

  // 1. Texts.
  for (int k : textIndex_.Of(textItems_, PageNO)) {
    const DrawTextItem& item = textItems_[k];
    if (!item.CtlName.isEmpty() && ModifyNote) {
      const bool selected = SelectedTextIndex >= 0 && SelectedTextIndex < TextCount() &&
                            textItems_[SelectedTextIndex].CtlName == item.CtlName;
      s.Rectangle(z(px(item.X + item.MoveX + LeftMargin)), z(px(item.Y + item.MoveY + TopMargin)),
                  z(px(item.Width + LeftMargin) + px(item.X + item.MoveX)),
                  z(px(item.Height + TopMargin) + px(item.Y + item.MoveY)), framePen(selected));
    }
    s.ForeColor = item.ForeColor;
    s.FontName = item.FontName;
    s.FontSize = item.FontSize * zoom;
    s.FontBold = item.FontBold;
    s.FontItalic = item.FontItalic;
    s.FontStrikethru = item.FontStrikethru;
    s.FontUnderline = item.FontUnderline;

    TextBox box;
    box.width = item.Width * S;
    box.height = item.Height * S;
    box.rowSpace = item.RowSpace * S;
    const QStringList lines = LayOutText(s, item.Text, item.TextStyle, box);

    LogFont font;
    font.Height = LogFontHeight(item.FontHeight, s.FontSize, zoom);
    font.Width = item.FontWidth * zoom;
    font.Escapement = item.TextAngle * 10;
    font.Weight = s.FontBold ? 700 : 400;
    font.Italic = s.FontItalic;
    font.Underline = s.FontUnderline;
    font.StrikeOut = s.FontStrikethru;
    font.FaceName = s.FontName;

    const double T = (item.Y + item.MoveY + TopMargin) * S;
    const double L = (item.X + item.MoveX + LeftMargin) * S;
    auto out = [&](const QString& text) {
      s.TextOut(s.CurrentX / graphics::kTwipsPerPixel, s.CurrentY / graphics::kTwipsPerPixel, text, font, s.ForeColor);
    };
    if (item.TextStyle >= 4) {
      // Distributed: character by character from the box's left edge; a character that would
      // pass the right edge starts the next row.
      const double gap = 3.7 * S * item.ColSpace;
      const double pitch = 3.7 * S * item.RowSpace + s.TextHeight(QStringLiteral("H"));
      double advance = 0;
      int row = 0;
      for (const QChar c : item.Text) {
        const double w = s.TextWidth(QString(c));
        advance += w + gap;
        if (advance > box.width && advance > w + gap) {
          advance = w + gap;
          ++row;
        }
        s.CurrentX = L + advance - w - gap;
        s.CurrentY = T + row * pitch;
        out(QString(c));
      }
      continue;
    }
    const int n = int(lines.size());
    const double P = box.rowSpace + s.TextHeight(QStringLiteral("H"));
    for (int j = 0; j < n; ++j) {
      switch (item.AlignVertical) {
        case 0: s.CurrentY = T + j * P; break;
        case 1: s.CurrentY = T + (box.height - n * P) + j * P; break;
        case 2: s.CurrentY = T + (box.height - n * P) / 2 + j * P; break;
        default: break;
      }
      switch (item.AlignHorizontal) {
        case 0: s.CurrentX = L; break;
        case 1: s.CurrentX = L + (box.width - s.TextWidth(lines[j])); break;
        case 2: s.CurrentX = L + (box.width - s.TextWidth(lines[j])) / 2; break;
        default: break;
      }
      out(lines[j]);
    }
  }

  // 2. Lines and rectangles, always at their own coordinates.
  for (int k : lineIndex_.Of(lineItems_, PageNO)) {
    const DrawLineItem& item = lineItems_[k];
    const double width = item.PenWidth * zoom;
    s.DrawWidth = width >= 1 ? int(RoundHalfEven(width)) : 1;
    s.DrawStyle = int(item.PenStyle);
    if (s.DrawStyle > 0) s.DrawWidth = 1;
    const QPen pen = MakePen(item.PenColor, int(item.PenStyle), s.DrawWidth - 1);
    if (item.Rectangle) {
      s.Rectangle(z(px(item.X1 + LeftMargin)), z(px(item.Y1 + TopMargin)),
                  z(px(item.X1 + LeftMargin) + px(item.X2)), z(px(item.Y1 + TopMargin) + px(item.Y2)), pen);
    } else {
      s.MoveLine(z(px(item.X1 + LeftMargin)), z(px(item.Y1 + TopMargin)), z(px(item.X2 + LeftMargin)),
                 z(px(item.Y2 + TopMargin)), pen);
    }
  }

  // 3. Check-box circles: the radius is the width of "H" in the item's size and weight.
  for (int k : circleIndex_.Of(circleItems_, PageNO)) {
    const DrawCircleItem& item = circleItems_[k];
    s.FontSize = item.FontSize * zoom;
    s.FontBold = item.FontBold;
    const double cx = z(px((item.X2 - item.X1) / 2 + item.X1 + LeftMargin));
    const double cy = z(px((item.Y2 - item.Y1) / 2 + item.Y1 + TopMargin));
    const double r = s.TextWidth(QStringLiteral("H")) / graphics::kTwipsPerPixel;
    s.Ellipse(cx - r, cy - r, cx + r, cy + r, MakePen(item.PenColor, 0, 0));
  }

  // 4. Pictures, stretched into their rectangle; codes at whole device dots a module.
  for (int k : pictureIndex_.Of(pictureItems_, PageNO)) {
    const DrawPictureItem& item = pictureItems_[k];
    if (!item.CtlName.isEmpty() && ModifyNote) {
      const bool selected = SelectedPictureIndex >= 0 && SelectedPictureIndex < PictureCount() &&
                            pictureItems_[SelectedPictureIndex].CtlName == item.CtlName;
      s.Rectangle(z(px(item.X + item.MoveX + LeftMargin - 1)), z(px(item.Y + item.MoveY + TopMargin - 1)),
                  z(px(item.X + item.MoveX) + 2 + px(item.Width + LeftMargin)),
                  z(px(item.Y + item.MoveY) + 2 + px(item.Height + TopMargin)), framePen(selected));
    }
    const auto* picture = dynamic_cast<const elements::StdPicture*>(item.Image.get());
    if (!picture) continue;  // a picture element whose file is missing
    const double x = z(px(item.X + item.MoveX + LeftMargin)), y = z(px(item.Y + item.MoveY + TopMargin));
    const double w = z(px(item.Width)), h = z(px(item.Height));
    if (const auto* symbol = dynamic_cast<const SymbolPicture*>(picture))
      s.DrawSymbol(x, y, w, h, *symbol);
    else
      s.DrawImage(x, y, w, h, picture->image());
  }
}

}  // namespace printing
