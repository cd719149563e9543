#pragma once
// The date editor of the journal entry grid: a line of text that keeps what the clerk types (a
// date in any usual form, checked when it is committed), with a calendar that fills in a picked
// date. An empty text stays empty: nothing fills in a date the clerk has not given.

#include <QLineEdit>
#include <functional>

class QCalendarWidget;
class QFrame;

namespace cashier {

class DateCellEditor : public QLineEdit {
 public:
  explicit DateCellEditor(QWidget* parent = nullptr);

  // Runs when a date was picked in the calendar, once the text shows it.
  std::function<void()> Picked;

  // Opens the calendar under the editor on the date its text names (today when it names none).
  void ShowCalendar();
  // The calendar, once it has been shown.
  QCalendarWidget* Calendar() const { return calendar_; }

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void Pick(const QDate& date);

  QFrame* popup_ = nullptr;
  QCalendarWidget* calendar_ = nullptr;
};

}  // namespace cashier
