#pragma once
// What the picture and symbol-code elements share: the inner surface PicSource inset by the
// two-pixel frame, the frame itself, the hover outline in fill-in state with MouseEnter and
// MouseLeave, and the rule that an element under 4 x 4 pixels draws nothing.

#include "elements/element.h"

namespace elements {

class PictureSurface;

class FramedPictureElement : public Element {
    Q_OBJECT

public:
    explicit FramedPictureElement(QWidget* parent = nullptr);

    PictureSurface* PicSource() const { return picSource_; }
    // What PicSource shows.
    const QImage& SurfaceImage() const;
    // The picture last assigned or drawn; assigning one paints it onto PicSource.
    QImage Picture() const
    {
        PrepareDrawing();
        return picture_;
    }
    void SetPicture(const QImage& picture);

protected:
    // At least 60 twips (4 pixels) each way; smaller elements draw nothing at all.
    bool LargeEnough() const;
    // PicSource inset by 2 pixels under a frame, filling the element without one.
    QRect SurfaceRect() const;
    void PlaceSurface();
    // Whether the element's own area is painted in its background colour.
    virtual bool FillsBackground() const { return true; }
    // Called before the drawing is read or painted over: an element that puts its drawing off
    // while it is hidden draws it here.
    virtual void PrepareDrawing() const {}

    void MouseMoveHandler(int16_t button, int16_t shift, float x, float y) override;
    bool HoverAllowed() const override;
    void HoverTick(bool inside, const QPoint& cursor) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

    QImage picture_;

private:
    PictureSurface* picSource_;
};

} // namespace elements
