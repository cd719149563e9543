#include "entry/bill_entry_window.h"

#include <QApplication>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QResizeEvent>
#include <QScopeGuard>
#include <QScrollArea>
#include <QScrollBar>
#include <algorithm>
#include <cmath>

#include "elements/digit_positions.h"
#include "elements/element.h"
#include "elements/grid/grid_element.h"
#include "elements/ole_color.h"
#include "entry/bill_canvas.h"
#include "entry/bill_formula.h"
#include "entry/bill_stamp.h"
#include "entry/formula_amounts.h"
#include "entry/given_back_numbers.h"
#include "entry/run_no.h"
#include "entry/script_procedures.h"
#include "entry/typing_in_view.h"
#include "frame/mdi_frame.h"
#include "frame/right_commands.h"
#include "frame/rights.h"
#include "platform/automation/typed_numbers.h"
#include "platform/data/ado_objects.h"
#include "platform/data/connection.h"
#include "platform/data/connection_string.h"
#include "platform/data/recordset.h"
#include "platform/data/sql_quote.h"
#include "platform/script/script_control.h"
#include "platform/ui/command_bars.h"
#include "platform/ui/message_box.h"
#include "template/controls/control_items.h"
#include "template/controls/element_builder.h"
#include "template/model/element_kinds.h"
#include "template/model/stored_bill_numbers.h"
#include "template/model/canvas_scale.h"
#include "template/model/template_row.h"

namespace entry {

using automation::Variant;
using template_model::ElementRow;

namespace {

constexpr int kTwipsPerPixel = 15;

std::vector<ElementRow> RowsSortedBy(data::Recordset& rows, const QString& sort) {
  std::vector<ElementRow> result;
  rows.SetSort(sort);
  if (rows.RecordCount() > 0) {
    for (rows.MoveFirst(); !rows.Eof(); rows.MoveNext()) result.push_back(ElementRow::FromRecordset(rows));
  }
  return result;
}

bool Flag(const ElementRow& row, const QString& column) { return row.NumberOr(column, 0) != 0; }

// The kinds that Enter may give the focus to.
bool TakesEnterFocus(const QString& kind) {
  using namespace template_model;
  static const QStringList kinds{k按钮, k编辑框, k日期, k下拉框, k金额明细, k间隔框, k检查框};
  return kinds.contains(kind);
}

// Elements keep their Enabled apart from the widget's own state.
bool CanTakeFocus(QWidget* control) {
  if (!control->isEnabled() || control->isHidden()) return false;
  auto* object = dynamic_cast<automation::Object*>(control);
  try {
    return !object || object->Get(QStringLiteral("Enabled")).toBool();
  } catch (const std::exception&) {
    return true;  // no Enabled member: the widget's state holds
  }
}

}  // namespace

Frm票据打印_票据打印::Frm票据打印_票据打印(QWidget* parent)
    : QWidget(parent), script_(std::make_unique<script::ScriptControl>()) {
  setObjectName(QStringLiteral("Frm票据打印_票据打印"));
  setAttribute(Qt::WA_DeleteOnClose);
  setAutoFillBackground(true);
  QPalette grey = palette();
  grey.setColor(QPalette::Window, QColor(128, 128, 128));
  setPalette(grey);
  resizer_ = new QScrollArea(this);
  resizer_->setObjectName(QStringLiteral("Resizer1"));
  resizer_->setPalette(grey);
  resizer_->setBackgroundRole(QPalette::Window);
  resizer_->setFrameShape(QFrame::NoFrame);
  resizer_->setWidgetResizable(false);
  holder_ = new QWidget;
  holder_->setPalette(grey);
  backPic_ = new BackPicture(holder_);
  backPic_->setFocusPolicy(Qt::ClickFocus);
  resizer_->setWidget(holder_);
  commandBars_ = new ui::CommandBars(this);
  connect(commandBars_, &ui::CommandBars::Execute, this, &Frm票据打印_票据打印::OnExecute);
  connect(commandBars_, &ui::CommandBars::RowsChanged, this, &Frm票据打印_票据打印::PlaceCanvas, Qt::QueuedConnection);
  resize(1000, 640);
  template_controls::RegisterElementClasses();
  elements::RegisterGridElementClass();
  qApp->installEventFilter(this);
  // The box or cell the clerk types into shows, on a form larger than the window too.
  connect(qApp, &QApplication::focusChanged, this, &Frm票据打印_票据打印::KeepTypingInView);
}

Frm票据打印_票据打印::~Frm票据打印_票据打印() {
  qApp->removeEventFilter(this);
  // The elements go after this part of the window: the focus leaving them follows nothing, and a
  // 表格 losing the focus as the window goes works out no formula of a window half gone.
  disconnect(qApp, &QApplication::focusChanged, this, nullptr);
  for (QWidget* control : Controls())
    if (auto* grid = qobject_cast<elements::SGrid*>(control)) disconnect(grid, nullptr, this, nullptr);
}

QString Frm票据打印_票据打印::TemplateName() const { return TemplateNameOf(windowTitle()); }

bool Frm票据打印_票据打印::SetUp() const { return !resizer_->isHidden(); }

data::Connection& Frm票据打印_票据打印::cmdQuery() {
  if (!connection_) {
    connection_ = data::OpenConnection(frame::MDIFrm::Instance().ConStr);
    connection_->CursorLocation = data::adUseClient;
  }
  return *connection_;
}

void Frm票据打印_票据打印::Form_Load() {
  script_->SetAllowUI(true);  // a script that runs too long asks whether to stop it
  // A script reaches the open account set only, not the others that share its password.
  data::SetScriptAccountSet(data::ParseConnectionString(frame::MDIFrm::Instance().ConStr).dataSource);
  script_->AddObject(QStringLiteral("My"), automation::Unowned(this));
  ctrlItems_ = new template_controls::ControlItems(this);
  ConnectElementEvents();
  resizer_->hide();
  loadName_ = TemplateNameOf(frame::MDIFrm::Instance().LoadCaption);
  rsDetail_ = cmdQuery().Execute(QStringLiteral("SELECT * FROM 模板明细表 WHERE 票据模板名称=") + data::SqlText(loadName_));
  tabRows_ = RowsSortedBy(*rsDetail_, QStringLiteral("TAB ASC"));
  rows_ = RowsSortedBy(*rsDetail_, QStringLiteral("模板明细ID ASC"));
  definition_ = template_model::DefinitionOf(rows_);
  frame::SetFormIcon(this);
  BuildCommandBars();
  LoadBackground();
}

void Frm票据打印_票据打印::LoadBackground() {
  auto own = data::OpenConnection(frame::MDIFrm::Instance().ConStr);
  rsTemplate_ = own->Execute(QStringLiteral("SELECT * FROM 票据模板表 WHERE 票据模板名称=") + data::SqlText(loadName_));
  const template_model::TemplateRow row = template_model::TemplateRow::Read(*own, loadName_);
  if (!row.invalid.isEmpty()) ui::MsgBox(row.InvalidMessage(), ui::vbExclamation);
  if (const QString unreadable = backPic_->Load(row); !unreadable.isEmpty()) ui::MsgBox(unreadable, ui::vbExclamation);
  printBackground_ = row.printBackground;
  pageMm_ = QSizeF(row.pageWidth, row.pageHeight);
  textZoom_ = template_model::TextZoom(row, backPic_->logicalDpiY());
  PlaceCanvas();
}

printing::PrintedBackground Frm票据打印_票据打印::BackgroundToPrint() const {
  if (!printBackground_) return {};
  return {backPic_->Picture(), pageMm_.width(), pageMm_.height()};
}

void Frm票据打印_票据打印::resizeEvent(QResizeEvent*) { PlaceCanvas(); }

void Frm票据打印_票据打印::PlaceCanvas() {
  const int clientWidth = width() * kTwipsPerPixel, clientHeight = height() * kTwipsPerPixel;
  // The canvas starts 1290 twips down, below the bars; bars in two rows (a template's own
  // toolbar too wide to sit beside 系统) push it down by the second row.
  const int barsHeight = commandBars_->sizeHint().height();
  const int top = std::max(1290, barsHeight * kTwipsPerPixel);
  commandBars_->setGeometry(0, 0, width(), barsHeight);
  if (clientHeight <= top + 75) return;
  resizer_->setGeometry(60 / kTwipsPerPixel, top / kTwipsPerPixel, (clientWidth - 120) / kTwipsPerPixel,
                        (clientHeight - top - 75) / kTwipsPerPixel);
  resizer_->horizontalScrollBar()->setValue(0);
  resizer_->verticalScrollBar()->setValue(0);
  const QSize view = resizer_->viewport()->size();
  const QPoint at = CanvasPosition(view.width() * kTwipsPerPixel, view.height() * kTwipsPerPixel,
                                   backPic_->width() * kTwipsPerPixel, backPic_->height() * kTwipsPerPixel);
  // The scrolled area is the canvas at its place; on a side where it fits, the area is the view.
  backPic_->move(at / kTwipsPerPixel);
  holder_->resize(std::max(view.width(), backPic_->x() + backPic_->width()),
                  std::max(view.height(), backPic_->y() + backPic_->height()));
  KeepTypingInView();
}

void Frm票据打印_票据打印::KeepTypingInView() { ShowTypingPlace(*resizer_, *backPic_); }

void Frm票据打印_票据打印::ReleaseElementFocus() {
  QWidget* focus = QApplication::focusWidget();
  if (focus && focus != backPic_ && backPic_->isAncestorOf(focus)) backPic_->setFocus(Qt::OtherFocusReason);
}

bool Frm票据打印_票据打印::CommitEdit() {
  ReleaseElementFocus();
  QApplication::processEvents();
  return !HoldsRefusedTyping();
}

bool Frm票据打印_票据打印::HoldsRefusedTyping() const {
  const std::vector<QWidget*> controls = Controls();
  return std::any_of(controls.begin(), controls.end(), [](const QWidget* control) {
    const auto* element = qobject_cast<const elements::Element*>(control);
    return element && element->HoldsRefusedTyping();
  });
}

void Frm票据打印_票据打印::SetTypingRules() {
  const QSet<QString> amounts = AmountNames(TemplateText(QStringLiteral("模板公式")), rows_);
  for (const ElementRow& row : rows_) {
    auto* element = qobject_cast<elements::Element*>(Control(template_model::ControlName(row.Name())));
    if (!element) continue;
    element->SetTypingRule([amounts, name = row.Name(), element](int line, int column, const QString& typed) -> std::optional<QString> {
      // Amount boxes (the element's own, or a money column's cell) hold no more places, nor a larger
      // amount, than they have boxes for, whatever the formula makes of them.
      const std::optional<elements::Element::AmountBoxes> boxes = element->TypedAmountBoxes(line, column);
      if (!boxes && !TypedAsMoney(amounts, name, line, column)) return std::nullopt;
      // A cell is named as the clerk finds it on the bill: the 表格, its line and its column.
      const QString box = line == 0 ? name : QStringLiteral("%1第%2行第%3列").arg(name).arg(line).arg(column);
      automation::NumberRange range = automation::MoneyAmount();
      if (boxes) range = automation::Narrower(range, elements::AmountBoxesRange(boxes->max, boxes->min));
      return automation::NumberRefusal(typed, range, box);
    });
  }
}

void Frm票据打印_票据打印::MyShow() { Form_Activate(); }

void Frm票据打印_票据打印::Form_Activate() {
  if (SetUp()) return;
  // A template from elsewhere asks whether its scripts may run as it opens, before any element
  // takes the clerk's keys: never between them, at the first formula run.
  ScriptsAllowed();
  BuildRelatedBillMenu();
  // A set-up that the template's "Form_Activate" cancelled has built the elements already.
  if (!elementsBuilt_) {
    AddCtl();
    elementsBuilt_ = true;
  }
  // What the new bill shows once set up (its defaults, its number, the values a related bill
  // handed over) is no typing of the clerk's: closing it asks nothing, even where the template's
  // "Form_Activate" keeps the canvas hidden.
  if (shown_.IsNew()) shown_ = ShownBill::Blank();
  BatchPrt = false;
  SqlForm = false;
  std::vector<QWidget*> windows;
  if (frame::MDIFrm::Exists()) {
    for (QMdiSubWindow* sub : frame::MDIFrm::Instance().MdiArea()->subWindowList(QMdiArea::CreationOrder))
      if (sub->widget()) windows.push_back(sub->widget());
  }
  if (std::find(windows.begin(), windows.end(), this) == windows.end()) windows.push_back(this);
  const QString code = TemplateCode();
  // The list of this template's bills is the one StoredBills finds; other lists, summaries and
  // lookups are passed over.
  StoredBillWindow* list = StoredBills();
  for (QWidget* window : windows) {
    StoredBillWindow* stored = list && dynamic_cast<QWidget*>(list) == window ? list : nullptr;
    if (stored) {
      if (stored->Caption().left(4) == QStringLiteral("票据管理")) {
        SqlForm = !CreatNew;
        if (!findChild<BillStamp*>(QStringLiteral("Mbox1"))) {
          auto* stamp = new BillStamp(this);
          stamp->hide();
        }
      }
      if (CreatNew) {
        for (int i = 5; i <= 8; ++i) tbSystem_->Control(i)->SetEnabled(false);
        ui::CommandBar* operations = commandBars_->ActiveMenuBar()->Control(2)->CommandBarPopup();
        for (int i = 1; i <= 4; ++i) operations->Control(i)->SetEnabled(false);
      } else {
        BatchPrt = true;
        ShowStoredBill();
      }
      tbSystem_->Control(9)->SetEnabled(false);
      commandBars_->ActiveMenuBar()->Control(1)->CommandBarPopup()->Control(4)->SetEnabled(false);
    } else if (auto* entry = dynamic_cast<Frm票据打印_票据打印*>(window)) {
      if (MyCode(code, QStringLiteral("Form_Activate"))) return;  // cancelled: the canvas stays hidden
      if (entry->CreatNew) {
        FillLinkedElements();
        RunFormula();
        break;
      }
    }
  }
  resizer_->show();
  PlaceCanvas();
}

void Frm票据打印_票据打印::AddCtl() {
  template_controls::BuildOptions options;
  options.state = template_controls::BuildState::FillIn;
  options.container = backPic_;
  options.sink = ctrlItems_;
  options.textZoom = textZoom_;  // the clerk sees her text against the form as it prints
  options.hooks.serialNumber = [this](const ElementRow& row, automation::Object& control) {
    const QString next = SerialNumberAfter(row);
    if (next.isNull()) return;
    control.Let(QStringLiteral("Value"), Variant(next));
    chosenNumbers_.insert(row.Name(), next);
  };
  options.hooks.moneyLimit = [this](const ElementRow& row, automation::Object& control) { ClaimMoneyLimit(row, control); };
  options.hooks.picturePathCheck = [](const ElementRow&, const QString& path) {
    if (QFileInfo::exists(path)) return true;
    ui::MsgBox(QStringLiteral("图片路径出错，请检查！"), ui::vbExclamation);
    return false;
  };
  // A row whose control name is taken already (a second AddCtl from a script) is left out and named.
  std::vector<ElementRow> rows;
  QStringList taken;
  for (const ElementRow& row : rows_) {
    if (Control(template_model::ControlName(row.Name()))) taken << row.Name();
    else rows.push_back(row);
  }
  template_controls::BuildReport report = template_controls::BuildAll(rows, options);
  // Each element is laid out where it is placed, as a control is when it is moved: left to the
  // canvas's first showing, its first layout would come after what the window puts into it (a
  // stored bill's date would give way to the clock of 预置系统时间).
  for (QWidget* control : Controls()) {
    if (!control->testAttribute(Qt::WA_PendingResizeEvent)) continue;
    control->setAttribute(Qt::WA_PendingResizeEvent, false);
    QResizeEvent layout(control->size(), QSize());
    QApplication::sendEvent(control, &layout);
  }
  for (const QString& name : taken) report.incomplete << name;
  SetTypingRules();
  // A 表格's cell finished where no other cell becomes current (Enter on the last line, a click on
  // another box) works the formula out as a move to another cell (SelChange) does; the cell typed
  // into next is kept in view.
  for (QWidget* control : Controls())
    if (auto* grid = qobject_cast<elements::SGrid*>(control)) {
      connect(grid, &elements::SGrid::typingMoved, this, &Frm票据打印_票据打印::KeepTypingInView, Qt::UniqueConnection);
      connect(grid, &elements::SGrid::CellFinished, this, &Frm票据打印_票据打印::RunFormula, Qt::UniqueConnection);
    }
  if (const QString message = report.Message(); !message.isEmpty()) ui::MsgBox(message, ui::vbExclamation);
}

QString Frm票据打印_票据打印::SerialNumberAfter(const ElementRow& row, data::Connection* account) {
  data::Connection& set = account ? *account : cmdQuery();
  const std::optional<QString> greatest = template_model::GreatestStoredNumber(set, TemplateName(), row.Name());
  if (!greatest) return QString();
  return NumberForNewBill(set, TemplateName(), row.Name(), entry::RunNo(*greatest), GivenBackNumbers(set, TemplateName(), row.Name()));
}

void Frm票据打印_票据打印::ClaimMoneyLimit(const ElementRow&, automation::Object& control) {
  if (tbSystem_->Control(16)->Visible()) {
    ui::MsgBox(QStringLiteral("模板只允许一个控件设置限额！"), ui::vbExclamation);
    return;
  }
  ui::CommandBarControl* box = tbSystem_->Control(17);
  tbSystem_->Control(16)->SetVisible(true);
  box->SetVisible(true);
  box->ClearItems();
  box->AddItem(QStringLiteral("<无>"));
  const long highest = control.Get(QStringLiteral("max")).toLong(), lowest = control.Get(QStringLiteral("min")).toLong();
  const QStringList units = QStringLiteral("十亿,亿,千万,百万,十万,万,千,百,十,元,角,分").split(QLatin1Char(','));
  for (int i = 0; i < units.size(); ++i)
    if (i >= highest && i <= lowest) box->AddItem(units[i]);
  box->SetListIndex(0);
}

QString Frm票据打印_票据打印::RunNo(const QString& number) const { return entry::RunNo(number); }

bool Frm票据打印_票据打印::CheckLimit(const QString& right) {
  return frame::CheckLimit(cmdQuery(), frame::MDIFrm::Instance().UserName(), right);
}

bool Frm票据打印_票据打印::CommandRefused(const QString& command) {
  return frame::CommandRefused(cmdQuery(), frame::kBillEntryCommands, command);
}

bool Frm票据打印_票据打印::MyCode(const QString& code, const QString& procName) {
  // A command called from inside its own procedure (My.Save in BeforeSave, My.DrawPrt1 in
  // BeforePrint) runs without calling the procedure again.
  if (runningProcedures_.contains(procName)) return false;
  CancelCode = false;
  if (code.isEmpty() || !DeclaresProcedure(code, procName) || !ScriptsAllowed()) return false;
  runningProcedures_.append(procName);
  const auto done = qScopeGuard([this] { runningProcedures_.removeLast(); });
  try {
    script_->AddCode(code);
    script_->Run(procName);
  } catch (const std::exception&) {
    ShowScriptError(code);
    return true;
  }
  return CancelCode;
}

bool Frm票据打印_票据打印::ScriptsAllowed() { return scriptTrust_.Allowed(rsTemplate_.get(), cmdQuery()); }

void Frm票据打印_票据打印::ShowScriptError(const QString& code) {
  ++scriptFailures_;
  ui::MsgBox(ScriptFailureText(code + QStringLiteral("代码"), script_->Error()), ui::vbExclamation);
}

void Frm票据打印_票据打印::RunFormula() {
  const QString formula = TemplateText(QStringLiteral("模板公式"));
  if (formula.isEmpty() || !ScriptsAllowed()) return;
  // A click into a new bill is no typing, nor is what the formula fills in as the focus leaves.
  const QStringList before = shown_.IsNew() && !shown_.AwaitsFirstInput() ? BillFingerprint() : QStringList();
  try {
    RunTemplateFormula(*script_, formula, rows_, [this](const QString& name) { return ElementControl(name); },
                       &fenKept_.Of(formula, rows_));
    formulaFailure_.clear();
  } catch (const std::exception&) {
    formulaFailure_ = ScriptFailureText(QStringLiteral("模板公式"), script_->Error());
    ui::MsgBox(formulaFailure_, ui::vbExclamation);
  }
  if (!before.isEmpty()) shown_.FormulaFilled(before, BillFingerprint());
}

bool Frm票据打印_票据打印::FormulaHolds(const QString& action) {
  if (TemplateText(QStringLiteral("模板公式")).isEmpty()) return true;
  // The formula ran with every change to the bill; what it last met stands.
  QString why = formulaFailure_;
  if (!ScriptsAllowed()) why = scriptTrust_.UntrustedText(TemplateName());
  if (why.isEmpty()) return true;
  ui::MsgBox(QStringLiteral("模板公式没有运行，这张票据没有%1。\n%2").arg(action, why), ui::vbExclamation);
  return false;
}

QString Frm票据打印_票据打印::TemplateText(const QString& column) const {
  if (!rsTemplate_ || rsTemplate_->Eof()) return QString();
  const Variant value = rsTemplate_->Fields().Item(column).Value();
  return value.isNull() ? QString() : value.toString();
}

QString Frm票据打印_票据打印::TemplateCode() const { return TemplateText(QStringLiteral("模板代码")); }

automation::Object* Frm票据打印_票据打印::ElementControl(const QString& element) {
  return dynamic_cast<automation::Object*>(Control(template_model::ControlName(element)));
}

const ElementRow* Frm票据打印_票据打印::RowOf(const QString& elementName) const {
  for (const ElementRow& row : rows_)
    if (row.Name() == elementName) return &row;
  return nullptr;
}

QWidget* Frm票据打印_票据打印::Control(const QString& name) const {
  for (QWidget* child : Controls())
    if (child->objectName().compare(name, Qt::CaseInsensitive) == 0) return child;
  return nullptr;
}

std::vector<QWidget*> Frm票据打印_票据打印::Controls() const {
  std::vector<QWidget*> controls;
  for (QObject* child : backPic_->children())
    if (auto* widget = qobject_cast<QWidget*>(child); widget && dynamic_cast<automation::Object*>(widget))
      controls.push_back(widget);
  return controls;
}

bool Frm票据打印_票据打印::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if ((type == QEvent::KeyPress || type == QEvent::MouseButtonPress || type == QEvent::InputMethod) &&
      shown_.AwaitsFirstInput() && InElements(watched))
    shown_.FirstInput(BillFingerprint());
  if (failedGotFocus_ && (event->type() == QEvent::KeyPress || event->type() == QEvent::MouseButtonPress))
    if (auto* widget = qobject_cast<QWidget*>(watched); widget && (widget == this || isAncestorOf(widget))) failedGotFocus_ = nullptr;
  if (event->type() != QEvent::KeyPress || watched != QApplication::focusWidget()) return false;
  auto* widget = qobject_cast<QWidget*>(watched);
  if (!widget || !isAncestorOf(widget)) return false;
  const int key = static_cast<QKeyEvent*>(event)->key();
  if (key != Qt::Key_Return && key != Qt::Key_Enter) return false;
  // The Return is the element's it was pressed in: an open list takes it (it picks the entry lit
  // there, and stays); else the element's own 回车转下一控件 decides. A 表格 reports no focus of its
  // own, so the element that last did may be another one.
  for (QWidget* part = widget; part && part != backPic_; part = part->parentWidget())
    if (auto* element = qobject_cast<elements::Element*>(part)) {
      if (element->TakesReturn()) return false;
      return ReturnIn(template_model::ElementNameOfControl(element->objectName()));
    }
  return Form_KeyDown(Qt::Key_Return);
}

bool Frm票据打印_票据打印::InElements(QObject* watched) const {
  // An element's drop-down list or calendar is a window of its own: its parents lead to the canvas.
  for (auto* widget = qobject_cast<QWidget*>(watched); widget; widget = widget->parentWidget())
    if (widget == backPic_) return true;
  return false;
}

bool Frm票据打印_票据打印::Form_KeyDown(int key) {
  if (key != Qt::Key_Return && key != Qt::Key_Enter) return false;
  return ReturnIn(curCtlName_);
}

bool Frm票据打印_票据打印::ReturnIn(const QString& name) {
  bool swallowed = false;
  for (const ElementRow& row : tabRows_) {
    if (!name.isEmpty() && row.Name() == name) {
      if (QWidget* control = Control(template_model::ControlName(row.Name())))
        if (auto* object = dynamic_cast<automation::Object*>(control))
          MyCode(object->Get(QStringLiteral("RunCode")).toString(), QStringLiteral("KeyReturnDown"));
      if (Flag(row, QStringLiteral("回车转下一控件"))) swallowed = true;
      continue;
    }
    if (!swallowed || !TakesEnterFocus(row.Kind()) || row.NumberOr(QStringLiteral("TAB"), -1) == -1 ||
        row.NumberOr(QStringLiteral("M可见"), 0) != 1)
      continue;
    // An element a script has disabled or hidden cannot take the focus: pass over it.
    QWidget* next = Control(template_model::ControlName(row.Name()));
    if (!next || !CanTakeFocus(next)) continue;
    next->setFocus(Qt::TabFocusReason);
    break;
  }
  return swallowed;
}

}  // namespace entry
