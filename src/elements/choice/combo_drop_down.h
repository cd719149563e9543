#pragma once
// The drop-down list's floating surface (PicCombo): a flat list with a highlighted row and a scroll
// bar (VScroll1), or a two-level tree of groups and items (TreeView1). It floats over every window
// without taking the focus, paints the rows itself and reports hovers, presses and node clicks.

#include "elements/choice/combo_item_list.h"
#include "elements/choice/drop_down_geometry.h"

#include <QWidget>

class QScrollBar;
class QTreeWidget;
class QTreeWidgetItem;

namespace elements {

class ComboDropDown : public QWidget {
  Q_OBJECT

 public:
  ComboDropDown(const ComboItemList& items, QWidget* owner);

  // Lays the flat list out at `geometry` (screen pixels) with the opening's layout.
  void ShowList(const QRect& geometry, const FlatListLayout& layout, int itemHeight);
  // Builds the tree from the items at `geometry`; items whose key is already in the tree are left
  // out. Returns the number of items left out.
  int ShowTree(const QRect& geometry);
  // Wipes the surface and puts the scroll offset back to 0.
  void Wipe();

  bool TreeMode() const { return treeMode_; }
  int ScrollOffset() const;
  void SetScrollOffset(int offset);
  int ScrollMax() const;
  bool ScrollBarShown() const;
  int HotRow() const { return hotRow_; }
  int Highlight() const { return highlight_; }
  // Highlights a row counted from the first visible one (-1 none) and repaints.
  void DrawList(int highlight);
  // The row under a point of the surface, or -1 (frame and margins).
  int RowAt(const QPoint& pos) const;

  QScrollBar* VScroll1() const { return scroll_; }
  QTreeWidget* TreeView1() const { return tree_; }

 signals:
  void rowHovered(int row);
  void rowPressed(int row);
  void thumbDragged();
  void groupClicked(QTreeWidgetItem* node);
  void itemNodeClicked(const QString& text, int32_t id);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  const ComboItemList& items_;
  QScrollBar* scroll_;
  QTreeWidget* tree_;
  bool treeMode_ = false;
  int rows_ = 0;
  int itemHeight_ = 18;
  int highlight_ = -1;
  int hotRow_ = 0;
  bool wiped_ = false;
};

}  // namespace elements
