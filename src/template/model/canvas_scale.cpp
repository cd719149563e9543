#include "template/model/canvas_scale.h"

#include <QStringList>
#include <cmath>
#include <map>

#include "elements/grid/model/col_style.h"

#include "platform/automation/conversions.h"
#include "template/model/element_kinds.h"

namespace template_model {

namespace {

constexpr double kMillimetresPerInch = 25.4;
constexpr double kPointsPerInch = 72;

// Alike to the single precision a vertical scale is kept in.
bool Near(double a, double b) { return std::abs(a - b) <= 1e-6 * std::max(std::abs(a), std::abs(b)); }

// A length inside an element, in canvas pixels, kept in proportion to the element's box (the
// composer prints it as that share of the box): `value` in a box `box` long becomes its share of
// `boxAfter`. Where the row as stored holds a length and a box of which `value` is what zooms
// alone made, the share is the stored one, so that zooms back and forth never drift from it.
struct Inner {
  double box = 0, boxAfter = 0;
  std::optional<double> storedBox;
  int Follow(double value, std::optional<double> stored) const {
    if (stored && storedBox && *storedBox > 0 && FollowedPixels(*stored, box / *storedBox) == std::lround(value))
      return FollowedPixels(*stored, boxAfter / *storedBox);
    return box > 0 ? FollowedPixels(value, boxAfter / box) : int(std::lround(value));
  }
};

std::optional<double> NumberIn(const ElementRow* row, const QString& column) {
  return row ? row->Number(column) : std::nullopt;
}

// A list of numbers joined by `separator`, each followed; nullopt when one is no number.
std::optional<QString> FollowedList(const QString& text, const std::optional<QString>& stored, const Inner& inner) {
  QStringList parts = text.split(QLatin1Char(','));
  const QStringList storedParts = stored ? stored->split(QLatin1Char(',')) : QStringList();
  for (qsizetype i = 0; i < parts.size(); ++i) {
    const std::optional<double> px = automation::ParseNumber(parts[i]);
    if (!px) return std::nullopt;
    const std::optional<double> was =
        storedParts.size() == parts.size() ? automation::ParseNumber(storedParts[i]) : std::nullopt;
    parts[i] = QString::number(inner.Follow(*px, was));
  }
  return parts.join(QLatin1Char(','));
}

// A grid's column widths (code 1 of its column style, in pixels): each column's right line is
// followed, so the columns keep filling the grid's width.
QString FollowedColumnStyle(const QString& style, const std::optional<QString>& stored, const Inner& inner) {
  const auto edges = [](const QString& text) {
    std::map<int, double> widths;
    for (const QString& piece : text.split(QLatin1Char('|'))) {
      const qsizetype semicolon = piece.indexOf(QLatin1Char(';')), colon = piece.indexOf(QLatin1Char(':'));
      if (semicolon < 0 || colon < semicolon || piece.mid(semicolon + 1, colon - semicolon - 1) != u"1") continue;
      const int col = elements::ColStyleColumnNumber(QStringView(piece).left(semicolon));
      if (col >= 0 && !widths.count(col)) widths[col] = automation::ParseNumber(piece.mid(colon + 1)).value_or(0);
    }
    std::map<int, double> right;
    double x = 0;
    for (const auto& [col, width] : widths) right[col] = x += width;
    return right;
  };
  const std::map<int, double> now = edges(style), was = stored ? edges(*stored) : std::map<int, double>();
  std::map<int, int> followed;
  for (const auto& [col, x] : now) {
    const auto at = was.find(col);
    followed[col] = inner.Follow(x, at != was.end() && was.size() == now.size() ? std::optional<double>(at->second) : std::nullopt);
  }
  QStringList pieces = style.split(QLatin1Char('|'));
  std::map<int, bool> done;
  for (QString& piece : pieces) {
    const qsizetype semicolon = piece.indexOf(QLatin1Char(';')), colon = piece.indexOf(QLatin1Char(':'));
    if (semicolon < 0 || colon < semicolon || piece.mid(semicolon + 1, colon - semicolon - 1) != u"1") continue;
    const int col = elements::ColStyleColumnNumber(QStringView(piece).left(semicolon));
    if (col < 0 || done[col]) continue;
    done[col] = true;
    const auto it = followed.find(col);
    const int left = it == followed.begin() ? 0 : std::prev(it)->second;
    piece = piece.left(colon + 1) + QString::number(it->second - left);
  }
  return pieces.join(QLatin1Char('|'));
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

const QStringList& FollowedColumns() {
  static const QStringList columns{QStringLiteral("M左边距"), QStringLiteral("M顶边距"), QStringLiteral("M宽度"),
                                   QStringLiteral("M高度"),   QStringLiteral("MT2"),     QStringLiteral("MT5"),
                                   QStringLiteral("MT7"),     QStringLiteral("Mmemo")};
  return columns;
}

void FollowCanvas(ElementRow& row, const CanvasFollow& follow, const ElementRow* stored) {
  const ElementRow was = row;
  // A place and its print place, both edges of the element. An element laid where its print
  // place lies at the scale before is laid where it lies at the scale after: the print place is
  // the truth, and zooms back and forth never take an edge further from it than half a pixel.
  // Another place is scaled by fx or fy.
  const bool line = row.Kind() == k直线;  // X1, Y1, X2, Y2
  auto place = [&](const char16_t* start, const char16_t* length, const char16_t* printStart, const char16_t* printLength,
                   bool across) {
    const QString s = QString::fromUtf16(start), l = QString::fromUtf16(length);
    const std::optional<double> px = row.Number(s), size = row.Number(l);
    const std::optional<double> mm = row.Number(QString::fromUtf16(printStart)), mmSize = row.Number(QString::fromUtf16(printLength));
    const double f = across ? follow.fx : follow.fy;
    if (px) row.Set(s, automation::Variant(int32_t(FollowedPixels(*px, f))));
    if (size) row.Set(l, automation::Variant(int32_t(FollowedPixels(*size, f))));
    if (!follow.keepsPrintPlaces || !follow.from || !follow.to) return;
    const double before = across ? follow.from->Kx() : follow.from->Ky();
    const double after = across ? follow.to->Kx() : follow.to->Ky();
    if (px && mm && FollowedPixels(*mm, before) == std::lround(*px)) row.Set(s, automation::Variant(int32_t(FollowedPixels(*mm, after))));
    if (!size || !mmSize) return;
    if (line) {
      if (FollowedPixels(*mmSize, before) == std::lround(*size))
        row.Set(l, automation::Variant(int32_t(FollowedPixels(*mmSize, after))));
      return;
    }
    if (!px || !mm) return;
    const auto laid = [&](double k) { return FollowedPixels(*mm + *mmSize, k) - FollowedPixels(*mm, k); };
    if (laid(before) == std::lround(*size) || FollowedPixels(*mmSize, before) == std::lround(*size))
      row.Set(l, automation::Variant(int32_t(laid(after))));
  };
  place(u"M左边距", u"M宽度", u"P左边距", u"P宽度", true);
  place(u"M顶边距", u"M高度", u"P顶边距", u"P高度", false);

  const QString kind = row.Kind();
  const auto inner = [&](const char* boxColumn) {
    const QString box = QString::fromUtf8(boxColumn);
    return Inner{was.NumberOr(box, 0), row.NumberOr(box, 0), NumberIn(stored, box)};
  };
  const auto follow1 = [&](const char* column, const Inner& in) {
    const QString c = QString::fromUtf8(column);
    if (const std::optional<double> px = row.Number(c)) row.Set(c, automation::Variant(int32_t(in.Follow(*px, NumberIn(stored, c)))));
  };
  const auto storedText = [&](const QString& column) {
    return stored && !stored->IsNullOrEmpty(column) ? std::optional<QString>(stored->Text(column)) : std::nullopt;
  };
  if (kind == k金额明细) follow1("MT2", inner("M高度"));  // the caption row
  if (kind == k间隔框 || kind == k日期) follow1("MT7", inner("M宽度"));  // the label's width
  const QString parts = QStringLiteral("MT5"), columns = QStringLiteral("Mmemo");
  if (kind == k日期 && !row.IsNullOrEmpty(parts)) {
    // a list that is not numbers stays as it is
    if (const auto followed = FollowedList(row.Text(parts), storedText(parts), inner("M宽度"))) row.Set(parts, automation::Variant(*followed));
  }
  if (kind == k表格 && !row.IsNullOrEmpty(columns))
    row.Set(columns, automation::Variant(FollowedColumnStyle(row.Text(columns), storedText(columns), inner("M宽度"))));
}

}  // namespace template_model
