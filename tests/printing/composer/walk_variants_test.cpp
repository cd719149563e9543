// The four entries share one walk; what differs is where text kinds take their box, the item
// names and page numbers, the hook and the set-up.
#include <gtest/gtest.h>

#include "composer_doubles.h"
#include "platform/ui/message_box.h"
#include "platform/ui/scripted_replies.h"
#include "printing/composer/bill_page_composer.h"
#include "printing/frm_preview.h"

namespace composer_test {
namespace {

using automation::Variant;
using printing::BillPageComposer;
using printing::ComposedPage;
using printing::FrmPreview;

// Decodes the literal as UTF-8, so Chinese text survives. Rows and controls below hold their
// values as Variants, and a flag given through S is the string "0" or "1", not a number.
Variant S(const char* text) { return Variant::String(QString::fromUtf8(text)); }

// A line at its stored place and an edit box whose control was moved by "BeforePrint".
void LineAndMovedEdit(FakeHost& host) {
  // The line goes in first. Tests that spoil the edit row rely on this order: the walk has already
  // met a good row when it fails.
  host.AddRow(QStringLiteral("直线"), QStringLiteral("L"), 10, 20, 110, 20, {{"MT1", S("1")}, {"MT2", S("1")}, {"MT3", S("0")}});
  host.AddRow(QStringLiteral("编辑框"), QStringLiteral("E"), 5, 6, 70, 8, {{"MT4", S("0")}, {"MT5", S("0")}, {"MT7", S("0")}});
  FakeControl& edit = host.Control(QStringLiteral("E"));
  edit.members[QStringLiteral("Text")] = S("收款人");
  // Differs from the row's stored 5 and 6, so a text's X and Y reveal which source its box came
  // from.
  edit.members[QStringLiteral("PrtLeft")] = Variant::Double(15);
  edit.members[QStringLiteral("PrtTop")] = Variant::Double(16);
  edit.members[QStringLiteral("PrtWidth")] = Variant::Double(50);
  edit.members[QStringLiteral("PrtHeight")] = Variant::Double(9);
}

// What one entry is expected to make of the rows from LineAndMovedEdit.
struct VariantCase {
  const printing::ComposerVariant* variant;
  const char* name;
  // 5 and 6 when the box is read from the row, 15 and 16 when it is read from the control.
  double editLeft, editTop;
  // False means both items carry an empty CtlName.
  bool named;
  long pageNum;  // with the run's PrtPageNO 3
};

TEST(ComposerVariants, BoxesNamesAndPageNumbers) {
  // Two independent choices: the entries ending in 1 take the control's box, and the Page entries
  // give up item names for page numbers. All four combinations are covered.
  const VariantCase cases[] = {
      {&printing::kDrawPrt, "DrawPrt", 5, 6, true, 0},
      {&printing::kDrawPrt1, "DrawPrt1", 15, 16, true, 0},
      {&printing::kDrawPrtPage, "DrawPrtPage", 5, 6, false, 3},
      {&printing::kDrawPrtPage1, "DrawPrtPage1", 15, 16, false, 3},
  };
  for (const VariantCase& c : cases) {
    SCOPED_TRACE(c.name);
    FakeHost host;
    // Not zero, so the 0 expected of the two named variants can't be mistaken for the host's page.
    host.page = 3;
    LineAndMovedEdit(host);
    const ComposedPage page = BillPageComposer(host).Compose(*c.variant);
    // Fatal checks, because the lines below index the first item of each list.
    ASSERT_EQ(page.lines.size(), 1u);
    ASSERT_EQ(page.texts.size(), 1u);
    EXPECT_EQ(page.lines[0].X1, 10);  // lines stay where they are stored
    EXPECT_EQ(page.lines[0].Y1, 20);
    EXPECT_EQ(page.texts[0].X, c.editLeft);
    EXPECT_EQ(page.texts[0].Y, c.editTop);
    EXPECT_EQ(page.lines[0].CtlName, c.named ? QStringLiteral("L") : QString());
    EXPECT_EQ(page.texts[0].CtlName, c.named ? QStringLiteral("E") : QString());
    EXPECT_EQ(page.lines[0].PageNum, c.pageNum);
    EXPECT_EQ(page.texts[0].PageNum, c.pageNum);
  }
}

// The flag counts as off when it is "0", empty or Null, and as on for the number 1. A button
// yields no text either way.
TEST(ComposerWalk, UnprintedRowsAndButtonsReadNoControl) {
  FakeHost host;
  const QHash<QString, Variant> edit{{"MT4", S("0")}, {"MT5", S("0")}, {"MT7", S("0")}};
  host.AddRow(QStringLiteral("编辑框"), QStringLiteral("Zero"), 1, 1, 1, 1, edit).Set(QStringLiteral("p是否打印"), S("0"));
  host.AddRow(QStringLiteral("编辑框"), QStringLiteral("Empty"), 1, 1, 1, 1, edit).Set(QStringLiteral("p是否打印"), S(""));
  host.AddRow(QStringLiteral("编辑框"), QStringLiteral("Null"), 1, 1, 1, 1, edit).Set(QStringLiteral("p是否打印"), Variant::Null());
  host.AddRow(QStringLiteral("编辑框"), QStringLiteral("One"), 1, 1, 1, 1, edit).Set(QStringLiteral("p是否打印"), Variant::Long(1));
  host.AddRow(QStringLiteral("按钮"), QStringLiteral("Button"), 1, 1, 1, 1);
  host.Control(QStringLiteral("One"));
  const ComposedPage page = BillPageComposer(host).Compose(printing::kDrawPrt);
  EXPECT_EQ(page.texts.size(), 1u);
  // Compares the whole list, so a lookup for a skipped row would fail here even if it added no
  // item to the page.
  EXPECT_EQ(host.controlLookups, QStringList{QStringLiteral("One")});
}

// FrmPreview is one shared instance, so it is reset on both sides of a test to keep items and
// captions from leaking into the next. Message boxes raised by a run are answered from replies.
class ComposerRuns : public ::testing::Test {
 protected:
  void SetUp() override { FrmPreview::Instance().Reset(); }
  void TearDown() override { FrmPreview::Instance().Reset(); }
  ui::ScriptedReplies replies;
};

TEST_F(ComposerRuns, ACancelledBeforePrintLeavesItsPageEmpty) {
  FakeHost host;
  LineAndMovedEdit(host);
  BillPageComposer composer(host);
  composer.DrawPrtPage1();  // page 0
  host.page = 1;
  host.cancels << QStringLiteral("BeforePrint");
  composer.DrawPrtPage1();  // page 1 cancelled
  host.page = 2;
  // Without this, page 2 would be cancelled as well.
  host.cancels.clear();
  composer.DrawPrtPage1();
  const FrmPreview& preview = FrmPreview::Instance();
  ASSERT_EQ(preview.TextCount(), 2);
  // Items pile up across runs: page 0's text stays first and page 2's follows directly, with no
  // gap left for the cancelled page.
  EXPECT_EQ(preview.TextItems()[0].PageNum, 0);
  EXPECT_EQ(preview.TextItems()[1].PageNum, 2);
  EXPECT_EQ(preview.LineCount(), 2);
  // The hook ran for the cancelled page too, so three runs make three calls.
  EXPECT_EQ(host.calls.count(QStringLiteral("BeforePrint")), 3);
}

TEST_F(ComposerRuns, DrawPrtPageAppendsWithoutAHook) {
  FakeHost host;
  LineAndMovedEdit(host);
  BillPageComposer composer(host);
  composer.DrawPrtPage();
  host.page = 1;
  composer.DrawPrtPage();
  EXPECT_EQ(FrmPreview::Instance().TextCount(), 2);
  EXPECT_EQ(FrmPreview::Instance().TextItems()[1].PageNum, 1);
  EXPECT_TRUE(host.calls.isEmpty());
}

// Items reach the preview only if the whole page composes, so a failure at the second row also
// drops the line from the first.
TEST_F(ComposerRuns, ARowThatCannotBeDrawnLeavesNothingOfTheBillAndNamesTheElement) {
  const struct {
    const char* what;
    // Damages the filled host just before the run; rows[1] is the edit box.
    std::function<void(FakeHost&)> spoil;
    const char* named;
  } cases[] = {
      {"missing control", [](FakeHost& h) { h.controls.erase(QStringLiteral("E")); }, "E"},
      {"text in a number column",
       [](FakeHost& h) { h.rows[1].Set(QStringLiteral("MT4"), S("居中")); }, "居中"},
      {"missing member", [](FakeHost& h) { h.Control(QStringLiteral("E")).members.remove(QStringLiteral("PrtLeft")); },
       "PrtLeft"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // SetUp runs once for the test, not once per case.
    FrmPreview::Instance().Reset();
    FakeHost host;
    LineAndMovedEdit(host);
    c.spoil(host);
    // Each failing run opens a message box, which needs an answer waiting.
    replies.Push(ui::vbOK);
    BillPageComposer(host).DrawPrtPage1();
    EXPECT_EQ(FrmPreview::Instance().TextCount(), 0);
    EXPECT_EQ(FrmPreview::Instance().LineCount(), 0) << "the line before the bad row is not kept";
    ASSERT_FALSE(replies.Requests().isEmpty());
    EXPECT_TRUE(replies.LastRequest().prompt.contains(QString::fromUtf8(c.named))) << replies.LastRequest().prompt.toStdString();
    EXPECT_TRUE(replies.LastRequest().prompt.contains(QStringLiteral("E")));
  }
}

// Unlike a bad row, this fault only warns. 12.34 has four digits but Text holds just "234", so the
// leading 1 has no box and "#" is printed instead of a misleading smaller amount.
TEST_F(ComposerRuns, AnAmountTooLongForItsBoxesIsNamedAndTheBillStillComposes) {
  FakeHost host;
  LineAndMovedEdit(host);
  host.AddRow(QStringLiteral("金额明细"), QStringLiteral("金额"), 20, 50, 60, 12,
              {{"MT2", Variant::Double(0)}, {"M高度", Variant::Double(48)}});
  FakeControl& money = host.Control(QStringLiteral("金额"));
  for (const char* member : {"PrtLeft", "PrtTop", "PrtWidth", "PrtHeight", "PrtChrSpace"})
    money.members[QString::fromUtf8(member)] = Variant::Double(4);
  money.members[QStringLiteral("Value")] = S("12.34");
  money.members[QStringLiteral("max")] = Variant::Double(9);
  money.members[QStringLiteral("Text")] = S("234");
  replies.Push(ui::vbOK);
  BillPageComposer(host).DrawPrtPage();
  ASSERT_EQ(replies.Requests().size(), 1);
  EXPECT_EQ(replies.LastRequest().prompt, QStringLiteral("以下金额的位数超出了金额框的最高位，金额框中打印为“#”：\n金额（12.34）"));
  // One text from the edit box, then three for the amount; index 3 below is therefore the amount's
  // last.
  EXPECT_EQ(FrmPreview::Instance().TextCount(), 1 + 3);
  EXPECT_EQ(FrmPreview::Instance().TextItems()[3].Text, QStringLiteral("#"));
}

TEST_F(ComposerRuns, DrawPrt1CancelledByBeforePrintLeavesThePreviewAsItWas) {
  FakeHost host;
  LineAndMovedEdit(host);
  FrmPreview& preview = FrmPreview::Instance();
  preview.SetCaption(QStringLiteral("打印预览 - 单票打印 - 旧票"));
  // A recognisable old item: the count of 1 and its name afterwards show that the preview was
  // neither cleared nor added to.
  preview.DrawLine(1, 2, 3, 4, 0, 0, 1, false, 0, 0, QStringLiteral("旧"), 0);
  host.cancels << QStringLiteral("BeforePrint");
  bool nowPrint = true;
  BillPageComposer(host).DrawPrt1(nowPrint);
  EXPECT_EQ(preview.Caption(), QStringLiteral("打印预览 - 单票打印 - 旧票"));
  ASSERT_EQ(preview.LineCount(), 1);
  EXPECT_EQ(preview.LineItems()[0].CtlName, QStringLiteral("旧"));
  EXPECT_EQ(host.calls, QStringList{QStringLiteral("BeforePrint")});
}

TEST_F(ComposerRuns, ARequiredElementMissingStopsBeforeThePreview) {
  FakeHost host;
  LineAndMovedEdit(host);
  host.requiredMissing = true;
  bool nowPrint = true;
  BillPageComposer(host).DrawPrt(nowPrint);
  EXPECT_EQ(FrmPreview::Instance().LineCount(), 0);
  // The exact list shows that the check comes before the "BeforePrint" hook, which never gets to
  // run.
  EXPECT_EQ(host.calls, QStringList{QStringLiteral("CheckDate")});
}

}  // namespace
}  // namespace composer_test
