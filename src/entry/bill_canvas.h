#pragma once
// The canvas of the bill entry window: its size from the template row (in twips, 15 to a
// pixel), the picture box that holds the background and every element control, and where the
// canvas sits inside the scrolling area.

#include <QImage>
#include <QPoint>
#include <QSize>
#include <QWidget>

namespace template_model {
struct TemplateRow;
}

namespace entry {

struct CanvasTwips {
  double width = 0;
  double height = 0;
  // The picture box: each side rounded to whole twips, then divided by 15 with the fraction dropped.
  QSize Pixels() const;
};

// A picture background: 像素宽 × 15 × 缩放背景 / 100; a blank page: 页宽 × 4 × 15 × 缩放背景 / 100
// (4 pixels a millimetre), and the same for the height.
CanvasTwips CanvasOf(const template_model::TemplateRow& row);

// Where a canvas of w × h sits in a scrolling area of W × H (twips): at the left or top edge
// on a side where it does not fit with 210 twips to spare, centred otherwise.
QPoint CanvasPosition(int W, int H, int w, int h);

// The picture box: the background picture stretched over the whole box, or the page colour.
class BackPicture : public QWidget {
 public:
  explicit BackPicture(QWidget* parent);
  void SetPicture(const QImage& picture);
  const QImage& Picture() const { return picture_; }
  void SetPageColour(const QColor& colour);
  const QColor& PageColour() const { return page_; }
  // Sized like the template's canvas and painted with its background picture, or its page colour
  // on a blank page. Returns the message naming a background picture that is there but cannot be
  // read, or a picture file that is gone, with its path (the canvas stays blank); "" otherwise.
  QString Load(const template_model::TemplateRow& row);

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  QImage picture_;
  QColor page_ = Qt::white;
};

}  // namespace entry
