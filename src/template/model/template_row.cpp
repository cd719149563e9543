#include "template/model/template_row.h"

#include "platform/data/connection.h"
#include "platform/data/recordset.h"
#include "platform/data/sql_quote.h"
#include "platform/data/sqlite_values.h"
#include "platform/graphics/picture_cache.h"
#include "template/model/template_error.h"

namespace template_model {

using automation::Variant;

namespace {
double NumberOf(const Variant& v) { return v.isNull() || v.isEmpty() ? 0 : v.toDouble(); }
bool FlagOf(const Variant& v) { return !(v.isNull() || v.isEmpty()) && v.toBool(); }
}  // namespace

TemplateRow TemplateRow::Read(data::Connection& account, const QString& templateName) {
  const auto rows =
      account.Execute(QStringLiteral("SELECT * FROM 票据模板表 WHERE 票据模板名称=%1").arg(data::SqlText(templateName)));
  if (rows->Eof()) throw TemplateError(QStringLiteral("模板\"%1\"不存在！").arg(templateName));
  auto field = [&rows](const char16_t* column) { return rows->Fields().Item(QString::fromUtf16(column)).Value(); };
  TemplateRow row;
  row.name = templateName;
  row.blank = FlagOf(field(u"空白背景"));  // Null counts as a picture background
  row.embedded = FlagOf(field(u"嵌入"));
  if (const Variant bytes = field(u"背景图片"); !bytes.isNull() && !bytes.isEmpty()) row.picture = data::VariantToBytes(bytes);
  row.filePath = field(u"文件路径").isNull() ? QString() : field(u"文件路径").toString();
  row.backColor = field(u"背景颜色").isNull() ? 16777215 : field(u"背景颜色").toLong();
  row.printBackground = FlagOf(field(u"打印背景"));
  row.pageWidth = NumberOf(field(u"页宽"));
  row.pageHeight = NumberOf(field(u"页高"));
  row.pixelWidth = NumberOf(field(u"像素宽"));
  row.pixelHeight = NumberOf(field(u"像素高"));
  row.zoom = NumberOf(field(u"缩放背景"));
  return row;
}

std::optional<graphics::PixelScale> TemplateRow::Scale() const {
  if (blank) return graphics::PixelScale::BlankPage(zoom);
  return graphics::PixelScale::Picture(pixelWidth, pixelHeight, pageWidth, pageHeight, zoom);
}

QSize TemplateRow::CanvasPixels() const {
  using graphics::kBlankPagePixelsPerMillimetre;
  const double w = blank ? pageWidth * kBlankPagePixelsPerMillimetre : pixelWidth;
  const double h = blank ? pageHeight * kBlankPagePixelsPerMillimetre : pixelHeight;
  return QSize(graphics::Pixels(w * zoom / 100).ToTwips().WholePixels(),
               graphics::Pixels(h * zoom / 100).ToTwips().WholePixels());
}

QImage TemplateRow::Background() const {
  if (blank) return QImage();
  if (embedded) return picture.isEmpty() ? QImage() : graphics::PictureCache::Instance().Load(picture);
  return filePath.isEmpty() ? QImage() : graphics::PictureCache::Instance().Load(filePath);
}

}  // namespace template_model
