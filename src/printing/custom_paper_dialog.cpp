/*
 * Lets the user name a paper size and registers it with the printer. The sides are typed in
 * millimetres, checked against kPaperSide and passed to SetCustomPaper in thousandths. ResultDlg
 * carries the outcome: it is cleared on each show and filled only after a successful creation, so
 * the caller must read it after the dialog closes and before it is shown again.
 */
#include "printing/custom_paper_dialog.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <cmath>

#include "frame/mdi_frame.h"
#include "platform/print/custom_paper.h"
#include "platform/ui/message_box.h"
#include "platform/ui/up_down_buddy.h"

namespace printing {

namespace {

// A thousandth of a millimetre is the unit of the form list.
const automation::NumberRange kPaperSide{QStringLiteral("0"), QStringLiteral("5000"), 3, -1};

// Makes a linked pair: the line edit is returned, the spin box comes back through `upDown`, and
// `parent` owns both. The text is what BtnOK_Click reads, so a side may have decimals although the
// spin box holds whole numbers only.
QLineEdit* SizeBox(int millimetres, QSpinBox*& upDown, QWidget* parent) {
  auto* box = new QLineEdit(QString::number(millimetres), parent);
  upDown = new QSpinBox(parent);
  upDown->setRange(0, 5000);
  upDown->setValue(millimetres);
  ui::AttachUpDown(upDown, box, kPaperSide);
  return box;
}

// The 'g' format drops trailing zeros: 210000 gives "210" and 215900 gives "215.9".
QString Millimetres(int thousandths) { return QString::number(thousandths / 1000.0, 'g', 12); }

}  // namespace

automation::BoxNumber ReadPaperSide(const QString& typed, const QString& box) {
  return automation::ReadBoxNumber(typed, kPaperSide, box);
}

QString PaperDescription(const QString& name, int cx, int cy) {
  // All three texts go into one arg() call, so a "%2" inside the paper name is not taken for a
  // place to fill.
  return QStringLiteral("%1 - %2 mm X %3 mm").arg(name, Millimetres(cx), Millimetres(cy));
}

FrmCustomPaper::FrmCustomPaper(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("自定义打印机纸张设置(单位：mm)"));
  frame::SetFormIcon(this);
  PName = new QLineEdit(this);
  PWidth = SizeBox(210, HUpDown, this);
  PHeight = SizeBox(297, VUpDown, this);
  PWidth->setAccessibleName(QStringLiteral("纸张宽"));
  PHeight->setAccessibleName(QStringLiteral("纸张高"));
  BtnOK = new QPushButton(QStringLiteral("确  定"), this);
  BtnCancel = new QPushButton(QStringLiteral("取  消"), this);

  auto* fields = new QGridLayout;
  fields->addWidget(new QLabel(QStringLiteral("自定义打印纸名称："), this), 0, 0);
  fields->addWidget(PName, 0, 1);
  fields->addWidget(new QLabel(QStringLiteral("纸张宽"), this), 1, 0);
  fields->addWidget(PWidth, 1, 1);
  fields->addWidget(HUpDown, 1, 2);
  fields->addWidget(new QLabel(QStringLiteral("纸张高"), this), 2, 0);
  fields->addWidget(PHeight, 2, 1);
  fields->addWidget(VUpDown, 2, 2);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(BtnOK);
  buttons->addWidget(BtnCancel);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(fields);
  layout->addLayout(buttons);

  connect(BtnOK, &QPushButton::clicked, this, [this] { BtnOK_Click(); });
  connect(BtnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void FrmCustomPaper::showEvent(QShowEvent* event) {
  // Cleared before the dialog appears, so a reused dialog that is cancelled does not hand back the
  // description of an earlier paper.
  ResultDlg.clear();
  QDialog::showEvent(event);
}

void FrmCustomPaper::BtnOK_Click() {
  const QString name = PName->text();
  if (name.isEmpty()) {
    ui::MsgBox(QStringLiteral("自定义打印纸名称不能为空！"), ui::vbExclamation);
    return;
  }
  const automation::BoxNumber width = ReadPaperSide(PWidth->text(), QStringLiteral("纸张宽"));
  const automation::BoxNumber height = ReadPaperSide(PHeight->text(), QStringLiteral("纸张高"));
  // Width is tested first and the loop stops at the first refusal, so one click shows one message;
  // the dialog stays open with the focus in the refused box.
  for (const auto& [side, box] : {std::pair{&width, PWidth}, std::pair{&height, PHeight}}) {
    if (!*side) {
      ui::MsgBox(side->refusal, ui::vbExclamation);
      box->setFocus();
      return;
    }
  }
  // Exact: at most three places of at most 5000.
  const int cx = int(std::lround(width.toDouble() * 1000));
  // Rounded, not cut, because a product can fall just below the whole number: 1.005 * 1000 is
  // slightly less than 1005 in double. The largest side gives 5000000, which fits an int.
  const int cy = int(std::lround(height.toDouble() * 1000));
  // 0 and 1 say nothing here: a refused size or name has shown its message already.
  if (print::SetCustomPaper(name, cx, cy) >= 2) {
    ui::MsgBox(QStringLiteral("新建成功！"), ui::vbInformation);
    ResultDlg = PaperDescription(name, cx, cy);
  }
  // Reached for every result of SetCustomPaper, so an accepted dialog alone does not prove that a
  // paper was made; an empty ResultDlg shows that none was.
  accept();
}

}  // namespace printing
