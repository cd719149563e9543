/*
 * Edits two print offsets as text and turns them into numbers only on confirmation. Showing the
 * dialog copies TopValue and LeftValue into the edits. After that the spin controls, the arrow
 * buttons and typing all change the edit texts, and the public values stay untouched until Confirm
 * has parsed both. The arrows work through Timer1 and direction_: pressing sets them going, Tick
 * applies a step, and releasing ends it.
 */
#include "records/preview_offset_dialog.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <cmath>

#include "dialogs/up_down.h"
#include "platform/automation/conversions.h"
#include "platform/ui/held_arrow.h"
#include "platform/ui/message_box.h"
#include "platform/ui/program_resources.h"

namespace records {

// Any direction outside 0 to 3 gives a zero delta, so it would leave the offset's value as it is.
OffsetStep OffsetStepOf(int direction) {
  switch (direction) {
    case 0: return {true, -0.5};
    case 1: return {false, 0.5};
    case 2: return {true, 0.5};
    case 3: return {false, -0.5};
    default: return {true, 0};
  }
}

// Surrounding blanks are dropped before parsing. The finite check matters because a parsed
// infinity or NaN would otherwise pass as an offset.
std::optional<double> OffsetValue(const QString& text) {
  const std::optional<double> value = automation::ParseNumber(text.trimmed());
  if (!value || !std::isfinite(*value)) return std::nullopt;
  return value;
}

Frm票据打印_预览移动::Frm票据打印_预览移动(QWidget* parent) : QDialog(parent) {
  setModal(true);
  setWindowTitle(QStringLiteral("打印位置"));
  setWindowIcon(QIcon(ui::BinFile(QStringLiteral("MyIcon.ico"))));
  auto* group3 = new QGroupBox(QStringLiteral("打印属性(毫米)"), this);
  auto* group4 = new QGroupBox(group3);
  TopEdit = new QLineEdit(QStringLiteral("0"), group4);
  TopEdit->setAccessibleName(QStringLiteral("打印顶边距"));
  LeftEdit = new QLineEdit(QStringLiteral("0"), group4);
  LeftEdit->setAccessibleName(QStringLiteral("打印左边距"));
  HUpDown = new dialogs::UpDown(group4);
  VUpDown = new dialogs::UpDown(group4);
  for (dialogs::UpDown* spin : {HUpDown, VUpDown}) {
    // The maximum binds the spin controls only; typed offsets and arrow steps are not held to it.
    spin->SetMax(10000);
    spin->setFixedWidth(18);
  }
  const char16_t* arrows[] = {u"↑", u"→", u"↓", u"←"};
  const char16_t* names[] = {u"上移", u"右移", u"下移", u"左移"};
  for (int i = 0; i < 4; ++i) {
    Move1[size_t(i)] = new QPushButton(QString::fromUtf16(arrows[i]), group3);
    Move1[size_t(i)]->setAccessibleName(QString::fromUtf16(names[i]));
    // Pressed and released are used rather than clicked, because the step has to repeat for as
    // long as the button is down.
    connect(Move1[size_t(i)], &QPushButton::pressed, this, [this, i] { MovePressed(i); });
    connect(Move1[size_t(i)], &QPushButton::released, this, [this] { MoveReleased(); });
  }
  Timer1 = new QTimer(this);
  Timer1->setInterval(100);
  connect(Timer1, &QTimer::timeout, this, [this] { Tick(); });
  auto* fields = new QGridLayout(group4);
  fields->addWidget(new QLabel(QStringLiteral("打印顶边距："), group4), 0, 0);
  fields->addWidget(TopEdit, 0, 1);
  fields->addWidget(HUpDown, 0, 2);
  fields->addWidget(new QLabel(QStringLiteral("打印左边距："), group4), 1, 0);
  fields->addWidget(LeftEdit, 1, 1);
  fields->addWidget(VUpDown, 1, 2);
  auto* cross = new QGridLayout(group3);
  cross->addWidget(Move1[0], 0, 1, Qt::AlignCenter);
  cross->addWidget(Move1[3], 1, 0, Qt::AlignCenter);
  cross->addWidget(group4, 1, 1);
  cross->addWidget(Move1[1], 1, 2, Qt::AlignCenter);
  cross->addWidget(Move1[2], 2, 1, Qt::AlignCenter);
  auto* BtnOK = new QPushButton(QStringLiteral("确  定"), this);
  auto* BtnCancel = new QPushButton(QStringLiteral("取  消"), this);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(BtnOK);
  buttons->addWidget(BtnCancel);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(group3);
  layout->addLayout(buttons);
  // HUpDown drives the top edit and VUpDown the left one, matching the grid rows above. The spin's
  // whole number replaces the text, so a typed 2.5 is lost once the spin changes.
  connect(HUpDown, &dialogs::UpDown::Changed, this, [this](int v) { TopEdit->setText(QString::number(v)); });
  connect(VUpDown, &dialogs::UpDown::Changed, this, [this](int v) { LeftEdit->setText(QString::number(v)); });
  connect(BtnOK, &QPushButton::clicked, this, [this] { Confirm(); });
  connect(BtnCancel, &QPushButton::clicked, this, [this] { Cancel(); });
}

void Frm票据打印_预览移动::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  Form_Activate();
}

// Runs on each show, so the caller must set the values beforehand, and a reused dialog starts
// again with ResultDlg false.
void Frm票据打印_预览移动::Form_Activate() {
  ResultDlg = false;
  TopEdit->setText(QString::number(TopValue));
  LeftEdit->setText(QString::number(LeftValue));
}

void Frm票据打印_预览移动::MovePressed(int direction) { ui::PressHeldArrow(Timer1, direction_, direction); }

void Frm票据打印_预览移动::MoveReleased() { ui::ReleaseHeldArrow(Timer1, direction_); }

void Frm票据打印_预览移动::Tick() {
  // A negative direction means that no arrow is held, so a tick arriving then changes nothing.
  if (direction_ < 0) return;
  // The step starts from the edit's current text, typed or not: with 上移 held, a top offset of 1
  // becomes 0.5, then 0, then -0.5, as there is no lower bound here.
  const OffsetStep step = OffsetStepOf(direction_);
  QLineEdit* edit = step.top ? TopEdit : LeftEdit;
  // A text that is no number is left for the user to mend; the arrow does not step it.
  if (const std::optional<double> value = OffsetValue(edit->text())) edit->setText(QString::number(*value + step.delta));
}

void Frm票据打印_预览移动::Confirm() {
  // Both texts are parsed before either value is stored, so one bad text leaves TopValue and
  // LeftValue as they were. Focus goes to the top edit if it is bad, otherwise to the left one.
  const std::optional<double> top = OffsetValue(TopEdit->text());
  const std::optional<double> left = OffsetValue(LeftEdit->text());
  if (!top || !left) {
    ui::MsgBox(QStringLiteral("边距必须为数字！"), ui::vbExclamation);
    (top ? LeftEdit : TopEdit)->setFocus();
    return;
  }
  TopValue = *top;
  LeftValue = *left;
  ResultDlg = true;
  accept();
}

void Frm票据打印_预览移动::Cancel() {
  ResultDlg = false;
  reject();
}

}  // namespace records
