// One figure on every road into a stored cheque: an amount typed in each mode, replaced, imported
// or written by another program is stored, shown in the reopened bill and printed with its words
// (the sample template's formula [大写金额]=[金额]); a text a column refuses is refused whole with
// one message naming the column, and nothing is written.
#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QHeaderView>
#include <QLineEdit>
#include <QMessageBox>
#include <QTableView>
#include <QMdiSubWindow>
#include <QMdiArea>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QListWidget>
#include <QTreeWidget>
#include <algorithm>

#include "dialogs/import_dialog.h"
#include "dialogs/replace_dialog.h"
#include "entry/bill_entry_opener.h"
#include "entry/bill_entry_window.h"
#include "frame/frame_test_support.h"
#include "frame/mdi_frame.h"
#include "platform/automation/object.h"
#include "platform/ui/dialog_responder.h"
#include "platform/data/recordset.h"
#include "platform/ui/qt_dialogs.h"
#include "platform/ui/scripted_replies.h"
#include "platform/ui/spread_grid.h"
#include "platform/ui/tree_view.h"
#include "platform/ui/workbook.h"
#include "printing/frm_preview.h"
#include "printing/printing_fixture.h"
#include "records/stored_bill_window.h"
#include "support/as_a_user.h"
#include "support/import_wizard.h"
#include "window_fixture.h"


namespace records_test {
namespace {

using frame_test::OnNextModal;
using records::Frm票据打印_票据查询;

class OneFigureTest : public WindowTest {
 protected:
  // The cheques of 甲 (987.65) and 乙 (1280.5) in `table`, their words agreeing.
  void AddCheques(const QString& table) {
    for (const auto& [payee, amount] : {std::pair{"甲", "987.65"}, std::pair{"乙", "1280.5"}})
      Db().Execute(QStringLiteral("INSERT INTO [%1] (收款人,金额,大写金额,出票日期) VALUES ('%2',%3,'%3',#2026-03-01#)")
                       .arg(table, QString::fromUtf8(payee), QString::fromUtf8(amount)));
  }
  // The cheques of `mode`'s table (with the management columns in 票据管理); the table.
  QString ChequesFor(const QString& mode) {
    const QString table = (mode == QStringLiteral("批量套打") ? QStringLiteral("批量套打_") : QStringLiteral("票据查询_")) +
                          QStringLiteral("银行支票");
    if (mode == QStringLiteral("票据管理")) AddManagementColumns();
    AddCheques(table);
    return table;
  }
  // The window opened on `caption`, maximised and active in the frame in front of the main window,
  // which holds a box that takes the focus (the library's search box, first in its focus chain).
  Frm票据打印_票据查询* OpenInFront(const QString& caption) {
    frame::MDIFrm& frame = frame::MDIFrm::Instance();
    frame.show();
    library_ = ShowMainWindowStandIn();
    search_ = new QLineEdit(library_->widget());
    search_->show();
    Frm票据打印_票据查询* window = OpenWindow(caption);
    sub_ = qobject_cast<QMdiSubWindow*>(window->parentWidget());
    if (!sub_) return window;
    sub_->showMaximized();
    frame_test::ShowActive(frame);
    frame.MdiArea()->setActiveSubWindow(sub_);
    QApplication::processEvents();
    return window;
  }
  // The window of OpenInFront is still maximised in front, and the focus not in the main window.
  void ExpectInFront() {
    ASSERT_NE(sub_, nullptr);
    EXPECT_EQ(frame::MDIFrm::Instance().MdiArea()->activeSubWindow(), sub_) << "the window stays in front";
    EXPECT_TRUE(sub_->isMaximized()) << "the window keeps its size: " << sub_->width() << "×" << sub_->height();
    EXPECT_FALSE(search_->hasFocus());
  }
  void TearDown() override {
    delete library_;
    WindowTest::TearDown();
  }
  QPointer<QMdiSubWindow> library_, sub_;
  QLineEdit* search_ = nullptr;
  int RowOf(Frm票据打印_票据查询* window, const QString& payee) {
    return int(ColumnTexts(window, QStringLiteral("收款人")).indexOf(payee)) + 1;
  }
  // The words the bill entry window prints for the row of `payee`: opened by a double click, 预览
  // closed, the preview's page written to PDF.
  std::vector<printing_test::Word> PrintedBill(Frm票据打印_票据查询* window, const QString& payee, QString* shown) {
    const int row = RowOf(window, payee);
    EXPECT_GT(row, 0);
    emit window->fpSpread1()->DblClick(Column(window, QStringLiteral("收款人")), row);
    entry::Frm票据打印_票据打印* bill = entry::SharedBillEntry();
    if (!bill) {
      ADD_FAILURE() << "no bill entry window";
      return {};
    }
    *shown = bill->ElementControl(QStringLiteral("大写金额"))->Get(QStringLiteral("Value")).toString();
    OnNextModal<QDialog>([](QDialog& preview) { preview.reject(); });
    bill->Execute(QStringLiteral("预览"), QString(), QString());
    const QString pdf = QDir(dir_.path()).filePath(QStringLiteral("bill.pdf"));
    printing::FrmPreview::Instance().RenderToPdf(pdf);
    return printing_test::PdfWords(pdf);
  }
  void SetUp() override {
    WindowTest::SetUp();
    Db().Execute(QStringLiteral("INSERT INTO 打印方案表(打印机名称,默认,顶边距,左边距) VALUES ('票据机',1,0,0)"));
  }
};

using Road = void (*)(OneFigureTest& test, Frm票据打印_票据查询* window);

struct RoadCase {
  const char* what;
  const char* mode;     // the window's mode
  const char* payee;    // the bill whose amount the road sets to 1000
  Road road;
  bool saves;           // 保存 follows; else the stored row keeps what the road wrote
  bool opensBill;       // a double click opens the bill in bill entry
  const char* stored;   // 金额|大写金额 of the payee's row in the account set afterwards
};

void PrintTo(const RoadCase& c, std::ostream* os) { *os << c.what; }

class RoadTest : public OneFigureTest, public ::testing::WithParamInterface<RoadCase> {
 public:
  void Type(Frm票据打印_票据查询* window, const QString& payee, const QString& text) {
    TypeInto(window, Column(window, QStringLiteral("金额")), RowOf(window, payee), text);
  }
  QString Book() const { return QDir(dir_.path()).filePath(QStringLiteral("付款.xlsx")); }
  void Reload(Frm票据打印_票据查询* window) { window->CommandBars_Execute(QStringLiteral("取消")); }
  data::Connection& Account() { return Db(); }
};

const RoadCase kRoads[] = {
    {"票据查询: the amount typed into its cell", "票据查询", "乙",
     [](OneFigureTest& t, Frm票据打印_票据查询* w) { static_cast<RoadTest&>(t).Type(w, QStringLiteral("乙"), QStringLiteral("1000")); },
     true, true, "1000|1000"},
    {"票据查询: 替换 of the whole 金额 column", "票据查询", "乙",
     [](OneFigureTest&, Frm票据打印_票据查询* w) { ReplaceWith(w, {}, QStringLiteral("1000"), QStringLiteral("金额")); },
     true, true, "1000|1000"},
    {"票据查询: 替换 of one amount, matched exactly", "票据查询", "乙",
     [](OneFigureTest&, Frm票据打印_票据查询* w) { ReplaceWith(w, QStringLiteral("1280.5"), QStringLiteral("1000")); },
     true, true, "1000|1000"},
    {"批量套打: 替换 of one amount, matched exactly", "批量套打", "乙",
     [](OneFigureTest&, Frm票据打印_票据查询* w) { ReplaceWith(w, QStringLiteral("1280.5"), QStringLiteral("1000")); },
     true, false, "1000|1000"},
    {"票据管理: the amount typed into its cell", "票据管理", "乙",
     [](OneFigureTest& t, Frm票据打印_票据查询* w) { static_cast<RoadTest&>(t).Type(w, QStringLiteral("乙"), QStringLiteral("1000")); },
     true, true, "1000|1000"},
    {"票据管理: 替换 of one amount, matched exactly", "票据管理", "乙",
     [](OneFigureTest&, Frm票据打印_票据查询* w) { ReplaceWith(w, QStringLiteral("1280.5"), QStringLiteral("1000")); },
     true, true, "1000|1000"},
    {"导入 of a row whose sheet carries other words (500) than its amount", "票据查询", "丙",
     [](OneFigureTest& t, Frm票据打印_票据查询* w) {
       ui::WorkbookSheet sheet;
       const QStringList cells{"收款人", "金额", "大写金额", "丙", "1000", "500"};
       for (int i = 0; i < cells.size(); ++i) sheet.SetText(i / 3, i % 3, cells[i]);
       const QString book = static_cast<RoadTest&>(t).Book();
       ui::WriteWorkbook(book, ui::Workbook{{sheet}});
       ui::ScriptedReplies replies;
       replies.Push(ui::vbOK);  // 导入数据成功！
       OnNextModal<dialogs::Frm公共_导入>([&](dialogs::Frm公共_导入& wizard) {
         EXPECT_FALSE(test_support::ImportTargets(wizard).contains(QStringLiteral("大写金额"))) << "the formula fills it";
         test_support::ImportMatchedByName(wizard, book);
         wizard.close();
       });
       w->CommandBars_Execute(QStringLiteral("导入"));
     },
     true, true, "1000|1000"},
    {"a row another program wrote, its words left at the old amount: the bill shows and prints the new", "票据查询", "乙",
     [](OneFigureTest& t, Frm票据打印_票据查询* w) {
       static_cast<RoadTest&>(t).Account().Execute(QStringLiteral("UPDATE [票据查询_银行支票] SET 金额=1000 WHERE 收款人='乙'"));
       static_cast<RoadTest&>(t).Reload(w);
     },
     false, true, "1000|1280.5"},
};

TEST_P(RoadTest, TheStoredRowTheReopenedBillAndThePrintedChequeAgree) {
  const RoadCase& c = GetParam();
  const QString mode = QString::fromUtf8(c.mode);
  const QString table = ChequesFor(mode);
  Frm票据打印_票据查询* window = OpenWindow(mode + QStringLiteral(" - 银行支票"));
  c.road(*this, window);
  const QString payee = QString::fromUtf8(c.payee);
  if (c.saves) {
    ui::ScriptedReplies replies;
    replies.Push(ui::vbOK);
    window->CommandBars_Execute(QStringLiteral("保存"));
    ASSERT_EQ(replies.Requests().size(), 1);
    EXPECT_EQ(replies.LastRequest().prompt, QStringLiteral("保存成功！"));
  }
  EXPECT_EQ(Scalar(QStringLiteral("SELECT 金额 & '|' & 大写金额 FROM [%1] WHERE 收款人='%2'").arg(table, payee)),
            QString::fromUtf8(c.stored));
  if (!c.opensBill) return;
  QString shown;
  const std::vector<printing_test::Word> words = PrintedBill(window, payee, &shown);
  EXPECT_EQ(shown, QStringLiteral("1000")) << "the bill's words follow its amount";
  EXPECT_NE(printing_test::FindWord(words, QStringLiteral("壹仟元整")), nullptr) << "printed in words beside ￥1000.00";
  for (const char* old : {"壹仟贰佰捌拾元伍角整", "伍佰元整"})
    EXPECT_EQ(printing_test::FindWord(words, QString::fromUtf8(old)), nullptr) << old;
}

INSTANTIATE_TEST_SUITE_P(Roads, RoadTest, ::testing::ValuesIn(kRoads));

struct RefusalCase {
  const char* what;
  const char* find;     // 精确匹配 of this text; empty: 全列替换 of `column`
  const char* column;
  const char* replace;
  const char* message;  // the one message, as bill entry words an amount it refuses, the cell named by column and row
};

void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.what; }

class ReplaceRefusalTest : public OneFigureTest, public ::testing::WithParamInterface<RefusalCase> {};

const RefusalCase kRefusals[] = {
    {"an amount in exponent form is no amount a clerk types", "", "金额", "1e3",
     "“金额第1行”是金额，须填写到分的数字（最多两位小数，如 1234.56），“1e3”不行。"},
    {"a tenth of a cent", "", "金额", "0.001", "“金额第1行”是金额，须填写到分的数字（最多两位小数，如 1234.56），“0.001”不行。"},
    {"a word for an amount: 乙's row named", "1280.5", "", "abc",
     "“金额第2行”是金额，须填写到分的数字（最多两位小数，如 1234.56），“abc”不行。"},
    {"the words the formula fills", "", "大写金额", "5", "“大写金额”由模板公式计算，不能直接修改！"},
};

TEST_P(ReplaceRefusalTest, OneMessageNamingTheColumnAndNothingWritten) {
  const RefusalCase& c = GetParam();
  AddCheques(QStringLiteral("票据查询_银行支票"));
  Frm票据打印_票据查询* window = OpenWindow(QStringLiteral("票据查询 - 银行支票"));
  ui::ScriptedReplies replies;
  replies.Push(ui::vbOK);
  ReplaceWith(window, QString::fromUtf8(c.find), QString::fromUtf8(c.replace), QString::fromUtf8(c.column));
  ASSERT_EQ(replies.Requests().size(), 1) << c.what;
  EXPECT_EQ(replies.LastRequest().prompt, QString::fromUtf8(c.message));
  EXPECT_FALSE(window->DataEdited()) << "nothing to save";
  EXPECT_EQ(ColumnTexts(window, QStringLiteral("金额")), (QStringList{"987.65", "1,280.50"}));
  EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM [票据查询_银行支票] WHERE 金额 & ''=大写金额")), QStringLiteral("2"));
}

INSTANTIATE_TEST_SUITE_P(Texts, ReplaceRefusalTest, ::testing::ValuesIn(kRefusals));

// ---- a formula that does not run writes nothing ----

// How the template's formula fares: a template from elsewhere trusted (是) or not (否), or a
// template made here whose formula fails after filling the words.
enum class Formula { Trusted, Refused, Fails };

// Answers the trust question with `trust` and every other box with its first button, keeping
// what each box said.
class Answers : public ui::DialogResponder {
 public:
  explicit Answers(int trust) : trust_(trust), previous_(ui::InstallDialogResponder(this)) {}
  ~Answers() override { ui::InstallDialogResponder(previous_); }
  Answers(const Answers&) = delete;
  Answers& operator=(const Answers&) = delete;
  ui::DialogReply Answer(const ui::DialogRequest& request) override {
    ui::DialogReply reply;
    if (request.kind != ui::DialogKind::MessageBox) {
      reply.cancelled = true;
      return reply;
    }
    prompts << request.prompt;
    reply.button = request.prompt.contains(QStringLiteral("来自其他单位")) ? trust_ : ui::MsgBoxResults(request.buttons).first();
    return reply;
  }
  int Saying(const QString& part) const {
    return int(std::count_if(prompts.begin(), prompts.end(), [&](const QString& prompt) { return prompt.contains(part); }));
  }
  QStringList prompts;

 private:
  int trust_;
  ui::DialogResponder* previous_;
};

struct WriterRoad {
  const char* what;
  const char* mode;  // the stored-bill window's mode; empty: bill entry
  // Sets 乙's amount (1280.5) to 1000; the editor the road leaves open, if any.
  QLineEdit* (*road)(OneFigureTest& test, Frm票据打印_票据查询* window);
};

class FormulaFixture : public OneFigureTest {
 public:
  QString Book() const { return QDir(dir_.path()).filePath(QStringLiteral("付款.xlsx")); }
  QStringList report;  // the import wizard's report
  // The template's formula fails after filling the words, or the template is one from elsewhere.
  void Prepare(Formula formula) {
    if (formula == Formula::Fails)
      Db().Execute(QStringLiteral("UPDATE 票据模板表 SET 模板公式='[大写金额]=[金额]' & Chr(13) & Chr(10) & 'x = 1 / 0' "
                                  "WHERE 票据模板名称='银行支票'"));
    else
      Db().Execute(QStringLiteral("UPDATE 票据模板表 SET 外来模板=-1 WHERE 票据模板名称='银行支票'"));
  }
  QLineEdit* TypeAndEnter(Frm票据打印_票据查询* window) {
    QLineEdit* edit = TypeInEditor(window, Column(window, QStringLiteral("金额")), RowOf(window, QStringLiteral("乙")), QStringLiteral("1000"));
    if (edit) QTest::keyClick(edit, Qt::Key_Return);
    return edit;
  }
  // The stored 金额|大写金额 of 乙 in `table`.
  QString Stored(const QString& table) {
    return Scalar(QStringLiteral("SELECT 金额 & '|' & 大写金额 FROM [%1] WHERE 收款人='乙'").arg(table));
  }
};

class FormulaRoadTest : public FormulaFixture, public ::testing::WithParamInterface<std::tuple<WriterRoad, Formula>> {};
class BillEntryFormulaTest : public FormulaFixture, public ::testing::WithParamInterface<Formula> {};

const WriterRoad kWriterRoads[] = {
    {"票据查询: the amount typed into its cell, Enter", "票据查询",
     [](OneFigureTest& t, Frm票据打印_票据查询* w) { return static_cast<FormulaFixture&>(t).TypeAndEnter(w); }},
    {"批量套打: the amount typed into its cell, Enter", "批量套打",
     [](OneFigureTest& t, Frm票据打印_票据查询* w) { return static_cast<FormulaFixture&>(t).TypeAndEnter(w); }},
    {"票据管理: the amount typed into its cell, Enter", "票据管理",
     [](OneFigureTest& t, Frm票据打印_票据查询* w) { return static_cast<FormulaFixture&>(t).TypeAndEnter(w); }},
    {"票据查询: 替换 of the whole 金额 column", "票据查询",
     [](OneFigureTest&, Frm票据打印_票据查询* w) -> QLineEdit* {
       ReplaceWith(w, {}, QStringLiteral("1000"), QStringLiteral("金额"));
       return nullptr;
     }},
    {"票据管理: 替换 of one amount, matched exactly", "票据管理",
     [](OneFigureTest&, Frm票据打印_票据查询* w) -> QLineEdit* {
       ReplaceWith(w, QStringLiteral("1280.5"), QStringLiteral("1000"));
       return nullptr;
     }},
    {"票据查询: 导入 of a row 乙 1000 over the stored ones (覆盖导入)", "票据查询",
     [](OneFigureTest& t, Frm票据打印_票据查询* w) -> QLineEdit* {
       ui::WorkbookSheet sheet;
       const QStringList cells{"收款人", "金额", "乙", "1000"};
       for (int i = 0; i < cells.size(); ++i) sheet.SetText(i / 2, i % 2, cells[i]);
       const QString book = static_cast<FormulaFixture&>(t).Book();
       ui::WriteWorkbook(book, ui::Workbook{{sheet}});
       // The wizard comes only where the formula may run: it is watched for while 导入 runs.
       QTimer watch;
       QObject::connect(&watch, &QTimer::timeout, [&] {
         auto* wizard = dynamic_cast<dialogs::Frm公共_导入*>(QApplication::activeModalWidget());
         if (!wizard) return;
         watch.stop();
         wizard->RadioButton1[0]->setChecked(true);
         test_support::ImportMatchedByName(*wizard, book);
         for (int i = 0; i < wizard->ListBox1->count(); ++i) static_cast<FormulaFixture&>(t).report << wizard->ListBox1->item(i)->text();
         wizard->close();
       });
       watch.start(5);
       w->CommandBars_Execute(QStringLiteral("导入"));
       return nullptr;
     }},
};

void PrintTo(Formula formula, std::ostream* os) {
  const char* fares[] = {"trusted", "否", "the formula fails"};
  *os << fares[int(formula)];
}
void PrintTo(const std::tuple<WriterRoad, Formula>& c, std::ostream* os) {
  *os << std::get<0>(c).what << " / ";
  PrintTo(std::get<1>(c), os);
}

// Every road of the one writer, trusted, refused or failing: a formula that did not run writes
// nothing, says so once, keeps the typing, and the stored row, the reopened bill and its print
// carry one figure; a trusted one writes the amount and its words together.
TEST_P(FormulaRoadTest, AFormulaThatDidNotRunWritesNothing) {
  const auto& [road, formula] = GetParam();
  const QString mode = QString::fromUtf8(road.mode);
  const QString table = ChequesFor(mode);
  Prepare(formula);
  Answers answers(formula == Formula::Trusted ? ui::vbYes : ui::vbNo);
  Frm票据打印_票据查询* window = OpenWindow(mode + QStringLiteral(" - 银行支票"));
  QPointer<QLineEdit> edit = road.road(*this, window);
  const QString ran = QStringLiteral("模板公式没有运行");
  if (formula == Formula::Trusted) {
    EXPECT_EQ(answers.Saying(ran), 0) << answers.prompts.join(QLatin1Char('|')).toStdString();
  } else if (!report.isEmpty()) {
    // The wizard ran: its report ends in the formula's failure, and the whole import was undone.
    EXPECT_TRUE(report.join(QLatin1Char('|')).contains(QStringLiteral("模板公式第2行"))) << report.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(report.join(QLatin1Char('|')).contains(QStringLiteral("本次导入已全部撤销")));
    EXPECT_EQ(answers.Saying(QStringLiteral("导入数据成功")), 0);
  } else {
    EXPECT_EQ(answers.Saying(ran), 1) << answers.prompts.join(QLatin1Char('|')).toStdString();
    if (formula == Formula::Refused) EXPECT_EQ(answers.Saying(QStringLiteral("没有信任它的脚本")), 1);
    else EXPECT_EQ(answers.Saying(QStringLiteral("模板公式第2行")), 1) << "the formula's failure is named";
    EXPECT_EQ(answers.Saying(QStringLiteral("导入数据成功")), 0);
    if (edit) {
      EXPECT_EQ(edit->text(), QStringLiteral("1000")) << "the typing stays in its editor";
    }
  }
  answers.prompts.clear();
  window->CommandBars_Execute(QStringLiteral("保存"));
  const bool written = formula == Formula::Trusted;
  // Nothing written and no editor waiting: 保存 says there is nothing to store, never 保存成功.
  EXPECT_EQ(answers.Saying(QStringLiteral("保存成功")), written ? 1 : 0)
      << "保存 meets a refused cell again: " << answers.prompts.join(QLatin1Char('|')).toStdString();
  EXPECT_EQ(answers.Saying(QStringLiteral("没有需要保存的修改！")), !written && !edit ? 1 : 0)
      << answers.prompts.join(QLatin1Char('|')).toStdString();
  EXPECT_EQ(Stored(table), written ? QStringLiteral("1000|1000") : QStringLiteral("1280.5|1280.5"));
  EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM [%1] WHERE 金额 & ''<>大写金额").arg(table)), QStringLiteral("0"))
      << "no stored cheque carries two figures";
  if (mode == QStringLiteral("批量套打")) return;  // its rows open no bill
  if (edit) QTest::keyClick(edit, Qt::Key_Escape);
  window->CommandBars_Execute(QStringLiteral("取消"));

  // The reopened bill shows the stored figure; it prints only where the formula runs.
  answers.prompts.clear();
  if (formula != Formula::Trusted) {
    emit window->fpSpread1()->DblClick(Column(window, QStringLiteral("收款人")), RowOf(window, QStringLiteral("乙")));
    entry::Frm票据打印_票据打印* bill = entry::SharedBillEntry();
    ASSERT_NE(bill, nullptr);
    EXPECT_EQ(bill->ElementControl(QStringLiteral("金额"))->Get(QStringLiteral("Value")).toString(), QStringLiteral("1280.50"));
    answers.prompts.clear();
    bill->Execute(QStringLiteral("预览"), QString(), QString());
    EXPECT_EQ(answers.Saying(QStringLiteral("模板公式没有运行，这张票据没有预览")), 1) << answers.prompts.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "no preview to print from";
    return;
  }
  QString shown;
  const std::vector<printing_test::Word> words = PrintedBill(window, QStringLiteral("乙"), &shown);
  EXPECT_EQ(shown, QStringLiteral("1000"));
  EXPECT_NE(printing_test::FindWord(words, QStringLiteral("壹仟元整")), nullptr);
  EXPECT_EQ(printing_test::FindWord(words, QStringLiteral("壹仟贰佰捌拾元伍角整")), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Roads, FormulaRoadTest,
                         ::testing::Combine(::testing::ValuesIn(kWriterRoads),
                                            ::testing::Values(Formula::Trusted, Formula::Refused, Formula::Fails)));

// Bill entry: a new cheque to 丙 for 1000, saved and previewed. A formula that may not run or
// fails saves and prints nothing, saying so once each time; a trusted one saves and prints the
// amount beside its words.
TEST_P(BillEntryFormulaTest, BillEntryNeitherSavesNorPrintsABillWhoseFormulaDidNotRun) {
  const Formula formula = GetParam();
  Prepare(formula);
  Answers answers(formula == Formula::Trusted ? ui::vbYes : ui::vbNo);
  entry::Frm票据打印_票据打印* bill = entry::OpenBillEntry(QStringLiteral("票据打印 - 银行支票"));
  ASSERT_NE(bill, nullptr);
  bill->ElementControl(QStringLiteral("收款人"))->Let(QStringLiteral("Value"), automation::Variant(QStringLiteral("丙")));
  bill->ElementControl(QStringLiteral("金额"))->Let(QStringLiteral("Value"), automation::Variant(QStringLiteral("1000")));
  bill->RunFormula();  // as the amount box's losing the focus runs it
  answers.prompts.clear();
  bill->Execute(QStringLiteral("保存"), QString(), QString());
  const bool runs = formula == Formula::Trusted;
  EXPECT_EQ(answers.Saying(QStringLiteral("保存成功")), runs ? 1 : 0);
  EXPECT_EQ(answers.Saying(QStringLiteral("模板公式没有运行，这张票据没有保存")), runs ? 0 : 1)
      << answers.prompts.join(QLatin1Char('|')).toStdString();
  EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) & '|' & Nz(Max(金额 & '|' & 大写金额),'') FROM [票据查询_银行支票] WHERE 收款人='丙'")),
            runs ? QStringLiteral("1|1000|1000") : QStringLiteral("0|"));
  answers.prompts.clear();
  if (!runs) {
    bill->Execute(QStringLiteral("预览"), QString(), QString());
    EXPECT_EQ(answers.Saying(QStringLiteral("模板公式没有运行，这张票据没有预览")), 1) << answers.prompts.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    return;
  }
  OnNextModal<QDialog>([](QDialog& preview) { preview.reject(); });
  bill->Execute(QStringLiteral("预览"), QString(), QString());
  const QString pdf = QDir(dir_.path()).filePath(QStringLiteral("new.pdf"));
  printing::FrmPreview::Instance().RenderToPdf(pdf);
  const std::vector<printing_test::Word> words = printing_test::PdfWords(pdf);
  EXPECT_NE(printing_test::FindWord(words, QStringLiteral("壹仟元整")), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Formulas, BillEntryFormulaTest, ::testing::Values(Formula::Trusted, Formula::Refused, Formula::Fails));

// ---- a refused text in an open editor ----

// Closes any modal window other than a message box that shows meanwhile, naming its class.
class OtherWindows {
 public:
  OtherWindows() {
    QObject::connect(&timer_, &QTimer::timeout, [this] {
      QWidget* modal = QApplication::activeModalWidget();
      if (!modal || qobject_cast<QMessageBox*>(modal)) return;
      shown << QString::fromLatin1(modal->metaObject()->className());
      if (auto* dialog = qobject_cast<QDialog*>(modal)) dialog->reject();
      else modal->close();
    });
    timer_.start(20);
  }
  QStringList shown;

 private:
  QTimer timer_;
};

struct CommandCase {
  const char* what;
  const char* caption;  // empty: a click on a node of the tree
};

void PrintTo(const CommandCase& c, std::ostream* os) { *os << c.what; }

class RefusedEditTest : public OneFigureTest, public ::testing::WithParamInterface<CommandCase> {};

const CommandCase kCommands[] = {
    {"排序 would show its dialog", "排序"},
    {"过滤 would show its dialog", "过滤"},
    {"导出 would show the save dialog", "导出"},
    {"打印 would print the grid", "打印"},
    {"预览 would preview the grid", "预览"},
    {"连续套打 would print the rows", "连续套打"},
    {"票据汇总 would summarise the rows", "票据汇总"},
    {"替换 would replace in the rows", "替换"},
    {"a click in the tree would filter the rows", ""},
};

TEST_P(RefusedEditTest, StopsTheCommandWithOneMessageAndKeepsTheTyping) {
  const CommandCase& c = GetParam();
  AddCheques(QStringLiteral("票据查询_银行支票"));
  OpenWindow(QStringLiteral("票据查询 - 银行支票"));
  // The payees are the categories of the tree.
  Db().Execute(QStringLiteral("UPDATE 模板明细表 SET 分类=-1 WHERE 票据模板名称='银行支票' AND 控件名称='收款人'"));
  QPointer<Frm票据打印_票据查询> window = OpenWindow(QStringLiteral("票据查询 - 银行支票"));
  ASSERT_FALSE(window->TreeView1()->isHidden());
  QPointer<QLineEdit> edit = TypeInEditor(window, Column(window, QStringLiteral("金额")), 1, QStringLiteral("1e3"));
  ASSERT_NE(edit, nullptr);

  test_support::AnsweredInside boxes;
  OtherWindows others;
  if (QString::fromUtf8(c.caption).isEmpty()) {
    ui::TreeView* tree = window->TreeView1();
    QTreeWidgetItem* node = tree->topLevelItem(0)->child(1);
    ASSERT_NE(node, nullptr);
    const QPoint at = tree->visualItemRect(node).center();
    test_support::InEventLoop([&] { QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, at); });
  } else {
    test_support::InEventLoop([&] { window->CommandBars_Execute(QString::fromUtf8(c.caption)); });
  }
  QTest::qWait(200);  // time for anything that would follow
  ASSERT_EQ(boxes.prompts.size(), 1) << boxes.prompts.join(QLatin1Char('|')).toStdString();
  EXPECT_EQ(boxes.prompts[0], QStringLiteral("“金额第1行”是金额，须填写到分的数字（最多两位小数，如 1234.56），“1e3”不行。"));
  EXPECT_TRUE(others.shown.isEmpty()) << others.shown.join(QLatin1Char(',')).toStdString();
  ASSERT_FALSE(window.isNull());
  EXPECT_EQ(window->GridRows(), 2) << "the rows are not filtered";
  ASSERT_FALSE(edit.isNull()) << "the editor stays";
  EXPECT_EQ(edit->text(), QStringLiteral("1e3")) << "as the clerk left it";
  EXPECT_EQ(Scalar(QStringLiteral("SELECT 金额 FROM [票据查询_银行支票] WHERE 收款人='甲'")), QStringLiteral("987.65"));
}

INSTANTIATE_TEST_SUITE_P(Commands, RefusedEditTest, ::testing::ValuesIn(kCommands));

// ---- a click on another cell over a refused amount ----

struct ClickCase {
  const char* what;
  const char* mode;
  const char* clicked;  // the column clicked
  int row;              // the row clicked (the amount being typed is in row 1); 0: the column's header
};

void PrintTo(const ClickCase& c, std::ostream* os) { *os << c.what; }

class RefusedClickTest : public OneFigureTest, public ::testing::WithParamInterface<ClickCase> {};

const ClickCase kClicks[] = {
    {"票据查询: the payee of the same row", "票据查询", "收款人", 1},
    {"票据查询: the amount of another row", "票据查询", "金额", 2},
    {"批量套打: the amount of another row", "批量套打", "金额", 2},
    {"票据管理: the payee of another row", "票据管理", "收款人", 2},
    {"票据查询: the payee's column header", "票据查询", "收款人", 0},
    {"票据管理: the payee's column header", "票据管理", "收款人", 0},
};

// The clerk types an amount the column cannot hold and clicks another cell: one message, the
// editor stays with the typing, the current cell stays, and the window stays maximised in front
// of the main window (which holds widgets that take the focus, as the library does).
TEST_P(RefusedClickTest, TheEditorKeepsTheTypingAndTheWindowStaysInFront) {
  const ClickCase& c = GetParam();
  const QString mode = QString::fromUtf8(c.mode);
  const QString table = ChequesFor(mode);
  Frm票据打印_票据查询* window = OpenInFront(mode + QStringLiteral(" - 银行支票"));

  const int amount = Column(window, QStringLiteral("金额"));
  QPointer<QLineEdit> edit = TypeInEditor(window, amount, 1, QStringLiteral("99999999999999999"));
  ASSERT_NE(edit, nullptr);
  QTableView* view = window->fpSpread1()->View();
  const int clicked = Column(window, QString::fromUtf8(c.clicked)) - 1;
  QWidget* target = view->viewport();
  QPoint at = view->visualRect(view->model()->index(std::max(c.row - 1, 0), clicked)).center();
  if (c.row == 0) {
    QHeaderView* header = view->horizontalHeader();
    target = header->viewport();
    at = QPoint(header->sectionViewportPosition(clicked) + header->sectionSize(clicked) / 2, header->height() / 2);
  }
  test_support::AnsweredInside boxes;
  test_support::InEventLoop([&] { QTest::mouseClick(target, Qt::LeftButton, {}, at); });
  QTest::qWait(300);  // time for anything that would follow the box

  ASSERT_EQ(boxes.prompts.size(), 1) << boxes.prompts.join(QLatin1Char('|')).toStdString();
  EXPECT_TRUE(boxes.prompts[0].startsWith(QStringLiteral("“金额第1行”"))) << boxes.prompts[0].toStdString();
  ASSERT_FALSE(edit.isNull()) << "the editor stays";
  EXPECT_TRUE(edit->isVisible());
  EXPECT_EQ(edit->text(), QStringLiteral("99999999999999999")) << "as the clerk left it";
  EXPECT_EQ(view->currentIndex(), view->model()->index(0, amount - 1)) << "the current cell stays";
  ExpectInFront();
  EXPECT_EQ(Scalar(QStringLiteral("SELECT 金额 FROM [%1] WHERE 收款人='甲'").arg(table)), QStringLiteral("987.65"));
}

INSTANTIATE_TEST_SUITE_P(Clicks, RefusedClickTest, ::testing::ValuesIn(kClicks));

// ---- the trust question over the grid ----

// Answers every box with a click from inside its own loop, as the clerk does: the trust question
// with `trust`, any other box with its first button; keeps the prompts.
class ClickedInside : public ui::DialogResponder {
 public:
  explicit ClickedInside(QDialogButtonBox::StandardButton trust) : trust_(trust), previous_(ui::InstallDialogResponder(this)) {}
  ~ClickedInside() override { ui::InstallDialogResponder(previous_); }
  ClickedInside(const ClickedInside&) = delete;
  ClickedInside& operator=(const ClickedInside&) = delete;
  ui::DialogReply Answer(const ui::DialogRequest& request) override {
    prompts << request.prompt;
    const bool question = request.prompt.contains(QStringLiteral("来自其他单位"));
    auto* timer = new QTimer;
    QObject::connect(timer, &QTimer::timeout, timer, [this, timer, question] {
      QWidget* modal = QApplication::activeModalWidget();
      if (!modal || !modal->isVisible()) return;
      QAbstractButton* button = nullptr;
      if (auto* box = qobject_cast<QMessageBox*>(modal)) button = box->buttons().value(0);
      else if (auto* buttons = modal->findChild<QDialogButtonBox*>()) button = buttons->button(question ? trust_ : QDialogButtonBox::Ok);
      if (!button) return;
      timer->deleteLater();
      QTest::mouseClick(button, Qt::LeftButton);
    });
    timer->start(20);
    return ui::ShowQtDialog(request);
  }
  QStringList prompts;

 private:
  QDialogButtonBox::StandardButton trust_;
  ui::DialogResponder* previous_;
};

class TrustInFrontTest : public OneFigureTest, public ::testing::WithParamInterface<bool> {};

// A template from elsewhere asks the trust question as its bills open, before a key is typed: after
// 是 the first amount typed and its words are written; after 否 one message says the formula did not
// run and the typing stays. Either way the window stays maximised in front, the focus in its grid,
// so the clerk's next click on 保存 lands on it.
TEST_P(TrustInFrontTest, TheWindowStaysInFrontAfterTheQuestion) {
  const bool trusted = GetParam();
  AddCheques(QStringLiteral("票据查询_银行支票"));
  Db().Execute(QStringLiteral("UPDATE 票据模板表 SET 外来模板=-1 WHERE 票据模板名称='银行支票'"));
  ClickedInside boxes(trusted ? QDialogButtonBox::Yes : QDialogButtonBox::No);
  Frm票据打印_票据查询* window = OpenInFront(QStringLiteral("票据查询 - 银行支票"));
  ASSERT_EQ(boxes.prompts.size(), 1) << "asked as the window opens";

  QPointer<QLineEdit> edit = TypeInEditor(window, Column(window, QStringLiteral("金额")), 2, QStringLiteral("1000"));
  ASSERT_NE(edit, nullptr);
  test_support::InEventLoop([&] { QTest::keyClick(edit, Qt::Key_Return); });
  QTest::qWait(300);
  // The window manager gives the frame back its activation once the boxes are gone.
  frame_test::ShowActive(frame::MDIFrm::Instance());
  QApplication::processEvents();
  ASSERT_EQ(boxes.prompts.size(), trusted ? 1 : 2) << boxes.prompts.join(QLatin1Char('|')).toStdString();
  if (!trusted) {
    EXPECT_TRUE(boxes.prompts[1].startsWith(QStringLiteral("模板公式没有运行"))) << boxes.prompts[1].toStdString();
    ASSERT_FALSE(edit.isNull());
    EXPECT_EQ(edit->text(), QStringLiteral("1000")) << "the typing stays";
  }
  ExpectInFront();
  EXPECT_TRUE(window->isAncestorOf(QApplication::focusWidget()))
      << "the focus stays in the window: "
      << (QApplication::focusWidget() ? QApplication::focusWidget()->metaObject()->className() : "none") << " active "
      << (QApplication::activeWindow() ? QApplication::activeWindow()->metaObject()->className() : "none");
  EXPECT_EQ(ColumnTexts(window, QStringLiteral("大写金额"))[1], trusted ? QStringLiteral("1,000.00") : QStringLiteral("1,280.50"));
}

INSTANTIATE_TEST_SUITE_P(Answers, TrustInFrontTest, ::testing::Bool());

// ---- an import that skips rows ----

// 导入 of five rows, three of them refused by a cell: the report names the column of each refused
// cell, and the last word says how many rows were skipped rather than "导入数据成功！".
TEST_F(OneFigureTest, AnImportThatSkipsRowsSaysSoInItsLastWord) {
  Frm票据打印_票据查询* window = OpenWindow(QStringLiteral("票据查询 - 银行支票"));
  ui::WorkbookSheet sheet;
  const QStringList cells{"收款人", "金额", "甲", "10", "乙", "abc", "丙", "1e3", "丁", "99999999999999999", "戊", "20"};
  for (int i = 0; i < cells.size(); ++i) sheet.SetText(i / 2, i % 2, cells[i]);
  const QString book = QDir(dir_.path()).filePath(QStringLiteral("五行.xlsx"));
  ui::WriteWorkbook(book, ui::Workbook{{sheet}});
  QStringList report;
  OnNextModal<dialogs::Frm公共_导入>([&](dialogs::Frm公共_导入& wizard) {
    test_support::ImportMatchedByName(wizard, book);
    for (int i = 0; i < wizard.ListBox1->count(); ++i) report << wizard.ListBox1->item(i)->text();
    wizard.close();
  });
  ui::ScriptedReplies replies;
  replies.Push(ui::vbOK);
  window->CommandBars_Execute(QStringLiteral("导入"));
  ASSERT_EQ(replies.Requests().size(), 1);
  EXPECT_EQ(replies.LastRequest().prompt, QStringLiteral("导入完成：共导入2行，跳过3行，跳过的原因见导入报告。"));
  ASSERT_EQ(report.size(), 6) << report.join(QLatin1Char('|')).toStdString();
  for (int line : {1, 2, 3})
    EXPECT_TRUE(report[line].contains(QStringLiteral("“金额”"))) << "the refusal names its column: " << report[line].toStdString();
  EXPECT_TRUE(report[1].startsWith(QStringLiteral("第2行第2列"))) << report[1].toStdString();
  EXPECT_EQ(report.last(), QStringLiteral("共导入2行，跳过3行。"));
}

}  // namespace
}  // namespace records_test
