/*
 * Turns an element's canvas geometry in pixels into the print geometry in millimetres held by the
 * same row. Full positioning, re-spacing after a cell change and shifting a pasted copy all change
 * the caller's row in place. The first two share one spacing calculation and differ in where the
 * pixel ratio comes from: the template's scale or the element's own widths. Whatever can refuse is
 * worked out before the first write, so a refused row stays unchanged.
 */
#include "template/model/smart_position.h"

#include <QStringList>

#include "platform/automation/conversions.h"
#include "template/model/element_kinds.h"
#include "template/model/template_error.h"

namespace template_model {

namespace {

using automation::Variant;
using graphics::Pixels;

// The text of a rounded number as CStr gives it: 52.5, not 52.50.
Variant AsText(double mm) { return Variant(automation::NumberToString(mm)); }

QString Refusal(const QString& element, const QString& what) {
  return QStringLiteral("控件\"%1\"%2，不能智能定位！").arg(element, what);
}

// The spacing of an element's cells in a print box `printWidth` millimetres wide, with
// `pixelsPerMm` canvas pixels to a millimetre across: one digit box of a 金额明细, one cell of a
// 间隔框 without the label gap after it, the width of each part of a 日期. No value for another
// kind; a refusal (the reason, after the element's name) for cells that cannot be laid.
struct CellSpacingResult {
  // Empty together with an empty refusal means the kind has no cells. A date without parts still
  // has a value, the empty text.
  std::optional<Variant> value;
  QString refusal;
};

// pixelsPerMm is a divisor here, so the caller must make sure it is above zero.
CellSpacingResult CellSpacing(const ElementRow& row, double printWidth, double pixelsPerMm) {
  const QString kind = row.Kind();
  if (kind == k日期) {
    const QString split = row.Text(QStringLiteral("MT5"));
    QStringList parts;
    if (!split.isEmpty()) {
      // Each part is converted by itself and printWidth plays no role: "80,60,60" at 4 pixels to a
      // millimetre gives "20,15,15". One part that is not a number refuses the whole list.
      for (const QString& part : split.split(QLatin1Char(','))) {
        const std::optional<double> px = automation::ParseNumber(part);
        if (!px) return {std::nullopt, QStringLiteral("的日期间隔\"%1\"不是数字").arg(split)};
        parts << automation::NumberToString(graphics::RoundToHundredths(*px / pixelsPerMm));
      }
    }
    return {Variant(parts.join(QLatin1Char(','))), {}};
  }
  if (kind == k金额明细) {
    // Both end places count, hence the + 1: MT3 = -2 and MT4 = 5 make 8 places, so a 60 mm box
    // gives 7.5 mm each. The check that follows also keeps the division from a zero divisor.
    const double places = row.NumberOr(QStringLiteral("MT4"), 0) - row.NumberOr(QStringLiteral("MT3"), 0) + 1;
    if (places < 1) return {std::nullopt, QStringLiteral("的最高位低于最低位")};
    return {Variant(graphics::RoundToHundredths(printWidth / places)), {}};
  }
  if (kind == k间隔框) {
    const double labelMm = row.NumberOr(QStringLiteral("MT7"), 0) / pixelsPerMm;
    // With MT1 at 0 each place has a label gap, the last one too: 10 places with 2 mm gaps in 70
    // mm leave (70 - 20) / 10 = 5 mm.
    if (row.NumberOr(QStringLiteral("MT1"), 0) == 0) {
      const double places = row.NumberOr(QStringLiteral("MT4"), 0) - row.NumberOr(QStringLiteral("MT3"), 0) + 1;
      if (places < 1) return {std::nullopt, QStringLiteral("的最高位低于最低位")};
      return {Variant(graphics::RoundToHundredths((printWidth - places * labelMm) / places)), {}};
    }
    // Here the gaps lie only between boxes, one fewer than the boxes: 10 boxes with 2 mm gaps in
    // 68 mm leave (68 - 18) / 10 = 5 mm.
    const double boxes = row.NumberOr(QStringLiteral("MT2"), 0);
    if (boxes < 1) return {std::nullopt, QStringLiteral("的编码个数必须大于零")};
    return {Variant(graphics::RoundToHundredths((printWidth - (boxes - 1) * labelMm) / boxes)), {}};
  }
  return {};
}

// The columns that make the cells of each kind with cells.
const QStringList& CellColumns(const QString& kind) {
  static const QStringList money{QStringLiteral("MT3"), QStringLiteral("MT4")};
  static const QStringList boxes{QStringLiteral("MT1"), QStringLiteral("MT2"), QStringLiteral("MT3"), QStringLiteral("MT4"),
                                 QStringLiteral("MT7")};
  static const QStringList date{QStringLiteral("MT5")};
  static const QStringList none;
  // A kind without cells gets the empty list, so CellsDiffer finds nothing to compare in it.
  return kind == k金额明细 ? money : kind == k间隔框 ? boxes : kind == k日期 ? date : none;
}

}  // namespace

void SmartPosition(ElementRow& row, const TemplateRow& templ, Derived derived) {
  const QString name = row.Name();
  const std::optional<graphics::PixelScale> scale = templ.Scale();
  if (!scale) {
    throw TemplateError(templ.blank ? QStringLiteral("模板的缩放比例必须大于零，不能智能定位！")
                                    : QStringLiteral("模板的页宽、页高、图片的像素宽高和缩放比例都必须大于零，不能智能定位！"));
  }
  auto mmX = [&](double px) { return scale->HorizontalMillimetres(Pixels(px)).value; };
  auto mmY = [&](double px) { return scale->VerticalMillimetres(Pixels(px)).value; };
  auto geometry = [&row](const char16_t* column) { return row.NumberOr(QString::fromUtf16(column), 0); };

  // For a 直线, M宽度 and M高度 place its second end rather than give a size; the conversion per axis is
  // the same.
  const double width = mmX(geometry(u"M宽度"));
  const double height = mmY(geometry(u"M高度"));
  const double top = mmY(geometry(u"M顶边距"));
  const double left = mmX(geometry(u"M左边距"));

  // Work out the spacing first, so that a refusal leaves the row as it was.
  const CellSpacingResult spacing = CellSpacing(row, width, scale->Kx());
  if (!spacing.refusal.isEmpty()) throw TemplateError(Refusal(name, spacing.refusal));

  if (derived == Derived::Everything) {
    row.Set(QStringLiteral("P字体"), Variant(row.Text(QStringLiteral("M字体"))));
    row.Set(QStringLiteral("P字体颜色"), row.Value(QStringLiteral("M字体颜色")));
  }
  row.Set(QStringLiteral("P宽度"), AsText(width));
  row.Set(QStringLiteral("P高度"), AsText(height));
  row.Set(QStringLiteral("P顶边距"), AsText(top));
  row.Set(QStringLiteral("P左边距"), AsText(left));
  // A kind without cells keeps the P字符间隔 it had. A date with an empty MT5 has the empty text
  // written, which clears an earlier spacing.
  if (spacing.value) row.Set(QStringLiteral("P字符间隔"), *spacing.value);
}

// Must stay in step with the Set calls in SmartPosition. P字符间隔 is listed although only kinds with
// cells get it.
const QStringList& SmartPositionColumns(Derived derived) {
  static const QStringList place{QStringLiteral("P宽度"), QStringLiteral("P高度"), QStringLiteral("P顶边距"),
                                 QStringLiteral("P左边距"), QStringLiteral("P字符间隔")};
  static const QStringList everything = QStringList{QStringLiteral("P字体"), QStringLiteral("P字体颜色")} + place;
  return derived == Derived::Everything ? everything : place;
}

bool CellsDiffer(const ElementRow& before, const ElementRow& after) {
  if (before.Kind() != after.Kind()) return true;
  // Null against a value is a difference even where both would read as the same text.
  for (const QString& column : CellColumns(after.Kind()))
    if (before.IsNull(column) != after.IsNull(column) || before.Text(column) != after.Text(column)) return true;
  return false;
}

bool RespaceCells(ElementRow& row) {
  const double printWidth = row.NumberOr(QStringLiteral("P宽度"), 0);
  const double screenWidth = row.NumberOr(QStringLiteral("M宽度"), 0);
  // Written as !(x > 0) so that a NaN width is turned away along with zero and negative ones.
  if (!(printWidth > 0) || !(screenWidth > 0)) return false;
  // A box 200 pixels wide that prints 50 mm wide gives 4 pixels to a millimetre, whatever the
  // template's scale is.
  const CellSpacingResult spacing = CellSpacing(row, printWidth, screenWidth / printWidth);
  // Covers a kind without cells and a refusal alike; the reason is dropped and the caller learns
  // only false.
  if (!spacing.value) return false;
  row.Set(QStringLiteral("P字符间隔"), *spacing.value);
  return true;
}

void ShiftPrintPlace(ElementRow& row, const TemplateRow& templ, int dx, int dy) {
  const std::optional<graphics::PixelScale> scale = templ.Scale();
  if (!scale) {
    throw TemplateError(templ.blank ? QStringLiteral("模板的缩放比例必须大于零，不能定位复制的控件！")
                                    : QStringLiteral("模板的页宽、页高、图片的像素宽高和缩放比例都必须大于零，不能定位复制的控件！"));
  }
  ShiftPrintPlace(row, *scale, dx, dy);
}

void ShiftPrintPlace(ElementRow& row, const graphics::PixelScale& scale, int dx, int dy) {
  const double across = scale.HorizontalMillimetres(Pixels(dx)).value;
  const double down = scale.VerticalMillimetres(Pixels(dy)).value;
  auto shift = [&row](const QString& column, double by) {
    // The sum is rounded again because adding doubles can leave stray decimals. At 4 pixels to a
    // millimetre, a dx of 8 moves 10.5 to 12.5; a negative dx moves left.
    row.Set(column, AsText(graphics::RoundToHundredths(row.NumberOr(column, 0) + by)));
  };
  shift(QStringLiteral("P左边距"), across);
  shift(QStringLiteral("P顶边距"), down);
  if (row.Kind() == k直线) {  // the second end moves with the first
    shift(QStringLiteral("P宽度"), across);
    shift(QStringLiteral("P高度"), down);
  }
}

}  // namespace template_model
