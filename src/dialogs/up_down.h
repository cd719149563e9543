#pragma once
// UpDown: the small up-down spinner beside a range field of the import wizard: two arrow
// buttons that step a value between 0 and a maximum and report it.

#include <QToolButton>
#include <QWidget>

namespace dialogs {

class UpDown : public QWidget {
  Q_OBJECT

 public:
  explicit UpDown(QWidget* parent = nullptr);

  int Value() const { return value_; }
  // Sets the value within 0 and the maximum without reporting it.
  void SetValue(int value);
  int Max() const { return max_; }
  void SetMax(int max);

  QToolButton* Up() const { return up_; }
  QToolButton* Down() const { return down_; }

 signals:
  void Changed(int value);

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void Step(int delta);

  QToolButton* up_;
  QToolButton* down_;
  int value_ = 0;
  int max_ = 0;
};

}  // namespace dialogs
