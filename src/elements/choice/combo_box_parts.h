#pragma once
// The inner parts of SComboBox that are its own widgets: the button area (PicButton with the
// arrow or a custom picture, the button looks and the automatic-save mark) and the hidden key
// receiver Combo1 that takes the arrow keys while the pointer is over the drop-down.

#include "elements/choice/combo_box.h"

namespace elements {

class SComboBox::ButtonSurface : public QWidget {
 public:
  explicit ButtonSurface(SComboBox* box);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;

 private:
  SComboBox* box_;
};

class SComboBox::KeyReceiver : public QWidget {
 public:
  explicit KeyReceiver(SComboBox* box);

 protected:
  void keyPressEvent(QKeyEvent* e) override;
  void focusInEvent(QFocusEvent* e) override;
  void focusOutEvent(QFocusEvent* e) override;

 private:
  SComboBox* box_;
};

}  // namespace elements
