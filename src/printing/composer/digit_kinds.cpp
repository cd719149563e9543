// Money in digit boxes, characters in cells and the check box: one item per character or mark.
#include "printing/composer/element_context.h"
#include "printing/composer/element_kinds.h"

#include "elements/digit_positions.h"

namespace printing {

namespace {

// Centred on one line, shrunk to fit: how every character of these kinds is laid.
DrawTextItem Centred(const ElementContext& e, const QString& text, const PrintRect& box) {
  DrawTextItem item = e.Text(text, box);
  item.AlignVertical = 2;
  item.AlignHorizontal = 2;
  item.TextStyle = 1;
  return item;
}

}  // namespace

bool AmountOverflows(const QString& value, int max) {
  const std::optional<elements::Amount> amount = elements::SplitAmount(value);
  // A zero shows as blank or "0" boxes, never cut.
  return amount && amount->value.toDouble() != 0 && elements::AmountOverflows(*amount, max);
}

QString OverflowLine(const QString& element, const QString& value) {
  return QStringLiteral("%1（%2）").arg(element, value);
}

void DrawMoneyKind(ElementContext& e) {
  const double screenHeight = e.Number(QStringLiteral("M高度"));
  if (screenHeight == 0) return;  // no caption share can be formed: nothing to print
  // One source per variant: the row's box, or the live control's after "BeforePrint".
  const PrintRect box = e.KindRect();
  const double share = e.Number(QStringLiteral("MT2")) / screenHeight;  // the caption row's part of the height
  const double pitch = e.MemberNumber(QStringLiteral("PrtChrSpace"));
  QString text = e.MemberText(QStringLiteral("Text"));
  if (!text.isEmpty()) {
    const QString value = e.MemberText(QStringLiteral("Value"));
    // The highest box is read only for an amount.
    if (elements::SplitAmount(value) && AmountOverflows(value, int(e.MemberNumber(QStringLiteral("max"))))) {
      e.page.overflows << OverflowLine(e.name, value);
      text.fill(u'#');
    }
  }
  for (int i = 0; i < text.size(); ++i)
    e.page.texts.push_back(Centred(e, text.mid(i, 1),
                                   {box.left + i * pitch, box.top + box.height * share, pitch, box.height * (1 - share)}));
}

void DrawCellsKind(ElementContext& e) {
  const double screenWidth = e.Number(QStringLiteral("M宽度"));
  if (!(screenWidth > 0)) return;
  const PrintRect box = e.KindRect();
  const double cell = e.MemberNumber(QStringLiteral("PrtChrSpace"));
  const double step = cell + e.Number(QStringLiteral("MT7")) * e.MemberNumber(QStringLiteral("PrtWidth")) / screenWidth;
  const bool moneyStyle = e.Number(QStringLiteral("MT1")) == 0;
  const QString text = e.MemberText(QStringLiteral("Text"));
  const QString cross = QStringLiteral("×");
  for (int i = 0; i < text.size(); ++i) {
    const PrintRect r{box.left + i * step, box.top, cell, box.height};
    DrawTextItem item = Centred(e, text.mid(i, 1), r);
    if (!moneyStyle || item.Text != cross) {
      e.page.texts.push_back(item);
      continue;
    }
    // A struck-out place of the money style prints as a circled cross.
    item.FontSize = RoundHalfEven(e.font.Size * 1.2);
    e.page.texts.push_back(item);
    DrawCircleItem circle;
    circle.X1 = Single(r.left);
    circle.Y1 = Single(r.top);
    circle.X2 = Single(r.left + cell);
    circle.Y2 = Single(r.top + r.height);
    circle.FontSize = Single(e.font.Size * 1.1);
    circle.FontBold = e.font.Bold;
    circle.PenColor = item.ForeColor;
    circle.CtlName = item.CtlName;
    circle.PageNum = item.PageNum;
    e.page.circles.push_back(circle);
  }
}

void DrawCheckKind(ElementContext& e) {
  e.page.texts.push_back(Centred(e, e.MemberText(QStringLiteral("Text")), e.KindRect()));
}

}  // namespace printing
