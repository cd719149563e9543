/*
 * Lets the user edit the status colours in a two-column grid. The constructor opens the
 * connection, reads the rows and wires the buttons; the same connection serves the later save.
 * From then on the grid itself is the working copy: picking a colour and restoring defaults both
 * go through ShowColour, and Save collects the cells with Shown. Cancelling therefore has nothing
 * to undo.
 */
#include "records/status_colours_dialog.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "frame/guarded_call.h"
#include "frame/mdi_frame.h"
#include "frame/right_commands.h"
#include "platform/data/ado_constants.h"
#include "platform/data/connection.h"
#include "platform/ui/choice_dialogs.h"
#include "platform/ui/program_resources.h"

namespace records {

namespace {
// Holds the BGR number in the colour cell, beside the background painted from it, so that reading
// back needs no conversion from a brush.
constexpr int kColourRole = Qt::UserRole + 1;
}

Frm票据管理_状态属性::Frm票据管理_状态属性(QWidget* parent) : QDialog(parent) {
  setModal(true);
  setWindowTitle(QStringLiteral("状态属性"));
  setWindowIcon(QIcon(ui::BinFile(QStringLiteral("MyIcon.ico"))));
  connection_ = data::OpenConnection(frame::MDIFrm::Instance().ConStr);
  connection_->CursorLocation = data::adUseClient;
  fpSpread1 = new QTableWidget(this);
  fpSpread1->setAccessibleName(QStringLiteral("状态颜色"));
  fpSpread1->setColumnCount(2);
  fpSpread1->setHorizontalHeaderLabels({QStringLiteral("状态名称"), QStringLiteral("状态颜色")});
  fpSpread1->setEditTriggers(QAbstractItemView::NoEditTriggers);
  fpSpread1->setSelectionMode(QAbstractItemView::NoSelection);
  fpSpread1->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
  fpSpread1->setToolTip(QStringLiteral("双击选择颜色"));
  BtnRestore = new QPushButton(QStringLiteral("恢复默认值"), this);
  BtnOK = new QPushButton(QStringLiteral("确  定"), this);
  BtnCancel = new QPushButton(QStringLiteral("取  消"), this);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(BtnRestore);
  buttons->addStretch();
  buttons->addWidget(BtnOK);
  buttons->addWidget(BtnCancel);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(fpSpread1);
  layout->addLayout(buttons);
  resize(360, 300);

  const std::vector<StatusColour> colours = ReadStatusColours(*connection_);
  fpSpread1->setRowCount(int(colours.size()));
  for (int row = 0; row < int(colours.size()); ++row) {
    fpSpread1->setItem(row, 0, new QTableWidgetItem(colours[size_t(row)].name));
    // The empty item must be in place before ShowColour, which fetches it from the grid and uses
    // it without a null check.
    fpSpread1->setItem(row, 1, new QTableWidgetItem);
    ShowColour(row, colours[size_t(row)].colour);
  }
  // The column is ignored, so a double-click on the name opens the colour dialog as well. The row
  // is captured by value.
  connect(fpSpread1, &QTableWidget::cellDoubleClicked, this, [this](int row, int) { frame::Guarded([=, this] { PickColour(row); }); });
  connect(BtnRestore, &QPushButton::clicked, this, [this] { RestoreDefaults(); });
  connect(BtnOK, &QPushButton::clicked, this, frame::GuardedSlot([this] { Save(); }));
  connect(BtnCancel, &QPushButton::clicked, this, [this] { reject(); });
}

Frm票据管理_状态属性::~Frm票据管理_状态属性() = default;

// Sets number and background together; changing one without the other would save a colour the user
// does not see.
void Frm票据管理_状态属性::ShowColour(int row, int64_t bgr) {
  QTableWidgetItem* cell = fpSpread1->item(row, 1);
  cell->setData(kColourRole, qlonglong(bgr));
  cell->setBackground(ColourOfBgr(bgr));
}

std::vector<StatusColour> Frm票据管理_状态属性::Shown() const {
  std::vector<StatusColour> colours;
  for (int row = 0; row < fpSpread1->rowCount(); ++row)
    colours.push_back({fpSpread1->item(row, 0)->text(), int64_t(fpSpread1->item(row, 1)->data(kColourRole).toLongLong())});
  return colours;
}

void Frm票据管理_状态属性::PickColour(int row) {
  if (row < 0 || row >= fpSpread1->rowCount()) return;
  const int64_t current = fpSpread1->item(row, 1)->data(kColourRole).toLongLong();
  // When no colour is chosen the cell keeps the one it had.
  if (const std::optional<QColor> chosen = ui::ChooseColor(ColourOfBgr(current))) ShowColour(row, BgrOfColour(*chosen));
}

void Frm票据管理_状态属性::RestoreDefaults() {
  const auto& defaults = DefaultStatusColours();
  // Bounded by both counts: with four rows only the first four defaults are used, and with eight
  // the last two rows keep their colours.
  for (int row = 0; row < fpSpread1->rowCount() && row < int(defaults.size()); ++row) ShowColour(row, defaults[size_t(row)]);
}

void Frm票据管理_状态属性::Save() {
  // The rights check comes before the write, and a refusal leaves the dialog open with its
  // colours.
  if (frame::CommandRefused(*connection_, frame::kStatusColourCommands, QStringLiteral("确定"))) return;
  SaveStatusColours(*connection_, Shown());
  // Reached only when the save did not throw, so an accepted dialog means the colours were
  // written.
  accept();
}

}  // namespace records
