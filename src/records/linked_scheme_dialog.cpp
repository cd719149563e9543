/*
 * Edits which elements of one bill template are linked to which elements of another, as rows of
 * name pairs stored per source and target template. The source comes from the window title, and
 * the target is whatever the combo box holds. The first show fills the target list and the combo
 * box; a click in the list loads that target's pairs, and a click on a cell lays a drop-down over
 * it. Changing a pair, or adding or deleting a row, sets schemeEdited_, without which
 * SaveLinkScheme does nothing.
 */
#include "records/linked_scheme_dialog.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QVBoxLayout>

#include "frame/guarded_call.h"
#include "frame/mdi_frame.h"
#include "platform/data/ado_constants.h"
#include "platform/data/connection.h"
#include "platform/ui/message_box.h"
#include "platform/ui/program_resources.h"
#include "records/record_caption.h"

namespace records {

Frm票据打印_关联方案::Frm票据打印_关联方案(QWidget* parent) : QDialog(parent) {
  setModal(true);
  setWindowIcon(QIcon(ui::BinFile(QStringLiteral("MyIcon.ico"))));
  // One connection serves the dialog for its whole life. The cursor location applies to recordsets
  // opened after it is set, so it comes before the first read.
  connection_ = data::OpenConnection(frame::MDIFrm::Instance().ConStr);
  connection_->CursorLocation = data::adUseClient;
  LblOld = new QLabel(this);
  LblOld->setAccessibleName(QStringLiteral("原票据"));
  CmbNew = new QComboBox(this);
  CmbNew->setAccessibleName(QStringLiteral("关联票据"));
  CmbNew->setMinimumWidth(200);
  ListBox1 = new QListWidget(this);
  ListBox1->setAccessibleName(QStringLiteral("已关联票据"));
  MSHFlexGrid1 = new QTableWidget(0, 2, this);
  MSHFlexGrid1->setAccessibleName(QStringLiteral("关联控件"));
  MSHFlexGrid1->setHorizontalHeaderLabels({QStringLiteral("原票据控件"), QStringLiteral("关联目的控件")});
  MSHFlexGrid1->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
  // With typing switched off, cell texts change only through SComboBox1, which keeps them to the
  // names LinkableElements offers.
  MSHFlexGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
  MSHFlexGrid1->setSelectionBehavior(QAbstractItemView::SelectItems);
  MSHFlexGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
  // A child of the viewport, not of the dialog, so that the item rectangle used in EditCell is
  // already in its coordinates.
  SComboBox1 = new QComboBox(MSHFlexGrid1->viewport());
  SComboBox1->setAccessibleName(QStringLiteral("控件"));
  SComboBox1->hide();
  BtnAddRow = new QPushButton(QStringLiteral("↑"), this);
  BtnAddRow->setToolTip(QStringLiteral("增加一行"));
  BtnAddRow->setAccessibleName(QStringLiteral("增加一行"));
  BtnDelRow = new QPushButton(QStringLiteral("↓"), this);
  BtnDelRow->setToolTip(QStringLiteral("删除一行"));
  BtnDelRow->setAccessibleName(QStringLiteral("删除一行"));
  BtnNew = new QPushButton(QStringLiteral("创建关系"), this);
  BtnDel = new QPushButton(QStringLiteral("删除关系"), this);
  BtnOK = new QPushButton(QStringLiteral("确  定"), this);
  BtnCancel = new QPushButton(QStringLiteral("取  消"), this);

  auto* top = new QGridLayout;
  top->addWidget(new QLabel(QStringLiteral("原票据："), this), 0, 0);
  top->addWidget(LblOld, 0, 1);
  top->addWidget(new QLabel(QStringLiteral("关联票据："), this), 1, 0);
  top->addWidget(CmbNew, 1, 1);
  top->setColumnStretch(1, 1);
  auto* left = new QVBoxLayout;
  left->addWidget(new QLabel(QStringLiteral("已关联票据："), this));
  left->addWidget(ListBox1);
  left->addWidget(BtnNew);
  left->addWidget(BtnDel);
  auto* rows = new QHBoxLayout;
  rows->addWidget(BtnAddRow);
  rows->addWidget(BtnDelRow);
  rows->addStretch();
  rows->addWidget(BtnOK);
  rows->addWidget(BtnCancel);
  auto* right = new QVBoxLayout;
  right->addWidget(MSHFlexGrid1);
  right->addLayout(rows);
  auto* body = new QHBoxLayout;
  body->addLayout(left, 1);
  body->addLayout(right, 3);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addLayout(body);
  resize(720, 420);

  // Handlers that reach the database run under Guarded or GuardedSlot; those that only change
  // widgets and flags are connected directly. Keep to this when adding one.
  connect(ListBox1, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
    frame::Guarded([=, this] { SelectEntry(item->text()); });
  });
  connect(MSHFlexGrid1, &QTableWidget::cellClicked, this, [this](int row, int col) { frame::Guarded([=, this] { EditCell(row, col); }); });
  // Moving to another cell closes the editor before the click that follows opens it there.
  connect(MSHFlexGrid1, &QTableWidget::currentCellChanged, this, [this] { SComboBox1->hide(); });
  // The activated signal comes from a choice by the user, not from code that fills the box, so
  // opening the editor does not write to the cell.
  connect(SComboBox1, &QComboBox::activated, this, [this] { CellChosen(); });
  connect(BtnAddRow, &QPushButton::clicked, this, [this] { AddRow(); });
  connect(BtnDelRow, &QPushButton::clicked, this, [this] { DelRow(); });
  connect(BtnNew, &QPushButton::clicked, this, frame::GuardedSlot([this] { SaveLinkScheme(); }));
  connect(BtnDel, &QPushButton::clicked, this, frame::GuardedSlot([this] { DeleteScheme(); }));
  connect(BtnOK, &QPushButton::clicked, this, frame::GuardedSlot([this] { Confirm(); }));
  connect(BtnCancel, &QPushButton::clicked, this, [this] { Cancel(); });
}

Frm票据打印_关联方案::~Frm票据打印_关联方案() = default;

// The caller must set the window title before the dialog is shown, because every read and write of
// a scheme takes the source template from it.
QString Frm票据打印_关联方案::Source() const { return TemplateOf(windowTitle()); }
QString Frm票据打印_关联方案::Target() const { return CmbNew->currentText(); }

// Each row gives a pair, a blank one included, so the result is empty only when the grid has no
// rows. A cell without an item reads as empty text.
std::vector<LinkPair> Frm票据打印_关联方案::Pairs() const {
  std::vector<LinkPair> pairs;
  const auto text = [this](int row, int col) {
    const QTableWidgetItem* item = MSHFlexGrid1->item(row, col);
    return item ? item->text() : QString();
  };
  for (int row = 0; row < MSHFlexGrid1->rowCount(); ++row) pairs.push_back({text(row, 0), text(row, 1)});
  return pairs;
}

void Frm票据打印_关联方案::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // A dialog can be shown more than once; the flag keeps a second show from reloading the lists.
  if (!activated_) frame::Guarded([this] { Form_Activate(); });
}

void Frm票据打印_关联方案::Form_Activate() {
  activated_ = true;
  LblOld->setText(Source());
  ListBox1->clear();
  ListBox1->addItems(LinkedTargets(*connection_, Source()));
  const QSignalBlocker quiet(CmbNew);
  CmbNew->clear();
  CmbNew->addItems(TargetTemplates(*connection_, Source()));
  // No target is chosen at first, which makes Target() empty and so keeps SaveLinkScheme from
  // storing anything.
  CmbNew->setCurrentIndex(-1);
}

void Frm票据打印_关联方案::SelectEntry(const QString& entry) {
  if (!TemplateExists(*connection_, entry)) return;  // a target that is gone is not loaded
  // The combo box is set first because LoadLinkScheme takes the target from it.
  CmbNew->setCurrentIndex(CmbNew->findText(entry));
  LoadLinkScheme();
}

void Frm票据打印_关联方案::LoadLinkScheme() {
  const QList<QListWidgetItem*> entries = ListBox1->findItems(Target(), Qt::MatchExactly);
  // Keeps the list's current entry in step with the loaded scheme, since DeleteScheme works on the
  // current entry. It sends no itemClicked, so SelectEntry is not entered again.
  if (!entries.isEmpty()) ListBox1->setCurrentItem(entries.front());
  SComboBox1->hide();
  MSHFlexGrid1->setRowCount(0);
  for (const LinkPair& pair : ReadLinkScheme(*connection_, Source(), Target())) {
    const int row = MSHFlexGrid1->rowCount();
    MSHFlexGrid1->insertRow(row);
    MSHFlexGrid1->setItem(row, 0, new QTableWidgetItem(pair.source));
    MSHFlexGrid1->setItem(row, 1, new QTableWidgetItem(pair.target));
  }
}

void Frm票据打印_关联方案::EditCell(int row, int col) {
  if (row < 0 || col < 0) return;
  // The left column offers the source template's elements, the right column the target's. The cell
  // is remembered for CellChosen, which gets no position from the signal.
  const QString templateName = col == 0 ? Source() : Target();
  editRow_ = row;
  editCol_ = col;
  const QSignalBlocker quiet(SComboBox1);
  SComboBox1->clear();
  SComboBox1->addItems(LinkableElements(*connection_, templateName));
  const QTableWidgetItem* item = MSHFlexGrid1->item(row, col);
  // A text that is not among the linkable elements gives index -1: the box opens with nothing
  // chosen, and the cell keeps its text until the user picks one.
  SComboBox1->setCurrentIndex(SComboBox1->findText(item ? item->text() : QString()));
  SComboBox1->setGeometry(MSHFlexGrid1->visualItemRect(MSHFlexGrid1->item(row, col)).adjusted(1, 1, -1, -1));
  SComboBox1->show();
  SComboBox1->setFocus();
}

void Frm票据打印_关联方案::CellChosen() {
  // The remembered row may be gone by now: with row 2 remembered and only two rows left, there is
  // no cell to write to.
  if (editRow_ < 0 || editRow_ >= MSHFlexGrid1->rowCount()) return;
  QTableWidgetItem* item = MSHFlexGrid1->item(editRow_, editCol_);
  if (!item) MSHFlexGrid1->setItem(editRow_, editCol_, item = new QTableWidgetItem);
  // A changed pair is a changed scheme: 确  定 stores it.
  if (item->text() != SComboBox1->currentText()) schemeEdited_ = true;
  item->setText(SComboBox1->currentText());
  SComboBox1->hide();
}

void Frm票据打印_关联方案::AddRow() {
  const int row = MSHFlexGrid1->rowCount();
  MSHFlexGrid1->insertRow(row);
  // Both cells get an empty item at once, because EditCell needs an item to find the cell's
  // rectangle.
  MSHFlexGrid1->setItem(row, 0, new QTableWidgetItem);
  MSHFlexGrid1->setItem(row, 1, new QTableWidgetItem);
  schemeEdited_ = true;
}

void Frm票据打印_关联方案::DelRow() {
  const int row = MSHFlexGrid1->currentRow();
  if (row < 0) return;
  // The editor floats over the grid and would otherwise stay open over whatever row moves up. The
  // removal touches only the grid; the stored scheme changes when SaveLinkScheme runs.
  SComboBox1->hide();
  MSHFlexGrid1->removeRow(row);
  DialogResult = true;
  schemeEdited_ = true;
}

void Frm票据打印_关联方案::SaveLinkScheme() {
  const QString target = Target();
  if (target.isEmpty() || !schemeEdited_) return;
  const std::vector<LinkPair> pairs = Pairs();
  const QString overwrite = QStringLiteral("票据\"%1\"已设置关联控件，是否覆盖？").arg(target);
  // Taken before storing, because it decides two things: whether the user is asked about
  // overwriting, and whether the target is added to the list afterwards, so that it is not listed
  // twice.
  const bool listed = !ListBox1->findItems(target, Qt::MatchExactly).isEmpty();
  // A grid without rows means the scheme is to be removed, so after a confirmation it is deleted
  // and the kind check is skipped.
  if (pairs.empty()) {
    if (ui::MsgBox(overwrite, ui::vbQuestion | ui::vbYesNo) == ui::vbNo) return;
    DeleteLinkScheme(*connection_, Source(), target);
    return;
  }
  // Checked before the overwrite question and the write, so a mismatch leaves the stored scheme as
  // it was.
  if (KindsMismatch(*connection_, Source(), target, pairs)) {
    ui::MsgBox(QStringLiteral("关联控件类型不匹配！"), ui::vbExclamation);
    return;
  }
  ListBox1->setFocus();
  if (listed && ui::MsgBox(overwrite, ui::vbQuestion | ui::vbYesNo) == ui::vbNo) return;
  StoreLinkScheme(*connection_, Source(), target, pairs);
  if (!listed) ListBox1->addItem(target);
}

void Frm票据打印_关联方案::DeleteScheme() {
  QListWidgetItem* entry = ListBox1->currentItem();
  if (!entry) return;
  if (ui::MsgBox(QStringLiteral("确定删除关联方案\"%1\"吗？").arg(entry->text()), ui::vbQuestion | ui::vbOKCancel) != ui::vbOK) return;
  DeleteLinkScheme(*connection_, Source(), entry->text());
  // Deleting a list item also takes it out of its list widget. The text is read for the database
  // call first, as the pointer is dead after this.
  delete entry;
  SComboBox1->hide();
  MSHFlexGrid1->setRowCount(0);
  DialogResult = true;
}

void Frm票据打印_关联方案::Confirm() {
  // An element chosen in the cell editor counts even when the editor is still open.
  if (!SComboBox1->isHidden() && SComboBox1->currentIndex() >= 0) CellChosen();
  // Comes after the open editor is taken over, since CellChosen may be what sets schemeEdited_. An
  // editor with nothing chosen is passed over, so it does not blank its cell.
  SaveLinkScheme();
  DialogResult = true;
  schemeEdited_ = false;
  accept();
}

void Frm票据打印_关联方案::Cancel() {
  // Overrides a true that DelRow or DeleteScheme may have set earlier.
  DialogResult = false;
  reject();
}

}  // namespace records
