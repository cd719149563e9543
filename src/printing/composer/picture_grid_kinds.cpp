// Pictures, codes and grids.
#include "printing/composer/element_context.h"
#include "printing/composer/element_kinds.h"

#include "elements/digit_positions.h"
#include "elements/picture/code_element.h"
#include "printing/symbol_picture.h"

#include <unordered_map>

namespace printing {

namespace {

// The print form of a code element's symbol: one bit a pixel, a bar code's captions as text. Pages
// printed while the symbol stays the same share one picture; a redrawn symbol (a new value) has
// a new number and so gets a picture of its own. A bar code is printed from its bars, without
// its screen picture, which a hidden element does not draw.
automation::ObjectRef CodePicture(const elements::SCode& code) {
  const qint64 number = code.SymbolNumber();
  if (number == 0) return nullptr;  // the value made no symbol
  // Each element's last symbol and its picture; a number is never reused by another symbol.
  static std::unordered_map<const elements::SCode*, std::pair<qint64, automation::ObjectRef>> last;
  auto& [key, picture] = last[&code];
  if (picture && key == number) return picture;
  picture = code.CodeType() == 0 ? SymbolPicture::Create(code.SymbolImage(), true)
                                 : SymbolPicture::CreateBarCode(code.BarSymbol(), code.font(), Qt::black);
  key = number;
  return picture;
}

// What a picture or code element prints. A code hands over its symbol at one pixel a module,
// not its screen drawing, so the renderer can give each module whole printer dots; a picture
// its Image. Held by reference: never copied per page. No picture draws nothing.
automation::ObjectRef PrintedPicture(const ElementContext& e) {
  if (const auto* code = dynamic_cast<const elements::SCode*>(&e.Control())) return CodePicture(*code);
  const automation::Variant image = e.Member(QStringLiteral("Image"));
  return image.isObject() ? image.rawObject() : nullptr;
}

}  // namespace

void DrawPictureKind(ElementContext& e) {
  const PrintRect r = e.KindRect();
  ComposedPicture item;
  item.Image = PrintedPicture(e);
  item.X = Single(r.left);
  item.Y = Single(r.top);
  item.Width = Single(r.width);
  item.Height = Single(r.height);
  item.CtlName = e.CtlName();
  item.PageNum = e.PageNum();
  e.page.pictures.push_back(item);
}

void DrawGridKind(ElementContext& e) {
  // Always the row's geometry: twips × print size ÷ screen size ÷ 15.
  const PrintRect r = e.RowRect();
  const double screenWidth = e.Number(QStringLiteral("M宽度"));
  const double screenHeight = e.Number(QStringLiteral("M高度"));
  if (screenWidth == 0 || screenHeight == 0) return;  // no scale: nothing to print
  const auto across = [&](double twips) { return twips * r.width / screenWidth / 15; };
  const auto down = [&](double twips) { return twips * r.height / screenHeight / 15; };
  const QString name = e.name;
  const long rows = RoundHalfEven(e.MemberNumber(QStringLiteral("Rows")));
  for (long row = 1; row <= rows; ++row) {
    const long cols = RoundHalfEven(e.MemberNumber(QStringLiteral("Cols")));
    for (long col = 1; col <= cols; ++col) {
      const QString kind = e.MemberText(QStringLiteral("CellClass"), {col});
      const bool money = kind == QStringLiteral("金额明细");
      if (!money && kind != QStringLiteral("编辑框") && kind != QStringLiteral("下拉框")) continue;
      QString text = e.MemberText(QStringLiteral("CellText"), {row, col});
      const double left = r.left + across(e.MemberNumber(QStringLiteral("CellLeft"), {row, col}));
      const double top = r.top + down(e.MemberNumber(QStringLiteral("CellTop"), {row, col}));
      const double height = down(e.MemberNumber(QStringLiteral("CellHeight"), {row, col}));
      const auto add = [&](const QString& t, double x, double width, long v, long h, long style) {
        DrawTextItem item = e.Text(t, {x, top, width, height});
        item.AlignVertical = v;
        item.AlignHorizontal = h;
        item.TextStyle = style;
        item.CtlName = name;  // grid cells are named in every composer
        e.page.texts.push_back(item);
      };
      if (!money) {
        // The text keeps from the cell's left line the 2 pixels it keeps on screen, at the element's
        // scale from screen to paper.
        const double padding = across(2 * 15);
        add(text, left + padding, across(e.MemberNumber(QStringLiteral("CellWidth"), {row, col})) - padding,
            RoundHalfEven(e.MemberNumber(QStringLiteral("AlignV"), {col})),
            RoundHalfEven(e.MemberNumber(QStringLiteral("AlignH"), {col})),
            RoundHalfEven(e.MemberNumber(QStringLiteral("TextStyle"), {col})));
        continue;
      }
      // Money boxes follow the width ratio, as the cell's left edge does, so they stay on the
      // printed boxes when the element is stretched unevenly.
      const double box = Single(across(e.MemberNumber(QStringLiteral("SpaceWidth"), {col})));
      const int max = int(e.MemberNumber(QStringLiteral("max"), {col}));
      const QString value = e.MemberText(QStringLiteral("CellValue"), {row, col});
      if (AmountOverflows(value, max)) {
        // Never the amount cut or its raw text a character a box: "#" in every box, and a warning.
        e.page.overflows << OverflowLine(name, value);
        text = QString(elements::BoxCount(max, int(e.MemberNumber(QStringLiteral("min"), {col}))), u'#');
      }
      for (int k = 0; k < text.size(); ++k) add(text.mid(k, 1), left + k * box, box, 2, 2, 1);
    }
  }
}

}  // namespace printing
