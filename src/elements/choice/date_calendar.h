#pragma once
// The date element's calendar panel (Pic): a floating month grid with year and month captions,
// previous/next buttons, weekday header, today line and clear button. It draws itself and reports
// what the pointer does; the element decides what a pick means for its Value.

#include <QDate>
#include <QRect>
#include <QWidget>

namespace elements {

class DateCalendar : public QWidget {
  Q_OBJECT

 public:
  // The panel is 3390 x 3015 twips.
  static constexpr int kWidthPx = 226;
  static constexpr int kHeightPx = 201;

  explicit DateCalendar(QWidget* owner);

  // Fills the grid for a month, marking `day` when it is 1 or more (MoveDateCap); returns that
  // date, or a null date when no day is marked.
  QDate FillMonth(int year, int month, int day);
  // Shows a month with the selected day marked only when it is the selected month.
  void ShowMonth(int year, int month);

  int ShownYear() const { return shownYear_; }
  int ShownMonth() const { return shownMonth_; }
  bool SteppingYears() const { return yearMode_; }
  void SetSteppingYears(bool years);
  QDate Selected() const { return selected_; }
  void SetSelected(const QDate& date) { selected_ = date; }
  bool OpenedAbove() const { return above_; }

  // Opens below `anchor` (screen pixels), or above it near the bottom of `screen`; shifted left
  // near its right edge.
  void Place(const QRect& anchor, const QRect& screen);

  QString YearCaption() const;
  QString MonthCaption() const;
  QString TodayLine() const { return todayLine_; }
  // Where things are, in panel pixels (for the element's tests and hit tests).
  QRect DayCell(int day) const;
  QRect TodayMarker() const;
  bool TodayMarkerShown() const { return todayShown_; }
  int MarkedDay() const { return markedDay_; }
  QRect PreviousButton() const { return QRect(8, 8, 16, 16); }
  QRect NextButton() const { return QRect(200, 8, 16, 16); }
  QRect ClearButton() const { return QRect(202, 174, 16, 16); }
  QRect YearCaptionRect() const;
  QRect MonthCaptionRect() const;
  QRect TodayLineRect() const;

 signals:
  void dayPressed(int day);
  void dayReleased(int day);
  void todayClicked();
  void clearClicked();
  void stepPressed(int direction);  // -1 previous, +1 next
  void stepReleased();
  void stepClicked(int direction);
  void backgroundMoved(const QPoint& pos);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;

 private:
  int DayAt(const QPoint& pos) const;
  int StepButtonAt(const QPoint& pos) const;
  void ResetTodayLine();

  QFont font_;
  int shownYear_ = 2000;
  int shownMonth_ = 1;
  QDate selected_;
  bool yearMode_ = false;
  bool above_ = false;
  int markedDay_ = 0;       // highlighted cell
  int pressedDay_ = 0;      // cell pressed and not yet released
  int pressedStep_ = 0;     // previous/next button held
  bool todayShown_ = false;
  bool todayLineLit_ = false;
  QString todayLine_;
  QPoint cells_[32];        // top-left of each day's cell, twips
};

}  // namespace elements
