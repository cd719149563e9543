// Frm票据打印_票据查询: life cycle, record source, grid layout, tree, colours and double-click.
#include "records/stored_bill_window.h"

#include <QCache>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPixmap>
#include <QTableView>

#include "entry/bill_entry_opener.h"
#include "entry/bill_entry_window.h"
#include "frame/guarded_call.h"
#include "frame/mdi_frame.h"
#include "frame/right_commands.h"
#include "frame/rights.h"
#include "library/window_openers.h"
#include "platform/automation/byte_array.h"
#include "platform/data/ado_constants.h"
#include "platform/data/connection.h"
#include "platform/data/held_files.h"
#include "platform/data/jet_types.h"
#include "platform/data/recordset.h"
#include "platform/data/sql_quote.h"
#include "platform/graphics/picture_cache.h"
#include "platform/script/script_control.h"
#include "platform/system/program_folder.h"
#include "platform/ui/command_bars.h"
#include "platform/ui/common_dialog.h"
#include "platform/ui/command_bar.h"
#include "platform/ui/command_bar_control.h"
#include "platform/ui/message_box.h"
#include "platform/ui/record_texts.h"
#include "platform/ui/spread_grid.h"
#include "platform/ui/tree_view.h"
#include "records/category_tree.h"
#include "records/record_caption.h"
#include "records/record_commands.h"
#include "records/record_icons.h"
#include "records/record_source.h"

namespace records {

using automation::Variant;

namespace {

constexpr int kTwips = 15;
constexpr int64_t kHighlight = 0xF8E1C1;  // RGB(193, 225, 248)

QString TextOf(const Variant& value) { return value.isNull() || value.isEmpty() ? QString() : value.toString(); }

ui::SpreadCellFormat FormatOf(const ColumnCellType& type) {
  ui::SpreadCellFormat format;
  switch (type.kind) {
    case ColumnCellType::Text:
      format.type = type.multiLine ? ui::SpreadCellType::MultiLine : ui::SpreadCellType::Edit;
      break;
    case ColumnCellType::Date:
      format.type = ui::SpreadCellType::Date;
      break;
    case ColumnCellType::Number:
      format.type = ui::SpreadCellType::Number;
      format.decimals = type.decimals;
      format.thousands = type.thousands;
      format.range.minimum = kColumnNumberMinimum;
      format.range.maximum = kColumnNumberMaximum;
      break;
    case ColumnCellType::CheckBox:
      format.type = ui::SpreadCellType::CheckBox;
      format.threeState = type.checkType == 1;
      break;
    case ColumnCellType::Picture:
      format.type = ui::SpreadCellType::Picture;
      break;
  }
  return format;
}

QPixmap ProgramPicture(const QString& name) {
  const QImage image = graphics::PictureCache::Instance().Load(QDir(system_layer::ProgramFolder()).filePath(name));
  return QPixmap::fromImage(image);
}

}  // namespace

Frm票据打印_票据查询::Frm票据打印_票据查询(QWidget* parent)
    : QWidget(parent),
      bars_(new ui::CommandBars(this)),
      grid_(new ui::SpreadGrid(this)),
      tree_(new ui::TreeView(this)),
      script_(std::make_unique<script::ScriptControl>()) {
  setObjectName(QStringLiteral("Frm票据打印_票据查询"));
  setAttribute(Qt::WA_DeleteOnClose, false);
  grid_->setObjectName(QStringLiteral("fpSpread1"));
  grid_->setAccessibleName(QStringLiteral("fpSpread1"));
  tree_->setObjectName(QStringLiteral("TreeView1"));
  tree_->setAccessibleName(QStringLiteral("TreeView1"));
  tree_->setHeaderHidden(true);
  tree_->SetImageList(TreeIcons());
  tree_->hide();
  // Cells are typed into where they stand, and blocks of rows are selected as in the extended
  // selection mode.
  grid_->SetOperationMode(ui::SpreadGrid::OperationModeNormal);
  grid_->SetRowColors([this](int row) { return RowColour(row); });
  resize(1000, 600);

  grid_->SetTypingRequest([this](int, int row) {
    bool allowed = false;
    frame::Guarded([&, this] { allowed = TypingAllowed(row); });
    return allowed;
  });
  // A typed cell goes through the one writer: read as its column reads it, the formula run first.
  grid_->SetCellWriter([this](int col, int row, const QString& text) { return WriteCell(col, row, text); });
  connect(grid_, &ui::SpreadGrid::Change, this, [this](int col, int row) { frame::Guarded([=, this] { OnChange(col, row); }); });
  connect(grid_, &ui::SpreadGrid::Click, this, [this](int, int) { frame::Guarded([this] { ColorRows(); }); });
  connect(grid_, &ui::SpreadGrid::DblClick, this,
          [this](int col, int row) { frame::Guarded([=, this] { OnDblClick(col, row); }); });
  connect(grid_, &ui::SpreadGrid::ColWidthChange, this,
          [this](int col, int) { frame::Guarded([=, this] { OnColWidthChange(col); }); });
  connect(grid_, &ui::SpreadGrid::LeaveRow, this,
          [this](int, int) { SetGridMode(ui::SpreadGrid::OperationModeNormal); });
  connect(grid_, &ui::SpreadGrid::TopLeftChange, this, [this](int, int, int, int newTop) { topRow_ = newTop; });
  connect(grid_, &ui::SpreadGrid::MouseMove, this, [this](int, int, int, int y) { HighlightRow(y); });
  connect(tree_, &ui::TreeView::NodeClick, this,
          [this](QTreeWidgetItem* node) { frame::Guarded([=, this] { TreeView1_NodeClick(node); }); });
  connect(bars_, &ui::CommandBars::Execute, this, [this](ui::CommandBarControl* control) {
    const QString caption = control->Caption();
    frame::Guarded([=, this] { CommandBars_Execute(caption); });
  });
}

Frm票据打印_票据查询::~Frm票据打印_票据查询() = default;

QString Frm票据打印_票据查询::TemplateName() const { return TemplateOf(windowTitle()); }
QString Frm票据打印_票据查询::Mode() const { return ModeWord(windowTitle()); }

data::Connection& Frm票据打印_票据查询::Account() {
  if (!connection_) {
    connection_ = data::OpenConnection(frame::MDIFrm::Instance().ConStr);
    connection_->CursorLocation = data::adUseClient;
  }
  return *connection_;
}

int Frm票据打印_票据查询::GridColumns() const { return grid_->MaxCols(); }
int Frm票据打印_票据查询::GridRows() const { return records_ ? grid_->MaxRows() : 0; }
QString Frm票据打印_票据查询::HeaderText(int column) const { return grid_->Text(column, 0); }

void Frm票据打印_票据查询::SetGridMode(int mode) {
  gridMode_ = mode;
  // The modes that edit cells have read-only twins that select alike.
  if (!mayChangeValues_ && mode == ui::SpreadGrid::OperationModeNormal) mode = ui::SpreadGrid::OperationModeReadOnly;
  if (!mayChangeValues_ && mode == ui::SpreadGrid::OperationModeRow) mode = ui::SpreadGrid::OperationModeSingle;
  grid_->SetOperationMode(mode);
}

bool Frm票据打印_票据查询::MayChangeValues() {
  const std::optional<QString> right = EditRight(Mode());
  return !right || frame::RightGranted(Account(), frame::MDIFrm::Instance().UserName(), *right);
}

bool Frm票据打印_票据查询::RowIsNew(int row) {
  const Variant bookmark = grid_->RowBookmark(row);
  if (!records_ || bookmark.isEmpty()) return false;
  const auto place = records_->Clone();
  place->SetBookmark(bookmark);
  return (place->Status() & data::adRecNew) != 0;
}

bool Frm票据打印_票据查询::TypingAllowed(int row) {
  if (!EditRight(Mode())) return false;
  return RowChangeAllowed(row);
}

bool Frm票据打印_票据查询::RowChangeAllowed(int row) {
  // A right granted since the grid was loaded opens it.
  if (frame::CommandHeld(Account(), Mode(), QStringLiteral("修改"))) {
    mayChangeValues_ = true;
    SetGridMode(gridMode_);
    return true;
  }
  // A row added here is filled in where it stands, until it is left, under the right that added it.
  if (RowIsNew(row)) {
    if (frame::CommandRefused(Account(), Mode(), QStringLiteral("新增行"))) return false;
    grid_->SetOperationMode(ui::SpreadGrid::OperationModeRow);
    return true;
  }
  // A stored row: refused, naming the right.
  frame::CommandRefused(Account(), Mode(), QStringLiteral("修改"));
  return false;
}

bool Frm票据打印_票据查询::CheckLimit(const QString& right) {
  const RightName name = MapRight(right);
  return frame::CheckLimit(Account(), frame::MDIFrm::Instance().UserName(), name.column, name.shown);
}

// ---- life cycle ----

void Frm票据打印_票据查询::Form_Load() {
  connection_.reset();
  data::Connection& account = Account();
  const auto columns = account.OpenSchema(data::adSchemaColumns, {Variant(), Variant(), Variant(QStringLiteral("模板明细表"))});
  bool hasCategory = false;
  for (; !columns->Eof(); columns->MoveNext())
    if (TextOf(columns->Fields().Item(QStringLiteral("COLUMN_NAME")).Value()) == QStringLiteral("分类")) hasCategory = true;
  if (!hasCategory) account.Execute(QStringLiteral("ALTER TABLE [模板明细表] ADD COLUMN [分类] bit"));
  setWindowIcon(QIcon(QDir(system_layer::ProgramFolder()).filePath(QStringLiteral("Bin/MyIcon.ico"))));
  BuildCommandBars();
  loaded_ = true;
}

void Frm票据打印_票据查询::Form_Activate() {
  // Pending edits are never dropped by coming back to the window: they stay until 保存 or 取消.
  if (dataEdited_ && records_) return;
  AddTable();
}

bool Frm票据打印_票据查询::MayReload() {
  // The cell being edited counts as an edit; a text it refuses keeps the window as it is.
  if (!grid_->CommitEdit()) return false;
  if (!dataEdited_) return true;
  const int answer = ui::MsgBox(QStringLiteral("是否保存对数据的更改？"), ui::vbQuestion | ui::vbYesNoCancel);
  if (answer == ui::vbCancel) return false;
  if (answer == ui::vbYes) {
    if (!SaveBatchReported()) return false;  // the edits stay with the window
    dataEdited_ = false;
  }
  return true;
}

bool Frm票据打印_票据查询::Form_Unload() {
  if (!MayReload()) return false;
  connection_.reset();
  return true;
}

void Frm票据打印_票据查询::closeEvent(QCloseEvent* event) {
  bool close = true;
  frame::Guarded([&] { close = Form_Unload(); });
  if (close) event->accept();
  else event->ignore();
}

void Frm票据打印_票据查询::resizeEvent(QResizeEvent*) { PlaceControls(); }

void Frm票据打印_票据查询::PlaceControls() {
  const int top = bars_->sizeHint().height();
  bars_->setGeometry(0, 0, width(), top);
  const int height = this->height() - top - 5;
  if (height <= 0) return;
  if (tree_->isVisible() || !tree_->isHidden()) {
    tree_->setGeometry(4, top, 4455 / kTwips, height);
    grid_->setGeometry(4500 / kTwips, top, width() - 4560 / kTwips, height);
  } else {
    grid_->setGeometry(4, top, width() - 8, height);
  }
}

// ---- record source ----

void Frm票据打印_票据查询::AddTable() {
  grid_->hide();
  highlighted_ = 1;
  hovering_ = false;
  const QString mode = Mode();
  mayChangeValues_ = MayChangeValues();
  SetGridMode(gridMode_);
  if (IsTableMode(mode)) {
    BuildSortOrder();
  } else if (!tree_->isHidden()) {
    // A lookup or summary has no categories: the tree of the template shown before would filter nothing.
    tree_->hide();
    tree_->Clear();
    PlaceControls();
  }
  const QStringList managed = mode == k票据管理 ? ReadManagedColumns(Account(), TemplateName()) : QStringList();
  const std::optional<QString> sql = RecordSourceSql({windowTitle(), FilterStr, TreeFilter, orderStr_, MySum}, managed);
  if (sql) {
    Bind(*sql);
    dataEdited_ = valuesEdited_ = false;
    if ((mode == k票据查询 || mode == k批量套打) && myBillId_ > 0 && myBillCaption_ == windowTitle() &&
        records_->RecordCount() > 0 && records_->Fields().IndexOf(QStringLiteral("ID")) >= 0) {
      records_->MoveFirst();
      records_->Find(QStringLiteral("ID=%1").arg(myBillId_));
      if (!records_->Eof()) myRow_ = int32_t(records_->AbsolutePosition());
    }
    if ((mode == k票据查询 || mode == k批量套打) && myRow_ > 0 && myRow_ <= grid_->MaxRows()) {
      MoveToRow(myRow_);
      grid_->SetActiveCell(std::min(2, grid_->MaxCols()), myRow_);
      grid_->SetSelection(-1, myRow_, -1, myRow_);
    }
  }
  grid_->show();
  // A template from elsewhere asks whether its formula may run as its bills open here, before a cell
  // takes the clerk's keys: never between them, at the first change of a cell.
  if (sql && IsTableMode(mode) && !layout_.formulaText.isEmpty()) FormulaAllowed();
}

void Frm票据打印_票据查询::Bind(const QString& sql) {
  grid_->SetDataSource(nullptr);
  auto rs = data::Recordset::Create();
  rs->Open(sql, connection_ ? connection_ : (Account(), connection_), data::adOpenStatic, data::adLockBatchOptimistic);
  records_ = std::move(rs);
  LoadGrid();
}

void Frm票据打印_票据查询::BuildSortOrder() {
  const QString column = ReadCategoryColumn(Account(), TemplateName());
  tree_->setVisible(!column.isEmpty());
  if (!column.isEmpty()) FillTree(column);
  PlaceControls();
  orderStr_ = ReadOrderStr(Account(), TemplateName());
}

void Frm票据打印_票据查询::FillTree(const QString& column) {
  if (tree_->isHidden()) return;
  tree_->Clear();
  QTreeWidgetItem* root = tree_->Add(nullptr, QStringLiteral("Parent"), column, 1, 1);
  for (const QString& text : ReadNodeTexts(Account(), column, TemplateName()))
    tree_->Add(root, QStringLiteral("R") + text, text, 3, 4);
  root->setExpanded(true);
}

void Frm票据打印_票据查询::TreeView1_NodeClick(QTreeWidgetItem* node) {
  if (!node) return;
  if (!SaveFirst(QStringLiteral("分类"))) return;  // the reload would drop pending edits
  grid_->hide();
  if (tree_->Image(node) == 3 && node->parent() && records_) {
    const QString column = node->parent()->text(0);
    const int field = records_->Fields().IndexOf(column);
    if (field >= 0) TreeFilter = TreeCondition(column, records_->Fields().Item(field).Type(), node->text(0), TreeFilter);
  } else {
    TreeFilter.clear();
  }
  AddTable();
  grid_->show();
}

// ---- layout ----

void Frm票据打印_票据查询::LoadGrid() {
  const QString mode = Mode();
  QStringList fields;
  for (int f = 0; f < records_->Fields().Count(); ++f) fields << records_->Fields().Item(f).Name();
  QString name = TemplateName();
  if (mode == k多票联查) {
    name.clear();
    if (records_->RecordCount() > 0) {
      records_->MoveFirst();
      name = TextOf(records_->Fields().Item(0).Value());
    }
  }
  std::vector<template_model::ElementRow> elements;
  TemplateGridSettings settings;
  std::vector<ManagementColumn> management;
  const bool summary = mode == k单票汇总 || mode == k多票汇总;
  if (!name.isEmpty() && mode != k多票汇总) {
    if (!summary) elements = ReadElementsBySortOrder(Account(), name);
    settings = ReadGridSettings(Account(), name);
  }
  if (mode == k票据管理) management = ReadManagementColumns(Account());
  layout_ = summary ? PlanSummaryGrid(mode, fields, SummarisedColumns, settings)
                    : PlanGrid(mode, fields, elements, settings, management);

  std::vector<int> order;
  for (const GridColumn& column : layout_.columns) order.push_back(column.field);
  grid_->SetDataSource(records_, order);
  pictures_.clear();
  for (int c = 1; c <= int(layout_.columns.size()); ++c) {
    const GridColumn& column = layout_.columns[size_t(c - 1)];
    grid_->SetColHidden(c, column.hidden);
    grid_->SetColWidth(c, column.widthTwips);
    const ColumnCellType type = column.type.value_or(ColumnCellType{});
    grid_->SetCellFormat(c, -1, FormatOf(type));
    grid_->SetTypeHAlign(c, -1, type.hAlign);
    grid_->SetLock(c, -1, column.locked);
    grid_->SetBackColor(c, -1, column.locked ? kLockedColour : -1);
    grid_->SetCellPictures(c, nullptr);
    if (type.kind == ColumnCellType::Picture) {
      switch (type.picture) {
        case ColumnCellType::Placeholder:
        case ColumnCellType::GridSymbol: {
          const QPixmap picture =
              ProgramPicture(type.picture == ColumnCellType::Placeholder ? QStringLiteral("Bin/image.bmp") : QStringLiteral("Bin/表格.png"));
          grid_->SetCellPictures(c, [picture](int, int) { return picture; });
          break;
        }
        case ColumnCellType::RowFile:
        case ColumnCellType::RowBytes: {
          const bool bytes = type.picture == ColumnCellType::RowBytes;
          grid_->SetCellPictures(c, [this, bytes](int col, int row) { return RowPicture(col, row, bytes); });
          break;
        }
        case ColumnCellType::NoPicture:
          break;
      }
    }
  }
  fieldColumns_ = FieldColumns(layout_, *records_);
  grid_->SetColsFrozen(layout_.frozen);
  if (layout_.rowHeightTwips > 0) grid_->SetRowHeight(-1, layout_.rowHeightTwips);
  if (IsSummaryMode(mode) && !MyGroup.isEmpty() && grid_->MaxCols() >= 1) {
    grid_->SetLock(1, -1, true);
    grid_->SetBackColor(1, -1, kLockedColour);
  }
  if (mode == k票据管理) {
    statusColors_ = ReadStatusColors(Account());
    ColorRows();
  }
}

QPixmap Frm票据打印_票据查询::RowPicture(int col, int row, bool bytes) {
  const quint64 key = (quint64(uint32_t(row)) << 32) | uint32_t(col);
  if (const QPixmap* cached = pictures_.object(key)) return *cached;
  QImage image;
  if (bytes) {
    // Read through a clone, so that painting never moves the window's current record.
    if (!pictureRows_ || pictureRows_->RecordCount() != records_->RecordCount()) pictureRows_ = records_->Clone();
    const Variant bookmark = grid_->RowBookmark(row);
    const int field = grid_->BoundField(col);
    if (!bookmark.isEmpty() && field >= 0) {
      pictureRows_->SetBookmark(bookmark);
      if (const std::optional<QByteArray> data = automation::BytesFromVariant(pictureRows_->Fields().Item(field).Value()))
        image = graphics::PictureCache::Instance().Load(*data);
    }
  } else {
    const QString path = grid_->Text(col, row);
    if (!path.isEmpty()) image = graphics::PictureCache::Instance().Load(path);
  }
  const QPixmap picture = QPixmap::fromImage(image);
  pictures_.insert(key, new QPixmap(picture));
  return picture;
}

// ---- colours ----

int64_t Frm票据打印_票据查询::RowColour(int row) const {
  if (Mode() == k票据管理) {
    int slot = 1;
    const QString mark = QStringLiteral("√");
    for (int i = 0; i < 4; ++i)
      if (grid_->Text(3 + i, row) == mark) slot = 2 + i;  // a later mark covers an earlier one
    return statusColors_[size_t(slot - 1)];
  }
  return hovering_ && row == highlighted_ ? kHighlight : -1;
}

void Frm票据打印_票据查询::ColorRows() {
  if (Mode() != k票据管理 || !toolbar) return;
  const int row = grid_->ActiveRow();
  if (row > 0 && row <= grid_->MaxRows()) {
    const auto marked = [&](int col) { return grid_->Text(col, row) == QStringLiteral("√"); };
    ui::CommandBar* manage = bars_->ActiveMenuBar()->Control(4)->CommandBarPopup();
    for (int i = 2; i <= 4; ++i) toolbar->Control(i)->SetEnabled(false);
    toolbar->Control(5)->SetEnabled(true);
    for (int i = 2; i <= 9; ++i) manage->Control(i)->SetEnabled(false);
    const auto enable = [&](int button, std::initializer_list<int> items) {
      if (button > 0) toolbar->Control(button)->SetEnabled(true);
      for (int i : items) manage->Control(i)->SetEnabled(true);
    };
    if (marked(3)) enable(3, {3, 5, 6});
    else if (marked(4)) enable(4, {4, 5, 7});
    else if (marked(5)) enable(5, {5, 8});
    else if (marked(6)) {
      toolbar->Control(5)->SetEnabled(false);
      enable(0, {9});
    } else {
      enable(2, {2, 5});
    }
  }
  // The rows' colours come from their marks when they are painted: nothing to recolour here.
}

void Frm票据打印_票据查询::HighlightRow(int y) {
  if (Mode() == k票据管理 || !records_ || grid_->MaxRows() == 0) return;
  const int old = hovering_ ? highlighted_ : 0;
  const int at = grid_->View()->rowAt(y / kTwips);
  if (at < 0 || grid_->OperationMode() == ui::SpreadGrid::OperationModeRow) {
    hovering_ = false;
    if (old > 0) grid_->RefreshRows(old, old);
    return;
  }
  const int row = at + 1;
  if (hovering_ && row == highlighted_) return;  // the same row: nothing to repaint
  highlighted_ = row;
  hovering_ = true;
  if (old > 0) grid_->RefreshRows(old, old);
  grid_->RefreshRows(row, row);
}

// ---- grid events ----

void Frm票据打印_票据查询::MoveToRow(int row) {
  const Variant bookmark = grid_->RowBookmark(row);
  if (!bookmark.isEmpty()) records_->SetBookmark(bookmark);
}

void Frm票据打印_票据查询::SetMyRow(int32_t row) {
  myRow_ = row;
  RememberMyBill();
}

void Frm票据打印_票据查询::RememberMyBill() {
  myBillId_ = 0;
  if (!records_ || records_->Eof() || records_->Bof() || records_->Fields().IndexOf(QStringLiteral("ID")) < 0) return;
  const Variant id = records_->Fields().Item(QStringLiteral("ID")).Value();
  if (id.isNull()) return;
  myBillCaption_ = windowTitle();
  myBillId_ = int64_t(id.toDouble());
}

void Frm票据打印_票据查询::OnDblClick(int col, int row) {
  if (!records_ || records_->RecordCount() == 0 || row < 1) return;
  const QString mode = Mode();
  if (mode == k票据查询 || mode == k票据管理) {
    if (CheckLimit(*EditRight(mode))) return;
    // The bill window of this template comes to the front on this bill, in place of the bill it
    // shows: the user is asked first when that bill holds typing stored nowhere, and only then. (A
    // bill window of another template is closed on the way, with its own question.)
    entry::Frm票据打印_票据打印* open = entry::SharedBillEntry();
    // Typing that bill entry refused (it has said why) stays there, and the bill with it.
    if (open && open->SetUp() && open->TemplateName() == TemplateName() && open->HoldsUnsavedTyping() &&
        (open->HoldsRefusedTyping() ||
         ui::MsgBox(QStringLiteral("票据打印窗口已打开，其中未保存的内容将被所选票据替换，是否继续？"),
                    ui::vbQuestion | ui::vbYesNo) != ui::vbYes))
      return;
    MoveToRow(row);
    SetMyRow(row);
    const QString caption = QStringLiteral("票据打印 - ") + TemplateName();
    frame::MDIFrm::Instance().LoadCaption = caption;
    if (!library::Openers().billEntry) {
      Unavailable(QStringLiteral("票据打印"));
      return;
    }
    library::Openers().billEntry(caption);
    // A bill window already set up is not set up again when it comes to the front: it is told to
    // show the bill now current here.
    if (entry::Frm票据打印_票据打印* bill = entry::SharedBillEntry(); bill && bill->SetUp() && bill->TemplateName() == TemplateName()) {
      bill->BatchPrt = true;
      bill->ShowStoredBill();
    }
  } else if (mode == k批量套打) {
    // The double-click edits the row as typing does, under the same right.
    if (!RowChangeAllowed(row)) return;
    const int field = grid_->BoundField(col);
    if (field >= 0 && records_->Fields().Item(field).Type() == data::AdoType::LongVarBinary) {
      // A picture column takes a picture file's bytes; a cancelled dialog stops everything.
      ui::CommonDialog dialog;
      dialog.Filter = ui::kPictureFilesFilter;
      dialog.Flags = 8;
      if (!dialog.ShowOpen()) return;
      if (!dialog.FileName.isEmpty()) {
        const auto bytes = data::ReadUnheldFile(dialog.FileName);
        if (!bytes) {
          ui::MsgBox(QStringLiteral("图片文件“%1”不能读取！").arg(QFileInfo(dialog.FileName).fileName()), ui::vbExclamation);
          return;
        }
        MoveToRow(row);
        records_->Fields().Item(field).SetValue(automation::BytesToVariant(*bytes));
        records_->Update();
        pictures_.remove((quint64(uint32_t(row)) << 32) | uint32_t(col));
        grid_->RefreshRows(row, row);
        dataEdited_ = true;
      }
    }
    // A clerk who may change the stored rows edits any row; one who may only add rows has the
    // new row in row editing already.
    if (mayChangeValues_) SetGridMode(ui::SpreadGrid::OperationModeRow);
  }
}

void Frm票据打印_票据查询::OnChange(int, int row) {
  if (!records_ || row < 1) return;
  // The cell went through WriteCell, which ran the formula. A row added here is filled in under
  // the right that added it; a stored row's values are changed under the right to change them.
  dataEdited_ = true;
  if (!RowIsNew(row)) valuesEdited_ = true;
}

bool Frm票据打印_票据查询::FormulaAllowed() {
  // The shared window may be bound to another template since it last asked: that one is asked anew.
  if (formulaTrustFor_ != TemplateName() || !formulaTemplateRow_) {
    formulaTrust_ = entry::ScriptTrust();
    formulaTrustFor_ = TemplateName();
    formulaTemplateRow_ =
        Account().Execute(QStringLiteral("SELECT * FROM 票据模板表 WHERE 票据模板名称=") + data::SqlText(formulaTrustFor_));
  }
  return formulaTrust_.Allowed(formulaTemplateRow_.get(), Account());
}

RecordFormula Frm票据打印_票据查询::Formula() {
  if (layout_.formulaText.isEmpty()) return {};
  return [this](data::Recordset& records) {
    if (!FormulaAllowed()) throw FormulaNotRun(formulaTrust_.UntrustedText(TemplateName()));
    try {
      RunRecordFormula(*script_, *layout_.rowFormula, records);
    } catch (const std::exception&) {
      throw FormulaNotRun(FormulaErrorText(*script_));
    }
  };
}

std::optional<QString> Frm票据打印_票据查询::WriteRecordFields(const std::vector<FieldWrite>& writes) {
  return WriteFields(*records_, fieldColumns_, writes, Formula());
}

std::optional<QString> Frm票据打印_票据查询::WriteCell(int col, int row, const QString& text) {
  const Variant bookmark = grid_->RowBookmark(row);
  const int field = grid_->BoundField(col);
  if (bookmark.isEmpty() || field < 0) return std::nullopt;
  if (std::optional<QString> refusal = WriteRecordFields({{bookmark, field, text, row}})) return refusal;
  // The row shows what was stored, the formula's columns with it.
  for (int c = 1; c <= grid_->MaxCols(); ++c)
    if (const int shown = grid_->BoundField(c); shown >= 0 && c != col)
      grid_->SetText(c, row, ui::RecordCellText(records_->Fields().Item(shown).Value()));
  return std::nullopt;
}

void Frm票据打印_票据查询::OnColWidthChange(int col) {
  const QString mode = Mode();
  const QString name = HeaderText(col);
  const QString width = QString::number(grid_->ColWidth(col) / double(kTwips));
  if (mode == k票据管理 && col < 7) {
    Account().Execute(QStringLiteral("UPDATE 票据管理属性 SET 列宽=%1 WHERE 控件名称=%2").arg(width, data::SqlText(name)));
  } else if (mode == k票据查询 || mode == k批量套打) {
    Account().Execute(QStringLiteral("UPDATE 模板明细表 SET 列宽=%1 WHERE 票据模板名称=%2 AND 控件名称=%3")
                          .arg(width, data::SqlText(TemplateName()), data::SqlText(name)));
  }
}

// ---- the shared window ----

namespace {
QPointer<Frm票据打印_票据查询>& Shared() {
  static QPointer<Frm票据打印_票据查询> shared;
  return shared;
}

}  // namespace

Frm票据打印_票据查询* SharedStoredBills() { return Shared().data(); }

Frm票据打印_票据查询* OpenStoredBills(const QString& caption) {
  frame::MDIFrm& frame = frame::MDIFrm::Instance();
  frame.LoadCaption = caption;
  QPointer<Frm票据打印_票据查询>& shared = Shared();
  if (shared) {
    // Reloading, for this caption or another, saves or drops pending edits on the user's word.
    if (!(shared->windowTitle() != caption ? shared->Form_Unload() : shared->MayReload())) return shared;
    shared->setWindowTitle(caption);
    shared->ShowModeBars();
    // A filter or tree node chosen for the last template (or table) means nothing for this one.
    shared->FilterStr.clear();
    shared->TreeFilter.clear();
    if (auto* sub = qobject_cast<QMdiSubWindow*>(shared->parentWidget())) {
      if (sub->isMinimized() || sub->height() < 200) frame::MDIFrm::GiveNormalSize(sub);
      frame.MdiArea()->setActiveSubWindow(sub);
    }
    shared->AddTable();
    return shared;
  }
  shared = NewStoredBillWindow(caption, {});
  return shared;
}

Frm票据打印_票据查询* NewStoredBillWindow(const QString& caption,
                                       const std::function<void(Frm票据打印_票据查询&)>& prepare) {
  frame::MDIFrm& frame = frame::MDIFrm::Instance();
  auto* window = new Frm票据打印_票据查询;
  window->FilterStr.clear();
  if (prepare) prepare(*window);
  window->setWindowTitle(caption);
  window->Form_Load();
  QMdiSubWindow* sub = frame.AddChild(window);
  sub->setAttribute(Qt::WA_DeleteOnClose);
  // In front and active whatever had the frame's focus: closed, it gives the area back to this one.
  frame.MdiArea()->setActiveSubWindow(sub);
  window->Form_Activate();
  QObject::connect(frame.MdiArea(), &QMdiArea::subWindowActivated, window, [window, sub](QMdiSubWindow* active) {
    if (active == sub) frame::Guarded([window] { window->Form_Activate(); });
  });
  return window;
}

void RegisterStoredBillWindow() {
  library::Openers().storedBills = [](const QString& caption) { OpenStoredBills(caption); };
}

}  // namespace records
