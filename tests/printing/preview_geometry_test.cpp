/*
 * The arithmetic behind the preview and the printed page is checked without a window or a printer:
 * zoom factors, the shift of a bill on its sheet, whether a form fits a sheet, and the division of
 * a report into pages. Most tests run a table of worked values through one function. Paginate also
 * writes its results into the headers and cells it is given, so those tests read the page numbers
 * from the same vectors they passed in.
 */
#include <gtest/gtest.h>

#include "printing/preview_geometry.h"

namespace {

using printing::DrawCellItem;
using printing::DrawColHeaderItem;

// The view is in twips and the page in millimetres. The expected values fit a border of 1200
// twips: A4 is 16838 twips high, and (7000 - 1200) / 16838 = 0.3445, while the width alone would
// allow 0.655. For a 1000 x 900 view that difference is negative, hence the minimum zoom.
struct FitCase {
  const char* what;
  double viewW, viewH, pageW, pageH, zoom;
};

class FitZoomCases : public ::testing::TestWithParam<FitCase> {};

TEST_P(FitZoomCases, FitsThePageIntoTheView) {
  const FitCase& c = GetParam();
  EXPECT_NEAR(printing::FitZoom(c.viewW, c.viewH, c.pageW, c.pageH), c.zoom, 0.005) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    WorkedValues, FitZoomCases,
    ::testing::Values(FitCase{"A4 in a 9000 x 7000 view: the height limits", 9000, 7000, 210, 297, 0.3445},
                      FitCase{"a small page is enlarged", 20000, 20000, 100, 50, 3.32},
                      FitCase{"a view under 1200 twips keeps a zoom above 0", 1000, 900, 210, 297,
                              printing::kMinimumZoom}));

TEST(PageWidthZoom, FillsTheViewWidth) {
  // 200 mm is 11338.6 twips, and (12000 - 1200) / 11338.6 = 0.9525. The next check uses a view
  // narrower than those 1200 twips, which must still give a zoom above 0.
  EXPECT_NEAR(printing::PageWidthZoom(12000, 200), 0.9525, 0.0001);
  EXPECT_GT(printing::PageWidthZoom(800, 200), 0);
}

// A zoom between two steps goes to the nearest one in the direction asked: 0.6 goes in to 0.75 and
// out to 0.5. Beyond the ends nothing is forced back: 3 stays 3 on zooming in and 0.1 stays 0.1 on
// zooming out.
struct StepCase {
  double from, in, out;
};

class ZoomSteps : public ::testing::TestWithParam<StepCase> {};

TEST_P(ZoomSteps, MoveOneStepOfTheLadder) {
  EXPECT_DOUBLE_EQ(printing::ZoomIn(GetParam().from), GetParam().in) << GetParam().from;
  EXPECT_DOUBLE_EQ(printing::ZoomOut(GetParam().from), GetParam().out) << GetParam().from;
}

INSTANTIATE_TEST_SUITE_P(Ladder, ZoomSteps,
                         ::testing::Values(StepCase{0.6, 0.75, 0.5}, StepCase{2, 2, 1.5}, StepCase{0.25, 0.5, 0.25},
                                           StepCase{3, 3, 2}, StepCase{0.1, 0.25, 0.1}, StepCase{1, 1.5, 0.75}));

TEST(ZoomPane, ShowsTheZoomAsAWholePercentage) {
  EXPECT_EQ(printing::ZoomPaneText(0.75), QStringLiteral("显示比例:75%"));
  EXPECT_EQ(printing::ZoomPaneText(1.5), QStringLiteral("显示比例:150%"));
}

// The shift is what A4's 210 mm leaves beside the page height: 210 - 100 = 110 for 靠左, negative
// when the page is higher, as in 210 - 297 = -87. 居中 takes half, rounded to a whole number with
// halves to even: 57.25 gives 57, 57.75 gives 58 and 54.5 gives 54. The optional keeps "no shift"
// apart from the real shift of 0 for 靠右.
struct ShiftCase {
  const char* feed;
  double pageHeight;
  std::optional<int> shift;
};

class SidewaysShifts : public ::testing::TestWithParam<ShiftCase> {};

TEST_P(SidewaysShifts, FollowTheFeedPosition) {
  EXPECT_EQ(printing::SidewaysShift(QString::fromUtf8(GetParam().feed), GetParam().pageHeight), GetParam().shift)
      << GetParam().feed << " " << GetParam().pageHeight;
}

INSTANTIATE_TEST_SUITE_P(
    WorkedValues, SidewaysShifts,
    ::testing::Values(ShiftCase{"靠左", 100, 110}, ShiftCase{"居中", 95.5, 57}, ShiftCase{"居中", 94.5, 58},
                      ShiftCase{"居中", 101, 54}, ShiftCase{"靠左", 297, -87}, ShiftCase{"靠右", 100, 0},
                      ShiftCase{"", 100, std::nullopt}));

struct OffsetCase {
  const char* shows;
  double right, down, schemeLeft, schemeTop, feedShift;
  bool turned;
  double left, top;
};

// The scheme's correction is the printer's, measured on the upright calibration page: 10 − 左边距 to
// the sheet's right, 10 − 顶边距 toward its bottom. A sideways bill's page is turned a quarter turn
// counter-clockwise onto the sheet (its right is the sheet's top, its down the sheet's right), so
// there the same move on the sheet is 顶边距 − 10 to the page's right and 10 − 左边距 down it; the
// feed position's shift comes besides.
TEST(SheetOffsets, MoveTheBillOnTheSheetAsTheUprightCalibrationPageAsks) {
  // First row: left is 2 + 10 - 14 = -2 and top is 3 + 10 - 8 = 5. Second row, turned: left is 4 +
  // 8 - 10 = 2 and top is 3 + 10 - 14 + 110 = 109. In the rows labelled 13.5/7 the top value is
  // named first, although schemeLeft comes before schemeTop in the struct.
  const OffsetCase cases[] = {
      {"upright, calibration lines measured at 14 and 8", 2, 3, 14, 8, 0, false, -2, 5},
      {"sideways 靠左 on A4, page 100 high: 2 up the sheet, 4 left", 4, 3, 14, 8, 110, true, 2, 109},
      {"a scheme of 0/0 moves 10 right and 10 down the sheet: 10 down and 10 left on a turned page", 0, 0, 0, 0, 65,
       true, -10, 75},
      {"at 10/10 the shift alone, upright", 1.5, 2.5, 10, 10, 0, false, 1.5, 2.5},
      {"at 10/10 the shift alone, sideways", 1.5, 2.5, 10, 10, 65, true, 1.5, 67.5},
      {"13.5/7 upright: 3 to the sheet's right, 3.5 toward its top", 0, 0, 7, 13.5, 0, false, 3, -3.5},
      {"13.5/7 sideways: 3 to the sheet's right, 3.5 toward its top", 0, 0, 7, 13.5, 0, true, 3.5, 3},
  };
  for (const OffsetCase& c : cases) {
    const printing::SheetOffsets offsets =
        printing::BillSheetOffsets(c.right, c.down, c.schemeLeft, c.schemeTop, c.feedShift, c.turned);
    EXPECT_DOUBLE_EQ(offsets.left, c.left) << c.shows;
    EXPECT_DOUBLE_EQ(offsets.top, c.top) << c.shows;
  }
}

struct PaperFitCase {
  double formWidth, formHeight, sheetWidth, sheetHeight;
  bool fits;
};

// A scan of 2,490 px at 300 dpi is 210.8 mm: a printer takes that on A4 as it takes A4.
TEST(PaperFit, AFormUpToTwoMillimetresPastItsSheetFits) {
  // Each side is compared by itself and the limit is included: 212 on 210 fits, 212.1 does not.
  // The form is not turned to make it fit, so 240 x 80 fits the sheet lying 297 wide but not the
  // one standing 210 wide.
  const PaperFitCase cases[] = {
      {210, 297, 210, 297, true},   {210.8, 297, 210, 297, true}, {212, 297, 210, 297, true},
      {212.1, 297, 210, 297, false}, {210, 299, 210, 297, true},  {210, 299.5, 210, 297, false},
      {240, 80, 297, 210, true},    {240, 80, 210, 297, false},
  };
  for (const PaperFitCase& c : cases)
    EXPECT_EQ(printing::FormFitsSheet(QSizeF(c.formWidth, c.formHeight), QSizeF(c.sheetWidth, c.sheetHeight)), c.fits)
        << c.formWidth << "×" << c.formHeight << " on " << c.sheetWidth << "×" << c.sheetHeight;
}

// Changes just the row height; the other measures are the defaults of ReportPageSetup.
printing::ReportPageSetup A4(double rowTwips = 300) {
  printing::ReportPageSetup setup;
  setup.rowHeightTwips = rowTwips;
  return setup;
}

TEST(ReportPagination, A4WithTenMillimetreMarginsHolds46RowsOf300Twips) {
  EXPECT_EQ(printing::RowsPerPage(A4()), 46);
}

TEST(ReportPagination, HundredRowsInTwoBandsMakeSixPagesRowBandFirst) {
  // Together the columns need 12000 twips, more than the 10658 a band holds, so each gets its own
  // band. The 100 rows fall into blocks of 46, 46 and 8, and 3 blocks x 2 bands make 6 pages.
  std::vector<DrawColHeaderItem> headers = {{QStringLiteral("日期"), 6000, 0}, {QStringLiteral("金额"), 6000, 0}};
  std::vector<DrawCellItem> cells;
  for (long col = 0; col < 2; ++col)
    for (long row = 0; row < 100; ++row) cells.push_back({QString::number(row), row, col, 0, 0});
  EXPECT_EQ(printing::Paginate(A4(), headers, cells), 6);
  EXPECT_EQ(headers[0].PageNum, 0);
  EXPECT_EQ(headers[1].PageNum, 1);
  struct Expect {
    long row, col, page;
  };
  // The page is the row block times 2 plus the band: row 91 in column 1 is in block 1, so 1 x 2 +
  // 1 = 3. The cells were added column by column, hence the index col * 100 + row.
  for (const Expect e : {Expect{0, 0, 0}, Expect{45, 1, 1}, Expect{46, 0, 2}, Expect{91, 1, 3}, Expect{92, 0, 4},
                         Expect{99, 1, 5}})
    EXPECT_EQ(cells[e.col * 100 + e.row].PageNum, e.page) << e.row << "," << e.col;
}

TEST(ReportPagination, AWidthEqualToTheLimitStaysInOneBand) {
  const double limit = 188 * 1440 / 25.4;  // 190 mm printable, less 2
  std::vector<DrawColHeaderItem> headers = {{QStringLiteral("A"), limit / 2, 0}, {QStringLiteral("B"), limit / 2, 0}};
  std::vector<DrawCellItem> cells = {{QStringLiteral("1"), 0, 1, 0, 0}};
  EXPECT_EQ(printing::Paginate(A4(), headers, cells), 1);
  // One twip past the limit moves the second column to a new band. The same vectors are paginated
  // again, so the earlier page numbers must be overwritten.
  headers[1].ColWidth += 1;
  EXPECT_EQ(printing::Paginate(A4(), headers, cells), 2);
  EXPECT_EQ(headers[1].PageNum, 1);
}

TEST(ReportPagination, AColumnWiderThanABandGetsABandOfItsOwn) {
  std::vector<DrawColHeaderItem> headers = {
      {QStringLiteral("A"), 2000, 0}, {QStringLiteral("备注"), 20000, 0}, {QStringLiteral("C"), 2000, 0}};
  // The one cell lies in the third column, yet three pages are counted: the bands come from the
  // headers, even where a band has no cell.
  std::vector<DrawCellItem> cells = {{QStringLiteral("x"), 0, 2, 0, 0}};
  EXPECT_EQ(printing::Paginate(A4(), headers, cells), 3);
  EXPECT_EQ(headers[0].PageNum, 0);
  EXPECT_EQ(headers[1].PageNum, 1);
  EXPECT_EQ(headers[2].PageNum, 2);
}

TEST(ReportPagination, NoRoomForARowIsReportedNotDividedByZero) {
  std::vector<DrawColHeaderItem> headers = {{QStringLiteral("A"), 2000, 0}};
  std::vector<DrawCellItem> cells = {{QStringLiteral("x"), 0, 0, 0, 0}};
  EXPECT_EQ(printing::Paginate(A4(10), headers, cells), std::nullopt);  // rounds to 0 mm
  printing::ReportPageSetup tall = A4();
  // These margins leave 37 mm of the 297. That would hold several rows of 300 twips (5.3 mm), so
  // the result shows that more than the margins is taken off the height.
  tall.top = 130;
  tall.bottom = 130;
  EXPECT_EQ(printing::Paginate(tall, headers, cells), std::nullopt);
}

}  // namespace
