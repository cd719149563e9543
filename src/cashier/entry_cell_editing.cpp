// The journal entry window's cell editors. A cell's editor opens with the keyboard, so what is typed
// after one click goes into the cell. Every cell edits as a spreadsheet's does: Enter commits
// and moves down, Tab right, Shift+Tab left, Esc cancels (the cell keeps its old value), and a
// click on another cell or on the title row commits. A text the cell's field cannot hold is
// refused with one message naming its row and column on every way out of the cell (Enter, Tab, a
// click on a cell or the title row, a command of the window, closing it), and the editor stays
// with the text as typed, selected, and the keyboard: the click or command goes no further. Focus
// lost to another window leaves the cell as typed, and 保存 names it.
// Keys follow the clicks they come after: a click closes the editor it leaves before the clicked
// cell's opens, and a key that still reaches an editor no longer over the current cell goes to the
// current cell's, however late the event loop gets to either.

#include <QAbstractItemView>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QSignalBlocker>

#include "cashier/entry_window.h"
#include "cashier/voucher_rows.h"
#include "frame/guarded_call.h"
#include "platform/data/connection.h"
#include "platform/data/recordset.h"
#include "platform/data/sql_quote.h"
#include "platform/ui/flex_grid.h"
#include "platform/ui/message_box.h"

namespace cashier {

namespace {

// Whether an editor holds a text other than its cell's: the one test of an edit, whichever way the
// text came (typed, stepped with Up or Down, picked in the calendar).
bool Changed(const QLineEdit& editor, const ui::FlexGrid& grid, int row, int col) {
  return row >= 1 && col >= 0 && editor.text() != grid.TextMatrix(row, col);
}

}  // namespace

void Frm出纳管理_数据录入::OpenEditor() {
  HideEditors();
  ui::FlexGrid& grid = *MSHFlexGrid1;
  const int row = grid.Row(), col = grid.Col();
  if (grid.SelectionMode() != ui::FlexGrid::flexSelectionFree || row < 1 || !Editable(row, col)) return;
  const QString header = grid.TextMatrix(0, col);
  const QRect cell(grid.CellLeft() / 15, grid.CellTop() / 15, grid.CellWidth() / 15, grid.CellHeight() / 15);
  const QString text = grid.TextMatrix(row, col);
  editRow_ = row;
  editCol_ = col;
  QWidget* editor = nullptr;
  if (header == QStringLiteral("凭证字") || header == QStringLiteral("结算方式")) {
    QSignalBlocker quiet(SComboBox1);
    SComboBox1->clear();
    for (auto items = connection_->Execute(QStringLiteral("SELECT 项目名称 FROM %1 ORDER BY 排序 ASC").arg(data::SqlName(header)));
         !items->Eof(); items->MoveNext())
      SComboBox1->addItem(items->Fields().Item(0).Value().toString());
    SComboBox1->setCurrentIndex(SComboBox1->findText(text));
    // The list picks the item the typed keys begin, searching with the keys typed within a moment;
    // keys the loop got to late for the list of another cell must not join this cell's search.
    SComboBox1->view()->keyboardSearch(QString());
    editor = SComboBox1;
  } else {
    // A date cell edits its text as a text cell does: an empty date stays empty.
    QLineEdit* line = header == QStringLiteral("日期") ? static_cast<QLineEdit*>(SDateBox1) : STextBox1;
    line->setText(text);
    selectOnClick_ = true;
    editor = line;
  }
  editor->setGeometry(cell);
  editor->show();
  editor->raise();
  // The editor takes the keyboard as it opens, its text selected: what the clerk types after one
  // click replaces the cell's value, and a further click places the cursor.
  editor->setFocus(Qt::OtherFocusReason);
  if (QLineEdit* line = OpenLineEditor()) line->selectAll();
}

bool Frm出纳管理_数据录入::Editable(int row, int col) const {
  const ui::FlexGrid& grid = *MSHFlexGrid1;
  return row >= 1 && row < grid.Rows() && col >= 0 && col < grid.Cols() && grid.RowHeight(row) > 0 && grid.ColWidth(col) > 0 &&
         grid.TextMatrix(0, col) != QStringLiteral("序号");
}

void Frm出纳管理_数据录入::HideEditors() {
  for (QWidget* editor : std::initializer_list<QWidget*>{STextBox1, SComboBox1, SDateBox1}) {
    // The focus goes back to the grid first: left to the focus chain, it would move the grid's
    // current cell on to the next one, which opens that cell's editor.
    if (editor->hasFocus()) MSHFlexGrid1->setFocus();
    editor->hide();
  }
  editRow_ = editCol_ = -1;
}

QLineEdit* Frm出纳管理_数据录入::OpenLineEditor() const {
  for (QLineEdit* editor : {STextBox1, static_cast<QLineEdit*>(SDateBox1)})
    if (!editor->isHidden()) return editor;
  return nullptr;
}

void Frm出纳管理_数据录入::CommitOpenEditor() {
  // While a refusal is shown its box has the focus: the editor it leaves is not committed.
  if (refusing_) return;
  QLineEdit* editor = OpenLineEditor();
  if (!editor || !Changed(*editor, *MSHFlexGrid1, editRow_, editCol_)) return;
  Commit(editor->text());
}

bool Frm出纳管理_数据录入::FinishEdit() {
  QLineEdit* editor = OpenLineEditor();
  if (!editor || editRow_ < 1 || editCol_ < 0) return true;
  // A text left in the cell as typed (the focus went to another window) is refused once the cell
  // is left, as a text typed just now is.
  const bool leftAsTyped = !batch_->RefusedText(editRow_, editCol_).isEmpty();
  if (!leftAsTyped && !Changed(*editor, *MSHFlexGrid1, editRow_, editCol_)) return true;
  const QString text = editor->text();
  if (!batch_->Accepts(editCol_, text)) {
    refusing_ = true;
    ui::MsgBox(RefusedTextWarning(editRow_, editCol_, text), ui::vbExclamation);
    refusing_ = false;
    // The refused text waits selected, as a spreadsheet leaves it: what the clerk types next
    // replaces it rather than joining it.
    if (!editor->isHidden()) {
      editor->setFocus();
      editor->selectAll();
    }
    return false;
  }
  Commit(text);
  return true;
}

void Frm出纳管理_数据录入::CancelEdit() {
  // The cell's own text back in the editor: losing the focus as it hides commits nothing.
  if (QLineEdit* editor = OpenLineEditor(); editor && editRow_ >= 1 && editCol_ >= 0)
    editor->setText(MSHFlexGrid1->TextMatrix(editRow_, editCol_));
  HideEditors();
}

void Frm出纳管理_数据录入::MoveFromEdit(int rows, int cols) {
  ui::FlexGrid& grid = *MSHFlexGrid1;
  int row = editRow_ >= 1 ? editRow_ : grid.Row(), col = editCol_ >= 0 ? editCol_ : grid.Col();
  // The next cell that takes an editor that way, over hidden rows and columns and 序号.
  do {
    row += rows;
    col += cols;
  } while (row >= 1 && row < grid.Rows() && col >= 0 && col < grid.Cols() && !Editable(row, col));
  grid.setFocus();
  if (!Editable(row, col)) {
    HideEditors();  // the last cell that way: the grid keeps it current
    return;
  }
  // Moving opens the editor of the new cell (RowColChange), which takes the keys that follow.
  if (rows != 0) grid.SetRow(row);
  else grid.SetCol(col);
}

void Frm出纳管理_数据录入::Commit(const QString& text) {
  // Only a data row's editor writes, into the cell it was opened over.
  if (editRow_ < 1 || editCol_ < 0 || MSHFlexGrid1->TextMatrix(editRow_, editCol_) == text) return;
  DataChanged = true;  // closing asks before a typed value is dropped
  // A text the field cannot hold stays in the cell as typed, for correction; saving names it.
  batch_->SetText(editRow_, editCol_, text);
  MSHFlexGrid1->SetTextMatrix(editRow_, editCol_, text);
}

bool Frm出纳管理_数据录入::GridPress(QMouseEvent* press) {
  ui::FlexGrid& grid = *MSHFlexGrid1;
  const QPoint pos = press->position().toPoint();
  if (press->button() != Qt::LeftButton || grid.BorderAt(pos) >= 0) return false;  // a width dragged leaves no cell
  if (!FinishEdit()) return true;
  const int row = grid.rowAt(pos.y());
  if (row < 0 || row >= grid.FixedRows()) return false;
  // The title row is no cell to type into: the current cell stays, and the keys that follow start it.
  HideEditors();
  return true;
}

bool Frm出纳管理_数据录入::RedirectedKey(QWidget* editor, QKeyEvent* key) {
  const ui::FlexGrid& grid = *MSHFlexGrid1;
  if (editor->isHidden() || (editRow_ == grid.Row() && editCol_ == grid.Col())) return false;
  CommitOpenEditor();
  HideEditors();
  return GridKey(key);
}

bool Frm出纳管理_数据录入::EditorEvent(QWidget* editor, QEvent* event) {
  auto* line = qobject_cast<QLineEdit*>(editor);
  if (event->type() == QEvent::KeyPress && RedirectedKey(editor, static_cast<QKeyEvent*>(event))) return true;
  switch (event->type()) {
    case QEvent::MouseButtonPress:
      // The first click into a cell's new editor selects its text, so what is typed next replaces
      // the cell's value rather than joining it; a further click places the cursor.
      if (!line || !selectOnClick_ || static_cast<QMouseEvent*>(event)->button() != Qt::LeftButton) return false;
      selectOnClick_ = false;
      line->setFocus(Qt::MouseFocusReason);
      line->selectAll();
      return true;
    case QEvent::KeyPress:
      selectOnClick_ = false;
      break;
    case QEvent::ShortcutOverride: break;
    default: return false;
  }
  auto* key = static_cast<QKeyEvent*>(event);
  // An open list of a drop-down takes its own keys.
  if (editor == SComboBox1 && SComboBox1->view()->isVisible()) return false;
  const bool editKey = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter || key->key() == Qt::Key_Tab ||
                       key->key() == Qt::Key_Backtab || key->key() == Qt::Key_Escape;
  if (event->type() == QEvent::ShortcutOverride) {
    // The edit keys go to the editor before any shortcut of the window or the frame.
    if (editKey) key->accept();
    return editKey;
  }
  switch (key->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      // Shift+Enter goes up, as in a spreadsheet.
      if (FinishEdit()) MoveFromEdit(key->modifiers() & Qt::ShiftModifier ? -1 : 1, 0);
      return true;
    case Qt::Key_Up:
    case Qt::Key_Down:
      // A text cell's editor is one line: Up and Down leave it as Shift+Enter and Enter do. The
      // date editor steps its date with them and a list moves through its items.
      if (editor != STextBox1) return false;
      if (FinishEdit()) MoveFromEdit(key->key() == Qt::Key_Up ? -1 : 1, 0);
      return true;
    case Qt::Key_Tab:
      if (FinishEdit()) MoveFromEdit(0, 1);
      return true;
    case Qt::Key_Backtab:
      if (FinishEdit()) MoveFromEdit(0, -1);
      return true;
    case Qt::Key_Escape:
      CancelEdit();
      return true;
    default: return false;
  }
}

bool Frm出纳管理_数据录入::GridKey(QKeyEvent* key) {
  const bool f2 = key->key() == Qt::Key_F2;
  const bool typed = !key->text().isEmpty() && key->text()[0].isPrint() &&
                     !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
  ui::FlexGrid& grid = *MSHFlexGrid1;
  if ((!f2 && !typed) || grid.SelectionMode() != ui::FlexGrid::flexSelectionFree || !Editable(grid.Row(), grid.Col()))
    return false;
  // Left to the grid, the key would only search its rows; a spreadsheet starts the cell with it.
  OpenEditor();
  QLineEdit* line = OpenLineEditor();
  QWidget* editor = line ? static_cast<QWidget*>(line) : SComboBox1->isHidden() ? nullptr : SComboBox1;
  if (!editor) return false;
  if (f2) {
    if (line) line->setCursorPosition(int(line->text().size()));  // F2: the caret after the value
  } else {
    QCoreApplication::sendEvent(editor, key);
  }
  return true;
}

bool Frm出纳管理_数据录入::eventFilter(QObject* watched, QEvent* event) {
  if (watched == MSHFlexGrid1 && event->type() == QEvent::KeyPress) {
    bool handled = false;
    frame::Guarded([&] { handled = GridKey(static_cast<QKeyEvent*>(event)); });
    if (handled) return true;
  } else if (watched == MSHFlexGrid1->viewport()) {
    if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick) {
      swallowRelease_ = false;
      bool stopped = false;
      frame::Guarded([&] { stopped = GridPress(static_cast<QMouseEvent*>(event)); });
      if (stopped) {
        swallowRelease_ = true;
        return true;
      }
    } else if (event->type() == QEvent::MouseButtonRelease && swallowRelease_) {
      swallowRelease_ = false;
      return true;
    }
    if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonRelease) {
      const int row = MSHFlexGrid1->rowAt(static_cast<QMouseEvent*>(event)->position().toPoint().y());
      (event->type() == QEvent::MouseButtonPress ? PressRow : ReleaseRow) = std::max(row, 0);
    }
  } else if (watched == STextBox1 || watched == SDateBox1 || watched == SComboBox1) {
    bool handled = false;
    frame::Guarded([&] { handled = EditorEvent(static_cast<QWidget*>(watched), event); });
    if (handled) return true;
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace cashier
