#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "platform/print/custom_paper.h"
#include "platform/print/paper_forms.h"
#include "platform/print/printer.h"
#include "platform/ui/scripted_replies.h"

namespace {

class PaperForms : public ::testing::Test {
 protected:
  void SetUp() override {
    print::SetFormStoreFile(dir_.filePath(QStringLiteral("forms.ini")));
    print::ClearCustomForms();
    print::InstallStandInPrinters({QStringLiteral("票据机")}, dir_.path());
  }
  void TearDown() override { print::InstallStandInPrinters({}, QString()); }
  QTemporaryDir dir_;
};

struct StandardForm {
  int number;
  const char* name;
  int cx, cy;
};

class StandardForms : public ::testing::TestWithParam<StandardForm> {};

// The standard forms sit at the positions of their paper numbers.
TEST_P(StandardForms, SitAtTheirPaperNumbers) {
  std::vector<print::PaperForm> forms = print::PaperForms();
  const print::PaperForm* form = print::FormAt(GetParam().number, forms);
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(form->Name, QString::fromUtf8(GetParam().name));
  EXPECT_EQ(form->cx, GetParam().cx);
  EXPECT_EQ(form->cy, GetParam().cy);
}

INSTANTIATE_TEST_SUITE_P(Numbers, StandardForms,
                         ::testing::Values(StandardForm{1, "Letter", 215900, 279400}, StandardForm{8, "A3", 297000, 420000},
                                           StandardForm{9, "A4", 210000, 297000}, StandardForm{11, "A5", 148000, 210000},
                                           StandardForm{27, "Envelope DL", 110000, 220000}));

TEST_F(PaperForms, ASizeThePrinterKnowsAddsNothingAndTakesTheLastFormOfThatSize) {
  ui::ScriptedReplies replies;
  const int before = int(print::PaperForms().size());
  EXPECT_EQ(print::SetCustomPaper(QStringLiteral("支票"), 210000, 297000), 1);
  EXPECT_EQ(int(print::PaperForms().size()), before);
  QString name;
  EXPECT_EQ(print::FindFormBySize(210000, 297000, &name), 10);  // "A4 Small" comes after "A4"
  EXPECT_EQ(name, QStringLiteral("A4 Small"));
  EXPECT_EQ(print::Printer::Current().PaperSize, 10);
}

TEST_F(PaperForms, TwoTemplatesOfOneSizeShareTheFormTheFirstAdded) {
  ui::ScriptedReplies replies;
  EXPECT_EQ(print::SetCustomPaper(QStringLiteral("转账支票"), 240000, 101600), 2);
  const int added = print::Printer::Current().PaperSize;
  EXPECT_EQ(added, print::StandardFormCount() + 1);
  EXPECT_EQ(print::NumberPrt(QStringLiteral("转账支票")), added);
  EXPECT_EQ(print::SetCustomPaper(QStringLiteral("现金支票"), 240000, 101600), 1);
  EXPECT_EQ(print::Printer::Current().PaperSize, added);
  EXPECT_EQ(print::NumberPrt(QStringLiteral("现金支票")), 0);
  EXPECT_EQ(print::SetCustomPaper(QStringLiteral("转账支票"), 240000, 101600), 1);
  // The form is kept for the next run of the program.
  EXPECT_EQ(print::PaperForms().back().Name, QStringLiteral("转账支票"));
  EXPECT_EQ(print::Printer::Current().PaperSizeMm(), QSizeF(240, 101.6));
}

TEST_F(PaperForms, ANameTakenForAnotherSizeIsRefusedWithAMessage) {
  ui::ScriptedReplies replies;
  EXPECT_EQ(print::SetCustomPaper(QStringLiteral("收据"), 200000, 90000), 2);
  replies.Push(ui::vbOK);
  EXPECT_EQ(print::SetCustomPaper(QStringLiteral("收据"), 200000, 95000), 0);
  EXPECT_EQ(replies.LastRequest().prompt, QStringLiteral("添加自定义纸张出错,系统已存在相应名称的自定义纸张,请删除后再添加"));
  // The next call stands on its own.
  EXPECT_EQ(print::SetCustomPaper(QStringLiteral("发票"), 200000, 95000), 2);
}

TEST_F(PaperForms, AZeroSizeIsRefused) {
  ui::ScriptedReplies replies;
  replies.Push(ui::vbOK);
  EXPECT_EQ(print::SetCustomPaper(QStringLiteral("空"), 0, 95000), 0);
  EXPECT_EQ(replies.Requests().size(), 1);
}

// A form store edited by hand may name a form twice, or after a standard form: the lookup by
// name takes the first, compared exactly.
TEST_F(PaperForms, NumberPrtIsTheFirstExactNameFromOne) {
  {
    QSettings store(dir_.filePath(QStringLiteral("forms.ini")), QSettings::IniFormat);
    store.beginWriteArray(QStringLiteral("forms"), 3);
    const struct {
      const char* name;
      int cx, cy;
    } own[] = {{"收据", 210000, 99000}, {"A4", 200000, 90000}, {"收据", 240000, 80000}};
    for (int i = 0; i < 3; ++i) {
      store.setArrayIndex(i);
      store.setValue(QStringLiteral("name"), QString::fromUtf8(own[i].name));
      store.setValue(QStringLiteral("cx"), own[i].cx);
      store.setValue(QStringLiteral("cy"), own[i].cy);
    }
    store.endArray();
  }
  const std::vector<print::PaperForm> forms = print::PaperForms();
  const int own = print::StandardFormCount();
  const struct {
    QString name;
    int position;
  } cases[] = {
      {forms[2].Name, 3},                // the third listed form
      {QStringLiteral("A4"), 9},         // the standard form before the store's own "A4"
      {QStringLiteral("a4"), 0},         // letter case counts
      {QStringLiteral("A4 "), 0},
      {QStringLiteral("收据"), own + 1},  // the first of two
      {QStringLiteral("支票"), 0},
      {QString(), 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name.toStdString());
    EXPECT_EQ(print::NumberPrt(c.name), c.position);
  }
}

TEST_F(PaperForms, StandInPrintersListAndSelectByFullName) {
  print::InstallStandInPrinters({QStringLiteral("EPSON LQ-630K ESC/P2 票据打印机 第二台"), QStringLiteral("EPSON LQ-630K ESC/P2 票据打印机")},
                                dir_.path());
  EXPECT_EQ(print::Printer::Current().DeviceName, QStringLiteral("EPSON LQ-630K ESC/P2 票据打印机 第二台"));
  EXPECT_TRUE(print::Printer::Select(QStringLiteral("EPSON LQ-630K ESC/P2 票据打印机")));
  EXPECT_EQ(print::Printer::Current().DeviceName, QStringLiteral("EPSON LQ-630K ESC/P2 票据打印机"));
  EXPECT_FALSE(print::Printer::Select(QStringLiteral("EPSON")));
  EXPECT_EQ(print::Printer::Current().DeviceName, QStringLiteral("EPSON LQ-630K ESC/P2 票据打印机"));
}

TEST_F(PaperForms, PageSizeInTwipsFollowsPaperAndOrientation) {
  print::Printer& printer = print::Printer::Current();
  printer.PaperSize = 9;
  printer.Orientation = 1;
  EXPECT_NEAR(printer.Width(), 11906, 1);  // 210 mm
  EXPECT_NEAR(printer.Height(), 16838, 1);
  printer.Orientation = 2;
  EXPECT_NEAR(printer.Width(), 16838, 1);
}

struct DialogPaper {
  QPageSize size;
  int number;
  const char* why;
};

// What a print dialog chose comes back as the paper's own number.
TEST_F(PaperForms, APageSizeFromADialogKeepsItsStandardNumber) {
  ASSERT_EQ(print::SetCustomPaper(QStringLiteral("收据"), 175000, 80000), 2);
  const int receipt = print::StandardFormCount() + 1;
  const DialogPaper cases[] = {
      {QPageSize(QPageSize::A4), 9, "A4, not A4 Small (10) of the same size"},
      {QPageSize(QPageSize::Letter), 1, "Letter, not Letter Small (2) or Note (18)"},
      {QPageSize(QPageSize::Legal), 5, "Legal"},
      {QPageSize(QPageSize::A5), 11, "A5"},
      {QPageSize(QSizeF(210, 297), QPageSize::Millimeter, QStringLiteral("纸")), 9, "A4 by its size and a name of ours"},
      {QPageSize(QSizeF(175, 80), QPageSize::Millimeter, QStringLiteral("收据")), receipt, "a form of ours"},
      {QPageSize(QSizeF(123, 45), QPageSize::Millimeter), 9, "a size no form has: A4"},
  };
  for (const DialogPaper& c : cases) EXPECT_EQ(print::PaperNumberOf(c.size), c.number) << c.why;
}

}  // namespace
