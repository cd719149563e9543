// No two stored bills carry one bill number, on any road that writes a stored bill's numbered column:
// 覆盖 in bill entry, 导入 then 保存, 数据转入查询表, a typed cell, 替换 and the ledger (票据管理), each
// refused naming both bills; a new bill from bill entry gives way to the next free number, even when
// another program stored the number meanwhile or a stored bill holds a text that is no number.
// And the paper says the number stored: a corrected bill keeps and reprints its number, and print,
// 新开票, print numbers the bills without a gap, whatever the numbering settings.
#include <QDir>
#include <QRegularExpression>
#include <QStringList>
#include <functional>

#include "dialogs/choice_box.h"
#include "dialogs/import_dialog.h"
#include "dialogs/replace_dialog.h"
#include "entry/bill_entry_opener.h"
#include "entry/bill_entry_window.h"
#include "entry/continuous_print_window.h"
#include "platform/automation/object.h"
#include "platform/data/recordset.h"
#include "platform/data/sql_quote.h"
#include "platform/ui/scripted_replies.h"
#include "platform/ui/spread_grid.h"
#include "platform/print/paper_forms.h"
#include "platform/print/printer.h"
#include "platform/ui/workbook.h"
#include "frame/frame_test_support.h"
#include "printing/frm_preview.h"
#include "printing/preview_window.h"
#include "printing/printing_fixture.h"
#include "records/stored_bill_window.h"
#include "support/import_wizard.h"
#include "printed_numbers_fixture.h"

namespace records_test {
namespace {

using automation::Variant;
using records::Frm票据打印_票据查询;
// The caption chooses both the kind of list and the bill type: the part before the dash is the
// window's kind, the part after it the bill's name. The roads below swap the first part, 票据管理 for
// the ledger over the same cheques and 批量套打 for the batch rows, which sit in a table of their own.
const QString kCaption = QStringLiteral("票据查询 - 银行支票");

// Builds the refusal in the order number, bill that holds it, bill that wanted it; swapping the
// last two still compiles and gives a wrong expectation. The three-argument arg() fills the places
// in one pass, so a "%2" inside a value would stay as it is. The roads compare whole messages, so
// the wording here must match the program's exactly.
QString Refusal(const QString& number, const QString& holder, const QString& writer) {
  return QStringLiteral("[票号]中的编号“%1”已被%2使用，%3不能再用这个编号。请输入另一个编号，没有保存。").arg(number, holder, writer);
}

// One road and what must be true after it. The road gets the fixture as an argument because a
// lambda in the table is no member of it, and it hands back the messages it collected so that the
// test body can compare them; checks about the middle of a road stand inside the lambda.
struct NumberRoad {
  const char* why;
  std::function<QStringList(BillNumbersTest&)> road;  // the messages shown
  QStringList shown;
  QStringList numbers;  // every stored cheque's number afterwards, by ID
};

// Joining the fixture with WithParamInterface gives each row of the table a fixture object of its
// own, so a road starts from what the fixture sets up and not from what the road before it stored.
class NumberRoadTest : public BillNumbersTest, public ::testing::WithParamInterface<NumberRoad> {};

TEST_P(NumberRoadTest, NoTwoStoredBillsShareANumber) {
  const NumberRoad& c = GetParam();
  // The road has to run before the two checks below, since they look at what it left behind. The
  // last check expects an empty list whatever the row says, so a mistaken `numbers` list with one
  // number twice cannot make a road pass.
  EXPECT_EQ(c.road(*this), c.shown);
  EXPECT_EQ(Numbers(), c.numbers);
  EXPECT_EQ(SharedNumbers(), QStringList());
}

INSTANTIATE_TEST_SUITE_P(
    Roads, NumberRoadTest,
    ::testing::Values(
        NumberRoad{"覆盖 of bill 1 typed with bill 2's number",
                   [](BillNumbersTest& t) {
                     Frm票据打印_票据查询* window = t.OpenWindow(kCaption);
                     // Row 1 of the grid is bill 1, the rows being counted from 1. Sending the
                     // grid's own signal takes the path a double click takes and puts the bill
                     // into bill entry, so the shared entry window is fetched after it.
                     emit window->fpSpread1()->DblClick(t.Column(window, QStringLiteral("收款人")), 1);
                     entry::Frm票据打印_票据打印* entry = entry::SharedBillEntry();
                     t.NumberBox(entry)->Let(QStringLiteral("Value"), Variant(QStringLiteral("0002")));
                     // The answer is set up before Save() because Save() blocks inside the choice
                     // box until a button is clicked. Here 覆盖 is chosen first and the number
                     // refused after it: Save() returns false and both rows keep their numbers.
                     WhenModal<dialogs::Frm公共_消息框>([](dialogs::Frm公共_消息框* box) { box->BtnCover->click(); });
                     return t.Messages([entry] { EXPECT_FALSE(entry->Save()); });
                   },
                   {Refusal("0002", "ID为2的票据", "ID为1的票据")},
                   {"1 0001", "2 0002"}},
        NumberRoad{"覆盖 keeping the bill's own number",
                   [](BillNumbersTest& t) {
                     Frm票据打印_票据查询* window = t.OpenWindow(kCaption);
                     emit window->fpSpread1()->DblClick(t.Column(window, QStringLiteral("收款人")), 2);
                     entry::Frm票据打印_票据打印* entry = entry::SharedBillEntry();
                     // Only the payee changes, so bill 2 is written back with 0002, a number
                     // already stored in its own row. The check for a taken number must leave out
                     // the bill being written, or no 覆盖 that keeps its number would pass.
                     entry->ElementControl(QStringLiteral("收款人"))->Let(QStringLiteral("Value"), Variant(QStringLiteral("Alpha Renamed")));
                     WhenModal<dialogs::Frm公共_消息框>([](dialogs::Frm公共_消息框* box) { box->BtnCover->click(); });
                     // The second argument of Messages is the number of messages the road expects,
                     // one when it is left out. Zero here says that a successful save from code
                     // shows nothing.
                     return t.Messages([entry] { EXPECT_TRUE(entry->Save()); }, 0);
                   },
                   {},
                   {"1 0001", "2 0002"}},
        NumberRoad{"导入 of a row holding a stored number, then 保存",
                   [](BillNumbersTest& t) {
                     Frm票据打印_票据查询* window = t.OpenWindow(kCaption);
                     t.ImportCheque(window, QStringLiteral("Imported Co"), QStringLiteral("0001"));
                     // Two stored cheques and the imported one make three grid rows, so the import
                     // itself is let through and the refusal comes at 保存. The new row has no ID
                     // yet, which is why the message names it by its grid row, 第3行, where stored
                     // bills are named by ID.
                     EXPECT_EQ(window->GridRows(), 3);
                     return t.SaveList(window);
                   },
                   {Refusal("0001", "ID为1的票据", "第3行的新票据")},
                   {"1 0001", "2 0002"}},
        NumberRoad{"数据转入查询表 of a batch row holding a stored number",
                   [](BillNumbersTest& t) {
                     // The first batch row holds the free 0003 and the second the taken 0001. The
                     // expected numbers afterwards are still the two original ones, so the
                     // transfer is all or nothing: one refused row keeps the good row before it
                     // out as well.
                     t.Db().Execute(QStringLiteral("INSERT INTO [批量套打_银行支票] (收款人, 票号) VALUES ('Batch Co', '0003')"));
                     t.Db().Execute(QStringLiteral("INSERT INTO [批量套打_银行支票] (收款人, 票号) VALUES ('Batch Ltd', '0001')"));
                     Frm票据打印_票据查询* window = t.OpenWindow(QStringLiteral("批量套打 - 银行支票"));
                     return t.Messages([window] { window->CommandBars_Execute(QStringLiteral("数据转入查询表")); });
                   },
                   {Refusal("0001", "ID为1的票据", "转入的ID为2的票据")},
                   {"1 0001", "2 0002"}},
        NumberRoad{"a number typed into a cell",
                   [](BillNumbersTest& t) {
                     Frm票据打印_票据查询* window = t.OpenWindow(kCaption);
                     t.TypeNumber(window, 1, QStringLiteral("0002"));
                     const QStringList shown = t.SaveList(window);
                     // A refused save must leave the grid marked as edited. If the mark were
                     // cleared, the typed number would look stored although the table still holds
                     // 0001.
                     EXPECT_TRUE(window->DataEdited()) << "the typing stays for another try";
                     return shown;
                   },
                   {Refusal("0002", "ID为2的票据", "ID为1的票据")},
                   {"1 0001", "2 0002"}},
        NumberRoad{"two typed numbers swapped in one save",
                   [](BillNumbersTest& t) {
                     Frm票据打印_票据查询* window = t.OpenWindow(kCaption);
                     // After this line the grid shows 0002 twice, and the next line ends that. The
                     // save has to judge the numbers as they will stand when all its rows are
                     // written; checking row 1 against the table as it was would find 0002 still
                     // held by bill 2 and refuse a legal swap.
                     t.TypeNumber(window, 1, QStringLiteral("0002"));
                     t.TypeNumber(window, 2, QStringLiteral("0001"));
                     return t.SaveList(window);
                   },
                   {QStringLiteral("保存成功！")},
                   {"1 0002", "2 0001"}},
        NumberRoad{"替换 of one number by another bill's",
                   [](BillNumbersTest& t) {
                     Frm票据打印_票据查询* window = t.OpenWindow(kCaption);
                     // Set up before the 替换 command, which opens the dialog and waits in it. The
                     // replacement only changes the grid: bill 1 goes from 0001 to 0002 there, and
                     // the clash is found by the save that follows.
                     WhenModal<dialogs::Frm公共_替换>([](dialogs::Frm公共_替换* dialog) {
                       dialog->FindText->insert(QStringLiteral("0001"));
                       dialog->ReplaceText->insert(QStringLiteral("0002"));
                       dialog->BtnAllReplace->click();
                     });
                     window->CommandBars_Execute(QStringLiteral("替换"));
                     return t.SaveList(window);
                   },
                   {Refusal("0002", "ID为2的票据", "ID为1的票据")},
                   {"1 0001", "2 0002"}},
        NumberRoad{"a number typed into the ledger (票据管理)",
                   [](BillNumbersTest& t) {
                     // The ledger's columns are added before the window opens, as in the other
                     // roads here that open 票据管理.
                     t.AddManagementColumns();
                     Frm票据打印_票据查询* window = t.OpenWindow(QStringLiteral("票据管理 - 银行支票"));
                     t.TypeNumber(window, 2, QStringLiteral("0001"));
                     return t.SaveList(window);
                   },
                   {Refusal("0001", "ID为1的票据", "ID为2的票据")},
                   {"1 0001", "2 0002"}},
        NumberRoad{"a new bill whose number another program stored meanwhile gives way without a word: the "
                   "program chose that number itself",
                   [](BillNumbersTest& t) {
                     entry::Frm票据打印_票据打印* entry = entry::OpenBillEntry(QStringLiteral("票据打印 - 银行支票"));
                     EXPECT_EQ(t.NumberBox(entry)->Get(QStringLiteral("Value")).toString(), QStringLiteral("0003"));
                     // The row goes in after the box has shown 0003 and before the bill is saved,
                     // so the number shown is out of date at the save. The other program's row
                     // becomes ID 3 with 0003, and this bill is stored as ID 4 with 0004.
                     t.Open()->Execute(QStringLiteral("INSERT INTO [票据查询_银行支票] (收款人, 票号) VALUES ('Other Co', '0003')"));
                     const QStringList shown = t.Messages([entry] { EXPECT_TRUE(entry->Save()); }, 0);
                     EXPECT_EQ(t.NumberBox(entry)->Get(QStringLiteral("Value")).toString(), QStringLiteral("0004"))
                         << "the box shows the number stored";
                     return shown;
                   },
                   {},
                   {"1 0001", "2 0002", "3 0003", "4 0004"}},
        NumberRoad{"a new bill beside a voided bill's text takes the next number after the greatest",
                   [](BillNumbersTest& t) {
                     // The text row takes ID 3 but must not count as a number: the greatest number
                     // is still 0002, so the box opens on 0003. Treating 作废 as a number, or
                     // failing on it, would spoil the choice for each bill after it.
                     t.Db().Execute(QStringLiteral("INSERT INTO [票据查询_银行支票] (收款人, 票号) VALUES ('Void Co', '作废')"));
                     entry::Frm票据打印_票据打印* entry = entry::OpenBillEntry(QStringLiteral("票据打印 - 银行支票"));
                     EXPECT_EQ(t.NumberBox(entry)->Get(QStringLiteral("Value")).toString(), QStringLiteral("0003"));
                     // Typing the number makes it the clerk's choice. That is why this road
                     // expects a message about the change to 0003, while the road before it, where
                     // the program had chosen the number, expects silence.
                     t.NumberBox(entry)->Let(QStringLiteral("Value"), Variant(QStringLiteral("0001")));  // taken
                     return t.Messages([entry] { EXPECT_TRUE(entry->Save()); });
                   },
                   {QStringLiteral("编号“0001”已被另一张票据使用，这张票据改用编号“0003”保存。")},
                   {"1 0001", "2 0002", "3 作废", "4 0003"}}));

// ---- the number on paper ----

struct PaperRoad {
  // A std::string, not a literal pointer as in NumberRoad, because some of these names are put
  // together at run time by NumberSettings::Named.
  std::string why;
  std::function<void(PrintedNumbersTest&)> road;
  QStringList cheques;  // every stored cheque afterwards, by ID: "ID payee number"
  QStringList printed;  // the numbers on paper, in the order printed
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// PaperRoad. Without it a failing case would be shown as the raw bytes of the struct instead of
// its name.
void PrintTo(const PaperRoad& c, std::ostream* os) { *os << c.why; }

class PaperRoadTest : public PrintedNumbersTest, public ::testing::WithParamInterface<PaperRoad> {};

TEST_P(PaperRoadTest, ThePaperSaysTheNumberStored) {
  const PaperRoad& c = GetParam();
  // An ASSERT that fails inside a road returns from that lambda or helper only, so the comparisons
  // below still run and may report more failures. Read the first failure first; the later ones can
  // be its consequences.
  c.road(*this);
  EXPECT_EQ(Cheques(), c.cheques);
  EXPECT_EQ(NumbersOnPaper(), c.printed);
  EXPECT_EQ(SharedNumbers(), QStringList());
}

// Alpha Co's cheque (0002) opened from the list, its payee corrected, 保存 → 覆盖: the number box
// keeps 0002, and the corrected bill prints (or previews) with it.
void CorrectAndReprint(PrintedNumbersTest& t, bool preview) {
  // The first setting moves the number on after a save, the second resets it on 新开票. Both are on
  // here to make the road hard: a save that treated the corrected bill like a new one would move
  // the box from 0002 to the next number.
  t.Settings(true, true);
  Frm票据打印_票据查询* window = t.OpenWindow(kCaption);
  emit window->fpSpread1()->DblClick(t.Column(window, QStringLiteral("收款人")), 2);
  entry::Frm票据打印_票据打印* entry = entry::SharedBillEntry();
  ASSERT_EQ(t.NumberBox(entry)->Get(QStringLiteral("Value")).toString(), QStringLiteral("0002"));
  t.Type(entry, QStringLiteral("收款人"), QStringLiteral("Alpha Corrected"));
  WhenModal<dialogs::Frm公共_消息框>([](dialogs::Frm公共_消息框* box) { box->BtnCover->click(); });
  EXPECT_EQ(t.Messages([entry] { entry->Execute(QStringLiteral("保存")); }), QStringList{QStringLiteral("保存成功！")});
  EXPECT_EQ(t.NumberBox(entry)->Get(QStringLiteral("Value")).toString(), QStringLiteral("0002")) << "a corrected bill keeps its number";
  // Both ways end with one page carrying 0002, so the two cases of the table share one expected
  // result.
  if (preview) t.Preview(entry);
  else EXPECT_EQ(t.Print(entry), QStringList());
}

// From the library (no list): 打印, then 新开票 and 打印 twice more, a payee typed for each bill.
void PrintNewBills(PrintedNumbersTest& t, bool numberAfterSave, bool resetNumber) {
  t.Settings(numberAfterSave, resetNumber);
  entry::Frm票据打印_票据打印* entry = entry::OpenBillEntry(QStringLiteral("票据打印 - 银行支票"));
  ASSERT_EQ(t.NumberBox(entry)->Get(QStringLiteral("Value")).toString(), QStringLiteral("0003"));
  for (const char* payee : {"Bill One", "Bill Two", "Bill Three"}) {
    // The first bill uses the number the window opened with; 新开票 comes only before the second and
    // third. With two stored cheques the three bills must take 0003, 0004 and 0005.
    if (QString::fromUtf8(payee) != QStringLiteral("Bill One")) {
      // An empty script of replies, alive for this one command: zero requests afterwards shows
      // that 新开票 asked nothing, since the bill on screen was already stored by the print before
      // it.
      ui::ScriptedReplies none;
      entry->Execute(QStringLiteral("新开票"));
      EXPECT_EQ(none.Requests().size(), 0);
    }
    t.Type(entry, QStringLiteral("收款人"), QString::fromUtf8(payee));
    EXPECT_EQ(t.Print(entry), QStringList()) << payee;
  }
}

// One list serves all four pairs of settings, which is the point of those cases: the settings may
// change when the box moves on, but not which numbers are stored or printed. A setting that needs
// its own list here would mean a gap or a repeat.
const QStringList kThreeNewBills{"1 Gamma Co 0001", "2 Alpha Co 0002", "3 Bill One 0003", "4 Bill Two 0004", "5 Bill Three 0005"};

INSTANTIATE_TEST_SUITE_P(
    Roads, PaperRoadTest,
    ::testing::Values(
        PaperRoad{"覆盖 of bill 0002, then 打印", [](PrintedNumbersTest& t) { CorrectAndReprint(t, false); },
                  {"1 Gamma Co 0001", "2 Alpha Corrected 0002"}, {"0002"}},
        PaperRoad{"覆盖 of bill 0002, then 预览", [](PrintedNumbersTest& t) { CorrectAndReprint(t, true); },
                  {"1 Gamma Co 0001", "2 Alpha Corrected 0002"}, {"0002"}},
        PaperRoad{"print, 新开票 ×2: numbers after a save on, the number reset on 新开票",
                  [](PrintedNumbersTest& t) { PrintNewBills(t, true, true); }, kThreeNewBills, {"0003", "0004", "0005"}},
        PaperRoad{"print, 新开票 ×2: numbers after a save on, the number not reset",
                  [](PrintedNumbersTest& t) { PrintNewBills(t, true, false); }, kThreeNewBills, {"0003", "0004", "0005"}},
        PaperRoad{"print, 新开票 ×2: numbers after a save off, the number reset on 新开票",
                  [](PrintedNumbersTest& t) { PrintNewBills(t, false, true); }, kThreeNewBills, {"0003", "0004", "0005"}},
        PaperRoad{"print, 新开票 ×2: numbers after a save off, the number not reset",
                  [](PrintedNumbersTest& t) { PrintNewBills(t, false, false); }, kThreeNewBills, {"0003", "0004", "0005"}},
        PaperRoad{"保存 with the number moved on, then 新开票: the free number is kept",
                  [](PrintedNumbersTest& t) {
                    t.Settings(true, true);
                    entry::Frm票据打印_票据打印* entry = entry::OpenBillEntry(QStringLiteral("票据打印 - 银行支票"));
                    t.Type(entry, QStringLiteral("收款人"), QStringLiteral("Bill One"));
                    EXPECT_EQ(t.Messages([entry] { entry->Execute(QStringLiteral("保存")); }), QStringList{QStringLiteral("保存成功！")});
                    // The save stored Bill One as 0003 and moved the box to 0004. 新开票 must then
                    // find 0004 still free and leave it; moving on a second time would give 0005
                    // and leave a gap. Bill One was saved but not printed, so 0004 is the only
                    // number on paper.
                    EXPECT_EQ(t.NumberBox(entry)->Get(QStringLiteral("Value")).toString(), QStringLiteral("0004"));
                    entry->Execute(QStringLiteral("新开票"));
                    EXPECT_EQ(t.NumberBox(entry)->Get(QStringLiteral("Value")).toString(), QStringLiteral("0004"));
                    t.Type(entry, QStringLiteral("收款人"), QStringLiteral("Bill Two"));
                    EXPECT_EQ(t.Print(entry), QStringList());
                  },
                  {"1 Gamma Co 0001", "2 Alpha Co 0002", "3 Bill One 0003", "4 Bill Two 0004"}, {"0004"}},
        PaperRoad{"新开票 over a stored bill shown from the ledger: the next free number, 保存 adds it",
                  [](PrintedNumbersTest& t) {
                    t.Settings(false, true);
                    t.AddManagementColumns();
                    Frm票据打印_票据查询* window = t.OpenWindow(QStringLiteral("票据管理 - 银行支票"));
                    emit window->fpSpread1()->DblClick(t.Column(window, QStringLiteral("收款人")), 1);
                    entry::Frm票据打印_票据打印* entry = entry::SharedBillEntry();
                    // Makes sure the bill really came in the ledger's mode, in which a save writes
                    // over the row shown without asking. 新开票 has to end that tie to row 1, or the
                    // print below would turn Gamma Co's cheque into Brand New Co's instead of
                    // adding ID 3.
                    ASSERT_TRUE(entry->SqlForm);
                    entry->Execute(QStringLiteral("新开票"));
                    EXPECT_EQ(t.NumberBox(entry)->Get(QStringLiteral("Value")).toString(), QStringLiteral("0003"));
                    t.Type(entry, QStringLiteral("收款人"), QStringLiteral("Brand New Co"));
                    EXPECT_EQ(t.Print(entry), QStringList());
                  },
                  {"1 Gamma Co 0001", "2 Alpha Co 0002", "3 Brand New Co 0003"}, {"0003"}}));


// The four numbering settings a road runs under: numbers after a save on or off, the number reset on
// 新开票 or not.
struct NumberSettings {
  bool numberAfterSave, resetNumber;
  // Starts from a std::string so that + joins text and not pointers. {true, false} with the road
  // "X" gives "X, numbers after a save on, not reset".
  std::string Named(const char* road) const {
    return std::string(road) + (numberAfterSave ? ", numbers after a save on" : ", numbers after a save off") +
           (resetNumber ? ", reset on 新开票" : ", not reset");
  }
};
const NumberSettings kAllSettings[] = {{true, true}, {true, false}, {false, true}, {false, false}};

// From the library: Bill One typed, then `act`.
entry::Frm票据打印_票据打印* BillOneTyped(PrintedNumbersTest& t, NumberSettings settings) {
  t.Settings(settings.numberAfterSave, settings.resetNumber);
  entry::Frm票据打印_票据打印* entry = entry::OpenBillEntry(QStringLiteral("票据打印 - 银行支票"));
  // An EXPECT, because GoogleTest's ASSERT macros return without a value and so do not compile in
  // a function that returns something. ShowAlpha and AWithdrawsAndCloses below check with EXPECT
  // for the same reason.
  EXPECT_EQ(t.NumberShown(entry), QStringLiteral("0003"));
  t.Type(entry, QStringLiteral("收款人"), QStringLiteral("Bill One"));
  return entry;
}

// These two tell apart a 保存 that wrote the bill and one that found nothing to write. The roads
// rely on the difference to show that a print has already stored the bill.
const QString kSaved = QStringLiteral("保存成功！");
const QString kUnchanged = QStringLiteral("这张票据已经保存，没有改动，没有再保存一次。");

// The everyday roads of one bill, under each of the four settings.
std::vector<PaperRoad> OneBillRoads() {
  // Four roads for each of the four settings, sixteen cases in all. The two cheques of the fixture
  // come first in each expected list, and the road's own bills follow from ID 3.
  std::vector<PaperRoad> roads;
  const QStringList two{"1 Gamma Co 0001", "2 Alpha Co 0002"};
  for (const NumberSettings s : kAllSettings) {
    roads.push_back({s.Named("打印 then 保存: stored once, 保存 says so"),
                     [s](PrintedNumbersTest& t) {
                       entry::Frm票据打印_票据打印* entry = BillOneTyped(t, s);
                       EXPECT_EQ(t.Print(entry), QStringList());
                       // The print has stored the bill, so there is nothing to save. Where numbers
                       // move on after a save the box no longer shows 0003 by now, and that move
                       // must not count as a change, or 保存 would store a second copy under the
                       // next number. Asking twice shows that the first answer left the state
                       // alone.
                       EXPECT_EQ(t.Messages([entry] { entry->Execute(QStringLiteral("保存")); }), QStringList{kUnchanged});
                       EXPECT_EQ(t.Messages([entry] { entry->Execute(QStringLiteral("保存")); }), QStringList{kUnchanged});
                     },
                     two + QStringList{"3 Bill One 0003"}, {"0003"}});
    roads.push_back({s.Named("保存 then 打印: the paper carries the stored number, nothing more stored"),
                     [s](PrintedNumbersTest& t) {
                       entry::Frm票据打印_票据打印* entry = BillOneTyped(t, s);
                       EXPECT_EQ(t.Messages([entry] { entry->Execute(QStringLiteral("保存")); }), QStringList{kSaved});
                       // With numbers after a save on, 保存 has moved the box to 0004 before this
                       // print. The paper must still say 0003, the number Bill One is stored
                       // under, so the print goes by the stored bill and brings the box back to
                       // its number.
                       EXPECT_EQ(t.Print(entry), QStringList());
                       EXPECT_EQ(t.NumberShown(entry), QStringLiteral("0003")) << "the box shows the number printed";
                       EXPECT_EQ(t.Messages([entry] { entry->Execute(QStringLiteral("保存")); }), QStringList{kUnchanged});
                     },
                     two + QStringList{"3 Bill One 0003"}, {"0003"}});
    roads.push_back({s.Named("打印 twice: one bill, two papers of its number"),
                     [s](PrintedNumbersTest& t) {
                       entry::Frm票据打印_票据打印* entry = BillOneTyped(t, s);
                       EXPECT_EQ(t.Print(entry), QStringList());
                       // The bill is unchanged since the first print, so the second one is a
                       // reprint: no new row, and 0003 again even where the box has moved on in
                       // between.
                       EXPECT_EQ(t.Print(entry), QStringList());
                     },
                     two + QStringList{"3 Bill One 0003"}, {"0003", "0003"}});
    // Numbers moved on after a save, the box shows the next number and the next payee is the next
    // bill; left on the printed bill's own number, the change could as well be a correction of it,
    // so the clerk is asked, and 新增 gives the next bill the next number.
    roads.push_back({s.Named(s.numberAfterSave ? "打印, the next payee typed, 打印: the next number, without a word"
                                               : "打印, the next payee typed, 打印: 新增 asked for, the next number"),
                     [s](PrintedNumbersTest& t) {
                       entry::Frm票据打印_票据打印* entry = BillOneTyped(t, s);
                       EXPECT_EQ(t.Print(entry), QStringList());
                       t.Type(entry, QStringLiteral("收款人"), QStringLiteral("Bill Two"));
                       // Captured by reference below; that works because the box is answered while
                       // the following Print runs, with this variable still in scope. The handler
                       // is set only where the question is expected, and `asked` is then checked
                       // both ways, so a missing question fails as well.
                       bool asked = false;
                       if (!s.numberAfterSave)
                         WhenModal<dialogs::Frm公共_消息框>([&asked](dialogs::Frm公共_消息框* box) {
                           asked = true;
                           box->BtnNew->click();
                         });
                       EXPECT_EQ(t.Print(entry), QStringList());
                       EXPECT_EQ(asked, !s.numberAfterSave) << "新增/覆盖 asked only over the printed bill's own number";
                       // Shows that the second print stored Bill Two itself: a 保存 after it finds
                       // nothing left to write.
                       EXPECT_EQ(t.Messages([entry] { entry->Execute(QStringLiteral("保存")); }), QStringList{kUnchanged});
                     },
                     two + QStringList{"3 Bill One 0003", "4 Bill Two 0004"}, {"0003", "0004"}});
  }
  return roads;
}

INSTANTIATE_TEST_SUITE_P(OneBill, PaperRoadTest, ::testing::ValuesIn(OneBillRoads()));

// Alpha Co's cheque (0002) shown from the list `caption`.
entry::Frm票据打印_票据打印* ShowAlpha(PrintedNumbersTest& t, const QString& caption) {
  // The caption decides the mode of bill entry. From 票据查询 a changed bill brings up the 新增/覆盖 box;
  // from 票据管理 the row is written over without a question. Row 2 of either list is Alpha Co's
  // cheque.
  Frm票据打印_票据查询* window = t.OpenWindow(caption);
  emit window->fpSpread1()->DblClick(t.Column(window, QStringLiteral("收款人")), 2);
  entry::Frm票据打印_票据打印* entry = entry::SharedBillEntry();
  EXPECT_EQ(t.NumberShown(entry), QStringLiteral("0002"));
  return entry;
}

// Alpha Co's cheque shown from the list and corrected to Alpha Printed, then 打印 without 保存.
void PrintCorrected(PrintedNumbersTest& t, const QString& caption, bool saveAfterPrinting, const QStringList& shown) {
  // The third setting says whether printing also saves. With it on, the correction is stored
  // before the page; with it off, the print is refused, because the paper would differ from the
  // stored bill.
  t.Settings(true, true, saveAfterPrinting);
  entry::Frm票据打印_票据打印* entry = ShowAlpha(t, caption);
  t.Type(entry, QStringLiteral("收款人"), QStringLiteral("Alpha Printed"));
  // A choice box is expected only if the print will save and the bill came from 票据查询. The ledger
  // writes over its row without asking, and with saving off the print is refused before any
  // choice.
  if (saveAfterPrinting && !entry->SqlForm) WhenModal<dialogs::Frm公共_消息框>([](dialogs::Frm公共_消息框* box) { box->BtnCover->click(); });
  // The length of the expected list doubles as the number of messages to expect, so an empty
  // `shown` means a print without a word.
  EXPECT_EQ(t.Messages([entry] { entry->Execute(QStringLiteral("打印")); }, int(shown.size())), shown);
  EXPECT_EQ(t.NumberShown(entry), QStringLiteral("0002"));
}

// 连续套打 of every row of the list `caption`, its pages printed through the preview.
void PrintContinuously(PrintedNumbersTest& t, const QString& caption) {
  // Registers continuous printing before the command 连续套打 is used, further down in this function.
  entry::RegisterContinuousPrinting();
  Frm票据打印_票据查询* window = t.OpenWindow(caption);
  WhenModal<entry::Frm票据打印_连续套打>([](entry::Frm票据打印_连续套打* dialog) {
    dialog->showPreview = [] { printing::FrmPreview::Instance().RenderToPdf(print::NextStandInFile(QStringLiteral("票据机"))); };
    EXPECT_TRUE(dialog->BtnPrint_Click());
    dialog->BtnCancel->click();
  });
  EXPECT_EQ(t.Messages([window] { window->CommandBars_Execute(QStringLiteral("连续套打")); }, 0), QStringList());
}

// Both messages promise the same thing: nothing was done this time, and the bill on screen now
// counts as new. The roads using them therefore repeat the command and expect the bill under a new
// ID, 3, with its old number 0002, which became free with the deletion.
const QString kPrintGone = QStringLiteral("这张票据已被删除，没有打印。屏幕上的票据现在是一张新票据，可以再打印。");
const QString kSaveGone = QStringLiteral("这张票据已被删除，没有保存。屏幕上的票据现在是一张新票据，可以再保存。");

INSTANTIATE_TEST_SUITE_P(
    StoredBills, PaperRoadTest,
    ::testing::Values(
        PaperRoad{"a typed number another bill holds: the number moves on, said before the paper",
                  [](PrintedNumbersTest& t) {
                    entry::Frm票据打印_票据打印* entry = BillOneTyped(t, {true, true});
                    // The clerk typed 0001, which Gamma Co's cheque holds, so the change to 0003
                    // is announced. The paper carries the number from the message, not the one
                    // typed.
                    t.Type(entry, QStringLiteral("票号"), QStringLiteral("0001"));
                    EXPECT_EQ(t.Messages([entry] { entry->Execute(QStringLiteral("打印")); }),
                              QStringList{QStringLiteral("编号“0001”已被另一张票据使用，这张票据改用编号“0003”保存。")});
                  },
                  {"1 Gamma Co 0001", "2 Alpha Co 0002", "3 Bill One 0003"}, {"0003"}},
        PaperRoad{"a corrected bill of 票据查询 printed without 保存: 覆盖 first, the paper as stored",
                  [](PrintedNumbersTest& t) { PrintCorrected(t, kCaption, true, {}); },
                  {"1 Gamma Co 0001", "2 Alpha Printed 0002"}, {"0002"}},
        PaperRoad{"a corrected bill of 票据管理 printed without 保存: written over first",
                  [](PrintedNumbersTest& t) {
                    t.AddManagementColumns();
                    PrintCorrected(t, QStringLiteral("票据管理 - 银行支票"), true, {});
                  },
                  {"1 Gamma Co 0001", "2 Alpha Printed 0002"}, {"0002"}},
        PaperRoad{"a corrected bill printed without 保存, no save after printing: refused before any page",
                  [](PrintedNumbersTest& t) {
                    // Refused before a page is made: the stored payee stays Alpha Co and the
                    // expected list of printed numbers is empty.
                    PrintCorrected(t, kCaption, false,
                                   {QStringLiteral("这张票据改动后还没有保存，没有打印：打印出的票据要与保存的票据一致，请先保存。")});
                  },
                  {"1 Gamma Co 0001", "2 Alpha Co 0002"}, {}},
        PaperRoad{"beside the list: a new bill printed, its payee corrected, 打印 → 覆盖: it keeps its number",
                  [](PrintedNumbersTest& t) {
                    t.Settings(true, true);
                    entry::Frm票据打印_票据打印* entry = ShowAlpha(t, kCaption);
                    entry->Execute(QStringLiteral("新开票"));
                    t.Type(entry, QStringLiteral("收款人"), QStringLiteral("Bill One"));
                    EXPECT_EQ(t.Print(entry), QStringList());
                    EXPECT_EQ(t.NumberShown(entry), QStringLiteral("0004")) << "moved on for the next bill";
                    // The box shows 0004 by now, but the bill on screen is still the stored one
                    // with 0003. Because a list is open beside it, the change is asked about, and
                    // 覆盖 must write row 3 back with 0003. Taking the number from the box would
                    // renumber a bill already on paper.
                    t.Type(entry, QStringLiteral("收款人"), QStringLiteral("Bill Corrected"));
                    WhenModal<dialogs::Frm公共_消息框>([](dialogs::Frm公共_消息框* box) { box->BtnCover->click(); });
                    EXPECT_EQ(t.Print(entry), QStringList());
                  },
                  {"1 Gamma Co 0001", "2 Alpha Co 0002", "3 Bill Corrected 0003"}, {"0003", "0003"}},
        PaperRoad{"a bill of the list reprinted unchanged from 票据管理: nothing more stored",
                  [](PrintedNumbersTest& t) {
                    t.Settings(true, true);
                    t.AddManagementColumns();
                    entry::Frm票据打印_票据打印* entry = ShowAlpha(t, QStringLiteral("票据管理 - 银行支票"));
                    EXPECT_EQ(t.Print(entry), QStringList());
                    EXPECT_EQ(t.Print(entry), QStringList());
                  },
                  {"1 Gamma Co 0001", "2 Alpha Co 0002"}, {"0002", "0002"}},
        PaperRoad{"the bill shown deleted by another program: 保存 says so, the next 保存 stores it anew",
                  [](PrintedNumbersTest& t) {
                    t.Settings(true, true);
                    entry::Frm票据打印_票据打印* entry = ShowAlpha(t, kCaption);
                    // The row goes while the bill is on screen, so bill entry learns of it only at
                    // its next write. The first 保存 stores nothing and keeps the typing; the second
                    // adds the bill as ID 3.
                    t.Open()->Execute(QStringLiteral("DELETE FROM [票据查询_银行支票] WHERE ID=2"));
                    EXPECT_EQ(t.Messages([entry] { entry->Execute(QStringLiteral("保存")); }), QStringList{kSaveGone});
                    EXPECT_EQ(t.PayeeShown(entry), QStringLiteral("Alpha Co")) << "the typing is kept";
                    EXPECT_EQ(t.Messages([entry] { entry->Execute(QStringLiteral("保存")); }), QStringList{kSaved});
                  },
                  {"1 Gamma Co 0001", "3 Alpha Co 0002"}, {}},
        PaperRoad{"the bill shown deleted in the list: 打印 refused before any page, the next 打印 stores and prints it",
                  [](PrintedNumbersTest& t) {
                    t.Settings(true, true);
                    entry::Frm票据打印_票据打印* entry = ShowAlpha(t, kCaption);
                    Frm票据打印_票据查询* window = t.OpenWindow(kCaption);
                    // 删除行 works on the active cell's row, so the cell is set first. The deletion
                    // reaches the table with SaveList; until then the cheque would still be stored
                    // and the print would go through.
                    window->fpSpread1()->SetActiveCell(t.Column(window, QStringLiteral("收款人")), 2);
                    window->CommandBars_Execute(QStringLiteral("删除行"));
                    EXPECT_EQ(t.SaveList(window), QStringList{kSaved});
                    EXPECT_EQ(t.Messages([entry] { entry->Execute(QStringLiteral("打印")); }), QStringList{kPrintGone});
                    EXPECT_EQ(t.NumbersOnPaper(), QStringList()) << "no page before the message";
                    EXPECT_EQ(t.Print(entry), QStringList());
                  },
                  {"1 Gamma Co 0001", "3 Alpha Co 0002"}, {"0002"}},
        PaperRoad{"预览 closed without printing stores nothing; 打印 then stores the bill with that number",
                  [](PrintedNumbersTest& t) {
                    entry::Frm票据打印_票据打印* entry = BillOneTyped(t, {true, true});
                    // Set before 预览, which blocks while the preview is open. The preview claims
                    // 0003 with a row of its own, and closing it withdraws both. The number is
                    // free again but the row's ID 3 is used up, so the later print stores Bill One
                    // as ID 4 with 0003: IDs may skip, numbers may not.
                    frame_test::OnNextModal<QDialog>([](QDialog& preview) { preview.reject(); });
                    entry->Execute(QStringLiteral("预览"));
                    EXPECT_EQ(t.Cheques(), (QStringList{"1 Gamma Co 0001", "2 Alpha Co 0002"})) << "the preview's claim withdrawn";
                    EXPECT_EQ(t.Print(entry), QStringList());
                  },
                  {"1 Gamma Co 0001", "2 Alpha Co 0002", "4 Bill One 0003"}, {"0003"}},
        // A continuous run prints rows as they are stored: it numbers and stores nothing.
        PaperRoad{"连续套打 of the stored bills: each page its row's number, nothing stored",
                  [](PrintedNumbersTest& t) { PrintContinuously(t, kCaption); },
                  {"1 Gamma Co 0001", "2 Alpha Co 0002"}, {"0001", "0002"}},
        PaperRoad{"连续套打 of the batch rows: each page its row's number, no bill stored",
                  [](PrintedNumbersTest& t) {
                    t.Db().Execute(QStringLiteral("INSERT INTO [批量套打_银行支票] (收款人, 票号) VALUES ('Batch One', '0007')"));
                    // 0001 is also Gamma Co's number. It may be printed here because a continuous
                    // run stores no bill, so no two stored bills come to share it; the batch rows
                    // themselves must come out unchanged too.
                    t.Db().Execute(QStringLiteral("INSERT INTO [批量套打_银行支票] (收款人, 票号) VALUES ('Batch Two', '0001')"));
                    PrintContinuously(t, QStringLiteral("批量套打 - 银行支票"));
                    EXPECT_EQ(t.Rows(QStringLiteral("SELECT ID, 收款人, 票号 FROM [批量套打_银行支票] ORDER BY ID")),
                              (QStringList{"1 Batch One 0007", "2 Batch Two 0001"}));
                  },
                  {"1 Gamma Co 0001", "2 Alpha Co 0002"}, {"0007", "0001"}}));

// ---- two counters, and a list beside the bill ----

// Another copy of the program (the other counter) stores its bill with `number`.
void OtherCounterStores(PrintedNumbersTest& t, const QString& payee, const QString& number) {
  // Goes straight into the table, past the checks of bill entry, so a road must pass a number that
  // is free at that moment or SharedNumbers will report it. SqlText quotes the values, and the
  // two-argument arg() fills both in one pass, so a "%2" in a payee is left alone.
  t.Open()->Execute(QStringLiteral("INSERT INTO [票据查询_银行支票] (收款人, 票号) VALUES (%1, %2)").arg(data::SqlText(payee), data::SqlText(number)));
}

// 打印 of a bill of the list typed over, taken as a new bill (新增) in the choice box.
QStringList PrintAsNew(PrintedNumbersTest& t, entry::Frm票据打印_票据打印* entry) {
  // 新增 stores the changed bill as a further row with the next number and leaves the row it came
  // from as it was; 覆盖 would write over that row and keep its number.
  WhenModal<dialogs::Frm公共_消息框>([](dialogs::Frm公共_消息框* box) { box->BtnNew->click(); });
  return t.Print(entry);
}

// The number box shows the number the next bill takes: after a print it moves on to the next number
// no stored bill holds, past those another counter stored meanwhile; the number it moved to, if the
// other counter stores it before the next print, moves on without a word (the program chose it, the
// clerk did not); and a number given back by a preview withdrawn is the next bill's, not lost.
INSTANTIATE_TEST_SUITE_P(
    Counters, PaperRoadTest,
    ::testing::Values(
        PaperRoad{"a number typed below one stored: the box moves past the stored one, the next print says nothing",
                  [](PrintedNumbersTest& t) {
                    t.Settings(true, true);
                    // With 0001, 0002 and 0004 stored the box opens on 0005, one past the
                    // greatest, and does not fill the gap. The typed 0003 is free and so taken as
                    // it is. After the print, one more than 0003 would be 0004, which is Delta
                    // Co's, so the box has to step on to 0005.
                    OtherCounterStores(t, QStringLiteral("Delta Co"), QStringLiteral("0004"));
                    entry::Frm票据打印_票据打印* entry = entry::OpenBillEntry(QStringLiteral("票据打印 - 银行支票"));
                    EXPECT_EQ(t.NumberShown(entry), QStringLiteral("0005"));
                    t.Type(entry, QStringLiteral("票号"), QStringLiteral("0003"));
                    t.Type(entry, QStringLiteral("收款人"), QStringLiteral("Bill One"));
                    EXPECT_EQ(t.Print(entry), QStringList());
                    EXPECT_EQ(t.NumberShown(entry), QStringLiteral("0005")) << "0004 is Delta Co's";
                    t.Type(entry, QStringLiteral("收款人"), QStringLiteral("Bill Two"));
                    EXPECT_EQ(t.Print(entry), QStringList());
                  },
                  {"1 Gamma Co 0001", "2 Alpha Co 0002", "3 Delta Co 0004", "4 Bill One 0003", "5 Bill Two 0005"},
                  {"0003", "0005"}},
        PaperRoad{"the other counter stores the next number while the bill is on screen: the box moves past it",
                  [](PrintedNumbersTest& t) {
                    entry::Frm票据打印_票据打印* entry = BillOneTyped(t, {true, true});
                    // Bill One keeps the free 0003 it shows; only the move after the print meets
                    // the other counter's 0004 and has to go on to 0005.
                    OtherCounterStores(t, QStringLiteral("Other Co"), QStringLiteral("0004"));
                    EXPECT_EQ(t.Print(entry), QStringList());
                    EXPECT_EQ(t.NumberShown(entry), QStringLiteral("0005"));
                  },
                  {"1 Gamma Co 0001", "2 Alpha Co 0002", "3 Other Co 0004", "4 Bill One 0003"}, {"0003"}},
        PaperRoad{"the other counter stores the number the box moved to: the next print takes the next, without a word",
                  [](PrintedNumbersTest& t) {
                    entry::Frm票据打印_票据打印* entry = BillOneTyped(t, {true, true});
                    EXPECT_EQ(t.Print(entry), QStringList());
                    EXPECT_EQ(t.NumberShown(entry), QStringLiteral("0004"));
                    // The box has already moved to 0004 when the other counter stores that number.
                    // Bill Two is then stored and printed as 0005 and the box goes on to 0006. No
                    // message is expected, since the clerk typed a payee and no number.
                    OtherCounterStores(t, QStringLiteral("Other Co"), QStringLiteral("0004"));
                    t.Type(entry, QStringLiteral("收款人"), QStringLiteral("Bill Two"));
                    EXPECT_EQ(t.Print(entry), QStringList());
                    EXPECT_EQ(t.NumberShown(entry), QStringLiteral("0006"));
                  },
                  {"1 Gamma Co 0001", "2 Alpha Co 0002", "3 Bill One 0003", "4 Other Co 0004", "5 Bill Two 0005"},
                  {"0003", "0005"}},
        PaperRoad{"in list mode, bills of the list printed as new bills while the other counter prints: no word",
                  [](PrintedNumbersTest& t) {
                    t.Settings(true, true);
                    entry::Frm票据打印_票据打印* entry = ShowAlpha(t, kCaption);
                    // Ensures list mode, in which each changed bill goes through the choice box.
                    // Both prints choose 新增: the first takes 0003; the second finds 0004 stored by
                    // the other counter and takes 0005, again without a message.
                    ASSERT_TRUE(entry->BatchPrt);
                    t.Type(entry, QStringLiteral("收款人"), QStringLiteral("Alpha Again"));
                    EXPECT_EQ(PrintAsNew(t, entry), QStringList());
                    EXPECT_EQ(t.NumberShown(entry), QStringLiteral("0004"));
                    OtherCounterStores(t, QStringLiteral("Other Co"), QStringLiteral("0004"));
                    t.Type(entry, QStringLiteral("收款人"), QStringLiteral("Alpha Third"));
                    EXPECT_EQ(PrintAsNew(t, entry), QStringList());
                  },
                  {"1 Gamma Co 0001", "2 Alpha Co 0002", "3 Alpha Again 0003", "4 Other Co 0004", "5 Alpha Third 0005"},
                  {"0003", "0005"}},
        PaperRoad{"a preview withdrawn after the other counter printed past its number: the next bill takes it",
                  [](PrintedNumbersTest& t) {
                    entry::Frm票据打印_票据打印* entry = BillOneTyped(t, {true, true});
                    // Stored as ID 3, so the preview's claim gets ID 4 with 0004 and Other Two ID
                    // 5 with 0005. Closing the preview frees 0004, and the print stores Bill One
                    // as ID 6 with that number. The box then passes the stored 0005 and shows 0006
                    // for Bill Two, ID 7.
                    OtherCounterStores(t, QStringLiteral("Other Co"), QStringLiteral("0003"));
                    // The preview claims 0004; the other counter prints 0005 while it shows; it is closed.
                    frame_test::OnNextModal<QDialog>([&t](QDialog& preview) {
                      OtherCounterStores(t, QStringLiteral("Other Two"), QStringLiteral("0005"));
                      preview.reject();
                    });
                    EXPECT_EQ(t.Messages([entry] { entry->Execute(QStringLiteral("预览")); }, 0), QStringList());
                    EXPECT_EQ(t.Print(entry), QStringList());
                    EXPECT_EQ(t.NumberShown(entry), QStringLiteral("0006"));
                    t.Type(entry, QStringLiteral("收款人"), QStringLiteral("Bill Two"));
                    EXPECT_EQ(t.Print(entry), QStringList());
                  },
                  {"1 Gamma Co 0001", "2 Alpha Co 0002", "3 Other Co 0003", "5 Other Two 0005", "6 Bill One 0004",
                   "7 Bill Two 0006"},
                  {"0004", "0006"}}));

// ---- a number on paper keeps its row; a number given back is the next bill's anywhere ----

const QString kChequeEntry = QStringLiteral("票据打印 - 银行支票");
// The first message is for a script that fails, the second for one that sets its cancel flag. In
// both cases the page is already out, so the stored bill has to stay: removing it would free a
// number that is on paper.
const QString kPrintedAndStored = QStringLiteral("这张票据已经打印，并已保存；打印后的脚本（AfterPrint）运行出错，没有运行完。");
const QString kPrintedNotCancelled =
    QStringLiteral("这张票据已经打印，并已保存：打印出的票据不能撤回，打印后的脚本（AfterPrint）取消不了保存。");

void SetAfterPrint(PrintedNumbersTest& t, const QString& body) {
  t.Db().Execute(QStringLiteral("UPDATE 票据模板表 SET 模板代码=%1 WHERE 票据模板名称='银行支票'")
                     .arg(data::SqlText(QStringLiteral("Sub AfterPrint()\r\n") + body + QStringLiteral("\r\nEnd Sub"))));
}

// Bill One and Bill Two printed (at once, or from the preview) under an "AfterPrint" that fails or
// cancels after each page: each paper keeps its bill, and the clerk is told it was printed and stored.
void PrintUnderAStoppingAfterPrint(PrintedNumbersTest& t, const QString& body, bool fromPreview, const QString& said) {
  t.Settings(true, true);
  SetAfterPrint(t, body);
  entry::Frm票据打印_票据打印* entry = entry::OpenBillEntry(kChequeEntry);
  // No 新开票 between the two bills: with numbers after a save on, a new payee is the next bill. Bill
  // Two getting 0004 shows that the stopped script did not keep the box from moving on.
  for (const char* payee : {"Bill One", "Bill Two"}) {
    t.Type(entry, QStringLiteral("收款人"), QString::fromUtf8(payee));
    // The kind of script is read from its text. A new failing body that does not contain "1 / 0"
    // would be taken for a cancelling one, and one message would be expected instead of two.
    const bool fails = body.contains(QStringLiteral("1 / 0"));
    const QStringList shown = t.Messages(
        [entry, fromPreview] {
          if (fromPreview)
            frame_test::OnNextModal<QDialog>([](QDialog& preview) {
              // The cast to a reference throws std::bad_cast if some other dialog comes up first.
              // 打印 leaves the preview open, so 退出 must follow for the 预览 command to return.
              auto& window = dynamic_cast<printing::PreviewWindow&>(preview);
              window.Execute(QStringLiteral("打印"));
              window.Execute(QStringLiteral("退出"));
            });
          entry->Execute(fromPreview ? QStringLiteral("预览") : QStringLiteral("打印"));
        },
        fails ? 2 : 1);
    // An ASSERT, because the lines below take the first and last message and would read past an
    // empty list. A failing script gives its own error first and then the statement that the bill
    // is stored; a cancelling one gives the statement alone.
    ASSERT_EQ(shown.size(), fails ? 2 : 1) << payee << ": " << shown.join(u'|').toStdString();
    if (fails) {
      EXPECT_TRUE(shown[0].contains(QStringLiteral("第2行"))) << "the script's error first: " << shown[0].toStdString();
    }
    EXPECT_EQ(shown.last(), said) << payee;
  }
}

const QStringList kBillsOneAndTwo{"1 Gamma Co 0001", "2 Alpha Co 0002", "3 Bill One 0003", "4 Bill Two 0004"};

// 退出 of a window whose bill is stored nowhere (the typing here is no clerk's: nothing is asked).
void Close(entry::Frm票据打印_票据打印* entry) {
  // Messages is called through the class name, as a static function, so closing a window needs no
  // fixture. Zero messages are expected: leaving must not ask to save what the script typed.
  EXPECT_EQ(PrintedNumbersTest::Messages([entry] { entry->Execute(QStringLiteral("退出")); }, 0), QStringList());
}

// Two bill entry windows on the set, each on its own connection, as two counters' programs: A's
// 预览 claims 0003 and B prints 0004 while it shows; A leaves the preview (0003 given back) and
// closes bill entry.
struct TwoCounters {
  entry::Frm票据打印_票据打印 *a = nullptr, *b = nullptr;
};
TwoCounters AWithdrawsAndCloses(PrintedNumbersTest& t) {
  t.Settings(true, true);
  // Initialisers in braces run from left to right, so A's window opens before B's. Both show 0003,
  // because showing a number does not claim it; a preview or a print does.
  TwoCounters counters{entry::OpenBillEntry(kChequeEntry), entry::OpenRelatedBill(kChequeEntry, nullptr)};
  EXPECT_EQ(t.NumberShown(counters.a), QStringLiteral("0003"));
  EXPECT_EQ(t.NumberShown(counters.b), QStringLiteral("0003"));
  t.Type(counters.a, QStringLiteral("收款人"), QStringLiteral("A One"));
  t.Type(counters.b, QStringLiteral("收款人"), QStringLiteral("B One"));
  // B prints from inside A's open preview, the moment when A's claim on 0003 is a stored row, ID
  // 3. B's box also shows 0003, finds it taken and stores 0004 as ID 4. Rejecting the preview then
  // removes row 3, which leaves the gap the callers work with.
  frame_test::OnNextModal<QDialog>([&t, b = counters.b](QDialog& preview) {
    EXPECT_EQ(t.Print(b), QStringList());
    preview.reject();
  });
  counters.a->Execute(QStringLiteral("预览"));
  EXPECT_EQ(t.Cheques(), (QStringList{"1 Gamma Co 0001", "2 Alpha Co 0002", "4 B One 0004"})) << "A's claim withdrawn";
  Close(counters.a);
  // A's window has left bill entry by now, so the callers go on with counters.b and open bill
  // entry again for A.
  return counters;
}

INSTANTIATE_TEST_SUITE_P(
    GivenBack, PaperRoadTest,
    ::testing::Values(
        PaperRoad{"an AfterPrint that fails after each page printed at once: both bills stored, each paper its own number",
                  [](PrintedNumbersTest& t) { PrintUnderAStoppingAfterPrint(t, QStringLiteral("x = 1 / 0"), false, kPrintedAndStored); },
                  kBillsOneAndTwo, {"0003", "0004"}},
        PaperRoad{"an AfterPrint that fails after each page printed from the preview",
                  [](PrintedNumbersTest& t) { PrintUnderAStoppingAfterPrint(t, QStringLiteral("x = 1 / 0"), true, kPrintedAndStored); },
                  kBillsOneAndTwo, {"0003", "0004"}},
        PaperRoad{"an AfterPrint that cancels after each page: the bills stay stored, and that is said",
                  [](PrintedNumbersTest& t) {
                    PrintUnderAStoppingAfterPrint(t, QStringLiteral("My.CancelCode = True"), false, kPrintedNotCancelled);
                  },
                  kBillsOneAndTwo, {"0003", "0004"}},
        PaperRoad{"A withdraws 0003 and closes, B prints 0005, A reopens: A's box and paper take 0003",
                  [](PrintedNumbersTest& t) {
                    const TwoCounters counters = AWithdrawsAndCloses(t);
                    EXPECT_EQ(t.NumberShown(counters.b), QStringLiteral("0005"));
                    // B has not used 新开票, so it stays on the 0005 its box moved to and does not
                    // pick up 0003.
                    t.Type(counters.b, QStringLiteral("收款人"), QStringLiteral("B Two"));
                    EXPECT_EQ(t.Print(counters.b), QStringList());
                    entry::Frm票据打印_票据打印* a = entry::OpenBillEntry(kChequeEntry);
                    // The greatest number stored is 0005, yet the box opens on 0003. A number
                    // given back is offered again, unlike a gap left by numbers stored elsewhere,
                    // where the window opens one past the greatest. After the print the box passes
                    // the stored 0004 and 0005 and shows 0006.
                    EXPECT_EQ(t.NumberShown(a), QStringLiteral("0003")) << "the number given back";
                    t.Type(a, QStringLiteral("收款人"), QStringLiteral("A Again"));
                    EXPECT_EQ(t.Print(a), QStringList());
                    EXPECT_EQ(t.NumberShown(a), QStringLiteral("0006"));
                  },
                  {"1 Gamma Co 0001", "2 Alpha Co 0002", "4 B One 0004", "5 B Two 0005", "6 A Again 0003"},
                  {"0004", "0005", "0003"}},
        PaperRoad{"A withdraws 0003 and closes, B begins its next bill with 新开票: B takes 0003, A reopens on 0005",
                  [](PrintedNumbersTest& t) {
                    const TwoCounters counters = AWithdrawsAndCloses(t);
                    // 新开票 makes B choose its number afresh: the box goes from 0005 back to the
                    // returned 0003. That uses the number up, so when A opens again the greatest
                    // stored number is 0004 and A gets 0005. A number offered twice would show
                    // here as a repeat or as a message.
                    counters.b->Execute(QStringLiteral("新开票"));
                    EXPECT_EQ(t.NumberShown(counters.b), QStringLiteral("0003"));
                    t.Type(counters.b, QStringLiteral("收款人"), QStringLiteral("B Two"));
                    EXPECT_EQ(t.Print(counters.b), QStringList());
                    entry::Frm票据打印_票据打印* a = entry::OpenBillEntry(kChequeEntry);
                    EXPECT_EQ(t.NumberShown(a), QStringLiteral("0005"));
                    t.Type(a, QStringLiteral("收款人"), QStringLiteral("A Again"));
                    EXPECT_EQ(t.Print(a), QStringList());
                  },
                  {"1 Gamma Co 0001", "2 Alpha Co 0002", "4 B One 0004", "5 B Two 0003", "6 A Again 0005"},
                  {"0004", "0003", "0005"}}));

}  // namespace
}  // namespace records_test
