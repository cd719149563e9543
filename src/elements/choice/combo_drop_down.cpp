#include "elements/choice/combo_drop_down.h"

#include "elements/choice/choice_art.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTreeWidget>

namespace elements {

namespace {
constexpr int kKeyRole = Qt::UserRole;
}

ComboDropDown::ComboDropDown(const ComboItemList& items, QWidget* owner)
    : QWidget(owner, Qt::ToolTip | Qt::FramelessWindowHint),
      items_(items),
      scroll_(new QScrollBar(Qt::Vertical, this)),
      tree_(new QTreeWidget(this))
{
  setObjectName(QStringLiteral("PicCombo"));
  setFont(QApplication::font());  // rows use the interface font, not the element's
  setAttribute(Qt::WA_ShowWithoutActivating);
  setMouseTracking(true);
  setAutoFillBackground(true);
  setBackgroundRole(QPalette::Base);
  scroll_->setObjectName(QStringLiteral("VScroll1"));
  scroll_->setFocusPolicy(Qt::NoFocus);
  scroll_->setSingleStep(1);
  scroll_->setPageStep(1);
  scroll_->hide();
  tree_->setObjectName(QStringLiteral("TreeView1"));
  tree_->setHeaderHidden(true);
  tree_->setFocusPolicy(Qt::NoFocus);
  tree_->hide();
  connect(scroll_, &QScrollBar::valueChanged, this, [this] { DrawList(hotRow_); });
  connect(scroll_, &QScrollBar::sliderMoved, this, &ComboDropDown::thumbDragged);
  connect(tree_, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* node) {
    if (node->childCount() > 0) emit groupClicked(node);
    else emit itemNodeClicked(node->text(0), node->data(0, kKeyRole).toString().mid(1).toInt());
  });
}

void ComboDropDown::ShowList(const QRect& geometry, const FlatListLayout& layout, int itemHeight)
{
  treeMode_ = false;
  wiped_ = false;
  tree_->hide();
  rows_ = layout.rows;
  itemHeight_ = qMax(itemHeight, 1);
  setGeometry(geometry);
  scroll_->setVisible(layout.scrollBar);
  if (layout.scrollBar) {
    scroll_->setGeometry(width() - 19, 1, 18, height() - 2);
    const QSignalBlocker quiet(scroll_);  // the repaint below is the one that counts
    scroll_->setRange(0, layout.scrollMax);
    scroll_->setValue(layout.scrollOffset);
  } else {
    const QSignalBlocker quiet(scroll_);
    scroll_->setRange(0, 0);
  }
  DrawList(layout.highlight);
}

int ComboDropDown::ShowTree(const QRect& geometry)
{
  treeMode_ = true;
  wiped_ = false;
  scroll_->hide();
  setGeometry(geometry);
  tree_->setGeometry(2, 2, width() - 4, height() - 4);
  tree_->show();
  tree_->clear();
  QHash<QString, QTreeWidgetItem*> byKey;
  int skipped = 0;
  for (const ComboItem& item : items_.Items()) {
    const QString groupKey = QStringLiteral("Key_") + item.ParentStr;
    QTreeWidgetItem* group = byKey.value(groupKey);
    if (!group) {
      group = new QTreeWidgetItem(tree_, QStringList{item.ParentStr});
      group->setData(0, kKeyRole, groupKey);
      byKey.insert(groupKey, group);
    }
    const QString itemKey = QStringLiteral("P") + QString::number(item.ID);
    if (byKey.contains(itemKey)) {
      ++skipped;  // two items with one key: the first one stays
      continue;
    }
    auto* node = new QTreeWidgetItem(group, QStringList{item.ComboStr});
    node->setData(0, kKeyRole, itemKey);
    byKey.insert(itemKey, node);
  }
  update();
  return skipped;
}

void ComboDropDown::Wipe()
{
  wiped_ = true;
  tree_->clear();
  const QSignalBlocker quiet(scroll_);
  scroll_->setValue(0);
  update();
}

int ComboDropDown::ScrollOffset() const { return scroll_->value(); }
int ComboDropDown::ScrollMax() const { return scroll_->maximum(); }
bool ComboDropDown::ScrollBarShown() const { return !scroll_->isHidden(); }

void ComboDropDown::SetScrollOffset(int offset) { scroll_->setValue(offset); }

void ComboDropDown::DrawList(int highlight)
{
  highlight_ = highlight;
  const int lit = ScrollOffset() + highlight;
  setToolTip(highlight >= 0 && lit < items_.ListCount() ? items_.At(lit).ComboStr : QString());
  update();
}

int ComboDropDown::RowAt(const QPoint& pos) const { return RowAtPoint(pos.y(), itemHeight_, height()); }

void ComboDropDown::paintEvent(QPaintEvent*)
{
  QPainter p(this);
  p.setPen(art::kDropDownFrame);
  p.drawRect(rect().adjusted(0, 0, -1, -1));
  if (treeMode_ || wiped_ || items_.ListCount() == 0) return;
  const int offset = ScrollOffset();
  for (int i = 0; i < rows_; ++i) {
    const int index = offset + i;
    if (index >= items_.ListCount()) break;
    const QRect row(7, i * itemHeight_ + 2, width() - 2 - 7, itemHeight_);
    const bool lit = i == highlight_;
    if (lit) p.fillRect(QRect(2, row.top(), width() - 4, itemHeight_), art::kSelectionFill);
    p.setPen(lit ? Qt::white : Qt::black);
    p.drawText(row, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, items_.At(index).ComboStr);
  }
}

void ComboDropDown::mouseMoveEvent(QMouseEvent* e)
{
  if (treeMode_) return;
  const int row = RowAt(e->position().toPoint());
  if (row < 0) return;
  hotRow_ = row;
  DrawList(row);
  emit rowHovered(row);
}

void ComboDropDown::mousePressEvent(QMouseEvent* e)
{
  if (treeMode_) return;
  const int row = RowAt(e->position().toPoint());
  if (row >= 0) emit rowPressed(row);
}

}  // namespace elements
