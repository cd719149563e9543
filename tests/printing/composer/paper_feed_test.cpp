// The sideways feed's shift, with the worked values.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "composer_doubles.h"
#include "platform/print/paper_forms.h"
#include "printing/composer/bill_page_composer.h"
#include "printing/composer/paper_feed.h"

namespace composer_test {
namespace {

// The shift is the widest paper less the height: 297 - 99 = 198 when the printer lists A3, else
// 210 - 99 = 111. 靠左 takes it whole, 居中 half of it, and 靠右 or an unknown word gives 0. Half of 111
// is expected as 55, without the fraction. A height above the paper width gives a negative shift,
// 210 - 250 = -40. The name must be exactly A3: a trailing space or a small letter does not count.
TEST(MovePaperWidth, ShiftByFeedPositionAndWidestPaper) {
  const QStringList withA3{QStringLiteral("Letter"), QStringLiteral("A3"), QStringLiteral("A4")};
  const QStringList withoutA3{QStringLiteral("A4"), QStringLiteral("A5")};
  const struct {
    QStringList names;
    const char* feed;
    double height;
    int shift;
  } cases[] = {
      {withA3, "靠左", 99, 198},
      {withA3, "居中", 99, 99},
      {withA3, "靠右", 99, 0},
      {withoutA3, "靠左", 99, 111},
      {withoutA3, "居中", 99, 55},
      {withoutA3, "靠左", 100.5, 110},
      {withoutA3, "居中", 100.5, 55},
      {withoutA3, "靠左", 250, -40},
      {withoutA3, "居中", 250, -20},
      {{QStringLiteral("A3 ")}, "靠左", 99, 111},
      {{QStringLiteral("a3")}, "靠左", 99, 111},
      {withA3, "", 99, 0},
      {withA3, "其他", 99, 0},
      {{}, "靠左", 99, 111},  // a printer that names no paper: 210 wide
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.feed) + " " + std::to_string(c.height) + " " + c.names.join(',').toStdString());
    EXPECT_EQ(printing::MovePaperWidth(c.names, QString::fromUtf8(c.feed), c.height), c.shift);
  }
}

// The program's own forms in a store of the test's own.
class TemplateForms : public testing::Test {
 protected:
  // The store is redirected before it is cleared, so the clearing works on the test's own file.
  // Both forms must be reported as Added, or the later lists would prove nothing.
  void SetUp() override {
    print::SetFormStoreFile(dir.filePath(QStringLiteral("forms.ini")));
    print::ClearCustomForms();
    ASSERT_EQ(print::AddPaperForm(QStringLiteral("收据"), 210000, 99000), print::AddFormResult::Added);
    ASSERT_EQ(print::AddPaperForm(QStringLiteral("支票"), 240000, 80000), print::AddFormResult::Added);
  }
  // Runs before the fixture is destroyed, so the store has left the file when the temporary
  // directory is deleted.
  void TearDown() override { print::SetFormStoreFile(QString()); }

  // The list holds the standard forms first, so the program's own begin at StandardFormCount.
  QStringList OwnForms() const {
    QStringList names;
    const std::vector<print::PaperForm> forms = print::PaperForms();
    for (int i = print::StandardFormCount(); i < int(forms.size()); ++i) names << forms[i].Name;
    return names;
  }

  // googletest builds a new fixture for each test, so each one has its own directory and form
  // store.
  QTemporaryDir dir;
  FakeHost host;
};

// The template name is the part of the caption after the dash. The other form has to stay, and the
// number 0 shows that the deleted name is no longer found.
TEST_F(TemplateForms, DeletePaperFormRemovesTheFormNamedAfterTheTemplate) {
  host.caption = QStringLiteral("票据打印 - 支票");
  printing::BillPageComposer(host).DeletePaperForm();
  EXPECT_EQ(OwnForms(), QStringList{QStringLiteral("收据")});
  EXPECT_EQ(print::NumberPrt(QStringLiteral("支票")), 0);
}

// The caption names an existing form, as in the test above, so the open window alone is what keeps
// it.
TEST_F(TemplateForms, DeletePaperFormKeepsTheFormWhileTheStoredBillWindowIsOpen) {
  host.caption = QStringLiteral("票据打印 - 支票");
  host.storedBillWindowOpen = true;
  printing::BillPageComposer(host).DeletePaperForm();
  EXPECT_EQ(OwnForms(), (QStringList{QStringLiteral("收据"), QStringLiteral("支票")}));
}

TEST_F(TemplateForms, DeletePaperFormLeavesEverythingWhenNoFormHasTheTemplatesName) {
  // The first has no form, the second differs from an existing one by a trailing space, and the
  // third names a standard form. One store serves the whole loop because no step may change it.
  const char* captions[] = {"票据打印 - 发票", "票据打印 - 支票 ", "票据打印 - A4"};
  for (const char* caption : captions) {
    SCOPED_TRACE(caption);
    host.caption = QString::fromUtf8(caption);
    printing::BillPageComposer(host).DeletePaperForm();
    EXPECT_EQ(OwnForms(), (QStringList{QStringLiteral("收据"), QStringLiteral("支票")}));
    EXPECT_EQ(print::NumberPrt(QStringLiteral("A4")), 9) << "a standard form is never removed";
  }
}

}  // namespace
}  // namespace composer_test
