/*
 * Replays a composed bill into the preview, one Draw call per stored item, while the overflows
 * list stays behind because BillPageComposer::Run shows it before appending.
 */
#include "printing/composer/composed_page.h"

#include "printing/frm_preview.h"

namespace printing {

void ComposedPage::AppendTo(FrmPreview& preview) const {
  // The casts to long cut any fraction: a font size of 10.5 would go over as 10.
  for (const DrawTextItem& t : texts)
    preview.DrawText(t.Text, t.X, t.Y, t.Width, t.Height, t.FontName, long(t.FontSize), t.FontBold, t.FontItalic,
                     t.FontUnderline, t.FontStrikethru, t.FontHeight, t.FontWidth, t.ForeColor, long(t.TextAngle),
                     t.AlignVertical, t.AlignHorizontal, t.TextStyle, t.RowSpace, t.ColSpace, t.MoveX, t.MoveY,
                     t.CtlName, t.PageNum);
  for (const DrawLineItem& l : lines)
    preview.DrawLine(l.X1, l.Y1, l.X2, l.Y2, l.PenColor, l.PenStyle, l.PenWidth, l.Rectangle, l.MoveX, l.MoveY,
                     l.CtlName, l.PageNum);
  for (const DrawCircleItem& c : circles)
    preview.DrawCircle(c.X1, c.Y1, c.X2, c.Y2, c.FontSize, c.FontBold, c.PenColor, c.MoveX, c.MoveY, c.CtlName,
                       c.PageNum);
  // ComposedPicture holds no move offsets, so zeros stand where the other calls pass MoveX and
  // MoveY.
  for (const ComposedPicture& p : pictures)
    preview.DrawPicture(p.Image, p.X, p.Y, p.Width, p.Height, 0, 0, p.CtlName, p.PageNum);
}

}  // namespace printing
