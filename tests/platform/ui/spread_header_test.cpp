// The spreadsheet grid's column header of one or two rows with joined cells, drawn offscreen;
// the pictures go to test-output/platform_ui/ for a person to look at.
#include <QDir>
#include <QHeaderView>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include "platform/ui/spread_grid.h"
#include "platform/ui/spread_header.h"

namespace {

using ui::SpreadGrid;

// A shown grid of six columns whose header says what each column holds.
struct HeaderGrid {
  HeaderGrid() {
    grid.SetMaxCols(6);
    grid.SetMaxRows(5);
    for (int c = 1; c <= 6; ++c) grid.SetText(c, 0, QStringLiteral("列%1").arg(c));
    grid.resize(700, 240);
    grid.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&grid));
  }
  ui::SpreadHeaderView* Header() const { return static_cast<ui::SpreadHeaderView*>(grid.View()->horizontalHeader()); }
  QImage Shot(const QString& name) {
    QCoreApplication::processEvents();
    const QImage image = Header()->viewport()->grab().toImage();
    const QString dir = QStringLiteral(VD_TEST_OUTPUT_DIR "/platform_ui");
    QDir().mkpath(dir);
    image.save(dir + "/" + name + ".png");
    return image;
  }
  // True when a vertical line darker than the header's face crosses y at x (±1 pixel).
  static bool DividerAt(const QImage& image, int x, int y) {
    const int face = qGray(image.pixel(x - 6, y));
    for (int dx = -1; dx <= 1; ++dx)
      if (qGray(image.pixel(x + dx, y)) < face - 20) return true;
    return false;
  }
  SpreadGrid grid;
};

TEST(SpreadHeader, ReadsBackTheTextsOfEachHeaderRow) {
  HeaderGrid g;
  g.grid.SetColHeaderRows(2);
  g.grid.SetText(2, SpreadGrid::SpreadHeader + 1, "项目");
  g.grid.SetText(2, SpreadGrid::SpreadHeader, "企业未达账");
  EXPECT_EQ(g.grid.ColHeaderRows(), 2);
  EXPECT_EQ(g.grid.Text(2, 0), "企业未达账");
  EXPECT_EQ(g.grid.Text(2, SpreadGrid::SpreadHeader), "企业未达账");
  EXPECT_EQ(g.grid.Text(2, SpreadGrid::SpreadHeader + 1), "项目");
  EXPECT_EQ(g.grid.Text(3, SpreadGrid::SpreadHeader + 1), "");
  // The second row's texts are no data: the used size stays empty.
  EXPECT_EQ(g.grid.DataRowCnt(), 0);
}

TEST(SpreadHeader, DrawsAThreeColumnSpanAsOneCell) {
  HeaderGrid g;
  g.grid.SetColHeaderRows(2);
  for (int c = 2; c <= 4; ++c) g.grid.SetText(c, SpreadGrid::SpreadHeader + 1, QStringLiteral("项目%1").arg(c));
  g.grid.SetText(2, 0, "企业未达账");
  g.grid.AddCellSpan(2, SpreadGrid::SpreadHeader, 3, 1);
  const auto span = g.grid.CellSpan(3, SpreadGrid::SpreadHeader);
  ASSERT_TRUE(span.has_value());
  EXPECT_EQ(*span, (ui::SpreadSpan{2, SpreadGrid::SpreadHeader, 3, 1}));

  const QImage shot = g.Shot("spread_header_two_rows");
  ui::SpreadHeaderView* header = g.Header();
  const QRect joined = header->CellRect(2, 0);
  EXPECT_EQ(joined.width(), g.grid.View()->columnWidth(1) * 3);
  EXPECT_EQ(joined.height(), header->height() / 2);
  const int top = joined.center().y(), bottom = header->height() * 3 / 4;
  for (int c = 2; c <= 3; ++c) {  // the boundaries inside the span: none on top, each below
    const int boundary = header->sectionViewportPosition(c - 1) + header->sectionSize(c - 1) - 1;
    EXPECT_FALSE(HeaderGrid::DividerAt(shot, boundary, top)) << "inside the span after column " << c;
    EXPECT_TRUE(HeaderGrid::DividerAt(shot, boundary, bottom)) << "second row after column " << c;
  }
  // Column 1 has one header: it covers both rows.
  EXPECT_EQ(header->CellRect(1, 1), header->CellRect(1, 0));
  EXPECT_EQ(header->CellRect(1, 0).height(), header->height());
  // The data start below the two header rows.
  EXPECT_GE(g.grid.View()->viewport()->y(), header->height());
}

TEST(SpreadHeader, SpanMeetingAHiddenColumnCoversTheShownOnes) {
  HeaderGrid g;
  g.grid.AddCellSpan(2, 0, 3, 1);
  g.grid.SetColHidden(2, true);
  const QImage shot = g.Shot("spread_header_hidden_anchor");
  ui::SpreadHeaderView* header = g.Header();
  const QRect joined = header->CellRect(2, 0);
  EXPECT_EQ(joined.left(), header->sectionViewportPosition(2));
  EXPECT_EQ(joined.width(), header->sectionSize(2) + header->sectionSize(3));
  const int inside = header->sectionViewportPosition(2) + header->sectionSize(2) - 1;
  EXPECT_FALSE(HeaderGrid::DividerAt(shot, inside, joined.top() + 3));  // above the text
  g.grid.SetColHidden(3, true);
  g.grid.SetColHidden(4, true);
  EXPECT_TRUE(header->CellRect(2, 0).isEmpty());
}

TEST(SpreadHeader, ResizingASpannedColumnWidensTheSpanAndIsReported) {
  HeaderGrid g;
  g.grid.SetColHeaderRows(2);
  g.grid.AddCellSpan(2, SpreadGrid::SpreadHeader, 3, 1);
  QSignalSpy widths(&g.grid, &SpreadGrid::ColWidthChange);
  ui::SpreadHeaderView* header = g.Header();
  const int before = header->CellRect(2, 0).width();
  header->resizeSection(2, header->sectionSize(2) + 40);  // as a drag on the header does
  ASSERT_EQ(widths.count(), 1);
  EXPECT_EQ(widths.at(0).at(0).toInt(), 3);
  EXPECT_EQ(header->CellRect(2, 0).width(), before + 40);
  EXPECT_EQ(g.grid.ColWidth(3), header->sectionSize(2) * 15);
  g.Shot("spread_header_resized");
}

TEST(SpreadHeader, SwitchesBetweenOneAndTwoRows) {
  HeaderGrid g;
  const int one = g.Header()->height();
  g.grid.SetColsFrozen(2);
  g.grid.SetColHeaderRows(2);
  QCoreApplication::processEvents();
  EXPECT_EQ(g.Header()->height(), 2 * one);
  EXPECT_EQ(g.grid.FrozenView()->horizontalHeader()->height(), 2 * one);
  g.grid.SetColHeaderRows(1);
  QCoreApplication::processEvents();
  EXPECT_EQ(g.Header()->height(), one);
  EXPECT_EQ(g.grid.FrozenView()->horizontalHeader()->height(), one);
  EXPECT_EQ(g.grid.ColHeaderRows(), 1);
  g.grid.SetColHeaderRows(5);  // only one or two rows exist
  EXPECT_EQ(g.grid.ColHeaderRows(), 1);
}

TEST(SpreadHeader, RemovedSpanLeavesSingleCells) {
  HeaderGrid g;
  g.grid.AddCellSpan(4, 0, 2, 1);
  g.grid.RemoveCellSpan(4, 0);
  EXPECT_FALSE(g.grid.CellSpan(5, 0).has_value());
  EXPECT_EQ(g.Header()->CellRect(4, 0).width(), g.Header()->sectionSize(3));
}

}  // namespace
