/*
 * Shows the list of print schemes and runs the wizard that adds or modifies one. The list window
 * checks the user's right, opens the wizard modally, then reloads its tree and selects the first
 * scheme, whose margins NodeClick shows. The wizard walks through its pages and stores the scheme
 * at the last step. The two windows each hold a connection of their own and meet only in the
 * stored schemes, the caption and the starting values handed over. RegisterPrintingWindows makes
 * the list window reachable through library::Openers().
 */
#include "printing/print_scheme_windows.h"

#include <QAction>
#include <QContextMenuEvent>
#include <algorithm>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QStyle>
#include <QVBoxLayout>

#include "elements/choice/combo_box.h"
#include "frame/mdi_frame.h"
#include "frame/right_commands.h"
#include "library/window_openers.h"
#include "platform/data/connection.h"
#include "platform/print/printer.h"
#include "platform/automation/box_number_words.h"
#include "platform/ui/message_box.h"
#include "platform/ui/tree_view.h"
#include "platform/ui/up_down_buddy.h"
#include "printing/print_schemes.h"

namespace printing {
namespace {

// These numbers follow the order of the two icons passed to SetImageList: the plain printer first,
// the default mark second.
constexpr int kPrinterPicture = 1;
constexpr int kDefaultPicture = 2;

std::shared_ptr<data::Connection> OpenCommand() {
  auto db = data::OpenConnection(frame::MDIFrm::Instance().ConStr);
  db->CursorLocation = data::adUseClient;
  return db;
}

// The margin labels carry the unit and the wizard's boxes do not: "5mm" becomes "5", and an empty
// label gives an empty box.
QString WithoutMm(const QString& text) { return QString(text).remove(QStringLiteral("mm")); }

QLabel* WrappedText(const QString& text, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setWordWrap(true);
  label->setAlignment(Qt::AlignTop | Qt::AlignLeft);
  return label;
}

}  // namespace

// Shared by all wizards: Test sets it and Save reads it. Nothing here sets it back, so a test
// print made in one wizard also spares the later ones the question.
bool Frm系统管理_打印方案_子项::TestPrinted = false;

// ---- The list ----

Frm系统管理_打印方案::Frm系统管理_打印方案(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("打印方案"));
  frame::SetFormIcon(this);
  // The connection must be open before Load runs at the end of the constructor.
  db_ = OpenCommand();
  TreeView1 = new ui::TreeView(this);
  const QIcon printer = style()->standardIcon(QStyle::SP_ComputerIcon);
  const QIcon defaultPrinter = style()->standardIcon(QStyle::SP_DialogApplyButton);
  TreeView1->SetImageList({printer, defaultPrinter});
  LblTop = new QLabel(this);
  LblLeft = new QLabel(this);
  auto* distances = new QGroupBox(QStringLiteral("物理边距(毫米)"), this);
  auto* grid = new QGridLayout(distances);
  grid->addWidget(new QLabel(QStringLiteral("顶边距："), distances), 0, 0);
  grid->addWidget(LblTop, 0, 1);
  grid->addWidget(new QLabel(QStringLiteral("左边距："), distances), 1, 0);
  grid->addWidget(LblLeft, 1, 1);
  BtnAdd = new QPushButton(QStringLiteral("添  加"), this);
  BtnModify = new QPushButton(QStringLiteral("修  改"), this);
  BtnDel = new QPushButton(QStringLiteral("删  除"), this);
  auto* side = new QVBoxLayout;
  side->addWidget(distances);
  side->addStretch();
  for (QPushButton* button : {BtnAdd, BtnModify, BtnDel}) {
    // Buttons in a QDialog are auto-default unless told otherwise; without this, Enter could press
    // one of them, 删  除 included.
    button->setAutoDefault(false);
    side->addWidget(button);
  }
  auto* layout = new QHBoxLayout(this);
  layout->addWidget(TreeView1, 1);
  layout->addLayout(side);
  resize(520, 340);
  // The margins shown (and those 修  改 starts from) follow the selection, by the mouse or the keys.
  connect(TreeView1, &ui::TreeView::NodeClick, this, &Frm系统管理_打印方案::NodeClick);
  // The signal also fires with a null current item, for instance when the tree is emptied;
  // NodeClick returns at once for that.
  connect(TreeView1, &QTreeWidget::currentItemChanged, this, &Frm系统管理_打印方案::NodeClick);
  connect(BtnAdd, &QPushButton::clicked, this, &Frm系统管理_打印方案::AddScheme);
  connect(BtnModify, &QPushButton::clicked, this, &Frm系统管理_打印方案::ModifyScheme);
  connect(BtnDel, &QPushButton::clicked, this, &Frm系统管理_打印方案::DeleteSelected);
  SetDefaultAction = new QAction(QStringLiteral("设置为默认打印方案"), this);
  connect(SetDefaultAction, &QAction::triggered, this, &Frm系统管理_打印方案::SetDefaultSelected);
  Load();
}

Frm系统管理_打印方案::~Frm系统管理_打印方案() {
  if (db_) db_->Close();
}

// Rebuilds the tree from the stored schemes. The labels and the two buttons are reset first and
// the buttons come back only if a scheme is found, so after the last one is deleted neither 修  改
// nor 删  除 can be pressed. Items held from before the call are gone. The commands follow it with
// Activate, which selects an item again.
void Frm系统管理_打印方案::Load() {
  TreeView1->Clear();
  LblTop->clear();
  LblLeft->clear();
  BtnModify->setEnabled(false);
  BtnDel->setEnabled(false);
  for (const PrintScheme& scheme : ListSchemes(*db_)) {
    const int picture = scheme.isDefault ? kDefaultPicture : kPrinterPicture;
    // The printer's name serves as both key and caption; the other methods read the key back to
    // find the scheme.
    TreeView1->Add(nullptr, scheme.printer, scheme.printer, picture, picture);
    BtnModify->setEnabled(true);
    BtnDel->setEnabled(true);
  }
}

void Frm系统管理_打印方案::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  Activate();
}

// What the window does each time it becomes active again: also when the wizard or the delete
// question over it closes.
void Frm系统管理_打印方案::Activate() {
  TreeView1->setFocus();
  // Making the first item current raises currentItemChanged, and through it NodeClick fills the
  // margin labels that Load has cleared.
  if (!TreeView1->Nodes().isEmpty()) TreeView1->setCurrentItem(TreeView1->Nodes().first());
}

void Frm系统管理_打印方案::NodeClick(QTreeWidgetItem* node) {
  if (!node) return;
  const QString name = ui::TreeView::Key(node);
  // The schemes are read again on each selection, so the labels show the margins as stored now and
  // the tree needs to carry nothing but the name.
  for (const PrintScheme& scheme : ListSchemes(*db_)) {
    if (scheme.printer != name) continue;
    LblLeft->setText(QString::number(scheme.left) + QStringLiteral("mm"));
    LblTop->setText(QString::number(scheme.top) + QStringLiteral("mm"));
    return;
  }
}

// Every command of the window stores schemes: each asks the right, whichever road opened the window.
bool Frm系统管理_打印方案::Refused(const QString& command) {
  // A true result means that the command must stop, so the callers ask before they open a window,
  // put a question or write anything.
  return frame::CommandRefused(*db_, frame::kPrintSchemeCommands, command);
}

void Frm系统管理_打印方案::AddScheme() {
  if (Refused(QStringLiteral("添加"))) return;
  // The empty printer name is not used when adding: the wizard then preselects the current
  // printer.
  Frm系统管理_打印方案_子项 wizard(QStringLiteral("添加打印方案"), QString(), this);
  wizard.exec();
  Load();
  Activate();
}

void Frm系统管理_打印方案::ModifyScheme() {
  if (Refused(QStringLiteral("修改"))) return;
  QTreeWidgetItem* node = TreeView1->currentItem();
  Frm系统管理_打印方案_子项 wizard(QStringLiteral("修改打印方案"), node ? ui::TreeView::Key(node) : QString(), this);
  // The wizard's constructor has put the starting 10 into the boxes; the margins of the selected
  // scheme replace it here, before exec shows the window.
  wizard.TopEdit->setText(WithoutMm(LblTop->text()));
  wizard.LeftEdit->setText(WithoutMm(LblLeft->text()));
  wizard.exec();
  Load();
  Activate();
}

void Frm系统管理_打印方案::DeleteSelected() {
  if (Refused(QStringLiteral("删除"))) return;
  QTreeWidgetItem* node = TreeView1->currentItem();
  if (!node) return;
  // The name is copied out of the node here, since Load later destroys the node along with the
  // rest of the tree.
  const QString name = ui::TreeView::Key(node);
  if (ui::MsgBox(QStringLiteral("确定删除\"%1\"打印方案吗？").arg(name), ui::vbInformation | ui::vbOKCancel) != ui::vbOK)
    return;
  DeleteScheme(*db_, name);
  Load();
  Activate();
}

void Frm系统管理_打印方案::SetDefaultSelected() {
  if (Refused(QStringLiteral("设置为默认打印方案"))) return;
  QTreeWidgetItem* selected = TreeView1->currentItem();
  if (!selected) return;  // an empty list has nothing to make the default
  // The icons are changed in place instead of calling Load, so the selection and the margins shown
  // stay. Every other node gets the plain picture, which leaves a single default mark.
  for (QTreeWidgetItem* node : TreeView1->Nodes()) {
    TreeView1->SetImage(node, node == selected ? kDefaultPicture : kPrinterPicture);
    TreeView1->SetSelectedImage(node, node == selected ? kDefaultPicture : kPrinterPicture);
  }
  MakeDefaultScheme(*db_, ui::TreeView::Key(selected));
}

void Frm系统管理_打印方案::contextMenuEvent(QContextMenuEvent* event) {
  // The position and the tree's geometry are both in the dialog's coordinates, so they compare
  // directly. A click beside the tree brings up no menu.
  if (!TreeView1->geometry().contains(event->pos())) return;
  QMenu menu(this);
  menu.addAction(SetDefaultAction);
  menu.exec(event->globalPos());
}

// ---- The wizard ----

Frm系统管理_打印方案_子项::Frm系统管理_打印方案_子项(const QString& caption, const QString& modifiedPrinter, QWidget* parent)
    : QDialog(parent), modifiedPrinter_(modifiedPrinter) {
  setWindowTitle(caption);
  frame::SetFormIcon(this);
  db_ = OpenCommand();
  // The order in which pages are added fixes their numbers: 0 introduction, 1 printer, 2 guide
  // position, 3 test print, 4 measuring. NextStep and PreStep compare against these numbers, so
  // inserting or moving a page means changing them too.
  ShowPic = new QStackedWidget(this);

  auto* intro = WrappedText(
      QStringLiteral("    创建打印方案，目的为获取打印机的物理边距，这对准确定位打印至关重要，影响所有模板的打印位置。"), ShowPic);
  QFont fangSong(QStringLiteral("仿宋"), 12);
  intro->setFont(fangSong);
  ShowPic->addWidget(intro);

  auto* printerPage = new QWidget(ShowPic);
  auto* printerLayout = new QHBoxLayout(printerPage);
  printerLayout->addWidget(new QLabel(QStringLiteral("打印机名称："), printerPage));
  SComboBox1 = new elements::SComboBox(printerPage);
  SComboBox1->SetStatus(elements::Element::FillInState);
  SComboBox1->SetReadOnly(true);
  SComboBox1->setFixedHeight(24);
  printerLayout->addWidget(SComboBox1, 1);
  ShowPic->addWidget(printerPage);

  auto* guidePage = new QWidget(ShowPic);
  auto* guideLayout = new QVBoxLayout(guidePage);
  guideLayout->addWidget(new QLabel(QStringLiteral("档板位置"), guidePage));
  guideLayout->addWidget(WrappedText(
      QStringLiteral("    提示：一般针式打印机才需确定档板位置,激光和喷墨打印机居中打印无须确定档板位置。"), guidePage));
  guideLayout->addStretch();
  ShowPic->addWidget(guidePage);

  ShowPic->addWidget(WrappedText(QStringLiteral("放入A4纸，点击打印测试"), ShowPic));

  auto* measurePage = new QWidget(ShowPic);
  auto* measureLayout = new QGridLayout(measurePage);
  measureLayout->addWidget(new QLabel(QStringLiteral("利用直尺测量校准线"), measurePage), 0, 0, 1, 3);
  TopEdit = new QLineEdit(measurePage);
  LeftEdit = new QLineEdit(measurePage);
  HUpDown = new QSpinBox(measurePage);
  UpDown1 = new QSpinBox(measurePage);
  const struct {
    const char* caption;
    QLineEdit* edit;
    // The captions are plain char strings and are decoded with fromUtf8 below. Top comes before
    // left, as in the list window.
    QSpinBox* spin;
  } rows[] = {{"顶边距(mm)：", TopEdit, HUpDown}, {"左边距(mm)：", LeftEdit, UpDown1}};
  // Grid row 0 holds the heading, so the boxes start at 1.
  int row = 1;
  for (const auto& r : rows) {
    r.spin->setRange(0, 100);
    // The spin box is tied to its edit before the value is set, so that the starting value reaches
    // the edit as well.
    ui::AttachUpDown(r.spin, r.edit, kMarginRange);
    r.spin->setValue(int(kCalibrationLine));  // the box shows it too
    auto* caption = new QLabel(QString::fromUtf8(r.caption), measurePage);
    caption->setBuddy(r.edit);  // names the box for screen readers
    measureLayout->addWidget(caption, row, 0);
    measureLayout->addWidget(r.edit, row, 1);
    measureLayout->addWidget(r.spin, row, 2);
    ++row;
  }
  // What the boxes start with, said beside them: the calibration lines are drawn 10 mm from where
  // the printer starts, so 10 shifts nothing and a bill prints where it was drawn.
  measureLayout->addWidget(
      WrappedText(QStringLiteral("填 10 时按模板上画的位置打印，不作校正；打印测试页后，请改填直尺量得的距离。"), measurePage), 1, 3,
      2, 1);
  measureLayout->setColumnStretch(3, 1);
  // After the two boxes row is 3, an empty row, which takes up the spare height and keeps the
  // boxes at the top.
  measureLayout->setRowStretch(row, 1);
  ShowPic->addWidget(measurePage);

  BtnPreStep = new QPushButton(QStringLiteral("上一步"), this);
  BtnTest = new QPushButton(QStringLiteral("打印测试"), this);
  BtnNextStep = new QPushButton(QStringLiteral("下一步"), this);
  BtnCancel = new QPushButton(QStringLiteral("取  消"), this);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  for (QPushButton* button : {BtnPreStep, BtnTest, BtnNextStep, BtnCancel}) {
    button->setAutoDefault(false);
    buttons->addWidget(button);
  }
  // The wizard opens on page 0, which has no page before it and nothing to test.
  BtnPreStep->hide();
  BtnTest->hide();
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(ShowPic, 1);
  layout->addLayout(buttons);
  resize(560, 300);
  connect(BtnNextStep, &QPushButton::clicked, this, &Frm系统管理_打印方案_子项::NextStep);
  connect(BtnPreStep, &QPushButton::clicked, this, &Frm系统管理_打印方案_子项::PreStep);
  connect(BtnTest, &QPushButton::clicked, this, &Frm系统管理_打印方案_子项::Test);
  connect(BtnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

Frm系统管理_打印方案_子项::~Frm系统管理_打印方案_子项() {
  if (db_) db_->Close();
}

void Frm系统管理_打印方案_子项::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // A dialog can get more than one show event, for example when it is hidden and shown again.
  // Without this guard the wizard would jump back to its first page and refill the printer list,
  // losing the choice made.
  if (activated_) return;
  activated_ = true;
  ShowPage(0);
  SComboBox1->Clear();
  // The caption decides the mode, so it must match the text AddScheme passes, character for
  // character. With any other caption the printer being modified is preselected.
  const bool adding = windowTitle() == QStringLiteral("添加打印方案");
  const QString wanted = adding ? print::Printer::Current().DeviceName : modifiedPrinter_;
  for (const print::PrinterInfo& printer : print::Printers()) {
    SComboBox1->AddItem(printer.DeviceName, 0, QString());
    // The item just added is the last one, so its index is the count less one: the third printer
    // gets index 2. If the wanted printer is not installed, no index is set here.
    if (printer.DeviceName == wanted) SComboBox1->SetListIndex(int16_t(SComboBox1->ListCount() - 1));
  }
}

void Frm系统管理_打印方案_子项::ShowPage(int page) { ShowPic->setCurrentIndex(page); }

void Frm系统管理_打印方案_子项::NextStep() {
  BtnPreStep->show();
  const int page = ShowPic->currentIndex();
  // Moves on one page until the last. From page 2 it goes to 3 and shows 打印测试; from 3 it goes to
  // 4, hides that button and turns the caption into 完成. A click on page 4 falls through to Save.
  if (page < 4) {
    ShowPage(page + 1);
    BtnNextStep->setText(page + 1 == 4 ? QStringLiteral("完成") : QStringLiteral("下一步"));
    BtnTest->setVisible(page + 1 == 3);
    return;
  }
  Save();
}

void Frm系统管理_打印方案_子项::PreStep() {
  // The buttons are first put in the state of a middle page, then corrected below for the page
  // reached: from 4 back to 3 打印测试 appears again, and from 1 back to 0 上一步 goes away.
  BtnNextStep->setText(QStringLiteral("下一步"));
  BtnPreStep->show();
  BtnTest->hide();
  const int page = ShowPic->currentIndex();
  if (page == 0) return;
  ShowPage(page - 1);
  if (page == 1) BtnPreStep->hide();
  if (page == 4) BtnTest->show();
}

void Frm系统管理_打印方案_子项::Test() {
  const QString name = SComboBox1->Text();
  if (name.isEmpty()) {
    ui::MsgBox(QStringLiteral("请选择打印机！"), ui::vbExclamation);
    return;
  }
  // The printer is selected before the page is printed, and only a test page that reports success
  // counts for Save's question.
  print::Printer::Select(name);
  if (PrintTestPage()) TestPrinted = true;
}

void Frm系统管理_打印方案_子项::Save() {
  // The last step stores the scheme: it asks the right, the wizard staying on its page.
  if (frame::CommandRefused(*db_, frame::kPrintSchemeWizardCommands, QStringLiteral("完成"))) return;
  // The boxes are judged before the question about the test print: a refused distance stops the
  // command whatever the answer would have been.
  // Each distance as typed, within the 0 to 100 mm its up-down runs.
  const automation::BoxNumber top =
      automation::ReadBoxNumber(TopEdit->text(), kMarginRange, QStringLiteral("顶边距"), QStringLiteral("顶边距非数字或为空！"));
  // Every refusal in this method returns without accept, so the wizard stays open with what was
  // typed and the user can correct it.
  if (!top) {
    ui::MsgBox(top.refusal, ui::vbExclamation);
    return;
  }
  const automation::BoxNumber left =
      automation::ReadBoxNumber(LeftEdit->text(), kMarginRange, QStringLiteral("左边距"), QStringLiteral("左边距非数字或为空！"));
  if (!left) {
    ui::MsgBox(left.refusal, ui::vbExclamation);
    return;
  }
  const QString name = SComboBox1->Text();
  if (name.isEmpty()) {
    ui::MsgBox(QStringLiteral("请选择打印机！"), ui::vbExclamation);
    return;
  }
  // The question is put only while no test page has been printed. 否 returns to the wizard, from
  // where the user can step back to page 3 and print one.
  if (!TestPrinted &&
      ui::MsgBox(QStringLiteral("系统检测到尚未进行打印测试，打印测试结果将直观的确定物理页边距，是否继续而不进行打印测试？"),
                 ui::vbQuestion | ui::vbYesNo) == ui::vbNo)
    return;
  // The scheme is stored under the printer now shown in the box. accept closes the wizard only
  // after that, and the list window then reloads and shows the result.
  SaveScheme(*db_, name, top.toDouble(), left.toDouble());
  accept();
}

void RegisterPrintingWindows() {
  // This must run before anything calls the opener. The window lives on the stack for one modal
  // run, so each call builds a fresh list; without a main frame it opens with no parent.
  library::Openers().printSchemes = [] {
    Frm系统管理_打印方案 window(frame::MDIFrm::Exists() ? &frame::MDIFrm::Instance() : nullptr);
    window.exec();
  };
}

}  // namespace printing
