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

}  // namespace

void SmartPosition(ElementRow& row, const TemplateRow& templ) {
  const QString name = row.Name();
  const std::optional<graphics::PixelScale> scale = templ.Scale();
  if (!scale) {
    throw TemplateError(templ.blank ? QStringLiteral("模板的缩放比例必须大于零，不能智能定位！")
                                    : QStringLiteral("模板的页宽、页高、图片的像素宽高和缩放比例都必须大于零，不能智能定位！"));
  }
  const double kx = scale->Kx();
  auto mmX = [&](double px) { return scale->HorizontalMillimetres(Pixels(px)).value; };
  auto mmY = [&](double px) { return scale->VerticalMillimetres(Pixels(px)).value; };
  auto geometry = [&row](const char16_t* column) { return row.NumberOr(QString::fromUtf16(column), 0); };

  const double width = mmX(geometry(u"M宽度"));
  const double height = mmY(geometry(u"M高度"));
  const double top = mmY(geometry(u"M顶边距"));
  const double left = mmX(geometry(u"M左边距"));

  // Work out the spacing first, so that a refusal leaves the row as it was.
  const QString kind = row.Kind();
  std::optional<Variant> spacing;
  if (kind == k日期) {
    const QString split = row.Text(QStringLiteral("MT5"));
    QStringList parts;
    if (!split.isEmpty()) {
      for (const QString& part : split.split(QLatin1Char(','))) {
        const std::optional<double> px = automation::ParseNumber(part);
        if (!px) throw TemplateError(Refusal(name, QStringLiteral("的日期间隔\"%1\"不是数字").arg(split)));
        parts << automation::NumberToString(graphics::RoundToHundredths(*px / kx));
      }
    }
    spacing = Variant(parts.join(QLatin1Char(',')));
  } else if (kind == k金额明细) {
    const double places = row.NumberOr(QStringLiteral("MT4"), 0) - row.NumberOr(QStringLiteral("MT3"), 0) + 1;
    if (places < 1) throw TemplateError(Refusal(name, QStringLiteral("的最高位低于最低位")));
    spacing = Variant(graphics::RoundToHundredths(width / places));
  } else if (kind == k间隔框) {
    const double labelMm = row.NumberOr(QStringLiteral("MT7"), 0) / kx;
    if (row.NumberOr(QStringLiteral("MT1"), 0) == 0) {
      const double places = row.NumberOr(QStringLiteral("MT4"), 0) - row.NumberOr(QStringLiteral("MT3"), 0) + 1;
      if (places < 1) throw TemplateError(Refusal(name, QStringLiteral("的最高位低于最低位")));
      spacing = Variant(graphics::RoundToHundredths((width - places * labelMm) / places));
    } else {
      const double boxes = row.NumberOr(QStringLiteral("MT2"), 0);
      if (boxes < 1) throw TemplateError(Refusal(name, QStringLiteral("的编码个数必须大于零")));
      spacing = Variant(graphics::RoundToHundredths((width - (boxes - 1) * labelMm) / boxes));
    }
  }

  row.Set(QStringLiteral("P字体"), Variant(row.Text(QStringLiteral("M字体"))));
  row.Set(QStringLiteral("P字体颜色"), row.Value(QStringLiteral("M字体颜色")));
  row.Set(QStringLiteral("P宽度"), AsText(width));
  row.Set(QStringLiteral("P高度"), AsText(height));
  row.Set(QStringLiteral("P顶边距"), AsText(top));
  row.Set(QStringLiteral("P左边距"), AsText(left));
  if (spacing) row.Set(QStringLiteral("P字符间隔"), *spacing);
}

}  // namespace template_model
