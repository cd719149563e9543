/*
 * Lets the user choose, per visible column of a stored-bill window, a grouping mark and an
 * aggregate kind, and turns the choice into a summary statement. The grid's cell text is the only
 * store of that choice: GridRows reads it into SummaryRow lists and SetGridRows writes such lists
 * back, and both the schemes and the statement go through them. The caller sets ItemSel before the
 * dialog runs and afterwards reads DialogResult first, then Result. Scheme work opens its own
 * connection for each step, under a key fixed at construction.
 */
#include "records/summary_dialog.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "frame/guarded_call.h"
#include "frame/mdi_frame.h"
#include "frame/right_commands.h"
#include "platform/data/ado_constants.h"
#include "platform/data/connection.h"
#include "platform/data/jet_types.h"
#include "platform/data/recordset.h"
#include "platform/ui/flex_grid.h"
#include "platform/ui/input_box.h"
#include "platform/ui/message_box.h"
#include "platform/ui/program_resources.h"
#include "platform/ui/spread_grid.h"
#include "records/record_caption.h"
#include "records/stored_bill_window.h"

namespace records {

namespace {

// The bytes run blue, green, red, with red lowest: 0xF7ECE4 is red 0xE4 (228), green 0xEC (236),
// blue 0xF7 (247).
constexpr int64_t kNumberColour = 0xF7ECE4;  // RGB(228,236,247)
constexpr int64_t kNameColour = 0xDCF5F5;    // RGB(245,245,220)
const QString kMark = QStringLiteral("√");

}  // namespace

// The window is held by reference and read again at the confirming click, so it must outlive the
// dialog.
Frm票据打印_票据汇总::Frm票据打印_票据汇总(Frm票据打印_票据查询& window, const QString& caption,
                                       const QString& loadCaption, QWidget* parent)
    : QDialog(parent), window_(window), key_{caption, SummarySchemeTemplate(loadCaption)} {
  setWindowTitle(caption);
  setModal(true);
  MSHFlexGrid1 = new ui::FlexGrid(this);
  MSHFlexGrid1->setToolTip(QStringLiteral("双击修改数值"));
  MSHFlexGrid1->setAccessibleName(QStringLiteral("汇总列"));
  // A child of the viewport, so that cell positions serve directly as its geometry and it lies
  // over the cells.
  SComboBox1 = new QComboBox(MSHFlexGrid1->viewport());
  SComboBox1->setAccessibleName(QStringLiteral("汇总类型"));
  SComboBox1->hide();
  PlanCombo = new QComboBox(this);
  PlanCombo->setEditable(true);
  PlanCombo->setAccessibleName(QStringLiteral("汇总方案"));
  PlanCombo->setMinimumWidth(160);
  BtnOK = new QPushButton(QStringLiteral("确  定"), this);
  BtnCancel = new QPushButton(QStringLiteral("取  消"), this);
  BtnSave = new QPushButton(QStringLiteral("保存方案"), this);
  BtnDel = new QPushButton(QStringLiteral("删除方案"), this);
  BtnUp = new QPushButton(QStringLiteral("↑"), this);
  BtnDown = new QPushButton(QStringLiteral("↓"), this);
  // Deleting waits for a scheme to be loaded, moving for a data row to be current.
  for (QPushButton* button : {BtnDel, BtnUp, BtnDown}) button->setEnabled(false);

  auto* plan = new QHBoxLayout;
  plan->addWidget(new QLabel(QStringLiteral("汇总方案："), this));
  plan->addWidget(PlanCombo, 1);
  plan->addWidget(BtnSave);
  plan->addWidget(BtnDel);
  auto* side = new QVBoxLayout;
  side->addWidget(BtnUp);
  side->addWidget(BtnDown);
  side->addStretch();
  side->addWidget(BtnOK);
  side->addWidget(BtnCancel);
  auto* body = new QGridLayout(this);
  body->addLayout(plan, 0, 0, 1, 2);
  body->addWidget(MSHFlexGrid1, 1, 0);
  body->addLayout(side, 1, 1);
  resize(460, 420);

  connect(BtnOK, &QPushButton::clicked, this, frame::GuardedSlot([this] { BuildSummarySql(); }));
  connect(BtnCancel, &QPushButton::clicked, this, frame::GuardedSlot([this] { Cancel(); }));
  connect(BtnSave, &QPushButton::clicked, this, frame::GuardedSlot([this] { SaveScheme(); }));
  connect(BtnDel, &QPushButton::clicked, this, frame::GuardedSlot([this] { DeleteScheme(); }));
  connect(BtnUp, &QPushButton::clicked, this, frame::GuardedSlot([this] { MoveRowUp(); }));
  connect(BtnDown, &QPushButton::clicked, this, frame::GuardedSlot([this] { MoveRowDown(); }));
  // activated comes from the user's choice only, so refilling the list in LoadSchemeList does not
  // load a scheme over the grid.
  connect(PlanCombo, &QComboBox::activated, this, frame::GuardedSlot([this] { LoadScheme(); }));
  // Both objects are watched because key presses reach the grid itself while mouse presses reach
  // its viewport.
  MSHFlexGrid1->installEventFilter(this);
  MSHFlexGrid1->viewport()->installEventFilter(this);
  connect(MSHFlexGrid1, &ui::FlexGrid::DblClick, this, frame::GuardedSlot([this] {
            CellDblClick(MSHFlexGrid1->MouseRow(), MSHFlexGrid1->MouseCol());
          }));
  connect(MSHFlexGrid1, &ui::FlexGrid::SelChange, this, frame::GuardedSlot([this] { UpdateMoveButtons(); }));
  // The editor is placed once, when it opens; after a scroll or a change of cell it would lie over
  // the wrong one.
  connect(MSHFlexGrid1, &ui::FlexGrid::LeaveCell, this, [this] { SComboBox1->hide(); });
  connect(MSHFlexGrid1, &ui::FlexGrid::Scroll, this, [this] { SComboBox1->hide(); });
  // The choice goes to the current row, which CellDblClick has set to the edited row before
  // showing the editor.
  connect(SComboBox1, &QComboBox::activated, this, [this] {
    MSHFlexGrid1->SetTextMatrix(MSHFlexGrid1->Row(), 3, SComboBox1->currentText());
  });
  FillColumnRows();
}

void Frm票据打印_票据汇总::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  frame::Guarded([this] { LoadSchemeList(); });
}

void Frm票据打印_票据汇总::StyleRow(int row) {
  // Formatting acts on the current cell, so the cursor is walked over the row and put back at the
  // end. With signals blocked the walk neither hides the editor nor changes the move buttons.
  // Inside FillColumnRows the inner blocker restores the blocked state it found, so the outer one
  // stays in force.
  const QSignalBlocker quiet(MSHFlexGrid1);
  const int row0 = MSHFlexGrid1->Row(), col0 = MSHFlexGrid1->Col();
  const std::pair<int, int64_t> styles[] = {{0, kNumberColour}, {1, kNameColour}};
  for (const auto& [col, colour] : styles) {
    MSHFlexGrid1->SetRow(row);
    MSHFlexGrid1->SetCol(col);
    MSHFlexGrid1->SetCellBackColor(colour);
    MSHFlexGrid1->SetCellAlignment(col == 0 ? ui::FlexGrid::flexAlignCenterCenter : ui::FlexGrid::flexAlignLeftCenter);
  }
  for (int col : {2, 3}) {
    MSHFlexGrid1->SetCol(col);
    MSHFlexGrid1->SetCellAlignment(ui::FlexGrid::flexAlignCenterCenter);
  }
  MSHFlexGrid1->SetRow(row0);
  MSHFlexGrid1->SetCol(col0);
}

void Frm票据打印_票据汇总::FillColumnRows() {
  const QSignalBlocker quiet(MSHFlexGrid1);
  MSHFlexGrid1->SetCols(4);
  // Cuts the grid to its header; the data rows are appended below.
  MSHFlexGrid1->SetRows(1);
  const QStringList headers{QStringLiteral("序号"), QStringLiteral("列名"), QStringLiteral("分组"), QStringLiteral("汇总类型")};
  const int widths[] = {450, 1860, 450, 870};
  for (int c = 0; c < 4; ++c) {
    MSHFlexGrid1->SetTextMatrix(0, c, headers[c]);
    MSHFlexGrid1->SetColWidth(c, widths[c]);
  }
  MSHFlexGrid1->SetRow(0);
  MSHFlexGrid1->SetCol(0);
  MSHFlexGrid1->SetCellAlignment(ui::FlexGrid::flexAlignCenterCenter);
  MSHFlexGrid1->SetCellPicture(QPixmap(ui::BinFile(QStringLiteral("FixImage.jpg"))));
  // Bill management's grid begins with ID and the five management columns.
  const ui::SpreadGrid* bills = window_.fpSpread1();
  // Columns count from 1, so the six leading ones take 1 to 6 and the bill's own begin at 7.
  const int first = window_.Mode() == k票据管理 ? 7 : 1;
  for (int c = first; c <= bills->MaxCols(); ++c) {
    // Skipping makes row numbers differ from the window's column numbers: with column 2 hidden,
    // row 2 stands for column 3. Later steps therefore go by the name in column 1.
    if (bills->ColHidden(c)) continue;
    // The count before the append is the new row's index and also its serial number: 1 while only
    // the header exists. The two closing tabs leave mark and kind empty.
    const int row = MSHFlexGrid1->Rows();
    MSHFlexGrid1->AddItem(QString::number(row) + QLatin1Char('\t') + window_.HeaderText(c) + QStringLiteral("\t\t"));
    StyleRow(row);
  }
  MSHFlexGrid1->SetRowHeightMin(360);
  MSHFlexGrid1->SetRowHeight(0, 450);
}

// Row order matters to the callers: the aggregates in the statement and the stored scheme rows
// follow it. Any text in column 2 counts as a mark.
std::vector<SummaryRow> Frm票据打印_票据汇总::GridRows() const {
  std::vector<SummaryRow> rows;
  for (int r = 1; r < MSHFlexGrid1->Rows(); ++r)
    rows.push_back({MSHFlexGrid1->TextMatrix(r, 1), !MSHFlexGrid1->TextMatrix(r, 2).isEmpty(),
                    MSHFlexGrid1->TextMatrix(r, 3)});
  return rows;
}

// Matches by position, not by name: rows[0] goes to grid row 1, so the list must be in grid order.
// Grid rows beyond the list's end keep their values.
void Frm票据打印_票据汇总::SetGridRows(const std::vector<SummaryRow>& rows) {
  for (int r = 1; r < MSHFlexGrid1->Rows() && size_t(r - 1) < rows.size(); ++r) {
    MSHFlexGrid1->SetTextMatrix(r, 2, rows[size_t(r - 1)].分组 ? kMark : QString());
    MSHFlexGrid1->SetTextMatrix(r, 3, rows[size_t(r - 1)].汇总类型);
  }
}

void Frm票据打印_票据汇总::LoadSchemeList() {
  DialogResult = false;
  // Clearing and refilling the list changes the edit text, so what was typed is kept aside and put
  // back; at the first showing that leaves the box blank instead of naming the first scheme.
  const QString text = PlanCombo->currentText();
  PlanCombo->clear();
  PlanCombo->addItems(SummarySchemeNames(*OpenSchemeAccount(), key_));
  PlanCombo->setEditText(text);
}

void Frm票据打印_票据汇总::LoadScheme() {
  // Starts from the current rows because a scheme is matched to them by column name. Their order
  // stays as the user left it; only marks and kinds are taken over.
  std::vector<SummaryRow> rows = GridRows();
  ApplySummaryScheme(rows, LoadSummaryScheme(*OpenSchemeAccount(), key_, PlanCombo->currentText()));
  SetGridRows(rows);
  BtnDel->setEnabled(true);
}

// The schemes are the summary's of the stored-bill window's mode, stored under its right to summarise.
bool Frm票据打印_票据汇总::SchemeRefused(const QString& command) {
  return frame::CommandRefused(*OpenSchemeAccount(), frame::SummaryDialogCommands(window_.Mode()), command);
}

void Frm票据打印_票据汇总::SaveScheme() {
  if (SchemeRefused(QStringLiteral("保存方案"))) return;
  const QString name = ui::InputBox(QStringLiteral("将方案保存为："), QStringLiteral("保存方案"), PlanCombo->currentText());
  if (name.isEmpty()) return;
  if (PlanCombo->findText(name, Qt::MatchExactly | Qt::MatchCaseSensitive) < 0) {
    PlanCombo->addItem(name);
  } else if (ui::MsgBox(QStringLiteral("方案\"%1\"已存在，是否覆盖？").arg(name), ui::vbInformation | ui::vbYesNo) !=
             ui::vbYes) {
    // Leaves before the store is touched, so the existing scheme stays whole.
    return;
  }
  SaveSummaryScheme(*OpenSchemeAccount(), key_, name, GridRows());
  ui::MsgBox(QStringLiteral("保存成功！"), ui::vbInformation);
}

void Frm票据打印_票据汇总::DeleteScheme() {
  if (SchemeRefused(QStringLiteral("删除方案"))) return;
  const QString name = PlanCombo->currentText();
  if (name.isEmpty()) return;
  if (ui::MsgBox(QStringLiteral("确定删除方案\"%1\"吗？").arg(name), ui::vbInformation | ui::vbYesNo) != ui::vbYes) return;
  DeleteSummaryScheme(*OpenSchemeAccount(), key_, name);
  const int index = PlanCombo->findText(name, Qt::MatchExactly | Qt::MatchCaseSensitive);
  // The name may have been typed and not be in the list, in which case findText gives -1.
  if (index >= 0) PlanCombo->removeItem(index);
  // Removing the current entry makes the box show a neighbouring one, so the text is cleared
  // afterwards.
  PlanCombo->setEditText(QString());
  BtnDel->setEnabled(false);
  // One default row for each data row, header excluded, takes off every mark and kind.
  SetGridRows(std::vector<SummaryRow>(size_t(MSHFlexGrid1->Rows() - 1)));
}

void Frm票据打印_票据汇总::UpdateMoveButtons() {
  const int row = MSHFlexGrid1->Row();
  // With three data rows Rows() is 4 and last is 3: row 1 can only go down, row 3 only up. With
  // the header alone last is 0 and both buttons are off.
  const int last = MSHFlexGrid1->Rows() - 1;
  const bool onData = last >= 1 && row >= 1;
  BtnUp->setEnabled(onData && row > 1);
  BtnDown->setEnabled(onData && row < last);
}

void Frm票据打印_票据汇总::MoveRow(int step) {
  const int row = MSHFlexGrid1->Row();
  const int other = row + step;
  if (row < 1 || other < 1 || other >= MSHFlexGrid1->Rows()) return;
  const QSignalBlocker quiet(MSHFlexGrid1);
  // Starts at column 1 so the serial numbers stay in place: moving row 3 up swaps name, mark and
  // kind with row 2, and the numbers still read 2, 3.
  for (int c = 1; c < 4; ++c) {
    const QString text = MSHFlexGrid1->TextMatrix(row, c);
    MSHFlexGrid1->SetTextMatrix(row, c, MSHFlexGrid1->TextMatrix(other, c));
    MSHFlexGrid1->SetTextMatrix(other, c, text);
  }
  MSHFlexGrid1->SetRow(other);
  // Called directly because the blocked signals keep SelChange from doing it.
  UpdateMoveButtons();
}

QStringList Frm票据打印_票据汇总::KindsFor(int row) const {
  QStringList kinds{k无, k统计};
  const auto records = window_.Records();
  const QString column = MSHFlexGrid1->TextMatrix(row, 1);
  // A sum is offered only where a field of the same name holds Double; without a recordset the
  // loop does not run and the two counting kinds remain.
  for (int f = 0; records && f < records->Fields().Count(); ++f)
    if (records->Fields().Item(f).Name() == column && records->Fields().Item(f).Type() == data::AdoType::Double)
      kinds << k合计;
  return kinds;
}

void Frm票据打印_票据汇总::ToggleGroup(int row) {
  if (row < 1 || row >= MSHFlexGrid1->Rows()) return;
  // Read before the loop wipes the column. With row 4 marked, toggling row 2 leaves only row 2
  // marked; toggling row 2 again leaves none.
  const bool marked = !MSHFlexGrid1->TextMatrix(row, 2).isEmpty();
  for (int r = 1; r < MSHFlexGrid1->Rows(); ++r) MSHFlexGrid1->SetTextMatrix(r, 2, QString());
  if (!marked) MSHFlexGrid1->SetTextMatrix(row, 2, kMark);
}

// A 分组 cell is a check box: the press of a click ticks it (the second press of a double-click
// arrives as a double-click and is passed over, so a double-click ticks it once), and the space
// bar ticks the current row's.
bool Frm票据打印_票据汇总::eventFilter(QObject* watched, QEvent* event) {
  if (watched == MSHFlexGrid1->viewport() &&
      (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick)) {
    const auto* mouse = static_cast<QMouseEvent*>(event);
    const QPoint at = mouse->position().toPoint();
    const int row = MSHFlexGrid1->rowAt(at.y()), col = MSHFlexGrid1->columnAt(at.x());
    if (mouse->button() == Qt::LeftButton && col == 2 && row >= 1 && MSHFlexGrid1->BorderAt(at) < 0) {
      // Consumed here, since CellDblClick toggles this column too and would take the tick off
      // again.
      if (event->type() == QEvent::MouseButtonDblClick) return true;
      // No return after this, so the grid still receives the press.
      frame::Guarded([&] { ToggleGroup(row); });
    }
  } else if (watched == MSHFlexGrid1 && event->type() == QEvent::KeyPress &&
             static_cast<QKeyEvent*>(event)->key() == Qt::Key_Space && MSHFlexGrid1->Col() == 2 && MSHFlexGrid1->Row() >= 1) {
    frame::Guarded([&] { ToggleGroup(MSHFlexGrid1->Row()); });
    return true;
  }
  return QDialog::eventFilter(watched, event);
}

void Frm票据打印_票据汇总::CellDblClick(int row, int col) {
  if (row < 1 || row >= MSHFlexGrid1->Rows()) return;
  if (col == 2) {
    ToggleGroup(row);
  } else if (col == 3) {
    {
      // The cell must be current before the editor opens, as CellLeft and its companions describe
      // the current cell. Blocking keeps LeaveCell and SelChange from running on the way.
      const QSignalBlocker quiet(MSHFlexGrid1);
      MSHFlexGrid1->SetRow(row);
      MSHFlexGrid1->SetCol(col);
    }
    SComboBox1->clear();
    SComboBox1->addItems(KindsFor(row));
    // An empty or unoffered kind gives -1, and the editor opens with nothing chosen.
    SComboBox1->setCurrentIndex(SComboBox1->findText(MSHFlexGrid1->TextMatrix(row, 3)));
    // Cell measures are divided by 15 to give pixels: a width of 870 becomes 58, less 2 is 56,
    // which keeps the editor inside the cell's edges.
    SComboBox1->setGeometry(MSHFlexGrid1->CellLeft() / 15, MSHFlexGrid1->CellTop() / 15 + 1,
                            MSHFlexGrid1->CellWidth() / 15 - 2, MSHFlexGrid1->CellHeight() / 15 - 2);
    SComboBox1->show();
  }
}

void Frm票据打印_票据汇总::BuildSummarySql() {
  // Emptied first, so that a refusal below leaves no earlier statement behind.
  Result = {};
  const auto records = window_.Records();
  // Columns without a fixed number of places are left out, and their sums then add the stored
  // values.
  QHash<QString, int> shownPlaces;
  for (const GridColumn& column : window_.Layout().columns)
    if (column.type && column.type->kind == ColumnCellType::Number && column.type->decimals >= 0)
      shownPlaces.insert(column.header, column.type->decimals);
  // The qualifier is needed because the member of the same name hides the free function. The local
  // variable records does not interfere, as only namespaces and types are looked up before the
  // double colon.
  const std::optional<SummaryResult> result = records::BuildSummarySql(
      {GridRows(), ItemSel, window_.Caption(), records ? records->Source() : QString(), window_.MyFiledSet}, shownPlaces);
  if (!result) {
    ui::MsgBox(QStringLiteral("汇总条件为空！"), ui::vbExclamation);
    // The dialog stays open with DialogResult still false, so the user can mark a column and try
    // again.
    return;
  }
  Result = *result;
  DialogResult = true;
  accept();
}

// Esc and the title bar's close button go straight to reject; they end the same way because
// DialogResult has been false since the dialog was shown.
void Frm票据打印_票据汇总::Cancel() {
  Result = {};
  DialogResult = false;
  reject();
}

}  // namespace records
