/*
 * A one-line date editor with a calendar popup that is built on first use and then kept. The icon
 * at its right end, F4 and Alt+Down all lead to ShowCalendar, and a chosen day comes back through
 * Pick, which writes the text and then tells the owner through Picked. Typed text is not checked
 * here; it is read only to choose the day the calendar opens on.
 */
#include "cashier/date_cell_editor.h"

#include <QAction>
#include <QCalendarWidget>
#include <QFrame>
#include <QKeyEvent>
#include <QStyle>
#include <QVBoxLayout>

#include "cashier/voucher_rows.h"

namespace cashier {

DateCellEditor::DateCellEditor(QWidget* parent) : QLineEdit(parent) {
  QAction* open = addAction(style()->standardIcon(QStyle::SP_ArrowDown), QLineEdit::TrailingPosition);
  open->setText(QStringLiteral("日历"));
  open->setToolTip(QStringLiteral("日历"));
  connect(open, &QAction::triggered, this, [this] { ShowCalendar(); });
}

void DateCellEditor::ShowCalendar() {
  if (!popup_) {
    // The popup is the editor's child, so opening it is no focus leaving the editor (no commit).
    popup_ = new QFrame(this, Qt::Popup);
    popup_->setFrameShape(QFrame::Box);
    calendar_ = new QCalendarWidget(popup_);
    calendar_->setAccessibleName(QStringLiteral("日历"));
    auto* layout = new QVBoxLayout(popup_);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(calendar_);
    connect(calendar_, &QCalendarWidget::clicked, this, [this](QDate date) { Pick(date); });
    // Enter in the calendar raises activated, so the keyboard reaches Pick as the mouse does.
    connect(calendar_, &QCalendarWidget::activated, this, [this](QDate date) { Pick(date); });
  }
  const std::optional<QDate> shown = ReadTypedDate(text());
  calendar_->setSelectedDate(shown.value_or(QDate::currentDate()));
  popup_->adjustSize();
  popup_->move(mapToGlobal(QPoint(0, height())));
  popup_->show();
  calendar_->setFocus();
}

void DateCellEditor::Pick(const QDate& date) {
  popup_->hide();
  setText(date.toString(QStringLiteral("yyyy-MM-dd")));
  // setText clears the modified flag, so the flag has to be set after it.
  setModified(true);
  setFocus();
  if (Picked) Picked();
}

void DateCellEditor::keyPressEvent(QKeyEvent* event) {
  // F4 and Alt+Down open the calendar, as they do in a date box.
  if (event->key() == Qt::Key_F4 || (event->key() == Qt::Key_Down && (event->modifiers() & Qt::AltModifier))) {
    ShowCalendar();
    return;
  }
  QLineEdit::keyPressEvent(event);
}

}  // namespace cashier
