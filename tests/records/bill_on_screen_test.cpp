// 覆盖 in bill entry writes the bill on screen and no other, by its template and ID, whatever the
// stored-bill list has done since the bill was shown (sorted, typed into, read again) and whatever
// other template's list or summary is open; what the list holds unsaved is settled before anything
// is written; and over a stored bill it needs the right to change stored bills. A new bill (after
// 新开票) is added and never written over the bill shown before; a stored bill saved again unchanged
// is not stored twice.
#include <QApplication>
#include <QMdiSubWindow>
#include <QPointer>
#include <QStringList>
#include <QTest>
#include <QTimer>
#include <functional>

#include "dialogs/choice_box.h"
#include "elements/text_box.h"
#include "elements/text_editor.h"
#include "entry/bill_entry_opener.h"
#include "entry/bill_entry_window.h"
#include "entry/bill_stamp.h"
#include "frame/mdi_frame.h"
#include "platform/automation/object.h"
#include "platform/data/recordset.h"
#include "platform/data/sql_quote.h"
#include "platform/ui/scripted_replies.h"
#include "platform/ui/spread_grid.h"
#include "records/stored_bill_window.h"
#include "window_fixture.h"

namespace records_test {
namespace {

using automation::Variant;
using records::Frm票据打印_票据查询;
const QString kCaption = QStringLiteral("票据查询 - 银行支票");
const QString kAskToSave = QStringLiteral("是否保存对数据的更改？");

class BillOnScreenTest : public RoadTest {
 public:
  void SetUp() override {
    WindowTest::SetUp();
    AddCheque(QStringLiteral("Gamma Co"), 300, QStringLiteral("2026-03-01"));     // ID 1
    AddCheque(QStringLiteral("Alpha Co"), 1234.5, QStringLiteral("2026-03-02"));  // ID 2
    AddCheque(QStringLiteral("Beta Co"), 56.25, QStringLiteral("2026-03-03"));    // ID 3
  }
  // Every stored cheque as "ID payee amount", by ID.
  QStringList Cheques() { return Rows(QStringLiteral("SELECT ID, 收款人, 金额 FROM [票据查询_银行支票] ORDER BY ID")); }
  // A double click on a row of the list, as the clerk opens a bill; bill entry showing it.
  entry::Frm票据打印_票据打印* ShowRow(Frm票据打印_票据查询* window, int row) {
    emit window->fpSpread1()->DblClick(Column(window, QStringLiteral("收款人")), row);
    return entry::SharedBillEntry();
  }
  static automation::Object* Payee(entry::Frm票据打印_票据打印* entry) {
    return dynamic_cast<automation::Object*>(entry->Control(QStringLiteral("收款人_Name")));
  }
  static QString PayeeShown(entry::Frm票据打印_票据打印* entry) { return Payee(entry)->Get(QStringLiteral("Value")).toString(); }
  // " Ltd" added to the payee shown, then 保存 → 覆盖.
  static bool Cover(entry::Frm票据打印_票据打印* entry) {
    Payee(entry)->Let(QStringLiteral("Value"), Variant(PayeeShown(entry) + QStringLiteral(" Ltd")));
    WhenModal<dialogs::Frm公共_消息框>([](dialogs::Frm公共_消息框* box) { box->BtnCover->click(); });
    return entry->Save();
  }
  // 保存 as the clerk gives it; the one message it showed, answered 确定.
  static QStringList SaveCommand(entry::Frm票据打印_票据打印* entry) {
    return Messages([entry] { entry->Execute(QStringLiteral("保存")); });
  }
  // Payee and amount typed; the amount in words follows, as it does on typing.
  static void Type(entry::Frm票据打印_票据打印* entry, const QString& payee, const QString& amount) {
    Payee(entry)->Let(QStringLiteral("Value"), Variant(payee));
    dynamic_cast<automation::Object*>(entry->Control(QStringLiteral("金额_Name")))->Let(QStringLiteral("Value"), Variant(amount));
    entry->RunFormula();
  }
  void SortByPayee() {
    Db().Execute(QStringLiteral("INSERT INTO 查询排序 (票据模板名称, 控件名称ID, 排序) SELECT '银行支票', 模板明细ID, 'ASC' FROM 模板明细表 "
                                "WHERE 票据模板名称='银行支票' AND 控件名称='收款人'"));
  }
  // A second template, 收据, whose stored bills hold one receipt.
  void AddReceipts() {
    Db().Execute(QStringLiteral("INSERT INTO 票据模板表 (票据种类, 票据模板名称, 空白背景, 页宽, 页高) VALUES ('常用票据', '收据', -1, 200, 100)"));
    for (const char* table : {"票据查询_收据", "批量套打_收据"})
      Db().Execute(QStringLiteral("CREATE TABLE [%1] (ID AUTOINCREMENT, 收款人 TEXT(50), 票据号码 TEXT(50), 出票 TEXT(2), 报销 TEXT(2), 核销 TEXT(2), 作废 TEXT(2), PRIMARY KEY (ID))").arg(QString::fromUtf8(table)));
    Db().Execute(QStringLiteral("INSERT INTO 模板明细表 (票据模板名称, 控件名称, M控件类型) VALUES ('收据', '收款人', '编辑框')"));
    Db().Execute(QStringLiteral("INSERT INTO [票据查询_收据] (收款人) VALUES ('Receipt Co')"));
  }
};

// Closes every choice box (新增 / 覆盖) that shows while it lives, as 退出 does, and counts them.
class ChoiceBoxes {
 public:
  ChoiceBoxes() {
    QObject::connect(&timer_, &QTimer::timeout, [this] {
      if (auto* box = dynamic_cast<dialogs::Frm公共_消息框*>(QApplication::activeModalWidget()); box && box->isVisible()) {
        ++shown;
        box->BtnExit->click();
      }
    });
    timer_.start(10);
  }
  int shown = 0;

 private:
  QTimer timer_;
};

// Alpha Co's cheque shown from the list `caption` (the last road of an open bill entry), 新开票,
// (Brand New Co, 999) typed, 保存: the new bill is added without a question.
void SaveNewBillOverShown(BillOnScreenTest& t, const QString& caption) {
  Frm票据打印_票据查询* window = t.OpenWindow(caption);
  entry::Frm票据打印_票据打印* entry = nullptr;
  if (caption.startsWith(QStringLiteral("批量套打"))) {
    // A batch row is shown by bill entry opened beside the list, on the list's current row.
    window->Records()->MoveFirst();
    window->Records()->Move(1);
    window->SetMyRow(2);
    entry = entry::OpenBillEntry(QStringLiteral("票据打印 - 银行支票"));
  } else {
    entry = t.ShowRow(window, 2);
  }
  ASSERT_EQ(t.PayeeShown(entry), QStringLiteral("Alpha Co"));
  entry->Execute(QStringLiteral("新开票"));
  t.Type(entry, QStringLiteral("Brand New Co"), QStringLiteral("999"));
  ChoiceBoxes boxes;
  EXPECT_EQ(t.SaveCommand(entry), QStringList{QStringLiteral("保存成功！")});
  EXPECT_EQ(boxes.shown, 0) << "覆盖 is not offered for a new bill";
}

// Alpha Co's cheque shown, Beta Co's payee typed into in the list, then 覆盖: the list asks about
// its edit before anything is written, and 取消 there writes nothing, keeping both typings.
void CoverWithTheListTyped(BillOnScreenTest& t, int answer) {
  Frm票据打印_票据查询* window = t.OpenWindow(kCaption);
  entry::Frm票据打印_票据打印* entry = t.ShowRow(window, 2);
  t.TypeInto(window, t.Column(window, QStringLiteral("收款人")), 3, QStringLiteral("Beta Renamed"));
  ui::ScriptedReplies replies;
  replies.Push(answer);
  EXPECT_EQ(t.Cover(entry), answer != ui::vbCancel);
  ASSERT_EQ(replies.Requests().size(), 1);
  EXPECT_EQ(replies.Requests()[0].prompt, kAskToSave);
  EXPECT_EQ(window->DataEdited(), answer == ui::vbCancel) << "the list keeps an edit it was not told to save";
  EXPECT_EQ(t.PayeeShown(entry), QStringLiteral("Alpha Co Ltd")) << "the bill keeps its typing";
}

// The receipts' list open as `caption` (its stored bills or its ledger), the cheque template opened
// from the library: it shows and writes no receipt, and 保存 stores a new cheque without asking.
void SaveBesideReceipts(BillOnScreenTest& t, const QString& caption) {
  t.AddReceipts();
  t.OpenWindow(caption);
  entry::Frm票据打印_票据打印* entry = entry::OpenBillEntry(QStringLiteral("票据打印 - 银行支票"));
  EXPECT_FALSE(entry->BatchPrt);
  EXPECT_FALSE(entry->SqlForm);
  EXPECT_EQ(t.PayeeShown(entry), QString()) << "no receipt shown as a cheque";
  t.Payee(entry)->Let(QStringLiteral("Value"), Variant(QStringLiteral("Delta Co")));
  ui::ScriptedReplies replies;
  EXPECT_TRUE(entry->Save());  // no choice box: a new bill
  EXPECT_EQ(t.Db().Execute(QStringLiteral("SELECT 收款人 FROM [票据查询_收据]"))->Fields().Item(0).Value().toString(),
            QStringLiteral("Receipt Co"));
}

struct CoverRoad {
  const char* why;
  std::function<void(BillOnScreenTest&)> road;  // from the list opened to 覆盖 answered
  QStringList cheques;                           // every stored cheque afterwards, by ID
};

void PrintTo(const CoverRoad& c, std::ostream* os) { *os << c.why; }

class CoverRoadTest : public BillOnScreenTest, public ::testing::WithParamInterface<CoverRoad> {};

TEST_P(CoverRoadTest, OnlyTheBillShownChanges) {
  const CoverRoad& c = GetParam();
  c.road(*this);
  EXPECT_EQ(Cheques(), c.cheques);
}

INSTANTIATE_TEST_SUITE_P(
    Roads, CoverRoadTest,
    ::testing::Values(
        CoverRoad{"the list sorted by payee after Gamma was shown",
                  [](BillOnScreenTest& t) {
                    Frm票据打印_票据查询* window = t.OpenWindow(kCaption);
                    entry::Frm票据打印_票据打印* entry = t.ShowRow(window, 1);
                    ASSERT_EQ(t.PayeeShown(entry), QStringLiteral("Gamma Co"));
                    t.SortByPayee();
                    window->AddTable();  // what 排序 does once the dialog stored the order
                    ASSERT_EQ(window->OrderStr(), QStringLiteral(" ORDER BY [收款人] ASC"));
                    EXPECT_EQ(window->MyRow(), 3) << "the list's current row follows Gamma, not its old place";
                    ui::ScriptedReplies replies;
                    EXPECT_TRUE(t.Cover(entry));
                  },
                  {"1 Gamma Co Ltd 300", "2 Alpha Co 1234.5", "3 Beta Co 56.25"}},
        CoverRoad{"another row's cell typed into in the list, its edit saved when asked",
                  [](BillOnScreenTest& t) { CoverWithTheListTyped(t, ui::vbYes); },
                  {"1 Gamma Co 300", "2 Alpha Co Ltd 1234.5", "3 Beta Renamed 56.25"}},
        CoverRoad{"another row's cell typed into in the list, 取消 at the question: nothing written",
                  [](BillOnScreenTest& t) { CoverWithTheListTyped(t, ui::vbCancel); },
                  {"1 Gamma Co 300", "2 Alpha Co 1234.5", "3 Beta Co 56.25"}},
        CoverRoad{"the list read again after another program deleted a bill above the one shown",
                  [](BillOnScreenTest& t) {
                    Frm票据打印_票据查询* window = t.OpenWindow(kCaption);
                    entry::Frm票据打印_票据打印* entry = t.ShowRow(window, 3);
                    ASSERT_EQ(t.PayeeShown(entry), QStringLiteral("Beta Co"));
                    t.Open()->Execute(QStringLiteral("DELETE FROM [票据查询_银行支票] WHERE ID=2"));
                    window->AddTable();
                    EXPECT_EQ(window->MyRow(), 2);
                    ui::ScriptedReplies replies;
                    EXPECT_TRUE(t.Cover(entry));
                  },
                  {"1 Gamma Co 300", "3 Beta Co Ltd 56.25"}},
        CoverRoad{"another template's list open: the cheque is a new bill, no cheque is overwritten",
                  [](BillOnScreenTest& t) { SaveBesideReceipts(t, QStringLiteral("票据查询 - 收据")); },
                  {"1 Gamma Co 300", "2 Alpha Co 1234.5", "3 Beta Co 56.25", "4 Delta Co 0"}},
        CoverRoad{"another template's ledger open: no overwrite without asking",
                  [](BillOnScreenTest& t) { SaveBesideReceipts(t, QStringLiteral("票据管理 - 收据")); },
                  {"1 Gamma Co 300", "2 Alpha Co 1234.5", "3 Beta Co 56.25", "4 Delta Co 0"}},
        CoverRoad{"新开票 over a bill shown from the ledger, then 保存: a new bill, the ledger's bill kept with its marks",
                  [](BillOnScreenTest& t) {
                    t.AddManagementColumns();
                    t.Db().Execute(QStringLiteral("UPDATE [票据查询_银行支票] SET 票据号码='NO0002', 出票='√' WHERE ID=2"));
                    SaveNewBillOverShown(t, QStringLiteral("票据管理 - 银行支票"));
                    EXPECT_EQ(t.Scalar(QStringLiteral("SELECT 票据号码 & '|' & 出票 FROM [票据查询_银行支票] WHERE ID=2")), QStringLiteral("NO0002|√"));
                    EXPECT_EQ(t.Scalar(QStringLiteral("SELECT COUNT(*) FROM [票据查询_银行支票] WHERE 票据号码 IS NULL AND ID=4")), QStringLiteral("1"));
                  },
                  {"1 Gamma Co 300", "2 Alpha Co 1234.5", "3 Beta Co 56.25", "4 Brand New Co 999"}},
        CoverRoad{"新开票 over a bill shown from the stored bills, then 保存: a new bill, no choice box",
                  [](BillOnScreenTest& t) { SaveNewBillOverShown(t, kCaption); },
                  {"1 Gamma Co 300", "2 Alpha Co 1234.5", "3 Beta Co 56.25", "4 Brand New Co 999"}},
        CoverRoad{"新开票 over a batch row, then 保存: a new batch row beside it, no stored bill changed",
                  [](BillOnScreenTest& t) {
                    t.Db().Execute(QStringLiteral("INSERT INTO [批量套打_银行支票] (收款人, 金额) VALUES ('Batch Co', 5)"));
                    t.Db().Execute(QStringLiteral("INSERT INTO [批量套打_银行支票] (收款人, 金额) VALUES ('Alpha Co', 7)"));
                    SaveNewBillOverShown(t, QStringLiteral("批量套打 - 银行支票"));
                    EXPECT_EQ(t.Rows(QStringLiteral("SELECT ID, 收款人, 金额 FROM [批量套打_银行支票] ORDER BY ID")),
                              (QStringList{"1 Batch Co 5", "2 Alpha Co 7", "3 Brand New Co 999"}));
                  },
                  {"1 Gamma Co 300", "2 Alpha Co 1234.5", "3 Beta Co 56.25"}},
        CoverRoad{"no list: 保存, 新开票, 保存: two new bills, no question",
                  [](BillOnScreenTest& t) {
                    entry::Frm票据打印_票据打印* entry = entry::OpenBillEntry(QStringLiteral("票据打印 - 银行支票"));
                    ChoiceBoxes boxes;
                    t.Type(entry, QStringLiteral("Delta Co"), QStringLiteral("10"));
                    EXPECT_EQ(t.SaveCommand(entry), QStringList{QStringLiteral("保存成功！")});
                    entry->Execute(QStringLiteral("新开票"));
                    t.Type(entry, QStringLiteral("Epsilon Co"), QStringLiteral("20"));
                    EXPECT_EQ(t.SaveCommand(entry), QStringList{QStringLiteral("保存成功！")});
                    EXPECT_EQ(boxes.shown, 0);
                  },
                  {"1 Gamma Co 300", "2 Alpha Co 1234.5", "3 Beta Co 56.25", "4 Delta Co 10", "5 Epsilon Co 20"}},
        CoverRoad{"the save for printing, then 保存: the bill is stored once, and 保存 says so",
                  [](BillOnScreenTest& t) {
                    entry::Frm票据打印_票据打印* entry = entry::OpenBillEntry(QStringLiteral("票据打印 - 银行支票"));
                    t.Type(entry, QStringLiteral("Delta Co"), QStringLiteral("10"));
                    // What 打印 does around its page: the bill stored before it, the save's end after.
                    ASSERT_TRUE(entry->ClaimBeforePrint());
                    entry->AutoSaveAfterPrint();
                    ChoiceBoxes boxes;
                    EXPECT_EQ(t.SaveCommand(entry), QStringList{QStringLiteral("这张票据已经保存，没有改动，没有再保存一次。")});
                    EXPECT_EQ(t.SaveCommand(entry), QStringList{QStringLiteral("这张票据已经保存，没有改动，没有再保存一次。")});
                    EXPECT_EQ(boxes.shown, 0);
                  },
                  {"1 Gamma Co 300", "2 Alpha Co 1234.5", "3 Beta Co 56.25", "4 Delta Co 10"}},
        CoverRoad{"a bill shown from the list saved unchanged: nothing written, no choice box",
                  [](BillOnScreenTest& t) {
                    Frm票据打印_票据查询* window = t.OpenWindow(kCaption);
                    entry::Frm票据打印_票据打印* entry = t.ShowRow(window, 2);
                    ChoiceBoxes boxes;
                    EXPECT_EQ(t.SaveCommand(entry), QStringList{QStringLiteral("这张票据已经保存，没有改动，没有再保存一次。")});
                    EXPECT_EQ(boxes.shown, 0);
                  },
                  {"1 Gamma Co 300", "2 Alpha Co 1234.5", "3 Beta Co 56.25"}},
        CoverRoad{"a summary opened before the list: the list reopened shows and covers the bill clicked",
                  [](BillOnScreenTest& t) {
                    Frm票据打印_票据查询* list = t.OpenWindow(kCaption);
                    records::NewStoredBillWindow(QStringLiteral("单票汇总 - 银行支票"), [](Frm票据打印_票据查询& summary) {
                      summary.MySum = QStringLiteral("SELECT 收款人,SUM(金额) AS 金额_合计 FROM [票据查询_银行支票] GROUP BY 收款人");
                    });
                    delete list->parentWidget();  // the list closed, the summary kept
                    Frm票据打印_票据查询* reopened = t.OpenWindow(kCaption);
                    ASSERT_NE(reopened, nullptr);
                    entry::Frm票据打印_票据打印* entry = t.ShowRow(reopened, 2);
                    EXPECT_EQ(t.PayeeShown(entry), QStringLiteral("Alpha Co"));
                    ui::ScriptedReplies replies;
                    EXPECT_TRUE(t.Cover(entry));
                  },
                  {"1 Gamma Co 300", "2 Alpha Co Ltd 1234.5", "3 Beta Co 56.25"}},
        CoverRoad{"a summary opened before the batch list: 新增 from the reopened batch list adds a batch row",
                  [](BillOnScreenTest& t) {
                    t.Db().Execute(QStringLiteral("INSERT INTO [批量套打_银行支票] (收款人, 金额) VALUES ('Batch Co', 5)"));
                    Frm票据打印_票据查询* list = t.OpenWindow(QStringLiteral("批量套打 - 银行支票"));
                    records::NewStoredBillWindow(QStringLiteral("单票汇总 - 银行支票"), [](Frm票据打印_票据查询& summary) {
                      summary.MySum = QStringLiteral("SELECT 收款人,SUM(金额) AS 金额_合计 FROM [批量套打_银行支票] GROUP BY 收款人");
                    });
                    delete list->parentWidget();
                    t.OpenWindow(QStringLiteral("批量套打 - 银行支票"));
                    entry::Frm票据打印_票据打印* entry = entry::OpenBillEntry(QStringLiteral("票据打印 - 银行支票"));
                    EXPECT_EQ(t.PayeeShown(entry), QStringLiteral("Batch Co"));
                    t.Type(entry, QStringLiteral("Batch Two"), QStringLiteral("6"));
                    WhenModal<dialogs::Frm公共_消息框>([](dialogs::Frm公共_消息框* box) { box->BtnNew->click(); });
                    EXPECT_EQ(t.SaveCommand(entry), QStringList{QStringLiteral("保存成功！")});
                    EXPECT_EQ(t.Rows(QStringLiteral("SELECT ID, 收款人, 金额 FROM [批量套打_银行支票] ORDER BY ID")),
                              (QStringList{"1 Batch Co 5", "2 Batch Two 6"}));
                  },
                  {"1 Gamma Co 300", "2 Alpha Co 1234.5", "3 Beta Co 56.25"}}));

// A bill stepped to after the list was typed into steps from the bill shown, not from the row the
// typing made current.
TEST_F(BillOnScreenTest, SteppingGoesFromTheBillShown) {
  Frm票据打印_票据查询* window = OpenWindow(kCaption);
  entry::Frm票据打印_票据打印* entry = ShowRow(window, 1);
  TypeInto(window, Column(window, QStringLiteral("收款人")), 3, QStringLiteral("Beta Renamed"));
  entry->Execute(QStringLiteral("下一"));
  EXPECT_EQ(PayeeShown(entry), QStringLiteral("Alpha Co"));
}

// A clerk without the right to change stored bills (nor 票据打印) opens a bill through the
// template's thumbnail beside the list: 覆盖 is refused, nothing is written, the typing stays.
TEST_F(BillOnScreenTest, CoverOverAStoredBillNeedsTheRightToChangeStoredBills) {
  LogInClerk(QStringLiteral("小李"), {QStringLiteral("票据查询_修改"), QStringLiteral("票据打印")});
  OpenWindow(kCaption);
  entry::Frm票据打印_票据打印* entry = entry::OpenBillEntry(QStringLiteral("票据打印 - 银行支票"));
  ASSERT_TRUE(entry->BatchPrt);
  const QStringList before = Cheques();
  ui::ScriptedReplies replies;
  replies.Push(ui::vbOK);
  EXPECT_FALSE(Cover(entry));
  ASSERT_EQ(replies.Requests().size(), 1);
  EXPECT_EQ(replies.Requests()[0].prompt, QStringLiteral("用户\"小李\"没有\"票据查询_修改\"权限！"));
  EXPECT_EQ(Cheques(), before);
  EXPECT_TRUE(PayeeShown(entry).endsWith(QStringLiteral(" Ltd")));
}

// 新开票 from the ledger: the empty bill shows none of the marks of the bill shown before it (its
// number, the 已出票 stamp).
TEST_F(BillOnScreenTest, ANewBillFromTheLedgerShowsNoMarksOfThePreviousBill) {
  AddManagementColumns();
  Db().Execute(QStringLiteral("UPDATE [票据查询_银行支票] SET 票据号码='ZP2', 出票='√' WHERE ID=2"));
  entry::Frm票据打印_票据打印* entry = ShowRow(OpenWindow(QStringLiteral("票据管理 - 银行支票")), 2);
  auto* stamp = entry->findChild<entry::BillStamp*>(QStringLiteral("Mbox1"));
  ASSERT_NE(stamp, nullptr);
  ASSERT_TRUE(stamp->isVisible());
  ASSERT_EQ(stamp->Number(), QStringLiteral("ZP2"));
  ASSERT_FALSE(stamp->Status().isEmpty());
  entry->Execute(QStringLiteral("新开票"));
  EXPECT_FALSE(stamp->isVisible());
  EXPECT_TRUE(stamp->Number().isEmpty());
  EXPECT_TRUE(stamp->Status().isEmpty());
}

// Closing bill entry (退出), 新开票 over the bill on screen and a step to another stored bill, with
// typing on screen that is stored nowhere, ask first: a stored bill corrected and not saved, a new
// bill typed into and not saved. A bill as it was stored or shown, and a new bill showing only
// what the window gave it (its number, the values kept) or only clicked into, go on without a
// word. 取消 keeps the window, the bill and the typing; 否 drops the typing; 是 saves it through the
// one save (覆盖 chosen for a stored bill, a new bill added with its number). Afterwards the window
// holds nothing that closing would lose.
constexpr char kNoQuestion[] = "";
constexpr char kCorrection[] = "这张票据的改动还没有保存，是否保存？";
constexpr char kNewBill[] = "这张新票据还没有保存，是否保存？";

struct CloseCase {
  const char* why;
  // Bill entry opened as the clerk does it, the bill typed into (or not).
  std::function<entry::Frm票据打印_票据打印*(BillOnScreenTest&)> road;
  const char* command;   // 退出 or 新开票
  const char* question;  // asked by the command; none: it goes on without a word
  int answer;
  bool kept;             // the bill and its typing stay on screen (退出: the window stays open)
  QStringList cheques;   // every stored cheque afterwards, as "ID payee amount number"
};

void PrintTo(const CloseCase& c, std::ostream* os) { *os << c.why; }

// The three cheques numbered 0001 to 0003.
class NumberedChequesTest : public BillOnScreenTest {
 public:
  void SetUp() override {
    BillOnScreenTest::SetUp();
    NumberTheCheque();
    for (int id = 1; id <= 3; ++id) Db().Execute(QStringLiteral("UPDATE [票据查询_银行支票] SET 票号='000%1' WHERE ID=%1").arg(id));
  }
  QStringList ChequesNumbered() {
    return Rows(QStringLiteral("SELECT ID, 收款人, 金额, 票号 FROM [票据查询_银行支票] ORDER BY ID"));
  }
};

class CloseOverTypingTest : public NumberedChequesTest, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(CloseOverTypingTest, UnsavedTypingIsNotLostWithoutAQuestion) {
  const CloseCase& c = GetParam();
  QPointer<entry::Frm票据打印_票据打印> entry = c.road(*this);
  ASSERT_FALSE(entry.isNull());
  const QString typed = PayeeShown(entry);
  const QString question = QString::fromUtf8(c.question);
  if (c.answer == ui::vbYes && question == QString::fromUtf8(kCorrection))
    WhenModal<dialogs::Frm公共_消息框>([](dialogs::Frm公共_消息框* box) { box->BtnCover->click(); });
  const QString command = QString::fromUtf8(c.command);
  {
    ui::ScriptedReplies replies;
    if (!question.isEmpty()) replies.Push(c.answer);
    entry->Execute(command);
    QApplication::processEvents();
    ASSERT_EQ(replies.Requests().size(), question.isEmpty() ? 0 : 1);
    if (!question.isEmpty()) {
      EXPECT_EQ(replies.Requests()[0].prompt, question);
    }
  }
  const bool closing = command == QStringLiteral("退出");
  EXPECT_EQ(!entry.isNull() && entry->isVisible(), c.kept || !closing);
  if (c.kept) {
    EXPECT_EQ(PayeeShown(entry), typed) << "the typing is kept";
  }
  EXPECT_EQ(ChequesNumbered(), c.cheques);
  if (!closing && !c.kept) {
    ui::ScriptedReplies replies;
    entry->Execute(QStringLiteral("退出"));
    EXPECT_EQ(replies.Requests().size(), 0) << "the new bill holds nothing to lose";
  }
}

const QStringList kThreeCheques{"1 Gamma Co 300 0001", "2 Alpha Co 1234.5 0002", "3 Beta Co 56.25 0003"};

entry::Frm票据打印_票据打印* AlphaShown(BillOnScreenTest& t) { return t.ShowRow(t.OpenWindow(kCaption), 2); }
entry::Frm票据打印_票据打印* AlphaCorrected(BillOnScreenTest& t) {
  entry::Frm票据打印_票据打印* entry = AlphaShown(t);
  t.Payee(entry)->Let(QStringLiteral("Value"), Variant(QStringLiteral("Alpha Typed")));
  return entry;
}
// Bill entry from the library: a new bill numbered 0004.
entry::Frm票据打印_票据打印* NewBillAsGiven(BillOnScreenTest&) {
  entry::Frm票据打印_票据打印* entry = entry::OpenBillEntry(QStringLiteral("票据打印 - 银行支票"));
  EXPECT_TRUE(entry->Shown().IsNew());
  EXPECT_EQ(entry->ElementControl(QStringLiteral("票号"))->Get(QStringLiteral("Value")).toString(), QStringLiteral("0004"));
  return entry;
}
// The clerk's hand on a new bill: Delta Co typed with keys into the payee box, then 77 as the amount.
void TypeDelta(BillOnScreenTest& t, entry::Frm票据打印_票据打印* entry) {
  auto* payee = dynamic_cast<elements::STextBox*>(t.Payee(entry));
  ASSERT_NE(payee, nullptr);
  payee->Text1()->setFocus(Qt::MouseFocusReason);
  QTest::keyClicks(payee->Text1(), QStringLiteral("Delta Co"));
  t.Type(entry, QStringLiteral("Delta Co"), QStringLiteral("77"));
}
// A click into the payee box of a new bill, and nothing typed.
entry::Frm票据打印_票据打印* NewBillClicked(BillOnScreenTest& t) {
  entry::Frm票据打印_票据打印* entry = NewBillAsGiven(t);
  auto* payee = dynamic_cast<elements::STextBox*>(t.Payee(entry));
  QTest::mouseClick(payee->Text1(), Qt::LeftButton);
  return entry;
}
entry::Frm票据打印_票据打印* NewBillTyped(BillOnScreenTest& t) {
  entry::Frm票据打印_票据打印* entry = NewBillAsGiven(t);
  TypeDelta(t, entry);
  return entry;
}

const QStringList kDeltaAdded{"1 Gamma Co 300 0001", "2 Alpha Co 1234.5 0002", "3 Beta Co 56.25 0003", "4 Delta Co 77 0004"};

INSTANTIATE_TEST_SUITE_P(
    Roads, CloseOverTypingTest,
    ::testing::Values(
        CloseCase{"stored, left as shown: closes without a question", AlphaShown, "退出", kNoQuestion, 0, false, kThreeCheques},
        CloseCase{"stored, corrected, 取消: stays open with the typing", AlphaCorrected, "退出", kCorrection, ui::vbCancel, true,
                  kThreeCheques},
        CloseCase{"stored, corrected, 否: closes, nothing stored", AlphaCorrected, "退出", kCorrection, ui::vbNo, false, kThreeCheques},
        CloseCase{"stored, corrected, 是 and 覆盖: the correction stored", AlphaCorrected, "退出", kCorrection, ui::vbYes, false,
                  {"1 Gamma Co 300 0001", "2 Alpha Typed 1234.5 0002", "3 Beta Co 56.25 0003"}},
        CloseCase{"new, as the window gave it (its number): closes without a question", NewBillAsGiven, "退出", kNoQuestion, 0,
                  false, kThreeCheques},
        CloseCase{"new, clicked into and nothing typed: closes without a question", NewBillClicked, "退出", kNoQuestion, 0,
                  false, kThreeCheques},
        CloseCase{"new, typed, 取消: stays open with the typing", NewBillTyped, "退出", kNewBill, ui::vbCancel, true, kThreeCheques},
        CloseCase{"new, typed, 否: closes, nothing stored", NewBillTyped, "退出", kNewBill, ui::vbNo, false, kThreeCheques},
        CloseCase{"new, typed, 是: stored once, with its number", NewBillTyped, "退出", kNewBill, ui::vbYes, false, kDeltaAdded},
        CloseCase{"new, typed and saved: closes without a question",
                  [](BillOnScreenTest& t) {
                    entry::Frm票据打印_票据打印* entry = NewBillTyped(t);
                    EXPECT_EQ(t.SaveCommand(entry), QStringList{QStringLiteral("保存成功！")});
                    return entry;
                  },
                  "退出", kNoQuestion, 0, false, kDeltaAdded},
        CloseCase{"saved, the next payee typed, 是: the next bill added with the next number",
                  [](BillOnScreenTest& t) {
                    entry::Frm票据打印_票据打印* entry = NewBillTyped(t);
                    EXPECT_EQ(t.SaveCommand(entry), QStringList{QStringLiteral("保存成功！")});
                    t.Type(entry, QStringLiteral("Echo Co"), QStringLiteral("88"));
                    return entry;
                  },
                  "退出", kNewBill, ui::vbYes, false, kDeltaAdded + QStringList{"5 Echo Co 88 0005"}},
        CloseCase{"新开票 over a stored bill, nothing typed: closes without a question",
                  [](BillOnScreenTest& t) {
                    entry::Frm票据打印_票据打印* entry = AlphaShown(t);
                    entry->Execute(QStringLiteral("新开票"));
                    return entry;
                  },
                  "退出", kNoQuestion, 0, false, kThreeCheques},
        CloseCase{"新开票 over a stored bill, typed, 是: added, the stored bill left alone",
                  [](BillOnScreenTest& t) {
                    entry::Frm票据打印_票据打印* entry = AlphaShown(t);
                    entry->Execute(QStringLiteral("新开票"));
                    TypeDelta(t, entry);
                    return entry;
                  },
                  "退出", kNewBill, ui::vbYes, false, kDeltaAdded},
        CloseCase{"新开票 over a new bill typed, 取消: the bill and the typing stay", NewBillTyped, "新开票", kNewBill,
                  ui::vbCancel, true, kThreeCheques},
        CloseCase{"新开票 over a new bill typed, 否: a new bill, nothing stored", NewBillTyped, "新开票", kNewBill, ui::vbNo,
                  false, kThreeCheques},
        CloseCase{"新开票 over a new bill typed, 是: stored once with its number, then a new bill", NewBillTyped, "新开票",
                  kNewBill, ui::vbYes, false, kDeltaAdded},
        CloseCase{"新开票 over a new bill clicked into only: no question", NewBillClicked, "新开票", kNoQuestion, 0, false,
                  kThreeCheques},
        CloseCase{"新开票 over a stored bill as shown: no question", AlphaShown, "新开票", kNoQuestion, 0, false, kThreeCheques},
        CloseCase{"新开票 over a stored bill corrected, 取消: the correction stays", AlphaCorrected, "新开票", kCorrection,
                  ui::vbCancel, true, kThreeCheques},
        CloseCase{"新开票 over a stored bill corrected, 是 and 覆盖: the correction stored, then a new bill", AlphaCorrected,
                  "新开票", kCorrection, ui::vbYes, false, {"1 Gamma Co 300 0001", "2 Alpha Typed 1234.5 0002", "3 Beta Co 56.25 0003"}},
        CloseCase{"下一 from a stored bill as shown: no question", AlphaShown, "下一", kNoQuestion, 0, false, kThreeCheques},
        CloseCase{"下一 from a stored bill corrected, 取消: the correction stays", AlphaCorrected, "下一", kCorrection,
                  ui::vbCancel, true, kThreeCheques},
        CloseCase{"下一 from a stored bill corrected, 否: the next bill, nothing stored", AlphaCorrected, "下一", kCorrection,
                  ui::vbNo, false, kThreeCheques}));

// A double-click on a bill of the list shows it in bill entry in place of the bill there: the
// clerk is asked first exactly when that bill holds typing stored nowhere, as closing would ask.
// 否 keeps the typing; 是 shows the bill double-clicked.
constexpr char kReplace[] = "票据打印窗口已打开，其中未保存的内容将被所选票据替换，是否继续？";

struct ReplaceCase {
  const char* why;
  std::function<entry::Frm票据打印_票据打印*(BillOnScreenTest&)> road;
  const char* question;
  int answer;
  const char* shown;  // the payee bill entry shows afterwards
};

void PrintTo(const ReplaceCase& c, std::ostream* os) { *os << c.why; }

class DoubleClickOverTypingTest : public NumberedChequesTest, public ::testing::WithParamInterface<ReplaceCase> {};

TEST_P(DoubleClickOverTypingTest, TheBillShownIsReplacedWithAQuestionOnlyOverUnsavedTyping) {
  const ReplaceCase& c = GetParam();
  QPointer<entry::Frm票据打印_票据打印> entry = c.road(*this);
  ASSERT_FALSE(entry.isNull());
  Frm票据打印_票据查询* window = OpenWindow(kCaption);
  const QString question = QString::fromUtf8(c.question);
  {
    ui::ScriptedReplies replies;
    if (!question.isEmpty()) replies.Push(c.answer);
    ShowRow(window, 3);  // Beta Co
    QApplication::processEvents();
    ASSERT_EQ(replies.Requests().size(), question.isEmpty() ? 0 : 1);
    if (!question.isEmpty()) {
      EXPECT_EQ(replies.Requests()[0].prompt, question);
    }
  }
  ASSERT_EQ(entry::SharedBillEntry(), entry.data()) << "the same window";
  EXPECT_EQ(PayeeShown(entry), QString::fromUtf8(c.shown));
  EXPECT_EQ(ChequesNumbered(), kThreeCheques) << "nothing stored on the way";
}

INSTANTIATE_TEST_SUITE_P(
    Roads, DoubleClickOverTypingTest,
    ::testing::Values(
        ReplaceCase{"new, as the window gave it: no question", NewBillAsGiven, kNoQuestion, 0, "Beta Co"},
        ReplaceCase{"new, clicked into and nothing typed: no question",
                    [](BillOnScreenTest& t) {
                      entry::Frm票据打印_票据打印* entry = NewBillAsGiven(t);
                      QTest::mouseClick(dynamic_cast<elements::STextBox*>(t.Payee(entry))->Text1(), Qt::LeftButton);
                      return entry;
                    },
                    kNoQuestion, 0, "Beta Co"},
        ReplaceCase{"new, typed, 否: the typing kept", NewBillTyped, kReplace, ui::vbNo, "Delta Co"},
        ReplaceCase{"new, typed, 是: the bill double-clicked", NewBillTyped, kReplace, ui::vbYes, "Beta Co"},
        ReplaceCase{"stored, shown unchanged: no question", AlphaShown, kNoQuestion, 0, "Beta Co"},
        ReplaceCase{"stored, corrected, 否: the correction kept", AlphaCorrected, kReplace, ui::vbNo, "Alpha Typed"},
        ReplaceCase{"stored, corrected, 是: the bill double-clicked", AlphaCorrected, kReplace, ui::vbYes, "Beta Co"}));

// Bill entry of another template holding typing: the double-click closes it with its own question,
// and 取消 keeps it, in front, with the typing; no bill of the list opens in it.
TEST_F(NumberedChequesTest, ADoubleClickOverAnotherTemplatesTypedBillKeepsItOnCancel) {
  AddReceipts();
  QPointer<entry::Frm票据打印_票据打印> receipt = entry::OpenBillEntry(QStringLiteral("票据打印 - 收据"));
  ASSERT_FALSE(receipt.isNull());
  auto* payee = dynamic_cast<elements::STextBox*>(Payee(receipt));
  ASSERT_NE(payee, nullptr);
  payee->Text1()->setFocus(Qt::MouseFocusReason);
  QTest::keyClicks(payee->Text1(), QStringLiteral("Kept Co"));
  Payee(receipt)->Let(QStringLiteral("Value"), Variant(QStringLiteral("Kept Co")));  // as TypeDelta: the keys, then the value
  ASSERT_TRUE(receipt->HoldsUnsavedTyping());
  Frm票据打印_票据查询* window = OpenWindow(kCaption);
  {
    ui::ScriptedReplies replies;
    replies.Push(ui::vbCancel);
    ShowRow(window, 3);
    QApplication::processEvents();
    ASSERT_EQ(replies.Requests().size(), 1);
    EXPECT_EQ(replies.Requests()[0].prompt, QString::fromUtf8(kNewBill));
  }
  ASSERT_FALSE(receipt.isNull()) << "the window kept on 取消";
  EXPECT_EQ(entry::SharedBillEntry(), receipt.data());
  EXPECT_EQ(receipt->TemplateName(), QStringLiteral("收据"));
  EXPECT_EQ(PayeeShown(receipt), QStringLiteral("Kept Co")) << "the typing is kept, no cheque shown in it";
  EXPECT_FALSE(receipt->BatchPrt);
  EXPECT_EQ(Rows(QStringLiteral("SELECT 收款人 FROM [票据查询_收据]")), QStringList{"Receipt Co"});
}

// Leaving the program (its main window's 退出, the frame's close) first closes every other
// window, so bill entry holding a new bill typed and not saved asks as its own 退出 does: 取消
// keeps the program, the window and the typing; 是 stores the bill once and lets the program go.
TEST_F(CloseOverTypingTest, LeavingTheProgramAsksForTheTypedBillFirst) {
  QPointer<entry::Frm票据打印_票据打印> entry = NewBillTyped(*this);
  frame::MDIFrm& frame = frame::MDIFrm::Instance();
  {
    ui::ScriptedReplies replies;
    replies.Push(ui::vbCancel);
    EXPECT_FALSE(frame.CloseOtherWindows());
    ASSERT_EQ(replies.Requests().size(), 1);
    EXPECT_EQ(replies.Requests()[0].prompt, QString::fromUtf8(kNewBill));
  }
  ASSERT_FALSE(entry.isNull());
  EXPECT_TRUE(entry->isVisible());
  EXPECT_EQ(PayeeShown(entry), QStringLiteral("Delta Co")) << "the typing is kept";
  EXPECT_EQ(ChequesNumbered(), kThreeCheques);
  {
    ui::ScriptedReplies replies;
    replies.Push(ui::vbYes);
    EXPECT_TRUE(frame.CloseOtherWindows());
    EXPECT_EQ(replies.Requests().size(), 1);
  }
  QApplication::processEvents();
  EXPECT_TRUE(entry.isNull() || !entry->isVisible());
  EXPECT_EQ(ChequesNumbered(), kDeltaAdded);
}

}  // namespace
}  // namespace records_test
