#pragma once

#include <QColor>
#include <QImage>
#include <QWidget>

namespace elements {

// PicSource of the picture and symbol-code elements: a child area with a persistent bitmap. What
// is drawn on the bitmap stays until the next Clear and can be read back as one picture.
class PictureSurface : public QWidget {
public:
    explicit PictureSurface(QWidget* parent);

    // Starts a fresh bitmap of the area's size, filled with the colour (transparent when it is).
    void Clear(const QColor& background);
    QImage& Canvas() { return canvas_; }
    const QImage& Canvas() const { return canvas_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage canvas_;
};

} // namespace elements
