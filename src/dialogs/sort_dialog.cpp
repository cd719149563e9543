/*
 * Lets the user build an ordered list of sort columns by moving names between a candidate list and
 * a result list, and stores the result in the database. The candidates and the window title must
 * be in place before the window shows, because showing parses the title for the key and name of
 * the stored order and moves its columns across. Edits set pending_, which decides whether closing
 * asks to save. SaveSortOrder, reached from OK or from that question, writes the rows from top to
 * bottom and clears the flag.
 */
#include "dialogs/sort_dialog.h"

#include "dialogs/grid_context.h"
#include "dialogs/sort_order_store.h"
#include "dialogs/save_question.h"
#include "dialogs/twips_layout.h"
#include "elements/choice/combo_box.h"
#include "frame/mdi_frame.h"
#include "platform/data/connection.h"
#include "platform/data/data_error.h"
#include "platform/ui/message_box.h"

#include <QShowEvent>

namespace dialogs {

namespace {

constexpr int64_t kRed = 255;
// Red sits in the lowest byte, so the leading 0xDC is the blue part, 220.
constexpr int64_t kChosenNameColor = 0xDCF5F5;  // RGB(245, 245, 220)
const QString kAscending = QStringLiteral("↑升");
const QString kDescending = QStringLiteral("↓降");

void SetCaptionColor(QGroupBox* box, bool red) {
  box->setStyleSheet(red ? QStringLiteral("QGroupBox { color: rgb(255, 0, 0); }") : QString());
}

void PrepareList(ui::FlexGrid* grid, int cols, int fixedCols, int rowHeight) {
  grid->SetFixedRows(0);
  grid->SetFixedCols(fixedCols);
  grid->SetCols(cols);
  grid->SetRows(0);
  grid->SetRowHeight(-1, rowHeight);
  grid->setFont(QFont(QStringLiteral("宋体"), 9));
  grid->SetSelectionMode(ui::FlexGrid::flexSelectionByRow);
}

}  // namespace

Frm公共_排序::Frm公共_排序(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("排序"));
  SetClientTwips(this, 7215, 4500);

  GroupBox1 = new QGroupBox(QStringLiteral("候选序列"), this);
  PlaceTwips(GroupBox1, 120, 120, 3135, 3615);
  MSHFlexGrid1 = new ui::FlexGrid(GroupBox1);
  PlaceTwips(MSHFlexGrid1, 75, 240, 2985, 3285);
  GroupBox2 = new QGroupBox(QStringLiteral("排序结果"), this);
  PlaceTwips(GroupBox2, 3840, 120, 3135, 3615);
  MSHFlexGrid2 = new ui::FlexGrid(GroupBox2);
  PlaceTwips(MSHFlexGrid2, 75, 240, 2985, 3285);

  SComboBox1 = new elements::SComboBox(GroupBox2);
  SComboBox1->SetStatus(1);
  SComboBox1->SetDataStyle(1);
  SComboBox1->SetComboStyle(1);
  SComboBox1->hide();
  // From here the combo box reports its events to OnEvent; the destructor ends this with Unadvise.
  SComboBox1->Advise(this);

  auto button = [this](const QString& text, int left, int top, int width, int height) {
    auto* b = new QPushButton(text, this);
    PlaceTwips(b, left, top, width, height);
    return b;
  };
  BtnUp = button(QStringLiteral("↑"), 3352, 720, 390, 345);
  BtnAdd = button(QStringLiteral(">"), 3352, 1440, 390, 345);
  BtnDel = button(QStringLiteral("<"), 3352, 2160, 390, 345);
  BtnDown = button(QStringLiteral("↓"), 3352, 2880, 390, 345);
  BtnOK = button(QStringLiteral("确  定"), 4275, 4020, 1185, 360);
  BtnCancel = button(QStringLiteral("取  消"), 5625, 4020, 1185, 360);
  // Each of these acts on the current row of one list, so they stay off until a list gets the
  // focus or its selection changes.
  for (QPushButton* b : {BtnUp, BtnAdd, BtnDel, BtnDown}) b->setEnabled(false);
  BtnOK->setDefault(true);

  db_ = data::OpenConnection(frame::MDIFrm::Instance().ConStr);
  db_->CursorLocation = data::adUseClient;
  frame::SetFormIcon(this);

  PrepareList(MSHFlexGrid1, 1, 0, 300);
  MSHFlexGrid1->SetColWidth(0, 2700);
  PrepareList(MSHFlexGrid2, 2, 1, 450);
  MSHFlexGrid2->SetColWidth(0, 1800);
  MSHFlexGrid2->SetColWidth(1, 1200);
  SComboBox1->AddItem(kAscending, 0, QStringLiteral("0"));
  SComboBox1->AddItem(kDescending, 0, QStringLiteral("0"));

  connect(BtnAdd, &QPushButton::clicked, this, [this] { AddCandidate(); });
  connect(MSHFlexGrid1, &ui::FlexGrid::DblClick, this, [this] { AddCandidate(); });
  connect(BtnDel, &QPushButton::clicked, this, [this] { RemoveChosen(); });
  connect(MSHFlexGrid2, &ui::FlexGrid::DblClick, this, [this] {
    SComboBox1->hide();
    RemoveChosen();
  });
  connect(BtnUp, &QPushButton::clicked, this, [this] { MoveChosen(-1); });
  connect(BtnDown, &QPushButton::clicked, this, [this] { MoveChosen(+1); });
  connect(MSHFlexGrid1, &ui::FlexGrid::GotFocus, this, [this] { CandidatesFocused(); });
  connect(MSHFlexGrid2, &ui::FlexGrid::GotFocus, this, [this] { ChosenFocused(); });
  connect(MSHFlexGrid2, &ui::FlexGrid::SelChange, this, [this] { ChosenSelectionChanged(); });
  connect(MSHFlexGrid2, &ui::FlexGrid::Click, this, [this] { ChosenClicked(); });
  connect(BtnOK, &QPushButton::clicked, this, [this] {
    if (SaveSortOrder()) accept();
  });
  connect(BtnCancel, &QPushButton::clicked, this, [this] {
    DialogResult = false;
    reject();
  });
}

Frm公共_排序::~Frm公共_排序() {
  // The child widgets are deleted later, by the base class destructor, so the combo box still
  // exists here.
  SComboBox1->Unadvise(this);
  db_->Close();
}

void Frm公共_排序::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // A spontaneous show comes from the window system, such as restoring a minimised window. Loading
  // the stored order again then would reset pending_ in the middle of the user's edits.
  if (!event->spontaneous()) Activate();
  BtnOK->setFocus();
}

// Moves the stored columns out of the candidates in their stored order. With candidates A, B, C
// and a stored order of C, A, the result list gets C, A and B remains. A stored column that is no
// longer a candidate is passed over.
void Frm公共_排序::Activate() {
  DialogResult = false;
  pending_ = false;
  const GridContext context = ParseGridContext(windowTitle());
  const QSignalBlocker quiet(MSHFlexGrid2);  // filling the list is no user change
  for (const SortColumn& stored : ReadSortOrder(*db_, context.key, context.name)) {
    for (int row = 0; row < MSHFlexGrid1->Rows(); ++row) {
      if (MSHFlexGrid1->TextMatrix(row, 0) != stored.column || stored.column.isEmpty()) continue;
      MSHFlexGrid1->RemoveItem(row);
      AppendChosen(stored.column, DisplayDirection(stored.direction));
      // RemoveItem has shifted the rows below, so the scan ends here; the next stored column
      // starts again from row 0.
      break;
    }
  }
}

void Frm公共_排序::AppendChosen(const QString& name, const QString& direction) {
  // The tab separates the two columns, name and direction. The new row is the last one, hence
  // Rows() - 1 for its colour.
  MSHFlexGrid2->AddItem(name + QLatin1Char('\t') + direction);
  MSHFlexGrid2->Cells().SetBackColor(MSHFlexGrid2->Rows() - 1, 0, kChosenNameColor);
}

void Frm公共_排序::AddCandidate() {
  const int row = MSHFlexGrid1->Row();
  if (MSHFlexGrid1->Rows() == 0 || row < 0) return;
  AppendChosen(MSHFlexGrid1->TextMatrix(row, 0), kAscending);
  MSHFlexGrid1->RemoveItem(row);
  pending_ = true;
}

// The name goes to the end of the candidates, not to its former place, and its direction is
// dropped; adding it again starts from ascending.
void Frm公共_排序::RemoveChosen() {
  const int row = MSHFlexGrid2->Row();
  if (MSHFlexGrid2->Rows() == 0 || row < 0) return;
  MSHFlexGrid1->AddItem(MSHFlexGrid2->TextMatrix(row, 0));
  MSHFlexGrid2->RemoveItem(row);
  SComboBox1->hide();
  pending_ = true;
  // Called directly so that the up and down buttons fit the shortened list even if the grid
  // reports no selection change.
  ChosenSelectionChanged();
}

// Swaps the texts of the current row and its neighbour; step is -1 for up and +1 for down. In A,
// B, C with row 2 current, -1 gives A, C, B and makes row 1 current. A move past either end does
// nothing.
void Frm公共_排序::MoveChosen(int step) {
  const int row = MSHFlexGrid2->Row(), other = row + step;
  if (row < 0 || other < 0 || other >= MSHFlexGrid2->Rows()) return;
  for (int col = 0; col < 2; ++col) {
    const QString text = MSHFlexGrid2->TextMatrix(row, col);
    MSHFlexGrid2->SetTextMatrix(row, col, MSHFlexGrid2->TextMatrix(other, col));
    MSHFlexGrid2->SetTextMatrix(other, col, text);
  }
  SComboBox1->hide();
  pending_ = true;
  MSHFlexGrid2->SetRow(other);  // the moved row stays current: the selection rules follow
}

// Moving and removing act on the result list, so they are off while the candidates have the focus;
// the red caption marks the active list.
void Frm公共_排序::CandidatesFocused() {
  BtnAdd->setEnabled(true);
  BtnDel->setEnabled(false);
  BtnUp->setEnabled(false);
  BtnDown->setEnabled(false);
  SetCaptionColor(GroupBox1, true);
  SetCaptionColor(GroupBox2, false);
}

void Frm公共_排序::ChosenFocused() {
  BtnAdd->setEnabled(false);
  BtnDel->setEnabled(true);
  SetCaptionColor(GroupBox2, true);
  SetCaptionColor(GroupBox1, false);
}

// With three rows, row 0 allows only down, row 2 only up, and row 1 both; an empty list or no
// current row allows neither. It also sets pending_, which is why Activate fills the list with the
// grid's signals blocked.
void Frm公共_排序::ChosenSelectionChanged() {
  const int rows = MSHFlexGrid2->Rows(), row = MSHFlexGrid2->Row();
  BtnUp->setEnabled(rows > 0 && row > 0);
  BtnDown->setEnabled(rows > 0 && row >= 0 && row < rows - 1);
  SComboBox1->hide();
  pending_ = true;
}

void Frm公共_排序::ChosenClicked() {
  // Only column 1, the direction, can be edited; a click on the name puts the combo box away.
  if (MSHFlexGrid2->Rows() == 0 || MSHFlexGrid2->Col() != 1) {
    SComboBox1->hide();
    return;
  }
  SComboBox1->SetValue(MSHFlexGrid2->Text());
  SComboBox1->show();
  // Over the cell, in twips within GroupBox2: 15 down, 30 narrower and lower than the cell.
  const QPoint grid = MSHFlexGrid2->pos() * 15;
  // Widget positions are in pixels and cell positions in twips, so the grid's position was
  // multiplied by 15 before the two are added: a grid 5 pixels in counts as 75 twips.
  PlaceTwips(SComboBox1, grid.x() + MSHFlexGrid2->CellLeft(), grid.y() + MSHFlexGrid2->CellTop() + 15,
             MSHFlexGrid2->CellWidth() - 30, MSHFlexGrid2->CellHeight() - 30);
  SComboBox1->raise();
}

void Frm公共_排序::OnEvent(automation::Object&, const QString& event, std::span<automation::Variant>) {
  if (event != QStringLiteral("TextChanged")) return;
  // Only the two direction texts reach the cell: anything else would give no valid order.
  const QString text = SComboBox1->Text();
  if (StoredDirection(text).isEmpty() || MSHFlexGrid2->Row() < 0) return;
  MSHFlexGrid2->SetTextMatrix(MSHFlexGrid2->Row(), 1, text);
}

// Writes the result list under the key and name parsed from the title, the top row first. A
// direction text that StoredDirection does not know is stored as ASC.
bool Frm公共_排序::SaveSortOrder() {
  const GridContext context = ParseGridContext(windowTitle());
  QList<SortColumn> columns;
  for (int row = 0; row < MSHFlexGrid2->Rows(); ++row) {
    const QString direction = StoredDirection(MSHFlexGrid2->TextMatrix(row, 1));
    columns.append({MSHFlexGrid2->TextMatrix(row, 0), direction.isEmpty() ? QStringLiteral("ASC") : direction});
  }
  try {
    WriteSortOrder(*db_, context.key, context.name, columns);
  } catch (const data::DataError& error) {
    ui::MsgBox(QStringLiteral("保存排序失败：") + error.description(), ui::vbExclamation);
    // DialogResult and pending_ are untouched, so the window stays open with the user's list and a
    // later close still asks.
    return false;
  }
  DialogResult = true;
  pending_ = false;
  return true;
}

// Cancel, Escape and the window's close button all pass through here, while OK accepts without the
// question. Answering Yes saves and sets DialogResult True, yet the window still closes as
// rejected, so a caller must read DialogResult and not the dialog's return code.
void Frm公共_排序::reject() {
  if (MayCloseAfterAsking(pending_, DialogResult, [this] { return SaveSortOrder(); })) QDialog::reject();
}

}  // namespace dialogs
