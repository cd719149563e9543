#pragma once
// The inner surfaces of SDateBox: the face (PicSource) and the button area (PicButton).

#include "elements/choice/date_box.h"

namespace elements {

// The face: paints what the last redraw left in the face model and takes the keyboard focus.
class SDateBox::FaceSurface : public QWidget {
 public:
  explicit FaceSurface(SDateBox* box);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  // The element sees mouse events through its filter; they go no further up.
  void mousePressEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;

 private:
  SDateBox* box_;
};

// The button area at the right edge: a drop-down arrow or two spin arrows with their looks.
class SDateBox::ButtonSurface : public QWidget {
 public:
  explicit ButtonSurface(SDateBox* box);

  // Twips of the area: its height h and its middle m.
  int HeightTwips() const { return height() * 15; }
  int Middle() const { return HeightTwips() / 2; }
  QRect UpArrow() const;
  QRect DownArrow() const;
  QRect DropArrow() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;

 private:
  SDateBox* box_;
};

}  // namespace elements
