// Cell editing in the fill-in state: a press makes a cell current and opens its column's editor
// (the text editor, the drop-down button, or the caret of a money cell); money cells take their
// digits from the keyboard through the digit-string edits the money element uses; leaving the grid
// packs every value into GridValue.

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

#include <QKeyEvent>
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
  if (text1_) text1_->hide();
}

void SGrid::MouseDownHandler(int16_t button, int16_t shift, float x, float y) {
  Element::MouseDownHandler(button, shift, x, y);
  const int oldRow = curRow_;
  const int oldCol = curCol_;
  PutEditorsAway();
  CloseList();
  const int h = RowHeight();
  if (Editable() && h > 0) {
    const int row = int(std::nearbyint(y)) / h + 1;
    // Each column's width counts once, in column order; column 1 reaches from -1 (exclusive) so a
    // press at X = 0 hits it, and every column includes its right end.
    int left = -1;
    int hit = 0;
    int hitLeft = 0;
    int hitWidth = 0;
    for (int j = 1; j <= cols_ && !hit; ++j)
      for (const ColStyleItem* item : reader_.ItemsOf(j)) {
        if (item->code != u"1") continue;
        const int width = int(graphics::Pixels(int(automation::Val(item->value))).ToTwips().value);
        if (left < x && x <= left + width) {
          hit = j;
          hitLeft = left + 1;  // the scan's -1 only opens column 1 to X = 0; the cell starts at 0
          hitWidth = width;
        }
        left += width;
      }
    // A press outside the cells (right of the last column, below the last row) changes no cell.
    if (hit && row >= 1 && row <= rows_) {
      curRow_ = row;
      curCol_ = hit;
      GridCell& cell = store_.CellRef(curRow_, curCol_);
      cell.CellLeft = hitLeft;
      cell.CellWidth = hitWidth;
      cell.CellTop = (curRow_ - 1) * h;
      cell.CellHeight = h;
      if (const auto type = reader_.Value(curCol_, "2")) store_.ColumnRef(curCol_).CellClass = *type;
      OpenEditor(x);
    }
  }
  if (curRow_ != oldRow || curCol_ != oldCol) {
    Layout();
    Raise("SelChange");
    picSource_->setFocus(Qt::MouseFocusReason);
  }
}

void SGrid::OpenEditor(float x) {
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
    caretPos_ = qBound(1, int(std::floor((x - cell.CellLeft) / column.SpaceWidth)) + 1, n);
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
  if (ListKey(event->key())) return;
  if (!CurrentCellValid() || store_.Column(curCol_).CellClass != kMoneyColumn || Status() == DesignState ||
      !Enabled() || ReadOnly() || !cursorTimer_.isActive())
    return;
  const int oldRow = curRow_;
  const int oldCol = curCol_;
  KeyDownAction(VbKeyCode(*event));
  Layout();
  if (curRow_ != oldRow || curCol_ != oldCol) Raise("SelChange");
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
  switch (keyCode) {
    case vbKeyLeft: caretPos_ = CaretLeft(cell.CellText, caretPos_); PlaceCaret(); break;
    case vbKeyRight: caretPos_ = CaretRight(caretPos_, n); PlaceCaret(); break;
    case 38: if (curRow_ > 1) moveRow(curRow_ - 1); break;
    case vbKeyReturn:
    case 40: if (curRow_ < rows_) moveRow(curRow_ + 1); break;
    case vbKeyDelete:
    case vbKeyBack: {
      const QString t = cell.CellText.isEmpty() ? QString(n, u' ') : cell.CellText.leftJustified(n, u' ', true);
      cell.CellText = DeleteDigit(t, caretPos_, column.min);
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
  if (ch == u'.' || ch == u'。') {
    caretPos_ = CaretOnPoint(caretPos_, n, column.min);
    PlaceCaret();
  } else if (ch >= u'0' && ch <= u'9') {
    const DigitTyped typed = TypeDigit(cell.CellText.leftJustified(n, u' ', true), caretPos_, column.min, ch);
    if (!typed.accepted) return;  // the highest digit would be lost
    cell.CellText = typed.digits;
    if (typed.caret != caretPos_) {
      caretPos_ = typed.caret;
      PlaceCaret();
    }
    CellTextToValue();
  } else if (ch == u'-') {
    // The sign lives in the value only: the next digit recomputes it from the digits.
    if (const auto v = automation::ParseNumber(cell.CellValue); v && !cell.CellValue.isEmpty())
      cell.CellValue = automation::Variant(-*v).toString();
  }
}

void SGrid::CellTextToValue() {
  GridCell& cell = store_.CellRef(curRow_, curCol_);
  cell.CellValue = BoxesToAmount(cell.CellText, store_.Column(curCol_).min, false).value_or(QString());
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
  PackValues();
  PutEditorsAway();
  CloseList();
  curRow_ = -1;
  curCol_ = -1;
  Layout();
}

}  // namespace elements
