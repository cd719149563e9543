// The continuous print run without its window: the rows a range chooses, and runs of the sample
// cheque's batch rows composed into one document, printed on a stand-in printer and measured on
// the PDF: each row's payee and amount in capitals inside their boxes on the row's own page.

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "entry/continuous_run.h"
#include "library/sample_template.h"
#include "frame/mdi_frame.h"
#include "platform/data/ado_constants.h"
#include "platform/data/connection.h"
#include "platform/data/recordset.h"
#include "platform/print/printer.h"
#include "platform/ui/message_box.h"
#include "platform/ui/scripted_replies.h"
#include "printing/frm_preview.h"
#include "printing/printing_fixture.h"
#include "library/field_values.h"
#include "library/library_sql.h"
#include "platform/automation/byte_array.h"
#include "platform/graphics/picture_cache.h"
#include "template/model/element_row.h"
#include "template/model/new_element.h"
#include "template/model/query_columns.h"
#include "template/model/smart_position.h"
#include "template/model/template_row.h"

namespace {

using entry::ChooseRunRows;
using entry::RowBlock;
using entry::RunRange;
using namespace printing_test;

// Two kinds of test share this code: tables that call ChooseRunRows and FineAdjustment directly,
// and the ContinuousRunPdf fixture, which drives whole runs over twelve cheque rows in a database.
// ChooseRunRows turns typed row numbers, counted from 1, into offsets counted from 0; ComposeRows
// lays those rows out in the shared FrmPreview instance, and PrintDoc turns that into a job whose
// words are looked up by page. A run's records and headers have to come from the same query.
// Template changes are written before the run is constructed, and replies to message boxes are
// queued before the call that asks.
struct RangeCase {
  const char* shows;
  RunRange range;
  // The two ends stay as typed text, because telling a number from a non-number is part of what is
  // tested.
  const char* first;
  const char* last;
  // The number of records there are: a range reaching past it is cut to it, so rows 1 to 40000 of
  // 3 records give offsets 0, 1, 2.
  int32_t records;
  // Pairs of row numbers counted from 1, both ends included. A pair may run backwards: {10, 9}
  // gives offsets 8 and 9, in rising order.
  std::vector<RowBlock> blocks;
  // Counted from 0, so row 3 is offset 2. Empty whenever an error is expected.
  std::vector<int32_t> offsets;
  // The exact message, or an empty string when rows are chosen.
  const char* error;
};

class RunRowsTest : public ::testing::TestWithParam<RangeCase> {};

// Message and offsets are both compared in every case, so a refusal that still handed back rows
// would fail, and so would a good range that also carried a message.
TEST_P(RunRowsTest, ChoosesTheRowsOrRefuses) {
  const RangeCase& c = GetParam();
  // The instances are named only by their index, so the trace is what tells a reader which case
  // failed.
  SCOPED_TRACE(c.shows);
  const entry::RunRows rows =
      ChooseRunRows(c.range, QString::fromUtf8(c.first), QString::fromUtf8(c.last), c.records, c.blocks);
  EXPECT_EQ(rows.error, QString::fromUtf8(c.error));
  EXPECT_EQ(rows.offsets, c.offsets);
}

// The typed ends are checked even where the range does not use them: 全部 with "2" to "4" still
// takes all 5 records, yet an "x" there is refused. A comma counts only as a thousands separator:
// "1,000" is 1000, cut to 3 records, so " 2 " to "1,000" gives offsets 1 and 2, while "1,5" is no
// number.
INSTANTIATE_TEST_SUITE_P(
    Ranges, RunRowsTest,
    ::testing::Values(
        RangeCase{"部分 3 to 3 is the third row alone", RunRange::Part, "3", "3", 12, {}, {2}, ""},
        RangeCase{"全部 takes every record as it is now, not the range edited earlier", RunRange::All, "2", "4", 5, {},
                  {0, 1, 2, 3, 4}, ""},
        RangeCase{"a first row above the last is refused", RunRange::Part, "5", "3", 12, {}, {}, "起始行须小于终止行！"},
        RangeCase{"the first row must be a number, whatever the range", RunRange::Selected, "a", "3", 12, {{1, 1}}, {},
                  "起始行须为数字！"},
        RangeCase{"the last row must be a number", RunRange::All, "1", "x", 12, {}, {}, "终止行须为数字！"},
        RangeCase{"rows picked one by one print in the order of their blocks", RunRange::Selected, "1", "12", 12,
                  {{7, 7}, {2, 2}, {5, 5}}, {6, 1, 4}, ""},
        RangeCase{"a block of several rows prints every one of them", RunRange::Selected, "1", "12", 12,
                  {{3, 5}, {10, 9}}, {2, 3, 4, 8, 9}, ""},
        RangeCase{"a range past the last record is clipped to the records", RunRange::Part, "1", "40000", 3, {},
                  {0, 1, 2}, ""},
        RangeCase{"rows are counted from 1: row 0 is none", RunRange::Part, "0", "3", 3, {}, {},
                  "“起始行”须在 1 到 2147483647 之间。"},
        RangeCase{"a decimal comma is no row, never row 15", RunRange::Part, "1,5", "4", 12, {}, {}, "起始行须为数字！"},
        RangeCase{"nor in the last row, which would print every row", RunRange::Part, "1", "1,5", 12, {}, {},
                  "终止行须为数字！"},
        RangeCase{"an exponent is no row", RunRange::Part, "1", "1e3", 12, {}, {}, "终止行须为数字！"},
        RangeCase{"a fraction is no row, never cut to row 2", RunRange::Part, "2.5", "4", 12, {}, {},
                  "“起始行”须为整数。"},
        RangeCase{"an emptied first row is no number", RunRange::All, "", "4", 12, {}, {}, "起始行须为数字！"},
        RangeCase{"spaces around the digits and a thousands comma read as typed", RunRange::Part, " 2 ", "1,000", 3,
                  {}, {1, 2}, ""},
        RangeCase{"a range wholly past the records prints nothing and says so", RunRange::Part, "40000", "40001", 12,
                  {}, {}, "所选范围内没有可打印的行！"},
        RangeCase{"a row beyond 32 bits is too large, and the box says what it takes", RunRange::Part, "1",
                  "9999999999", 12, {}, {}, "“终止行”须在 1 到 2147483647 之间。"}));

// 70000 is more than an unsigned 16-bit integer holds (65535) and 40000 more than a signed one
// (32767), so a narrower count or row number anywhere on the way would wrap and change these
// offsets.
TEST(RunRows, CountsAboveSixteenBitsStayWhole) {
  const entry::RunRows all = ChooseRunRows(RunRange::All, QStringLiteral("1"), QStringLiteral("1"), 70000, {});
  ASSERT_EQ(all.offsets.size(), 70000u);
  EXPECT_EQ(all.offsets.back(), 69999);
  const entry::RunRows part = ChooseRunRows(RunRange::Part, QStringLiteral("40000"), QStringLiteral("40002"), 70000, {});
  EXPECT_EQ(part.offsets, (std::vector<int32_t>{39999, 40000, 40001}));
}

struct FineCase {
  const char* typed;
  // Empty when the text is refused. The comparison is exact, which works because 1.5, -2 and 0.5
  // have exact binary forms.
  std::optional<double> stored;
  const char* refusal;  // when refused: the one message
};

// Each text gives either a value or one message. The limits differ in kind: "1,500" is read as
// 1500 and refused for its range, while 0.1234567890123456 is refused for having 16 significant
// digits, one more than can be stored.
TEST(RunRows, TheFineAdjustmentIsANumberOrOneMessage) {
  const char* const noNumber = "微调须为数字！";
  const FineCase cases[] = {
      {"1.5", 1.5, nullptr},  {"-2", -2, nullptr},      {" 0.5 ", 0.5, nullptr},  {".5", 0.5, nullptr},
      {"abc", std::nullopt, noNumber},          {"", std::nullopt, noNumber},
      {"1'; DROP TABLE 打印方案表", std::nullopt, noNumber},
      // A decimal comma is no point: "1,5" is never 15 millimetres.
      {"1,5", std::nullopt, noNumber},
      {"1e3", std::nullopt, noNumber},          {"$2", std::nullopt, noNumber},
      // Grouped thousands are the number they group, too far for the up-down's range.
      {"1,500", std::nullopt, "“微调”须在 -999 到 999 之间。"},
      {"0.1234567890123456", std::nullopt, "“微调”最多保存 15 位有效数字，0.1234567890123456 存不下。"},
  };
  for (const FineCase& c : cases) {
    const automation::BoxNumber fine = entry::FineAdjustment(QString::fromUtf8(c.typed));
    // The number is read only when the result tests true; a refusal is turned into an empty
    // optional, so one comparison covers both outcomes.
    EXPECT_EQ(fine ? std::optional<double>(fine.toDouble()) : std::nullopt, c.stored) << c.typed;
    EXPECT_EQ(fine.refusal, QString::fromUtf8(c.refusal ? c.refusal : "")) << c.typed;
  }
}

// Index i here and in kCapitals belongs to the same batch row. The names all differ, so a name
// found on a page shows which row was printed there.
const char* const kPayees[] = {"张三", "李四", "王五", "赵六", "钱七", "孙八", "周九", "吴十", "郑一", "冯二", "陈三", "褚四"};
// Row i (from 0) pays (i + 1) × 100 yuan.
const char* const kCapitals[] = {"壹佰元整",   "贰佰元整",   "叁佰元整",   "肆佰元整",       "伍佰元整",      "陆佰元整",
                                 "柒佰元整",   "捌佰元整",   "玖佰元整",   "壹仟元整", "壹仟壹佰元整", "壹仟贰佰元整"};

// GoogleTest constructs the fixture anew for each test, so records, headers and replies start
// fresh every time.
class ContinuousRunPdf : public ::testing::Test, public PrintingFixture {
 protected:
  ContinuousRunPdf() {
    library::AddSampleTemplate(Db());
    AddScheme(QStringLiteral("票据机"), true, 10, 10);
    for (int i = 0; i < 12; ++i)
      Db().Execute(QStringLiteral("INSERT INTO [批量套打_银行支票] (收款人, 金额) VALUES ('%1', %2)")
                       .arg(QString::fromUtf8(kPayees[i]))
                       .arg((i + 1) * 100));
    // Read after the inserts so that it holds all twelve rows. An offset is a position in this ID
    // order, which the tests take to be the order of kPayees.
    records = Db().Execute(QStringLiteral("SELECT * FROM [批量套打_银行支票] ORDER BY ID"));
    for (int i = 0; i < records->Fields().Count(); ++i) headers << records->Fields().Item(i).Name();
  }

  // The text is placed inside a quoted SQL literal as it is, so it must contain no single quote;
  // the scripts passed here quote their strings with double quotes.
  void SetCode(const QString& column, const QString& text) {
    Db().Execute(QStringLiteral("UPDATE 票据模板表 SET %1='%2' WHERE 票据模板名称='银行支票'").arg(column, text));
  }

  // Runs the rows into the preview and prints it; the words of the one job.
  std::vector<Word> PrintRun(entry::ContinuousRun& run, const std::vector<int32_t>& offsets) {
    // These are EXPECT checks because a fatal ASSERT cannot be used in a function that returns a
    // value. That is also why an empty job list needs its own early return before the first job is
    // read.
    EXPECT_TRUE(run.PreparePrinter(QStringLiteral("票据机")));
    EXPECT_TRUE(run.ComposeRows(*records, headers, offsets));
    EXPECT_TRUE(printing::FrmPreview::Instance().PrintDoc());
    EXPECT_EQ(Jobs().size(), 1);
    if (Jobs().isEmpty()) return {};
    // One page for each offset, including a page whose script cancelled it.
    EXPECT_EQ(PdfPageCount(Jobs()[0]), int(offsets.size()));
    return PdfWords(Jobs()[0]);
  }

  // The word lies inside the element's print box (moved by the page offsets) on that page.
  void ExpectInBox(const std::vector<Word>& words, const QString& text, int page, const QString& element) {
    SCOPED_TRACE(text.toStdString() + " on page " + std::to_string(page));
    const Word* word = FindWord(words, text, page);
    // Stops this helper before the pointer is used, but only this helper: the calling test carries
    // on with its next page.
    ASSERT_NE(word, nullptr);
    const printing::FrmPreview& p = printing::FrmPreview::Instance();
    const auto rows = template_model::ReadElementRows(Db(), QStringLiteral("银行支票"), template_model::ElementOrder::ByTab);
    const auto row = std::find_if(rows.begin(), rows.end(), [&](const auto& r) { return r.Name() == element; });
    ASSERT_NE(row, rows.end());
    // The expected edge is the element's stored print position plus the margin the preview holds
    // after the run, so it follows the printer scheme and not a fixed number.
    const double left = row->NumberOr(QStringLiteral("p左边距"), 0) + p.LeftMargin;
    const double top = row->NumberOr(QStringLiteral("p顶边距"), 0) + p.TopMargin;
    // Widens the box on every side. With a left edge of 20 and a width of 50, a word may start at
    // 19.7 and end at 70.3.
    const double slack = 0.3;
    EXPECT_GE(word->xMin, left - slack);
    EXPECT_LE(word->xMax, left + row->NumberOr(QStringLiteral("p宽度"), 0) + slack);
    EXPECT_GE(word->yMin, top - slack);
    EXPECT_LE(word->yMax, top + row->NumberOr(QStringLiteral("p高度"), 0) + slack);
  }

  // Answers the message boxes and records what they asked; tests that expect no box check that
  // Requests() is empty.
  ui::ScriptedReplies replies;
  std::shared_ptr<data::Recordset> records;
  // Field names in the field order of records. Whoever reads records again after a column is added
  // must rebuild this list too.
  QStringList headers;
};

TEST_F(ContinuousRunPdf, EveryRowPrintsItsPayeeAndCapitalsInTheirBoxesOnItsOwnPage) {
  entry::ContinuousRun run(Db(), QStringLiteral("银行支票"));
  const entry::RunRows rows = ChooseRunRows(RunRange::All, QStringLiteral("1"), QStringLiteral("12"), records->RecordCount(), {});
  const std::vector<Word> words = PrintRun(run, rows.offsets);
  // After the run this is the number of pages, 12, not the index of the last one, 11.
  EXPECT_EQ(run.PrtPageNO(), 12);
  EXPECT_EQ(printing::FrmPreview::Instance().PageCount, 12);
  for (int page = 0; page < 12; ++page) {
    ExpectInBox(words, QString::fromUtf8(kPayees[page]), page, QStringLiteral("收款人"));
    ExpectInBox(words, QString::fromUtf8(kCapitals[page]), page, QStringLiteral("大写金额"));
    // Looks for the other eleven payees on each page, which catches text left over from an earlier
    // row or rows stacked on one page.
    for (int other = 0; other < 12; ++other) {
      if (other != page) {
        EXPECT_EQ(FindWord(words, QString::fromUtf8(kPayees[other]), page), nullptr);
      }
    }
  }
  EXPECT_TRUE(replies.Requests().empty());
}

// Rows 3 to 3 give the single offset 2, which is 王五 with 300 yuan. The page is numbered by its
// place in the run, so he is on page 0.
TEST_F(ContinuousRunPdf, APartOfOneRowIsOnePageOfThatRow) {
  entry::ContinuousRun run(Db(), QStringLiteral("银行支票"));
  const entry::RunRows rows = ChooseRunRows(RunRange::Part, QStringLiteral("3"), QStringLiteral("3"), records->RecordCount(), {});
  const std::vector<Word> words = PrintRun(run, rows.offsets);
  ExpectInBox(words, QStringLiteral("王五"), 0, QStringLiteral("收款人"));
  ExpectInBox(words, QStringLiteral("叁佰元整"), 0, QStringLiteral("大写金额"));
}

TEST_F(ContinuousRunPdf, TwoSelectionBlocksPrintTheRowsOfBothInBlockOrder) {
  entry::ContinuousRun run(Db(), QStringLiteral("银行支票"));
  const entry::RunRows rows =
      ChooseRunRows(RunRange::Selected, QStringLiteral("1"), QStringLiteral("12"), records->RecordCount(), {{9, 10}, {2, 3}});
  const std::vector<Word> words = PrintRun(run, rows.offsets);
  // Blocks {9, 10} and {2, 3} become offsets 8, 9, 1, 2. They are not sorted by row, so 郑一 (offset
  // 8) comes on the first page.
  const int expected[] = {8, 9, 1, 2};
  for (int page = 0; page < 4; ++page) ExpectInBox(words, QString::fromUtf8(kPayees[expected[page]]), page, QStringLiteral("收款人"));
}

TEST_F(ContinuousRunPdf, APageThatBeforePrintCancelsStaysEmptyAndNumbered) {
  // During the run PrtPageNO counts from 0, so a value of 1 means the second page, that of 李四.
  SetCode(QStringLiteral("模板代码"), QStringLiteral("Sub BeforePrint()\nIf My.PrtPageNO = 1 Then My.CancelCode = True\nEnd Sub\n"));
  entry::ContinuousRun run(Db(), QStringLiteral("银行支票"));
  const std::vector<Word> words = PrintRun(run, {0, 1, 2});
  EXPECT_EQ(FindWord(words, QStringLiteral("李四")), nullptr);
  // The cancelled page may carry no word at all, not just no payee. It keeps its place, so 王五
  // stays on page 2 instead of moving up.
  for (const Word& word : words) EXPECT_NE(word.page, 1) << word.text.toStdString();
  ExpectInBox(words, QStringLiteral("张三"), 0, QStringLiteral("收款人"));
  ExpectInBox(words, QStringLiteral("王五"), 2, QStringLiteral("收款人"));
  EXPECT_EQ(run.PrtPageNO(), 3);
}

// The script reports a wrong control count by cancelling its page: the words are then missing and
// the box checks below fail.
TEST_F(ContinuousRunPdf, BeforePrintReachesTheElementsThroughMyControlsAsInBillEntry) {
  // The script a template written for bill entry carries: it reads and sets an element through
  // My.Controls, counts them, and asks for the controls again (which adds none).
  SetCode(QStringLiteral("模板代码"),
          QStringLiteral("Sub BeforePrint()\n"
                         "n = My.Controls.Count\n"
                         "My.AddCtl\n"
                         "If My.Controls.Count <> n Or n < 4 Then My.CancelCode = True\n"
                         "My.Controls(\"收款人_Name\").Value = My.Controls(\"收款人_Name\").Value & \"收\"\n"
                         "End Sub\n"));
  entry::ContinuousRun run(Db(), QStringLiteral("银行支票"));
  const std::vector<Word> words = PrintRun(run, {0, 1, 2});
  EXPECT_TRUE(replies.Requests().empty()) << replies.LastRequest().prompt.toStdString();
  for (int page = 0; page < 3; ++page) {
    // Each page expects its own payee with one 收 added, such as 李四收 on page 1, so the value set by
    // the script on one page must not carry over to the next.
    ExpectInBox(words, QString::fromUtf8(kPayees[page]) + QStringLiteral("收"), page, QStringLiteral("收款人"));
    ExpectInBox(words, QString::fromUtf8(kCapitals[page]), page, QStringLiteral("大写金额"));
  }
}

TEST_F(ContinuousRunPdf, AFormulaThatFailsOnEveryRowIsReportedOnceAndMayStopTheRun) {
  // "+*" is not a valid pair of operators, so the formula fails whatever amount a row holds.
  SetCode(QStringLiteral("模板公式"), QStringLiteral("[大写金额]=[金额] +* 1"));
  {
    entry::ContinuousRun run(Db(), QStringLiteral("银行支票"));
    // The box asks whether to stop, so No lets all five rows be composed. The failure recurs on
    // each row but is asked about once.
    replies.Push(ui::vbNo);  // go on
    EXPECT_TRUE(run.ComposeRows(*records, headers, {0, 1, 2, 3, 4}));
    ASSERT_EQ(replies.Requests().size(), 1u);
    EXPECT_TRUE(replies.Requests()[0].prompt.startsWith(QStringLiteral("模板公式第")));
    EXPECT_TRUE(replies.Requests()[0].prompt.contains(QStringLiteral("是否停止本次连续套打？")));
    EXPECT_EQ(run.PrtPageNO(), 5);
  }
  {
    entry::ContinuousRun run(Db(), QStringLiteral("银行支票"));
    replies.Push(ui::vbYes);  // stop
    EXPECT_FALSE(run.ComposeRows(*records, headers, {0, 1, 2, 3, 4}));
    // The requests add up over both runs: one from the first, one from this. A new run asks again,
    // since the answer given to an earlier one does not silence it.
    EXPECT_EQ(replies.Requests().size(), 2u);
    // Stopping at the first row leaves no page counted.
    EXPECT_EQ(run.PrtPageNO(), 0);
  }
}

TEST_F(ContinuousRunPdf, ThePrinterWalkMakesTheFoundPrinterCurrentAndStoresTheChoices) {
  entry::ContinuousRun run(Db(), QStringLiteral("银行支票"));
  // Fixes the starting point: another printer is current, so the change seen below must come from
  // PreparePrinter.
  ASSERT_EQ(print::Printer::Current().DeviceName, QStringLiteral("激光机"));
  EXPECT_TRUE(run.PreparePrinter(QStringLiteral("票据机")));
  EXPECT_EQ(print::Printer::Current().DeviceName, QStringLiteral("票据机"));
  EXPECT_TRUE(run.PreparePrinter(QStringLiteral("票据机")));  // the form exists now: still accepted
  EXPECT_TRUE(replies.Requests().empty());

  replies.Push(ui::vbOK);
  EXPECT_FALSE(run.PreparePrinter(QStringLiteral("没有的打印机")));
  ASSERT_EQ(replies.Requests().size(), 1u);
  EXPECT_EQ(replies.Requests()[0].prompt, QStringLiteral("系统上所有可用打印机检测不到当前设置的打印机！"));

  // The two choices go to different tables: the adjustment to the scheme of the named printer, the
  // printer's name to the template's own row.
  run.StoreChoices(QStringLiteral("票据机"), 1.5);
  EXPECT_EQ(Scalar(QStringLiteral("SELECT 连续纸误差 FROM 打印方案表 WHERE 打印机名称='票据机'")), 1.5);
  EXPECT_EQ(Db().Execute(QStringLiteral("SELECT 打印机名称 FROM 票据模板表 WHERE 票据模板名称='银行支票'"))->Fields().Item(0).Value().toString(),
            QStringLiteral("票据机"));
}

TEST_F(ContinuousRunPdf, APictureComesFromTheRowPrintedAndANullOneLeavesItsPageWithout) {
  // An embedded picture element whose batch column holds the picture's bytes.
  const template_model::TemplateRow page = template_model::TemplateRow::Read(Db(), QStringLiteral("银行支票"));
  template_model::ElementRow row = template_model::NewElementRow(QStringLiteral("银行支票"), QStringLiteral("印章"), QStringLiteral("图片"),
                                                                 {800, 220}, {900, 300}, {10, 10});
  row.Set(QStringLiteral("MT5"), automation::Variant(int16_t(1)));
  row.Set(QStringLiteral("MT6"), automation::Variant(int16_t(1)));
  template_model::SmartPosition(row, page);
  row.Set(QStringLiteral("p是否打印"), automation::Variant(QStringLiteral("1")));
  library::FieldValues values;
  for (size_t c = 0; c < row.Values().size(); ++c) values.Set(row.Columns()[int(c)], row.Values()[c]);
  library::AppendRow(Db(), QStringLiteral("模板明细表"), values);
  // Gives the batch table a column for the new element; the writer below selects that column by
  // name, so this has to come first.
  Db().Execute(template_model::AddQueryColumnStatement(template_model::kBatchPrefix, QStringLiteral("银行支票"), row));
  // The picture of batch row 1 is in the batch table alone: no stored bill has that ID.
  QImage stamp(40, 40, QImage::Format_RGB32);
  stamp.fill(Qt::red);
  // Opened with a keyset cursor and optimistic locking so that the record can be updated. It
  // stands on the first record after opening, so only the lowest ID gets a picture and the next
  // row keeps its Null.
  const auto writer = data::Recordset::Create();
  writer->Open(QStringLiteral("SELECT ID, 印章 FROM [批量套打_银行支票] ORDER BY ID"),
               data::OpenConnection(frame::MDIFrm::Instance().ConStr), data::adOpenKeyset, data::adLockOptimistic);
  writer->Fields().Item(QStringLiteral("印章")).SetValue(automation::BytesToVariant(graphics::EncodeJpeg(stamp)));
  writer->Update();
  writer->Close();
  // The recordset read by the constructor has no 印章 column, so the query is run again once the
  // picture is stored.
  records = Db().Execute(QStringLiteral("SELECT * FROM [批量套打_银行支票] ORDER BY ID"));
  // Without this the new names would be appended to the old ones and no longer line up with the
  // fields.
  headers.clear();
  for (int i = 0; i < records->Fields().Count(); ++i) headers << records->Fields().Item(i).Name();

  entry::ContinuousRun run(Db(), QStringLiteral("银行支票"));
  ASSERT_TRUE(run.ComposeRows(*records, headers, {0, 1}));
  // Row 1 prints its own picture; row 2's Null clears the element instead of keeping row 1's.
  std::vector<const printing::DrawPictureItem*> onPage[2];
  for (const printing::DrawPictureItem& item : printing::FrmPreview::Instance().PictureItems())
    if (item.PageNum >= 0 && item.PageNum < 2) onPage[item.PageNum].push_back(&item);
  // Both pages have exactly one picture item; a Null does not remove the item, it only changes the
  // image it carries.
  ASSERT_EQ(onPage[0].size(), 1u);
  ASSERT_EQ(onPage[1].size(), 1u);
  ASSERT_TRUE(onPage[0][0]->Image);
  // Compares which image object the items hold, not their pixels: the second page must not share
  // the first page's image.
  EXPECT_NE(onPage[1][0]->Image.get(), onPage[0][0]->Image.get());
  EXPECT_TRUE(replies.Requests().empty());
}

// The hidden canvas the run's elements sit on: sized like the template's and painted with its
// background picture or page colour; a picture file that is gone leaves it sized and empty, and is
// named with its path.
TEST_F(ContinuousRunPdf, TheCanvasTakesTheTemplatesSizeAndBackground) {
  // Removes the directory and the picture in it when the test ends.
  QTemporaryDir dir;
  const QString file = dir.filePath(QStringLiteral("底图.png"));
  QImage background(800, 400, QImage::Format_RGB32);
  background.fill(Qt::blue);
  ASSERT_TRUE(background.save(file));
  // The blank page works out at 4 pixels per millimetre at 100 %: 210 × 4 = 840 and 297 × 4 =
  // 1188. The picture is scaled by its percentage, 800 × 400 at 50 % giving 400 × 200.
  const struct {
    const char* what;
    QString columns;  // the template row's background columns
    QSize canvas;
    QColor middle;  // the canvas's colour at its middle; invalid: nothing painted
    QString message;
  } cases[] = {
      {"a blank page of 210 × 297 mm at 100 %: 840 × 1188 pixels of its colour",
       QStringLiteral("空白背景=-1, 页宽=210, 页高=297, 缩放背景=100, 背景颜色=255"), {840, 1188}, QColor(Qt::red), {}},
      {"a picture of 800 × 400 pixels at 50 %: stretched into 400 × 200",
       QStringLiteral("空白背景=0, 嵌入=0, 文件路径='%1', 像素宽=800, 像素高=400, 缩放背景=50").arg(file), {400, 200}, QColor(Qt::blue), {}},
      {"a picture file that is gone: the picture's size, nothing painted, the file named",
       QStringLiteral("空白背景=0, 嵌入=0, 文件路径='%1', 像素宽=800, 像素高=400, 缩放背景=100").arg(dir.filePath(QStringLiteral("无.png"))),
       {800, 400}, QColor(),
       QStringLiteral("模板“银行支票”的背景图片文件“%1”不存在，已按空白背景显示。").arg(dir.filePath(QStringLiteral("无.png")))},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Db().Execute(QStringLiteral("UPDATE 票据模板表 SET %1 WHERE 票据模板名称='银行支票'").arg(c.columns));
    // Constructed after the UPDATE, so that it reads the background columns of this case.
    entry::ContinuousRun run(Db(), QStringLiteral("银行支票"));
    EXPECT_EQ(run.Canvas().size(), c.canvas);
    // Renders the widget into an image without it having to be shown on screen.
    const QImage shown = run.Canvas().grab().toImage();
    const QColor middle = shown.pixelColor(shown.width() / 2, shown.height() / 2);
    // An invalid colour stands for nothing painted, which shows as white.
    EXPECT_EQ(middle, c.middle.isValid() ? c.middle : QColor(Qt::white));
    // Only the blue case has a picture; the blank page is painted with a colour alone, and a file
    // that is gone leaves the picture null.
    EXPECT_EQ(run.Canvas().Picture().isNull(), c.middle != QColor(Qt::blue));
    EXPECT_EQ(run.TemplateMessage(), c.message);
  }
  // A missing background file is told through TemplateMessage() and raises no message box.
  EXPECT_TRUE(replies.Requests().empty());
}

}  // namespace
