#include "entry/bill_canvas.h"

#include <QFileInfo>
#include <QPainter>
#include <cmath>

#include "elements/ole_color.h"

#include "template/model/template_row.h"

namespace entry {

QSize CanvasTwips::Pixels() const {
  // Whole twips with halves to even, as the system rounds, then whole pixels by truncation.
  const auto pixels = [](double twips) { return int(std::nearbyint(twips)) / 15; };
  return QSize(pixels(width), pixels(height));
}

CanvasTwips CanvasOf(const template_model::TemplateRow& row) {
  if (row.blank) return {row.pageWidth * 4 * 15 * row.zoom / 100, row.pageHeight * 4 * 15 * row.zoom / 100};
  return {row.pixelWidth * 15 * row.zoom / 100, row.pixelHeight * 15 * row.zoom / 100};
}

QPoint CanvasPosition(int W, int H, int w, int h) {
  if (W - 210 < w && H - 210 < h) return QPoint(0, 0);
  if (W < w && H - 210 >= h) return QPoint(0, (H - h) / 2);
  if (W - 210 >= w && H < h) return QPoint((W - w) / 2, 0);
  return QPoint((W - w) / 2, (H - h) / 2);
}

BackPicture::BackPicture(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("BackPic"));
  setCursor(Qt::ArrowCursor);
}

void BackPicture::SetPicture(const QImage& picture) {
  picture_ = picture;
  update();
}

void BackPicture::SetPageColour(const QColor& colour) {
  page_ = colour;
  update();
}

QString BackPicture::Load(const template_model::TemplateRow& row) {
  SetPicture(QImage());
  SetPageColour(Qt::white);
  resize(CanvasOf(row).Pixels());
  if (row.blank) {
    SetPageColour(elements::ToQColor(row.backColor));
    return QString();
  }
  if (row.embedded ? row.picture.isEmpty() : row.filePath.isEmpty()) return QString();
  // A picture kept as a file that was moved away leaves the page blank: the clerk is told which file.
  if (!row.embedded && !QFileInfo(row.filePath).isFile())
    return QStringLiteral("模板“%1”的背景图片文件“%2”不存在，已按空白背景显示。").arg(row.name, row.filePath);
  const graphics::BoundedPicture background = row.Background();
  SetPicture(background.image);
  if (!picture_.isNull()) return QString();
  if (background.tooLarge) return row.TooLargeMessage(background);
  return QStringLiteral("模板“%1”的背景图片无法读取，已按空白背景显示。").arg(row.name);
}

void BackPicture::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), page_);
  if (!picture_.isNull()) painter.drawImage(rect(), picture_);
}

}  // namespace entry
