// Pictures of the grid for a person to look at, written to the build folder
// (test-output/elements/grid/): every column type in the design state over a striped canvas
// (which shows through) and in the fill-in state, with a current cell and with an open list.

#include "grid_fixture.h"

#include "elements/choice/combo_drop_down.h"
#include "elements/grid/model/column_codes.h"

#include <QDir>
#include <QPainter>
#include <gtest/gtest.h>

namespace elements {
namespace {

QString OutputDir() {
  const QString dir = QStringLiteral(VD_TEST_OUTPUT_DIR "/elements/grid");
  QDir().mkpath(dir);
  return dir;
}

// Edit (number format, centred), drop-down with an item list, money 千万 .. 分, edit wrapping.
QString AllTypes() {
  QString style = ColStyleForColumnCount(4, 481);
  style = SetColStyleKey(style, 1, "15", "1");
  style = SetColStyleKey(style, 1, "12", "1");
  style = ChangeColumnType(style, 2, kDropDownColumn);
  style = SetColStyleKey(style, 2, "25", "1");
  style = SetColStyleKey(style, 2, "27", "办公用品\r\n差旅费\r\n招待费");
  style = ChangeColumnType(style, 3, kMoneyColumn);
  style = SetColStyleKey(style, 4, "14", "2");
  return style;
}

class GridPictures : public testing::GridTest {
 protected:
  void SetUp() override {
    // A striped canvas behind the grid, as the designer's background.
    w.window.setAutoFillBackground(true);
    QPalette palette = w.window.palette();
    QImage stripes(1, 12, QImage::Format_RGB32);
    for (int y = 0; y < 12; ++y) stripes.setPixelColor(0, y, y < 6 ? QColor(236, 241, 245) : QColor(252, 246, 230));
    palette.setBrush(QPalette::Window, QBrush(stripes));
    w.window.setPalette(palette);
    ShowGrid(480, 100, AllTypes(), 3, 4);
    grid().SetGridValue("1;1:1234.5|1;2:差旅费|1;3:1234.56|1;4:一段较长的说明文字会换行并缩小|2;1:abc|2;3:-5|3;3:.00");
  }
  QImage Shot() { return w.window.grab(QRect(0, 0, 500, 130)).toImage(); }
};

TEST_F(GridPictures, ColumnTypesInBothStates) {
  grid().Refresh();
  const QImage design = Shot();
  EXPECT_TRUE(design.save(OutputDir() + "/grid_design.png"));
  EXPECT_NE(design.pixelColor(30, 30), QColor(Qt::white)) << "the canvas shows through";
  FillIn();
  const QImage fillIn = Shot();
  EXPECT_TRUE(fillIn.save(OutputDir() + "/grid_fill_in.png"));
  EXPECT_EQ(fillIn.pixelColor(30, 30), QColor(Qt::white));
}

TEST_F(GridPictures, CurrentCellAndOpenList) {
  FillIn();
  PressTwips(1850, 100);  // column 2, row 1
  const QImage current = Shot();
  EXPECT_TRUE(current.save(OutputDir() + "/grid_current_cell.png"));
  EXPECT_EQ(current.pixelColor(10 + 121, 10 + 1), QColor(133, 228, 255)) << "the frame one pixel inside the cell";
  QTest::mouseClick(grid().PicButton(), Qt::LeftButton, {}, QPoint(5, 5));
  ASSERT_TRUE(grid().PicCombo()->isVisible());
  QImage withList = Shot();
  QPainter p(&withList);
  const QPoint at = w.window.mapFromGlobal(grid().PicCombo()->geometry().topLeft());
  p.drawPixmap(at, grid().PicCombo()->grab());
  p.end();
  EXPECT_TRUE(withList.save(OutputDir() + "/grid_open_list.png"));
}

}  // namespace
}  // namespace elements
