// Walking, counting and positioning a recordset whose view has rows filtered, sorted,
// deleted, added, reached by bookmark or changed through a clone.

#include <gtest/gtest.h>

#include <functional>

#include "platform/data/data_test_support.h"
#include "platform/data/jet_types.h"

namespace data {
namespace {

using automation::Variant;

// A recordset made in memory with rows n = 1 … 10, at its first row.
std::shared_ptr<Recordset> TenRows() {
  auto rs = Recordset::Create();
  rs->Fields().Append(QStringLiteral("n"), AdoType::Integer);
  rs->Open();
  for (int n = 1; n <= 10; ++n) rs->AddNew(QStringList{QStringLiteral("n")}, {Variant::Long(n)});
  // Settles the ten adds, so that they no longer count as pending. The group filter below then
  // shows just the rows a case deletes, and CancelBatch leaves the ten in place.
  rs->UpdateBatch();
  rs->MoveFirst();
  return rs;
}

// Reads the current row, so the recordset must stand on one: at Bof or Eof reading a value throws.
long N(Recordset& rs) { return rs.Fields()[QStringLiteral("n")].Value().toLong(); }

// Goes to the row holding n (searching from the first).
void GoTo(Recordset& rs, int n) { rs.Find(QStringLiteral("n = %1").arg(n), 0, adSearchForward, Variant::Long(adBookmarkFirst)); }

// Collects n in view order, so the filter and sort in force decide what is seen. It gives up the
// current position and ends at Eof.
std::vector<long> WalkForward(Recordset& rs) {
  std::vector<long> seen;
  for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) seen.push_back(N(rs));
  return seen;
}

// The mirror of WalkForward: starts at the last row and ends at Bof.
std::vector<long> WalkBackward(Recordset& rs) {
  std::vector<long> seen;
  for (rs.MoveLast(); !rs.Bof(); rs.MovePrevious()) seen.push_back(N(rs));
  return seen;
}

// One change to the ten rows and what the view must look like after it. The count must equal the
// length of forward, since the test indexes forward by every position up to the count.
struct Case {
  const char* name;
  std::function<void(Recordset&)> change;  // leaves the recordset on a row
  long count;
  long position;  // AbsolutePosition where the change left it
  std::vector<long> forward;
};

class Positions : public ::testing::TestWithParam<Case> {};

TEST_P(Positions, CountWalkAndPositionAgree) {
  const Case& c = GetParam();
  auto rs = TenRows();
  c.change(*rs);
  // Position is checked before the walks, because they move the recordset away from where the
  // change left it.
  EXPECT_EQ(rs->AbsolutePosition(), c.position);
  EXPECT_EQ(rs->RecordCount(), c.count);
  EXPECT_EQ(WalkForward(*rs), c.forward);
  EXPECT_TRUE(rs->Eof());
  // With no visible rows there is no end to stand at, so the position is unknown rather than Eof.
  EXPECT_EQ(rs->AbsolutePosition(), c.count == 0 ? adPosUnknown : adPosEOF);
  std::vector<long> backward = c.forward;
  std::reverse(backward.begin(), backward.end());
  EXPECT_EQ(WalkBackward(*rs), backward);
  EXPECT_TRUE(rs->Bof());
  // Every visible row is reached by its position, and reports it.
  for (long p = 1; p <= c.count; ++p) {
    rs->SetAbsolutePosition(p);
    EXPECT_EQ(N(*rs), c.forward[size_t(p - 1)]) << "position " << p;
    EXPECT_EQ(rs->AbsolutePosition(), p);
  }
  // One past the last row is refused; for an empty view that is already position 1.
  EXPECT_THROW(rs->SetAbsolutePosition(c.count + 1), DataError);
}

INSTANTIATE_TEST_SUITE_P(
    Recordset, Positions,
    ::testing::Values(
        Case{"Nothing", [](Recordset& rs) { rs.Move(3); }, 10, 4, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
        Case{"Filter", [](Recordset& rs) { rs.SetFilter(Variant("n > 3 AND n <= 7")); }, 4, 1, {4, 5, 6, 7}},
        Case{"FilterMatchingNothing", [](Recordset& rs) { rs.SetFilter(Variant("n > 30")); }, 0, adPosUnknown, {}},
        Case{"Sort", [](Recordset& rs) { GoTo(rs, 8); rs.SetSort(QStringLiteral("n DESC")); }, 10, 3,
             {10, 9, 8, 7, 6, 5, 4, 3, 2, 1}},
        Case{"DeleteKeepsTheDeletedRowCurrentUntilAMove",
             [](Recordset& rs) {
               GoTo(rs, 2);
               rs.Delete();
               // The second delete leaves the deleted row 5 current. Rows 1, 3 and 4 are still
               // ahead of it, so it reports position 4, the place row 6 now has.
               GoTo(rs, 5);
               rs.Delete();
             },
             8, 4, {1, 3, 4, 6, 7, 8, 9, 10}},
        Case{"DeleteThenMoveSkipsDeletedRows",
             [](Recordset& rs) {
               for (int n : {3, 4, 5}) {
                 GoTo(rs, n);
                 rs.Delete();
               }
               GoTo(rs, 2);
               rs.Move(2);  // over the three deleted rows: 6, then 7
             },
             7, 4, {1, 2, 6, 7, 8, 9, 10}},
        Case{"DeleteUnderFilterAndSort",
             [](Recordset& rs) {
               rs.SetFilter(Variant("n >= 4"));
               rs.SetSort(QStringLiteral("n DESC"));
               // The view runs 10, 9, 8, 7 and so on; with 7 deleted, the row before it is 8, at
               // position 3.
               GoTo(rs, 7);
               rs.Delete();
               rs.MovePrevious();
             },
             6, 3, {10, 9, 8, 6, 5, 4}},
        Case{"PendingDeletesShownByTheGroupFilter",
             [](Recordset& rs) {
               for (int n : {2, 9}) {
                 GoTo(rs, n);
                 rs.Delete();
               }
               // Here deleted rows are visible: the filter shows them because their deletion has
               // not been saved yet.
               rs.SetFilter(Variant::Long(adFilterPendingRecords));
             },
             2, 1, {2, 9}},
        Case{"AddNew",
             [](Recordset& rs) {
               rs.AddNew(QStringList{QStringLiteral("n")}, {Variant::Long(11)});
               rs.AddNew(QStringList{QStringLiteral("n")}, {Variant::Long(12)});
             },
             12, 12, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}},
        Case{"AddNewAfterADelete",
             [](Recordset& rs) {
               GoTo(rs, 1);
               rs.Delete();
               // The new row becomes current at the end of the view: nine rows are left after the
               // delete, so it is the tenth.
               rs.AddNew(QStringList{QStringLiteral("n")}, {Variant::Long(11)});
             },
             10, 10, {2, 3, 4, 5, 6, 7, 8, 9, 10, 11}},
        Case{"CancelledAddNew",
             [](Recordset& rs) {
               rs.AddNew();
               // Giving up the new row lands on the last row, 10, and not on row 1 where the
               // recordset stood before AddNew.
               rs.CancelUpdate();
             },
             10, 10, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
        Case{"Bookmark",
             [](Recordset& rs) {
               rs.SetSort(QStringLiteral("n DESC"));
               GoTo(rs, 7);
               // In descending order 7 is the fourth row. The bookmark must bring the recordset
               // back there from the last row.
               const Variant mark = rs.Bookmark();
               rs.MoveLast();
               rs.SetBookmark(mark);
             },
             10, 4, {10, 9, 8, 7, 6, 5, 4, 3, 2, 1}},
        Case{"MoveFromABookmark",
             [](Recordset& rs) {
               GoTo(rs, 3);
               const Variant mark = rs.Bookmark();
               GoTo(rs, 4);
               rs.Delete();
               // The move counts from the bookmarked row 3, not from the deleted row 4 that is
               // current. It ends on 6, fifth of 1, 2, 3, 5, 6.
               rs.Move(2, mark);  // 5, then 6
             },
             9, 5, {1, 2, 3, 5, 6, 7, 8, 9, 10}},
        Case{"DeleteThroughAClone",
             [](Recordset& rs) {
               GoTo(rs, 6);
               auto clone = rs.Clone();
               clone->SetFilter(Variant("n = 3 OR n = 8"));
               // Deletes the rows the clone's filter shows, 3 and 8. The first recordset keeps its
               // own view and stays on 6, which moves up from position 6 to 5 because one of the
               // deleted rows was ahead of it.
               clone->Delete(adAffectGroup);
             },
             8, 5, {1, 2, 4, 5, 6, 7, 9, 10}},
        Case{"CancelBatchBringsDeletedRowsBack",
             [](Recordset& rs) {
               for (int n : {1, 10}) {
                 GoTo(rs, n);
                 rs.Delete();
               }
               rs.CancelBatch();
               GoTo(rs, 10);
             },
             10, 10, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

TEST(RecordsetPositions, BookmarksCompareByPlaceInTheView) {
  auto rs = TenRows();
  GoTo(*rs, 2);
  const Variant two = rs->Bookmark();
  GoTo(*rs, 9);
  const Variant nine = rs->Bookmark();
  EXPECT_EQ(rs->CompareBookmarks(two, nine), 0);  // less than
  rs->SetSort(QStringLiteral("n DESC"));
  EXPECT_EQ(rs->CompareBookmarks(two, nine), 2);  // greater than
  EXPECT_EQ(rs->CompareBookmarks(nine, nine), 1);
  // Row 2 leaves the view, so its bookmark can be neither compared nor gone to; 999 is the
  // bookmark of no row.
  rs->SetFilter(Variant("n > 5"));
  EXPECT_EQ(rs->CompareBookmarks(two, nine), 3);  // not comparable: filtered out
  EXPECT_THROW(rs->SetBookmark(two), DataError);
  EXPECT_THROW(rs->SetBookmark(Variant::Double(999)), DataError);
}

TEST(RecordsetPositions, MovesPastTheEndsStopAtBofAndEof) {
  auto rs = TenRows();
  GoTo(*rs, 8);
  // From 8 the move passes 9 and 10 and stops at Eof without an error. A further step from there
  // is what throws.
  rs->Move(5);
  EXPECT_TRUE(rs->Eof());
  EXPECT_THROW(rs->MoveNext(), DataError);
  // Eof counts as the place after the last row, so three back is 10, 9, 8.
  rs->Move(-3);
  EXPECT_EQ(N(*rs), 8);
  rs->Move(-20);
  EXPECT_TRUE(rs->Bof());
  EXPECT_THROW(rs->MovePrevious(), DataError);
  // Bof is likewise the place before the first row, so one step on is row 1.
  rs->Move(1);
  EXPECT_EQ(N(*rs), 1);
}

}  // namespace
}  // namespace data
