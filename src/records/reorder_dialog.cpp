/*
 * Lets the user move list entries up and down and stores the new order in the database. The list
 * is filled on each show, moves change only the list widget and set changed_, and SaveOrder writes
 * all names in one call. Every way of closing passes through done, which asks about unsaved moves.
 * Callers should read DialogResult and ResultItem, because the question in done can still turn a
 * cancel into a save.
 */
#include "records/reorder_dialog.h"

#include <QApplication>
#include <QDir>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "frame/guarded_call.h"
#include "frame/mdi_frame.h"
#include "platform/data/ado_constants.h"
#include "platform/data/connection.h"
#include "platform/system/program_folder.h"
#include "platform/ui/message_box.h"
#include "records/data_table_store.h"

namespace records {

Frm票据打印_重排票夹::Frm票据打印_重排票夹(QWidget* parent)
    : QDialog(parent),
      ListBox1(new QListWidget(this)),
      BtnUp(new QPushButton(QStringLiteral("↑"), this)),
      BtnDown(new QPushButton(QStringLiteral("↓"), this)),
      BtnOK(new QPushButton(QStringLiteral("确  定"), this)),
      BtnCancel(new QPushButton(QStringLiteral("取  消"), this)) {
  setObjectName(QStringLiteral("Frm票据打印_重排票夹"));
  setWindowTitle(QStringLiteral("重排票夹"));
  setWindowIcon(QIcon(QDir(system_layer::ProgramFolder()).filePath(QStringLiteral("Bin/MyIcon.ico"))));
  ListBox1->setObjectName(QStringLiteral("ListBox1"));
  ListBox1->setAccessibleName(QStringLiteral("ListBox1"));
  for (QPushButton* button : {BtnUp, BtnDown, BtnOK, BtnCancel}) button->setAccessibleName(button->text());
  BtnUp->setEnabled(false);
  BtnDown->setEnabled(false);
  auto* side = new QVBoxLayout;
  side->addWidget(BtnUp);
  side->addWidget(BtnDown);
  side->addStretch();
  side->addWidget(BtnOK);
  side->addWidget(BtnCancel);
  auto* layout = new QHBoxLayout(this);
  layout->addWidget(ListBox1, 1);
  layout->addLayout(side);
  resize(320, 300);

  connect(ListBox1, &QListWidget::currentRowChanged, this, [this](int) { SelectionChanged(); });
  connect(BtnUp, &QPushButton::clicked, this, [this] { MoveUp(); });
  connect(BtnDown, &QPushButton::clicked, this, [this] { MoveDown(); });
  connect(BtnOK, &QPushButton::clicked, this, [this] {
    frame::Guarded([this] {
      // accept comes second, so an exception from SaveOrder leaves the dialog open.
      SaveOrder();
      accept();
    });
  });
  connect(BtnCancel, &QPushButton::clicked, this, [this] {
    // reject leads to done, where answering Yes to the question saves and sets DialogResult back
    // to true.
    DialogResult = false;
    reject();
  });
}

// The window title selects what is being ordered, so it must be set before the dialog is shown and
// not altered while it is open.
bool Frm票据打印_重排票夹::Folders() const { return windowTitle() == QStringLiteral("重排票夹"); }

void Frm票据打印_重排票夹::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  frame::Guarded([this] { Fill(); });
}

void Frm票据打印_重排票夹::Fill() {
  ListBox1->clear();
  ResultItem.clear();
  auto account = data::OpenConnection(frame::MDIFrm::Instance().ConStr);
  ListBox1->addItems(ReadOrderList(*account, Folders()));
  // Starts with no row selected, so both arrows are off until the user picks one.
  ListBox1->setCurrentRow(-1);
  BtnUp->setEnabled(false);
  BtnDown->setEnabled(false);
}

// Up needs a row above and Down a row below; with no selection the row is -1 and both are
// disabled.
void Frm票据打印_重排票夹::SelectionChanged() {
  const int row = ListBox1->currentRow();
  BtnUp->setEnabled(row > 0);
  BtnDown->setEnabled(row >= 0 && row < ListBox1->count() - 1);
}

// takeItem hands the item over and insertItem gives it back to the list. The target counts after
// the removal: moving row 2 to 3 puts it behind the entry that was row 3. Selecting the new row
// lets the same entry be moved again at once.
void Frm票据打印_重排票夹::MoveTo(int from, int to) {
  QListWidgetItem* item = ListBox1->takeItem(from);
  ListBox1->insertItem(to, item);
  ListBox1->setCurrentRow(to);
  changed_ = true;
}

void Frm票据打印_重排票夹::MoveUp() {
  const int row = ListBox1->currentRow();
  if (row >= 1) MoveTo(row, row - 1);
}

void Frm票据打印_重排票夹::MoveDown() {
  const int row = ListBox1->currentRow();
  if (row >= 0 && row < ListBox1->count() - 1) MoveTo(row, row + 1);
}

void Frm票据打印_重排票夹::SaveOrder() {
  const int row = ListBox1->currentRow();
  // For folders the result is the selected name, otherwise the selected row's 0-based index as
  // text, taken after the moves. Without a selection it is empty.
  ResultItem = row < 0 ? QString() : Folders() ? ListBox1->item(row)->text() : QString::number(row);
  QStringList names;
  for (int i = 0; i < ListBox1->count(); ++i) names << ListBox1->item(i)->text();
  auto account = data::OpenConnection(frame::MDIFrm::Instance().ConStr);
  SaveOrderList(*account, Folders(), names);
  DialogResult = true;
  // Cleared before accept reaches done, which would otherwise ask about moves already stored.
  changed_ = false;
}

void Frm票据打印_重排票夹::done(int result) {
  if (changed_) {
    const int answer = ui::MsgBox(QStringLiteral("是否保存对数据更改？"), ui::vbInformation | ui::vbYesNoCancel);
    if (answer == ui::vbCancel) return;  // the dialog stays open with the moves
    if (answer == ui::vbYes) {
      bool saved = false;
      frame::Guarded([&] {
        SaveOrder();
        saved = true;
      });
      // saved is set only after SaveOrder has returned, so a failed save keeps the dialog open
      // with the moves intact.
      if (!saved) return;
    } else {
      DialogResult = false;
      // Discarding clears the flag as well, so a later close does not ask again.
      changed_ = false;
    }
  }
  QDialog::done(result);
}

bool ReorderFolders(QString& selectedFolder) {
  // An open modal dialog becomes the parent, so this one appears above it; otherwise the main
  // frame is used.
  QWidget* owner = QApplication::activeModalWidget();
  Frm票据打印_重排票夹 dialog(owner ? owner : &frame::MDIFrm::Instance());
  dialog.setWindowTitle(QStringLiteral("重排票夹"));
  dialog.exec();
  // selectedFolder is overwritten even when the result is false, so the caller should check the
  // return value first.
  selectedFolder = dialog.ResultItem;
  return dialog.DialogResult;
}

}  // namespace records
