#pragma once
// The table views and the cell editor behind SpreadGrid (not for use elsewhere).

#include <QPointer>
#include <QStyledItemDelegate>
#include <QTableView>
#include <optional>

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
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  // A key that types over the current cell of a grid that takes no typing asks its owner first.
  void keyPressEvent(QKeyEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;
  // Clicks on the headers over an open editor.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // The cell at a point as (column, row) from 1; (0, 0) outside the cells.
  QPoint CellAt(const QPoint& pos) const;
  QPoint TopLeft() const;

  SpreadGrid* grid_;
  bool swallowed_ = false;  // the press was taken by a refusal: so is its release
  bool headerSwallowed_ = false;  // the same for a press on a header
};

// Editors by cell type (one line of text, number, date, drop-down list) and pictures drawn
// keeping their aspect. An editor edits as in a spreadsheet: Enter commits and moves down, Tab
// right (Shift+Tab left), Esc cancels; Alt+Enter breaks the line of a multi-line cell. An open
// editor is filled once: repaints of its row never put the cell's old text back into it. A number
// or a date is read whole when it commits (automation/typed_numbers.h, typed_dates.h): stored as typed, or
// refused with one message and the editor left open as the user left it.
class SpreadDelegate : public QStyledItemDelegate {
  Q_OBJECT

 public:
  explicit SpreadDelegate(SpreadGrid* grid);

  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  void setEditorData(QWidget* editor, const QModelIndex& index) const override;
  void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  void destroyEditor(QWidget* editor, const QModelIndex& index) const override;

  // Commits the open editor where it stands, as Enter does but staying in the cell; false when
  // its cell refuses the text: the reason is shown and the editor waits as the user left it.
  bool CommitOpenEditor();
  // Whether the open editor lost the focus to its grid or window over a text refused, and waits.
  bool EditorHeld() const;

 protected:
  void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;
  bool eventFilter(QObject* object, QEvent* event) override;

 private:
  // The cell text the editor holds now.
  QString EditorText(QWidget* editor) const;
  // Why the editor's cell refuses the text typed (a number beyond its column, a date that is no
  // date), empty when it takes it.
  std::optional<QString> Refusal(QWidget* editor) const;
  // Commits the editor's text, the editor left open: the refusal (of the cell or of the grid's
  // writer) when nothing was written.
  std::optional<QString> TryCommit(QWidget* editor);
  // Commits the editor and makes the cell dcol columns right and drow rows down current; a text
  // the cell refuses is shown and the editor stays open (false).
  bool Finish(QWidget* editor, int dcol, int drow);

  SpreadGrid* grid_;
  // The editor whose refusal is on show.
  QPointer<QWidget> refusing_;
  // The editor that lost the focus to its grid or window over a refused text, until it has it back.
  QPointer<QWidget> held_;
  // The editor open over a cell, until the view destroys it.
  mutable QPointer<QWidget> open_;
};

// A date with its time as a column too narrow for it shows it in `room` pixels: whole, to the
// minute, or the day alone (the editor shows it whole); any other text as it stands.
QString FittingDateText(const QString& shown, const QFontMetrics& metrics, int room);

}  // namespace ui
