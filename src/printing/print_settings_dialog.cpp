/*
 * Shows one template's print settings, lets the user change them and writes them back to its row
 * in 票据模板表. The constructor only builds and connects the controls; the first show event fills them
 * from the database, after making sure that there is a print scheme to choose. While a nudge
 * button is held, a timer steps one of the two shift edits. Confirm checks the printer, the shifts
 * and the copies in that order, and writes only when all pass. ShowPrintSettings wraps the whole
 * run and takes the outcome from ResultDlg and CopyMost once the dialog has closed.
 */
#include "printing/print_settings_dialog.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

#include "elements/choice/combo_box.h"
#include "elements/label.h"
#include "frame/mdi_frame.h"
#include "frame/right_commands.h"
#include "platform/data/connection.h"
#include "platform/data/recordset.h"
#include "platform/data/sql_quote.h"
#include "platform/print/printer.h"
#include "platform/ui/held_arrow.h"
#include "platform/automation/box_number_words.h"
#include "platform/ui/message_box.h"
#include "printing/print_geometry.h"
#include "printing/print_scheme_question.h"
#include "printing/print_schemes.h"

namespace printing {
namespace {

// Used by the constructor and again by Activate, which swaps the connection after the schemes may
// have changed; the holder closes it.
std::shared_ptr<data::Connection> OpenCommand() {
  auto db = data::OpenConnection(frame::MDIFrm::Instance().ConStr);
  db->CursorLocation = data::adUseClient;
  return db;
}

// The parent owns the icon and lends its style, so it must not be null.
QLabel* InfoIcon(const QString& tip, QWidget* parent) {
  auto* icon = new QLabel(parent);
  icon->setPixmap(parent->style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(16, 16));
  icon->setToolTip(tip);
  return icon;
}

// A stored size or shift as the dialog shows it; one that is no number in range shows as 0, to be
// set again.
QString NumberText(std::optional<double> value) { return QString::number(value.value_or(0), 'g', 15); }

}  // namespace

Frm票据打印_打印设置::Frm票据打印_打印设置(const QString& caption, QWidget* parent) : QDialog(parent) {
  setWindowTitle(caption);
  frame::SetFormIcon(this);
  db_ = OpenCommand();

  SComboBox1 = new elements::SComboBox(this);
  SComboBox1->SetStatus(elements::Element::FillInState);
  SComboBox1->SetReadOnly(true);
  SComboBox1->setFixedHeight(24);
  LblPaper = new elements::SLabel(this);
  LblPaper->setFixedHeight(24);
  // The window's parts are named for screen readers as their labels call them; the nudge buttons
  // by the way they move.
  SComboBox1->setAccessibleName(QStringLiteral("打印机名称"));
  // The focus may go to an inner part of the combo box, which a screen reader then announces
  // instead of the box; there may be no such part.
  if (QWidget* part = SComboBox1->focusProxy()) part->setAccessibleName(QStringLiteral("打印机名称"));

  // Radio buttons exclude each other within one parent, so the direction and the feed position
  // each need a group box of their own.
  auto* direction = new QGroupBox(QStringLiteral("进纸方向"), this);
  RadioPortrait = new QRadioButton(QStringLiteral("正向"), direction);
  RadioLandscape = new QRadioButton(QStringLiteral("侧向"), direction);
  auto* directionLayout = new QHBoxLayout(direction);
  directionLayout->addWidget(RadioPortrait);
  directionLayout->addWidget(RadioLandscape);
  directionLayout->addWidget(InfoIcon(QStringLiteral("票据与打印机方向一致时为正向,方向垂直时为侧向。"), direction));

  GroupBox1 = new QGroupBox(QStringLiteral("进纸位置"), this);
  RadioLeft = new QRadioButton(QStringLiteral("靠左"), GroupBox1);
  RadioMiddle = new QRadioButton(QStringLiteral("居中"), GroupBox1);
  RadioRight = new QRadioButton(QStringLiteral("靠右"), GroupBox1);
  auto* feedLayout = new QHBoxLayout(GroupBox1);
  for (QRadioButton* button : {RadioLeft, RadioMiddle, RadioRight}) feedLayout->addWidget(button);
  feedLayout->addWidget(InfoIcon(
      QStringLiteral("仅当进纸方向为侧向时有效,一般针式(票据)打印机选择靠左,极少数选择靠右;激光和喷墨打印机选择居中。"), GroupBox1));

  auto* shift = new QGroupBox(QStringLiteral("整体打印偏移(毫米)"), this);
  HFlatEdit = new QLineEdit(shift);
  HFlatEdit->setAccessibleName(QStringLiteral("右移"));
  VFlatEdit = new QLineEdit(shift);
  VFlatEdit->setAccessibleName(QStringLiteral("下移"));
  auto* shiftLayout = new QGridLayout(shift);
  // The index is shared by these pictures, the names below, Move1 and the switch in Tick; changing
  // the order in one place means changing it in all.
  const QStyle::StandardPixmap arrows[4] = {QStyle::SP_ArrowUp, QStyle::SP_ArrowRight, QStyle::SP_ArrowDown,
                                            QStyle::SP_ArrowLeft};
  const char16_t* directions[4] = {u"向上", u"向右", u"向下", u"向左"};
  for (int i = 0; i < 4; ++i) {
    Move1[i] = new QPushButton(shift);
    Move1[i]->setAccessibleName(QString::fromUtf16(directions[i]));
    Move1[i]->setIcon(style()->standardIcon(arrows[i]));
    Move1[i]->setFixedSize(24, 24);
    // Push buttons in a dialog are auto-default, so otherwise Enter in an edit could press one of
    // them.
    Move1[i]->setAutoDefault(false);
    // Pressed and released rather than clicked, since the shift goes on moving for as long as the
    // button is held.
    connect(Move1[i], &QPushButton::pressed, this, [this, i] { PressMove(i); });
    connect(Move1[i], &QPushButton::released, this, &Frm票据打印_打印设置::ReleaseMove);
  }
  // The nudge buttons stand round the two edits: up above, right to the right, down below, left to the left.
  shiftLayout->addWidget(new QLabel(QStringLiteral("右移："), shift), 1, 0);
  shiftLayout->addWidget(new QLabel(QStringLiteral("下移："), shift), 2, 0);
  shiftLayout->addWidget(Move1[3], 1, 1, 2, 1, Qt::AlignVCenter);
  shiftLayout->addWidget(HFlatEdit, 1, 2);
  shiftLayout->addWidget(VFlatEdit, 2, 2);
  shiftLayout->addWidget(Move1[1], 1, 3, 2, 1, Qt::AlignVCenter);
  shiftLayout->addWidget(Move1[0], 0, 2, Qt::AlignCenter);
  shiftLayout->addWidget(Move1[2], 3, 2, Qt::AlignCenter);
  shiftLayout->addWidget(InfoIcon(QStringLiteral("正数为向右或向下移动,负数为向左或向上移动;偏移与进纸方向无关,以正向进纸为标准调节即可。"), shift),
                         0, 4);

  CopyEdit = new QLineEdit(this);
  CopyEdit->setAccessibleName(QStringLiteral("份数"));
  UpDown1 = new QSpinBox(this);
  UpDown1->setRange(1, 1000);
  // Only wide enough for the arrows; the number itself is shown and typed in CopyEdit.
  UpDown1->setFixedWidth(20);
  connect(UpDown1, &QSpinBox::valueChanged, CopyEdit, [this](int value) { CopyEdit->setText(QString::number(value)); });
  // The spin steps from the copies typed, not from where it stood itself.
  connect(CopyEdit, &QLineEdit::textEdited, UpDown1, [this](const QString& text) {
    bool ok = false;
    const int typed = text.trimmed().toInt(&ok);
    // Half-typed or out-of-range text leaves the spin where it was; Confirm is the one to refuse
    // it.
    if (!ok || typed < UpDown1->minimum() || typed > UpDown1->maximum()) return;
    // Without the blocker the spin would write its value back into the edit during typing: "05"
    // would turn into "5" under the cursor. The other direction needs no guard, as textEdited is
    // not emitted for setText.
    const QSignalBlocker quiet(UpDown1);
    UpDown1->setValue(typed);
  });
  BtnOK = new QPushButton(QStringLiteral("确  定"), this);
  BtnCancel = new QPushButton(QStringLiteral("取  消"), this);
  for (QPushButton* button : {BtnOK, BtnCancel}) button->setAutoDefault(false);
  Timer1 = new QTimer(this);
  // In milliseconds: a running timer moves the shift about ten times a second, by 1 mm each time.
  Timer1->setInterval(100);
  connect(Timer1, &QTimer::timeout, this, &Frm票据打印_打印设置::Tick);

  auto* form = new QGridLayout;
  form->addWidget(new QLabel(QStringLiteral("打印机名称："), this), 0, 0);
  form->addWidget(SComboBox1, 0, 1);
  form->addWidget(InfoIcon(QStringLiteral("打印机只允许选择已创建的打印方案中的打印机。"), this), 0, 2);
  form->addWidget(new QLabel(QStringLiteral("票据大小："), this), 1, 0);
  form->addWidget(LblPaper, 1, 1);
  form->addWidget(InfoIcon(QStringLiteral("一般选择A4或A3即可,链式连续打印时需设置自定义纸张才能准确打印。"), this), 1, 2);
  form->setColumnStretch(1, 1);
  auto* copies = new QHBoxLayout;
  copies->addWidget(new QLabel(QStringLiteral("份数："), this));
  copies->addWidget(CopyEdit);
  copies->addWidget(UpDown1);
  copies->addStretch();
  copies->addWidget(BtnOK);
  copies->addWidget(BtnCancel);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addWidget(direction);
  layout->addWidget(GroupBox1);
  layout->addWidget(shift);
  layout->addLayout(copies);
  resize(480, 420);

  connect(RadioPortrait, &QRadioButton::toggled, this, &Frm票据打印_打印设置::ApplyFeedDirection);
  connect(RadioLandscape, &QRadioButton::toggled, this, &Frm票据打印_打印设置::ApplyFeedDirection);
  connect(BtnOK, &QPushButton::clicked, this, &Frm票据打印_打印设置::Confirm);
  connect(BtnCancel, &QPushButton::clicked, this, [this] {
    // Closing the dialog by Esc or its title bar does not come through here; the false set in
    // Activate covers that.
    ResultDlg = false;
    reject();
  });
}

Frm票据打印_打印设置::~Frm票据打印_打印设置() {
  if (db_) db_->Close();
}

// The name follows the first " - " of the caption, and the 3 skips those three characters. With
// "页面设置 - 甲 - 乙" the dash is found at 4 and the name is "甲 - 乙", so a name may hold the separator
// itself. A caption without it gives an empty name.
QString Frm票据打印_打印设置::TemplateName() const {
  const QString caption = windowTitle();
  const int dash = caption.indexOf(QStringLiteral(" -"));
  return dash < 0 ? QString() : caption.mid(dash + 3);
}

void Frm票据打印_打印设置::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (activated_) return;
  // Set before Activate, which may bring up another window: a further show event must not load the
  // row again over what the user has typed.
  activated_ = true;
  Activate();
}

void Frm票据打印_打印设置::Activate() {
  ResultDlg = false;
  CopyEdit->setText(QStringLiteral("1"));
  SComboBox1->Clear();
  const SchemeCheck scheme = AskForPrintScheme(*db_, frame::kPrintSettingsCommands);
  // The printer list stays empty, so Confirm would refuse until a printer is there.
  if (scheme == SchemeCheck::Stopped) return;
  if (scheme == SchemeCheck::Shown) {  // the schemes made meanwhile are read afresh
    db_->Close();
    db_ = OpenCommand();
  }
  for (auto rows = db_->Execute(QStringLiteral("SELECT 打印机名称  FROM 打印方案表")); !rows->Eof(); rows->MoveNext())
    SComboBox1->AddItem(rows->Fields().Item(0).Value().toString(), 0, QString());
  auto row = db_->Execute(
      QStringLiteral("SELECT 票据模板名称,打印机名称,侧向,右移,下移,页宽,页高,纸张大小,进纸位置 FROM 票据模板表 WHERE 票据模板名称=") +
      data::SqlText(TemplateName()));
  // Without a row for the template only the printer list and the copies are filled.
  if (row->Eof()) return;
  const auto field = [&](const char* name) { return row->Fields()[QString::fromUtf8(name)].Value(); };
  const QString printer = field("打印机名称").isNull() ? QString() : field("打印机名称").toString();
  int16_t index = printer.isEmpty() ? -1 : SComboBox1->FindItem(0, printer, true);
  // The template names no printer, or one that has no scheme any more: the default scheme's
  // printer is offered instead. If that is not found either, nothing is selected.
  if (index < 0) {
    auto fallback = db_->Execute(QStringLiteral("SELECT 打印机名称 FROM 打印方案表 WHERE 默认=True"));
    if (!fallback->Eof()) index = SComboBox1->FindItem(0, fallback->Fields().Item(0).Value().toString(), true);
  }
  if (index >= 0) SComboBox1->SetListIndex(index);
  // Any number in range other than 0 means sideways, so a True stored as -1 and one stored as 1
  // read alike; a value that is no number counts as upright.
  const bool sideways = GeometryNumber(field("侧向"), -kMaxShiftMm, kMaxShiftMm).value_or(0) != 0;
  RadioLandscape->setChecked(sideways);
  RadioPortrait->setChecked(!sideways);
  HFlatEdit->setText(NumberText(Shift(field("右移"))));
  VFlatEdit->setText(NumberText(Shift(field("下移"))));
  LblPaper->SetValue(NumberText(PageSide(field("页宽"))) + QStringLiteral(" mm X ") + NumberText(PageSide(field("页高"))) +
                     QStringLiteral(" mm"));
  const QString feed = field("进纸位置").isNull() ? QString() : field("进纸位置").toString();
  // An empty or different word leaves all three unchecked.
  RadioLeft->setChecked(feed == QStringLiteral("靠左"));
  RadioMiddle->setChecked(feed == QStringLiteral("居中"));
  RadioRight->setChecked(feed == QStringLiteral("靠右"));
  ApplyFeedDirection();
}

// Disabling the group keeps its checked button, so Confirm still writes the position when the feed
// is upright.
void Frm票据打印_打印设置::ApplyFeedDirection() { GroupBox1->setEnabled(RadioLandscape->isChecked()); }

// direction_ is shared with Tick, which chooses the edit and the sign of the step by it.
void Frm票据打印_打印设置::PressMove(int direction) { ui::PressHeldArrow(Timer1, direction_, direction); }

void Frm票据打印_打印设置::ReleaseMove() { ui::ReleaseHeldArrow(Timer1, direction_); }

void Frm票据打印_打印设置::Tick() {
  auto nudge = [](QLineEdit* edit, double step) {
    const auto value = ParseDistance(edit->text());
    // Text that is no valid shift is left as typed. Fifteen digits hide binary residue: 2.3 nudged
    // left gives 1.3, not 1.2999999999999998.
    if (value) edit->setText(QString::number(*value + step, 'g', 15));
  };
  switch (direction_) {
    // The vertical shift counts downwards, so up subtracts.
    case 0: nudge(VFlatEdit, -1); break;
    case 1: nudge(HFlatEdit, 1); break;
    case 2: nudge(VFlatEdit, 1); break;
    case 3: nudge(HFlatEdit, -1); break;
    default: break;
  }
}

void Frm票据打印_打印设置::Confirm() {
  const QString printer = SComboBox1->Text();
  bool installed = false;
  for (const print::PrinterInfo& info : print::Printers()) installed = installed || info.DeviceName == printer;
  // A scheme may outlive its printer, so the name is compared with the printers present now. This
  // refusal, like those below, leaves the dialog open and the row untouched.
  if (printer.isEmpty() || !installed) {
    ui::MsgBox(QStringLiteral("系统上所有可用打印机检测不到当前设置的打印机！"), ui::vbExclamation);
    return;
  }
  // Each shift as typed, named by its box; within a metre either way, as printing reads it back.
  const automation::BoxNumber right = automation::ReadBoxNumber(HFlatEdit->text(), kShiftRange, QStringLiteral("右移"));
  const automation::BoxNumber down = automation::ReadBoxNumber(VFlatEdit->text(), kShiftRange, QStringLiteral("下移"));
  // The right shift is checked first, so when both are wrong its message is the one shown.
  for (const auto& [shift, edit] : {std::pair{&right, HFlatEdit}, std::pair{&down, VFlatEdit}}) {
    if (*shift) continue;
    // Text holding no number gets the sentence about the whole group, with the box named by its
    // accessible name; renaming the edits for screen readers therefore changes this message too.
    // Other refusals bring their own words.
    ui::MsgBox(automation::NoNumberTyped(edit->text())
                   ? QStringLiteral("整体打印偏移的“%1”必须是数字！").arg(edit->accessibleName())
                   : shift->refusal,
               ui::vbExclamation);
    return;
  }
  // Read as every box reads a number: "1,000" is a thousand copies, "1.5" none.
  const automation::BoxNumber copyCount = automation::ReadBoxNumber(
      CopyEdit->text(), automation::WholeNumbers(1, 1000), QStringLiteral("份数"), QStringLiteral("份数必须是1到1000之间的整数！"));
  if (!copyCount) {
    ui::MsgBox(copyCount.refusal, ui::vbExclamation);
    return;
  }
  // The range of 1 to 1000 has been checked, so the cast loses nothing.
  const int copies = int(copyCount.toWhole());
  // The buttons exclude each other, so this ends as one word or empty; Activate compares against
  // the same words.
  QString feed;
  if (RadioLeft->isChecked()) feed += QStringLiteral("靠左");
  if (RadioMiddle->isChecked()) feed += QStringLiteral("居中");
  if (RadioRight->isChecked()) feed += QStringLiteral("靠右");
  // Texts go through SqlText and numbers stand unquoted with a decimal point. The copies are not
  // stored: they go back to the caller through CopyMost.
  db_->Execute(QStringLiteral("UPDATE 票据模板表 SET 打印机名称=") + data::SqlText(printer) + QStringLiteral(",右移=") +
               QString::number(right.toDouble(), 'g', 15) + QStringLiteral(",下移=") + QString::number(down.toDouble(), 'g', 15) +
               QStringLiteral(",侧向=") + (RadioLandscape->isChecked() ? QStringLiteral("True") : QStringLiteral("False")) +
               QStringLiteral(",进纸位置=") + data::SqlText(feed) + QStringLiteral(" WHERE 票据模板名称=") +
               data::SqlText(TemplateName()));
  CopyMost = copies;
  // Both results are set before accept ends exec, after which ShowPrintSettings reads them.
  ResultDlg = true;
  accept();
}

bool ShowPrintSettings(const QString& caption, bool directionEnabled, long* copies) {
  // The main window is the parent only if it already exists. The dialog lives on the stack, so its
  // connection is closed on return.
  Frm票据打印_打印设置 dialog(caption, frame::MDIFrm::Exists() ? &frame::MDIFrm::Instance() : nullptr);
  // A locked direction still shows the template's stored one, and confirming writes it back.
  dialog.RadioPortrait->setEnabled(directionEnabled);
  dialog.RadioLandscape->setEnabled(directionEnabled);
  dialog.exec();
  // On cancel the caller's copies stay as they were; on confirmation the pointer is written to and
  // must be valid.
  if (!dialog.ResultDlg) return false;
  *copies = dialog.CopyMost;
  return true;
}

}  // namespace printing
