#pragma once
// The editor of a grid's date cell: one line that takes the date as typed (read whole when the
// cell commits, see automation/typed_dates.h), Up and Down to step the year, month or day under the caret, and
// a calendar (its button, F4 or Alt+Down) to pick a day.

#include <QLineEdit>

class QCalendarWidget;

namespace ui {

class DateCellEditor : public QLineEdit {
  Q_OBJECT

 public:
  explicit DateCellEditor(QWidget* parent);

  // Shows the calendar under the editor on the day the text holds (today when it holds none).
  void ShowCalendar();
  QCalendarWidget* Calendar() const { return calendar_; }

 signals:
  // A day was picked in the calendar; the text shows it and the editor has the focus again.
  void Picked();
  // Up or Down stepped the day the text holds; the editor keeps the focus.
  void Stepped();

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  // Puts a text in as the user's own edit (textEdited tells the grid).
  void Replace(const QString& text);

  QCalendarWidget* calendar_ = nullptr;
};

}  // namespace ui
