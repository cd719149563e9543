// The bill on screen as one value: how 保存 and the save after printing treat a new bill and a stored
// one, and which number a bill is given. Widget-free: the rule itself, apart from the window.
#include <gtest/gtest.h>

#include <QStringList>

#include "entry/shown_bill.h"

namespace {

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
  bool savedAfterPrinting;
};

TEST(ShownBill, SaveAndTheSaveAfterPrintingFollowTheBillOnScreen) {
  const SaveCase cases[] = {
      {"a new bill is added, 覆盖 not offered, even from the ledger", false, kCorrected, true, true, SaveWay::Add, true},
      {"a new bill beside a list is added and stored after printing", false, kCorrected, false, true, SaveWay::Add, true},
      {"a new bill without a list is added", false, kStoredAs, false, false, SaveWay::Add, true},
      {"a stored bill unchanged is not written again", true, kStoredAs, false, false, SaveWay::Unchanged, false},
      {"nor from the ledger", true, kStoredAs, true, true, SaveWay::Unchanged, false},
      {"a corrected bill from the ledger is written over", true, kCorrected, true, true, SaveWay::Cover, false},
      {"a corrected bill of a list: the clerk chooses, printing stores nothing", true, kCorrected, false, true, SaveWay::AddOrCover, false},
      {"a corrected bill without a list is added as another", true, kCorrected, false, false, SaveWay::Add, true},
  };
  for (const SaveCase& c : cases) {
    const ShownBill shown = c.stored ? Stored() : ShownBill();
    EXPECT_EQ(entry::WayToSave(shown, c.ledger, c.listMode, c.shown), c.way) << c.why;
    EXPECT_EQ(entry::SaveAfterPrinting(shown, c.listMode, c.shown), c.savedAfterPrinting) << c.why;
  }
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
  EXPECT_FALSE(stored.NumbersMoved({{QStringLiteral("票号"), QStringLiteral("0002")}}));
  EXPECT_TRUE(stored.NumbersMoved({{QStringLiteral("票号"), QStringLiteral("0003")}}));
}

}  // namespace
