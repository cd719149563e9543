/*
 * Edits one lookup table through a BasicDataList whose changes stay in a batch until SaveChanges.
 * The edit slots first ask Refused; the methods behind them change list_ and then mirror the
 * result in ListBox1, so a row number means the same item in both. DataChanged marks an unsaved
 * batch, and closing_ tells MayClose that the decision to close is already made. Cancel, Esc and
 * the window's close box all meet in closeEvent, while 确定 saves and accepts directly.
 */
#include "cashier/basic_data_dialog.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>

#include "cashier/filter_dialogs.h"
#include "cashier/ledger_window.h"
#include "frame/guarded_call.h"
#include "frame/mdi_frame.h"
#include "frame/right_commands.h"
#include "library/window_openers.h"
#include "platform/data/connection.h"
#include "platform/data/data_error.h"
#include "platform/ui/input_box.h"
#include "platform/ui/message_box.h"

namespace cashier {

Frm公共_基础资料::Frm公共_基础资料(QWidget* parent) : QDialog(parent) {
  frame::SetFormIcon(this);
  // LoadCaption serves as both the window title and the table name, so it must be set before the
  // dialog is constructed.
  const QString table = frame::MDIFrm::Instance().LoadCaption;
  setWindowTitle(table);
  ListBox1 = new QListWidget(this);
  ListBox1->setAccessibleName(QStringLiteral("ListBox1"));
  const auto button = [this](const QString& caption, const QString& name) {
    auto* b = new QPushButton(caption, this);
    b->setAccessibleName(name);
    return b;
  };
  BtnAdd = button(QStringLiteral("新增"), QStringLiteral("新增"));
  BtnModify = button(QStringLiteral("修改"), QStringLiteral("修改"));
  BtnDel = button(QStringLiteral("删除"), QStringLiteral("删除"));
  BtnUp = button(QStringLiteral("↑"), QStringLiteral("上移"));
  BtnDown = button(QStringLiteral("↓"), QStringLiteral("下移"));
  BtnOK = button(QStringLiteral("确  定"), QStringLiteral("确定"));
  BtnCancel = button(QStringLiteral("取  消"), QStringLiteral("取消"));
  auto* layout = new QGridLayout(this);
  layout->addWidget(ListBox1, 0, 0, 7, 1);
  // The five edit buttons take rows 0 to 4 and the stretch row 5; the list spans rows 0 to 6,
  // which leaves row 7 for 确定 and 取消.
  int row = 0;
  for (QPushButton* b : {BtnAdd, BtnModify, BtnDel, BtnUp, BtnDown}) layout->addWidget(b, row++, 1);
  layout->setRowStretch(row++, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(BtnOK);
  buttons->addWidget(BtnCancel);
  layout->addLayout(buttons, 7, 0, 1, 2);
  resize(360, 320);

  connection_ = data::OpenConnection(frame::MDIFrm::Instance().ConStr);
  list_ = std::make_unique<BasicDataList>(connection_, table);
  FillList();
  // Connected after FillList, which sets the buttons itself once the list is filled.
  connect(ListBox1, &QListWidget::currentRowChanged, this, [this] { SetButtons(); });
  // Each change of the list asks the right to the table the dialog stores, before it is made.
  connect(BtnAdd, &QPushButton::clicked, this, frame::GuardedSlot([this] { if (!Refused(QStringLiteral("新增"))) Add(); }));
  connect(BtnModify, &QPushButton::clicked, this, frame::GuardedSlot([this] { if (!Refused(QStringLiteral("修改"))) Modify(); }));
  connect(BtnDel, &QPushButton::clicked, this, frame::GuardedSlot([this] { if (!Refused(QStringLiteral("删除"))) Delete(); }));
  connect(BtnUp, &QPushButton::clicked, this, frame::GuardedSlot([this] { if (!Refused(QStringLiteral("↑"))) Move(-1); }));
  connect(BtnDown, &QPushButton::clicked, this, frame::GuardedSlot([this] { if (!Refused(QStringLiteral("↓"))) Move(+1); }));
  connect(BtnOK, &QPushButton::clicked, this, frame::GuardedSlot([this] {
            if (SaveChanges()) {
              // Set before accept() so that a close event arriving from here on passes MayClose
              // without a question. When saving fails, the dialog stays open with its batch.
              closing_ = true;
              accept();
            }
          }));
  connect(BtnCancel, &QPushButton::clicked, this, [this] { close(); });
}

Frm公共_基础资料::~Frm公共_基础资料() {
  if (connection_ && connection_->State() == data::adStateOpen) connection_->Close();
}

void Frm公共_基础资料::FillList() {
  ListBox1->clear();
  ListBox1->addItems(list_->Items());
  if (ListBox1->count() > 0) ListBox1->setCurrentRow(0);
  SetButtons();
}

void Frm公共_基础资料::SetButtons() {
  // With three items, row 0 can only go down (0 < 2) and row 2 only up; a single item can do
  // neither. An empty list has current row -1, which disables all four buttons.
  const int count = ListBox1->count(), p = ListBox1->currentRow();
  const bool any = count > 0 && p >= 0;
  BtnDel->setEnabled(any);
  BtnModify->setEnabled(any);
  BtnUp->setEnabled(any && p > 0);
  BtnDown->setEnabled(any && p < count - 1);
}

void Frm公共_基础资料::Select(int position) {
  ListBox1->setCurrentRow(position);
  // setCurrentRow signals nothing when that row is already current, although the number of items
  // may have changed, so the buttons are set again here.
  SetButtons();
}

void Frm公共_基础资料::Add() {
  const QString answer = ui::InputBox(windowTitle() + QStringLiteral("："), QStringLiteral("新增"));
  const int position = list_->Add(answer);
  // An empty answer gives -1 and adds no row to the list box.
  if (position >= 0) {
    ListBox1->addItem(answer);
    Select(position);
  }
  DataChanged = true;
}

void Frm公共_基础资料::Modify() {
  const int p = ListBox1->currentRow();
  if (p < 0) return;
  const QString answer = ui::InputBox(windowTitle() + QStringLiteral("："), QStringLiteral("修改"), list_->Items().at(p));
  list_->Rename(p, answer);
  // The text is read back from list_ because Rename keeps the old name when the answer is empty.
  ListBox1->item(p)->setText(list_->Items().at(p));
  DataChanged = true;
}

void Frm公共_基础资料::Delete() {
  const int p = ListBox1->currentRow();
  if (p < 0) return;
  list_->Remove(p);
  delete ListBox1->takeItem(p);
  // The item that slid into the gap is selected, or the last one: after deleting row 2 of three,
  // min(2, 1) selects row 1. Deleting the only item gives -1, no selection.
  Select(std::min(p, ListBox1->count() - 1));
  DataChanged = true;
}

void Frm公共_基础资料::Move(int step) {
  const int p = ListBox1->currentRow();
  if (p < 0) return;
  const int target = list_->Move(p, step);
  // Two items have changed places, so the texts are copied again from list_; at either end of the
  // list Move returns p and the texts stay the same.
  for (int i = 0; i < ListBox1->count(); ++i) ListBox1->item(i)->setText(list_->Items().at(i));
  Select(target);
  DataChanged = true;
}

bool Frm公共_基础资料::Refused(const QString& command) {
  return frame::CommandRefused(*connection_, frame::kBasicDataCommands, command);
}

bool Frm公共_基础资料::SaveChanges() {
  // 确定 and the closing question's 是 store the list.
  if (Refused(QStringLiteral("确定"))) return false;
  try {
    list_->Save();
  } catch (const data::DataError& error) {
    ui::MsgBox(QStringLiteral("保存失败：") + error.description(), ui::vbCritical);
    // DataChanged stays true, so closing after a failed save still asks.
    return false;
  }
  DataChanged = false;
  return true;
}

bool Frm公共_基础资料::MayClose() {
  if (closing_ || !DataChanged) return true;
  const int answer = ui::MsgBox(QStringLiteral("是否保存对数据更改？"), ui::vbInformation | ui::vbYesNoCancel);
  if (answer == ui::vbCancel) return false;
  if (answer == ui::vbYes) return SaveChanges();
  // Reached by 否: the batch is left unsaved and goes away with the dialog.
  DataChanged = false;
  return true;
}

void Frm公共_基础资料::closeEvent(QCloseEvent* event) {
  bool close = true;
  frame::Guarded([&] { close = MayClose(); });
  if (close) {
    closing_ = true;
    event->accept();
    // The base class's reject is called by name; this class's own reject calls close() and would
    // lead back into this event.
    QDialog::reject();
  } else {
    event->ignore();
  }
}

// Esc reaches a dialog as reject(), so passing it to close() puts the same question about unsaved
// changes.
void Frm公共_基础资料::reject() { close(); }

void OpenBasicData(const QString& table) {
  frame::MDIFrm& frame = frame::MDIFrm::Instance();
  frame.LoadCaption = table;
  Frm公共_基础资料 dialog(&frame);
  dialog.exec();
}

void RegisterCashierWindows() {
  library::Openers().basicData = [](const QString& table) { frame::Guarded([&] { OpenBasicData(table); }); };
  // The result stays false unless RunLedgerFilter returns true, so a filter that ends in an error
  // counts as not confirmed.
  library::Openers().cashierFilter = [](const QString& caption) {
    bool confirmed = false;
    frame::Guarded([&] { confirmed = RunLedgerFilter(caption, &frame::MDIFrm::Instance()); });
    return confirmed;
  };
  library::Openers().cashierBook = [](const QString& caption) { frame::Guarded([&] { OpenCashierBook(caption); }); };
}

}  // namespace cashier
