/*
 * Reads a template's row into plain values and derives from them the canvas, its scale and the
 * background picture. Read checks the sizes on the way in: a bad number is listed in invalid and
 * replaced, while a missing row throws. The other methods work from the filled fields and do not
 * go back to the database. BackgroundBytes gives both the bound that Background hands to the
 * picture cache and the figure in TooLargeMessage, so the two agree.
 */
#include "template/model/template_row.h"

#include "platform/data/connection.h"
#include "platform/data/recordset.h"
#include "platform/data/sql_quote.h"
#include "platform/data/sqlite_values.h"
#include "platform/graphics/picture_bounds.h"
#include "platform/graphics/picture_cache.h"
#include "platform/automation/conversions.h"
#include "template/model/template_error.h"

#include <cmath>

namespace template_model {

using automation::Variant;

namespace {
bool FlagOf(const Variant& v) { return !(v.isNull() || v.isEmpty()) && v.toBool(); }

// The largest page, picture and zoom a template may declare: ten metres, 100,000 pixels, 1000 %.
constexpr double kMaxPageMillimetres = 10000;
constexpr double kMaxPicturePixels = 100000;
constexpr double kMaxZoom = 1000;
}  // namespace

TemplateRow TemplateRow::Read(data::Connection& account, const QString& templateName) {
  const auto rows =
      account.Execute(QStringLiteral("SELECT * FROM 票据模板表 WHERE 票据模板名称=%1").arg(data::SqlText(templateName)));
  if (rows->Eof()) throw TemplateError(QStringLiteral("模板\"%1\"不存在！").arg(templateName));
  auto field = [&rows](const char16_t* column) { return rows->Fields().Item(QString::fromUtf16(column)).Value(); };
  TemplateRow row;
  // A number in least … most (Null is 0); anything else is named and read as `fallback`.
  auto number = [&](const char16_t* column, double most, double fallback, double least = 0) {
    const Variant v = field(column);
    // An empty column gives 0 whatever the fallback. A Null 缩放背景 becomes 0, which leaves Scale
    // without a value, while a zoom of 2000 is listed in invalid and becomes 100.
    if (v.isNull() || v.isEmpty()) return 0.0;
    const std::optional<double> n = v.isNumeric() ? std::optional(v.toDouble())
                                    : v.isString() ? automation::ParseNumber(v.toString())
                                                   : std::nullopt;
    if (n && std::isfinite(*n) && *n >= least && *n <= most) return *n;
    // Only the first 40 characters are quoted, so a long text in a size column cannot swell the
    // message.
    row.invalid << QStringLiteral("列“%1”的值“%2”").arg(QString::fromUtf16(column), v.toString().left(40));
    return fallback;
  };
  row.name = templateName;
  row.blank = FlagOf(field(u"空白背景"));  // Null counts as a picture background
  // Null reads as false although the field starts as true, so such a row takes its picture from
  // the file path.
  row.embedded = FlagOf(field(u"嵌入"));
  // The picture's bytes as stored, never as VB's Byte() array (32 bytes for each of its bytes).
  if (const std::optional<QByteArray> bytes = rows->Fields().Item(QStringLiteral("背景图片")).Bytes()) row.picture = *bytes;
  row.filePath = field(u"文件路径").isNull() ? QString() : field(u"文件路径").toString();
  row.backColor = field(u"背景颜色").isNull() ? 16777215 : field(u"背景颜色").toLong();
  row.printBackground = FlagOf(field(u"打印背景"));
  row.pageWidth = number(u"页宽", kMaxPageMillimetres, 0);
  row.pageHeight = number(u"页高", kMaxPageMillimetres, 0);
  row.pixelWidth = number(u"像素宽", kMaxPicturePixels, 0);
  row.pixelHeight = number(u"像素高", kMaxPicturePixels, 0);
  row.zoom = number(u"缩放背景", kMaxZoom, 100);
  // The shifts are read only where the table has 右移, and 下移 is then expected beside it; otherwise
  // both stay 0. They may be negative, down to -10000 mm.
  if (rows->Fields().IndexOf(QStringLiteral("右移")) >= 0) {
    row.rightShift = number(u"右移", kMaxPageMillimetres, 0, -kMaxPageMillimetres);
    row.downShift = number(u"下移", kMaxPageMillimetres, 0, -kMaxPageMillimetres);
  }
  return row;
}

QString TemplateRow::InvalidMessage() const {
  if (invalid.isEmpty()) return QString();
  // Both texts go in with one arg call, so a %2 within a template's name is left as it stands.
  return QStringLiteral("模板“%1”的%2不是有效的数值，已按默认值打开，请在模板属性中修改！").arg(name, invalid.join(QStringLiteral("、")));
}

// A blank page has a fixed number of pixels per millimetre and needs only the zoom; a picture's
// scale follows from its pixels and the page they cover.
std::optional<graphics::PixelScale> TemplateRow::Scale() const {
  if (blank) return graphics::PixelScale::BlankPage(zoom);
  return graphics::PixelScale::Picture(pixelWidth, pixelHeight, pageWidth, pageHeight, zoom);
}

// A blank page 210 mm wide at 50 % gives 210 × 4 × 50 / 100 = 420 pixels. A picture counts with
// the pixel sizes stored in the row, not those of the decoded image, so a JPEG read at a reduced
// size leaves the canvas unchanged.
QSize TemplateRow::CanvasPixels() const {
  using graphics::kBlankPagePixelsPerMillimetre;
  const double w = blank ? pageWidth * kBlankPagePixelsPerMillimetre : pixelWidth;
  const double h = blank ? pageHeight * kBlankPagePixelsPerMillimetre : pixelHeight;
  return QSize(graphics::Pixels(w * zoom / 100).ToTwips().WholePixels(),
               graphics::Pixels(h * zoom / 100).ToTwips().WholePixels());
}

// A4 (210 × 297 mm) comes to about 38 million bytes, so the 64 MB minimum applies. A3 (297 × 420
// mm) comes to about 76.6 million and is used as it is; A2 (420 × 594 mm) passes 150 million and
// is held to 128 MB.
qint64 TemplateRow::BackgroundBytes() const {
  constexpr qint64 kLeast = qint64(64) * 1024 * 1024, kMost = qint64(128) * 1024 * 1024;
  constexpr double kPrintDotsPerMillimetre = 300 / 25.4;
  // A tenth to spare: a sheet is often scanned a little larger than its page.
  const double pageBytes = pageWidth * kPrintDotsPerMillimetre * pageHeight * kPrintDotsPerMillimetre * 4 * 1.1;
  if (!(pageBytes > kLeast)) return kLeast;  // a page of no size or NaN too
  return pageBytes < kMost ? qint64(pageBytes) : kMost;
}

// The embedded flag alone picks the source: an embedded row without bytes gives an empty result
// and does not turn to filePath.
graphics::BoundedPicture TemplateRow::Background() const {
  if (blank) return {};
  graphics::PictureCache& cache = graphics::PictureCache::Instance();
  if (embedded) return picture.isEmpty() ? graphics::BoundedPicture{} : cache.LoadAtMost(picture, BackgroundBytes());
  return filePath.isEmpty() ? graphics::BoundedPicture{} : cache.LoadAtMost(filePath, BackgroundBytes());
}

QString TemplateRow::TooLargeMessage() const {
  return QStringLiteral("模板“%1”的背景图片太大，显示它需要超过%2 MB内存，已按空白背景显示。请改用分辨率不超过300 dpi的扫描图片。")
      .arg(name, QString::number(BackgroundBytes() / (1024 * 1024)));
}

// A JPEG of too many scans needs advice of its own, since scanning at a lower resolution would not
// cure it.
QString TemplateRow::TooLargeMessage(const graphics::BoundedPicture& background) const {
  if (!background.tooManyScans) return TooLargeMessage();
  return QStringLiteral("模板“%1”的背景图片是分成很多遍扫描保存的JPEG图片，解码太费时，已按空白背景显示。请把它另存为普通的JPEG图片。")
      .arg(name);
}

}  // namespace template_model
