#include "platform/ui/date_cell_editor.h"

#include <QAction>
#include <QCalendarWidget>
#include <QDate>
#include <QKeyEvent>
#include <QStyle>

#include "platform/automation/typed_dates.h"

namespace ui {

DateCellEditor::DateCellEditor(QWidget* parent) : QLineEdit(parent) {
  setFrame(false);
  QAction* pick = addAction(style()->standardIcon(QStyle::SP_ArrowDown), QLineEdit::TrailingPosition);
  pick->setToolTip(QStringLiteral("日历"));
  connect(pick, &QAction::triggered, this, &DateCellEditor::ShowCalendar);
}

void DateCellEditor::Replace(const QString& text) {
  const int caret = cursorPosition();
  setText(text);
  // setText clears the flag that marks the user's edits: a stepped or picked day is one.
  setModified(true);
  setCursorPosition(std::min(caret, int(text.size())));
  emit textEdited(text);
}

void DateCellEditor::ShowCalendar() {
  if (!calendar_) {
    // A child of the editor: the grid sees the focus stay within the editor while it shows.
    calendar_ = new QCalendarWidget(this);
    calendar_->setWindowFlags(Qt::Popup);
    calendar_->setGridVisible(true);
    calendar_->setAccessibleName(QStringLiteral("日历"));
    const auto picked = [this](QDate day) {
      calendar_->hide();
      // A time the text holds stays; the day is the one picked.
      const QString now = automation::TypedDateCellText(text()).value_or(QString());
      Replace(day.toString(QStringLiteral("yyyy-MM-dd")) + (now.size() > 10 ? now.mid(10) : QString()));
      setFocus();
      emit Picked();
    };
    connect(calendar_, &QCalendarWidget::clicked, this, picked);
    connect(calendar_, &QCalendarWidget::activated, this, picked);
  }
  const QString now = automation::TypedDateCellText(text()).value_or(QString());
  const QDate day = QDate::fromString(now.left(10), QStringLiteral("yyyy-MM-dd"));
  calendar_->setSelectedDate(day.isValid() ? day : QDate::currentDate());
  calendar_->move(mapToGlobal(QPoint(0, height())));
  calendar_->show();
  calendar_->setFocus();
}

void DateCellEditor::keyPressEvent(QKeyEvent* event) {
  const bool down = event->key() == Qt::Key_Down;
  if (event->key() == Qt::Key_F4 || (down && (event->modifiers() & Qt::AltModifier))) {
    ShowCalendar();
    return;
  }
  if (down || event->key() == Qt::Key_Up) {
    Replace(automation::StepDateText(text(), cursorPosition(), down ? -1 : 1, QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"))));
    emit Stepped();
    return;
  }
  QLineEdit::keyPressEvent(event);
}

}  // namespace ui
