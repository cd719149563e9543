// The bill on screen as one value: how 保存 and 打印 treat a new bill and a stored one, and when a
// stored bill whose numbers moved on for the next bill is still that stored bill. Widget-free: the rule itself, apart from the window.
#include <gtest/gtest.h>

#include <QHash>
#include <QStringList>

#include "entry/shown_bill.h"

namespace {

using entry::PrintWay;
using entry::SaveWay;
using entry::ShownBill;

const QStringList kStoredAs{"Alpha Co", "300"};  // the elements as the bill was stored
const QStringList kCorrected{"Alpha Co", "30"};
const QHash<QString, QString> kOwnNumber{{QStringLiteral("票号"), QStringLiteral("0002")}};
const QHash<QString, QString> kNextNumber{{QStringLiteral("票号"), QStringLiteral("0003")}};

ShownBill Stored() { return ShownBill::Stored(QStringLiteral("[票据查询_银行支票]"), 2, kOwnNumber, kStoredAs); }

struct SaveCase {
  const char* why;
  bool stored;          // a stored bill on screen (else a new one)
  QStringList shown;    // the elements now
  QHash<QString, QString> numbers;  // what the numbered boxes show
  bool ledger, listMode;
  SaveWay way;
  PrintWay printed;          // with 打印后自动保存票据
  PrintWay printedUnsaving;  // without it
};

TEST(ShownBill, SaveAndTheSaveAfterPrintingFollowTheBillOnScreen) {
  const SaveCase cases[] = {
      {"a new bill is added, 覆盖 not offered, even from the ledger", false, kCorrected, kOwnNumber, true, true, SaveWay::Add,
       PrintWay::Store, PrintWay::PrintUnstored},
      {"a new bill beside a list is added and stored when printed", false, kCorrected, kNextNumber, false, true, SaveWay::Add,
       PrintWay::Store, PrintWay::PrintUnstored},
      {"a new bill without a list is added", false, kStoredAs, kNextNumber, false, false, SaveWay::Add, PrintWay::Store,
       PrintWay::PrintUnstored},
      {"a stored bill unchanged is not written again, and prints as stored", true, kStoredAs, kOwnNumber, false, false,
       SaveWay::Unchanged, PrintWay::Reprint, PrintWay::Reprint},
      {"nor from the ledger", true, kStoredAs, kOwnNumber, true, true, SaveWay::Unchanged, PrintWay::Reprint, PrintWay::Reprint},
      {"a corrected bill from the ledger is written over, before it prints", true, kCorrected, kOwnNumber, true, true,
       SaveWay::Cover, PrintWay::Store, PrintWay::Refuse},
      {"a corrected bill of a list: the clerk chooses, before it prints", true, kCorrected, kOwnNumber, false, true,
       SaveWay::AddOrCover, PrintWay::Store, PrintWay::Refuse},
      {"a list's bill showing another number: the clerk still chooses", true, kCorrected, kNextNumber, false, true,
       SaveWay::AddOrCover, PrintWay::Store, PrintWay::Refuse},
      {"a bill corrected where it was saved, its own number on screen: the clerk chooses, never a second row in silence",
       true, kCorrected, kOwnNumber, false, false, SaveWay::AddOrCover, PrintWay::Store, PrintWay::Refuse},
      {"typed over the bill just saved, the box showing the next number: the next bill, with that number", true,
       kCorrected, kNextNumber, false, false, SaveWay::Add, PrintWay::Store, PrintWay::PrintUnstored},
      {"a bill without numbered boxes shows no number of its own: typed over, it is another bill", true, kCorrected,
       {}, false, false, SaveWay::Add, PrintWay::Store, PrintWay::PrintUnstored},
  };
  for (const SaveCase& c : cases) {
    const ShownBill shown = c.stored ? Stored() : ShownBill();
    EXPECT_EQ(entry::WayToSave(shown, c.ledger, c.listMode, c.shown, c.numbers), c.way) << c.why;
    EXPECT_EQ(entry::WayToPrint(shown, true, c.ledger, c.listMode, c.shown, c.numbers), c.printed) << c.why;
    EXPECT_EQ(entry::WayToPrint(shown, false, c.ledger, c.listMode, c.shown, c.numbers), c.printedUnsaving) << c.why;
  }
}

// After a save the number rule moves the box on for the next bill; the bill standing so is still the
// stored bill (保存 writes nothing, 打印 prints it with its own number), until the clerk changes it:
// typed over while the box shows the next number, it is the next bill; shown with its own number
// again (a reprint, a preview), a change is its correction.
TEST(ShownBill, NumbersMovedOnLeaveTheStoredBill) {
  ShownBill shown = ShownBill::Stored(QStringLiteral("[票据查询_银行支票]"), 3, {{QStringLiteral("票号"), QStringLiteral("0003")}},
                                      {"Bill One", "0003"}, true);
  const QStringList movedOn{"Bill One", "0004"};
  const QHash<QString, QString> next{{QStringLiteral("票号"), QStringLiteral("0004")}};
  const QHash<QString, QString> own{{QStringLiteral("票号"), QStringLiteral("0003")}};
  EXPECT_FALSE(shown.Unchanged(movedOn)) << "not before the rule moved it";
  shown.NumbersMovedOn(movedOn, next);
  EXPECT_TRUE(shown.Unchanged(movedOn));
  EXPECT_TRUE(shown.ShowsNumbersMovedOn(movedOn));
  EXPECT_TRUE(shown.Unchanged({"Bill One", "0003"})) << "its own number shown again";
  EXPECT_FALSE(shown.ShowsNumbersMovedOn({"Bill One", "0003"}));
  EXPECT_FALSE(shown.Unchanged({"Bill Two", "0004"})) << "the next payee typed: another bill";
  EXPECT_EQ(entry::WayToSave(shown, false, false, movedOn, next), SaveWay::Unchanged);
  EXPECT_EQ(entry::WayToPrint(shown, true, false, false, movedOn, next), PrintWay::Reprint);
  EXPECT_EQ(entry::WayToSave(shown, false, false, {"Bill Two", "0004"}, next), SaveWay::Add);
  EXPECT_EQ(entry::WayToPrint(shown, true, false, false, {"Bill Two", "0004"}, next), PrintWay::Store);
  EXPECT_EQ(entry::WayToSave(shown, false, false, {"Bill One Ltd", "0003"}, own), SaveWay::AddOrCover)
      << "reprinted with its own number, then corrected";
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
