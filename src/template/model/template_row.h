#pragma once
// The 票据模板表 row of a template as far as the canvas and the print geometry need it: the
// background (a picture in the row, a picture file, or a blank page of one colour), the page
// size in millimetres, the picture's size in pixels and the zoom of the canvas in percent.

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>
#include <QStringList>
#include <optional>

#include "platform/graphics/bounded_picture.h"
#include "platform/graphics/units.h"

namespace data {
class Connection;
}

namespace template_model {

struct TemplateRow {
  QString name;
  bool blank = false;      // 空白背景: no picture, a page in backColor
  bool embedded = true;    // 嵌入: the picture's bytes are in the row
  QByteArray picture;      // 背景图片
  QString filePath;        // 文件路径
  int32_t backColor = 16777215;  // 背景颜色, BGR
  bool printBackground = false;  // 打印背景
  double pageWidth = 0;    // 页宽, mm
  double pageHeight = 0;   // 页高, mm
  double pixelWidth = 0;   // 像素宽
  double pixelHeight = 0;  // 像素高
  double zoom = 100;       // 缩放背景, percent
  double rightShift = 0;   // 右移: the printed page moved right, mm
  double downShift = 0;    // 下移: and down, mm
  // A size column holding no number, or one beyond what a page can be, keeps the default above
  // and is named here as "列“页宽”的值“NaN”" so that the template can still be opened and repaired.
  QStringList invalid;

  // Reads the row of the template; a TemplateError when there is none.
  static TemplateRow Read(data::Connection& account, const QString& templateName);
  // The message naming the invalid columns; empty when there are none.
  QString InvalidMessage() const;

  // Canvas pixels per millimetre at the zoom; nullopt when a size or the zoom is 0 or less.
  std::optional<graphics::PixelScale> Scale() const;
  // The canvas: the picture's pixels, or the blank page at 4 pixels a millimetre, both at the
  // zoom, each side rounded to whole twips and divided by 15.
  QSize CanvasPixels() const;
  // The most a background picture may hold decoded: the page at the print resolution (300 dpi)
  // with a tenth to spare, at least 64 MB (any A4 scan to 300 dpi) and at most 128 MB.
  qint64 BackgroundBytes() const;
  // The background picture (embedded bytes or the file), decoded once for all windows: at its own
  // size when it fits BackgroundBytes, as every ordinary scan does; a larger JPEG read at a half,
  // a quarter or an eighth of each side, which the canvas and the page stretch back alike. Null for
  // a blank page or a picture that cannot be read; too large when it cannot be held within the bound.
  graphics::BoundedPicture Background() const;
  // The message naming a background too large to be held.
  QString TooLargeMessage() const;
  // The message naming a background that Background() refused: too large, or a JPEG of more
  // scans than a picture is decoded with.
  QString TooLargeMessage(const graphics::BoundedPicture& background) const;
};

}  // namespace template_model
