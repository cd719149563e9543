// Lines, rectangles and the text kinds.
#include <QStringList>

#include "printing/composer/element_context.h"
#include "printing/composer/element_kinds.h"

namespace printing {

namespace {

// Adds layout to the common text item. The angle is rounded to a whole number, while the two
// spacings are only cut to single.
DrawTextItem Laid(const ElementContext& e, const QString& text, const PrintRect& box, double angle, long vertical,
                  long horizontal, long style, double rowSpace, double colSpace) {
  DrawTextItem item = e.Text(text, box);
  item.TextAngle = double(RoundHalfEven(angle));
  item.AlignVertical = vertical;
  item.AlignHorizontal = horizontal;
  item.TextStyle = style;
  item.RowSpace = Single(rowSpace);
  item.ColSpace = Single(colSpace);
  return item;
}

}  // namespace

// Takes the row's rectangle in every variant, so a move of the live control does not shift lines
// or rectangles.
void DrawLineKind(ElementContext& e, bool rectangle) {
  DrawLineItem item = e.Line();
  const PrintRect r = e.RowRect();  // a rectangle's X2/Y2 are its width and height
  item.X1 = Single(r.left);
  item.Y1 = Single(r.top);
  item.X2 = Single(r.width);
  item.Y2 = Single(r.height);
  item.PenColor = e.Whole(QStringLiteral("MT3"));
  // The stored style counts from one and the item's from zero: MT1 of 1 gives PenStyle 0.
  item.PenStyle = e.Whole(QStringLiteral("MT1")) - 1;
  item.PenWidth = e.Whole(QStringLiteral("MT2"));
  item.Rectangle = rectangle;
  e.page.lines.push_back(item);
}

void DrawLabelKind(ElementContext& e) {
  const double angle = e.NumberOr(QStringLiteral("MT12"), 0);
  // A label takes its spacing from the row and not from the font; a stored MT15 of 30 becomes 2,
  // and Null or empty stays 0.
  const double rowSpace = e.NumberOr(QStringLiteral("MT15"), 0) / 15;
  const double colSpace = e.NumberOr(QStringLiteral("MT16"), 0) / 15;
  e.page.texts.push_back(Laid(e, e.MemberText(QStringLiteral("Text")), e.KindRect(), angle, e.Whole(QStringLiteral("MT4")),
                              e.Whole(QStringLiteral("MT5")), e.Whole(QStringLiteral("MT7")), rowSpace, colSpace));
}

void DrawEditKind(ElementContext& e) {
  e.page.texts.push_back(Laid(e, e.MemberText(QStringLiteral("Text")), e.KindRect(), 0, e.Whole(QStringLiteral("MT4")),
                              e.Whole(QStringLiteral("MT5")), e.Whole(QStringLiteral("MT7")), e.font.RowSpace,
                              e.font.ColSpace));
}

void DrawDropDownKind(ElementContext& e) {
  // True only for a stored text of no length; Null does not count as empty.
  const auto empty = [&](const char* column) {
    const QString name = QString::fromLatin1(column);
    return !e.row.IsNull(name) && e.row.Text(name).isEmpty();
  };
  double angle = 0, rowSpace = e.font.RowSpace, colSpace = e.font.ColSpace;
  // One empty column of the three keeps angle 0 and the font's spacing. Null columns do not, so
  // with all three Null the font's spacing is replaced by 0.
  if (!empty("MT15") && !empty("MT16") && !empty("MT12")) {
    // MT12 holds the prompt: a prompt that is no number turns nothing; a Null spacing is 0.
    angle = VariantNumber(e.row.Value(QStringLiteral("MT12"))).value_or(0);
    rowSpace = e.NumberOr(QStringLiteral("MT15"), 0);
    colSpace = e.NumberOr(QStringLiteral("MT16"), 0);
  }
  // Alignment sits one column further on than for labels and edit boxes: MT5 and MT6 instead of
  // MT4 and MT5.
  e.page.texts.push_back(Laid(e, e.MemberText(QStringLiteral("Text")), e.KindRect(), angle, e.Whole(QStringLiteral("MT5")),
                              e.Whole(QStringLiteral("MT6")), e.Whole(QStringLiteral("MT7")), rowSpace, colSpace));
}

// Prints the date either as one centred text or as comma-separated parts, each in a box whose
// width comes from the matching entry of PrtChrSpace.
void DrawDateKind(ElementContext& e) {
  const PrintRect box = e.KindRect();
  const QString text = e.MemberText(QStringLiteral("Text"));
  const auto put = [&](const QString& part, const PrintRect& r) { e.page.texts.push_back(Laid(e, part, r, 0, 2, 2, 1, 0, 0)); };
  // With MT1 at 5 the control's ShowLabel is not read at all.
  if (e.Number(QStringLiteral("MT1")) == 5 || e.MemberBool(QStringLiteral("ShowLabel"))) {
    put(text, box);
    return;
  }
  const QString spacing = e.MemberText(QStringLiteral("PrtChrSpace"));
  if (spacing.isEmpty()) return;
  const double screenWidth = e.Number(QStringLiteral("M宽度"));
  if (screenWidth == 0) return;  // no ratio to carry the label gap to paper: nothing to print
  // The label gap in millimetres, by the element's own print-to-screen width ratio (live PrtWidth).
  const double gap = e.Number(QStringLiteral("MT7")) * (e.MemberNumber(QStringLiteral("PrtWidth")) / screenWidth);
  const QStringList widths = spacing.split(QLatin1Char(','));
  const QStringList parts = text.split(QLatin1Char(','));
  double offset = 0;
  // Widths "10,5,5" with a gap of 2 put the parts at offsets 0, 12 and 19. Parts beyond the last
  // width are not printed; widths beyond the last part print nothing but must still be numbers.
  for (int i = 0; i < widths.size(); ++i) {
    // Only a blank last entry is let through; a blank further forward is read as a width like the
    // rest.
    if (widths[i].trimmed().isEmpty() && i == widths.size() - 1) break;  // a trailing ","
    const auto width = VariantNumber(automation::Variant::String(widths[i]));
    // The whole spacing text is reported, not just the entry at fault. Parts before it are already
    // on the page, so the caller must not use the page after the throw.
    if (!width) e.Fail(spacing);
    if (i < parts.size()) put(parts[i], {box.left + offset, box.top, *width, box.height});
    offset += *width + gap;
  }
}

}  // namespace printing
