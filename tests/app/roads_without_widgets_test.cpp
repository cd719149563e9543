// Rights × roads for the roads no click on a command's widget shows: the question "系统尚未创建打印方案,
// 是否现在创建?" of each road that prints, the first key typed into a stored row, the scheme wizard's
// last step, the scheme window's commands over a scheme, and the stored bills' transfers. Each road
// runs as the clerk 出纳 without its right (one warning naming it, nothing stored, nothing opened)
// and with every right (not refused, and the road does what it is for). Then the dialogs that store,
// filled in as a clerk would, whose right is taken away while they are open.

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <iterator>
#include <memory>
#include <tuple>

#include "app_fixture.h"
#include "cashier/reconciliation_settings.h"
#include "designer/dialogs/template_properties_dialog.h"
#include "entry/bill_entry_opener.h"
#include "entry/bill_entry_window.h"
#include "entry/continuous_print_window.h"
#include "frame/mdi_frame.h"
#include "frame/right_commands.h"
#include "library/window_openers.h"
#include "platform/print/printer.h"
#include "platform/ui/dialog_responder.h"
#include "platform/ui/message_box.h"
#include "platform/ui/spread_grid.h"
#include "platform/ui/tree_view.h"
#include "printing/print_scheme_question.h"
#include "printing/print_scheme_windows.h"
#include "printing/print_settings_dialog.h"
#include "frame/settings_window.h"
#include "records/bill_registration_dialog.h"
#include "records/stored_bill_window.h"

namespace {

using app_test::ProgramTest;

// Every message the clerk meets: the questions in `yes` answered 是, every other one as a careful
// clerk does (否, 取消, OK when that is all it offers); any other dialog cancelled.
class Prompts : public ui::DialogResponder {
 public:
  explicit Prompts(QStringList yes = {}) : yes_(std::move(yes)), previous_(ui::InstallDialogResponder(this)) {}
  ~Prompts() override { ui::InstallDialogResponder(previous_); }
  ui::DialogReply Answer(const ui::DialogRequest& request) override {
    shown << request.prompt;
    if (request.kind != ui::DialogKind::MessageBox) return ui::DialogReply::Cancel();
    ui::DialogReply reply;
    const int buttons = request.buttons & 7;
    if (yes_.contains(request.prompt)) reply.button = buttons == ui::vbOKCancel ? ui::vbOK : ui::vbYes;
    else reply.button = buttons == ui::vbYesNo || buttons == ui::vbYesNoCancel ? ui::vbNo : buttons == ui::vbOKOnly ? ui::vbOK : ui::vbCancel;
    return reply;
  }
  QStringList shown;

 private:
  QStringList yes_;
  ui::DialogResponder* previous_;
};

class RoadsWithoutWidgets : public ProgramTest {
 public:
  using ProgramTest::AddManagementColumns;
  using ProgramTest::Db;
  using ProgramTest::Scalar;
  using ProgramTest::Stored;
  QString Folder() const { return dir_.path(); }
  int schemeWindows = 0;

 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    // The scheme window is counted, not shown.
    library::Openers().printSchemes = [this] { ++schemeWindows; };
  }
};

struct Road {
  const char* why;
  const char* right;
  QStringList yes;  // the questions answered 是 with the right
  // Runs the road; true when it did what it is for (run with the right).
  std::function<bool(RoadsWithoutWidgets&)> run;
  // What the account set holds before the road (nothing more by default).
  std::function<void(RoadsWithoutWidgets&)> prepare = {};
};

// What a road needs to find.
records::Frm票据打印_票据查询* Bills(const QString& mode) { return records::OpenStoredBills(mode + QStringLiteral(" - 银行支票")); }

// Types x into the payee cell of grid row `row` as a user does after one click.
bool TypeIntoPayee(records::Frm票据打印_票据查询* window, int row) {
  int col = 0;
  for (int c = 1; c <= window->GridColumns(); ++c)
    if (window->HeaderText(c) == QStringLiteral("收款人")) col = c;
  ui::SpreadGrid* grid = window->fpSpread1();
  grid->SetActiveCell(col, row);
  grid->View()->setFocus();
  QTest::keyClick(grid->View(), Qt::Key_X);
  // The key went into the cell's editor.
  for (QLineEdit* editor : grid->View()->findChildren<QLineEdit*>()) {
    if (!editor->isVisible() || editor->text() != QStringLiteral("x")) continue;
    QTest::keyClick(editor, Qt::Key_Escape);
    return true;
  }
  return false;
}

// The scheme wizard at its last page, the distances typed and the stand-in printer chosen.
bool FinishWizard() {
  printing::Frm系统管理_打印方案_子项 wizard(QStringLiteral("添加打印方案"), QString(), &frame::MDIFrm::Instance());
  wizard.show();
  for (int page = 0; page < 4; ++page) wizard.NextStep();
  wizard.TopEdit->setText(QStringLiteral("12"));
  wizard.LeftEdit->setText(QStringLiteral("9.5"));
  printing::Frm系统管理_打印方案_子项::TestPrinted = true;
  wizard.NextStep();
  return wizard.isHidden();
}

const Road kRoads[] = {
    {"bill entry's 打印 on a set without a scheme asks to create one", "打印方案", {printing::NoSchemeQuestion()},
     [](RoadsWithoutWidgets& t) {
       entry::Frm票据打印_票据打印* bill = entry::OpenBillEntry(QStringLiteral("票据打印 - 银行支票"));
       bill->Execute(QStringLiteral("打印"), QString(), QString());
       return t.schemeWindows == 1;
     }},
    {"the print settings (页面) on a set without a scheme ask to create one", "打印方案", {printing::NoSchemeQuestion()},
     [](RoadsWithoutWidgets& t) {
       printing::Frm票据打印_打印设置 dialog(QStringLiteral("页面设置 - 银行支票"), &frame::MDIFrm::Instance());
       dialog.show();
       return t.schemeWindows == 1;
     }},
    {"continuous printing on a set without a scheme asks to create one", "打印方案", {printing::NoSchemeQuestion()},
     [](RoadsWithoutWidgets& t) {
       entry::Frm票据打印_连续套打 dialog(*Bills(QStringLiteral("票据查询")), {}, &frame::MDIFrm::Instance());
       return t.schemeWindows == 1;
     }},
    {"the wizard's 完成 stores the scheme", "打印方案", {},
     [](RoadsWithoutWidgets& t) { return FinishWizard() && t.Scalar(QStringLiteral("SELECT 左边距 FROM 打印方案表")) == QStringLiteral("9.5"); }},
    {"the scheme window's 删除 over a scheme asks before it deletes", "打印方案", {QStringLiteral("确定删除\"票据机\"打印方案吗？")},
     [](RoadsWithoutWidgets& t) {
       printing::Frm系统管理_打印方案 window(&frame::MDIFrm::Instance());
       window.show();
       window.BtnDel->click();
       return t.Scalar(QStringLiteral("SELECT COUNT(*) FROM 打印方案表")) == QStringLiteral("0");
     },
     [](RoadsWithoutWidgets& t) {
       t.Db().Execute(QStringLiteral("INSERT INTO 打印方案表 (打印机名称, 默认, 顶边距, 左边距) VALUES ('票据机', -1, 10, 10)"));
     }},
    {"the first key typed into a stored bill's cell", "票据查询_修改", {},
     [](RoadsWithoutWidgets&) { return TypeIntoPayee(Bills(QStringLiteral("票据查询")), 1); }},
    {"the first key typed into a stored batch row's cell", "批量套打_修改", {},
     [](RoadsWithoutWidgets&) { return TypeIntoPayee(Bills(QStringLiteral("批量套打")), 1); }},
    {"数据转入查询表 stores the batch rows as bills", "票据打印", {},
     [](RoadsWithoutWidgets& t) {
       Bills(QStringLiteral("批量套打"))->CommandBars_Execute(QStringLiteral("数据转入查询表"));
       return t.Scalar(QStringLiteral("SELECT COUNT(*) FROM [票据查询_银行支票] WHERE 收款人='李四'")) == QStringLiteral("1");
     }},
    {"数据转入套打表 stores the stored bills as batch rows", "批量套打_新增", {},
     [](RoadsWithoutWidgets& t) {
       Bills(QStringLiteral("票据查询"))->CommandBars_Execute(QStringLiteral("数据转入套打表"));
       return t.Scalar(QStringLiteral("SELECT COUNT(*) FROM [批量套打_银行支票] WHERE 收款人='张三'")) == QStringLiteral("1");
     }},
};

// A road and whether the clerk holds its right.
using RoadCase = std::tuple<size_t, bool>;

class RoadRights : public RoadsWithoutWidgets, public ::testing::WithParamInterface<RoadCase> {};

TEST_P(RoadRights, AreRefusedExactlyWhileTheRightIsWithheld) {
  const auto& [index, held] = GetParam();
  const Road& road = kRoads[index];
  SCOPED_TRACE(road.why);
  const QString right = QString::fromUtf8(road.right);
  const QString refusal = QStringLiteral("用户\"出纳\"没有\"%1\"权限！").arg(right);
  if (road.prepare) road.prepare(*this);
  if (!held) {
    LogInClerk({right});
    const QString before = Stored();
    Prompts prompts;
    road.run(*this);
    // One warning naming the right (where printing needs a scheme, saying what to do instead).
    ASSERT_EQ(prompts.shown.size(), 1) << prompts.shown.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(prompts.shown.first().startsWith(refusal)) << prompts.shown.first().toStdString();
    EXPECT_EQ(schemeWindows, 0);
    EXPECT_EQ(Stored(), before);
    return;
  }
  LogInClerk({});
  Prompts prompts(road.yes);
  EXPECT_TRUE(road.run(*this)) << prompts.shown.join(QLatin1Char('|')).toStdString();
  for (const QString& prompt : prompts.shown) EXPECT_FALSE(prompt.startsWith(refusal)) << prompt.toStdString();
  for (const QString& question : road.yes) EXPECT_TRUE(prompts.shown.contains(question)) << question.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Roads, RoadRights,
                         ::testing::Combine(::testing::Range(size_t(0), std::size(kRoads)), ::testing::Bool()),
                         [](const ::testing::TestParamInfo<RoadCase>& info) {
                           return "road" + std::to_string(std::get<0>(info.param)) +
                                  (std::get<1>(info.param) ? "_held" : "_withheld");
                         });

// A clerk without the right to change batch rows fills in a row she has just added (under the right
// to add rows): the row is hers to fill, a stored one is not.
TEST_F(RoadsWithoutWidgets, ARowAddedIsFilledInWithoutTheRightToChangeRows) {
  LogInClerk({QStringLiteral("批量套打_修改")});
  records::Frm票据打印_票据查询* batch = Bills(QStringLiteral("批量套打"));
  Prompts prompts;
  batch->CommandBars_Execute(QStringLiteral("新增行"));
  ASSERT_EQ(batch->GridRows(), 2);
  EXPECT_TRUE(TypeIntoPayee(batch, 2)) << prompts.shown.join(QLatin1Char('|')).toStdString();
  EXPECT_FALSE(TypeIntoPayee(batch, 1)) << "the stored row is not the clerk's to change";
  EXPECT_EQ(prompts.shown, QStringList{QStringLiteral("用户\"出纳\"没有\"批量套打_修改\"权限！")});
}

// Without the right to create schemes the clerk is told what to do instead, in the one warning.
TEST_F(RoadsWithoutWidgets, TheRefusalOfTheSchemeSaysAnAdministratorMustCreateOne) {
  LogInClerk({QStringLiteral("打印方案")});
  Prompts prompts;
  EXPECT_EQ(printing::AskForPrintScheme(Db(), frame::kBillEntryCommands), printing::SchemeCheck::Stopped);
  EXPECT_EQ(prompts.shown, QStringList{QStringLiteral("用户\"出纳\"没有\"打印方案\"权限！\n") + printing::NoSchemeNote()});
  // With a scheme nothing is asked, whatever the rights.
  Db().Execute(QStringLiteral("INSERT INTO 打印方案表 (打印机名称, 默认, 顶边距, 左边距) VALUES ('票据机', -1, 10, 10)"));
  EXPECT_EQ(printing::AskForPrintScheme(Db(), frame::kBillEntryCommands), printing::SchemeCheck::Present);
  EXPECT_EQ(prompts.shown.size(), 1);
}

// A dialog that stores, shown and filled in as a clerk fills it: `ok` stores it.
struct FilledDialog {
  std::unique_ptr<QDialog> dialog;
  QPushButton* ok;
};

struct DialogRoad {
  const char* why;
  const char* window;  // as the table of rights knows the dialog
  const char* right;
  std::function<FilledDialog(RoadsWithoutWidgets&)> open;
};

template <class D>
FilledDialog Shown(std::unique_ptr<D> dialog, const QString& caption, const std::function<void(D&)>& fill) {
  if (!caption.isEmpty()) dialog->setWindowTitle(caption);
  dialog->show();
  fill(*dialog);
  QPushButton* ok = dialog->BtnOK;
  return {std::move(dialog), ok};
}

const DialogRoad kDialogRoads[] = {
    {"账套设置 stores the company's name", "账套设置", "账套设置",
     [](RoadsWithoutWidgets& t) {
       return Shown<frame::Frm系统管理_账套设置>(std::make_unique<frame::Frm系统管理_账套设置>(&frame::MDIFrm::Instance()), {},
                                                 [&](frame::Frm系统管理_账套设置& d) {
                                                   d.CompanyName->setText(QStringLiteral("东方贸易公司"));
                                                   d.BackPath->setText(t.Folder());
                                                   d.DayEdit->setText(QStringLiteral("7"));
                                                 });
     }},
    {"对账设置 stores how lines are matched", "对账设置", "银行对账",
     [](RoadsWithoutWidgets&) {
       return Shown<cashier::Frm出纳管理_对账设置>(std::make_unique<cashier::Frm出纳管理_对账设置>(&frame::MDIFrm::Instance()), {},
                                                   [](cashier::Frm出纳管理_对账设置& d) { d.CheckBox1->toggle(); });
     }},
    {"票据登记 stores the numbers of new forms", "票据登记", "票据登记",
     [](RoadsWithoutWidgets& t) {
       t.AddManagementColumns();
       return Shown<records::Frm票据管理_票据登记>(std::make_unique<records::Frm票据管理_票据登记>(&frame::MDIFrm::Instance()),
                                                   QStringLiteral("票据登记 - 银行支票"), [](records::Frm票据管理_票据登记& d) {
                                                     d.FText->setText(QStringLiteral("00000101"));
                                                     d.EText->setText(QStringLiteral("00000103"));
                                                     d.NoteNO->setText(QStringLiteral("3"));
                                                   });
     }},
    {"模板属性 stores the page's width", "模板属性", "票据设计_模板属性",
     [](RoadsWithoutWidgets&) {
       return Shown<designer::Frm票据打印_模板属性>(std::make_unique<designer::Frm票据打印_模板属性>(&frame::MDIFrm::Instance()),
                                                     QStringLiteral("模板属性 - 银行支票"),
                                                     [](designer::Frm票据打印_模板属性& d) { d.WidthEdit->setText(QStringLiteral("201.5")); });
     }},
};

class DialogRights : public RoadsWithoutWidgets, public ::testing::WithParamInterface<size_t> {};

// The clerk opens the dialog holding every right and fills it in; the administrator takes the right
// away meanwhile: 确定 gives one warning naming it, stores nothing and leaves the dialog open with
// the typing kept. Given back, the same 确定 stores.
TEST_P(DialogRights, ARightTakenAwayWhileTheDialogIsOpenIsGone) {
  const DialogRoad& road = kDialogRoads[GetParam()];
  SCOPED_TRACE(road.why);
  const QString right = QString::fromUtf8(road.right);
  LogInClerk({});
  FilledDialog filled = road.open(*this);
  LogInClerk({right});
  const QString before = Stored();
  {
    Prompts prompts;
    filled.ok->click();
    EXPECT_EQ(prompts.shown, QStringList{Refusal(QString::fromUtf8(road.window), QStringLiteral("确定"), right)});
  }
  EXPECT_EQ(Stored().toStdString(), before.toStdString());
  EXPECT_TRUE(filled.dialog->isVisible());
  LogInClerk({});
  Prompts prompts;
  filled.ok->click();
  for (const QString& prompt : prompts.shown) EXPECT_FALSE(prompt.contains(QStringLiteral("权限！"))) << prompt.toStdString();
  EXPECT_NE(Stored().toStdString(), before.toStdString())
      << "the dialog, filled in, stores with the right: " << prompts.shown.join(QLatin1Char('|')).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Dialogs, DialogRights, ::testing::Range(size_t(0), std::size(kDialogRoads)));

}  // namespace
