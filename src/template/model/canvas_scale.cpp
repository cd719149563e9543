#include "template/model/canvas_scale.h"

#include <QStringList>
#include <cmath>

#include "platform/automation/conversions.h"
#include "template/model/element_kinds.h"

namespace template_model {

namespace {

constexpr double kMillimetresPerInch = 25.4;
constexpr double kPointsPerInch = 72;

// Alike to the single precision a vertical scale is kept in.
bool Near(double a, double b) { return std::abs(a - b) <= 1e-6 * std::max(std::abs(a), std::abs(b)); }

// The columns of a kind that hold lengths in canvas pixels, beyond the geometry.
struct PixelColumn {
  const char16_t* column;
  bool across;
};
std::vector<PixelColumn> KindPixelColumns(const QString& kind) {
  if (kind == k日期) return {{u"MT7", true}};
  if (kind == k金额明细) return {{u"MT2", false}};
  if (kind == k间隔框) return {{u"MT7", true}};
  return {};
}

}  // namespace

double TextZoom(const TemplateRow& templ, double screenDpi) {
  const std::optional<graphics::PixelScale> scale = templ.Scale();
  if (!scale || !(screenDpi > 0)) return 1;
  // A point prints 25.4 / 72 mm high, which is Ky times as many canvas pixels; on the screen it
  // takes screenDpi / 72 pixels.
  return scale->Ky() * kMillimetresPerInch / screenDpi;
}

int PrintedSizeZoom(double scanDpi, double screenDpi) {
  if (!(scanDpi > 0) || !(screenDpi > 0)) return 100;
  return std::max(1, int(std::lround(100 * screenDpi / scanDpi)));
}

std::optional<CanvasFollow> FollowOfCanvas(const TemplateRow& before, const TemplateRow& after) {
  const std::optional<graphics::PixelScale> from = before.Scale(), to = after.Scale();
  if (!from || !to) return std::nullopt;
  const double kx = to->Kx() / from->Kx(), ky = to->Ky() / from->Ky();
  CanvasFollow follow{kx, ky, true, from, to};
  if (!before.blank && !after.blank) {
    // The elements stay on the picture: its pixels are what they were placed over.
    follow.fx = (after.pixelWidth * after.zoom) / (before.pixelWidth * before.zoom);
    follow.fy = (after.pixelHeight * after.zoom) / (before.pixelHeight * before.zoom);
    follow.keepsPrintPlaces = Near(follow.fx, kx) && Near(follow.fy, ky);
  }
  if (Near(follow.fx, 1) && Near(follow.fy, 1)) return std::nullopt;
  return follow;
}

int FollowedPixels(double px, double f) { return int(std::lround(px * f)); }

void FollowCanvas(ElementRow& row, const CanvasFollow& follow) {
  auto scale = [&](const QString& column, double f) {
    if (const std::optional<double> px = row.Number(column)) row.Set(column, automation::Variant(int32_t(FollowedPixels(*px, f))));
  };
  // A place and its print column, at the pixels a millimetre across or down before and after.
  auto place = [&](const char16_t* column, const char16_t* printColumn, bool across) {
    const QString m = QString::fromUtf16(column);
    const double f = across ? follow.fx : follow.fy;
    const std::optional<double> px = row.Number(m), mm = row.Number(QString::fromUtf16(printColumn));
    if (px && mm && follow.keepsPrintPlaces && follow.from && follow.to) {
      const double before = across ? follow.from->Kx() : follow.from->Ky();
      const double after = across ? follow.to->Kx() : follow.to->Ky();
      // Print values are kept to hundredths of a millimetre.
      if (std::abs(*mm * before - *px) <= 0.005 * before + 1e-9) {
        row.Set(m, automation::Variant(int32_t(FollowedPixels(*mm, after))));
        return;
      }
    }
    scale(m, f);
  };
  place(u"M左边距", u"P左边距", true);
  place(u"M宽度", u"P宽度", true);
  place(u"M顶边距", u"P顶边距", false);
  place(u"M高度", u"P高度", false);
  const QString kind = row.Kind();
  for (const PixelColumn& c : KindPixelColumns(kind)) scale(QString::fromUtf16(c.column), c.across ? follow.fx : follow.fy);
  if (kind == k日期 && !row.IsNullOrEmpty(QStringLiteral("MT5"))) {
    QStringList parts = row.Text(QStringLiteral("MT5")).split(QLatin1Char(','));
    for (QString& part : parts) {
      const std::optional<double> px = automation::ParseNumber(part);
      if (!px) return;  // a list that is not numbers stays as it is
      part = QString::number(FollowedPixels(*px, follow.fx));
    }
    row.Set(QStringLiteral("MT5"), automation::Variant(parts.join(QLatin1Char(','))));
  }
}

}  // namespace template_model
