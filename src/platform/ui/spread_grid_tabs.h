#pragma once
// SpreadSheetTabs: the sheet tabs under the spreadsheet grid, one per sheet name, drawn as the
// style draws a tab bar's tabs and scrolled by two arrow buttons when they do not all fit.
// The names come all at once and each tab's place is worked out once from them: a QTabBar lays
// out every tab again on each tab inserted, so a workbook of thousands of sheets took minutes.
// Assistive technology (and the e2e tests) see the tabs in view as page tabs named for their
// sheets.

#include <QStringList>
#include <QWidget>
#include <vector>

class QToolButton;

namespace ui {

class SpreadSheetTabs : public QWidget {
  Q_OBJECT

 public:
  explicit SpreadSheetTabs(QWidget* parent = nullptr);

  // Tabs count from 0.
  void SetNames(QStringList names);
  void SetName(int index, const QString& name);
  int Count() const { return int(names_.size()); }
  QString Name(int index) const { return names_.value(index); }
  // The tab drawn as chosen; setting it scrolls it into view (no signal).
  int Current() const { return current_; }
  void SetCurrent(int index);
  // Where a tab is drawn now; empty while it is scrolled out of view.
  QRect TabRect(int index) const;
  // The tab at a point of the widget, -1 for none.
  int TabAt(const QPoint& point) const;
  // The tabs in view: from FirstShown, ShownCount of them.
  int FirstShown() const { return first_; }
  int ShownCount() const;

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 signals:
  // The user pressed a tab.
  void Clicked(int index);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  // The tabs' widths from their names, in the widget's font.
  void Measure();
  int TabWidth(int index) const { return starts_[size_t(index) + 1] - starts_[size_t(index)]; }
  // The width left for tabs beside the arrow buttons, which show only while the tabs overflow.
  int Room() const;
  void ScrollTo(int first);
  void PlaceButtons();

  QStringList names_;
  std::vector<int> starts_{0};  // left edge of each tab from the first tab's, and the end of the last
  int current_ = -1;
  int first_ = 0;  // the leftmost tab shown
  int tabHeight_ = 0;
  QToolButton* left_;
  QToolButton* right_;
};

}  // namespace ui
