// The bill on screen as one value: how 保存 and 打印 treat a new bill and a stored one, and when a
// stored bill whose numbers moved on for the next bill is still that stored bill. Widget-free: the rule itself, apart from the window.
#include <gtest/gtest.h>

#include <QStringList>

#include "entry/shown_bill.h"

namespace {

using entry::PrintWay;
using entry::SaveWay;
using entry::ShownBill;

const QStringList kStoredAs{"Alpha Co", "300"};  // the elements as the bill was stored
const QStringList kCorrected{"Alpha Co", "30"};

ShownBill Stored() { return ShownBill::Stored(QStringLiteral("[票据查询_银行支票]"), 2, {{QStringLiteral("票号"), QStringLiteral("0002")}}, kStoredAs); }

struct SaveCase {
  const char* why;
  bool stored;          // a stored bill on screen (else a new one)
  QStringList shown;    // the elements now
  bool ledger, listMode;
  SaveWay way;
  PrintWay printed;          // with 打印后自动保存票据
  PrintWay printedUnsaving;  // without it
};

TEST(ShownBill, SaveAndTheSaveAfterPrintingFollowTheBillOnScreen) {
  const SaveCase cases[] = {
      {"a new bill is added, 覆盖 not offered, even from the ledger", false, kCorrected, true, true, SaveWay::Add,
       PrintWay::Store, PrintWay::PrintUnstored},
      {"a new bill beside a list is added and stored when printed", false, kCorrected, false, true, SaveWay::Add,
       PrintWay::Store, PrintWay::PrintUnstored},
      {"a new bill without a list is added", false, kStoredAs, false, false, SaveWay::Add, PrintWay::Store,
       PrintWay::PrintUnstored},
      {"a stored bill unchanged is not written again, and prints as stored", true, kStoredAs, false, false,
       SaveWay::Unchanged, PrintWay::Reprint, PrintWay::Reprint},
      {"nor from the ledger", true, kStoredAs, true, true, SaveWay::Unchanged, PrintWay::Reprint, PrintWay::Reprint},
      {"a corrected bill from the ledger is written over, before it prints", true, kCorrected, true, true,
       SaveWay::Cover, PrintWay::Store, PrintWay::Refuse},
      {"a corrected bill of a list: the clerk chooses, before it prints", true, kCorrected, false, true,
       SaveWay::AddOrCover, PrintWay::Store, PrintWay::Refuse},
      {"a corrected bill without a list is added as another", true, kCorrected, false, false, SaveWay::Add,
       PrintWay::Store, PrintWay::PrintUnstored},
  };
  for (const SaveCase& c : cases) {
    const ShownBill shown = c.stored ? Stored() : ShownBill();
    EXPECT_EQ(entry::WayToSave(shown, c.ledger, c.listMode, c.shown), c.way) << c.why;
    EXPECT_EQ(entry::WayToPrint(shown, true, c.ledger, c.listMode, c.shown), c.printed) << c.why;
    EXPECT_EQ(entry::WayToPrint(shown, false, c.ledger, c.listMode, c.shown), c.printedUnsaving) << c.why;
  }
}

// After a save the number rule moves the box on for the next bill; the bill standing so is still the
// stored bill (保存 writes nothing, 打印 prints it with its own number), until the clerk changes it.
TEST(ShownBill, NumbersMovedOnLeaveTheStoredBill) {
  ShownBill shown = ShownBill::Stored(QStringLiteral("[票据查询_银行支票]"), 3, {{QStringLiteral("票号"), QStringLiteral("0003")}},
                                      {"Bill One", "0003"}, true);
  const QStringList movedOn{"Bill One", "0004"};
  EXPECT_FALSE(shown.Unchanged(movedOn)) << "not before the rule moved it";
  shown.NumbersMovedOn(movedOn, {{QStringLiteral("票号"), QStringLiteral("0004")}});
  EXPECT_TRUE(shown.Unchanged(movedOn));
  EXPECT_TRUE(shown.ShowsNumbersMovedOn(movedOn));
  EXPECT_TRUE(shown.Unchanged({"Bill One", "0003"})) << "its own number shown again";
  EXPECT_FALSE(shown.ShowsNumbersMovedOn({"Bill One", "0003"}));
  EXPECT_FALSE(shown.Unchanged({"Bill Two", "0004"})) << "the next payee typed: another bill";
  EXPECT_EQ(entry::WayToSave(shown, false, false, movedOn), SaveWay::Unchanged);
  EXPECT_EQ(entry::WayToPrint(shown, true, false, false, movedOn), PrintWay::Reprint);
  EXPECT_EQ(entry::WayToPrint(shown, true, false, false, {"Bill Two", "0004"}), PrintWay::Store);
  // Corrected and written over (覆盖): the bill keeps its own number, not the one for the next bill.
  EXPECT_EQ(shown.NumberToCover(QStringLiteral("票号"), QStringLiteral("0004")), QStringLiteral("0003"));
  EXPECT_EQ(shown.NumberToCover(QStringLiteral("票号"), QStringLiteral("0009")), QStringLiteral("0009")) << "a number typed";
}

TEST(ShownBill, ATableAndIdOnlyForAStoredBill) {
  const ShownBill fresh;
  EXPECT_TRUE(fresh.IsNew());
  EXPECT_EQ(fresh.Id(), 0);
  EXPECT_TRUE(fresh.StoredNumber(QStringLiteral("票号")).isEmpty());
  EXPECT_FALSE(fresh.JustAdded());
  const ShownBill stored = Stored();
  EXPECT_FALSE(stored.IsNew());
  EXPECT_EQ(stored.Table(), QStringLiteral("[票据查询_银行支票]"));
  EXPECT_EQ(stored.Id(), 2);
  EXPECT_EQ(stored.StoredNumber(QStringLiteral("票号")), QStringLiteral("0002"));
  EXPECT_FALSE(stored.JustAdded()) << "shown from a list, not added by the window";
}

}  // namespace
