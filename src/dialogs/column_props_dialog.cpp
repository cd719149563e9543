/*
 * Puts the column settings of one window or table into a grid, lets the user mark, resize and
 * reorder them, and writes them back. The constructor opens the connection, takes the context text
 * from LoadCaption and fills the grid before it connects the signals. From then on the grid cells
 * are the data: edits go straight into them, and saving rebuilds the rows from their text.
 * sources_ runs parallel to the data rows and must follow every append and swap, because it
 * decides which table a row is saved to.
 */
#include "dialogs/column_props_dialog.h"

#include "dialogs/grid_context.h"
#include "dialogs/save_question.h"
#include "dialogs/twips_layout.h"
#include "elements/text_box.h"
#include "elements/text_editor.h"
#include "frame/mdi_frame.h"
#include "platform/data/connection.h"
#include "platform/data/data_error.h"
#include "platform/ui/message_box.h"
#include "platform/ui/program_resources.h"

#include <QCoreApplication>
#include <QKeyEvent>

namespace dialogs {

namespace {

constexpr int kCols = 7;
// The low byte is red: 0xF7ECE4 holds red 0xE4 = 228, green 0xEC = 236 and blue 0xF7 = 247.
constexpr int64_t kNumberColor = 0xF7ECE4;  // RGB(228, 236, 247)
constexpr int64_t kNameColor = 0xDCF5F5;    // RGB(245, 245, 220)
const char16_t* const kHeaders[kCols] = {u"序号", u"列名", u"无重复", u"保护", u"显示", u"列宽", u"分类"};
// Twips, one entry per heading. The sum is 4650, which fits the grid's width of 4950.
constexpr int kWidths[kCols] = {450, 1550, 630, 450, 450, 670, 450};
const QString kMark = QStringLiteral("√");

}  // namespace

Frm公共_列属性::Frm公共_列属性(QWidget* parent) : QDialog(parent) {
  setWindowTitle(frame::MDIFrm::Instance().LoadCaption);
  SetClientTwips(this, 6870, 4125);
  MSHFlexGrid1 = new ui::FlexGrid(this);
  MSHFlexGrid1->setToolTip(QStringLiteral("双击修改数值"));
  MSHFlexGrid1->setFont(QFont(QStringLiteral("宋体"), 9));
  PlaceTwips(MSHFlexGrid1, 120, 120, 4950, 3885);
  STextBox1 = new elements::STextBox(this);
  STextBox1->SetStatus(1);
  STextBox1->SetFormatType(11);
  STextBox1->SetAlignHorizontal(1);
  STextBox1->SetFont(QFont(QStringLiteral("宋体"), 9));
  STextBox1->hide();
  STextBox1->Advise(this);
  // A size of 0 gives the standard 1185 by 360 twips; any other value makes a square button, as
  // for the two arrows.
  auto button = [this](const QString& text, int top, int size) {
    auto* b = new QPushButton(text, this);
    PlaceTwips(b, 5400, top, size ? size : 1185, size ? size : 360);
    return b;
  };
  BtnOK = button(QStringLiteral("确  定"), 240, 0);
  BtnCancel = button(QStringLiteral("取  消"), 840, 0);
  BtnUp = button(QStringLiteral("↑"), 3240, 345);
  BtnDown = button(QStringLiteral("↓"), 3660, 345);
  BtnUp->setEnabled(false);
  BtnDown->setEnabled(false);

  db_ = data::OpenConnection(frame::MDIFrm::Instance().ConStr);
  db_->CursorLocation = data::adUseClient;
  frame::SetFormIcon(this);
  {
    const QSignalBlocker quiet(MSHFlexGrid1);  // filling the grid is no user change
    LoadColumnProps();
    MSHFlexGrid1->SetRowHeightMin(360);
    MSHFlexGrid1->SetRowHeight(0, 450);
    // Row 0 is the heading, so no data row is current at first. The typing filter and OnEvent both
    // ask for row 1 or more and do nothing until one is chosen.
    MSHFlexGrid1->SetRow(0);
  }
  MSHFlexGrid1->installEventFilter(this);
  connect(MSHFlexGrid1, &ui::FlexGrid::DblClick, this,
          [this] { CellDoubleClicked(MSHFlexGrid1->MouseRow(), MSHFlexGrid1->MouseCol()); });
  connect(MSHFlexGrid1, &ui::FlexGrid::SelChange, this, [this] { SelectionChanged(); });
  // Hiding loses nothing, since OnEvent has already copied each change into the cell.
  connect(MSHFlexGrid1, &ui::FlexGrid::LeaveCell, this, [this] { STextBox1->hide(); });
  connect(BtnUp, &QPushButton::clicked, this, [this] { MoveRow(-1); });
  connect(BtnDown, &QPushButton::clicked, this, [this] { MoveRow(+1); });
  // A refused or failed save keeps the dialog open with the edits still in the grid.
  connect(BtnOK, &QPushButton::clicked, this, [this] {
    if (SaveColumnProps()) accept();
  });
  // Goes through the reject() override, as Escape and the close box do, so all three meet the same
  // question.
  connect(BtnCancel, &QPushButton::clicked, this, [this] {
    DialogResult = false;
    reject();
  });
}

Frm公共_列属性::~Frm公共_列属性() {
  // The text box is a child and is destroyed after this class's own members, so it must stop
  // reporting here first.
  STextBox1->Unadvise(this);
  db_->Close();
}

void Frm公共_列属性::LoadColumnProps() {
  MSHFlexGrid1->SetFixedCols(0);
  MSHFlexGrid1->SetFixedRows(1);
  MSHFlexGrid1->SetCols(kCols);
  MSHFlexGrid1->SetRows(1);
  for (int c = 0; c < kCols; ++c) {
    MSHFlexGrid1->SetTextMatrix(0, c, QString::fromUtf16(kHeaders[c]));
    MSHFlexGrid1->Cells().SetAlignment(0, c, Qt::AlignCenter);
    MSHFlexGrid1->SetColWidth(c, kWidths[c]);
  }
  const QString contextText = frame::MDIFrm::Instance().LoadCaption;
  const GridContext context = ParseGridContext(contextText);
  QList<int> hidden;
  // Settings that this context's tables do not hold get width 0 instead of being left out, so
  // column numbers 0 to 6 mean the same in every context.
  if (!context.hasDash) hidden = {2, 3, 4, 6};
  else if (context.key != QStringLiteral("资料表")) hidden = {2, 3};
  for (int c : hidden) MSHFlexGrid1->SetColWidth(c, 0);
  for (const ColumnProp& row : dialogs::LoadColumnProps(*db_, contextText)) AddRow(row);
}

void Frm公共_列属性::AddRow(const ColumnProp& prop) {
  // Rows() counts the heading, so before the insert it equals the new row's number: 1 for the
  // first. The joined cells must keep the order of kHeaders.
  MSHFlexGrid1->AddItem(QStringList{QString::number(MSHFlexGrid1->Rows()), prop.name, MarkText(prop.noDuplicates),
                                    MarkText(prop.protect), MarkText(prop.shown), prop.width, MarkText(prop.category)}
                            .join(QLatin1Char('\t')));
  sources_.append(prop.source);
  FormatRow(MSHFlexGrid1->Rows() - 1);
}

void Frm公共_列属性::FormatRow(int row) {
  ui::CellModel& cells = MSHFlexGrid1->Cells();
  cells.SetAlignment(row, 0, Qt::AlignCenter);
  cells.SetBackColor(row, 0, kNumberColor);
  cells.SetAlignment(row, 1, Qt::AlignLeft | Qt::AlignVCenter);
  cells.SetBackColor(row, 1, kNameColor);
  // Formatting is the same for every data row, which is why MoveRow can swap texts without
  // formatting again.
  for (int c : {2, 3, 4, 6}) cells.SetAlignment(row, c, Qt::AlignCenter);
}

// Toggles a mark in columns 2, 3, 4 and 6 and opens the width editor in column 5. The heading, the
// number and the name do not react.
void Frm公共_列属性::CellDoubleClicked(int row, int col) {
  if (row < 1 || row >= MSHFlexGrid1->Rows()) return;
  const bool marked = !MSHFlexGrid1->TextMatrix(row, col).isEmpty();
  if (col == 2 || col == 3 || col == 4) {
    MSHFlexGrid1->SetTextMatrix(row, col, marked ? QString() : kMark);
  } else if (col == 6) {
    // At most one category column.
    if (!marked)
      for (int r = 1; r < MSHFlexGrid1->Rows(); ++r) MSHFlexGrid1->SetTextMatrix(r, 6, QString());
    MSHFlexGrid1->SetTextMatrix(row, col, marked ? QString() : kMark);
  } else if (col == 5) {
    STextBox1->SetValue(MSHFlexGrid1->TextMatrix(row, col));
    STextBox1->show();
    MSHFlexGrid1->SetRow(row);
    MSHFlexGrid1->SetCol(col);
    // Cell positions are in twips and relative to the grid, the box's geometry is in pixels and
    // relative to the dialog. At 15 twips a pixel, a cell 670 wide gives a box of 42.
    const QPoint grid = MSHFlexGrid1->pos();
    STextBox1->setGeometry(grid.x() + MSHFlexGrid1->CellLeft() / 15, grid.y() + MSHFlexGrid1->CellTop() / 15 + 1,
                           MSHFlexGrid1->CellWidth() / 15 - 2, MSHFlexGrid1->CellHeight() / 15 - 2);
    STextBox1->raise();
    // The box takes the keys at once: the double-click that opened it is the user's choice of it.
    STextBox1->setFocus(Qt::MouseFocusReason);
  }
}

bool Frm公共_列属性::eventFilter(QObject* watched, QEvent* event) {
  if (watched != MSHFlexGrid1 || event->type() != QEvent::KeyPress) return QDialog::eventFilter(watched, event);
  const auto* key = static_cast<QKeyEvent*>(event);
  // Arrow keys carry no text and Return carries a control character, so these stay with the grid,
  // as do Ctrl and Alt shortcuts.
  const bool types = !key->text().isEmpty() && key->text()[0].isPrint() &&
                     !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
  if (!types || MSHFlexGrid1->Col() != 5 || MSHFlexGrid1->Row() < 1) return false;
  // As in a spreadsheet, what is typed after one click replaces the width in its editor.
  CellDoubleClicked(MSHFlexGrid1->Row(), 5);
  STextBox1->Text1()->selectAll();
  // This key press was addressed to the grid, so the editor gets a copy of it; only later keys
  // follow the focus by themselves.
  QKeyEvent typed(QEvent::KeyPress, key->key(), key->modifiers(), key->text());
  QCoreApplication::sendEvent(STextBox1->Text1(), &typed);
  return true;
}

void Frm公共_列属性::OnEvent(automation::Object&, const QString& event, std::span<automation::Variant>) {
  // SetText writes to the current cell, so the cell being edited must be the current one. The row
  // check spares the headings.
  if (event == QStringLiteral("Change") && MSHFlexGrid1->Row() >= 1) MSHFlexGrid1->SetText(STextBox1->Text());
}

void Frm公共_列属性::SelectionChanged() {
  const int rows = MSHFlexGrid1->Rows(), row = MSHFlexGrid1->Row();
  // A move needs a current data row with a neighbour in its direction.
  BtnUp->setEnabled(row > 1);
  // With three data rows Rows() is 4: row 1 can go down but not up, row 3 up but not down.
  BtnDown->setEnabled(row >= 1 && row < rows - 1);
  pending_ = true;
}

void Frm公共_列属性::MoveRow(int step) {
  const int row = MSHFlexGrid1->Row(), other = row + step;
  if (row < 1 || other < 1 || other >= MSHFlexGrid1->Rows()) return;
  // Column 0 is skipped because the running number belongs to the position, not to the data.
  for (int c = 1; c < kCols; ++c) {
    const QString text = MSHFlexGrid1->TextMatrix(row, c);
    MSHFlexGrid1->SetTextMatrix(row, c, MSHFlexGrid1->TextMatrix(other, c));
    MSHFlexGrid1->SetTextMatrix(other, c, text);
  }
  sources_.swapItemsAt(row - 1, other - 1);
  // The current row follows the moved one, so further clicks carry the same row on.
  MSHFlexGrid1->SetRow(other);
  MSHFlexGrid1->SetSelectionMode(ui::FlexGrid::flexSelectionByRow);
  pending_ = true;
}

bool Frm公共_列属性::SaveColumnProps() {
  QList<ColumnProp> rows;
  for (int r = 1; r < MSHFlexGrid1->Rows(); ++r) {
    ColumnProp prop;
    prop.name = MSHFlexGrid1->TextMatrix(r, 1);
    prop.source = sources_[r - 1];
    prop.noDuplicates = !MSHFlexGrid1->TextMatrix(r, 2).isEmpty();
    prop.protect = !MSHFlexGrid1->TextMatrix(r, 3).isEmpty();
    prop.shown = !MSHFlexGrid1->TextMatrix(r, 4).isEmpty();
    prop.width = MSHFlexGrid1->TextMatrix(r, 5);
    prop.category = !MSHFlexGrid1->TextMatrix(r, 6).isEmpty();
    rows.append(prop);
  }
  try {
    // The title stands in for the context text that loading took from LoadCaption. The two must be
    // equal, or the updates address other rows.
    const QString refusal = dialogs::SaveColumnProps(*db_, windowTitle(), rows);
    if (!refusal.isEmpty()) {
      ui::MsgBox(refusal, ui::vbExclamation);
      return false;
    }
  } catch (const data::DataError& error) {
    // The store has rolled back before the error arrives here, so no part of the rows is written.
    ui::MsgBox(QStringLiteral("保存列属性失败：") + error.description(), ui::vbExclamation);
    return false;
  }
  DialogResult = true;
  pending_ = false;
  return true;
}

void Frm公共_列属性::reject() {
  if (MayCloseAfterAsking(pending_, DialogResult, [this] { return SaveColumnProps(); })) QDialog::reject();
}

}  // namespace dialogs
