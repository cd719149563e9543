#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include "platform/data/jet_types.h"
#include "platform/data/recordset.h"
#include "platform/ui/flex_grid.h"

namespace {

// A grid of `rows` rows and two columns, no fixed rows or columns, shown.
struct Grid {
  explicit Grid(int rows) {
    grid.SetFixedRows(0);
    grid.SetFixedCols(0);
    grid.SetRows(0);
    grid.SetCols(2);
    for (int r = 0; r < rows; ++r) grid.AddItem(QStringLiteral("名%1\t值%1").arg(r));
    grid.resize(300, 300);
    grid.show();
  }
  QStringList Column(int col) const {
    QStringList texts;
    for (int r = 0; r < grid.Rows(); ++r) texts << grid.TextMatrix(r, col);
    return texts;
  }
  ui::FlexGrid grid;
};

TEST(FlexGridTest, AddItemSplitsAtTabsAndInsertsBeforeAnIndex) {
  Grid g(2);
  g.grid.AddItem(QStringLiteral("前\t后\t多余"), 1);
  EXPECT_EQ(g.Column(0), (QStringList{"名0", "前", "名1"}));
  EXPECT_EQ(g.Column(1), (QStringList{"值0", "后", "值1"}));
  g.grid.AddItem(QStringLiteral("只有一格"));
  EXPECT_EQ(g.grid.TextMatrix(3, 0), "只有一格");
  EXPECT_EQ(g.grid.TextMatrix(3, 1), "");
}

TEST(FlexGridTest, RemovingTheOnlyRowLeavesAnEmptyGridWithoutACurrentCell) {
  Grid g(1);
  g.grid.RemoveItem(0);
  EXPECT_EQ(g.grid.Rows(), 0);
  EXPECT_EQ(g.grid.Row(), -1);
  EXPECT_EQ(g.grid.Text(), "");
}

TEST(FlexGridTest, AttributesFollowTheirRowWhenRowsComeAndGo) {
  Grid g(3);
  g.grid.SetRow(2);
  g.grid.SetCol(0);
  g.grid.SetCellBackColor(0xDCF5F5);  // RGB(245, 245, 220)
  g.grid.SetCellAlignment(ui::FlexGrid::flexAlignCenterCenter);
  g.grid.AddItem(QStringLiteral("新"), 0);
  EXPECT_EQ(g.grid.Row(), 3) << "the current cell stays on its row";
  EXPECT_EQ(g.grid.CellBackColor(), 0xDCF5F5);
  EXPECT_EQ(g.grid.CellAlignment(), ui::FlexGrid::flexAlignCenterCenter);
  g.grid.RemoveItem(1);
  EXPECT_EQ(g.grid.Row(), 2);
  EXPECT_EQ(g.grid.Text(), "名2");
  EXPECT_EQ(g.grid.CellBackColor(), 0xDCF5F5);
  g.grid.SetRow(0);
  EXPECT_EQ(g.grid.CellBackColor(), -1);
  EXPECT_EQ(g.grid.CellAlignment(), ui::FlexGrid::flexAlignGeneral);
}

TEST(FlexGridTest, WidthsAndHeightsAreTwipsAndAZeroWidthHidesTheColumn) {
  Grid g(2);
  g.grid.SetColWidth(0, 1800);
  g.grid.SetColWidth(1, 0);
  g.grid.SetRowHeight(-1, 450);
  g.grid.AddItem(QStringLiteral("新"));
  EXPECT_EQ(g.grid.ColWidth(0), 1800);
  EXPECT_EQ(g.grid.ColWidth(1), 0);
  EXPECT_TRUE(g.grid.isColumnHidden(1));
  EXPECT_EQ(g.grid.RowHeight(2), 450) << "rows added later take the height of all rows";
  g.grid.SetRowHeightMin(600);
  EXPECT_EQ(g.grid.RowHeight(0), 600);
  g.grid.SetRow(1);
  g.grid.SetCol(0);
  EXPECT_EQ(g.grid.CellTop(), 600);
  EXPECT_EQ(g.grid.CellWidth(), 1800);
  EXPECT_EQ(g.grid.CellHeight(), 600);
}

TEST(FlexGridTest, AClickMovesTheCurrentCellAndRaisesTheCellEventsInOrder) {
  Grid g(3);
  QStringList events;
  for (auto [signal, name] : {std::pair{&ui::FlexGrid::LeaveCell, "LeaveCell"}, {&ui::FlexGrid::RowColChange, "RowColChange"},
                              {&ui::FlexGrid::EnterCell, "EnterCell"}, {&ui::FlexGrid::SelChange, "SelChange"},
                              {&ui::FlexGrid::Click, "Click"}, {&ui::FlexGrid::DblClick, "DblClick"}})
    QObject::connect(&g.grid, signal, [&events, name] { events << name; });
  const QRect cell = g.grid.visualRect(g.grid.Cells().index(2, 1));
  QTest::mouseClick(g.grid.viewport(), Qt::LeftButton, {}, cell.center());
  EXPECT_EQ(events, (QStringList{"LeaveCell", "RowColChange", "EnterCell", "SelChange", "Click"}));
  EXPECT_EQ(g.grid.Row(), 2);
  EXPECT_EQ(g.grid.Col(), 1);
  EXPECT_EQ(g.grid.MouseRow(), 2);
  events.clear();
  QTest::mouseDClick(g.grid.viewport(), Qt::LeftButton, {}, cell.center());
  EXPECT_TRUE(events.contains("DblClick"));
  EXPECT_FALSE(events.contains("SelChange")) << "the same cell again is no move";
}

// The border of a column in the first fixed row is dragged to a new width; the same place in a
// row below is a click into a cell, and a hidden column lends no border to the one before it.
TEST(FlexGridTest, DraggingAColumnBorderInTheFixedRowResizesThatColumn) {
  Grid g(3);
  g.grid.SetFixedRows(1);
  g.grid.SetCols(3);
  g.grid.SetColWidth(1, 0);
  QSignalSpy dragged(&g.grid, &ui::FlexGrid::ColWidthDragged);
  QSignalSpy clicks(&g.grid, &ui::FlexGrid::Click);
  const int before = g.grid.ColWidth(0);
  const QRect header = g.grid.visualRect(g.grid.Cells().index(0, 0));
  const QPoint border(header.right(), header.center().y());
  QTest::mousePress(g.grid.viewport(), Qt::LeftButton, {}, border);
  QTest::mouseMove(g.grid.viewport(), border + QPoint(30, 4));
  QTest::mouseRelease(g.grid.viewport(), Qt::LeftButton, {}, border + QPoint(30, 4));
  EXPECT_EQ(g.grid.ColWidth(0), before + 30 * 15);
  ASSERT_EQ(dragged.size(), 1);
  EXPECT_EQ(dragged.first().first().toInt(), 0);
  EXPECT_EQ(clicks.size(), 0) << "a drag is no click";
  EXPECT_EQ(g.grid.ColWidth(1), 0) << "the hidden column stays hidden";
  // Dragged left past its start the column keeps a pixel.
  const QPoint moved(g.grid.visualRect(g.grid.Cells().index(0, 0)).right(), border.y());
  QTest::mousePress(g.grid.viewport(), Qt::LeftButton, {}, moved);
  QTest::mouseMove(g.grid.viewport(), moved - QPoint(500, 0));
  QTest::mouseRelease(g.grid.viewport(), Qt::LeftButton, {}, moved - QPoint(500, 0));
  EXPECT_EQ(g.grid.ColWidth(0), 15);
  // In a row below the same border is a click.
  const int width = g.grid.ColWidth(2);
  const QRect cell = g.grid.visualRect(g.grid.Cells().index(2, 2));
  QTest::mousePress(g.grid.viewport(), Qt::LeftButton, {}, QPoint(cell.right(), cell.center().y()));
  QTest::mouseMove(g.grid.viewport(), QPoint(cell.right() + 20, cell.center().y()));
  QTest::mouseRelease(g.grid.viewport(), Qt::LeftButton, {}, QPoint(cell.right() + 20, cell.center().y()));
  EXPECT_EQ(g.grid.ColWidth(2), width);
  EXPECT_EQ(dragged.size(), 2);
  EXPECT_EQ(clicks.size(), 1);
}

TEST(FlexGridTest, RowSelectionSpansEveryColumn) {
  Grid g(3);
  g.grid.SetSelectionMode(ui::FlexGrid::flexSelectionByRow);
  g.grid.SetRow(1);
  const auto selected = g.grid.selectionModel()->selectedIndexes();
  ASSERT_EQ(selected.size(), 2);
  EXPECT_EQ(selected[0].row(), 1);
  EXPECT_EQ(selected[1].row(), 1);
}

TEST(FlexGridTest, CellsOutsideTheGridAreRefused) {
  Grid g(1);
  EXPECT_THROW(g.grid.TextMatrix(1, 0), std::out_of_range);
  EXPECT_THROW(g.grid.SetRow(5), std::out_of_range);
  EXPECT_THROW(g.grid.RemoveItem(3), std::out_of_range);
}

TEST(FlexGridTest, TwoMillionCellsFit) {
  ui::FlexGrid grid;
  grid.SetRows(100000);
  grid.SetCols(20);
  grid.SetTextMatrix(99999, 19, QStringLiteral("末"));
  EXPECT_EQ(grid.TextMatrix(99999, 19), "末");
  EXPECT_EQ(grid.TextMatrix(50000, 10), "");
}

TEST(FlexGridTest, ABoundGridShowsFieldNamesAndRecordsAfterTheFixedCells) {
  auto rs = data::Recordset::Create();
  rs->Fields().Append(QStringLiteral("ID"), data::AdoType::Integer);
  rs->Fields().Append(QStringLiteral("名称"), data::AdoType::VarWChar, 10);
  rs->Open();
  for (int i = 1; i <= 3; ++i) {
    rs->AddNew();
    rs->Fields().Item(0).SetValue(automation::Variant(int32_t(i)));
    if (i != 2) rs->Fields().Item(1).SetValue(automation::Variant(QStringLiteral("名%1").arg(i)));
    rs->Update();
  }
  ui::FlexGrid grid;  // one fixed row and column by default
  grid.SetColWidth(1, 0);
  grid.SetDataSource(rs);
  EXPECT_EQ(grid.Rows(), 4);
  EXPECT_EQ(grid.Cols(), 3);
  EXPECT_EQ(grid.TextMatrix(0, 1), QStringLiteral("ID"));
  EXPECT_EQ(grid.TextMatrix(0, 2), QStringLiteral("名称"));
  EXPECT_EQ(grid.TextMatrix(3, 2), QStringLiteral("名3"));
  EXPECT_EQ(grid.TextMatrix(2, 2), QString()) << "Null shows empty";
  EXPECT_EQ(grid.ColWidth(1), 0) << "a hidden column stays hidden";
  EXPECT_EQ(grid.Row(), 1);
  rs->MoveFirst();
  rs->Delete();
  grid.Rebind();
  EXPECT_EQ(grid.Rows(), 3);
  EXPECT_EQ(grid.TextMatrix(1, 1), QStringLiteral("2"));
}

}  // namespace
