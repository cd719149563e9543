#pragma once
// SDateBox, the date element ("日期"): shows a date or time in one of seven date styles (capital
// numerals for cheques, Chinese numerals, digits, a time, a format pattern), lets the user step it
// with keys and spin buttons or pick it from a calendar, and gives the text that is printed.

#include "elements/element.h"
#include "platform/automation/error.h"

#include <QDate>
#include <QTimer>
#include <vector>

namespace elements {

class DateCalendar;
class OutsideClickWatch;

// What the face shows, rebuilt by every redraw (DrawDate) and painted by the face.
struct DateFaceModel {
  struct Cell {
    QRect rect;  // pixels of the face
    QString text;
    bool selected = false;  // white on the selection colour
  };
  std::vector<QRect> fills;  // filled with BackColor
  std::vector<Cell> cells;
  std::vector<int> dividerColumns;
  QColor dividerColor;
};

class SDateBox : public Element {
  Q_OBJECT

 public:
  explicit SDateBox(QWidget* parent = nullptr);
  ~SDateBox() override;

  QString ClassName() const override { return QStringLiteral("SDateBox"); }
  QStringList DeclaredEvents() const override;
  QStringList PropertyKeys() const override;

  // Stores the text and redraws the face, which rebuilds Text and raises Change.
  void SetValue(const QString& value) override;
  void SetForeColor(OleColor color) override;
  void Refresh() override;

  int32_t BackStyle() const { return backStyle_; }
  void SetBackStyle(int32_t style);
  QString CtlSplit() const { return ctlSplit_; }
  void SetCtlSplit(const QString& widths);
  int16_t LabelWidth() const { return labelWidth_; }
  void SetLabelWidth(int16_t width);
  QString DateType() const { return dateType_; }
  void SetDateType(const QString& type);
  bool ShowLabel() const { return showLabel_; }
  void SetShowLabel(bool show);
  int32_t DateStyle() const { return dateStyle_; }
  void SetDateStyle(int32_t style);
  QString FormatStr() const { return formatStr_; }
  void SetFormatStr(const QString& pattern);
  bool UpdateTime() const { return updateTime_; }
  void SetUpdateTime(bool on);
  QString LabelStyle() const { return labelStyle_; }
  void SetLabelStyle(const QString& style);
  bool SystemTime() const { return systemTime_; }
  void SetSystemTime(bool on);
  bool DropDownButton() const { return dropDownButton_; }
  void SetDropDownButton(bool on);
  bool UpDownButton() const { return upDownButton_; }
  void SetUpDownButton(bool on);
  // On this element the print spacing is a text: one print width per part, comma-separated.
  QString PrtChrSpaceText() const { return prtChrSpace_; }
  void SetPrtChrSpaceText(const QString& widths);

  QString NumToYear(QString& y) const;
  QString NumToMonth(QString& m) const;
  QString NumToDay(QString& d) const;
  // Fills the calendar's grid for a month and marks `tDay` when it is 1 or more; returns that
  // date, or the zero date (a null QDate) when no day is marked.
  QDate MoveDateCap(int16_t& yearN, int16_t& monthY, int16_t& tDay);
  void OpenDate();
  void PicMove();
  void PicDown();
  void PicMoveUp();

  // Parts and state, for hosts that place the element and for tests.
  QWidget* Face() const;
  QWidget* ButtonArea() const;
  DateCalendar* Calendar() const { return calendar_; }
  QString SelPart() const { return selPart_; }
  const DateFaceModel& FaceModel() const { return face_; }
  // One tick of the 150 ms repeat timer (spin step or calendar step), as the timer runs it.
  void RepeatTick();
  // One tick of the running clock.
  void ClockTick();
  bool RepeatRunning() const { return timer2_.isActive(); }
  bool ClockRunning() const { return timerSpace_.isActive(); }

 protected:
  const automation::MemberTableBase* KindMembers() const override;
  bool ReadOwnProperty(const PropertyBag& bag, const QString& key) override;
  bool WriteOwnProperty(PropertyBag& bag, const QString& key) const override;

  void MouseDownHandler(int16_t button, int16_t shift, float x, float y) override;
  void MouseMoveHandler(int16_t button, int16_t shift, float x, float y) override;
  void OnEnterFocus() override;
  void OnExitFocus() override;
  bool HoverHeld() const override { return hasFocus_; }
  void HoverTick(bool inside, const QPoint& cursor) override;
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  // Qt events reach the element with no caller to report a redraw error to (a width in CtlSplit
  // that is no number): the face keeps what it drew.
  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  class FaceSurface;
  class ButtonSurface;
  friend class FaceSurface;
  friend class ButtonSurface;

  enum class Style { None, DropDown, Spin };
  enum class Look { Plain, Hover, Pressed };
  Style ButtonStyle() const;
  bool InputAllowed() const;

  template <class F>
  static void Quietly(F&& action)
  {
    try {
      action();
    } catch (const automation::VbError&) {
    }
  }
  void DrawDate();
  void RaiseChange();
  QString Formatted() const;
  void FaceKey(int key);
  void TodayAction();
  void ClearAction();
  void PickDay(int day);
  void CalendarStep(int direction);
  void PressArrow(int direction);
  void ReleaseArrow();
  void ButtonPress(const QPoint& pos, int16_t button, int16_t shift);
  void ButtonMove(const QPoint& pos, int16_t button, int16_t shift);
  void ButtonRelease(const QPoint& pos, int16_t button, int16_t shift);
  bool InsideZone(const QPoint& global) const;
  void HideCalendar();

  FaceSurface* faceSurface_;
  ButtonSurface* buttonSurface_;
  DateCalendar* calendar_;
  OutsideClickWatch* calendarWatch_;
  QTimer timer2_;
  QTimer timerSpace_;

  int32_t backStyle_ = 2;
  QString ctlSplit_ = QStringLiteral("60,60,60");
  int16_t labelWidth_ = 20;
  QString dateType_ = QStringLiteral("＿年＿月＿日");
  bool showLabel_ = true;
  int32_t dateStyle_ = 3;
  QString formatStr_ = QStringLiteral("yyyy年MM月dd日");
  bool updateTime_ = false;
  QString labelStyle_ = QStringLiteral("年月日");
  bool systemTime_ = false;
  bool dropDownButton_ = false;
  bool upDownButton_ = false;
  QString prtChrSpace_ = QStringLiteral("60,60,60");
  QString toolTipText_;

  DateFaceModel face_;
  QColor faceTextColor_;
  QString selPart_;
  int spinDir_ = 0;     // +1 up, -1 down, 0 none
  int calStep_ = 0;     // -1 previous, +1 next
  bool hasFocus_ = false;
  bool raisingChange_ = false;
  Look look_ = Look::Plain;
  int litHalf_ = 0;     // spin half lit: 1 upper, 2 lower
  bool halfPressed_ = false;
};

}  // namespace elements
