#pragma once
// UpDown: the small up-down spinner beside a range field of the import wizard: two arrow
// buttons that step a value between a minimum (0 unless set) and a maximum and report it.

#include <QToolButton>
#include <QWidget>
#include <algorithm>

namespace dialogs {

class UpDown : public QWidget {
  Q_OBJECT

 public:
  explicit UpDown(QWidget* parent = nullptr);

  int Value() const { return value_; }
  // Sets the value within the minimum and the maximum without reporting it.
  void SetValue(int value);
  int Max() const { return max_; }
  void SetMax(int max);
  // A maximum below the minimum leaves the minimum as the only value.
  void SetMin(int min);

  QToolButton* Up() const { return up_; }
  QToolButton* Down() const { return down_; }

 signals:
  void Changed(int value);

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void Step(int delta);
  int Clamped(int value) const { return std::clamp(value, min_, std::max(min_, max_)); }

  QToolButton* up_;
  QToolButton* down_;
  int value_ = 0;
  int min_ = 0;
  int max_ = 0;
};

}  // namespace dialogs
