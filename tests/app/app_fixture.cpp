/*
 * Sets up the program inside a test and walks its windows. SetUp makes the data, the printers and
 * the logged-in frame; a test then calls ForEachWindow with a visitor, which gets some windows
 * directly and the modal ones through VisitModal. LogInClerk, Stored and Refusal serve the
 * visitor: they set the clerk's rights, give a text to compare before and after a command, and
 * give the message to expect. The frame and the openers outlive a single test, so SetUp and
 * TearDown assign the openers anew and CloseChildren empties the frame's area.
 */
#include "app_fixture.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QDialog>
#include <QFile>
#include <QDir>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>

#include "app/program_windows.h"
#include "cashier/account_dialog.h"
#include "cashier/basic_data_dialog.h"
#include "cashier/cash_count.h"
#include "cashier/entry_window.h"
#include "cashier/ledger_window.h"
#include "platform/ui/command_bar_control.h"
#include "cashier/period_closing_dialog.h"
#include "cashier/reconciliation_settings.h"
#include "cashier/reconciliation_window.h"
#include "cashier/report_filter.h"
#include "cashier/report_kinds.h"
#include "designer/dialogs/formula_editor_dialog.h"
#include "designer/window/designer_window.h"
#include "dialogs/choice_box.h"
#include "entry/bill_entry_opener.h"
#include "entry/bill_entry_window.h"
#include "entry/continuous_print_window.h"
#include "frame/about_window.h"
#include "frame/login_window.h"
#include "frame/mdi_frame.h"
#include "frame/new_account_window.h"
#include "frame/right_commands.h"
#include "frame/settings_window.h"
#include "frame/user_edit_dialog.h"
#include "frame/user_list_window.h"
#include "frame/user_rights_window.h"
#include "frame/rights_ticks.h"
#include "platform/automation/byte_array.h"
#include "platform/data/recordset.h"
#include "platform/data/sql_quote.h"
#include "library/main_frm.h"
#include "library/window_openers.h"
#include "platform/ui/dialog_responder.h"
#include "platform/ui/message_box.h"
#include "platform/print/paper_forms.h"
#include "platform/print/printer.h"
#include "printing/custom_paper_dialog.h"
#include "printing/frm_preview.h"
#include "printing/preview_window.h"
#include "printing/print_scheme_windows.h"
#include "printing/print_settings_dialog.h"
#include "records/data_table_window.h"
#include "records/online_templates_window.h"
#include "records/preview_offset_dialog.h"
#include "records/reorder_dialog.h"
#include "records/stored_bill_window.h"

namespace app_test {

namespace {

// Every question answered 否 (a message OK, any other dialog cancelled), so that a window that asks
// while it opens opens all the same, and nothing more.
class DefaultAnswers : public ui::DialogResponder {
 public:
  // Installing returns the responder that was active, and the destructor puts it back. Responders
  // therefore nest, and must end in the reverse order of their making; as local objects they do.
  DefaultAnswers() : previous_(ui::InstallDialogResponder(this)) {}
  ~DefaultAnswers() override { ui::InstallDialogResponder(previous_); }
  ui::DialogReply Answer(const ui::DialogRequest& request) override {
    if (request.kind != ui::DialogKind::MessageBox) return ui::DialogReply::Cancel();
    ui::DialogReply reply;
    // The low three bits hold the button set; the icon and default-button flags lie above them. A
    // yes/no question with a question icon is 4 + 32 = 36, and 36 & 7 gives 4 again, which is
    // vbYesNo.
    const int buttons = request.buttons & 7;
    reply.button = buttons == ui::vbYesNo || buttons == ui::vbYesNoCancel ? ui::vbNo : buttons == ui::vbOKOnly ? ui::vbOK : ui::vbCancel;
    return reply;
  }

 private:
  ui::DialogResponder* previous_;
};

void RegisterProgram() {
  // SetUp runs before each test, but the classes are registered once per process, so the flag
  // outlives the fixture object.
  static bool registered = false;
  if (registered) return;
  registered = true;
  program::RegisterClasses();
}

// The openers as main() registers them, every time (a test may have replaced some).
void RegisterOpeners() {
  // The fresh WindowOpeners drops whatever a test put in, also an opener that the registration
  // below does not set.
  library::Openers() = library::WindowOpeners();
  program::RegisterWindowOpeners();
}

// Closes every window of the frame's area but the main window, without a question.
void CloseChildren() {
  // subWindowList returns a list of its own, so deleting a subwindow does not disturb the loop.
  // Deleting instead of closing sends no close event, and so a window has no chance to ask about
  // unsaved work or to refuse.
  for (QMdiSubWindow* sub : frame::MDIFrm::Instance().MdiArea()->subWindowList()) {
    if (sub->widget() == frame::MDIFrm::Instance().MainWindow()) continue;
    delete sub;
  }
  // Lets the events the deletions left behind run before the next window is opened.
  QApplication::processEvents();
}

}  // namespace

// The base class goes first, because the lines below already use dir_ and Db().
void ProgramTest::SetUp() {
  AccountTest::SetUp();
  for (const char* name : {"image.bmp", "表格.png", "Help.png", "MyIcon.ico"})
    QFile::copy(QStringLiteral(VD_SOURCE_DIR "/resources/Bin/") + QString::fromUtf8(name),
                QDir(dir_.path()).filePath(QStringLiteral("Bin/") + QString::fromUtf8(name)));
  // Classes and openers are in place before the frame is shown and before any window is asked for.
  RegisterProgram();
  RegisterOpeners();
  AddCheque(QStringLiteral("张三"), 100, QStringLiteral("2016-01-05"));
  // The accounts are 1001 (现金) and 1002 (银行存款), enabled from 2016-01-01 with zero balances.
  // ForEachWindow filters by these codes and by January 2016, so a change here must be made there
  // too. Each string fills %1 with three values already quoted: kind, code and name.
  for (const char* account : {"'现金','1001','现金'", "'银行存款','1002','工行'"})
    Db().Execute(QStringLiteral("INSERT INTO 账户管理 (账户类别,账户代码,账户名称,币别,日记账启用期初余额,对账单启用期初余额,"
                                "日记账调整后余额,对账单调整后余额,启用日期,启用) VALUES (%1,'人民币',0,0,0,0,#2016-01-01#,'√')")
                     .arg(QString::fromUtf8(account)));
  Db().Execute(QStringLiteral("INSERT INTO [批量套打_银行支票] (收款人) VALUES ('李四')"));
  // Print runs go to a stand-in printer whose jobs stay in the test's folder.
  QDir(dir_.path()).mkdir(QStringLiteral("jobs"));
  // The paper forms are stored in the test's folder as well, so a run leaves the forms of the
  // machine as they were.
  print::SetFormStoreFile(QDir(dir_.path()).filePath(QStringLiteral("forms.ini")));
  print::InstallStandInPrinters({QStringLiteral("票据机")}, QDir(dir_.path()).filePath(QStringLiteral("jobs")));
  frame::MDIFrm& frame = frame::MDIFrm::Instance();
  // The frame is one object for the whole process, so it is pointed at this test's account set
  // every time.
  frame.ConStr = ConStr();
  frame.CnDataSource = Path();
  // The text of this pane is the login: LogInClerk changes user by writing it, without the login
  // window.
  frame.SetPaneText(frame::kUserPane, QStringLiteral("系统管理员"));
  frame.resize(1200, 800);
  frame.show();
  QApplication::setActiveWindow(&frame);
}

void ProgramTest::LogInClerk(const QStringList& withheld) {
  // The clerk's row is made on the first call only; later calls find a count other than "0" and
  // just update it. Scalar gives text, hence the comparison with a string.
  if (Scalar(QStringLiteral("SELECT COUNT(*) FROM 系统登录表 WHERE 用户名称='出纳'")) == QStringLiteral("0"))
    Db().Execute(QStringLiteral("INSERT INTO 系统登录表 (用户名称) VALUES ('出纳')"));
  QStringList rights;
  // Every shown right is written, the granted ones too, so nothing withheld by an earlier call
  // remains. With rights A, B and C and `withheld` holding B, the clause sets A and C to True and
  // B to False.
  for (const QString& right : frame::ShownRightColumns())
    rights << data::SqlName(right) + (withheld.contains(right) ? QStringLiteral("=False") : QStringLiteral("=True"));
  Db().Execute(QStringLiteral("UPDATE 系统登录表 SET %1 WHERE 用户名称='出纳'").arg(rights.join(QLatin1Char(','))));
  frame::MDIFrm::Instance().SetPaneText(frame::kUserPane, QStringLiteral("出纳"));
}

// One line per table, its rows parted by | and their values by a space. The text is meant for
// comparing two states of one account set, not for reading back.
QString ProgramTest::Stored() {
  QStringList tables;
  // A change in a table that is not listed here goes unnoticed, so a table that a command begins
  // to write to must be added.
  for (const char* table : {"打印方案表", "票据查询_银行支票", "批量套打_银行支票", "出纳凭证", "账户管理", "凭证字", "结算方式",
                            "账套设置", "模板明细表", "票据模板表", "对账设置", "资料总表", "票据种类表", "票据账户",
                            "汇总方案", "多票联查", "状态属性"})
  {
    QStringList rows;
    for (auto rs = Db().Execute(QStringLiteral("SELECT * FROM [%1]").arg(QString::fromUtf8(table))); !rs->Eof(); rs->MoveNext()) {
      QStringList values;
      for (int i = 0; i < rs->Fields().Count(); ++i) {
        const automation::Variant value = rs->Fields().Item(i).Value();
        // Null gets a mark of its own, so that a change between Null and an empty text shows.
        // Binary values such as pictures are reduced to a hash, which tells that they changed but
        // not how.
        if (value.isNull()) values << QStringLiteral("<Null>");
        else if (const std::optional<QByteArray> bytes = automation::BytesFromVariant(value)) values << QString::number(qHash(*bytes));
        else values << value.toString();
      }
      rows << values.join(QLatin1Char(' '));
    }
    // A table without rows still gives its name and colon, so deleting the last row changes the
    // text.
    tables << QString::fromUtf8(table) + QLatin1Char(':') + rows.join(QLatin1Char('|'));
  }
  return tables.join(QLatin1Char('\n'));
}

// Looks for the entry of `right` that guards `command` in `window` and words the message with the
// entry's `shown` text, which may differ from the command. Without such an entry the result is
// empty, which a test reads as no message expected.
QString ProgramTest::Refusal(const QString& window, const QString& command, const QString& right) {
  for (const frame::RightCommands& guard : frame::RightCommandTable())
    if (guard.right == right)
      for (const frame::GuardedCommand& road : guard.commands)
        if (road.window == window && road.command == command)
          return QStringLiteral("用户\"出纳\"没有\"%1\"权限！").arg(road.shown);
  return QString();
}

void ProgramTest::TearDown() {
  // The windows go first, while the printers and openers they were built with are still installed.
  CloseChildren();
  print::InstallStandInPrinters({}, QString());
  // Back to the unregistered openers; the next SetUp registers the program's again.
  library::Openers() = library::WindowOpeners();
}

// A modal window keeps `open` from returning until it is closed, so the visit cannot follow the
// call. A timer started beforehand ticks in the window's own event loop, makes the visit from
// there and closes the window, and only then does `open` return.
void ProgramTest::VisitModal(const QString& window, const std::function<void()>& open, const Visitor& visit) {
  bool visited = false;
  QPointer<QTimer> timer = new QTimer;
  QObject::connect(timer, &QTimer::timeout, [&, timer] {
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    // Until the wanted dialog is up, a tick does nothing and the next one tries again 20 ms later.
    // Message boxes are passed over, so one that comes before the dialog is not taken for it.
    if (!dialog || qobject_cast<QMessageBox*>(dialog) || !dialog->isVisible()) return;
    // Stopped before the visit: a command run by the visitor may open a window with an event loop
    // of its own, and a further tick there would start a second visit inside the first.
    timer->stop();
    visited = true;
    visit(window, dialog, {});
    // Ends the dialog's event loop. Without it `open` would not return and the test would hang.
    dialog->reject();
  });
  timer->start(20);
  {
    // Active for the visit too, since that happens inside open(). A visitor with its own responder
    // installs it over this one and must remove it before it returns.
    DefaultAnswers answers;
    open();
  }
  // The timer's function refers to local variables, so the timer must be gone before this method
  // returns, also when no dialog ever came.
  delete timer;
  // A dialog that did not show fails the test but does not stop it, so the remaining windows are
  // still visited.
  EXPECT_TRUE(visited) << window.toStdString() << " did not show";
}

void ProgramTest::ForEachWindow(const Visitor& walk) {
  // For windows without commands beyond their widgets: passes an empty third argument to the
  // visitor.
  const auto visit = [&](const QString& window, QWidget* widget) { walk(window, widget, {}); };
  frame::MDIFrm& frame = frame::MDIFrm::Instance();
  const QString cheque = QStringLiteral("银行支票");
  // The main window with the menus of the frame.
  {
    // Lives for this block only, so the windows that follow are visited without it.
    library::MainFrm main(frame);
    main.show();
    // The items of the cashier and system pages are labels a click runs.
    QStringList items;
    // The texts of the labels go to the visitor as `more`, in the order of SubLabel.
    for (QLabel* label : main.SubLabel) items << label->text();
    walk(frame::kMainWindowCommands, &main, items);
  }
  // The designer and bill entry.
  visit(frame::kDesignerCommands, designer::OpenDesigner(QStringLiteral("票据设计 - ") + cheque));
  // The designer is deleted through its own pointer before the area is cleared. With no designer
  // left the pointer is null and the deletion does nothing.
  delete designer::CurrentDesigner();
  CloseChildren();
  walk(frame::kBillEntryCommands, entry::OpenBillEntry(QStringLiteral("票据打印 - ") + cheque),
       entry::Frm票据打印_票据打印::ScriptMethods());
  CloseChildren();
  // The stored-bill window in each of its modes.
  for (const char* mode : {"票据查询", "批量套打"}) {
    // The word alone is the window's name in the table of rights; the caption that opens it adds
    // the template, as in "票据查询 - 银行支票".
    const QString word = QString::fromUtf8(mode);
    visit(word, records::OpenStoredBills(word + QStringLiteral(" - ") + cheque));
    CloseChildren();
  }
  AddManagementColumns();
  visit(QStringLiteral("票据管理"), records::OpenStoredBills(QStringLiteral("票据管理 - ") + cheque));
  CloseChildren();
  for (const char* mode : {"单票汇总", "多票汇总", "多票联查"}) {
    const QString word = QString::fromUtf8(mode);
    // 多票联查 is captioned by its word alone, as it is not tied to one template; the others become,
    // say, "单票汇总 - 银行支票".
    const QString caption = word == QStringLiteral("多票联查") ? word : word + QStringLiteral(" - ") + cheque;
    // Set before the window is made, as for 新增账户 further down; keep this order.
    frame.LoadCaption = caption;
    visit(word, records::NewStoredBillWindow(caption, [](records::Frm票据打印_票据查询& window) {
            window.MySum = QStringLiteral("SELECT 收款人, 金额 FROM [票据查询_银行支票]");
          }));
    CloseChildren();
  }
  VisitModal(frame::kDataTableCommands, [] { records::OpenDataTables(std::nullopt); }, walk);
  // The cashier's windows: the book in every kind, the entry window, the reconciliation, the dialogs.
  cashier::LedgerFilter() = {QStringLiteral("1001"), QStringLiteral("1001"), QStringLiteral("2016-01-01"),
                             QStringLiteral("2016-01-31"), QString(), QString(), QString(), QString()};
  for (const QString& caption : cashier::ReportCaptions()) {
    SCOPED_TRACE(caption.toStdString());
    // 长期未达账 takes a number of days where the others take the last day.
    cashier::LedgerFilter().EndDate = caption == QStringLiteral("长期未达账") ? QStringLiteral("30") : QStringLiteral("2016-01-31");
    cashier::Frm出纳管理_账表* book = cashier::OpenCashierBook(caption);
    visit(caption, book);
    // The accounts show their opening outstanding items for a bank account.
    if (caption == QStringLiteral("出纳初始数据")) {
      book->ToolbarControl(17)->SetListIndex(1);
      book->AddTable();
      // Visited a second time under the same caption, because the new choice and AddTable have
      // changed what the window holds.
      visit(caption, book);
    }
  }
  CloseChildren();
  for (const char* book : {"现金日记账", "银行日记账", "银行对账单", "银行期初未达账", "企业期初未达账"}) {
    const QString caption = QString::fromUtf8(book) + QStringLiteral("录入");
    visit(caption, cashier::OpenCashierEntry(caption, QString(), [] { return QStringLiteral("1001"); }));
    CloseChildren();
  }
  // The same month as for the books, but for 1002, the bank account, since it is bank entries that
  // are reconciled.
  cashier::ReconciliationMembers() = {QStringLiteral("1002"), QString(), QStringLiteral("2016-01-01"), QStringLiteral("2016-01-31"),
                                      QString(), QString(), QString(), QString()};
  visit(QStringLiteral("银行对账"), cashier::OpenReconciliation());
  CloseChildren();
  VisitModal(QStringLiteral("现金盘点"), [] { cashier::OpenCashCount(); }, walk);
  VisitModal(QStringLiteral("出纳结账"), [] { cashier::OpenPeriodClosing(); }, walk);
  VisitModal(QStringLiteral("基础资料"), [] { cashier::OpenBasicData(QStringLiteral("凭证字")); }, walk);
  {
    frame.LoadCaption = QStringLiteral("新增账户");
    // This dialog and the others built as locals below are handed over without exec(), so no event
    // loop has to be entered or ended. Each is destroyed at the end of its block.
    cashier::Frm出纳管理_账户管理 dialog(&frame);
    dialog.setWindowTitle(QStringLiteral("新增账户"));
    visit(frame::kAccountDialogCommands, &dialog);
  }
  // The print windows.
  VisitModal(QStringLiteral("打印方案"), [] { library::Openers().printSchemes(); }, walk);
  {
    printing::Frm系统管理_打印方案_子项 wizard(QStringLiteral("添加打印方案"), QString(), &frame);
    visit(QStringLiteral("打印方案_子项"), &wizard);
  }
  {
    printing::Frm票据打印_打印设置 dialog(QStringLiteral("页面设置 - ") + cheque, &frame);
    visit(QStringLiteral("打印设置"), &dialog);
  }
  {
    records::Frm票据打印_票据查询* bills = records::OpenStoredBills(QStringLiteral("票据查询 - ") + cheque);
    // Installed before the dialog is built, so that a question asked by the constructor is
    // answered as well.
    DefaultAnswers answers;
    // The dialog works on the window `bills`, so it has to go first: it ends with this block, and
    // CloseChildren deletes the window afterwards.
    entry::Frm票据打印_连续套打 dialog(*bills, {}, &frame);
    dialog.setWindowTitle(QStringLiteral("连续套打 - ") + cheque);
    visit(QStringLiteral("连续套打"), &dialog);
  }
  CloseChildren();
  for (const QString& caption : {QStringLiteral("打印预览 - 单票打印 - ") + cheque, QStringLiteral("打印预览 - 连续套打 - ") + cheque,
                                 QStringLiteral("打印预览 - 票据查询 - ") + cheque}) {
    // The three rounds share the single FrmPreview, so its caption is set anew before each window
    // is built over it.
    printing::FrmPreview::Instance().SetCaption(caption);
    printing::PreviewWindow preview(printing::FrmPreview::Instance(), &frame);
    preview.show();
    // A bill's preview shows its adjustment items after 调整.
    if (caption.contains(QStringLiteral("单票打印"))) preview.Execute(QStringLiteral("调整"));
    visit(QStringLiteral("打印预览"), &preview);
    preview.close();
  }
  {
    records::Frm票据打印_预览移动 dialog(&frame);
    visit(QStringLiteral("预览移动"), &dialog);
  }
  {
    printing::FrmCustomPaper dialog(&frame);
    visit(QStringLiteral("自定义纸张"), &dialog);
  }
  // The online library.
  {
    records::Frm票据打印_在线模板 dialog(&frame);
    visit(frame::kOnlineTemplateCommands, &dialog);
  }
  // Comes last, with the windows above already closed.
  VisitDialogs(walk);
}

void ProgramTest::VisitDialogs(const Visitor& walk) {
  frame::MDIFrm& frame = frame::MDIFrm::Instance();
  const QString cheque = QStringLiteral("银行支票");
  // The grid dialogs, known by the command that opens them, as the stored bills open them.
  {
    records::Frm票据打印_票据查询* bills = records::OpenStoredBills(QStringLiteral("票据查询 - ") + cheque);
    // One stored-bill window serves all six commands. The word is both the command that is run and
    // the name its dialog is visited under.
    for (const char* command : {"排序", "过滤", "列属性", "查找", "替换", "导入"}) {
      const QString word = QString::fromUtf8(command);
      VisitModal(word, [&] { bills->CommandBars_Execute(word); }, walk);
    }
    CloseChildren();
  }
  // The summary scheme dialog of each mode that summarises.
  for (const char* mode : {"票据查询", "批量套打", "票据管理", "多票联查"}) {
    const QString word = QString::fromUtf8(mode);
    records::Frm票据打印_票据查询* bills = nullptr;
    // This mode has no template to open by, so it is made from a query, as in ForEachWindow.
    if (word == QStringLiteral("多票联查")) {
      frame.LoadCaption = word;
      bills = records::NewStoredBillWindow(word, [](records::Frm票据打印_票据查询& window) {
        window.MySum = QStringLiteral("SELECT 收款人, 金额 FROM [票据查询_银行支票]");
      });
    } else {
      bills = records::OpenStoredBills(word + QStringLiteral(" - ") + cheque);
    }
    // The command is 票据汇总 in each mode, but the dialog is visited under a name derived from the
    // mode, since its rights are looked up by mode.
    VisitModal(frame::SummaryDialogCommands(word), [&] { bills->CommandBars_Execute(QStringLiteral("票据汇总")); }, walk);
    CloseChildren();
  }
  // From here on many dialogs are opened through Openers(), so what is visited is what the program
  // registered in SetUp, not a dialog picked by the test.
  VisitModal(frame::kLookupSchemeCommands, [] { library::Openers().multiTemplateLookup(); }, walk);
  // The bill-management dialogs.
  VisitModal(QStringLiteral("票据登记"), [&] { library::Openers().billRegistration(QStringLiteral("票据登记 - ") + cheque); }, walk);
  VisitModal(QStringLiteral("状态属性"), [] { library::Openers().statusColours(); }, walk);
  VisitModal(QStringLiteral("新建票据账户"), [] { library::Openers().billAccount(QStringLiteral("新建票据账户"), QString()); }, walk);
  VisitModal(QStringLiteral("修改票据账户"), [&] { library::Openers().billAccount(QStringLiteral("修改票据账户"), cheque); }, walk);
  VisitModal(QStringLiteral("关联方案"), [&] { library::Openers().linkedScheme(QStringLiteral("关联方案 - ") + cheque); }, walk);
  VisitModal(QStringLiteral("重排票夹"), [] {
    QString folder;
    library::Openers().folderOrder(folder);
  }, walk);
  VisitModal(QStringLiteral("重排资料表"), [&] {
    records::Frm票据打印_重排票夹 dialog(&frame);
    dialog.setWindowTitle(QStringLiteral("重排资料表"));
    dialog.exec();
  }, walk);
  // The choice box in its two uses: how a bill is saved, what becomes of a picture.
  for (const auto& [first, second] : {std::pair{"新增", "覆盖"}, std::pair{"加载图片", "清除图片"}}) {
    // Both uses go by the same name in the table; only the button texts, set before exec(), tell
    // them apart.
    VisitModal(QStringLiteral("消息框"), [&] {
      dialogs::Frm公共_消息框 box(&frame);
      box.BtnNew->setText(QString::fromUtf8(first));
      box.BtnCover->setText(QString::fromUtf8(second));
      box.exec();
    }, walk);
  }
  // The designer's dialogs: the template's properties (over a template, and making a new one),
  // the formula and the scripts (the template's, an element's).
  VisitModal(QStringLiteral("模板属性"), [&] { library::Openers().templateProperties(QStringLiteral("模板属性 - ") + cheque, QString()); }, walk);
  VisitModal(QStringLiteral("新建票据"), [] {
    library::Openers().templateProperties(QStringLiteral("新建票据 - 新票据"), QStringLiteral("常用票据"));
  }, walk);
  for (const char* caption : {"模板公式", "模板代码", "单击代码 - 收款人"}) {
    const QString text = QString::fromUtf8(caption);
    // The two code captions share the name 模板代码, while the editor still gets the full text: "单击代码
    // - 收款人" is visited as 模板代码. Only 模板公式 keeps its own name.
    VisitModal(text == QStringLiteral("模板公式") ? text : QStringLiteral("模板代码"),
               [&] { designer::ShowFormulaEditor(cheque, text); }, walk);
  }
  // The account set, its users and the login.
  VisitModal(QStringLiteral("账套设置"), [&] {
    frame::Frm系统管理_账套设置 dialog(&frame);
    dialog.exec();
  }, walk);
  VisitModal(QStringLiteral("新建账套"), [&] {
    frame::Frm系统管理_新建账套 dialog(&frame);
    dialog.exec();
  }, walk);
  VisitModal(QStringLiteral("用户管理"), [&] {
    frame::Frm系统管理_用户管理 dialog(&frame);
    dialog.exec();
  }, walk);
  for (const char* caption : {"新增用户", "修改用户", "修改密码"}) {
    const QString word = QString::fromUtf8(caption);
    VisitModal(word, [&] {
      frame::Frm系统管理_用户管理_子项 dialog(&frame);
      // One dialog class does three jobs, so it must be prepared for one of them before exec()
      // shows it.
      if (word == QStringLiteral("新增用户")) dialog.PrepareAdd();
      else if (word == QStringLiteral("修改用户")) dialog.PrepareRename(QStringLiteral("出纳"));
      else dialog.PreparePasswordChange(frame::kAdministrator);
      dialog.exec();
    }, walk);
  }
  VisitModal(QStringLiteral("权限设置"), [&] {
    frame::Frm系统管理_用户权限 dialog(frame::kAdministrator, &frame);
    dialog.exec();
  }, walk);
  VisitModal(QStringLiteral("登录"), [&] {
    frame::FrmLogin login(&frame);
    // Switched on before exec(), so that the visitor does not meet the account part disabled.
    login.SetAccountEnabled(true);
    login.exec();
  }, walk);
  VisitModal(QStringLiteral("关于"), [&] {
    frame::FrmAbout about(&frame);
    about.exec();
  }, walk);
  // The cashier's filters and the reconciliation's settings.
  for (const auto& [word, caption] : {std::pair{"账簿过滤", "现金日记账"}, std::pair{"账表过滤", "现金日报表"},
                                      std::pair{"月报表过滤", "资金月报表"}, std::pair{"余额调节表过滤", "银行存款余额调节表"},
                                      std::pair{"长期未达账过滤", "长期未达账"}}) {
    // The name visited is the filter's, while the opener gets the caption of a report that uses
    // it: 现金日报表 brings up 账表过滤.
    VisitModal(QString::fromUtf8(word), [&] { library::Openers().cashierFilter(QString::fromUtf8(caption)); }, walk);
  }
  VisitModal(QStringLiteral("对账过滤"), [] { library::Openers().reconciliationFilter(); }, walk);
  VisitModal(QStringLiteral("对账设置"), [&] {
    cashier::Frm出纳管理_对账设置 dialog(&frame);
    dialog.exec();
  }, walk);
}

}  // namespace app_test
