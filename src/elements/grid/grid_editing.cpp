// Cell editing in the fill-in state: a press makes a cell current and opens its column's editor
// (the text editor, the drop-down button, or the caret of a money cell), which takes the keyboard,
// so what is typed next lands in that cell; Enter finishes a cell and moves down, Tab right.
// Money cells take their digits from the keyboard through the digit-string edits the money
// element uses; leaving the grid packs every value into GridValue.

#include "elements/choice/combo_drop_down.h"
#include "elements/digit_positions.h"
#include "elements/grid/grid_button.h"
#include "elements/grid/grid_element.h"
#include "elements/grid/model/column_codes.h"
#include "elements/grid/model/grid_value.h"
#include "elements/key_codes.h"
#include "elements/paint_panel.h"
#include "elements/text_editor.h"
#include "elements/text_fitting.h"
#include "platform/automation/conversions.h"
#include "platform/graphics/units.h"
#include "platform/ui/message_box.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QTextCursor>
#include <cmath>

namespace elements {

namespace {
int Pixels(double twips) { return graphics::Twips(twips).WholePixels(); }
}  // namespace

bool SGrid::Editable() const { return Status() == FillInState && !ReadOnly() && Enabled(); }

bool SGrid::CurrentCellValid() const { return curRow_ >= 1 && curRow_ <= rows_ && curCol_ >= 1 && curCol_ <= cols_; }

void SGrid::PutEditorsAway() {
  if (cursorTimer_.isActive()) cursorTimer_.stop();
  caretVisible_ = false;
  picButton_->hide();
  if (text1_) {
    // The surface takes the keyboard back first: an editor hidden with the focus would hand it on
    // to the next widget, and the grid would end its edit and pack as the focus left it.
    if (text1_->hasFocus()) picSource_->setFocus(Qt::OtherFocusReason);
    text1_->hide();
  }
}

std::vector<SGrid::ColumnSpan> SGrid::ColumnSpans() const {
  std::vector<ColumnSpan> spans;
  int left = 0;
  for (int j = 1; j <= cols_; ++j) {
    int width = 0;
    for (const ColStyleItem* item : reader_.ItemsOf(j))
      if (item->code == u"1") width += int(graphics::Pixels(int(automation::Val(item->value))).ToTwips().value);
    spans.push_back({left, width});
    left += width;
  }
  return spans;
}

void SGrid::MouseDownHandler(int16_t button, int16_t shift, float x, float y) {
  Element::MouseDownHandler(button, shift, x, y);
  const int h = RowHeight();
  const int row = h > 0 ? int(std::nearbyint(y)) / h + 1 : 0;
  // Column 1 reaches from -1 (exclusive) so a press at X = 0 hits it, and every column includes
  // its right end.
  const std::vector<ColumnSpan> spans = ColumnSpans();
  int hit = 0;
  for (int j = 1; j <= cols_ && !hit; ++j)
    if (spans[j - 1].left - 1 < x && x <= spans[j - 1].left + spans[j - 1].width - 1) hit = j;
  // A press anywhere but on the cell being typed into finishes it first: refused, it stays.
  if ((row != curRow_ || hit != curCol_) && !TypedCellTaken()) return;
  PutEditorsAway();
  CloseList();
  if (!Editable() || h <= 0) return;
  // A press outside the cells (right of the last column, below the last row) changes no cell, but
  // finishes the one typed into.
  if (hit && row >= 1 && row <= rows_) GoToCell(row, hit, x);
  else if (CurrentCellValid()) CellEditEnded(false);
}

bool SGrid::TypedCellTaken() {
  if (!CurrentCellValid()) {
    SetRefusedTyping(false);
    return true;
  }
  std::optional<QString> refusal;
  if (text1_ && !text1_->isHidden()) {
    // A cell left as it was when it became current (a stored bill's value passed over) is no typing.
    const QString typed = store_.Cell(curRow_, curCol_).CellValue;
    if (typed != openedValue_) refusal = TypingRefusal(curRow_, curCol_, typed);
  } else {
    refusal = MoneyTypingRefusal();
  }
  if (!SayTypingRefused(refusal)) return true;
  FocusCurrentCell();  // the typing waits selected: what is typed next replaces it
  return false;
}

std::optional<QString> SGrid::MoneyTypingRefusal() {
  const std::optional<AmountBoxes> boxes = TypedAmountBoxes(curRow_, curCol_);
  if (!boxes) return std::nullopt;
  const int row = curRow_;
  const int col = curCol_;
  const auto host = [this, row, col](const QString& typed) { return TypingRefusal(row, col, typed); };
  const QString name = QStringLiteral("%1第%2行第%3列").arg(objectName()).arg(row).arg(col);
  return moneyTyping_.Refusal(moneyNegative_, boxes->max, boxes->min, host, name);
}

std::optional<Element::AmountBoxes> SGrid::TypedAmountBoxes(int row, int col) const {
  if (row < 1 || row > rows_ || col < 1 || col > cols_) return std::nullopt;
  if (reader_.Value(col, "2").value_or(store_.Column(col).CellClass) != kMoneyColumn) return std::nullopt;
  return AmountBoxes{CodeNumber(col, "33"), CodeNumber(col, "34")};
}

void SGrid::GoToCell(int row, int col, std::optional<float> x) {
  const int oldRow = curRow_;
  const int oldCol = curCol_;
  PutEditorsAway();
  CloseList();
  const ColumnSpan span = ColumnSpans()[col - 1];
  const int h = RowHeight();
  curRow_ = row;
  curCol_ = col;
  GridCell& cell = store_.CellRef(curRow_, curCol_);
  // Each time a cell is made current its edit starts afresh: Esc goes back to this value.
  openedValue_ = cell.CellValue;
  moneyTyping_.Clear();
  moneyNegative_ = cell.CellValue.startsWith(u'-');
  listTyping_.clear();
  keyPicked_ = false;
  cell.CellLeft = span.left;
  cell.CellWidth = span.width;
  cell.CellTop = (curRow_ - 1) * h;
  cell.CellHeight = h;
  if (const auto type = reader_.Value(curCol_, "2")) store_.ColumnRef(curCol_).CellClass = *type;
  OpenEditor(x);
  openedCaret_ = caretPos_;
  if (curRow_ != oldRow || curCol_ != oldCol) {
    Layout();
    CellEditEnded(true);
  }
  FocusCurrentCell();
  emit typingMoved();
}

QRect SGrid::TypingRect() const {
  if (!CurrentCellValid()) return {};
  const GridCell& cell = store_.Cell(curRow_, curCol_);
  const QRect onSurface(QPoint(Pixels(cell.CellLeft), Pixels(cell.CellTop)),
                        QPoint(Pixels(cell.CellLeft + cell.CellWidth) - 1, Pixels(cell.CellTop + cell.CellHeight) - 1));
  return onSurface.translated(picSource_->mapTo(this, QPoint(0, 0)));
}

void SGrid::CellEditEnded(bool anotherCell) {
  announcedValue_ = CurrentCellValid() ? store_.Cell(curRow_, curCol_).CellValue : QString();
  if (anotherCell) Raise("SelChange");
  else emit CellFinished();
}

void SGrid::CellTypingShown() {
  if (!CurrentCellValid() || !Editable()) return;
  const QString typed = store_.Cell(curRow_, curCol_).CellValue;
  if (typed == announcedValue_ || (typed != openedValue_ && TypingRefusal(curRow_, curCol_, typed))) return;
  CellEditEnded(false);
}

void SGrid::FocusCurrentCell() {
  // What is typed next goes into the cell: a text editor takes the keyboard with the cell's text
  // selected, so typing replaces it as in a spreadsheet (F2 or a click in the editor places the
  // caret); money cells take their digits on the surface.
  if (text1_ && !text1_->isHidden()) {
    text1_->setFocus(Qt::OtherFocusReason);
    text1_->selectAll();
  } else {
    picSource_->setFocus(Qt::OtherFocusReason);
  }
}

bool SGrid::MoveCell(int rows, int cols) {
  if (!CurrentCellValid()) return false;
  const std::vector<ColumnSpan> spans = ColumnSpans();
  int row = curRow_;
  int col = curCol_;
  // Tab runs along the row and on to the next one; columns without width are passed over.
  do {
    row += rows;
    col += cols;
    if (col > cols_) {
      col = 1;
      ++row;
    } else if (col < 1) {
      col = cols_;
      --row;
    }
    if (row < 1 || row > rows_) return false;
  } while (spans[col - 1].width <= 0);
  GoToCell(row, col, std::nullopt);
  return true;
}

bool SGrid::EditsAsText(int col) const {
  const QString type = reader_.Value(col, "2").value_or(store_.Column(col).CellClass);
  return type == kEditColumn || (type == kDropDownColumn && Code(col, "28") == u"0");
}

bool SGrid::eventFilter(QObject* watched, QEvent* event) {
  // Tab and Shift+Tab move between the cells before the focus chain takes them; from the last
  // cell that way they leave the grid for the next element.
  if ((watched == picSource_ || (text1_ && watched == text1_)) && event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    const bool tab = key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab;
    if (tab && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) && Editable() && CurrentCellValid()) {
      const bool back = key->key() == Qt::Key_Backtab || (key->modifiers() & Qt::ShiftModifier);
      // A list-only cell's open list gives the cell the entry lit, as Return does, before the move.
      if (ListOnly(curCol_)) TakeLitEntry();
      if (!TypedCellTaken() || MoveCell(0, back ? -1 : 1)) return true;
    }
  }
  if ((watched == picSource_ || (text1_ && watched == text1_)) && event->type() == QEvent::FocusOut &&
      static_cast<QFocusEvent*>(event)->reason() == Qt::ActiveWindowFocusReason)
    CellTypingShown();
  // The text editor's own mouse events place its caret; only the surface forwards them.
  if (text1_ && watched == text1_) return false;
  return Element::eventFilter(watched, event);
}

bool SGrid::TextCellKey(QKeyEvent* event) {
  if (!CurrentCellValid() || !Editable()) return false;
  switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      // Enter finishes the cell and moves down (Shift+Enter up); a cell that is to hold a line
      // break takes it from Ctrl+Enter. The value is in the cell already, as typed.
      if (event->modifiers() & Qt::ControlModifier) {
        text1_->insertPlainText(QStringLiteral("\n"));
      } else if (TypedCellTaken() && !MoveCell(event->modifiers() & Qt::ShiftModifier ? -1 : 1, 0)) {
        text1_->selectAll();  // the last row that way: the cell stays, finished
        CellEditEnded(false);
      }
      return true;
    case Qt::Key_Up:
    case Qt::Key_Down:
      // Up and Down move to the cell above and below, as in a spreadsheet (Shift+Enter and Enter).
      if (TypedCellTaken() && !MoveCell(event->key() == Qt::Key_Up ? -1 : 1, 0)) {
        text1_->selectAll();
        CellEditEnded(false);
      }
      return true;
    case Qt::Key_Home:
    case Qt::Key_End:
      // Home and End reach the ends of the cell's text, as in a one-line box, however it wraps.
      text1_->moveCursor(event->key() == Qt::Key_Home ? QTextCursor::Start : QTextCursor::End,
                         event->modifiers() & Qt::ShiftModifier ? QTextCursor::KeepAnchor : QTextCursor::MoveAnchor);
      return true;
    case Qt::Key_Escape:
      RevertCell();
      return true;
    case Qt::Key_F2:
      text1_->moveCursor(QTextCursor::End);
      return true;
    default: return false;
  }
}

bool SGrid::MovingKey(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Escape:
      RevertCell();
      return true;
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Return:
    case Qt::Key_Enter: {
      // Only the cells that have no keys of their own for these (a list-only drop-down) move here.
      if (store_.Column(curCol_).CellClass == kMoneyColumn) return false;
      const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
      const bool up = event->key() == Qt::Key_Up || (enter && (event->modifiers() & Qt::ShiftModifier));
      // After an entry picked with the keys (its list closed by F4 or Esc), Return goes on to the
      // line's next cell, as Return that takes it from the open list does.
      const bool onward = enter && !up && keyPicked_;
      if (!(onward ? MoveCell(0, 1) : MoveCell(up ? -1 : 1, 0))) CellEditEnded(false);
      return true;
    }
    default: return false;
  }
}

void SGrid::RevertCell() {
  if (text1_ && !text1_->isHidden()) {
    text1_->setText(openedValue_);
    Text1Change();
    text1_->selectAll();
  } else {
    store_.CellRef(curRow_, curCol_).CellValue = openedValue_;
    moneyTyping_.Clear();
    moneyNegative_ = openedValue_.startsWith(u'-');
    // A money cell's caret goes back to its box too: the digits typed next fill the amount as
    // they did when the cell became current, not the cents the typing had reached.
    caretPos_ = openedCaret_;
    if (store_.Column(curCol_).CellClass == kMoneyColumn) PlaceCaret();
  }
  listTyping_.clear();
  keyPicked_ = false;
  Layout();
}

void SGrid::OpenEditor(std::optional<float> x) {
  const GridCell& cell = store_.Cell(curRow_, curCol_);
  const QString type = store_.Column(curCol_).CellClass;
  const auto showEditor = [&](int narrower, const QString& alignCode, const QString& alignVCode) {
    TextEditor* editor = Text1();
    const bool blocked = editor->blockSignals(true);
    text1_->setText(cell.CellValue);
    text1_->blockSignals(blocked);
    const int width = cell.CellWidth - 45 - (curCol_ == cols_ ? 15 : 0) - narrower;
    const int height = cell.CellHeight - 45 - (curRow_ == rows_ ? 15 : 0);
    text1_->setGeometry(Pixels(cell.CellLeft + 30), Pixels(cell.CellTop + 30), qMax(Pixels(width), 0),
                        qMax(Pixels(height), 0));
    text1_->setAlignmentCode(CodeNumber(curCol_, alignCode));
    store_.ColumnRef(curCol_).AlignV = CodeNumber(curCol_, alignVCode);
    text1_->show();
    Text1Change();
  };
  if (type == kEditColumn) {
    showEditor(0, "12", "13");
  } else if (type == kDropDownColumn) {
    if (Code(curCol_, "28") == u"0") showEditor(240, "22", "23");
    picButton_->setGeometry(Pixels(cell.CellLeft + cell.CellWidth - 300), Pixels(cell.CellTop + 15), 20,
                            qMax(Pixels(cell.CellHeight - 30), 1));
    picButton_->show();
    picButton_->raise();
    PicUp();
  } else if (type == kMoneyColumn) {
    GridColumn& column = store_.ColumnRef(curCol_);
    column.min = CodeNumber(curCol_, "34");
    column.max = CodeNumber(curCol_, "33");
    const int n = BoxCount(column.max, column.min);
    if (n <= 0) return;  // the column shows its error; there are no boxes to type into
    column.SpaceWidth = double(cell.CellWidth) / n;
    // Without a press, or on a cell without a digit, the caret starts on the units box, where typed
    // digits fill an amount from its whole part.
    caretPos_ = x && HoldsDigit(cell.CellText) ? qBound(1, int(std::floor((*x - cell.CellLeft) / column.SpaceWidth)) + 1, n)
                                               : StartBox(column.max, column.min);
    cursorTimer_.start();
    PlaceCaret();
  }
}

void SGrid::PlaceCaret() {
  const GridCell& cell = store_.Cell(curRow_, curCol_);
  const double box = store_.Column(curCol_).SpaceWidth;
  caretRect_ = QRect(int(std::nearbyint((caretPos_ - 0.5) * box + cell.CellLeft - 120)),
                     cell.CellTop + cell.CellHeight - 210, 240, 240);
  picSource_->update();
}

// ---- money keys ----

void SGrid::PanelKey(QKeyEvent* event) {
  if (DropDownCellKey(event)) return;
  // Tabbed into without a current cell, the grid starts at its first cell with the key typed.
  const bool typed = (!event->text().isEmpty() && event->text()[0].isPrint() &&
                      !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) ||
                     event->key() == Qt::Key_F2;
  if (!CurrentCellValid() && Editable() && typed && picSource_->hasFocus()) {
    const std::vector<ColumnSpan> spans = ColumnSpans();
    for (int col = 1; col <= cols_ && rows_ >= 1 && RowHeight() > 0; ++col)
      if (spans[col - 1].width > 0) {
        GoToCell(1, col, std::nullopt);
        break;
      }
  }
  // A text cell whose editor went away (a pick from its list, a script) opens it again and hands
  // it the key: nothing typed on the surface is lost.
  if (CurrentCellValid() && Editable() && EditsAsText(curCol_)) {
    if (!text1_ || text1_->isHidden()) GoToCell(curRow_, curCol_, std::nullopt);
    else FocusCurrentCell();
    if (text1_ && !text1_->isHidden()) QCoreApplication::sendEvent(text1_, event);
    return;
  }
  if (CurrentCellValid() && Editable() && MovingKey(event)) return;
  if (CurrentCellValid() && Editable() && store_.Column(curCol_).CellClass == kDropDownColumn) {
    if (typed && event->key() != Qt::Key_F2) TypeIntoList(event->text());
    return;
  }
  if (!CurrentCellValid() || store_.Column(curCol_).CellClass != kMoneyColumn || Status() == DesignState ||
      !Enabled() || ReadOnly() || !cursorTimer_.isActive())
    return;
  // Enter and Down finish the money cell and start the one below afresh, its caret on the units
  // box; Shift+Enter and Up the one above.
  const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
  const bool up = event->key() == Qt::Key_Up || (enter && (event->modifiers() & Qt::ShiftModifier));
  const bool moving = enter || event->key() == Qt::Key_Up || event->key() == Qt::Key_Down;
  // Keys the boxes held are refused before the cell is left; the cell and its typing stay.
  if (moving && (!TypedCellTaken() || MoveCell(up ? -1 : 1, 0))) return;
  const int oldRow = curRow_;
  const int oldCol = curCol_;
  KeyDownAction(VbKeyCode(*event));
  Layout();
  // A key that moves on from the last line that way finishes the cell where it stands.
  if (curRow_ != oldRow || curCol_ != oldCol) CellEditEnded(true);
  else if (moving) CellEditEnded(false);
  if (const int32_t ascii = VbKeyAscii(*event); ascii > 0 && ascii != vbKeyBack && ascii != vbKeyReturn) {
    KeyPressAction(QChar(char16_t(ascii)));
    Layout();
  }
  picSource_->setFocus(Qt::OtherFocusReason);
}

void SGrid::KeyDownAction(int keyCode) {
  GridColumn& column = store_.ColumnRef(curCol_);
  const int n = BoxCount(column.max, column.min);
  GridCell& cell = store_.CellRef(curRow_, curCol_);
  const int h = RowHeight();
  const auto moveRow = [&](int row) {
    curRow_ = row;
    GridCell& moved = store_.CellRef(curRow_, curCol_);
    moved.CellTop = (curRow_ - 1) * h;
    moved.CellHeight = h;
    PlaceCaret();
  };
  const bool held = moneyTyping_.Holds();
  switch (keyCode) {
    case vbKeyLeft:
      if (held) break;  // the held keys are taken back first
      caretPos_ = CaretLeft(cell.CellText, caretPos_);
      moneyTyping_.Restart();
      PlaceCaret();
      break;
    case vbKeyRight:
      if (held) break;
      caretPos_ = CaretRight(caretPos_, n);
      moneyTyping_.Restart();
      PlaceCaret();
      break;
    case 38: if (curRow_ > 1) moveRow(curRow_ - 1); break;
    case vbKeyReturn:
    case 40: if (curRow_ < rows_) moveRow(curRow_ + 1); break;
    case vbKeyDelete:
    case vbKeyBack: {
      // Taking back typing the boxes could not hold leaves them as they were.
      if (moneyTyping_.TakeBackHeld()) break;
      const QString t = TypingDigits(cell, column.max, column.min);
      cell.CellText = DeleteDigit(t, caretPos_, column.min);
      moneyTyping_.Restart();
      CellTextToValue();
      break;
    }
    default: break;
  }
}

void SGrid::KeyPressAction(QChar ch) {
  const GridColumn& column = store_.Column(curCol_);
  const int n = BoxCount(column.max, column.min);
  GridCell& cell = store_.CellRef(curRow_, curCol_);
  if (cell.CellText.isEmpty()) cell.CellText = QString(n, u' ');
  TypedBoxes boxes{TypingDigits(cell, column.max, column.min), caretPos_};
  switch (moneyTyping_.Type(boxes, column.max, column.min, ch)) {
    case AmountTyping::Key::Sign:
      moneyNegative_ = !moneyNegative_;
      CellTextToValue();
      break;
    case AmountTyping::Key::Taken:
      cell.CellText = boxes.digits;
      if (boxes.caret != caretPos_) {
        caretPos_ = boxes.caret;
        PlaceCaret();
      }
      CellTextToValue();
      break;
    case AmountTyping::Key::Held:
    case AmountTyping::Key::NoAmount: break;
  }
}

QString SGrid::TypingDigits(const GridCell& cell, int max, int min) {
  const int n = BoxCount(max, min);
  // A zero amount is shown as its text, not in the boxes: its digits are zeros from 元 down.
  if (cell.CellText.size() != n) return ZeroBoxes(max, min, !cell.CellValue.isEmpty(), QString(n, u' '));
  // The minus of a negative amount is no digit: the "-" key turns the sign.
  return QString(cell.CellText).replace(kMinus, u' ');
}

void SGrid::CellTextToValue() {
  GridCell& cell = store_.CellRef(curRow_, curCol_);
  cell.CellValue = BoxesToAmount(cell.CellText, store_.Column(curCol_).min, moneyNegative_).value_or(QString());
}

// ---- the text editor ----

void SGrid::Text1Change() {
  if (changing_ || !CurrentCellValid() || !text1_ || text1_->isHidden()) return;
  changing_ = true;
  const GridColumn& column = store_.Column(curCol_);
  ShrinkToFit(*text1_, column.TextStyle, font().pointSizeF());
  const int lineHeight = LineHeightTwips(text1_->font());
  if (const auto top = TextTopPixels(column.AlignV, int(graphics::Pixels(text1_->height()).ToTwips().value), lineHeight, text1_->lineCount(), 0))
    text1_->setTextMargins(0, *top);
  store_.CellRef(curRow_, curCol_).CellValue = StorableCellValue(text1_->text());
  changing_ = false;
  timerRefresh_.start();
}

// ---- focus loss ----

QString SGrid::PackedGridValue() const { return PackStore(store_, rows_, cols_); }

void SGrid::PackValues() {
  const QString packed = PackedGridValue();
  if (!packed.isEmpty()) SetGridValue(packed);
}

void SGrid::OnExitFocus() {
  // Typing the host refuses keeps the cell, its editor and the focus; nothing is packed.
  if (!TypedCellTaken()) return;
  // What the host works out from the cells (a total it writes into them too) is packed with them.
  if (CurrentCellValid()) CellEditEnded(false);
  PackValues();
  PutEditorsAway();
  CloseList();
  curRow_ = -1;
  curCol_ = -1;
  Layout();
}

}  // namespace elements
