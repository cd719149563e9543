#include "elements/picture/picture_surface.h"

#include <QPainter>

#include "platform/graphics/picture_bounds.h"

namespace elements {

PictureSurface::PictureSurface(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("PicSource"));
}

void PictureSurface::Clear(const QColor& background)
{
    canvas_ = QImage(graphics::BoundedSurfaceSize(size()), QImage::Format_ARGB32_Premultiplied);
    canvas_.fill(background);
    update();
}

void PictureSurface::paintEvent(QPaintEvent*)
{
    if (canvas_.isNull())
        return;
    QPainter painter(this);
    painter.drawImage(0, 0, canvas_);
}

} // namespace elements
