#include "platform/ui/status_bar.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QProgressBar>

namespace ui {

StatusBarPane::StatusBarPane(int id, QWidget* widget, QObject* parent)
    : QObject(parent), id_(id), widget_(widget)
{
}

QString StatusBarPane::Text() const
{
    return WidgetText();
}

void StatusBarPane::SetText(const QString& text)
{
    SetWidgetText(text);
}

QString StatusBarPane::WidgetText() const
{
    return static_cast<QLabel*>(widget_)->text();
}

void StatusBarPane::SetWidgetText(const QString& text)
{
    static_cast<QLabel*>(widget_)->setText(text);
}

void StatusBarPane::SetVisible(bool visible)
{
    visible_ = visible;
    widget_->setVisible(visible);
}

void StatusBarPane::SetWidth(int width)
{
    width_ = width;
    ApplyGeometry();
}

void StatusBarPane::SetStretch(bool stretch)
{
    stretch_ = stretch;
    ApplyGeometry();
}

Qt::Alignment StatusBarPane::Alignment() const
{
    if (auto* label = qobject_cast<QLabel*>(widget_))
        return label->alignment();
    return Qt::AlignCenter;
}

void StatusBarPane::SetAlignment(Qt::Alignment alignment)
{
    if (auto* label = qobject_cast<QLabel*>(widget_))
        label->setAlignment(alignment | Qt::AlignVCenter);
}

void StatusBarPane::SetTextColor(const QColor& color)
{
    QPalette palette = widget_->palette();
    palette.setColor(QPalette::WindowText, color);
    palette.setColor(QPalette::Text, color);
    widget_->setPalette(palette);
}

void StatusBarPane::ApplyGeometry()
{
    if (stretch_) {
        widget_->setMinimumWidth(0);
        widget_->setMaximumWidth(QWIDGETSIZE_MAX);
        widget_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    } else if (width_ > 0) {
        widget_->setFixedWidth(width_);
    } else {
        widget_->setMinimumWidth(0);
        widget_->setMaximumWidth(QWIDGETSIZE_MAX);
        widget_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    }
    if (auto* bar = qobject_cast<StatusBar*>(parent())) {
        auto* layout = static_cast<QHBoxLayout*>(bar->layout());
        layout->setStretchFactor(widget_, stretch_ ? 1 : 0);
    }
}

StatusBarProgressPane::StatusBarProgressPane(int id, QProgressBar* bar, QObject* parent)
    : StatusBarPane(id, bar, parent), bar_(bar)
{
}

int StatusBarProgressPane::Min() const
{
    return bar_->minimum();
}

int StatusBarProgressPane::Max() const
{
    return bar_->maximum();
}

int StatusBarProgressPane::Value() const
{
    return bar_->value();
}

void StatusBarProgressPane::SetRange(int min, int max)
{
    bar_->setRange(min, max);
}

void StatusBarProgressPane::SetValue(int value)
{
    bar_->setValue(value);
}

QString StatusBarProgressPane::WidgetText() const
{
    return bar_->format();
}

void StatusBarProgressPane::SetWidgetText(const QString& text)
{
    bar_->setFormat(text);
}

StatusBar::StatusBar(QWidget* parent)
    : QWidget(parent), layout_(new QHBoxLayout(this))
{
    layout_->setContentsMargins(2, 1, 2, 1);
    layout_->setSpacing(4);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

StatusBarPane* StatusBar::AddPane(int id)
{
    auto* label = new QLabel(this);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    auto* pane = new StatusBarPane(id, label, this);
    Insert(pane);
    return pane;
}

StatusBarProgressPane* StatusBar::AddProgressPane(int id)
{
    auto* bar = new QProgressBar(this);
    bar->setTextVisible(false);
    bar->setMaximumHeight(16);
    auto* pane = new StatusBarProgressPane(id, bar, this);
    Insert(pane);
    return pane;
}

void StatusBar::Insert(StatusBarPane* pane)
{
    panes_ << pane;
    layout_->addWidget(pane->Widget());
    pane->ApplyGeometry();
    pane->Widget()->installEventFilter(this);
}

StatusBarPane* StatusBar::Pane(int index) const
{
    return index >= 0 && index < panes_.size() ? panes_[index] : nullptr;
}

StatusBarPane* StatusBar::FindPane(int id) const
{
    for (StatusBarPane* pane : panes_)
        if (pane->Id() == id)
            return pane;
    return nullptr;
}

bool StatusBar::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        for (int i = 0; i < panes_.size(); ++i)
            if (panes_[i]->Widget() == watched)
                emit PaneClick(i);
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace ui
