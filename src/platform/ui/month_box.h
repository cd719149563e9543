#pragma once
// A box that asks for a month (a new account set's start period, a report's months): one line
// that shows "2016年02月" and takes a month typed the usual ways (automation/typed_dates.h), with
// Up and Down stepping the year or the month under the caret. It is read when its month is
// needed: the month typed, or one message naming the box with the typing left as it was.

#include <QDate>
#include <QLineEdit>
#include <optional>

namespace ui {

class MonthBox : public QLineEdit {
  Q_OBJECT

 public:
  // A box named `name` (its accessible name) showing the month of `month`.
  MonthBox(const QString& name, const QDate& month, QWidget* parent);

  void ShowMonth(const QDate& month);
  // The first day of the month typed; nullopt after the message that refuses the text, naming
  // the box by `label`, with the box given the focus. A month before `earliest` is refused too.
  std::optional<QDate> Month(const QString& label, const QDate& earliest = QDate());

 protected:
  void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace ui
