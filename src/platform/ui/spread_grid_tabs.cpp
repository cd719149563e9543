/*
 * Draws the strip of sheet tabs, works out which tab lies where, scrolls the strip and shows its
 * visible part to assistive technology. Measure turns the names into the running edges in starts_;
 * drawing, hit testing, scrolling and the accessible objects then work from those edges and from
 * first_, the leftmost tab shown. So starts_ has to be measured again after a change of names,
 * font or style, before anything asks for a position. A mouse press only emits Clicked, and the
 * tab drawn as chosen follows when SetCurrent is called.
 */
#include "platform/ui/spread_grid_tabs.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QEvent>
#include <QHash>
#include <QPointer>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionTab>
#include <QTabBar>
#include <QToolButton>
#include <algorithm>

namespace ui {

namespace {

// One tab in view, as a page tab of the strip's page tab list.
class SheetTabAccessible : public QAccessibleInterface {
 public:
  SheetTabAccessible(SpreadSheetTabs* tabs, int index) : tabs_(tabs), index_(index) {}
  // The interface can outlive both the widget and its tab: the QPointer turns null with the
  // widget, and the index falls out of range when fewer names are set. The other methods ask here
  // before they use the index.
  bool isValid() const override { return tabs_ && index_ < tabs_->Count(); }
  QObject* object() const override { return nullptr; }
  QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(tabs_); }
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  QString text(QAccessible::Text t) const override {
    return t == QAccessible::Name && isValid() ? tabs_->Name(index_) : QString();
  }
  void setText(QAccessible::Text, const QString&) override {}
  // In screen coordinates, as accessibility expects. A tab scrolled out of view gives an empty
  // rectangle, which state() reports as invisible.
  QRect rect() const override {
    const QRect rect = isValid() ? tabs_->TabRect(index_) : QRect();
    return rect.isEmpty() ? QRect() : QRect(tabs_->mapToGlobal(rect.topLeft()), rect.size());
  }
  QAccessible::Role role() const override { return QAccessible::PageTab; }
  QAccessible::State state() const override {
    QAccessible::State state;
    state.selectable = true;
    state.selected = isValid() && tabs_->Current() == index_;
    state.invisible = rect().isEmpty();
    return state;
  }

 private:
  QPointer<SpreadSheetTabs> tabs_;
  int index_;
};

// The strip as a page tab list of the tabs in view (not of all of them: a workbook may have
// thousands).
class SheetTabsAccessible : public QAccessibleWidget {
 public:
  explicit SheetTabsAccessible(SpreadSheetTabs* tabs) : QAccessibleWidget(tabs, QAccessible::PageTabList) {}
  // The tab interfaces are registered with QAccessible, which holds them by id, so they are
  // deleted through their ids and not with delete.
  ~SheetTabsAccessible() override {
    for (const QAccessible::Id id : std::as_const(ids_)) QAccessible::deleteAccessibleInterface(id);
  }
  int childCount() const override { return Tabs()->ShownCount(); }
  // The index counts from the first tab in view, while the cache is keyed by the tab's own number.
  // With first_ at 5, child 2 is tab 7, and it stays the same object after scrolling.
  QAccessibleInterface* child(int index) const override {
    if (index < 0 || index >= childCount()) return nullptr;
    const int tab = Tabs()->FirstShown() + index;
    if (const auto known = ids_.constFind(tab); known != ids_.cend()) return QAccessible::accessibleInterface(*known);
    auto* made = new SheetTabAccessible(Tabs(), tab);
    ids_.insert(tab, QAccessible::registerAccessibleInterface(made));
    return made;
  }
  // Comparing pointers works because child() hands out the same object for a tab each time. A tab
  // no longer in view gives -1.
  int indexOfChild(const QAccessibleInterface* child) const override {
    for (int i = 0; i < childCount(); ++i)
      if (this->child(i) == child) return i;
    return -1;
  }
  QAccessibleInterface* childAt(int x, int y) const override {
    const int tab = Tabs()->TabAt(Tabs()->mapFromGlobal(QPoint(x, y)));
    return tab < 0 ? nullptr : child(tab - Tabs()->FirstShown());
  }

 private:
  SpreadSheetTabs* Tabs() const { return static_cast<SpreadSheetTabs*>(widget()); }
  mutable QHash<int, QAccessible::Id> ids_;  // by tab
};

// Qt offers objects of other classes to the factory too; a null answer lets it go on to other
// factories.
QAccessibleInterface* SheetTabsFactory(const QString&, QObject* object) {
  auto* tabs = qobject_cast<SpreadSheetTabs*>(object);
  return tabs ? new SheetTabsAccessible(tabs) : nullptr;
}

}  // namespace

SpreadSheetTabs::SpreadSheetTabs(QWidget* parent) : QWidget(parent) {
  // The static makes the first strip install the factory once for the process; later strips skip
  // it.
  static const bool factory = (QAccessible::installFactory(SheetTabsFactory), true);
  (void)factory;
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
  // Measure places the arrow buttons, so both must exist by now.
  Measure();
}

void SpreadSheetTabs::SetNames(QStringList names) {
  names_ = std::move(names);
  // Without names this gives -1, no current tab. A current tab past the new end becomes the last
  // one, and -1 stays -1 when names arrive.
  current_ = std::min(current_, Count() - 1);
  first_ = 0;
  // Comes before SetCurrent, which scrolls by the edges worked out here.
  Measure();
  if (current_ >= 0) SetCurrent(current_);
}

void SpreadSheetTabs::SetName(int index, const QString& name) {
  if (index < 0 || index >= Count()) return;
  names_[index] = name;
  // One changed width moves the edges of all later tabs, so the whole row is measured again.
  Measure();
}

void SpreadSheetTabs::Measure() {
  const QFontMetrics metrics = fontMetrics();
  const int space = style()->pixelMetric(QStyle::PM_TabBarTabHSpace, nullptr, this);
  tabHeight_ = metrics.height() + style()->pixelMetric(QStyle::PM_TabBarTabVSpace, nullptr, this);
  // One entry more than there are tabs, so back() is the total width and is there even with no
  // tabs. Widths of 60, 80 and 50 give 0, 60, 140, 190.
  starts_.assign(size_t(Count()) + 1, 0);
  for (int i = 0; i < Count(); ++i)
    starts_[size_t(i) + 1] = starts_[size_t(i)] + std::max(metrics.horizontalAdvance(names_[i]) + space, tabHeight_);
  PlaceButtons();
  updateGeometry();
  update();
}

int SpreadSheetTabs::Room() const {
  // The two arrow buttons are squares of the widget's height, as PlaceButtons lays them out. With
  // 190 of tabs in a width of 150 and a height of 20, 110 is left.
  return starts_.back() > width() ? std::max(width() - 2 * height(), 0) : width();
}

int SpreadSheetTabs::ShownCount() const {
  if (Count() == 0) return 0;
  // Counts the tabs whose left edge lies before the end of the room, so one cut off at the right
  // counts too. With edges 0, 60, 140, 190 and a room of 110 from tab 0, the first edge at or past
  // 110 is number 2: two tabs.
  const auto end = std::lower_bound(starts_.begin(), starts_.end(), starts_[size_t(first_)] + Room());
  return std::min(int(end - starts_.begin()), Count()) - first_;
}

QRect SpreadSheetTabs::TabRect(int index) const {
  if (index < first_ || index >= Count()) return {};
  const int left = starts_[size_t(index)] - starts_[size_t(first_)];
  if (left >= Room()) return {};
  // The full width, even where the tab runs under the arrows; paintEvent clips it.
  return QRect(left, 0, TabWidth(index), height());
}

int SpreadSheetTabs::TabAt(const QPoint& point) const {
  if (point.x() < 0 || point.x() >= Room() || point.y() < 0 || point.y() >= height()) return -1;
  const int x = point.x() + starts_[size_t(first_)];
  // The first edge beyond x ends the tab that was hit, so a point right on an edge belongs to the
  // tab starting there. Past the last tab the index equals Count(), which gives -1.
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
    // The least scroll offset at which the tab's right edge fits, rounded up to the next tab's
    // start. With edges 0, 60, 140, 190 and a room of 110, tab 2 needs 190 - 110 = 80, so tab 2
    // (at 140) becomes the first.
    const int end = starts_[size_t(index) + 1] - Room();
    if (end > starts_[size_t(first_)])
      ScrollTo(int(std::lower_bound(starts_.begin(), starts_.end(), end) - starts_.begin()));
  }
  update();
}

void SpreadSheetTabs::ScrollTo(int first) {
  // The arrows pass first_ - 1 or first_ + 1 unchecked and rely on this clamp; with no tabs it
  // gives 0.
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
  // Scrolling may go on until the last tab stands leftmost.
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
    // Edges only grow, so after the first tab out of the room the rest are out too; painting costs
    // only the tabs in view.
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
  // Keeps the current tab in view as the room changes, even if the user had scrolled away from it.
  if (current_ >= 0) SetCurrent(current_);
}

void SpreadSheetTabs::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) Measure();
}

}  // namespace ui
