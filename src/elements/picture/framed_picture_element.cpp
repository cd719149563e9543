#include "elements/picture/framed_picture_element.h"

#include <QPainter>

#include "elements/picture/picture_surface.h"

namespace elements {

using automation::Variant;

FramedPictureElement::FramedPictureElement(QWidget* parent)
    : Element(parent), picSource_(new PictureSurface(this))
{
    ForwardMouseEvents(picSource_);
    PlaceSurface();
}

const QImage& FramedPictureElement::SurfaceImage() const
{
    PrepareDrawing();
    return picSource_->Canvas();
}

void FramedPictureElement::SetPicture(const QImage& picture)
{
    PrepareDrawing();
    picture_ = picture;
    if (!picture_.isNull()) {
        QPainter painter(&PicSource()->Canvas());
        painter.drawImage(0, 0, picture_);
        PicSource()->update();
    }
    PropertyChanged("Picture");
}

bool FramedPictureElement::LargeEnough() const { return WidthTwips() >= 60 && HeightTwips() >= 60; }

QRect FramedPictureElement::SurfaceRect() const
{
    const int inset = 2 * BorderStyle();
    return QRect(inset, inset, std::max(1, width() - 2 * inset), std::max(1, height() - 2 * inset));
}

void FramedPictureElement::PlaceSurface() { picSource_->setGeometry(SurfaceRect()); }

void FramedPictureElement::resizeEvent(QResizeEvent*) { Refresh(); }

void FramedPictureElement::paintEvent(QPaintEvent*)
{
    if (!LargeEnough())
        return;
    QPainter p(this);
    if (FillsBackground())
        p.fillRect(rect(), ToQColor(BackColor()));
    if (BorderStyle() == 1)
        DrawFrame(p);
}

void FramedPictureElement::MouseMoveHandler(int16_t button, int16_t shift, float x, float y)
{
    Element::MouseMoveHandler(button, shift, x, y);
    if (Status() == FillInState)
        StartHoverFrame();
}

// The timer runs in fill-in state whatever Enabled says: a disabled element still raises
// MouseEnter and MouseLeave, it only shows no outline.
bool FramedPictureElement::HoverAllowed() const { return Status() == FillInState; }

void FramedPictureElement::HoverTick(bool inside, const QPoint& cursor)
{
    if (Status() != FillInState)
        return;
    Variant args[] = {Variant(int32_t(cursor.x())), Variant(int32_t(cursor.y()))};
    if (inside) {
        if (Enabled() && BorderStyle() == 1)
            SetHoverOn(true);
        Raise("MouseEnter", args);
    } else {
        Raise("MouseLeave", args);
        SetHoverOn(false);
        StopHoverFrame();
    }
}

} // namespace elements
