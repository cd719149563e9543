#include "elements/choice/date_calendar.h"

#include "elements/choice/choice_art.h"

#include <QMouseEvent>
#include <QPainter>

namespace elements {
namespace {

constexpr int kTwips = 15;
const QColor kPanelBack(0xDC, 0xEF, 0xFC);
const QColor kPanelFrame(0x54, 0xA5, 0xD5);
const QColor kBand(0xBF, 0xE1, 0xF7);
const QColor kCaptionText(0x00, 0x40, 0x00);
const QColor kHighlight(0x6F, 0xE2, 0xFD);
const QColor kWeekendText(0xFF, 0x80, 0x80);
const QColor kWeekdayText(0x00, 0x00, 0x80);
const QColor kMarker(0xFF, 0x00, 0x00);
const QStringList kWeekdayNames = {"星期日", "星期一", "星期二", "星期三", "星期四", "星期五", "星期六"};

QRect Twips(int left, int top, int width, int height)
{
  return QRect(left / kTwips, top / kTwips, width / kTwips, height / kTwips);
}

QString TodayText() { return QStringLiteral("今天:") + QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")); }

int Weekday(const QDate& date) { return date.dayOfWeek() % 7 + 1; }  // 1 Sunday … 7 Saturday

}  // namespace

DateCalendar::DateCalendar(QWidget* owner) : QWidget(owner, Qt::ToolTip | Qt::FramelessWindowHint)
{
  setObjectName(QStringLiteral("Pic"));
  setAttribute(Qt::WA_ShowWithoutActivating);
  setMouseTracking(true);
  setFixedSize(kWidthPx, kHeightPx);
  font_ = QFont(QStringLiteral("宋体"));
  font_.setPointSizeF(10.5);
  todayLine_ = TodayText();
}

QString DateCalendar::YearCaption() const { return QString::number(shownYear_) + QStringLiteral("年"); }

QString DateCalendar::MonthCaption() const
{
  return QStringLiteral("%1月").arg(shownMonth_, 2, 10, QLatin1Char('0'));
}

QRect DateCalendar::YearCaptionRect() const
{
  const QFontMetrics fm(font_);
  return QRect(80, 9, fm.horizontalAdvance(YearCaption()), fm.height());
}

QRect DateCalendar::MonthCaptionRect() const
{
  const QFontMetrics fm(font_);
  // Where the year runs wider than its place, the month moves over rather than overlap it.
  const int left = qMax(122, YearCaptionRect().right() + 3);
  return QRect(left, 9, fm.horizontalAdvance(MonthCaption()), fm.height());
}

QRect DateCalendar::TodayLineRect() const
{
  const QFontMetrics fm(font());
  return QRect(2 + 29, 168 + 8, fm.horizontalAdvance(todayLine_), fm.height());
}

QRect DateCalendar::DayCell(int day) const
{
  return Twips(cells_[day].x(), cells_[day].y(), 255, 225);
}

QRect DateCalendar::TodayMarker() const
{
  const int day = QDate::currentDate().day();
  return Twips(cells_[day].x() - 5, cells_[day].y() - 5, 255, 255);
}

void DateCalendar::SetSteppingYears(bool years)
{
  yearMode_ = years;
  update();
}

QDate DateCalendar::FillMonth(int year, int month, int day)
{
  shownYear_ = year;
  shownMonth_ = month;
  todayLine_ = TodayText();
  todayLineLit_ = false;
  const QDate first(year, month, 1);
  // Weeks run from Sunday; a new row starts after every Saturday.
  QPoint cell(120 + 480 * (Weekday(first) - 1), 810);
  for (int d = 1; d <= 31; ++d) {
    if (d > 1) {
      if (Weekday(first.addDays(d - 2)) == 7) cell = QPoint(120, cell.y() + 280);
      else cell.rx() += 480;
    }
    cells_[d] = cell;
  }
  const QDate today = QDate::currentDate();
  todayShown_ = today.year() == year && today.month() == month;
  markedDay_ = day >= 1 ? day : 0;
  pressedDay_ = 0;
  update();
  return day >= 1 ? QDate(year, month, day) : QDate();
}

void DateCalendar::ShowMonth(int year, int month)
{
  const bool selectedMonth = selected_.isValid() && selected_.year() == year && selected_.month() == month;
  FillMonth(year, month, selectedMonth ? selected_.day() : 0);
}

void DateCalendar::Place(const QRect& anchor, const QRect& screen)
{
  QPoint topLeft(anchor.left(), anchor.top() + anchor.height());
  above_ = (topLeft.y() + kHeightPx) * kTwips > (screen.top() + screen.height()) * kTwips - 24;
  if (above_) topLeft.setY(anchor.top() - kHeightPx);
  if (topLeft.x() + kWidthPx > screen.left() + screen.width())
    topLeft.setX(screen.left() + screen.width() - 36 - kWidthPx);
  move(topLeft);
}

// ---- painting ----

void DateCalendar::paintEvent(QPaintEvent*)
{
  QPainter p(this);
  p.fillRect(rect(), kPanelBack);
  p.setPen(kPanelFrame);
  p.drawRect(Twips(0, 0, 3375, 3015).adjusted(0, 0, -1, -1));
  p.drawPixmap(PreviousButton().topLeft(), art::ArrowIcon(art::Arrow::Left));
  p.drawPixmap(NextButton().topLeft(), art::ArrowIcon(art::Arrow::Right));

  p.setFont(font_);
  const QRect year = YearCaptionRect();
  const QRect month = MonthCaptionRect();
  p.fillRect(yearMode_ ? year : month, kHighlight);
  p.setPen(kCaptionText);
  p.drawText(year, Qt::AlignCenter, YearCaption());
  p.drawText(month, Qt::AlignCenter, MonthCaption());

  const QRect header = Twips(30, 420, 3330, 375);
  p.fillRect(header, kBand);
  const QStringList weekdays = {"日", "一", "二", "三", "四", "五", "六"};
  for (int k = 0; k < 7; ++k) {
    p.setPen(k == 0 || k == 6 ? kWeekendText : kWeekdayText);
    p.drawText(Twips(120 + 480 * k, 90, 210, 210).translated(header.topLeft()), Qt::AlignCenter, weekdays[k]);
  }

  const QDate first(shownYear_, shownMonth_, 1);
  const int days = first.daysInMonth();
  for (int d = 1; d <= days; ++d) {
    const QRect cell = DayCell(d);
    if (d == (pressedDay_ ? pressedDay_ : markedDay_)) p.fillRect(cell, kHighlight);
    const int weekday = Weekday(first.addDays(d - 1));
    p.setPen(weekday == 1 || weekday == 7 ? kWeekendText : kWeekdayText);
    p.drawText(cell, Qt::AlignCenter, QString::number(d));
  }
  if (todayShown_) {
    p.setPen(kMarker);
    p.drawRect(TodayMarker().adjusted(0, 0, -1, -1));
  }

  const QRect bottom = Twips(30, 2520, 3330, 375);
  p.fillRect(bottom, kBand);
  p.setPen(kMarker);
  p.drawRect(Twips(120, 80, 255, 255).translated(bottom.topLeft()).adjusted(0, 0, -1, -1));
  p.setFont(font());
  const QRect line = TodayLineRect();
  if (todayLineLit_) p.fillRect(line, kHighlight);
  p.setPen(Qt::black);
  p.drawText(line, Qt::AlignLeft | Qt::AlignVCenter, todayLine_);
  p.drawPixmap(ClearButton().topLeft(), art::ClearIcon());
}

// ---- pointer ----

int DateCalendar::DayAt(const QPoint& pos) const
{
  const int days = QDate(shownYear_, shownMonth_, 1).daysInMonth();
  for (int d = 1; d <= days; ++d)
    if (DayCell(d).contains(pos)) return d;
  return 0;
}

int DateCalendar::StepButtonAt(const QPoint& pos) const
{
  if (PreviousButton().contains(pos)) return -1;
  if (NextButton().contains(pos)) return 1;
  return 0;
}

void DateCalendar::ResetTodayLine()
{
  todayLineLit_ = false;
  todayLine_ = TodayText();
  update();
}

void DateCalendar::mousePressEvent(QMouseEvent* e)
{
  const QPoint pos = e->position().toPoint();
  if (const int day = DayAt(pos)) {
    pressedDay_ = day;
    update();
    emit dayPressed(day);
  } else if (const int step = StepButtonAt(pos)) {
    pressedStep_ = step;
    emit stepPressed(step);
  } else if (YearCaptionRect().contains(pos)) {
    SetSteppingYears(true);
  } else if (MonthCaptionRect().contains(pos)) {
    SetSteppingYears(false);
  }
}

void DateCalendar::mouseDoubleClickEvent(QMouseEvent* e)
{
  // A double click on a button is one more step.
  if (const int step = StepButtonAt(e->position().toPoint())) emit stepClicked(step);
  else mousePressEvent(e);
}

void DateCalendar::mouseReleaseEvent(QMouseEvent* e)
{
  const QPoint pos = e->position().toPoint();
  if (pressedStep_) {
    const int step = pressedStep_;
    pressedStep_ = 0;
    emit stepReleased();
    if (StepButtonAt(pos) == step) emit stepClicked(step);
    return;
  }
  if (pressedDay_) {
    // The release belongs to the cell that took the press, wherever the pointer is now.
    const int day = pressedDay_;
    pressedDay_ = 0;
    emit dayReleased(day);
    return;
  }
  if (TodayLineRect().contains(pos)) emit todayClicked();
  else if (ClearButton().contains(pos)) emit clearClicked();
}

void DateCalendar::mouseMoveEvent(QMouseEvent* e)
{
  const QPoint pos = e->position().toPoint();
  if (const int day = DayAt(pos)) {
    const QDate date(shownYear_, shownMonth_, day);
    todayLine_ = YearCaption() + "-" + MonthCaption() + "-" + QString::number(day) + " " +
                 kWeekdayNames[Weekday(date) - 1];
    update();
  } else if (TodayLineRect().contains(pos)) {
    todayLineLit_ = true;
    todayLine_ = TodayText();
    update();
  } else {
    ResetTodayLine();
    emit backgroundMoved(pos);
  }
}

}  // namespace elements
