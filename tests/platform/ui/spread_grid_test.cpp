/*
 * Works a SpreadGrid through its own calls and through simulated mouse and keys, and checks the
 * texts, geometry, signals and bound records that result. Grid calls take the column before the
 * row and count from 1, with 0 for the headers and -1 for a whole column, row or sheet; the Qt
 * model takes the row first and counts from 0. SetSheet picks the sheet that calls address,
 * SetActiveSheet the one on show. Lengths are in twips, 15 to a pixel here. The Grid fixture shows
 * the widget first, because clicks and editors need laid-out cells.
 */
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include "platform/data/jet_types.h"
#include "platform/data/recordset.h"
#include "platform/ui/cell_model.h"
#include "platform/ui/scripted_replies.h"
#include "platform/ui/spread_grid.h"
#include "platform/ui/spread_grid_tabs.h"
#include "platform/ui/workbook.h"
#include "support/memory_cap.h"

namespace {

using ui::SpreadGrid;

// A column number counted from 1 and the letters expected for it.
struct LetterCase {
  int col;
  const char* letters;
};

class ColumnLettersTest : public ::testing::TestWithParam<LetterCase> {};

TEST_P(ColumnLettersTest, NamesColumnsAsTheSpreadsheetDoes) {
  EXPECT_EQ(ui::ColumnLetters(GetParam().col), QString::fromLatin1(GetParam().letters));
}

// The cases sit on both sides of each change in length: 26 is Z and 27 is AA, 702 is ZZ and 703 is
// AAA. For 16384 the sum is 24*676 + 6*26 + 4, which gives X, F, D; there is no digit for zero.
INSTANTIATE_TEST_SUITE_P(Letters, ColumnLettersTest,
                         ::testing::Values(LetterCase{1, "A"}, LetterCase{26, "Z"}, LetterCase{27, "AA"},
                                           LetterCase{52, "AZ"}, LetterCase{53, "BA"}, LetterCase{702, "ZZ"},
                                           LetterCase{703, "AAA"}, LetterCase{16384, "XFD"}));

// A shown grid of one sheet with `rows` × `cols` cells.
struct Grid {
  Grid(int rows, int cols) {
    grid.SetMaxCols(cols);
    grid.SetMaxRows(rows);
    grid.resize(500, 300);
    grid.show();
    // An ASSERT cannot be used in a constructor, so a window that fails to appear is recorded as a
    // failure and the test runs on.
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&grid));
  }
  // Turns the grid's (column, row) from 1 into the model's (row, column) from 0; mixing up the two
  // orders would go unnoticed on square sheets.
  QModelIndex Index(int col, int row) const { return grid.View()->model()->index(row - 1, col - 1); }
  // The point is in viewport coordinates, so a cell has to be scrolled into view before it can be
  // clicked.
  QPoint Center(int col, int row) const { return grid.View()->visualRect(Index(col, row)).center(); }
  void DoubleClick(int col, int row) {
    QTest::mouseClick(grid.View()->viewport(), Qt::LeftButton, {}, Center(col, row));
    QTest::mouseDClick(grid.View()->viewport(), Qt::LeftButton, {}, Center(col, row));
  }
  // Types a text into a cell as a user does: double-click, type, Enter.
  void Type(int col, int row, const QString& text) {
    DoubleClick(col, row);
    // The view parents an open editor to its viewport, which is why the search starts there.
    auto* edit = grid.View()->viewport()->findChild<QLineEdit*>();

    // A failed ASSERT returns from Type alone; the calling test goes on and its own checks fail
    // next.
    ASSERT_NE(edit, nullptr);
    // Typing replaces the selection, so the cell ends up with just the new text.
    edit->selectAll();
    QTest::keyClicks(edit, text);
    QTest::keyClick(edit, Qt::Key_Return);
    QCoreApplication::processEvents();  // the view commits the editor's text after the key
  }
  SpreadGrid grid;
};

TEST(SpreadGridTest, EveryReadAndWriteAddressesTheCurrentSheetNotTheSheetOnShow) {
  Grid g(3, 2);
  g.grid.SetSheetCount(2);
  // From here the calls address sheet 2 while sheet 1 stays on show, so the view keeps its 3 rows
  // although sheet 2 grows to 5.
  g.grid.SetSheet(2);
  g.grid.SetMaxCols(4);
  g.grid.SetMaxRows(5);
  g.grid.SetText(4, 5, QStringLiteral("乙"));
  EXPECT_EQ(g.grid.ActiveSheet(), 1) << "the sheet on show stays";
  EXPECT_EQ(g.grid.View()->model()->rowCount(), 3);
  // DataRowCnt is the number of the last row with a text, not how many rows have one: a single
  // text in row 5 gives 5.
  EXPECT_EQ(g.grid.DataRowCnt(), 5);
  EXPECT_EQ(g.grid.DataColCnt(), 4);
  g.grid.SetSheet(1);
  EXPECT_EQ(g.grid.MaxCols(), 2);
  EXPECT_EQ(g.grid.Text(4, 5), QString()) << "outside the sheet reads empty";
  EXPECT_EQ(g.grid.DataRowCnt(), 0);
  g.grid.SetActiveSheet(2);
  EXPECT_EQ(g.grid.View()->model()->rowCount(), 5);
  // Model index (4, 3) is row 5, column 4, where the text went while the sheet was not on show.
  EXPECT_EQ(g.grid.View()->model()->index(4, 3).data().toString(), QStringLiteral("乙"));
}

TEST(SpreadGridTest, HeadersShowTheirTextOrTheColumnLetters) {
  Grid g(2, 3);
  // Row 0 holds the column titles, so this one belongs to column 2, which is header section 1.
  g.grid.SetText(2, 0, QStringLiteral("金额"));
  const QAbstractItemModel* model = g.grid.View()->model();
  EXPECT_EQ(model->headerData(0, Qt::Horizontal).toString(), QStringLiteral("A"));
  EXPECT_EQ(model->headerData(1, Qt::Horizontal).toString(), QStringLiteral("金额"));
  EXPECT_EQ(model->headerData(1, Qt::Vertical).toString(), QStringLiteral("2"));
  EXPECT_EQ(g.grid.Text(1, 0), QString()) << "the letters are only shown";
  g.grid.SetText(0, 2, QStringLiteral("账存差额"));
  EXPECT_EQ(model->headerData(1, Qt::Vertical).toString(), QStringLiteral("账存差额")) << "a row title in column 0";
  EXPECT_EQ(model->headerData(0, Qt::Vertical).toString(), QStringLiteral("1"));
}

TEST(SpreadGridTest, DeletingARowMovesTheRowsBelowUpAndKeepsMaxRows) {
  Grid g(4, 1);
  for (int r = 1; r <= 4; ++r) g.grid.SetText(1, r, QString::number(r));
  // Rows 1, 2, 3, 4 become 1, 3, 4 and an empty one: the row count stays at 4 while the last
  // filled row drops to 3.
  g.grid.DeleteRows(2, 1);
  EXPECT_EQ(g.grid.MaxRows(), 4);
  EXPECT_EQ(g.grid.Text(1, 2), QStringLiteral("3"));
  EXPECT_EQ(g.grid.Text(1, 4), QString());
  EXPECT_EQ(g.grid.DataRowCnt(), 3);
  // Inserting does raise the row count, from 4 to 6, and the old row 1 ends up in row 3.
  g.grid.InsertRows(1, 2);
  EXPECT_EQ(g.grid.MaxRows(), 6);
  EXPECT_EQ(g.grid.Text(1, 3), QStringLiteral("1"));
}

// The import wizard takes a sheet's title row off a sheet of a hundred thousand rows: the grid
// keeps one copy of its cells on the way, not two.
TEST(SpreadGridTest, DeletingTheTitleRowOfALargeSheetTakesLittleMemory) {
  if (!test_support::kMemoryGrowthIsMeasured) GTEST_SKIP() << "memory growth is not measured here";
  constexpr int kRows = 100000, kCols = 10;
  SpreadGrid grid;
  grid.SetMaxCols(kCols);
  grid.SetMaxRows(kRows);
  for (int r = 1; r <= kRows; ++r)
    for (int c = 1; c <= kCols; ++c) grid.SetText(c, r, QStringLiteral("第%1行").arg(r));
  // Taken once the cells are filled, so that the growth measured is that of DeleteRows alone.
  const qint64 before = test_support::ProcessStatus("VmRSS");
  QFile refs(QStringLiteral("/proc/self/clear_refs"));
  // On Linux, writing 5 to clear_refs sets the peak resident size back to the present one. Without
  // it the peak could date from filling the sheet.
  if (refs.open(QIODevice::WriteOnly)) refs.write("5");
  refs.close();
  grid.DeleteRows(1, 1);
  // The peak also catches a copy that was made and freed again within DeleteRows; the resident
  // size afterwards could miss it.
  const qint64 grown = test_support::ProcessStatus("VmHWM") - before;
  EXPECT_EQ(grid.Text(1, 1), QStringLiteral("第2行"));
  // Row 100000 has moved up to row 99999 with its text, leaving the last row empty.
  EXPECT_EQ(grid.Text(kCols, kRows - 1), QStringLiteral("第%1行").arg(kRows));
  EXPECT_EQ(grid.Text(1, kRows), QString());
  ASSERT_GT(before, 0) << "/proc/self/status gives the resident size";
  // A million cells index at about twenty bytes each: a copy of the index would be 20 MB.
  EXPECT_LT(grown, 4 << 20) << "grew by " << grown / 1024 << " KiB";
}

TEST(SpreadGridTest, GeometryIsInTwipsAndKeptPerSheet) {
  Grid g(3, 3);
  g.grid.SetColWidth(2, 1500);
  // Row -1 sets the height for all rows, and row 2 then gets its own. In the other order this call
  // might decide row 2 as well.
  g.grid.SetRowHeight(-1, 450);
  g.grid.SetRowHeight(2, 600);
  g.grid.SetColHidden(3, true);
  // 1500 twips / 15 = 100 pixels; in the same way 450 gives 30 and 600 gives 40.
  EXPECT_EQ(g.grid.View()->columnWidth(1), 100);
  EXPECT_EQ(g.grid.View()->rowHeight(0), 30);
  EXPECT_EQ(g.grid.View()->rowHeight(1), 40);
  EXPECT_TRUE(g.grid.View()->isColumnHidden(2));
  EXPECT_EQ(g.grid.ColWidth(2), 1500);
  EXPECT_EQ(g.grid.RowHeight(3), 450);
  g.grid.SetSheetCount(2);
  g.grid.SetActiveSheet(2);
  EXPECT_FALSE(g.grid.View()->isColumnHidden(2)) << "the second sheet has its own geometry";
  // Going back to sheet 1 must lay out its hidden column and its width again, as the one view
  // serves both sheets.
  g.grid.SetActiveSheet(1);
  EXPECT_TRUE(g.grid.View()->isColumnHidden(2));
  EXPECT_EQ(g.grid.View()->columnWidth(1), 100);
}

// A report set column by column lays the views out once, as the last hold ends (nested holds
// wait for the outer one); the geometry read meanwhile is the sheet's own, as set.
TEST(SpreadGridTest, HeldGeometryIsLaidOutWhenTheLastHoldEnds) {
  Grid g(3, 3);
  {
    // A hold lasts as long as its scope, so the braces of this test decide when the layout
    // happens.
    const SpreadGrid::LayoutHold outer(g.grid);
    {
      const SpreadGrid::LayoutHold inner(g.grid);
      g.grid.SetColWidth(2, 1500);
      g.grid.SetColHidden(3, true);
      g.grid.SetRowHeight(2, 600);
    }
    // The inner hold has ended but the outer one has not: the sheet already answers with the new
    // width while the view still shows the old layout.
    EXPECT_EQ(g.grid.ColWidth(2), 1500);
    EXPECT_TRUE(g.grid.ColHidden(3));
    EXPECT_FALSE(g.grid.View()->isColumnHidden(2)) << "laid out only when the outer hold ends";
  }
  EXPECT_EQ(g.grid.View()->columnWidth(1), 100);
  EXPECT_TRUE(g.grid.View()->isColumnHidden(2));
  EXPECT_EQ(g.grid.View()->rowHeight(1), 40);
}

TEST(SpreadGridTest, AUsersColumnDragIsAWidthChangeAndCodeIsNot) {
  Grid g(2, 2);
  QSignalSpy changes(&g.grid, &SpreadGrid::ColWidthChange);
  // The width set in code must differ from the later drag, so that the drag is a real change of
  // size.
  g.grid.SetColWidth(1, 1200);
  EXPECT_EQ(changes.count(), 0);
  g.grid.View()->horizontalHeader()->resizeSection(0, 120);  // what a drag of the edge does
  ASSERT_EQ(changes.count(), 1);
  EXPECT_EQ(changes[0][0].toInt(), 1);
  // 120 pixels * 15 = 1800 twips: a drag is stored in the same unit as a width set in code.
  EXPECT_EQ(g.grid.ColWidth(1), 1800);
}

TEST(SpreadGridTest, FrozenColumnsStayInASecondViewOverTheLeftPart) {
  Grid g(5, 6);
  g.grid.SetColsFrozen(2);
  QTableView* frozen = g.grid.FrozenView();
  EXPECT_TRUE(frozen->isVisible());
  EXPECT_FALSE(frozen->isColumnHidden(0));
  EXPECT_FALSE(frozen->isColumnHidden(1));
  // The frozen view hides the columns after the frozen ones: with two frozen, model column 2 is
  // the first hidden.
  EXPECT_TRUE(frozen->isColumnHidden(2));
  // No width has been set, so the two columns are equally wide; the view is one pixel wider than
  // both together.
  EXPECT_EQ(frozen->width(), 2 * g.grid.View()->columnWidth(0) + 1);
  g.grid.SetColsFrozen(0);
  EXPECT_FALSE(frozen->isVisible());
}

TEST(SpreadGridTest, FrozenRowsKeepTheHeightsOfTheRowsBesideThem) {
  Grid g(50, 4);
  g.grid.SetColsFrozen(1);
  QTableView* view = g.grid.View();
  QTableView* frozen = g.grid.FrozenView();
  // Gives the model index of the first row whose heights differ between the two views, or -1 when
  // all 50 agree, so a failure names the row.
  const auto sameRows = [&] {
    for (int r = 0; r < 50; ++r)
      if (frozen->rowHeight(r) != view->rowHeight(r)) return r;
    return -1;
  };
  g.grid.SetRowHeight(-1, 600);  // a new default height, set in code
  g.grid.SetRowHeight(7, 900);   // one row of its own
  EXPECT_EQ(view->rowHeight(0), 40);
  EXPECT_EQ(view->rowHeight(6), 60);
  EXPECT_EQ(sameRows(), -1);
  // This goes through the view's header and not through SetRowHeight, so the frozen view has to
  // follow the header's own change or its rows drift away from those beside them.
  view->verticalHeader()->resizeSection(3, 25);  // as a user's drag of a row border
  EXPECT_EQ(frozen->rowHeight(3), 25);
  EXPECT_EQ(sameRows(), -1);
}

TEST(SpreadGridTest, ColoursOfACellWinOverItsRowColumnAndSheet) {
  Grid g(3, 3);
  // Column and row both -1 address the whole sheet; the next calls narrow this to a column, a row
  // and one cell.
  g.grid.SetBackColor(-1, -1, 0xFFFFFF);
  g.grid.SetBackColor(2, -1, 0x00FF00);
  g.grid.SetBackColor(-1, 3, 0x0000FF);
  g.grid.SetBackColor(2, 3, 0xFF0000);
  const auto color = [&](int col, int row) { return g.Index(col, row).data(Qt::BackgroundRole).value<QColor>(); };
  EXPECT_EQ(color(1, 1), QColor(255, 255, 255));
  EXPECT_EQ(color(2, 1), QColor(0, 255, 0));
  // The colour number holds blue in its high byte and red in its low one, the reverse of QColor's
  // argument order; so 0xFF0000 in the cell below is blue.
  EXPECT_EQ(color(1, 3), QColor(255, 0, 0)) << "&H0000FF is red";
  EXPECT_EQ(color(2, 3), QColor(0, 0, 255));
  g.grid.SetTypeHAlign(3, -1, 2);
  // The role's value also carries vertical bits, which the mask removes before comparing.
  EXPECT_EQ(g.Index(3, 2).data(Qt::TextAlignmentRole).value<Qt::Alignment>() & Qt::AlignHorizontal_Mask,
            Qt::AlignHCenter);
}

// A cell of 32,767 characters (the most a spreadsheet cell holds) keeps them all, but the grid
// lays out no more of it than a screen could show, and never reads it whole to align it.
TEST(SpreadGridTest, ALongTextIsKeptWholeAndShownFromItsBeginning) {
  const QString text = QString(32767, u'长');
  const auto expectShownFromItsBeginning = [&](const QModelIndex& index) {
    const QString shown = index.data(Qt::DisplayRole).toString();
    EXPECT_GE(shown.size(), 500) << "a wide cell shows hundreds of characters";
    EXPECT_LT(shown.size(), 5000) << "no screen shows more of one cell";
    // The shown text has to be a plain prefix, so a shortened cell may not end in an added
    // ellipsis.
    EXPECT_TRUE(text.startsWith(shown));
  };
  Grid g(2, 2);
  g.grid.SetText(1, 1, text);
  EXPECT_EQ(g.grid.Text(1, 1), text);
  expectShownFromItsBeginning(g.Index(1, 1));
  EXPECT_EQ(g.Index(1, 1).data(Qt::EditRole).toString(), text) << "the editor gets it whole";
  // The model is also tried without a grid, to show that it shortens the text itself. Its cells
  // count from 0.
  ui::CellModel cells;
  cells.SetSize(1, 1);
  cells.SetText(0, 0, text);
  EXPECT_EQ(cells.Text(0, 0), text);
  expectShownFromItsBeginning(cells.index(0, 0));
}

TEST(SpreadGridTest, StaticLockedAndReadOnlyCellsTakeNoTyping) {
  Grid g(2, 3);
  g.grid.SetCellType(1, -1, ui::SpreadCellType::Static);
  // The lock is on one cell, so cell (2, 1) of the same column must stay editable.
  g.grid.SetLock(2, 2, true);
  const auto editable = [&](int col, int row) {
    return bool(g.grid.View()->model()->flags(g.Index(col, row)) & Qt::ItemIsEditable);
  };
  EXPECT_FALSE(editable(1, 1));
  EXPECT_FALSE(editable(2, 2));
  EXPECT_TRUE(editable(2, 1));
  g.grid.SetOperationMode(SpreadGrid::OperationModeReadOnly);
  // Cell (3, 1) is neither static nor locked, so the mode of the grid alone is what closes it.
  EXPECT_FALSE(editable(3, 1));
  g.grid.SetOperationMode(SpreadGrid::OperationModeRow);
  // Row mode opens the cell again: it changes what a click selects, not what can be typed.
  EXPECT_TRUE(editable(3, 1));
  EXPECT_EQ(g.grid.View()->selectionBehavior(), QAbstractItemView::SelectRows);
}

TEST(SpreadGridTest, TypingRaisesChangeAndLeavingACellRaisesLeaveCellAndLeaveRow) {
  Grid g(3, 2);
  QSignalSpy changes(&g.grid, &SpreadGrid::Change);
  QSignalSpy edits(&g.grid, &SpreadGrid::EditChange);
  QSignalSpy leaves(&g.grid, &SpreadGrid::LeaveCell);
  QSignalSpy rows(&g.grid, &SpreadGrid::LeaveRow);
  // Gives the first LeaveCell a known starting cell; the click in Type then leaves (1, 1) for (2,
  // 2).
  g.grid.SetActiveCell(1, 1);
  g.Type(2, 2, QStringLiteral("abc"));
  EXPECT_EQ(g.grid.Text(2, 2), QStringLiteral("abc"));
  ASSERT_EQ(changes.count(), 1);
  // Change carries the column first and then the row; the test uses cell (2, 2), where both are
  // equal.
  EXPECT_EQ(changes[0][0].toInt(), 2);
  EXPECT_EQ(changes[0][1].toInt(), 2);
  EXPECT_EQ(edits.count(), 3) << "one per key";
  EXPECT_EQ(g.grid.EditText(), QStringLiteral("abc")) << "what the editor held at the last key";
  // Committing may move the active cell on, so more signals are allowed and just the first is
  // compared.
  ASSERT_GE(leaves.count(), 1);
  // The arguments are the column and row left, then the column and row entered; LeaveRow carries
  // the two rows.
  EXPECT_EQ(leaves[0], (QList<QVariant>{1, 1, 2, 2}));
  ASSERT_GE(rows.count(), 1);
  EXPECT_EQ(rows[0], (QList<QVariant>{1, 2}));
  g.grid.SetText(1, 3, QStringLiteral("代码"));
  EXPECT_EQ(changes.count(), 1) << "texts set in code raise no Change";
}

TEST(SpreadGridTest, AComboCellOffersTheItemsOfItsTabList) {
  Grid g(2, 2);
  // Tabs separate the items and row -1 gives the list to the whole column, so any row of column 2
  // offers these three.
  g.grid.SetComboList(2, -1, QStringLiteral("<无>\t甲\t乙"));
  g.DoubleClick(2, 1);
  auto* box = g.grid.View()->viewport()->findChild<QComboBox*>();
  ASSERT_NE(box, nullptr);
  ASSERT_EQ(box->count(), 3);
  EXPECT_EQ(box->itemText(2), QStringLiteral("乙"));
  // Choosing an item does not by itself prove a commit, so Enter and a round of events come before
  // the text is read.
  box->setCurrentIndex(2);
  QTest::keyClick(box, Qt::Key_Return);
  QCoreApplication::processEvents();
  EXPECT_EQ(g.grid.Text(2, 1), QStringLiteral("乙"));
}

TEST(SpreadGridTest, NumberCellsKeepEveryCharacterTypedAndMultiLineCellsKeepTheirLines) {
  Grid g(2, 2);
  g.grid.SetCellType(1, -1, ui::SpreadCellType::Number);
  g.grid.SetCellType(2, -1, ui::SpreadCellType::MultiLine);
  g.DoubleClick(1, 1);
  auto* number = g.grid.View()->viewport()->findChild<QLineEdit*>();
  ASSERT_NE(number, nullptr);
  QTest::keyClicks(number, QStringLiteral("1a2.5x"));
  EXPECT_EQ(number->text(), QStringLiteral("1a2.5x")) << "no character is dropped";
  {
    ui::ScriptedReplies replies;
    // The answer must be queued before Enter, because the refusal shows its message while the key
    // is being handled.
    replies.Push(ui::vbOK);
    QTest::keyClick(number, Qt::Key_Return);
    EXPECT_EQ(replies.Requests().size(), 1) << "it is refused when it commits";
  }
  // The editor is still open after the refusal, which is why the same pointer can be used to type
  // a valid number.
  number->selectAll();
  QTest::keyClicks(number, QStringLiteral("12.5"));
  QTest::keyClick(number, Qt::Key_Return);
  QCoreApplication::processEvents();
  EXPECT_EQ(g.grid.Text(1, 1), QStringLiteral("12.5"));

  g.grid.SetText(2, 1, QStringLiteral("第一行\n第二行"));
  g.DoubleClick(2, 1);
  // A search of the viewport might also find an earlier editor that is not yet deleted, so the
  // focused widget is taken.
  auto* lines = qobject_cast<QLineEdit*>(QApplication::focusWidget());
  ASSERT_NE(lines, nullptr) << "a multi-line cell edits one line too";
  EXPECT_EQ(lines->text(), QStringLiteral("第一行\u21B5第二行")) << "its line break shows as a mark";
  // Moves the cursor to the end without selecting, so the next key is added and does not replace
  // the text.
  lines->end(false);
  QTest::keyClicks(lines, QStringLiteral("!"));
  g.grid.View()->setFocus();  // leaving the editor commits it
  g.grid.SetActiveCell(1, 2);
  QCoreApplication::processEvents();
  // The mark has turned back into a line break on commit; otherwise an edit would leave the arrow
  // sign in the stored text.
  EXPECT_EQ(g.grid.Text(2, 1), QStringLiteral("第一行\n第二行!"));
}

// A number cell shows an amount as the words and the printed bill read it: rounded on its decimal
// value, a half away from zero (the Double nearest to 1448.225 lies below it, yet a clerk writes
// 1,448.23), with its thousands grouped or not.
TEST(SpreadGridTest, NumberCellsShowAmountsRoundedOnTheirDecimalValue) {
  struct Case {
    const char* text;
    int decimals;
    bool thousands;
    const char* shown;
  };
  // Decimals of -1 leave 12.5 as it stands, and a text that is no number, such as abc or an empty
  // one, passes through unchanged. For -6.175, away from zero means -6.18. In 110905.1925 the
  // third decimal is 2, so it rounds down to 110,905.19.
  const Case cases[] = {
      {"1448.225", 2, true, "1,448.23"},   {"5277.955", 2, true, "5,277.96"},  {"1780.695", 2, false, "1780.70"},
      {"227.735", 2, true, "227.74"},      {"-6.175", 2, true, "-6.18"},       {"1.005", 2, true, "1.01"},
      {"110905.1925", 2, true, "110,905.19"}, {"2.5", 0, true, "3"},         {"0.0005", 3, false, "0.001"},
      {"12.5", -1, true, "12.5"},          {"abc", 2, true, "abc"},            {"", 2, true, ""},
  };
  Grid g(1, 1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // The function and the painted cell are checked with the same case, so the grid cannot format
    // in a way of its own.
    EXPECT_EQ(ui::NumberCellText(QString::fromUtf8(c.text), c.decimals, c.thousands), QString::fromUtf8(c.shown));
    ui::SpreadCellFormat format;
    format.type = ui::SpreadCellType::Number;
    format.decimals = c.decimals;
    format.thousands = c.thousands;
    g.grid.SetCellFormat(1, -1, format);
    g.grid.SetText(1, 1, QString::fromUtf8(c.text));
    EXPECT_EQ(g.grid.View()->model()->data(g.Index(1, 1), Qt::DisplayRole).toString(), QString::fromUtf8(c.shown));
  }
}

TEST(SpreadGridTest, APictureCellDrawsItsPictureWholeKeepingItsAspect) {
  Grid g(1, 1);
  g.grid.SetColWidth(1, 1500);
  g.grid.SetRowHeight(1, 750);
  // The picture is four times as wide as high and the cell about 100 by 50 pixels, so fitting its
  // width gives a picture about 25 high with space above and below.
  QPixmap wide(40, 10);
  wide.fill(Qt::red);
  g.grid.SetCellPicture(1, 1, wide);
  const QRect cell = g.grid.View()->visualRect(g.Index(1, 1));
  // Makes sure that width is the limit; in a flatter cell the height would be, and the counts
  // below would not apply.
  ASSERT_GT(cell.height() * 4, cell.width()) << "the cell is less wide than the picture's shape";
  const QImage shot = g.grid.View()->viewport()->grab().toImage();
  // Red rows of the cell's middle column and red columns of its middle row.
  int rows = 0, cols = 0;
  // The comparison adds 1 for a red pixel and 0 otherwise, so the sums are lengths in pixels.
  for (int y = cell.top(); y <= cell.bottom(); ++y) rows += shot.pixelColor(cell.center().x(), y) == QColor(Qt::red);
  for (int x = cell.left(); x <= cell.right(); ++x) cols += shot.pixelColor(x, cell.center().y()) == QColor(Qt::red);
  EXPECT_GE(cols, cell.width() - 1) << "as wide as the cell";
  // One pixel of tolerance covers rounding: 99 red columns ask for 24.75 rows.
  EXPECT_NEAR(rows, cols / 4.0, 1.0) << "and a quarter of that high";
  EXPECT_TRUE(shot.pixelColor(cell.center()) == QColor(Qt::red)) << "centred";
}

TEST(SpreadGridTest, MouseEventsNameTheirCellOrCarryTwips) {
  Grid g(3, 3);
  QSignalSpy clicks(&g.grid, &SpreadGrid::Click);
  QTest::mouseClick(g.grid.View()->viewport(), Qt::LeftButton, {}, g.Center(2, 3));
  ASSERT_EQ(clicks.count(), 1);
  EXPECT_EQ(clicks[0], (QList<QVariant>{2, 3}));
  QSignalSpy doubles(&g.grid, &SpreadGrid::DblClick);
  g.DoubleClick(3, 1);
  ASSERT_EQ(doubles.count(), 1);
  EXPECT_EQ(doubles[0], (QList<QVariant>{3, 1}));
  // The double-click opened an editor in the cell; Escape closes it without a commit before the
  // mouse moves on.
  QTest::keyClick(g.grid.View()->viewport()->focusWidget(), Qt::Key_Escape);
  QSignalSpy moves(&g.grid, &SpreadGrid::MouseMove);
  QTest::mouseMove(g.grid.View()->viewport(), QPoint(10, 20));
  ASSERT_GE(moves.count(), 1);
  // The two leading arguments are skipped; the point (10, 20) times 15 gives 150 and 300.
  EXPECT_EQ(moves.last().mid(2), (QList<QVariant>{150, 300})) << "x and y in twips";
}

TEST(SpreadGridTest, ScrollingRaisesTopLeftChangeOnce) {
  Grid g(200, 3);
  QSignalSpy scrolls(&g.grid, &SpreadGrid::TopLeftChange);
  // Row 100 goes to the top edge, which works because enough of the 200 rows remain below it to
  // fill the view.
  g.grid.View()->scrollTo(g.Index(1, 100), QAbstractItemView::PositionAtTop);
  ASSERT_EQ(scrolls.count(), 1) << "once, though the frozen view scrolls along";
  // The arguments are the old left column and top row, then the new ones; scrolling down leaves
  // the column at 1.
  EXPECT_EQ(scrolls[0], (QList<QVariant>{1, 1, 1, 100}));
}

TEST(SpreadGridTest, SelectionBlocksAndTheActiveCell) {
  Grid g(5, 5);
  g.grid.SetSelection(2, 1, 3, 4);
  ASSERT_EQ(g.grid.SelectionCount(), 1);
  // A block is given as first column, first row, last column, last row, in the order SetSelection
  // takes them.
  EXPECT_EQ(g.grid.Selection(0), (SpreadGrid::Block{2, 1, 3, 4}));
  g.grid.SetActiveCell(4, 5);
  EXPECT_EQ(g.grid.ActiveCol(), 4);
  EXPECT_EQ(g.grid.ActiveRow(), 5);
  // The sheet has five columns, so column 6 raises an exception and is not moved to the nearest
  // cell.
  EXPECT_THROW(g.grid.SetActiveCell(6, 1), std::out_of_range);
}

// An open recordset of three records: IDs 1 to 3, names 人1 to 人3 and amounts 1.5, 3 and 4.5.
// Adding them leaves its position off the first record, so tests that read a record move to it
// first.
std::shared_ptr<data::Recordset> People() {
  auto rs = data::Recordset::Create();
  rs->Fields().Append(QStringLiteral("ID"), data::AdoType::Integer);
  rs->Fields().Append(QStringLiteral("名称"), data::AdoType::VarWChar, 10);
  rs->Fields().Append(QStringLiteral("金额"), data::AdoType::Double);
  rs->Open();
  for (int i = 1; i <= 3; ++i) {
    rs->AddNew();
    rs->Fields().Item(0).SetValue(automation::Variant(int32_t(i)));
    rs->Fields().Item(1).SetValue(automation::Variant(QStringLiteral("人%1").arg(i)));
    rs->Fields().Item(2).SetValue(automation::Variant(i * 1.5));
    rs->Update();
  }
  return rs;
}

TEST(SpreadGridTest, ABoundSheetShowsTheRecordsAndTypedTextsGoIntoThem) {
  Grid g(1, 1);
  auto rs = People();
  g.grid.SetDataSource(rs);
  // Binding sets the size from the recordset, replacing the 1 by 1 the grid began with: fields
  // become columns, records become rows and field names fill row 0.
  EXPECT_EQ(g.grid.MaxCols(), 3);
  EXPECT_EQ(g.grid.MaxRows(), 3);
  EXPECT_EQ(g.grid.Text(2, 0), QStringLiteral("名称"));
  EXPECT_EQ(g.grid.Text(2, 3), QStringLiteral("人3"));
  EXPECT_EQ(g.grid.Text(3, 2), QStringLiteral("3"));
  g.Type(3, 2, QStringLiteral("7.25"));
  // Row 2 shows the second record, so that is where the typed amount is looked for.
  rs->MoveFirst();
  rs->MoveNext();
  EXPECT_EQ(rs->Fields().Item(2).Value().toString(), QStringLiteral("7.25"));
}

// The windows read their current record after binding (bill entry shows the stored-bill
// window's current row): reading the rows must not move it to the end.
TEST(SpreadGridTest, BindingLeavesTheRecordsetOnItsRecord) {
  Grid g(1, 1);
  auto rs = People();
  rs->MoveFirst();
  g.grid.SetDataSource(rs);
  ASSERT_FALSE(rs->Eof());
  EXPECT_EQ(rs->Fields().Item(1).Value().toString(), QStringLiteral("人1"));
  // Binding again from the second record tells keeping the position apart from merely going back
  // to the first.
  rs->MoveNext();
  g.grid.SetDataSource(rs);
  ASSERT_FALSE(rs->Eof());
  EXPECT_EQ(rs->Fields().Item(1).Value().toString(), QStringLiteral("人2"));
}

// An overwriting import deletes every record before it adds the new ones, and a paint can come in
// between (a progress step, a message): the deleted rows show empty, nothing raises.
TEST(SpreadGridTest, ARecordDeletedSinceBindingShowsEmptyAndPaintsWithoutRaising) {
  Grid g(1, 1);
  auto rs = People();
  g.grid.SetDataSource(rs);
  rs->MoveFirst();
  rs->MoveNext();
  rs->Delete();
  EXPECT_NO_THROW(g.grid.View()->viewport()->repaint());
  // The deleted record keeps its row, so the third record stays in row 3 and does not move up
  // under another row number.
  EXPECT_EQ(g.Index(2, 2).data().toString(), QString());
  EXPECT_EQ(g.Index(2, 3).data().toString(), QStringLiteral("人3"));
}

TEST(SpreadGridTest, ATextTheFieldRefusesIsPutBackWithTheReasonShown) {
  Grid g(1, 1);
  auto rs = People();
  g.grid.SetDataSource(rs);
  ui::ScriptedReplies replies;
  // Without a queued answer the message about the refused text would have no reply while the
  // editor commits.
  replies.Push(ui::vbOK);
  g.Type(3, 1, QStringLiteral("abc"));
  ASSERT_EQ(replies.Requests().size(), 1);
  EXPECT_TRUE(replies.LastRequest().prompt.startsWith(QStringLiteral("输入的数据不能保存："))) 
      << replies.LastRequest().prompt.toStdString();
  // Both the cell and the record must still hold 1 * 1.5, so a refused text leaves no trace in
  // either.
  EXPECT_EQ(g.grid.Text(3, 1), QStringLiteral("1.5"));
  rs->MoveFirst();
  EXPECT_EQ(rs->Fields().Item(2).Value().toString(), QStringLiteral("1.5"));
}

TEST(SpreadGridTest, AWorkbookLoadsEverySheetAndExportsBackEqual) {
  QTemporaryDir folder;
  ui::Workbook book;
  book.sheets.resize(2);
  book.sheets[0].name = QStringLiteral("甲表");
  book.sheets[0].SetText(0, 0, QStringLiteral("名称"));
  // A workbook sheet takes the row first and counts from 0: (2, 1) is the cell the grid reads as
  // Text(2, 3), column 2 of row 3.
  book.sheets[0].SetText(2, 1, QStringLiteral("12.5"));
  book.sheets[1].name = QStringLiteral("乙表");
  book.sheets[1].SetText(0, 3, QStringLiteral("乙"));
  const QString path = folder.filePath(QStringLiteral("in.xlsx"));
  ui::WriteWorkbook(path, book);
  EXPECT_TRUE(SpreadGrid::IsExcelFile(path));

  Grid g(1, 1);
  g.grid.ImportExcelBook(path);
  ASSERT_EQ(g.grid.SheetCount(), 2);
  EXPECT_EQ(g.grid.Sheet(), 1);
  EXPECT_EQ(g.grid.ActiveSheet(), 1);
  EXPECT_EQ(g.grid.SheetName(2), QStringLiteral("乙表"));
  // The size comes from the furthest texts: row index 2 and column index 1 make 3 rows and 2
  // columns.
  EXPECT_EQ(g.grid.MaxRows(), 3);
  EXPECT_EQ(g.grid.MaxCols(), 2);
  EXPECT_EQ(g.grid.Text(1, 1), QStringLiteral("名称"));
  EXPECT_EQ(g.grid.Text(2, 3), QStringLiteral("12.5"));

  const QString out = folder.filePath(QStringLiteral("out.xlsx"));
  g.grid.ExportExcelBook(out);
  // Reads the exported file without the grid, so an error in the grid's loading cannot hide one in
  // its saving.
  const ui::Workbook back = ui::ReadWorkbook(out);
  ASSERT_EQ(back.sheets.size(), 2u);
  EXPECT_EQ(back.sheets[0].Text(2, 1), QStringLiteral("12.5"));
  EXPECT_EQ(back.sheets[1].Text(0, 3), QStringLiteral("乙"));
  EXPECT_EQ(back.sheets[1].name, QStringLiteral("乙表"));
}

// A workbook of three sheets loaded as far as its first two; then the grid cleared of it while
// the second sheet is on show and current.
TEST(SpreadGridTest, AWorkbookLoadsItsFirstSheetsWhenToldAndClearingLeavesOneEmptySheet) {
  QTemporaryDir folder;
  ui::Workbook book;
  book.sheets.resize(3);
  for (int s = 0; s < 3; ++s) {
    book.sheets[size_t(s)].name = QStringLiteral("表%1").arg(s + 1);
    // Each sheet has one text, on its diagonal, so the three differ in size as well as in name.
    book.sheets[size_t(s)].SetText(s, s, QStringLiteral("值%1").arg(s + 1));
  }
  const QString path = folder.filePath(QStringLiteral("three.xlsx"));
  ui::WriteWorkbook(path, book);

  Grid g(1, 1);
  // The limit cuts what is loaded, not what is returned: 3 comes back while the grid and its strip
  // hold 2, which lets a caller see that sheets were left out.
  EXPECT_EQ(g.grid.ImportExcelBook(path, 2), 3) << "the file's own count of sheets";
  ASSERT_EQ(g.grid.SheetCount(), 2);
  EXPECT_EQ(g.grid.SheetName(2), QStringLiteral("表2"));
  auto* tabs = g.grid.findChild<ui::SpreadSheetTabs*>();
  ASSERT_NE(tabs, nullptr);
  EXPECT_EQ(tabs->Count(), 2);

  // A width unlike the default, set so that the check after clearing can tell whether it was
  // dropped.
  g.grid.SetColWidth(1, 3000);
  g.grid.SetActiveSheet(2);
  // With sheet 2 both on show and current, clearing has to bring both numbers back to 1 or they
  // would name a sheet that is gone.
  g.grid.SetSheet(2);
  g.grid.ClearBook();
  EXPECT_EQ(g.grid.SheetCount(), 1);
  EXPECT_EQ(g.grid.Sheet(), 1);
  EXPECT_EQ(g.grid.ActiveSheet(), 1);
  EXPECT_EQ(g.grid.SheetName(1), QStringLiteral("Sheet1"));
  EXPECT_EQ(g.grid.MaxRows(), 0);
  EXPECT_EQ(g.grid.MaxCols(), 0);
  EXPECT_EQ(g.grid.DataRowCnt(), 0);
  EXPECT_FALSE(tabs->isVisible()) << "one sheet shows no tabs";
  // Clearing leaves no columns, so some are made before a width can be read; they start at the
  // default of 960 twips, not 3000.
  g.grid.SetMaxCols(2);
  EXPECT_EQ(g.grid.ColWidth(1), 960) << "no width of the workbook's sheets stays";
}

TEST(SpreadGridTest, APickedTabShowsItsSheetAndSaysSo) {
  Grid g(1, 1);
  g.grid.SetSheetCount(3);
  auto* tabs = g.grid.findChild<ui::SpreadSheetTabs*>();
  ASSERT_NE(tabs, nullptr);
  EXPECT_TRUE(tabs->isVisible());
  QSignalSpy picked(&g.grid, &SpreadGrid::SheetTabPicked);
  // Tab index 2 is the third tab, which the signal and ActiveSheet both call sheet 3.
  QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->TabRect(2).center());
  ASSERT_EQ(picked.count(), 1);
  EXPECT_EQ(picked[0][0].toInt(), 3);
  EXPECT_EQ(g.grid.ActiveSheet(), 3);
  EXPECT_EQ(g.grid.Sheet(), 1) << "the current sheet is the caller's to change";
}

TEST(SpreadGridTest, TwoMillionCellsFitAndFillAtOnce) {
  auto rs = data::Recordset::Create();
  for (int f = 0; f < 20; ++f) rs->Fields().Append(QStringLiteral("列%1").arg(f), data::AdoType::VarWChar, 50);
  rs->Open();
  Grid g(1, 1);
  // The recordset has 20 fields but no records, so binding it gives no rows at all.
  g.grid.SetDataSource(rs);
  EXPECT_EQ(g.grid.MaxRows(), 0);
  // Unbinds the grid, so that the size set next is its own and not that of the empty recordset.
  g.grid.SetDataSource(nullptr);
  g.grid.SetMaxCols(20);
  // 20 columns by 100000 rows make the two million cells; one text in the last of them is enough
  // to reach the full extent.
  g.grid.SetMaxRows(100000);
  g.grid.SetText(20, 100000, QStringLiteral("末"));
  EXPECT_EQ(g.grid.DataRowCnt(), 100000);
  g.grid.View()->scrollToBottom();
  // rowAt gives a row from 0, or -1 below the last one, so adding 1 must give 100000 just above
  // the lower edge: the last row can be scrolled fully into reach.
  EXPECT_EQ(g.grid.View()->rowAt(g.grid.View()->viewport()->height() - 2) + 1, 100000);
}

}  // namespace
