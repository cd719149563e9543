#pragma once
// A shown window holding one grid element (and a widget the focus can move to), with helpers to
// press on the grid and type into it as a user does, and to read its pixels.

#include "elements/choice/element_window.h"
#include "elements/choice/event_log.h"
#include "elements/grid/grid_element.h"
#include "platform/system/program_folder.h"
#include "platform/ui/scripted_replies.h"

#include <QImage>
#include <QTest>

namespace elements::testing {

class GridTest : public ::testing::Test {
 protected:
  // The program folder whose Bin/ holds the arrow icon of drop-down cells.
  GridTest() { system_layer::SetProgramFolder(QStringLiteral(VD_SOURCE_DIR "/resources")); }

  // A grid of `widthPx` × `heightPx` pixels in a shown window.
  void ShowGrid(int widthPx, int heightPx, const QString& colStyle, int rows, int cols) {
    w.box->SetColStyle(colStyle);
    w.box->SetRows(rows);
    w.box->SetCols(cols);
    w.Show(QSize(widthPx + 100, heightPx + 100), QRect(10, 10, widthPx, heightPx), QRect(widthPx + 20, 10, 40, 20));
  }
  void FillIn() {
    w.box->SetEnabled(true);
    w.FillIn();
  }
  // A press at (x, y) twips of the grid surface.
  void PressTwips(int x, int y) {
    QTest::mouseClick(w.box->PicSource(), Qt::LeftButton, {}, QPoint(x / 15, y / 15));
  }
  void Key(Qt::Key key) { QTest::keyClick(w.box->PicSource(), key); }
  void Type(char c) { QTest::keyClicks(w.box->PicSource(), QString(QChar(c))); }
  QImage Picture() { return w.box->grab().toImage().convertToFormat(QImage::Format_RGB32); }
  SGrid& grid() { return *w.box; }

  ElementWindow<SGrid> w;
  ui::ScriptedReplies replies;
};

}  // namespace elements::testing
