#include "platform/ui/spread_grid_tabs.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionTab>
#include <QTabBar>
#include <QToolButton>
#include <algorithm>

namespace ui {

SpreadSheetTabs::SpreadSheetTabs(QWidget* parent) : QWidget(parent) {
  setAccessibleName(QStringLiteral("工作表"));
  const auto arrow = [this](Qt::ArrowType type, int step) {
    auto* button = new QToolButton(this);
    button->setArrowType(type);
    button->setAutoRepeat(true);
    button->setFocusPolicy(Qt::NoFocus);
    button->hide();
    connect(button, &QToolButton::clicked, this, [this, step] { ScrollTo(first_ + step); });
    return button;
  };
  left_ = arrow(Qt::LeftArrow, -1);
  right_ = arrow(Qt::RightArrow, +1);
  Measure();
}

void SpreadSheetTabs::SetNames(QStringList names) {
  names_ = std::move(names);
  current_ = std::min(current_, Count() - 1);
  first_ = 0;
  Measure();
  if (current_ >= 0) SetCurrent(current_);
}

void SpreadSheetTabs::SetName(int index, const QString& name) {
  if (index < 0 || index >= Count()) return;
  names_[index] = name;
  Measure();
}

void SpreadSheetTabs::Measure() {
  const QFontMetrics metrics = fontMetrics();
  const int space = style()->pixelMetric(QStyle::PM_TabBarTabHSpace, nullptr, this);
  tabHeight_ = metrics.height() + style()->pixelMetric(QStyle::PM_TabBarTabVSpace, nullptr, this);
  starts_.assign(size_t(Count()) + 1, 0);
  for (int i = 0; i < Count(); ++i)
    starts_[size_t(i) + 1] = starts_[size_t(i)] + std::max(metrics.horizontalAdvance(names_[i]) + space, tabHeight_);
  PlaceButtons();
  updateGeometry();
  update();
}

int SpreadSheetTabs::Room() const {
  return starts_.back() > width() ? std::max(width() - 2 * height(), 0) : width();
}

QRect SpreadSheetTabs::TabRect(int index) const {
  if (index < first_ || index >= Count()) return {};
  const int left = starts_[size_t(index)] - starts_[size_t(first_)];
  if (left >= Room()) return {};
  return QRect(left, 0, TabWidth(index), height());
}

int SpreadSheetTabs::TabAt(const QPoint& point) const {
  if (point.x() < 0 || point.x() >= Room() || point.y() < 0 || point.y() >= height()) return -1;
  const int x = point.x() + starts_[size_t(first_)];
  const auto after = std::upper_bound(starts_.begin(), starts_.end(), x);
  const int index = int(after - starts_.begin()) - 1;
  return index < Count() ? index : -1;
}

void SpreadSheetTabs::SetCurrent(int index) {
  if (index < 0 || index >= Count()) return;
  current_ = index;
  // Scrolled so that the tab shows whole, moving the tabs as little as it takes.
  if (index < first_) {
    ScrollTo(index);
  } else {
    const int end = starts_[size_t(index) + 1] - Room();
    if (end > starts_[size_t(first_)])
      ScrollTo(int(std::lower_bound(starts_.begin(), starts_.end(), end) - starts_.begin()));
  }
  update();
}

void SpreadSheetTabs::ScrollTo(int first) {
  first_ = std::clamp(first, 0, std::max(Count() - 1, 0));
  PlaceButtons();
  update();
}

void SpreadSheetTabs::PlaceButtons() {
  const bool overflow = starts_.back() > width();
  const int side = height();
  left_->setGeometry(width() - 2 * side, 0, side, side);
  right_->setGeometry(width() - side, 0, side, side);
  left_->setVisible(overflow);
  right_->setVisible(overflow);
  left_->setEnabled(first_ > 0);
  right_->setEnabled(first_ < Count() - 1);
}

QSize SpreadSheetTabs::sizeHint() const { return QSize(starts_.back(), tabHeight_); }
QSize SpreadSheetTabs::minimumSizeHint() const { return QSize(2 * tabHeight_, tabHeight_); }

void SpreadSheetTabs::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const int room = Room();
  painter.setClipRect(0, 0, room, height());
  for (int i = first_; i < Count(); ++i) {
    const QRect rect = TabRect(i);
    if (rect.isEmpty()) break;
    QStyleOptionTab option;
    option.initFrom(this);
    option.shape = QTabBar::RoundedSouth;
    option.rect = rect;
    option.text = names_[i];
    option.position = Count() == 1 ? QStyleOptionTab::OnlyOneTab
                      : i == 0     ? QStyleOptionTab::Beginning
                      : i == Count() - 1 ? QStyleOptionTab::End
                                         : QStyleOptionTab::Middle;
    if (i == current_) option.state |= QStyle::State_Selected;
    style()->drawControl(QStyle::CE_TabBarTab, &option, &painter, this);
  }
}

void SpreadSheetTabs::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
  const int index = TabAt(event->position().toPoint());
  if (index >= 0) emit Clicked(index);
}

void SpreadSheetTabs::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  PlaceButtons();
  if (current_ >= 0) SetCurrent(current_);
}

void SpreadSheetTabs::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) Measure();
}

}  // namespace ui
