/*
 * Lets the user lay out a lookup over several templates in a grid, keep the layout under a name
 * and turn it into a statement. The grid widget holds the layout being edited: Grid reads it into
 * a LookupGrid for saving and building, and SetGrid writes one back after loading, clearing or
 * deleting a column. Clicking a cell floats one of two editors over it, whose result is written to
 * the grid's current cell. RegisterLookupDialog installs the opener that runs the dialog and
 * copies its result to the shared stored-bill window.
 */
#include "records/lookup_dialog.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QPushButton>
#include <QSignalBlocker>

#include "frame/guarded_call.h"
#include "frame/mdi_frame.h"
#include "frame/right_commands.h"
#include "library/library_sql.h"
#include "library/window_openers.h"
#include "platform/data/ado_constants.h"
#include "platform/data/connection.h"
#include "platform/data/sql_quote.h"
#include "platform/ui/flex_grid.h"
#include "platform/ui/input_box.h"
#include "platform/ui/message_box.h"
#include "records/lookup_schemes.h"
#include "records/summary_schemes.h"
#include "records/record_caption.h"
#include "records/stored_bill_window.h"

namespace records {

namespace {

const QString kTemplateTitle = QStringLiteral("票据模板名称");

}  // namespace

Frm票据打印_多票联查::Frm票据打印_多票联查(QWidget* parent) : QDialog(parent) {
  setWindowTitle(k多票联查);
  MSHFlexGrid1 = new ui::FlexGrid(this);
  MSHFlexGrid1->setAccessibleName(QStringLiteral("设置方案"));
  // Both editors are children of the viewport, so the rectangle that CellClick gives them is
  // measured from the viewport's corner, not the dialog's.
  SComboBox1 = new QComboBox(MSHFlexGrid1->viewport());
  SComboBox1->hide();
  STextBox1 = new QLineEdit(MSHFlexGrid1->viewport());
  STextBox1->hide();
  PlanCombo = new QComboBox(this);
  PlanCombo->setEditable(true);
  PlanCombo->setAccessibleName(QStringLiteral("联查方案"));
  PlanCombo->setMinimumWidth(160);
  const auto button = [this](const QString& text) { return new QPushButton(text, this); };
  BtnAddRow = button(QStringLiteral("增加行"));
  BtnDelRow = button(QStringLiteral("删除行"));
  BtnAddCol = button(QStringLiteral("增加列"));
  BtnDelCol = button(QStringLiteral("删除列"));
  BtnUp = button(QStringLiteral("↑"));
  BtnDown = button(QStringLiteral("↓"));
  BtnAllClear = button(QStringLiteral("全部清除"));
  BtnSave = button(QStringLiteral("保存方案"));
  BtnDel = button(QStringLiteral("删除方案"));
  BtnOK = button(QStringLiteral("确定"));
  BtnCancel = button(QStringLiteral("取消"));
  for (QPushButton* b : {BtnUp, BtnDown, BtnDel}) b->setEnabled(false);

  auto* plan = new QHBoxLayout;
  plan->addWidget(new QLabel(QStringLiteral("联查方案："), this));
  plan->addWidget(PlanCombo, 1);
  plan->addWidget(BtnSave);
  plan->addWidget(BtnDel);
  auto* edit = new QHBoxLayout;
  for (QPushButton* b : {BtnAddRow, BtnDelRow, BtnAddCol, BtnDelCol, BtnUp, BtnDown, BtnAllClear}) edit->addWidget(b);
  auto* close = new QHBoxLayout;
  close->addStretch();
  close->addWidget(BtnOK);
  close->addWidget(BtnCancel);
  auto* body = new QGridLayout(this);
  body->addLayout(plan, 0, 0);
  body->addLayout(edit, 1, 0);
  body->addWidget(MSHFlexGrid1, 2, 0);
  body->addLayout(close, 3, 0);
  resize(640, 420);

  const auto on = [this](QPushButton* b, auto handler) { connect(b, &QPushButton::clicked, this, frame::GuardedSlot(handler)); };
  on(BtnAddRow, [this] { AddRow(); });
  on(BtnDelRow, [this] { DelRow(); });
  on(BtnAddCol, [this] { AddCol(); });
  on(BtnDelCol, [this] { DelCol(); });
  on(BtnUp, [this] { MoveRow(-1); });
  on(BtnDown, [this] { MoveRow(1); });
  on(BtnAllClear, [this] { AllClear(); });
  on(BtnSave, [this] { SaveScheme(); });
  on(BtnDel, [this] { DeleteScheme(); });
  on(BtnOK, [this] { BuildLookupSql(); });
  on(BtnCancel, [this] {
    DialogResult = false;
    reject();
  });
  // Fires for typed text as well as for a chosen entry, so the grid is loaded again at each change
  // of the name, and a name with no stored rows leaves it empty. Code that changes the box without
  // wanting a load has to block its signals, as RefillSchemes does.
  connect(PlanCombo, &QComboBox::currentTextChanged, this, frame::GuardedSlot([this] { LoadScheme(); }));
  connect(MSHFlexGrid1, &ui::FlexGrid::Click, this, frame::GuardedSlot([this] {
            CellClick(MSHFlexGrid1->MouseRow(), MSHFlexGrid1->MouseCol());
          }));
  connect(MSHFlexGrid1, &ui::FlexGrid::LeaveCell, this, [this] {
    SComboBox1->hide();
    STextBox1->hide();
  });
  // activated comes from a choice by the user and not from setCurrentIndex, so filling the editor
  // in CellClick doesn't write to the grid.
  connect(SComboBox1, &QComboBox::activated, this, [this] {
    const int row = MSHFlexGrid1->Row(), col = MSHFlexGrid1->Col();
    MSHFlexGrid1->SetTextMatrix(row, col, SComboBox1->currentText());
    // The first template row proposes the column title: choosing 金额 in cell (1, 2) under an empty
    // title also puts 金额 into (0, 2). A title already there stays, so a later choice doesn't
    // overwrite it.
    if (row == 1 && col >= 1 && MSHFlexGrid1->TextMatrix(0, col).isEmpty())
      MSHFlexGrid1->SetTextMatrix(0, col, SComboBox1->currentText());
  });
  connect(STextBox1, &QLineEdit::editingFinished, this, [this] {
    MSHFlexGrid1->SetTextMatrix(MSHFlexGrid1->Row(), MSHFlexGrid1->Col(), STextBox1->text());
  });
  // Gives the grid its starting shape, the header row and the template column, before the sizes of
  // row 0 and column 0 are set.
  AllClear();
  MSHFlexGrid1->SetRowHeight(0, 450);
  MSHFlexGrid1->SetColWidth(0, 2400);
  PlanCombo->addItems(LookupSchemeNames(*OpenSchemeAccount()));
  // Filling the empty box selects its first entry, which loads that scheme through
  // currentTextChanged. Emptying the text runs LoadScheme once more with no name and so leaves a
  // clear grid.
  PlanCombo->setEditText(QString());
  // Has to come after the box is filled, because LoadScheme enables this button each time it runs.
  BtnDel->setEnabled(false);
}

// Shifts grid positions by one: title c - 1 comes from column c of row 0, and row r - 1 from grid
// row r. Each row gets as many elements as there are titles, with empty cells kept as empty texts.
LookupGrid Frm票据打印_多票联查::Grid() const {
  LookupGrid grid;
  for (int c = 1; c < MSHFlexGrid1->Cols(); ++c) grid.titles << MSHFlexGrid1->TextMatrix(0, c);
  for (int r = 1; r < MSHFlexGrid1->Rows(); ++r) {
    LookupGrid::Row row{MSHFlexGrid1->TextMatrix(r, 0), {}};
    for (int c = 1; c < MSHFlexGrid1->Cols(); ++c) row.elements << MSHFlexGrid1->TextMatrix(r, c);
    grid.rows.push_back(row);
  }
  return grid;
}

void Frm票据打印_多票联查::SetGrid(const LookupGrid& grid) {
  // Resizing and filling must not run the Click and LeaveCell handlers while the grid is half
  // built.
  const QSignalBlocker quiet(MSHFlexGrid1);
  // One more column and row than the data, for the template names and the titles: two titles and
  // three templates give 3 columns and 4 rows, and an empty LookupGrid leaves just the corner
  // cell.
  MSHFlexGrid1->SetCols(int(grid.titles.size()) + 1);
  MSHFlexGrid1->SetRows(int(grid.rows.size()) + 1);
  MSHFlexGrid1->SetTextMatrix(0, 0, kTemplateTitle);
  for (int c = 1; c < MSHFlexGrid1->Cols(); ++c) {
    MSHFlexGrid1->SetColWidth(c, 1800);
    MSHFlexGrid1->SetTextMatrix(0, c, grid.titles[c - 1]);
  }
  for (int r = 1; r < MSHFlexGrid1->Rows(); ++r) {
    MSHFlexGrid1->SetTextMatrix(r, 0, grid.rows[size_t(r - 1)].票据模板名称);
    for (int c = 1; c < MSHFlexGrid1->Cols(); ++c)
      MSHFlexGrid1->SetTextMatrix(r, c, grid.rows[size_t(r - 1)].elements.value(c - 1));
  }
}

void Frm票据打印_多票联查::AllClear() {
  SetGrid({});
  BtnUp->setEnabled(false);
  BtnDown->setEnabled(false);
  SComboBox1->hide();
  STextBox1->hide();
}

void Frm票据打印_多票联查::LoadScheme() {
  BtnDel->setEnabled(true);
  AllClear();
  const QString name = PlanCombo->currentText();
  if (!name.isEmpty()) SetGrid(LoadLookupScheme(*OpenSchemeAccount(), name));
}

bool Frm票据打印_多票联查::SchemeRefused(const QString& command) {
  return frame::CommandRefused(*OpenSchemeAccount(), frame::kLookupSchemeCommands, command);
}

void Frm票据打印_多票联查::SaveScheme() {
  if (SchemeRefused(QStringLiteral("保存方案"))) return;
  const LookupGrid grid = Grid();
  // Stops before the prompt, since SaveLookupScheme stores nothing for such a grid and the success
  // message below would still appear.
  if (grid.rows.empty() || grid.titles.isEmpty()) return;
  const QString name = ui::InputBox(QStringLiteral("将方案保存为："), QStringLiteral("保存方案"), PlanCombo->currentText());
  if (name.isEmpty()) return;
  const auto account = OpenSchemeAccount();
  // The question is asked when the name is taken; any answer but yes leaves the stored scheme as
  // it was.
  if (LookupSchemeExists(*account, name) &&
      ui::MsgBox(QStringLiteral("方案\"%1\"已存在，是否覆盖？").arg(name), ui::vbInformation | ui::vbYesNo) != ui::vbYes)
    return;
  SaveLookupScheme(*account, name, grid);
  RefillSchemes(name);
  ui::MsgBox(QStringLiteral("保存成功！"), ui::vbInformation);
}

void Frm票据打印_多票联查::RefillSchemes(const QString& shown) {
  // The grid stays as it is: only the list of names follows the account set.
  const QSignalBlocker quiet(PlanCombo);
  PlanCombo->clear();
  PlanCombo->addItems(LookupSchemeNames(*OpenSchemeAccount()));
  PlanCombo->setEditText(shown);
}

void Frm票据打印_多票联查::DeleteScheme() {
  if (SchemeRefused(QStringLiteral("删除方案"))) return;
  const QString name = PlanCombo->currentText();
  if (name.isEmpty()) return;
  if (ui::MsgBox(QStringLiteral("确定删除方案\"%1\"吗？").arg(name), ui::vbQuestion | ui::vbOKCancel) != ui::vbOK) return;
  DeleteLookupScheme(*OpenSchemeAccount(), name);
  // RefillSchemes blocks the box's signals, so LoadScheme does not run here and the grid and the
  // button have to be reset by hand.
  AllClear();
  RefillSchemes(QString());
  BtnDel->setEnabled(false);
}

void Frm票据打印_多票联查::AddRow() { MSHFlexGrid1->SetRows(MSHFlexGrid1->Rows() + 1); }

void Frm票据打印_多票联查::DelRow() {
  if (MSHFlexGrid1->Row() >= 1) MSHFlexGrid1->RemoveItem(MSHFlexGrid1->Row());
}

void Frm票据打印_多票联查::AddCol() {
  // Columns can be added once there is a template row below the titles.
  if (MSHFlexGrid1->Rows() < 2) return;
  MSHFlexGrid1->SetCols(MSHFlexGrid1->Cols() + 1);
  MSHFlexGrid1->SetColWidth(MSHFlexGrid1->Cols() - 1, 1800);
}

// Removes the column from a copy of the layout and writes the copy back. Column 0 holds the
// templates and can't be deleted; grid column 3 is index 2 in the titles and in each row's
// elements. SetGrid also puts the remaining columns back to their default width.
void Frm票据打印_多票联查::DelCol() {
  const int col = MSHFlexGrid1->Col();
  if (col < 1) return;
  LookupGrid grid = Grid();
  grid.titles.removeAt(col - 1);
  for (LookupGrid::Row& row : grid.rows) row.elements.removeAt(col - 1);
  SetGrid(grid);
}

void Frm票据打印_多票联查::MoveRow(int step) {
  const int row = MSHFlexGrid1->Row(), other = row + step;
  // The buttons keep the state of the last CellClick, so the ends are checked again here: with 4
  // grid rows, moving row 3 down gives other = 4 and returns, and moving row 1 up would reach the
  // titles.
  if (row < 1 || other < 1 || other >= MSHFlexGrid1->Rows()) return;
  // An open editor would stay over the old position and show the text of a row that has moved
  // away.
  SComboBox1->hide();
  STextBox1->hide();
  const QSignalBlocker quiet(MSHFlexGrid1);
  for (int c = 0; c < MSHFlexGrid1->Cols(); ++c) {
    const QString text = MSHFlexGrid1->TextMatrix(row, c);
    MSHFlexGrid1->SetTextMatrix(row, c, MSHFlexGrid1->TextMatrix(other, c));
    MSHFlexGrid1->SetTextMatrix(other, c, text);
  }
  // The current row follows the moved texts, so pressing the same button again moves the same
  // template on.
  MSHFlexGrid1->SetRow(other);
}

void Frm票据打印_多票联查::CellClick(int row, int col) {
  // The corner cell carries a fixed caption and gets no editor; a negative row or column names no
  // cell.
  if (row < 0 || col < 0 || (row == 0 && col == 0)) return;
  {
    // Without the blocker, moving the current cell could run the LeaveCell handler, which hides
    // the editors.
    const QSignalBlocker quiet(MSHFlexGrid1);
    MSHFlexGrid1->SetRow(row);
    MSHFlexGrid1->SetCol(col);
  }
  // Dividing by 15 converts the grid's measures to the pixels setGeometry takes, and the editor is
  // kept slightly smaller than the cell: a CellWidth of 1800 gives 1800 / 15 - 2 = 118.
  const QRect cell(MSHFlexGrid1->CellLeft() / 15, MSHFlexGrid1->CellTop() / 15 + 1, MSHFlexGrid1->CellWidth() / 15 - 2,
                   MSHFlexGrid1->CellHeight() / 15 - 2);
  if (row == 0) {
    STextBox1->setText(MSHFlexGrid1->TextMatrix(0, col));
    STextBox1->setGeometry(cell);
    STextBox1->show();
  } else {
    // Column 0 offers the templates; the other columns offer the elements of the template named in
    // column 0 of the same row, so a row's template has to be chosen before its elements.
    const auto account = OpenSchemeAccount();
    SComboBox1->clear();
    SComboBox1->addItems(
        col == 0 ? library::FirstColumn(*account, QStringLiteral("SELECT 票据模板名称 FROM 票据模板表 ORDER BY 票据模板名称 ASC"))
                 : library::FirstColumn(*account, QStringLiteral("SELECT 控件名称 FROM 模板明细表 WHERE 票据模板名称=") +
                                                      data::SqlText(MSHFlexGrid1->TextMatrix(row, 0))));
    // A text that is not in the list gives index -1 and a blank editor; the cell keeps its old
    // text until the user picks an entry.
    SComboBox1->setCurrentIndex(SComboBox1->findText(MSHFlexGrid1->TextMatrix(row, col)));
    SComboBox1->setGeometry(cell);
    SComboBox1->show();
  }
  // With 4 grid rows, row 1 can go down, row 2 both ways and row 3 up; the title row can't move.
  BtnUp->setEnabled(row > 1);
  BtnDown->setEnabled(row >= 1 && row < MSHFlexGrid1->Rows() - 1);
}

void Frm票据打印_多票联查::BuildLookupSql() {
  // The qualifier is needed: inside the class the plain name finds this method, which takes no
  // grid.
  Result = records::BuildLookupSql(Grid());
  if (!Result.warning.isEmpty()) ui::MsgBox(Result.warning, ui::vbExclamation);
  // The dialog stays open, either after the warning or, with no template row, without a word, so
  // the layout can be corrected.
  if (!Result.built) return;
  DialogResult = true;
  accept();
}

void RegisterLookupDialog() {
  library::Openers().multiTemplateLookup = [] {
    Frm票据打印_多票联查 dialog(frame::MDIFrm::Instance().MdiArea());
    dialog.exec();
    // False tells the caller that no lookup was handed over; the window is neither opened nor
    // changed.
    if (!dialog.DialogResult) return false;
    // The main window then opens the shared window as 多票联查; it must exist with the lookup.
    Frm票据打印_票据查询* window = SharedStoredBills();
    if (!window) window = OpenStoredBills(k多票联查);
    window->MySum = dialog.Result.MySum;
    window->MyFiledSet = dialog.Result.MyFiledSet;
    window->MyGroup = dialog.Result.MyGroup;
    return true;
  };
}

}  // namespace records
