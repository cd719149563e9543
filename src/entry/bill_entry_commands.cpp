// The bill entry window's commands: one handler for every bar item, recognised by the bar that
// holds it and by its caption (related templates by their command id), with the template
// script's procedures around them; and the work of the commands: numbering, the new-bill
// reset, printing through the page composer, the automatic save after printing, stored bills
// and stepping.
#include <QDateTime>
#include <utility>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProcess>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QStandardPaths>

#include "entry/bill_entry_window.h"
#include "entry/bill_stamp.h"
#include "entry/given_back_numbers.h"
#include "entry/print_claims.h"
#include "entry/run_no.h"
#include "entry/shown_bill.h"
#include "frame/guarded_call.h"
#include "frame/mdi_frame.h"
#include "library/window_openers.h"
#include "platform/data/connection.h"
#include "platform/data/recordset.h"
#include "platform/data/sql_quote.h"
#include "platform/ui/command_bars.h"
#include "platform/ui/input_box.h"
#include "platform/ui/message_box.h"
#include "printing/composer/bill_page_composer.h"
#include "printing/composer/paper_feed.h"
#include "printing/frm_preview.h"
#include "printing/print_settings_dialog.h"
#include "template/model/element_kinds.h"

namespace entry {

using automation::Variant;
using template_model::ElementRow;

namespace {

const QString kStoredBillWindow = QStringLiteral("Frm票据打印_票据查询");
constexpr int kRelatedBillId = 2201;

QString TextOf(const Variant& value) { return value.isNull() || value.isEmpty() ? QString() : value.toString(); }

// A Yes/No setting of the one-row 账套设置.
bool AccountSetting(data::Connection& account, const QString& column) {
  const auto rows = account.Execute(QStringLiteral("SELECT %1 FROM 账套设置").arg(column));
  return !rows->Eof() && rows->Fields().Item(0).Value().toBool();
}

// Runs `body` unless a command is running already; calls through My nest regardless.
class CommandScope {
 public:
  explicit CommandScope(bool& running) : running_(running), entered_(!running) { running_ = true; }
  ~CommandScope() {
    if (entered_) running_ = false;
  }
  bool Entered() const { return entered_; }

 private:
  bool& running_;
  bool entered_;
};

}  // namespace

// ---- dispatch ----

void Frm票据打印_票据打印::OnExecute(ui::CommandBarControl* control) {
  if (control->Id() == kRelatedBillId) {
    // A related template is named by its item under 生成票据, whatever its name.
    RunCommand(QString(), QString(), control->Caption(), -1);
    return;
  }
  const QString barTitle = control->Parent() == tbCustom_ ? QStringLiteral("自定义工具栏") : QString();
  RunCommand(control->Caption(), barTitle, control->Parameter(), control->ListIndex());
}

void Frm票据打印_票据打印::Execute(const QString& caption, const QString& barTitle, const QString& parameter) {
  RunCommand(caption, barTitle, parameter, tbSystem_->Control(17)->ListIndex());
}

void Frm票据打印_票据打印::RunCommand(const QString& caption, const QString& barTitle, const QString& parameter,
                                     long listIndex) {
  CommandScope scope(commandRunning_);
  if (!scope.Entered()) return;
  frame::Guarded([&] {
    // A related template's item makes a new bill of it; a custom button runs its own script.
    if (barTitle.isEmpty() && CommandRefused(caption.isEmpty() ? QStringLiteral("生成票据") : caption)) return;
    const QString code = TemplateCode();
    if (barTitle == QStringLiteral("自定义工具栏")) {
      RunButtonScript(parameter);
    } else if (caption.isEmpty()) {  // a related template
      if (!CommitEdit()) return;
      if (MyCode(code, QStringLiteral("BeforeCreatNewNote"))) return;
      GenerateRelatedBill(parameter);
    } else if (caption == QStringLiteral("保存")) {
      SaveCommand();
    } else if (caption == QStringLiteral("打印") || caption == QStringLiteral("预览")) {
      const bool now = caption == QStringLiteral("打印");
      if (!CommitEdit() || !FormulaHolds(caption)) return;
      if (!code.isEmpty() && code.contains(QStringLiteral("BeforePrint"))) DrawPrt1(now);
      else DrawPrt(now);
    } else if (caption == QStringLiteral("页面")) {
      printing::Frm票据打印_打印设置 dialog(QStringLiteral("页面设置") + windowTitle().mid(4), this);
      dialog.RadioPortrait->setEnabled(true);
      dialog.RadioLandscape->setEnabled(true);
      dialog.exec();
      if (dialog.ResultDlg) printing::FrmPreview::Instance().SetCopies(dialog.CopyMost);
    } else if (caption == QStringLiteral("限额框")) {
      SetMoneyLimit(listIndex);
    } else if (caption == QStringLiteral("新开票")) {
      if (!AskOverUnsavedTyping()) return;
      if (MyCode(code, QStringLiteral("BeforeCreateNew"))) return;
      NewBill();
      MyCode(TemplateCode(), QStringLiteral("AfterCreateNew"));
    } else if (caption == QStringLiteral("最前") || caption == QStringLiteral("上一") || caption == QStringLiteral("下一") ||
               caption == QStringLiteral("最后")) {
      Step(caption);
    } else if (caption == QStringLiteral("票据查询")) {
      const QString records = QStringLiteral("票据查询 - ") + TemplateName();
      frame::MDIFrm::Instance().LoadCaption = records;
      if (library::Openers().storedBills) library::Openers().storedBills(records);
      else ui::MsgBox(QStringLiteral("票据查询窗口暂不可用。"), ui::vbExclamation);
    } else if (caption == QStringLiteral("资料表")) {
      if (!library::Openers().dataTables) {
        ui::MsgBox(QStringLiteral("资料表暂不可用。"), ui::vbExclamation);
        return;
      }
      // The window opens on the table the focused element is linked to; an element without a
      // row leaves the window on the table it showed last.
      std::optional<QString> selTab;
      if (const template_model::ElementRow* row = RowOf(curCtlName_)) {
        const QString table = row->Text(QStringLiteral("关联表名"));
        selTab = table == QStringLiteral("<无>") ? QString() : table;
      }
      library::Openers().dataTables(selTab);
    } else if (caption == QStringLiteral("保存资料")) {
      SaveLinkedData();
      ReopenDatabaseObjects();
    } else if (caption == QStringLiteral("设置关联")) {
      const auto& scheme = library::Openers().linkedScheme;
      if (!scheme) {
        ui::MsgBox(QStringLiteral("关联方案暂不可用。"), ui::vbExclamation);
        return;
      }
      if (!scheme(QStringLiteral("关联方案 - ") + TemplateName())) return;
      ReopenDatabaseObjects();
      BuildRelatedBillMenu();
      FillLinkedElements();
    } else if (caption == QStringLiteral("退出")) {
      if (!SettleUnsavedBill()) return;
      // The frame's child window closes with the bill: its unload runs once, nothing stays behind.
      hide();
      if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) sub->close();
      else close();
    } else if (caption == QStringLiteral("计算器")) {
      const QString calculator = QStandardPaths::findExecutable(QStringLiteral("gnome-calculator")).isEmpty()
                                     ? QStandardPaths::findExecutable(QStringLiteral("galculator"))
                                     : QStandardPaths::findExecutable(QStringLiteral("gnome-calculator"));
      if (!calculator.isEmpty()) QProcess::startDetached(calculator, {});
    }
  });
}

void Frm票据打印_票据打印::SaveCommand() {
  if (CheckDate()) return;
  if (!Save()) return;
  ui::MsgBox(QStringLiteral("保存成功！"), ui::vbInformation);
  RunFormula();
  AutoNumberAfterSave();
}

void Frm票据打印_票据打印::SetMoneyLimit(long listIndex) {
  for (const ElementRow& row : rows_) {
    if (row.Kind() != template_model::k金额明细 || row.NumberOr(QStringLiteral("MT6"), 0) == 0) continue;
    if (automation::Object* money = ElementControl(row.Name()))
      money->Let(QStringLiteral("Quota"), Variant(int16_t(std::max(0L, listIndex))));
    RunFormula();
    return;
  }
}

// ---- printing ----

int16_t Frm票据打印_票据打印::MovePaperWidth() {
  const QString height = TemplateText(QStringLiteral("页高"));
  return printing::MovePaperWidth(TemplateText(QStringLiteral("进纸位置")), height.toDouble());
}

void Frm票据打印_票据打印::DrawPrt(bool NowPrint) {
  printing::BillPageComposer composer(*this);
  composer.DrawPrt(NowPrint);
}

void Frm票据打印_票据打印::DrawPrt1(bool NowPrint) {
  printing::BillPageComposer composer(*this);
  composer.DrawPrt1(NowPrint);
}

PrintWay Frm票据打印_票据打印::PrintWayNow() {
  return WayToPrint(shown_, AccountSetting(cmdQuery(), QStringLiteral("打印后自动保存票据")), SqlForm, BatchPrt, BillFingerprint(),
                    ShownNumbers());
}

bool Frm票据打印_票据打印::StoresBeforePrint() { return PrintWayNow() == PrintWay::Store; }

bool Frm票据打印_票据打印::ClaimBeforePrint() {
  printClaim_ = PrintClaim();
  const QStringList fingerprint = BillFingerprint();
  switch (PrintWayNow()) {
    case PrintWay::Reprint:
      if (ShownBillGone(QStringLiteral("打印"))) return false;
      if (shown_.ShowsNumbersMovedOn(fingerprint)) ShowStoredNumbers();
      return true;
    case PrintWay::PrintUnstored:
      return true;
    case PrintWay::Refuse:
      ui::MsgBox(QStringLiteral("这张票据改动后还没有保存，没有打印：打印出的票据要与保存的票据一致，请先保存。"), ui::vbExclamation);
      return false;
    case PrintWay::Store:
      break;
  }
  // Stored before its page is composed, in the write that claims its numbers: a number another
  // bill or another program holds has moved on (and was said) before the paper shows it.
  const ShownBill before = shown_;
  const QHash<QString, QString> numbersBefore = ShownNumbers(), chosenBefore = chosenNumbers_;
  claimingPage_ = true;
  const auto claimed = qScopeGuard([this] { claimingPage_ = false; });
  if (!Save()) return false;
  printClaim_ = PrintClaim{true, shown_.JustAdded(), before, numbersBefore, chosenBefore};
  return true;
}

void Frm票据打印_票据打印::PrintNotMade() {
  const PrintClaim claim = std::exchange(printClaim_, PrintClaim());
  if (!claim.added) return;  // a bill written over keeps the correction, as 保存 would have
  // The bill added for a page that never reached the printer is withdrawn, and its numbers are given
  // back in the same write: another copy of the program may have stored the numbers after them
  // meanwhile, and the next bill begun here or there takes them rather than leave them unused.
  const QString table = shown_.Table();
  try {
    auto connection = data::OpenConnection(frame::MDIFrm::Instance().ConStr);
    connection->BeginTrans();
    connection->Execute(QStringLiteral("DELETE FROM %1 WHERE ID=%2").arg(table).arg(shown_.Id()));
    GiveBack(*connection, TemplateName(), shown_.StoredNumbers());
    Unmark(*connection, table, shown_.Id());
    connection->CommitTrans();
    connection->Close();
  } catch (const std::exception& error) {
    ui::MsgBox(QStringLiteral("票据没有打印，但已经保存，撤回保存失败：%1").arg(QString::fromStdString(error.what())),
               ui::vbExclamation);
    return;
  }
  // The bill on screen is again the one before the claim, with the numbers it showed then: a
  // stored bill it was made from must not be written over with the number claimed for the new one.
  shown_ = claim.before;
  for (auto it = claim.numbersBefore.begin(); it != claim.numbersBefore.end(); ++it)
    if (automation::Object* box = ElementControl(it.key())) box->Let(QStringLiteral("Value"), Variant(it.value()));
  chosenNumbers_ = claim.chosenBefore;
  RunFormula();
  if (StoredBillWindow* list = BatchPrt ? StoredBills() : nullptr) {
    list->AddTable();
    PointListAt(*list, shown_);
    UpdateNavButtons();
  }
}

bool Frm票据打印_票据打印::PageSending() {
  if (!printClaim_.added) return true;
  // Written before the copy leaves: a power cut before the print service answers leaves a bill
  // whose paper may be out, which the next start asks about instead of withdrawing it.
  try {
    auto connection = data::OpenConnection(frame::MDIFrm::Instance().ConStr);
    MarkState(*connection, shown_.Table(), shown_.Id(), ClaimState::Sending);
    connection->Close();
  } catch (const std::exception& error) {
    ui::MsgBox(QStringLiteral("没能记下这张票据正在送往打印机，票据没有打印：%1").arg(QString::fromStdString(error.what())),
               ui::vbExclamation);
    return false;
  }
  return true;
}

void Frm票据打印_票据打印::PageRefused() {
  if (!printClaim_.added) return;
  // Nothing printed: the page is composed again, as a preview still showing it may print it yet. Not
  // written, the mark only makes the next start ask.
  try {
    auto connection = data::OpenConnection(frame::MDIFrm::Instance().ConStr);
    MarkState(*connection, shown_.Table(), shown_.Id(), ClaimState::Composed);
    connection->Close();
  } catch (const std::exception&) {
  }
}

void Frm票据打印_票据打印::PageHandedOver() {
  if (!printClaim_.added) return;
  // The page is with the printer: the bill is no longer one a power cut would leave unprinted.
  try {
    auto connection = data::OpenConnection(frame::MDIFrm::Instance().ConStr);
    Unmark(*connection, shown_.Table(), shown_.Id());
    connection->Close();
  } catch (const std::exception& error) {
    ui::MsgBox(QStringLiteral("这张票据已经打印，并已保存，但没能记下它已送到打印机：%1\n"
                              "程序下次启动时会问这张票据是否打印出来了，届时请回答“是”。")
                   .arg(QString::fromStdString(error.what())),
               ui::vbExclamation);
  }
}

void Frm票据打印_票据打印::AfterPrintStopped() {
  // The page is on paper with the bill's numbers: the bill stays stored whatever the procedure did.
  if (!printClaim_.stored) return;
  ui::MsgBox(CancelCode ? QStringLiteral("这张票据已经打印，并已保存：打印出的票据不能撤回，打印后的脚本（AfterPrint）取消不了保存。")
                        : QStringLiteral("这张票据已经打印，并已保存；打印后的脚本（AfterPrint）运行出错，没有运行完。"),
             ui::vbExclamation);
}

void Frm票据打印_票据打印::AutoSaveAfterPrint() {
  // The bill was stored before its page was composed; printed, its numbers move on for the next.
  if (std::exchange(printClaim_, PrintClaim()).stored) {
    RunFormula();
    AutoNumberAfterSave();
  } else {
    shown_.PrintedUnstored();  // a new bill printed without 打印后自动保存票据
  }
  AutoSaveLinkedGroups();
}

bool Frm票据打印_票据打印::ShownBillGone(const QString& action) {
  if (shown_.IsNew()) return false;
  const auto rows = cmdQuery().Execute(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE ID=%2").arg(shown_.Table()).arg(shown_.Id()));
  if (rows->Fields().Item(0).Value().toLong() > 0) return false;
  shown_ = ShownBill();
  ui::MsgBox(QStringLiteral("这张票据已被删除，没有%1。屏幕上的票据现在是一张新票据，可以再%1。").arg(action), ui::vbExclamation);
  return true;
}

void Frm票据打印_票据打印::ShowStoredNumbers() {
  const QHash<QString, QString> numbers = shown_.StoredNumbers();
  for (auto it = numbers.begin(); it != numbers.end(); ++it)
    if (automation::Object* box = ElementControl(it.key())) box->Let(QStringLiteral("Value"), Variant(it.value()));
  RunFormula();
}

// ---- numbering and the new bill ----

void Frm票据打印_票据打印::AutoNumberAfterSave() {
  // A bill just added moves its numbers on for the next bill; a bill written over keeps its own.
  // Moved on, the screen still shows the bill just stored until the clerk changes it: 保存 writes
  // nothing and 打印 prints it with its own number.
  if (shown_.JustAdded() && AccountSetting(cmdQuery(), QStringLiteral("保存后自动编号累加1"))) {
    for (const QString& element : NumberedElements()) IncrementNumber(element);
    RunFormula();
    shown_.NumbersMovedOn(BillFingerprint(), ShownNumbers());
    return;
  }
  RunFormula();
}

void Frm票据打印_票据打印::IncrementNumber(const QString& elementName) {
  automation::Object* box = ElementControl(elementName);
  if (!box) return;
  const QString value = TextOf(box->Get(QStringLiteral("Value")));
  const NumberFor next =
      NextFreeNumber(cmdQuery(), TemplateName(), elementName, value, GivenBackNumbers(cmdQuery(), TemplateName(), elementName));
  if (!next.number.isEmpty() && next.number != value) ShowChosenNumber(elementName, next.number);
  else if (next.number.isEmpty() && next.stuck.contains(QRegularExpression(QStringLiteral("\\d"))))
    ui::MsgBox(QStringLiteral("编号累加超过上限"), ui::vbInformation);
}

void Frm票据打印_票据打印::ShowChosenNumber(const QString& element, const QString& number) {
  if (automation::Object* box = ElementControl(element)) box->Let(QStringLiteral("Value"), Variant(number));
  chosenNumbers_.insert(element, number);
}

bool Frm票据打印_票据打印::AskStartingNumbers() {
  bool given = false;
  for (const QString& element : NumberedElements()) {
    automation::Object* box = ElementControl(element);
    if (!TextOf(box->Get(QStringLiteral("Value"))).isEmpty()) continue;
    // Stored without a number, the bill would have none on paper either, and the next bills none
    // to follow: the number it starts from is the clerk's.
    const QString start = ui::InputBox(
        QStringLiteral("[%1]还没有编号。请输入起始号码（例如 0001）：这张票据用它，以后的票据从它逐张累加。").arg(element));
    if (start.isEmpty()) {
      ui::MsgBox(QStringLiteral("没有输入[%1]的起始号码，这张票据没有保存。").arg(element), ui::vbExclamation);
      return false;
    }
    if (!start.contains(QRegularExpression(QStringLiteral("\\d")))) {
      ui::MsgBox(QStringLiteral("起始号码“%1”中没有数字，以后的票据无法从它逐张累加。请输入含数字的号码，这张票据没有保存。").arg(start),
                 ui::vbExclamation);
      return false;
    }
    box->Let(QStringLiteral("Value"), Variant(start));
    given = true;
  }
  if (given) RunFormula();
  return true;
}

void Frm票据打印_票据打印::NewBill() {
  using namespace template_model;
  ReleaseElementFocus();
  shown_ = ShownBill();
  // The marks of the bill shown before (its number, 已出票 …) are none of the new bill's.
  if (auto* stamp = findChild<BillStamp*>(QStringLiteral("Mbox1"))) {
    stamp->SetStamp(QString(), QString());
    stamp->hide();
  }
  for (const ElementRow& row : rows_) {
    if (row.Text(QStringLiteral("新开票重置")) != QStringLiteral("1")) continue;
    const QString kind = row.Kind();
    automation::Object* element = ElementControl(row.Name());
    if (!element) continue;
    const Variant preset(row.Text(QStringLiteral("M预置数据")));
    if (kind == k编辑框 && row.NumberOr(QStringLiteral("MT1"), 0) == 10) {
      continue;  // a bill number follows the number rule below
    } else if (kind == k编辑框 || kind == k下拉框 || kind == k金额明细 || kind == k间隔框 || kind == k二维码) {
      element->Let(QStringLiteral("Value"), preset);
    } else if (kind == k日期) {
      const bool now = row.NumberOr(QStringLiteral("MT8"), 0) == 1;
      element->Let(QStringLiteral("Value"),
                   now ? Variant(Clock().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))) : preset);
    } else if (kind == k检查框) {
      element->Let(QStringLiteral("Value"), Variant(row.Text(QStringLiteral("MT3"))));
    } else if (kind == k表格) {
      // The lines of the bill before are another customer's: a marked grid starts empty (its
      // columns' preset values come back as it lays itself out).
      element->Let(QStringLiteral("GridValue"), Variant(QString()));
      element->Call(QStringLiteral("Refresh"));
    }
  }
  // A new bill never carries a number a stored bill holds: such a number moves on to the next free
  // one, whether or not numbers advance after a save; a number still free (moved on by the last
  // save, or typed) is kept, so print, 新开票, print numbers the bills without a gap. A number the
  // window chose gives way to a lower one given back meanwhile (by another window or program).
  for (const QString& element : NumberedElements()) {
    automation::Object* box = ElementControl(element);
    const QString number = TextOf(box->Get(QStringLiteral("Value")));
    const GivenBack givenBack = GivenBackNumbers(cmdQuery(), TemplateName(), element);
    NumberFor next = NumberFreeFor(cmdQuery(), TemplateName(), element, number, givenBack);
    if (!next.number.isEmpty() && chosenNumbers_.value(element) == number)
      next.number = NumberForNewBill(cmdQuery(), TemplateName(), element, next.number, givenBack);
    if (!next.number.isEmpty() && next.number != number) ShowChosenNumber(element, next.number);
    else if (next.number.isEmpty() && next.stuck.contains(QRegularExpression(QStringLiteral("\\d"))))
      ui::MsgBox(QStringLiteral("编号累加超过上限"), ui::vbInformation);
  }
  RunFormula();
  shown_ = ShownBill::Blank();
}

// ---- stored bills and stepping ----

StoredBillWindow* Frm票据打印_票据打印::StoredBills() const {
  if (!frame::MDIFrm::Exists()) return nullptr;
  for (QMdiSubWindow* sub : frame::MDIFrm::Instance().MdiArea()->subWindowList(QMdiArea::CreationOrder))
    if (QWidget* window = sub->widget(); window && window->objectName() == kStoredBillWindow)
      if (auto* stored = dynamic_cast<StoredBillWindow*>(window); stored && ListsBillsOf(*stored, TemplateName())) return stored;
  return nullptr;
}

bool Frm票据打印_票据打印::PointListAt(StoredBillWindow& stored, const ShownBill& bill) {
  const auto records = stored.Records();
  if (bill.IsNew() || data::SqlName(BillTable(&stored, TemplateName())) != bill.Table() || !records ||
      records->State() != data::adStateOpen || records->RecordCount() == 0 || records->Fields().IndexOf(QStringLiteral("ID")) < 0)
    return false;
  records->MoveFirst();
  records->Find(QStringLiteral("ID=%1").arg(bill.Id()));
  if (records->Eof()) return false;
  stored.SetMyRow(int32_t(records->AbsolutePosition()));
  return true;
}

void Frm票据打印_票据打印::SetSteppingEnabled(int position, bool enabled) {
  tbSystem_->Control(4 + position)->SetEnabled(enabled);
  commandBars_->ActiveMenuBar()->Control(2)->CommandBarPopup()->Control(position)->SetEnabled(enabled);
}

void Frm票据打印_票据打印::UpdateNavButtons() {
  if (!BatchPrt) return;
  StoredBillWindow* stored = StoredBills();
  const auto records = stored ? stored->Records() : nullptr;
  // Nothing to step through: a closed window or an empty or closed record set.
  if (!records || records->State() != data::adStateOpen || records->RecordCount() <= 1) {
    for (int i = 1; i <= 4; ++i) SetSteppingEnabled(i, false);
    return;
  }
  stored->SetGridMode(2);
  const int32_t row = stored->MyRow();
  const bool atFirst = row <= 1, atLast = row >= stored->GridRows();
  SetSteppingEnabled(1, !atFirst);
  SetSteppingEnabled(2, !atFirst);
  SetSteppingEnabled(3, !atLast);
  SetSteppingEnabled(4, !atLast);
}

void Frm票据打印_票据打印::Step(const QString& command) {
  StoredBillWindow* stored = StoredBills();
  const auto records = stored ? stored->Records() : nullptr;
  if (!records || records->State() != data::adStateOpen || records->RecordCount() == 0) return;
  if (!AskOverUnsavedTyping()) return;
  // Steps go from the bill shown, wherever the list's current row has moved since.
  PointListAt(*stored, shown_);
  QString procedure;
  if (command == QStringLiteral("最前")) {
    records->MoveFirst();
    stored->SetMyRow(1);
    procedure = QStringLiteral("FirstButtonClick");
  } else if (command == QStringLiteral("上一")) {
    records->MovePrevious();
    if (records->Bof()) records->MoveFirst();
    stored->SetMyRow(std::max(1, stored->MyRow() - 1));
    procedure = QStringLiteral("PreviousButtonClick");
  } else if (command == QStringLiteral("下一")) {
    records->MoveNext();
    if (records->Eof()) records->MoveLast();
    stored->SetMyRow(std::min(stored->GridRows(), stored->MyRow() + 1));
    procedure = QStringLiteral("NextButtonClick");
  } else {
    records->MoveLast();
    stored->SetMyRow(stored->GridRows());
    procedure = QStringLiteral("LastButtonClick");
  }
  ShowStoredBill();
  MyCode(TemplateCode(), procedure);
}

void Frm票据打印_票据打印::ShowStoredBill() {
  using namespace template_model;
  UpdateNavButtons();
  ReleaseElementFocus();
  StoredBillWindow* stored = StoredBills();
  const auto records = stored ? stored->Records() : nullptr;
  if (!records || records->State() != data::adStateOpen || records->Eof() || records->Bof()) return;
  data::FieldCollection& fields = records->Fields();
  const Variant id = fields.IndexOf(QStringLiteral("ID")) >= 0 ? fields.Item(QStringLiteral("ID")).Value() : Variant::Null();
  const auto fieldText = [&](const QString& name) {
    return fields.IndexOf(name) >= 0 ? TextOf(fields.Item(name).Value()) : QString();
  };
  if (SqlForm) {
    if (auto* stamp = findChild<BillStamp*>(QStringLiteral("Mbox1"))) {
      stamp->SetStamp(fieldText(QStringLiteral("票据号码")),
                      StampStatus(fieldText(QStringLiteral("出票")), fieldText(QStringLiteral("报销")),
                                  fieldText(QStringLiteral("核销")), fieldText(QStringLiteral("作废"))));
      stamp->show();
      stamp->raise();
    }
  }
  for (int column = 1; column <= stored->GridColumns(); ++column) {
    const QString name = stored->HeaderText(column);
    if (fields.IndexOf(name) < 0) continue;
    const ElementRow* row = RowOf(name);
    automation::Object* element = row ? ElementControl(row->Name()) : nullptr;
    if (!element) continue;
    const Variant value = fields.Item(name).Value();
    const QString kind = row->Kind();
    if (kind == k图片) {
      if (value.isNull()) {
        element->Call(QStringLiteral("Cls"));
        continue;
      }
      if (element->Get(QStringLiteral("Embed")).toLong() == 0) {
        element->Let(QStringLiteral("FilePath"), Variant(value.toString()));
      } else {
        const auto picture = cmdQuery().Execute(
            QStringLiteral("SELECT %1 FROM %2 WHERE ID=%3")
                .arg(data::SqlName(name), data::SqlName(QStringLiteral("票据查询_") + TemplateName()),
                     QString::number(fields.Item(QStringLiteral("ID")).Value().toLong())));
        if (!picture->Eof()) element->Let(QStringLiteral("ImageStream"), picture->Fields().Item(0).Value());
      }
      element->Call(QStringLiteral("Refresh"));
    } else if (kind == k表格) {
      element->Let(QStringLiteral("GridValue"), Variant(TextOf(value)));
      element->Call(QStringLiteral("Refresh"));
    } else {
      element->Let(QStringLiteral("Value"), Variant(TextOf(value)));
      if (kind == k下拉框 && !value.isNull() && !TextOf(element->Get(QStringLiteral("TipText"))).isEmpty()) {
        element->Let(QStringLiteral("TipText"), Variant(QString()));
        element->Call(QStringLiteral("Refresh"));
      }
    }
  }
  // A bill shows and prints one figure: words stored apart from their amount (by an import of an
  // earlier version, by another program) are worked again from it, as continuous printing does.
  RunFormula();
  // The bill on screen is that stored bill, as it shows now; a row without an ID (a lookup's) is
  // no stored bill and saves as a new one.
  shown_ = id.isNull() ? ShownBill() : StoredAsShown(data::SqlName(BillTable(stored, TemplateName())), int64_t(id.toDouble()), false);
}

}  // namespace entry
