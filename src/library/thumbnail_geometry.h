#pragma once
// Where things lie on the thumbnail surface: four square cells a row, each with its picture box,
// caption box and frames, for a surface W pixels wide.

#include <QRect>

namespace library {

inline constexpr int kThumbnailColumns = 4;

struct ThumbnailGeometry {
  int width = 0;  // W, the width of the drawing surface

  int Edge() const { return width / kThumbnailColumns; }  // ⌊W/4⌋
  int Left(int column) const { return column * width / kThumbnailColumns; }
  int Top(int row) const { return row * width / kThumbnailColumns; }
  QRect Cell(int column, int row) const {
    return QRect(QPoint(Left(column), Top(row)), QPoint(Left(column + 1) - 1, Top(row + 1) - 1));
  }
  QRect PictureBox(int column, int row) const { return QRect(Left(column) + 5, Top(row) + 5, Edge() - 10, Edge() - 10); }
  // The caption box's horizontal extent and bottom; its top follows the wrapped text's height.
  QRect CaptionBox(int column, int row, int textHeight) const {
    const int bottom = Top(row + 1) - 10;
    return QRect(QPoint(Left(column) + 15, bottom - textHeight), QPoint(Left(column + 1) - 20 - 1, bottom - 1));
  }
  QRect SelectionFrame(int column, int row) const { return QRect(Left(column) + 1, Top(row) + 1, Edge() - 2, Edge() - 2); }
  QRect HoverFrame(int column, int row) const { return QRect(Left(column), Top(row), Edge() - 1, Edge() - 1); }
  // The rows that fit a pane of this height.
  int VisibleRows(int paneHeight) const { return Edge() > 0 ? paneHeight / Edge() : 0; }
  // The cell under a point of the surface.
  int ColumnAt(int x) const { return Edge() > 0 ? qMin(x / Edge(), kThumbnailColumns - 1) : 0; }
  int RowAt(int y) const { return Edge() > 0 ? y / Edge() : 0; }
};

}  // namespace library
