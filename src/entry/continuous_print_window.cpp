/*
 * Runs a modal dialog that turns a range of stored bills into one previewed print run, and hooks
 * it onto the stored-bill window's command. The constructor builds the controls and loads the
 * printer list; the first showing creates the run, since the opener puts the template's name into
 * the title only after construction. A click on 预览 checks the inputs and passes the rows to that
 * run. These steps share one database connection, which is closed when the dialog ends, after the
 * paper form it added is removed.
 */
#include "entry/continuous_print_window.h"

#include <QSignalBlocker>
#include <cmath>
#include <utility>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "dialogs/up_down.h"
#include "entry/stored_bill_window.h"
#include "frame/guarded_call.h"
#include "frame/mdi_frame.h"
#include "frame/right_commands.h"
#include "library/window_openers.h"
#include "platform/automation/typed_numbers.h"
#include "platform/automation/variant.h"
#include "platform/data/connection.h"
#include "platform/data/recordset.h"
#include "platform/data/sql_quote.h"
#include "platform/print/custom_paper.h"
#include "platform/print/paper_forms.h"
#include "platform/ui/message_box.h"
#include "platform/ui/spread_grid.h"
#include "printing/frm_preview.h"
#include "printing/print_scheme_question.h"

namespace entry {

using automation::Variant;

namespace {

QString TextOf(const Variant& value) { return value.isNull() || value.isEmpty() ? QString() : value.toString(); }

}  // namespace

Frm票据打印_连续套打::Frm票据打印_连续套打(StoredBillWindow& records, std::vector<RowBlock> blocks, QWidget* parent)
    : QDialog(parent), records_(records), blocks_(std::move(blocks)) {
  setWindowTitle(QStringLiteral("连续套打"));
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  setStyleSheet(QStringLiteral("QDialog { background: #ECF0F5; }"));  // 16118252 as BGR
  showPreview = [] { printing::FrmPreview::Instance().Show(); };

  auto* layout = new QVBoxLayout(this);
  auto* printerRow = new QHBoxLayout;
  printerRow->addWidget(new QLabel(QStringLiteral("打印机名称："), this));
  LblPrt = new QComboBox(this);
  LblPrt->setAccessibleName(QStringLiteral("打印机名称"));
  LblPrt->setToolTip(QStringLiteral("打印机只允许选择已创建的打印方案中的打印机。"));
  LblPrt->setMinimumContentsLength(16);
  printerRow->addWidget(LblPrt, 1);
  layout->addLayout(printerRow);
  auto* paperRow = new QHBoxLayout;
  paperRow->addWidget(new QLabel(QStringLiteral("纸张大小："), this));
  LblPaper = new QLabel(this);
  LblPaper->setStyleSheet(QStringLiteral("color: red;"));
  paperRow->addWidget(LblPaper, 1);
  layout->addLayout(paperRow);

  auto* paperType = new QGroupBox(QStringLiteral("打印类型"), this);
  auto* paperGrid = new QGridLayout(paperType);
  RadioButton1[0] = new QRadioButton(QStringLiteral("单页纸"), paperType);
  RadioButton1[1] = new QRadioButton(QStringLiteral("连续纸"), paperType);
  RadioButton1[0]->setChecked(true);
  CheckBox1 = new QCheckBox(QStringLiteral("每页停顿准备进纸"), paperType);
  DitEdit = new QLineEdit(QStringLiteral("0"), paperType);
  DitEdit->setAccessibleName(QStringLiteral("微调"));
  paperGrid->addWidget(RadioButton1[0], 0, 0);
  paperGrid->addWidget(CheckBox1, 0, 1, 1, 4);
  paperGrid->addWidget(RadioButton1[1], 1, 0);
  paperGrid->addWidget(new QLabel(QStringLiteral("微调："), paperType), 1, 1);
  WidUpDown = new dialogs::UpDown(paperType);
  WidUpDown->SetMax(999);
  paperGrid->addWidget(DitEdit, 1, 2);
  paperGrid->addWidget(WidUpDown, 1, 3);
  paperGrid->addWidget(new QLabel(QStringLiteral("毫米"), paperType), 1, 4);
  layout->addWidget(paperType);

  auto* range = new QGroupBox(QStringLiteral("打印范围"), this);
  auto* rangeGrid = new QGridLayout(range);
  const char* rangeNames[] = {"全部", "部分", "选定"};
  for (int i = 0; i < 3; ++i) RadioButton2[i] = new QRadioButton(QString::fromUtf8(rangeNames[i]), range);
  RadioButton2[0]->setChecked(true);
  PartBox = new QWidget(range);
  auto* part = new QHBoxLayout(PartBox);
  part->setContentsMargins(0, 0, 0, 0);
  FEdit = new QLineEdit(QStringLiteral("1"), PartBox);
  LEdit = new QLineEdit(QStringLiteral("1"), PartBox);
  FEdit->setAccessibleName(QStringLiteral("起始行"));
  LEdit->setAccessibleName(QStringLiteral("终止行"));
  FUpDown = new dialogs::UpDown(PartBox);
  LUpDown = new dialogs::UpDown(PartBox);
  part->addWidget(new QLabel(QStringLiteral("第"), PartBox));
  part->addWidget(FEdit);
  part->addWidget(FUpDown);
  part->addWidget(new QLabel(QStringLiteral("行 至"), PartBox));
  part->addWidget(LEdit);
  part->addWidget(LUpDown);
  part->addWidget(new QLabel(QStringLiteral("行"), PartBox));
  // Each up-down steps its edit; a number typed in the edit is where the next step starts.
  for (const auto& [spin, edit] : {std::pair{WidUpDown, DitEdit}, std::pair{FUpDown, FEdit}, std::pair{LUpDown, LEdit}}) {
    spin->setFixedWidth(18);
    spin->Up()->setAccessibleName(edit->accessibleName() + QStringLiteral("增加"));
    spin->Down()->setAccessibleName(edit->accessibleName() + QStringLiteral("减少"));
    // This connection and the next feed each other, and the circle ends because QLineEdit signals
    // textChanged only when its text really differs. A step to 5 writes "5", which sets the
    // up-down to 5; writing "5" once more would be silent.
    connect(spin, &dialogs::UpDown::Changed, edit, [edit](int value) { edit->setText(QString::number(value)); });
    connect(edit, &QLineEdit::textChanged, spin, [spin](const QString& text) {
      // Read as every box reads a number: "1,000" is a thousand.
      if (const automation::BoxNumber value = automation::ReadBoxNumber(text, automation::WholeNumbers(INT32_MIN, INT32_MAX), {}))
        spin->SetValue(int(value.toWhole()));
    });
  }
  FUpDown->SetMin(1);
  LUpDown->SetMin(1);
  // The edit received its "1" before the connections existed, so the up-down has to be told
  // separately.
  FUpDown->SetValue(1);
  auto* hint = new QLabel(QStringLiteral("按住Ctrl键后点击选择"), range);
  hint->setStyleSheet(QStringLiteral("color: red;"));
  rangeGrid->addWidget(RadioButton2[0], 0, 0);
  rangeGrid->addWidget(RadioButton2[1], 1, 0);
  rangeGrid->addWidget(PartBox, 1, 1);
  rangeGrid->addWidget(RadioButton2[2], 2, 0);
  rangeGrid->addWidget(hint, 2, 1);
  layout->addWidget(range);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  BtnPrint = new QPushButton(QStringLiteral("预览"), this);
  BtnCancel = new QPushButton(QStringLiteral("取  消"), this);
  // Stays disabled until SetupPaperForm has finished, because a click needs the run that the first
  // showing creates.
  BtnPrint->setEnabled(false);
  buttons->addWidget(BtnPrint);
  buttons->addWidget(BtnCancel);
  layout->addLayout(buttons);

  for (QRadioButton* button : RadioButton1) connect(button, &QRadioButton::toggled, this, [this] { UpdateEnabled(); });
  for (QRadioButton* button : RadioButton2) connect(button, &QRadioButton::toggled, this, [this] { UpdateEnabled(); });
  connect(LblPrt, &QComboBox::currentIndexChanged, this, [this] { frame::Guarded([this] { ShowFineAdjustment(); }); });
  connect(BtnPrint, &QPushButton::clicked, this, [this] { frame::Guarded([this] { BtnPrint_Click(); }); });
  connect(BtnCancel, &QPushButton::clicked, this, &QDialog::reject);
  // The default radio buttons were checked before their signals were connected, so the dependent
  // controls are set once by hand.
  UpdateEnabled();
  Form_Load();
}

Frm票据打印_连续套打::~Frm票据打印_连续套打() = default;

// The prefix "连续套打 - " is 7 characters long, so "连续套打 - 收据" gives "收据", and the bare title set by
// the constructor gives an empty name. Whoever changes the title must keep the prefix at that
// length and set it before the dialog is shown.
QString Frm票据打印_连续套打::TemplateName() const { return windowTitle().mid(7); }

// The fine adjustment is open only for continuous paper and the pause only for single sheets, so
// one excludes the other. The row edits open only for 部分.
void Frm票据打印_连续套打::UpdateEnabled() {
  const bool continuous = RadioButton1[1]->isChecked();
  DitEdit->setEnabled(continuous);
  WidUpDown->setEnabled(continuous);
  CheckBox1->setEnabled(!continuous);
  PartBox->setEnabled(RadioButton2[1]->isChecked());
}

void Frm票据打印_连续套打::Form_Load() {
  command_ = data::OpenConnection(frame::MDIFrm::Instance().ConStr);
  command_->CursorLocation = data::adUseClient;
  frame::SetFormIcon(this);
  const std::shared_ptr<data::Recordset> rows = records_.Records();
  // Both up-downs stop at the record count.
  const int recordCount = rows ? int(rows->RecordCount()) : 0;
  FUpDown->SetMax(recordCount);
  LUpDown->SetMax(recordCount);
  // Follows SetMax, because the new text is passed on to LUpDown at once. With 12 records the
  // range starts as 1 to 12.
  LEdit->setText(QString::number(recordCount));
  RadioButton2[2]->setEnabled(!blocks_.empty());
  LblPrt->clear();
  const printing::SchemeCheck scheme = printing::AskForPrintScheme(*command_, frame::kContinuousPrintCommands);
  // The list was cleared just above, so stopping here leaves no printer to choose, while the
  // dialog itself still opens.
  if (scheme == printing::SchemeCheck::Stopped) return;
  if (scheme == printing::SchemeCheck::Shown) {  // the schemes made meanwhile are read afresh
    command_ = data::OpenConnection(frame::MDIFrm::Instance().ConStr);
    command_->CursorLocation = data::adUseClient;
  }
  const auto printers = command_->Execute(QStringLiteral("SELECT 打印机名称  FROM 打印方案表"));
  // Qt makes the first item added to an empty combo box current, which would run
  // ShowFineAdjustment for a printer nobody chose. The blocker keeps that quiet, and the index
  // goes back to -1 so that LoadPrinterChoice decides.
  QSignalBlocker quiet(LblPrt);
  for (; !printers->Eof(); printers->MoveNext()) LblPrt->addItem(TextOf(printers->Fields().Item(0).Value()));
  LblPrt->setCurrentIndex(-1);
}

void Frm票据打印_连续套打::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (!activated_) frame::Guarded([this] { FirstActivation(); });
}

void Frm票据打印_连续套打::FirstActivation() {
  // Set before the work below, so that neither an error nor a message box there can start the
  // set-up a second time.
  activated_ = true;
  run_ = std::make_unique<ContinuousRun>(*command_, TemplateName());
  // Values the template holds that could not be used are named before anything prints.
  for (const QString& message : {run_->TemplateMessage(), run_->BuildMessage()})
    if (!message.isEmpty()) ui::MsgBox(message, ui::vbExclamation);
  LoadPrinterChoice();
  SetupPaperForm();
}

// Prefers the printer stored with the template and falls back to the scheme marked 默认. Signals are
// blocked while it chooses, so the fine adjustment is loaded once, by the direct call, for the
// final choice only.
void Frm票据打印_连续套打::LoadPrinterChoice() {
  const auto row = command_->Execute(QStringLiteral("SELECT 打印机名称 FROM 票据模板表 WHERE 票据模板名称=") + data::SqlText(TemplateName()));
  const QString stored = row->Eof() ? QString() : TextOf(row->Fields().Item(0).Value());
  QSignalBlocker quiet(LblPrt);
  LblPrt->setCurrentIndex(stored.isEmpty() ? -1 : LblPrt->findText(stored, Qt::MatchExactly | Qt::MatchCaseSensitive));
  // Reached both when the template names no printer and when the one it names is not in the list,
  // as findText then answers -1.
  if (LblPrt->currentIndex() == -1) {
    const auto fallback = command_->Execute(QStringLiteral("SELECT 打印机名称 FROM 打印方案表 WHERE 默认=True"));
    if (!fallback->Eof())
      LblPrt->setCurrentIndex(LblPrt->findText(TextOf(fallback->Fields().Item(0).Value()), Qt::MatchExactly | Qt::MatchCaseSensitive));
  }
  // With no printer chosen, the adjustment and the paper label keep what they show.
  if (LblPrt->currentText().isEmpty()) return;
  ShowFineAdjustment();
  // The numbers become text first so that one arg call can fill all three places; a template name
  // that itself contains "%2" is then left as it is.
  LblPaper->setText(QStringLiteral("%1 - %2 mm X %3 mm").arg(TemplateName(), QStringLiteral("%1").arg(run_->PageWidth()), QStringLiteral("%1").arg(run_->PageHeight())));
}

void Frm票据打印_连续套打::ShowFineAdjustment() {
  const auto scheme = command_->Execute(QStringLiteral("SELECT 连续纸误差 FROM 打印方案表 WHERE 打印机名称=") + data::SqlText(LblPrt->currentText()));
  // Setting the text also moves WidUpDown through textChanged. A printer without a scheme row
  // leaves the previous adjustment standing.
  if (!scheme->Eof()) DitEdit->setText(TextOf(scheme->Fields().Item(0).Value()));
}

void Frm票据打印_连续套打::SetupPaperForm() {
  // A page the run refuses gets no paper form: 预览 names what is wrong.
  if (run_->PageFault().isEmpty() && print::NumberPrt(TemplateName()) == 0) {
    // The page size is in millimetres and is passed on in thousandths: 241.3 mm becomes 241300.
    // Rounding matters because a product a hair below the whole number would lose a unit if it
    // were cut off.
    const int result = print::SetCustomPaper(TemplateName(), int(std::lround(run_->PageWidth() * 1000)),
                                             int(std::lround(run_->PageHeight() * 1000)));
    // DeletePaperForm goes by this flag, so it may be set only for a form that this call created.
    formAdded_ = result == 2;
    // An existing form of the same size (1) serves as well as a new one.
    if (result == 0) ui::MsgBox(QStringLiteral("添加自定义纸张错误！"), ui::vbInformation);
  }
  // Enabled whether the form was added, found, refused or skipped, since the run exists by now and
  // makes its own checks on a click.
  BtnPrint->setEnabled(true);
}

void Frm票据打印_连续套打::DeletePaperForm() {
  // Only the form this window added: a form of the user's that existed before stays.
  if (formAdded_ && print::NumberPrt(TemplateName()) >= 1) print::DeletePaperForm(TemplateName());
  // Cleared so that a second call cannot remove a form that someone else has since made under the
  // same name.
  formAdded_ = false;
}

// The order matters: range and adjustment are both checked before StoreChoices, so a refused input
// leaves the stored choices untouched. They are stored before the printer is prepared, so they are
// kept even when that step fails.
bool Frm票据打印_连续套打::BtnPrint_Click() {
  if (!run_) return false;
  const std::shared_ptr<data::Recordset> rows = records_.Records();
  // Counted anew on each click, so the range is checked against the rows as they are now, not as
  // they were when the dialog opened.
  const int32_t count = rows ? int32_t(rows->RecordCount()) : 0;
  const RunRange range = RadioButton2[2]->isChecked() ? RunRange::Selected
                         : RadioButton2[1]->isChecked() ? RunRange::Part
                                                        : RunRange::All;
  const RunRows chosen = ChooseRunRows(range, FEdit->text(), LEdit->text(), count, blocks_);
  if (!chosen.error.isEmpty()) {
    ui::MsgBox(chosen.error, ui::vbExclamation);
    return false;
  }
  const automation::BoxNumber fine = FineAdjustment(DitEdit->text());
  if (!fine) {
    ui::MsgBox(fine.refusal, ui::vbExclamation);
    return false;
  }
  run_->StoreChoices(LblPrt->currentText(), fine.toDouble());
  if (!run_->PreparePrinter(LblPrt->currentText())) return false;
  QStringList headers;
  // Grid columns count from 1 and the list from 0, so column 1's header lands at headers[0].
  for (int column = 1; column <= records_.GridColumns(); ++column) headers << records_.HeaderText(column);
  if (!run_->ComposeRows(*rows, headers, chosen.offsets)) return false;
  if (showPreview) showPreview();
  return true;
}

// Accepting, cancelling and the title bar's close button all pass through QDialog's done, so the
// clean-up here serves each way of closing.
void Frm票据打印_连续套打::done(int result) {
  frame::Guarded([this] {
    DeletePaperForm();
    if (command_) command_->Close();
  });
  QDialog::done(result);
}

void RegisterContinuousPrinting() {
  auto& command = library::Openers().storedBillCommand;
  // The capture copies the handler that stood here before the new one replaces it, forming a
  // chain: other captions, or a window of another type, go on to the earlier handler, and the
  // message appears only when there is none.
  command = [previous = command](const QString& caption, QWidget* window) {
    auto* records = dynamic_cast<StoredBillWindow*>(window);
    if (caption != QStringLiteral("连续套打") || !records) {
      if (previous) previous(caption, window);
      else ui::MsgBox(QStringLiteral("“%1”暂不可用。").arg(caption), ui::vbExclamation);
      return;
    }
    std::vector<RowBlock> blocks;
    if (const ui::SpreadGrid* grid = window->findChild<ui::SpreadGrid*>()) {
      for (int i = 0; i < grid->SelectionCount(); ++i) {
        const ui::SpreadGrid::Block block = grid->Selection(i);
        // Each block keeps its first and last row; the columns play no part, since whole bills are
        // printed.
        blocks.push_back({int32_t(block.row), int32_t(block.row2)});
      }
    }
    const QString title = records->Caption();
    const int dash = title.indexOf(QStringLiteral(" - "));
    Frm票据打印_连续套打 dialog(*records, std::move(blocks), window);
    // Has to come before exec, because the first showing reads the template name out of this
    // title. From "票据 - 收据" the dash is found at 2, and mid(5) gives "收据"; a caption without " - "
    // gives an empty name.
    dialog.setWindowTitle(QStringLiteral("连续套打 - ") + (dash < 0 ? QString() : title.mid(dash + 3)));
    // Two or more blocks preselect 选定. A single block leaves 全部 checked, though the user can still
    // choose 选定 for it.
    if (dialog.RadioButton2[2]->isEnabled() && dialog.BlockCount() > 1) dialog.RadioButton2[2]->setChecked(true);
    dialog.exec();
  };
}

}  // namespace entry
