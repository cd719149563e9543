// A bill on a form larger than its paper: the question "…是否仍然打印？" comes before the bill is
// stored (a power cut while it shows leaves no stored bill without its paper), once a window, and
// not at all for a form within the printer's tolerance of the paper (a 300 dpi scan of 2,490 px on
// A4).

#include <gtest/gtest.h>

#include <QDialog>

#include "entry/bill_entry_opener.h"
#include "platform/ui/spread_grid.h"
#include "records/stored_bill_window.h"
#include "platform/ui/scripted_replies.h"
#include "printed_numbers_fixture.h"

namespace records_test {
namespace {

const QString kQuestion = QStringLiteral("是否仍然打印？");

// Answers as the scripted replies do, and notes how many cheques were stored whenever the paper
// question showed.
class PaperQuestionReplies : public ui::ScriptedReplies {
 public:
  explicit PaperQuestionReplies(PrintedNumbersTest& t) : t_(t) {}
  ui::DialogReply Answer(const ui::DialogRequest& request) override {
    if (request.prompt.contains(kQuestion)) storedWhenAsked << t_.Cheques().size();
    return ScriptedReplies::Answer(request);
  }
  QList<qsizetype> storedWhenAsked;

 private:
  PrintedNumbersTest& t_;
};

class OversizePaperTest : public PrintedNumbersTest {
 protected:
  // The cheque fed upright: 240 mm on A4's 210.
  void SetUp() override {
    PrintedNumbersTest::SetUp();
    Settings(true, true);
    Db().Execute(QStringLiteral("UPDATE 票据模板表 SET 侧向=0 WHERE 票据模板名称='银行支票'"));
  }
};

TEST_F(OversizePaperTest, TheQuestionComesBeforeTheBillIsStoredAndOnceAWindow) {
  entry::Frm票据打印_票据打印* entry = entry::OpenBillEntry(QStringLiteral("票据打印 - 银行支票"));
  Type(entry, QStringLiteral("收款人"), QStringLiteral("Bill One"));
  PaperQuestionReplies replies(*this);

  // 否: nothing printed, nothing stored, and nothing was stored while the question showed.
  replies.Push(ui::vbNo);
  entry->Execute(QStringLiteral("打印"));
  EXPECT_EQ(replies.storedWhenAsked, QList<qsizetype>{2});
  EXPECT_EQ(Cheques(), (QStringList{"1 Gamma Co 0001", "2 Alpha Co 0002"}));
  EXPECT_EQ(NumbersOnPaper(), QStringList());

  // 是: asked again (the clerk said no before), the bill stored after the answer and printed.
  replies.Push(ui::vbYes);
  entry->Execute(QStringLiteral("打印"));
  EXPECT_EQ(replies.storedWhenAsked, (QList<qsizetype>{2, 2}));
  EXPECT_EQ(NumbersOnPaper(), QStringList{"0003"});

  // The next bills of the window, by 打印 and by 预览, print without the question.
  Type(entry, QStringLiteral("收款人"), QStringLiteral("Bill Two"));
  entry->Execute(QStringLiteral("打印"));
  Type(entry, QStringLiteral("收款人"), QStringLiteral("Bill Three"));
  frame_test::OnNextModal<QDialog>([](QDialog& preview) {
    printing::FrmPreview::Instance().Execute(QStringLiteral("打印"));
    preview.reject();
  });
  entry->Execute(QStringLiteral("预览"));
  EXPECT_EQ(replies.storedWhenAsked.size(), 2);
  EXPECT_EQ(NumbersOnPaper(), (QStringList{"0003", "0004", "0005"}));
  EXPECT_EQ(Cheques(), (QStringList{"1 Gamma Co 0001", "2 Alpha Co 0002", "3 Bill One 0003", "4 Bill Two 0004",
                                    "5 Bill Three 0005"}));
  EXPECT_TRUE(replies.Failures().isEmpty()) << replies.Failures().join(QStringLiteral("\n")).toStdString();
}

// Every road that prints one bill asks before it stores anything, once a window: bill entry's 打印,
// its 预览 (the bill is stored as it shows, so it asks then, and the preview's 打印 finds the question
// answered), 票据查询's and 票据管理's bill reprinted. Each road is answered 否 first (nothing stored,
// no paper), then 是; printed again, it asks no more. (批量套打 and 连续套打 print a run on paper of the
// form's own size: no question.)
struct PaperRoad {
  const char* name;
  const char* list;  // the list the bill is opened from; nullptr: bill entry, a bill typed anew
  bool preview;      // 预览 and the preview's 打印, rather than 打印
  int storedRows;    // rows 票据查询 holds when the question shows
};

void PrintTo(const PaperRoad& road, std::ostream* out) { *out << road.name; }

class OversizePaperRoadTest : public OversizePaperTest, public ::testing::WithParamInterface<PaperRoad> {};

TEST_P(OversizePaperRoadTest, AskedBeforeAnythingIsStoredAndOnceAWindow) {
  const PaperRoad& road = GetParam();
  AddManagementColumns();
  entry::Frm票据打印_票据打印* entry = nullptr;
  if (road.list) {
    // Alpha Co's bill, the list's second row, opened in bill entry.
    records::Frm票据打印_票据查询* window = OpenWindow(QString::fromUtf8(road.list));
    emit window->fpSpread1()->DblClick(Column(window, QStringLiteral("收款人")), 2);
    entry = entry::SharedBillEntry();
  } else {
    entry = entry::OpenBillEntry(QStringLiteral("票据打印 - 银行支票"));
    Type(entry, QStringLiteral("收款人"), QStringLiteral("Bill One"));
  }
  ASSERT_NE(entry, nullptr);
  const QStringList before = Cheques();
  PaperQuestionReplies replies(*this);
  // `shows`: the preview is expected to show (after 否 it does not: a preview left showing is closed
  // by the tests' watch and fails).
  const auto print = [&](bool shows) {
    if (!road.preview) return entry->Execute(QStringLiteral("打印"));
    if (!shows) return entry->Execute(QStringLiteral("预览"));
    frame_test::OnNextModal<QDialog>([](QDialog& preview) {
      printing::FrmPreview::Instance().Execute(QStringLiteral("打印"));
      preview.reject();
    });
    entry->Execute(QStringLiteral("预览"));
  };
  replies.Push(ui::vbNo);
  print(false);
  EXPECT_EQ(replies.storedWhenAsked, QList<qsizetype>{road.storedRows});
  EXPECT_EQ(Cheques(), before) << "否: nothing stored";
  EXPECT_EQ(NumbersOnPaper(), QStringList()) << "否: no paper";

  replies.Push(ui::vbYes);
  print(true);
  EXPECT_EQ(replies.storedWhenAsked, (QList<qsizetype>{road.storedRows, road.storedRows})) << "asked before storing";
  EXPECT_EQ(NumbersOnPaper().size(), 1) << "是: printed";
  print(true);
  EXPECT_EQ(replies.storedWhenAsked.size(), 2) << "not asked again in the window";
  EXPECT_TRUE(replies.Failures().isEmpty()) << replies.Failures().join(QStringLiteral("\n")).toStdString();
}

const PaperRoad kPaperRoads[] = {
    {"bill entry's 打印", nullptr, false, 2},
    {"bill entry's 预览, then the preview's 打印", nullptr, true, 2},
    {"票据查询, the bill reprinted", "票据查询 - 银行支票", false, 2},
    {"票据管理, the bill reprinted", "票据管理 - 银行支票", false, 2},
};

INSTANTIATE_TEST_SUITE_P(Roads, OversizePaperRoadTest, ::testing::ValuesIn(kPaperRoads));

// A scan of 2,490 px at 300 dpi is 210.8 mm wide: the printer takes it on A4 as it is.
TEST_F(OversizePaperTest, AFormWithinTheToleranceOfThePaperPrintsWithoutAQuestion) {
  Db().Execute(QStringLiteral("UPDATE 票据模板表 SET 页宽=210.8 WHERE 票据模板名称='银行支票'"));
  entry::Frm票据打印_票据打印* entry = entry::OpenBillEntry(QStringLiteral("票据打印 - 银行支票"));
  Type(entry, QStringLiteral("收款人"), QStringLiteral("Bill One"));
  ui::ScriptedReplies replies;
  entry->Execute(QStringLiteral("打印"));
  EXPECT_TRUE(replies.Requests().isEmpty()) << replies.LastRequest().prompt.toStdString();
  EXPECT_EQ(NumbersOnPaper(), QStringList{"0003"});
}

}  // namespace
}  // namespace records_test
