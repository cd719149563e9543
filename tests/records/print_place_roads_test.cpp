// One stored bill prints at one place on every road that prints it, fed upright or sideways, under
// any print scheme. Alpha Co's cheque is printed from bill entry (opened from 票据查询 and from
// 票据管理), from its preview, and in a 连续套打 run of 票据查询 and of 批量套打 (which prints only so),
// on a stand-in printer; every word of its page is
// measured on the PDF against the same bill printed under a scheme of 10/10 (calibration lines
// where they should be: no correction), and must have moved on the sheet, as it comes out of the
// printer, by the correction the scheme asks of the upright calibration page: 10 − 左边距 to the
// sheet's right, 10 − 顶边距 toward its bottom. A sideways bill's A4 page is landscape, and the print
// system turns it onto the upright sheet a quarter turn counter-clockwise (the page's top along the
// sheet's left edge): a move to the sheet's right is a move down that page, a move toward the sheet's
// bottom a move to that page's left.

#include <gtest/gtest.h>

#include <QDialog>
#include <QPushButton>
#include <algorithm>
#include <cctype>
#include <functional>
#include <tuple>

#include "entry/bill_entry_opener.h"
#include "entry/continuous_print_window.h"
#include "platform/ui/spread_grid.h"
#include "printed_numbers_fixture.h"
#include "records/stored_bill_window.h"

namespace records_test {
namespace {

using printing_test::Word;
using records::Frm票据打印_票据查询;

const QString kList = QStringLiteral("票据查询 - 银行支票");

struct Scheme {
  const char* name;
  double top, left;  // 顶边距, 左边距: where the calibration lines drawn at 10 mm were measured
};
const Scheme kSchemes[] = {{"0/0", 0, 0}, {"10/10", 10, 10}, {"13.5/7", 13.5, 7}};

enum class Feed { Upright, Sideways };

// The sample cheque (240 × 80 mm) goes in sideways at 居中: on the A4 sheet turned, the feeder's
// 210 mm less the cheque's 80, halved, lie above it. A continuous run prints on paper of the
// cheque's own size, with nothing above it.
constexpr double kCentredFeed = (210 - 80) / 2;

struct Road {
  const char* name;
  bool ownSizePaper;  // a continuous run's paper is the form itself
  std::function<void(PrintedNumbersTest&)> print;
};

void SetScheme(PrintedNumbersTest& t, const Scheme& scheme) {
  t.Db().Execute(QStringLiteral("UPDATE 打印方案表 SET 顶边距=%1, 左边距=%2 WHERE 打印机名称='票据机'")
                     .arg(scheme.top)
                     .arg(scheme.left));
}

// Alpha Co's cheque shown in bill entry from the list `caption` (its second row).
entry::Frm票据打印_票据打印* AlphaFromList(PrintedNumbersTest& t, const QString& caption) {
  Frm票据打印_票据查询* window = t.OpenWindow(caption);
  emit window->fpSpread1()->DblClick(t.Column(window, QStringLiteral("收款人")), 2);
  return entry::SharedBillEntry();
}

void PrintFromBillEntry(entry::Frm票据打印_票据打印* entry) {
  EXPECT_EQ(PrintedNumbersTest::Print(entry), QStringList());
}

// The list `caption`'s rows printed in a 连续套打 run, from its preview.
void PrintContinuousRun(PrintedNumbersTest& t, const QString& caption) {
  entry::RegisterContinuousPrinting();
  Frm票据打印_票据查询* window = t.OpenWindow(caption);
  WhenModal<entry::Frm票据打印_连续套打>([](entry::Frm票据打印_连续套打* dialog) {
    dialog->showPreview = [] { printing::FrmPreview::Instance().Execute(QStringLiteral("打印")); };
    EXPECT_TRUE(dialog->BtnPrint_Click());
    dialog->BtnCancel->click();
  });
  EXPECT_EQ(t.Messages([window] { window->CommandBars_Execute(QStringLiteral("连续套打")); }, 0), QStringList());
}

const Road kRoads[] = {
    {"bill entry's 预览, the preview's 打印", false,
     [](PrintedNumbersTest& t) {
       entry::Frm票据打印_票据打印* entry = AlphaFromList(t, kList);
       frame_test::OnNextModal<QDialog>([](QDialog& preview) {
         printing::FrmPreview::Instance().Execute(QStringLiteral("打印"));
         preview.reject();
       });
       entry->Execute(QStringLiteral("预览"));
     }},
    {"票据查询, the bill opened in bill entry and printed there", false,
     [](PrintedNumbersTest& t) { PrintFromBillEntry(AlphaFromList(t, kList)); }},
    {"票据管理, the bill opened and printed", false,
     [](PrintedNumbersTest& t) { PrintFromBillEntry(AlphaFromList(t, QStringLiteral("票据管理 - 银行支票"))); }},
    {"连续套打 of 批量套打, the preview's 打印", true,
     [](PrintedNumbersTest& t) {
       t.Db().Execute(QStringLiteral("INSERT INTO [批量套打_银行支票] (收款人, 金额, 出票日期, 票号) "
                                     "VALUES ('Gamma Co', 300, #2026-03-01#, '0001')"));
       t.Db().Execute(QStringLiteral("INSERT INTO [批量套打_银行支票] (收款人, 金额, 出票日期, 票号) "
                                     "VALUES ('Alpha Co', 1234.5, #2026-03-02#, '0002')"));
       PrintContinuousRun(t, QStringLiteral("批量套打 - 银行支票"));
     }},
    {"连续套打 of 票据查询, the preview's 打印", true, [](PrintedNumbersTest& t) { PrintContinuousRun(t, kList); }},
};

// The words of the page of the jobs `pdfs` that carries Alpha Co's cheque, a bill number read as
// "票号" (a bill typed anew takes the next number), sorted by text and place.
std::vector<Word> AlphaPage(const QStringList& pdfs) {
  static const QRegularExpression number(QStringLiteral("^0\\d{3}$"));
  for (const QString& pdf : pdfs) {
    std::vector<Word> words = printing_test::PdfWords(pdf);
    const Word* alpha = printing_test::FindWord(words, QStringLiteral("Alpha"));
    if (!alpha) continue;
    const int page = alpha->page;
    std::erase_if(words, [page](const Word& w) { return w.page != page; });
    for (Word& w : words)
      if (number.match(w.text).hasMatch()) w.text = QStringLiteral("票号");
    std::sort(words.begin(), words.end(), [](const Word& a, const Word& b) {
      return std::tie(a.text, a.yMin, a.xMin) < std::tie(b.text, b.yMin, b.xMin);
    });
    return words;
  }
  ADD_FAILURE() << "no page carries Alpha Co's cheque among " << pdfs.join(QStringLiteral(", ")).toStdString();
  return {};
}

// The jobs the stand-in printer wrote while `act` ran.
QStringList JobsOf(const std::function<void()>& act) {
  const qsizetype before = print::StandInFiles().size();
  act();
  return print::StandInFiles().mid(before);
}

class PrintPlaceRoadTest : public PrintedNumbersTest, public ::testing::WithParamInterface<std::tuple<Scheme, Feed>> {
 protected:
  void SetUp() override {
    PrintedNumbersTest::SetUp();
    AddManagementColumns();
    if (std::get<1>(GetParam()) == Feed::Upright) {
      // Upright the cheque is made 200 mm wide, to lie on A4 without a question, the elements
      // beyond moved in far enough to stay on its own paper 10 mm further right.
      Db().Execute(QStringLiteral("UPDATE 票据模板表 SET 侧向=0, 页宽=200 WHERE 票据模板名称='银行支票'"));
      Db().Execute(QStringLiteral("UPDATE 模板明细表 SET p左边距=p左边距-45 WHERE 票据模板名称='银行支票' AND p左边距>100"));
    }
  }
};

TEST_P(PrintPlaceRoadTest, EveryWordOfTheBillLandsWhereTheSchemeMovesItOnEveryRoad) {
  const auto [scheme, feed] = GetParam();
  const bool sideways = feed == Feed::Sideways;
  // The reference: the bill reprinted from 票据查询 under 10/10, in mm from the cheque's corner.
  SetScheme(*this, {"10/10", 10, 10});
  const std::vector<Word> reference = AlphaPage(JobsOf([this] { PrintFromBillEntry(AlphaFromList(*this, kList)); }));
  ASSERT_GE(reference.size(), 8u) << "the payee, the date, the amount in figures and in words, the number";
  const double referenceFeed = sideways ? kCentredFeed : 0;

  SetScheme(*this, scheme);
  for (const Road& road : kRoads) {
    SCOPED_TRACE(road.name);
    const std::vector<Word> printed = AlphaPage(JobsOf([&] { road.print(*this); }));
    const double feedShift = (sideways && !road.ownSizePaper ? kCentredFeed : 0) - referenceFeed;
    const bool turned = sideways && !road.ownSizePaper;
    // Calibration lines measured short of 10 mm: the printer prints up and left by the difference,
    // and the bill is moved right and down on the sheet by as much.
    const double sheetRight = 10 - scheme.left, sheetDown = 10 - scheme.top;
    ASSERT_EQ(printed.size(), reference.size());
    for (size_t i = 0; i < printed.size(); ++i) {
      EXPECT_EQ(printed[i].text, reference[i].text);
      // The move on the page, less the feeder's place, and then on the sheet.
      const double pageRight = printed[i].xMin - reference[i].xMin;
      const double pageDown = printed[i].yMin - reference[i].yMin - feedShift;
      EXPECT_NEAR(turned ? pageDown : pageRight, sheetRight, 0.1) << "to the sheet's right: " << reference[i].text.toStdString();
      EXPECT_NEAR(turned ? -pageRight : pageDown, sheetDown, 0.1) << "toward the sheet's bottom: " << reference[i].text.toStdString();
    }
  }
}

INSTANTIATE_TEST_SUITE_P(SchemesAndFeeds, PrintPlaceRoadTest,
                         ::testing::Combine(::testing::ValuesIn(kSchemes), ::testing::Values(Feed::Upright, Feed::Sideways)),
                         [](const auto& info) {
                           const Scheme& scheme = std::get<0>(info.param);
                           std::string name = std::string("Scheme") + scheme.name;
                           std::replace_if(name.begin(), name.end(), [](char c) { return !std::isalnum(uint8_t(c)); }, '_');
                           return name + (std::get<1>(info.param) == Feed::Upright ? "_Upright" : "_Sideways");
                         });

}  // namespace
}  // namespace records_test
