#pragma once
// The table views and the cell editor behind SpreadGrid (not for use elsewhere).

#include <QStyledItemDelegate>
#include <QTableView>

namespace ui {

class SpreadGrid;

// A view of the sheet on show that reports the mouse and scrolling to its grid as its events.
class SpreadView : public QTableView {
  Q_OBJECT

 public:
  SpreadView(SpreadGrid* grid, QWidget* parent);
  // Lays the view out again after its header changed height.
  void RelayoutHeader() { updateGeometries(); }

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;

 private:
  // The cell at a point as (column, row) from 1; (0, 0) outside the cells.
  QPoint CellAt(const QPoint& pos) const;
  QPoint TopLeft() const;

  SpreadGrid* grid_;
};

// Editors by cell type (line, multi-line, number, drop-down list) and pictures drawn keeping
// their aspect.
class SpreadDelegate : public QStyledItemDelegate {
  Q_OBJECT

 public:
  explicit SpreadDelegate(SpreadGrid* grid);

  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  void setEditorData(QWidget* editor, const QModelIndex& index) const override;
  void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

 private:
  SpreadGrid* grid_;
};

}  // namespace ui
