#pragma once
// The up and down buttons beside a number edit box: each click writes the next number into the
// box's text, so the change takes the box's own text-changed path and its check. The step starts
// from the box's number read as every box reads one.

#include <QLineEdit>
#include <QToolButton>
#include <QWidget>

namespace designer {

class SpinButtons : public QWidget {
public:
  // `name`: the box's name in the message refusing a text that is no number.
  SpinButtons(QLineEdit* buddy, const QString& name, int min, int max, int step, QWidget* parent);
  QToolButton* Up;
  QToolButton* Down;

protected:
  void resizeEvent(QResizeEvent* event) override;

private:
  void StepBy(int direction);
  QLineEdit* buddy_;
  QString name_;
  int min_, max_, step_;
};

}  // namespace designer
