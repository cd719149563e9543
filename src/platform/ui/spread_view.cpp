#include "platform/ui/spread_view.h"

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QRegularExpression>
#include <QScopedValueRollback>
#include <QStyle>
#include <QTimer>
#include <algorithm>

#include "platform/data/recordset.h"
#include "platform/ui/cell_texts.h"
#include "platform/ui/date_cell_editor.h"
#include "platform/automation/typed_dates.h"
#include "platform/data/field_number_range.h"
#include "platform/ui/message_box.h"
#include "platform/ui/spread_grid.h"
#include "platform/ui/spread_grid_state.h"
#include "platform/ui/spread_header.h"

namespace ui {

SpreadView::SpreadView(SpreadGrid* grid, QWidget* parent) : QTableView(parent), grid_(grid) {
  setMouseTracking(true);
  setItemDelegate(new SpreadDelegate(grid));
  setHorizontalHeader(new SpreadHeaderView(this));
  horizontalHeader()->setMinimumSectionSize(1);
  verticalHeader()->setMinimumSectionSize(1);
  setWordWrap(false);
  horizontalHeader()->viewport()->installEventFilter(this);
  verticalHeader()->viewport()->installEventFilter(this);
}

bool SpreadView::eventFilter(QObject* watched, QEvent* event) {
  if (watched != horizontalHeader()->viewport() && watched != verticalHeader()->viewport())
    return QTableView::eventFilter(watched, event);
  // A header takes no focus, so a click on it leaves the editor open and would select a column or a
  // row under it, closing the editor with its typing. The text is committed first: refused, it is
  // shown once and the editor keeps the typing, as on a click on a cell; the click goes no further.
  switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
      headerSwallowed_ = !grid_->CommitEdit();
      return headerSwallowed_;
    case QEvent::MouseMove:
      return headerSwallowed_;
    case QEvent::MouseButtonRelease:
      return std::exchange(headerSwallowed_, false);
    default:
      return QTableView::eventFilter(watched, event);
  }
}

QPoint SpreadView::CellAt(const QPoint& pos) const {
  const QModelIndex at = indexAt(pos);
  return at.isValid() ? QPoint(at.column() + 1, at.row() + 1) : QPoint();
}

QPoint SpreadView::TopLeft() const {
  return QPoint(columnAt(0) + 1, rowAt(0) + 1);
}

void SpreadView::mousePressEvent(QMouseEvent* event) {
  // A click on another cell over a text its cell refused (the editor lost the focus to this view
  // and waits): the refusal is shown once, the editor keeps the typing and the current cell stays.
  swallowed_ = false;
  if (grid_->EditorHeld()) {
    swallowed_ = true;
    grid_->CommitEdit();
    event->accept();
    return;
  }
  QTableView::mousePressEvent(event);
}

void SpreadView::mouseReleaseEvent(QMouseEvent* event) {
  if (std::exchange(swallowed_, false)) {
    event->accept();
    return;
  }
  QTableView::mouseReleaseEvent(event);
  const QPoint cell = CellAt(event->position().toPoint());
  if (event->button() == Qt::LeftButton && cell.x() > 0) emit grid_->Click(cell.x(), cell.y());
}

void SpreadView::mouseDoubleClickEvent(QMouseEvent* event) {
  QTableView::mouseDoubleClickEvent(event);
  const QPoint cell = CellAt(event->position().toPoint());
  if (cell.x() > 0) emit grid_->DblClick(cell.x(), cell.y());
}

void SpreadView::mouseMoveEvent(QMouseEvent* event) {
  QTableView::mouseMoveEvent(event);
  const QPoint pos = event->position().toPoint();
  const int shift = (event->modifiers() & Qt::ShiftModifier ? 1 : 0) | (event->modifiers() & Qt::ControlModifier ? 2 : 0) |
                    (event->modifiers() & Qt::AltModifier ? 4 : 0);
  emit grid_->MouseMove(int(event->buttons() & 0x7), shift, pos.x() * 15, pos.y() * 15);
}

void SpreadView::keyPressEvent(QKeyEvent* event) {
  const bool types = !event->text().isEmpty() && event->text()[0].isPrint() &&
                     !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
  const QModelIndex at = currentIndex();
  if (types && editTriggers() == NoEditTriggers && at.isValid() && state() != EditingState && grid_->typingRequest_ &&
      !grid_->typingRequest_(at.column() + 1, at.row() + 1)) {
    event->accept();
    return;
  }
  QTableView::keyPressEvent(event);
}

void SpreadView::scrollContentsBy(int dx, int dy) {
  // The frozen view scrolls along with the main view; only the main view reports it.
  if (this != grid_->View()) return QTableView::scrollContentsBy(dx, dy);
  const QPoint before = TopLeft();
  QTableView::scrollContentsBy(dx, dy);
  const QPoint after = TopLeft();
  if (after != before) emit grid_->TopLeftChange(before.x(), before.y(), after.x(), after.y());
}

SpreadDelegate::SpreadDelegate(SpreadGrid* grid) : QStyledItemDelegate(grid), grid_(grid) {}

namespace {

// What an editor is, and the cell it was opened over, kept on the editor.
const char* const kKind = "vdCellKind";
const char* const kCell = "vdCell";
const char* const kCellText = "vdCellText";
const char* const kFilled = "vdFilled";
// What an editor showed when it opened (a date as its column shows it).
const char* const kOpenedText = "vdOpenedText";

SpreadCellType KindOf(const QWidget* editor) { return SpreadCellType(editor->property(kKind).toInt()); }

// The text an editor shows now.
QString ShownText(const QWidget* editor) {
  if (const auto* box = qobject_cast<const QComboBox*>(editor)) return box->currentText();
  if (const auto* line = qobject_cast<const QLineEdit*>(editor)) return line->text();
  return {};
}

// An editor left as it opened changes nothing: an empty cell stays empty, a text that is no date
// stays as it stands, a date is not written again in another form, and a figure the column would
// not take from the keyboard (more decimals than it shows, from an import) is kept, not refused.
bool Untouched(const QWidget* editor) {
  const QVariant opened = editor->property(kOpenedText);
  return opened.isValid() && ShownText(editor) == opened.toString();
}

// Whether the focus an editor lost went to a widget that holds it (the window, its frame).
bool FocusWentUp(const QWidget* editor) {
  const QWidget* now = QApplication::focusWidget();
  return now && now != editor && now->isAncestorOf(editor);
}

// Whether the focus an editor lost went to another part of its grid (a cell of the other view).
bool FocusStayedInGrid(const QWidget* editor) {
  const QWidget* now = QApplication::focusWidget();
  const QWidget* grid = editor;
  while (grid && !qobject_cast<const SpreadGrid*>(grid)) grid = grid->parentWidget();
  return now && grid && now != editor && grid->isAncestorOf(now) && !editor->isAncestorOf(now);
}

// Whether the focus an editor lost went to another widget of the window that holds the grid.
bool FocusStayedBeside(const QWidget* editor) {
  const QWidget* now = QApplication::focusWidget();
  const QWidget* grid = editor;
  while (grid && !qobject_cast<const SpreadGrid*>(grid)) grid = grid->parentWidget();
  const QWidget* window = grid ? grid->parentWidget() : nullptr;
  return now && window && window->isAncestorOf(now) && !grid->isAncestorOf(now);
}

}  // namespace

QWidget* SpreadDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                      const QModelIndex& index) const {
  const int col = index.column() + 1, row = index.row() + 1;
  const SheetModel& sheet = grid_->State(grid_->shown_).model;
  const SpreadCellFormat format = sheet.Format(col, row);
  // Each change keeps the editor's text for EditText before it tells the grid's owner.
  auto changed = [this, col, row](const QString& text) {
    grid_->editText_ = text;
    emit grid_->EditChange(col, row);
  };
  QWidget* editor = nullptr;
  switch (format.type) {
    case SpreadCellType::ComboBox: {
      auto* box = new QComboBox(parent);
      box->addItems(format.comboItems);
      connect(box, &QComboBox::currentIndexChanged, this, [box, changed] { changed(box->currentText()); });
      editor = box;
      break;
    }
    case SpreadCellType::Date: {
      auto* edit = new DateCellEditor(parent);
      connect(edit, &QLineEdit::textEdited, this, changed);
      editor = edit;
      break;
    }
    case SpreadCellType::Number: {
      // Every character typed stays: a text that is no number is refused whole when it commits.
      auto* edit = new QLineEdit(parent);
      connect(edit, &QLineEdit::textEdited, this, changed);
      editor = edit;
      break;
    }
    case SpreadCellType::Edit:
    case SpreadCellType::MultiLine: {
      auto* edit = new QLineEdit(parent);
      edit->setFrame(false);
      connect(edit, &QLineEdit::textEdited, this,
              [edit, changed](const QString& line) { changed(CellTextOfLine(line, edit->property(kCellText).toString())); });
      editor = edit;
      break;
    }
    default:
      return QStyledItemDelegate::createEditor(parent, option, index);
  }
  editor->setProperty(kKind, int(format.type));
  editor->setProperty(kCell, QPoint(col, row));
  open_ = editor;
  return editor;
}

void SpreadDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
  // Filled once, when it opens: a repaint of the row (the hover colour) must not undo the typing.
  if (editor->property(kFilled).toBool()) return;
  editor->setProperty(kFilled, true);
  const QString text = index.data(Qt::EditRole).toString();
  editor->setProperty(kCellText, text);
  if (auto* box = qobject_cast<QComboBox*>(editor)) {
    QSignalBlocker quiet(box);
    box->setCurrentIndex(box->findText(text));
  } else if (auto* date = qobject_cast<DateCellEditor*>(editor)) {
    // The editor shows what the column shows: the day, or the day and its time.
    date->setText(DateCellText(text, grid_->State(grid_->shown_).model.DatesWithTime(index.column() + 1)));
  } else if (auto* edit = qobject_cast<QLineEdit*>(editor); edit && KindOf(editor) != SpreadCellType::Number) {
    edit->setText(EditorLineText(text));
  } else {
    QStyledItemDelegate::setEditorData(editor, index);
  }
  editor->setProperty(kOpenedText, ShownText(editor));
}

QString SpreadDelegate::EditorText(QWidget* editor) const {
  if (auto* box = qobject_cast<QComboBox*>(editor)) return box->currentText();
  if (auto* date = qobject_cast<DateCellEditor*>(editor))
    return automation::TypedDateCellText(date->text()).value_or(date->text());
  if (auto* edit = qobject_cast<QLineEdit*>(editor)) {
    if (KindOf(editor) == SpreadCellType::Number)
      return automation::TypedNumberCellText(edit->text()).value_or(edit->text());
    return CellTextOfLine(edit->text(), editor->property(kCellText).toString());
  }
  return {};
}

std::optional<QString> SpreadDelegate::Refusal(QWidget* editor) const {
  const auto* line = qobject_cast<const QLineEdit*>(editor);
  const QPoint cell = editor->property(kCell).toPoint();
  const int col = cell.x();
  const SheetModel& sheet = grid_->State(grid_->shown_).model;
  const SpreadCellFormat format = sheet.Format(col, cell.y());
  if (!line || (format.type != SpreadCellType::Number && format.type != SpreadCellType::Date)) return std::nullopt;
  if (Untouched(editor)) return std::nullopt;
  // A bound cell the grid's writer writes is read by the writer, which says what it refuses in the
  // words of the records it writes (an amount past the fen, naming the column and the row).
  if (grid_->cellWriter_ && grid_->binding_ && grid_->binding_->sheet == grid_->shown_ && grid_->BoundField(col) >= 0)
    return std::nullopt;
  QString column = sheet.Text(col, 0);
  if (column.isEmpty()) column = ColumnLetters(col);
  const QString typed = line->text();
  if (format.type == SpreadCellType::Date) return automation::DateRefusal(typed, column);
  // A column takes no more decimals than it shows: the database would hold a figure no one sees.
  automation::NumberRange range =
      automation::Narrower(format.range, automation::NumberRange{{}, {}, format.decimals, -1});
  if (grid_->binding_ && grid_->binding_->sheet == grid_->shown_) {
    if (const int field = grid_->BoundField(col); field >= 0)
      range = automation::Narrower(range, data::FieldNumberRange(grid_->binding_->recordset->Fields().Item(field).Type()));
  }
  return automation::NumberRefusal(typed, range, column);
}

void SpreadDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const {
  if (qobject_cast<QComboBox*>(editor) || qobject_cast<QLineEdit*>(editor)) {
    if (Untouched(editor)) return;
    const QString text = EditorText(editor);
    if (const std::optional<QString> refusal = Refusal(editor)) {
      // The focus left the cell: the cell keeps its value, and the message follows once the
      // focus has settled.
      QTimer::singleShot(0, grid_, [message = *refusal] { MsgBox(message, vbExclamation); });
      return;
    }
    // A refusal of the write itself (by the grid's writer) follows as the cell's own would.
    std::optional<QString> writeRefusal;
    const bool armed = !grid_->writeRefusal_;
    if (armed) grid_->writeRefusal_ = &writeRefusal;
    model->setData(index, text, Qt::EditRole);
    if (armed) grid_->writeRefusal_ = nullptr;
    if (writeRefusal) QTimer::singleShot(0, grid_, [message = *writeRefusal] { MsgBox(message, vbExclamation); });
  } else {
    QStyledItemDelegate::setModelData(editor, model, index);
  }
}

bool SpreadDelegate::CommitOpenEditor() {
  return !open_ || !open_->property(kCell).isValid() || Finish(open_, 0, 0);
}

void SpreadDelegate::destroyEditor(QWidget* editor, const QModelIndex& index) const {
  if (editor == open_) open_ = nullptr;
  QStyledItemDelegate::destroyEditor(editor, index);
}

std::optional<QString> SpreadDelegate::TryCommit(QWidget* editor) {
  if (std::optional<QString> refusal = Refusal(editor)) return refusal;
  std::optional<QString> writeRefusal;
  const QScopedValueRollback armed(grid_->writeRefusal_, &writeRefusal);
  emit commitData(editor);
  return writeRefusal;
}

bool SpreadDelegate::EditorHeld() const { return held_ && held_ == open_; }

bool SpreadDelegate::Finish(QWidget* editor, int dcol, int drow) {
  auto* view = qobject_cast<QAbstractItemView*>(editor->parentWidget() ? editor->parentWidget()->parentWidget() : nullptr);
  const QPoint cell = editor->property(kCell).toPoint();
  if (const std::optional<QString> refusal = TryCommit(editor)) {
    // The box takes the focus from the editor: that must not commit the text a second time (and
    // close the editor under the box). The editor waits as the user left it.
    const QPointer<QWidget> waiting(editor);
    refusing_ = editor;
    held_ = nullptr;
    MsgBox(*refusal, vbExclamation);
    if (!waiting) return false;
    waiting->setFocus();
    // The refused text waits selected, as a spreadsheet leaves it: what is typed next replaces it.
    if (auto* line = qobject_cast<QLineEdit*>(waiting.data())) line->selectAll();
    // The window may get the focus back only later; until the editor has it, losing it commits nothing.
    if (waiting->hasFocus()) refusing_ = nullptr;
    return false;
  }
  // The focus stays in the grid when the editor goes, though the window may take it back only
  // later (after a question the write asked): left with the editor, it would go to the first
  // window of the frame, which would come in front.
  if (view && (editor->hasFocus() || editor->window()->focusWidget() == editor)) view->setFocus();
  emit closeEditor(editor, QAbstractItemDelegate::NoHint);
  if (!view || !view->model() || (dcol == 0 && drow == 0)) return true;
  const QAbstractItemModel& model = *view->model();
  const int row = std::clamp(cell.y() - 1 + drow, 0, model.rowCount() - 1);
  int col = cell.x() - 1;
  for (int c = col + dcol; dcol != 0 && c >= 0 && c < model.columnCount(); c += dcol) {
    if (auto* table = qobject_cast<QTableView*>(view); table && table->isColumnHidden(c)) continue;
    col = c;
    break;
  }
  view->setCurrentIndex(model.index(row, col));
  return true;
}

bool SpreadDelegate::eventFilter(QObject* object, QEvent* event) {
  if (refusing_ && object == refusing_) {
    if (event->type() == QEvent::FocusOut) return false;
    if (event->type() == QEvent::FocusIn) refusing_ = nullptr;
  }
  if (held_ && object == held_ && event->type() == QEvent::FocusIn) held_ = nullptr;
  auto* editor = qobject_cast<QWidget*>(object);
  // Another window coming up or going (a message box, a question the write asks) commits nothing
  // and closes nothing: the text stays in its editor, and a command that meets a refusal says so
  // once. (With no window active the program is closing the grid's window, and the grid may be
  // half gone.)
  if (editor && event->type() == QEvent::FocusOut && editor->property(kCell).isValid() &&
      static_cast<QFocusEvent*>(event)->reason() == Qt::ActiveWindowFocusReason && QApplication::activeWindow())
    return false;
  if (editor && event->type() == QEvent::FocusOut && editor->property(kCell).isValid() &&
      (FocusWentUp(editor) || FocusStayedBeside(editor) || FocusStayedInGrid(editor))) {
    // A click on another cell, on a part of the window that takes no focus of its own (its tool
    // bar, its frame: the window takes it), or on a part beside the grid (a tree) commits the text
    // here. A text refused waits in its editor, which gets the focus back: the click on a cell or
    // the command clicked (保存, 退出, a node of the tree) meets the refusal itself and stops.
    if (TryCommit(editor)) {
      held_ = editor;
      QTimer::singleShot(0, editor, [editor] { editor->setFocus(); });
    } else {
      emit closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
    return true;
  }
  if (!editor || event->type() != QEvent::KeyPress || !editor->property(kCell).isValid())
    return QStyledItemDelegate::eventFilter(object, event);
  const auto* key = static_cast<QKeyEvent*>(event);
  if (auto* box = qobject_cast<QComboBox*>(editor); box && box->view()->isVisible())
    return QStyledItemDelegate::eventFilter(object, event);  // the open list takes its keys
  switch (key->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      if (key->modifiers() & Qt::AltModifier) {
        if (auto* edit = qobject_cast<QLineEdit*>(editor); edit && KindOf(editor) == SpreadCellType::MultiLine)
          edit->insert(QString(QChar(kLineBreakMark)));
        return true;
      }
      Finish(editor, 0, key->modifiers() & Qt::ShiftModifier ? -1 : 1);
      return true;
    case Qt::Key_Tab:
      Finish(editor, 1, 0);
      return true;
    case Qt::Key_Backtab:
      Finish(editor, -1, 0);
      return true;
    case Qt::Key_Up:
    case Qt::Key_Down:
      // A text or number cell has no use for them: they finish the cell and move up or down, as
      // Shift+Enter and Enter do (a date steps its day with them, a drop-down its item).
      if (KindOf(editor) != SpreadCellType::Edit && KindOf(editor) != SpreadCellType::MultiLine &&
          KindOf(editor) != SpreadCellType::Number)
        return QStyledItemDelegate::eventFilter(object, event);
      Finish(editor, 0, key->key() == Qt::Key_Up ? -1 : 1);
      return true;
    case Qt::Key_Escape:
      emit closeEditor(editor, QAbstractItemDelegate::RevertModelCache);
      return true;
    default:
      return QStyledItemDelegate::eventFilter(object, event);
  }
}

QString FittingDateText(const QString& shown, const QFontMetrics& metrics, int room) {
  static const QRegularExpression withTime(QStringLiteral("^\\d{4}-\\d{2}-\\d{2} \\d{2}:\\d{2}(:\\d{2})?$"));
  if (metrics.horizontalAdvance(shown) <= room || !withTime.match(shown).hasMatch()) return shown;
  const QString minutes = shown.left(16);
  if (minutes.size() < shown.size() && metrics.horizontalAdvance(minutes) <= room) return minutes;
  return shown.left(10);
}

void SpreadDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const {
  QStyledItemDelegate::initStyleOption(option, index);
  // A text of several lines in a cell too low for them shows on one line, its breaks marked.
  const qsizetype lines = option->text.count(QChar::LineSeparator) + option->text.count(QLatin1Char('\n')) + 1;
  if (lines > 1 && lines * option->fontMetrics.lineSpacing() > option->rect.height()) option->text = OneLineText(option->text);
  if (option->text.size() > 10 &&
      grid_->State(grid_->shown_).model.Format(index.column() + 1, index.row() + 1).type == SpreadCellType::Date) {
    const QStyle* style = option->widget ? option->widget->style() : QApplication::style();
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, option->widget) + 1;
    option->text = FittingDateText(option->text, option->fontMetrics, option->rect.width() - 2 * margin);
  }
}

void SpreadDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
  const QVariant decoration = index.data(Qt::DecorationRole);
  if (!decoration.canConvert<QPixmap>() || decoration.value<QPixmap>().isNull())
    return QStyledItemDelegate::paint(painter, option, index);
  const QVariant back = index.data(Qt::BackgroundRole);
  if (back.canConvert<QColor>()) painter->fillRect(option.rect, back.value<QColor>());
  const QPixmap picture = decoration.value<QPixmap>();
  const QSize size = picture.size().scaled(option.rect.size(), Qt::KeepAspectRatio);
  QRect target(QPoint(), size);
  target.moveCenter(option.rect.center());
  painter->drawPixmap(target, picture);
}

}  // namespace ui
