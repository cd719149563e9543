#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "platform/print/printer.h"
#include "printing/myprintset.h"

namespace {

using printing::myprintset;

struct MarginCase {
  double set;
  double read;
};

class Margins : public ::testing::TestWithParam<MarginCase> {};

TEST_P(Margins, AreKeptInWholeMillimetresHalvesToEven) {
  myprintset dialog;
  dialog.setLeftMargin(GetParam().set);
  EXPECT_DOUBLE_EQ(dialog.LeftMargin(), GetParam().read);
}

INSTANTIATE_TEST_SUITE_P(WorkedValues, Margins,
                         ::testing::Values(MarginCase{12.5, 12}, MarginCase{13.5, 14}, MarginCase{10, 10}));

TEST(PageRange, SettersKeepTheRangeInOrder) {
  myprintset dialog;
  dialog.setFromPage(1);
  dialog.setToPage(5);
  EXPECT_EQ(dialog.max(), 5);
  dialog.setFromPage(4);
  dialog.setToPage(3);
  EXPECT_EQ(dialog.FromPage(), 3);
  EXPECT_EQ(dialog.ToPage(), 3);
  dialog.setMin(7);
  EXPECT_EQ(dialog.FromPage(), 7);
  EXPECT_EQ(dialog.ToPage(), 7);
  EXPECT_EQ(dialog.max(), 7);
  dialog.setMax(-2);
  EXPECT_EQ(dialog.min(), 0);
  EXPECT_EQ(dialog.FromPage(), 0);
  EXPECT_EQ(dialog.ToPage(), 0);
  EXPECT_EQ(dialog.max(), 0);
}

class Dialogs : public ::testing::Test {
 protected:
  void SetUp() override {
    print::InstallStandInPrinters({QStringLiteral("激光打印机"), QStringLiteral("票据打印机")}, dir_.path());
  }
  void TearDown() override {
    myprintset::SetAnswerer(nullptr);
    print::InstallStandInPrinters({}, QString());
  }
  QTemporaryDir dir_;
};

TEST_F(Dialogs, ConfirmedPageSetupRoundsMarginsAndMakesThePrinterCurrent) {
  myprintset::SetAnswerer([](printing::PrintDialogKind kind, const printing::PrintDialogAnswer& proposal) {
    EXPECT_EQ(kind, printing::PrintDialogKind::PageSetup);
    EXPECT_EQ(proposal.left, 1000);
    printing::PrintDialogAnswer answer = proposal;
    answer.left = 1249;
    answer.deviceName = QStringLiteral("票据打印机");
    answer.orientation = 2;
    answer.paperSize = 8;
    return std::optional(answer);
  });
  myprintset dialog;
  dialog.setLeftMargin(10);
  ASSERT_TRUE(dialog.ShowPageSet());
  EXPECT_DOUBLE_EQ(dialog.LeftMargin(), 12);
  EXPECT_EQ(print::Printer::Current().DeviceName, QStringLiteral("票据打印机"));
  EXPECT_EQ(print::Printer::Current().Orientation, 2);
  EXPECT_EQ(print::Printer::Current().PaperSize, 8);
}

TEST_F(Dialogs, CancelLeavesEverythingAsItWas) {
  myprintset::SetAnswerer([](auto, const auto&) { return std::optional<printing::PrintDialogAnswer>(); });
  myprintset dialog;
  dialog.setTopMargin(15);
  EXPECT_FALSE(dialog.ShowPageSet());
  EXPECT_FALSE(dialog.ShowPrinter());
  EXPECT_DOUBLE_EQ(dialog.TopMargin(), 15);
  EXPECT_EQ(dialog.Copies(), 1);
  EXPECT_EQ(print::Printer::Current().DeviceName, QStringLiteral("激光打印机"));
}

TEST_F(Dialogs, ThePrintDialogOffersOnlyTheReportsPages) {
  printing::PrintDialogAnswer proposed;
  myprintset::SetAnswerer([&](auto, const printing::PrintDialogAnswer& proposal) {
    proposed = proposal;
    printing::PrintDialogAnswer answer = proposal;
    answer.fromPage = 2;
    answer.toPage = 9;  // past the report's last page
    answer.copies = 3;
    return std::optional(answer);
  });
  myprintset dialog;
  dialog.setFromPage(1);
  dialog.setToPage(5);
  dialog.setMax(5);
  ASSERT_TRUE(dialog.ShowPrinter());
  EXPECT_EQ(proposed.fromPage, 1);
  EXPECT_EQ(proposed.toPage, 5);
  EXPECT_EQ(dialog.FromPage(), 2);
  EXPECT_EQ(dialog.ToPage(), 5);
  EXPECT_EQ(dialog.Copies(), 3);
}

}  // namespace
