#include "dialogs/import_dialog.h"

#include <QApplication>
#include <QFileInfo>
#include <QKeyEvent>
#include <QPixmap>

#include "frame/guarded_call.h"
#include "frame/mdi_frame.h"
#include "platform/data/recordset.h"
#include "platform/ui/common_dialog.h"
#include "platform/ui/message_box.h"
#include "platform/ui/program_resources.h"
#include "platform/ui/spread_sheet.h"
#include "platform/ui/workbook.h"

namespace dialogs {

namespace {

constexpr int kMappingRowHeight = 16 * 20;  // 16 points

QGroupBox* Box(const QString& title, QWidget* parent, int left, int top, int width, int height) {
  auto* box = new QGroupBox(title, parent);
  box->setGeometry(left, top, width, height);
  return box;
}

}  // namespace

Frm公共_导入::Frm公共_导入(ImportTarget target, QWidget* parent) : QDialog(parent), target_(std::move(target)) {
  setWindowTitle(QStringLiteral("导入数据"));
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  setFixedSize(578, 392);
  frame::SetFormIcon(this);

  for (int i = 0; i < 3; ++i) {
    Resizer1[i] = new QWidget(this);
    Resizer1[i]->setGeometry(8, 8, 562, 339);
  }
  // Page 1: the file and the sheets.
  QWidget* page1 = Resizer1[0];
  Label1 = new QLabel(QStringLiteral("选择导入文件："), page1);
  Label1->setGeometry(8, 10, 96, 22);
  FilePathEdit = new QLineEdit(page1);
  FilePathEdit->setGeometry(104, 10, 414, 22);
  btnEditBuddy = new QPushButton(QStringLiteral("..."), page1);
  btnEditBuddy->setGeometry(522, 10, 32, 22);
  GroupBox1 = Box(QStringLiteral("导入表格"), page1, 8, 40, 546, 297);
  Label2 = new QLabel(QStringLiteral("电子表格文件包含多个工作表，请选择合适的工作表用来导入："), page1);
  Label2->setGeometry(19, 58, 380, 20);
  CheckBox1 = new QCheckBox(QStringLiteral("第一行包含列标题"), page1);
  CheckBox1->setGeometry(410, 58, 130, 20);
  fpSpread1 = new ui::SpreadGrid(page1);
  fpSpread1->SetOperationMode(ui::SpreadGrid::OperationModeReadOnly);

  // Page 2: the sheet again, the mapping, the mode and the range.
  QWidget* page2 = Resizer1[1];
  GroupBox2 = Box(QStringLiteral("工作表"), page2, 8, 4, 546, 148);
  GroupBox3 = Box(QStringLiteral("导入参照关系"), page2, 8, 156, 330, 181);
  fpSpread2 = new ui::SpreadGrid(GroupBox3);
  fpSpread2->setGeometry(10, 20, 310, 152);
  fpSpread2->SetMaxCols(2);
  fpSpread2->SetMaxRows(0);
  fpSpread2->SetText(1, 0, QStringLiteral("表格列名"));
  fpSpread2->SetText(2, 0, QStringLiteral("工作表列名"));
  fpSpread2->SetColWidth(1, 2100);
  fpSpread2->SetColWidth(2, 2100);
  fpSpread2->SetCellType(1, -1, ui::SpreadCellType::Static);
  fpSpread2->SetComboList(2, -1, kNoChoice);
  GroupBox4 = Box(QStringLiteral("导入方式"), page2, 346, 156, 208, 64);
  // A pair of radio buttons side by side in a box, the given one chosen.
  const auto radioPair = [](QRadioButton* (&pair)[2], QGroupBox* box, const QString& left, const QString& right,
                            int chosen) {
    pair[0] = new QRadioButton(left, box);
    pair[0]->setGeometry(14, 24, 86, 24);
    pair[1] = new QRadioButton(right, box);
    pair[1]->setGeometry(108, 24, 86, 24);
    pair[chosen]->setChecked(true);
  };
  radioPair(RadioButton1, GroupBox4, QStringLiteral("覆盖导入"), QStringLiteral("追加导入"), 1);
  GroupBox5 = Box(QStringLiteral("导入内容"), page2, 346, 226, 208, 111);
  radioPair(RadioButton2, GroupBox5, QStringLiteral("全部"), QStringLiteral("部分"), 0);
  PartBox = new QWidget(GroupBox5);
  PartBox->setGeometry(6, 56, 196, 46);
  PartBox->setEnabled(false);
  // The range line "第 … 行至 … 行": its words as labels around the two fields, so that the
  // fields never cover a word whatever the font.
  const auto word = [this](const QString& text, int left, int width) {
    auto* label = new QLabel(text, PartBox);
    label->setGeometry(left, 12, width, 22);
    return label;
  };
  const auto rangeField = [this](int left, QLineEdit*& edit, UpDown*& spinner) {
    edit = new QLineEdit(QStringLiteral("1"), PartBox);
    edit->setGeometry(left, 12, 44, 22);
    spinner = new UpDown(PartBox);
    spinner->setGeometry(left + 45, 12, 16, 22);
    spinner->SetMin(1);  // row 0 holds the column titles
    connect(spinner, &UpDown::Changed, edit, [edit](int value) { edit->setText(QString::number(value)); });
    connect(edit, &QLineEdit::textChanged, spinner, [spinner](const QString& text) {
      if (const automation::BoxNumber row = ReadImportRow(text, {})) spinner->SetValue(int(row.toWhole()));
    });
  };
  Label3 = word(QStringLiteral("第"), 2, 14);
  rangeField(16, FEdit, FUpDown);
  word(QStringLiteral("行至"), 80, 28);
  rangeField(108, LEdit, LUpDown);
  word(QStringLiteral("行"), 172, 14);

  // Page 3: the report.
  QWidget* page3 = Resizer1[2];
  Image1 = new QLabel(page3);
  Image1->setGeometry(8, 8, 150, 323);
  Image1->setPixmap(QPixmap(ui::BinFile(QStringLiteral("FixImage.jpg"))).scaled(150, 323, Qt::KeepAspectRatio));
  GroupBox6 = Box(QStringLiteral("导入报告"), page3, 166, 4, 388, 296);
  ListBox1 = new QListWidget(GroupBox6);
  ListBox1->setGeometry(10, 20, 368, 266);
  ListBox1->setUniformItemSizes(true);
  ProgressBar1 = new QProgressBar(page3);
  ProgressBar1->setGeometry(166, 308, 388, 22);
  ProgressBar1->setRange(0, 0);
  ProgressBar1->setValue(0);

  const auto button = [this](const QString& text, int left) {
    auto* b = new QPushButton(text, this);
    b->setGeometry(left, 356, 84, 26);
    return b;
  };
  BtnMatch = button(QStringLiteral("匹配列名"), 214);
  BtnPreStep = button(QStringLiteral("上一步"), 302);
  BtnNextStep = button(QStringLiteral("下一步"), 390);
  BtnCancel = button(QStringLiteral("取  消"), 478);

  using frame::GuardedSlot;
  connect(btnEditBuddy, &QPushButton::clicked, this, GuardedSlot([this] { ChooseFile(); }));
  // A path is loaded once it is complete: at Enter or when the box is left, never at each key
  // (a path typed passes through other files on its way, "x.xls" before "x.xlsx").
  // Enter is taken by the box (eventFilter), never by a button of the window.
  // The box left for 取消, or by the window closing, loads nothing: the user is leaving.
  connect(FilePathEdit, &QLineEdit::editingFinished, this, GuardedSlot([this] {
    if (leaving_ || QApplication::focusWidget() == BtnCancel) return;
    if (FilePathEdit->text() != triedPath_) LoadWorkbook();
  }));
  FilePathEdit->installEventFilter(this);
  connect(CheckBox1, &QCheckBox::clicked, this, GuardedSlot([this] { SwitchTitles(); }));
  connect(RadioButton2[0], &QRadioButton::clicked, this, [this] { PartBox->setEnabled(false); });
  connect(RadioButton2[1], &QRadioButton::clicked, this, [this] { PartBox->setEnabled(true); });
  connect(BtnMatch, &QPushButton::clicked, this, GuardedSlot([this] { AutoMatch(); }));
  connect(BtnNextStep, &QPushButton::clicked, this, GuardedSlot([this] { NextStep(); }));
  connect(BtnPreStep, &QPushButton::clicked, this, GuardedSlot([this] { PreviousStep(); }));
  connect(BtnCancel, &QPushButton::clicked, this, [this] { reject(); });
  connect(fpSpread1, &ui::SpreadGrid::SheetTabPicked, this,
          [this](int sheet) { frame::Guarded([this, sheet] { ShowSheetTab(sheet); }); });

  ResultDlg = false;
  fpSpread2->SetRowHeight(-1, kMappingRowHeight);
  ShowPage(0);
  BtnNextStep->setEnabled(false);
}

bool Frm公共_导入::eventFilter(QObject* watched, QEvent* event) {
  if (watched == FilePathEdit && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      // Enter loads the path, again too: the file may have changed since.
      frame::Guarded([this] { LoadWorkbook(); });
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

int Frm公共_导入::Page() const {
  for (int i = 0; i < 3; ++i)
    if (!Resizer1[i]->isHidden()) return i;
  return 0;
}

void Frm公共_导入::ShowPage(int page) {
  for (int i = 0; i < 3; ++i) Resizer1[i]->setVisible(i == page);
  BtnMatch->setVisible(page == 1);
  BtnPreStep->setVisible(page > 0);
  if (page < 2) {
    fpSpread1->setParent(page == 0 ? Resizer1[0] : Resizer1[1]);
    fpSpread1->setGeometry(page == 0 ? QRect(19, 82, 521, 249) : QRect(19, 24, 521, 120));
    fpSpread1->show();
    BtnNextStep->setText(QStringLiteral("下一步"));
  } else {
    fpSpread1->hide();
  }
}

void Frm公共_导入::ChooseFile() {
  ui::CommonDialog dialog;
  dialog.FileName = QStringLiteral("*.xls");
  dialog.DialogTitle = QStringLiteral("打开");
  dialog.Filter = QStringLiteral("Excel 文件(*.xls;*.xlsx)|*.xls;*.xlsx|Excel 97-2003 文件(*.xls)|*.xls");
  dialog.Flags = 4 | ui::cdlOFNNoChangeDir;  // no read-only box; the current directory stays
  if (!dialog.ShowOpen()) return;
  if (dialog.FileName == QStringLiteral("*.xls") || dialog.FileName == QStringLiteral("*.xlsx")) return;
  FilePathEdit->setText(dialog.FileName);
  LoadWorkbook();
}

// The grid shows no workbook: nothing is offered for import.
void Frm公共_导入::ClearWorkbook() {
  BtnNextStep->setEnabled(false);
  fpSpread1->ClearBook();
  prepared_.clear();
  fpSpread2->SetComboList(2, -1, kNoChoice);
}

void Frm公共_导入::LoadWorkbook() {
  const QString path = FilePathEdit->text();
  triedPath_ = path;
  ClearWorkbook();
  if (path.trimmed().isEmpty()) return;
  int sheets = 0;
  try {
    sheets = fpSpread1->ImportExcelBook(path, kMaxSheets);
  } catch (const ui::WorkbookError& e) {
    ClearWorkbook();
    ui::MsgBox(QStringLiteral("打开文件失败！\n%1").arg(e.Reason()), ui::vbExclamation);
    return;
  }
  prepared_.assign(size_t(fpSpread1->SheetCount()), false);
  BtnNextStep->setEnabled(true);
  UseSheet(1);
  FillMatchList();
  if (sheets > kMaxSheets)
    ui::MsgBox(QStringLiteral("该文件有%1个工作表，这里只列出前%2个工作表供导入。").arg(sheets).arg(kMaxSheets),
               ui::vbInformation);
}

// Makes a sheet the current one; the first time, it is cut to its used size and its columns
// get letter headers.
void Frm公共_导入::UseSheet(int sheet) {
  fpSpread1->SetSheet(sheet);
  if (size_t(sheet) > prepared_.size() || prepared_[size_t(sheet - 1)]) return;
  prepared_[size_t(sheet - 1)] = true;
  const int cols = fpSpread1->DataColCnt(), rows = fpSpread1->DataRowCnt();
  fpSpread1->SetMaxCols(cols);
  fpSpread1->SetMaxRows(rows);
  for (int c = 1; c <= cols; ++c) fpSpread1->SetText(c, 0, ui::ColumnLetters(c));
}

void Frm公共_导入::SetRange(int last) {
  FEdit->setText(QStringLiteral("1"));
  LEdit->setText(QString::number(last));
  for (UpDown* spinner : {FUpDown, LUpDown}) spinner->SetMax(last);
  FUpDown->SetValue(1);
  LUpDown->SetValue(last);
}

void Frm公共_导入::FillMatchList() {
  const int rows = fpSpread1->DataRowCnt();
  fpSpread1->SetMaxRows(rows);
  QStringList items{kNoChoice};
  for (int c = 1; c <= fpSpread1->MaxCols(); ++c) items << fpSpread1->Text(c, 0);
  fpSpread2->SetComboList(2, -1, items.join(QLatin1Char('\t')));
  SetRange(rows);
  if (rows > 0 && fpSpread1->MaxCols() > 0) fpSpread1->SetActiveCell(1, 1);
}

void Frm公共_导入::SwitchTitles() {
  if (CheckBox1->isChecked()) {
    fpSpread1->SetSheet(fpSpread1->ActiveSheet());
    for (int c = 1; c <= fpSpread1->MaxCols(); ++c) fpSpread1->SetText(c, 0, fpSpread1->Text(c, 1));
    if (fpSpread1->MaxRows() >= 1) fpSpread1->DeleteRows(1, 1);
    fpSpread1->SetMaxRows(fpSpread1->DataRowCnt());
  } else {
    const int shown = fpSpread1->ActiveSheet();
    LoadWorkbook();
    if (shown <= fpSpread1->SheetCount()) {
      fpSpread1->SetActiveSheet(shown);
      UseSheet(shown);  // the sheet on show is the one imported
    }
  }
  FillMatchList();
}

// A sheet picked by its tab is the sheet the mapping lists and the run reads.
void Frm公共_导入::ShowSheetTab(int sheet) {
  UseSheet(sheet);
  FillMatchList();
}

void Frm公共_导入::AutoMatch() {
  int start;
  if (target_.ActForm == QStringLiteral("数据录入")) start = 2;
  else if (target_.ActForm == QStringLiteral("资料表") || target_.ActForm == QStringLiteral("票据查询")) start = 1;
  else return;
  // The sheet's columns still carry letters while its first row holds the names: that row is the
  // titles (as "第一行包含列标题" says), not a row of data to import.
  const auto rowHoldsName = [&](int row) {
    for (int i = 1; i <= fpSpread2->MaxRows(); ++i)
      for (int j = start; j <= fpSpread1->MaxCols(); ++j)
        if (!fpSpread2->Text(1, i).isEmpty() && fpSpread1->Text(j, row) == fpSpread2->Text(1, i)) return true;
    return false;
  };
  if (!CheckBox1->isChecked() && !rowHoldsName(0) && fpSpread1->MaxRows() >= 1 && rowHoldsName(1)) {
    CheckBox1->setChecked(true);
    SwitchTitles();
  }
  for (int i = 1; i <= fpSpread2->MaxRows(); ++i) {
    const QString name = fpSpread2->Text(1, i);
    for (int j = start; j <= fpSpread1->MaxCols(); ++j) {
      if (fpSpread1->Text(j, 0) == name) {
        fpSpread2->SetText(2, i, name);
        break;
      }
    }
  }
}

void Frm公共_导入::NextStep() {
  switch (Page()) {
    case 0:
      ShowPage(1);
      if (fpSpread1->MaxRows() > 0 && fpSpread1->MaxCols() > 0) fpSpread1->SetActiveCell(1, 1);
      break;
    case 1: {
      bool mapped = false;
      for (int i = 1; i <= fpSpread2->MaxRows() && !mapped; ++i) mapped = !fpSpread2->Text(2, i).isEmpty();
      if (!mapped) {
        ui::MsgBox(QStringLiteral("系统检测到尚未设置导入参照关系！"), ui::vbExclamation);
        return;
      }
      ShowPage(2);
      BtnNextStep->setText(QStringLiteral("开始导入"));
      break;
    }
    default:
      if (BtnNextStep->text() == QStringLiteral("开始导入")) RunImport();
      else accept();
  }
}

void Frm公共_导入::done(int result) {
  leaving_ = true;  // the path box loses the focus as the window hides
  QDialog::done(result);
  leaving_ = false;
  fpSpread1->ClearBook();
  prepared_.clear();
}

void Frm公共_导入::PreviousStep() {
  ShowPage(Page() - 1);
}

bool Frm公共_导入::MayOverwrite() {
  // An overwrite deletes every record there now: it needs the right to delete them, and says how
  // many it deletes before anything is deleted (否 the default).
  if (target_.mayDelete && !target_.mayDelete()) return false;
  const long count = target_.recordset ? target_.recordset->RecordCount() : 0;
  if (count <= 0) return true;
  return ui::MsgBox(QStringLiteral("覆盖导入将删除现有的%1行数据，是否继续？").arg(count),
                    ui::vbYesNo | ui::vbQuestion | ui::vbDefaultButton2) == ui::vbYes;
}

void Frm公共_导入::RunImport() {
  if (target_.mayImport && !target_.mayImport()) return;
  const automation::BoxNumber first = ReadImportRow(FEdit->text(), QStringLiteral("起始行"));
  const automation::BoxNumber last = ReadImportRow(LEdit->text(), QStringLiteral("终止行"));
  for (const automation::BoxNumber* row : {&first, &last}) {
    if (!*row) {
      ui::MsgBox(row->refusal, ui::vbExclamation);
      return;
    }
  }
  ImportRequest request;
  request.sheet = &fpSpread1->CurrentSheet();
  for (int i = 1; i <= fpSpread2->MaxRows(); ++i) request.mappings.append({fpSpread2->Text(1, i), fpSpread2->Text(2, i)});
  request.firstRow = int(first.toWhole());
  request.lastRow = int(last.toWhole());
  request.overwrite = RadioButton1[0]->isChecked();
  if (request.overwrite && !MayOverwrite()) return;
  const ImportOutcome outcome = dialogs::RunImport(target_, request, [this](int value, int maximum) {
    ProgressBar1->setMaximum(maximum);
    ProgressBar1->setValue(value);
    ProgressBar1->repaint();
  });
  ListBox1->addItems(outcome.report);
  ListBox1->scrollToBottom();
  if (outcome.changed) ResultDlg = true;
  Imported = outcome.imported;
  Skipped = outcome.skipped;
  BtnNextStep->setText(QStringLiteral("完成"));
}

}  // namespace dialogs
