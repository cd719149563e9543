#pragma once
// The designer's element list: one CtlEntry per element row, in row order, with the geometry the
// canvas works on (canvas pixels; a line keeps X1, Y1, X2, Y2 in Left, Top, Width, Height). The
// drag-state words and cursor numbers the canvas functions exchange with the window live here too.

#include <QString>
#include <cstdint>
#include <vector>

namespace designer {

struct CtlEntry {
  QString Name;            // 控件名称 + "_Name"
  QString Kind;            // M控件类型
  int16_t SelState = -1;   // -1 not selected, 0 primary, 1 further selected
  bool Locked = false;     // M加锁
  int16_t Left = 0, Top = 0, Width = 0, Height = 0;
  bool IsLine = false;
  int16_t ZOrder = -1;

  bool Selected() const { return SelState != -1; }
  int Right() const { return Left + Width; }
  int Bottom() const { return Top + Height; }
  // The element's name in the picker: Name without its "_Name" suffix.
  QString ElementName() const { return Name.left(Name.size() - 5); }
};

using CtlList = std::vector<CtlEntry>;

namespace kinds {
inline const QString kLine = QStringLiteral("直线");
inline const QString kRectangle = QStringLiteral("矩形");
inline const QString kButton = QStringLiteral("按钮");
inline const QString kDate = QStringLiteral("日期");
inline const QString kGrid = QStringLiteral("表格");
}  // namespace kinds

// What a left press at the pointer will do.
namespace drag {
inline const QString kArrow = QStringLiteral("Arrow");
inline const QString kCross = QStringLiteral("Cross");
inline const QString kMouseDrag = QStringLiteral("MouseDrag");
inline const QString kSizeTopLeft = QStringLiteral("MouseSizeTopLeft");
inline const QString kSizeTop = QStringLiteral("MouseSizeTop");
inline const QString kSizeTopRight = QStringLiteral("MouseSizeTopRight");
inline const QString kSizeLeft = QStringLiteral("MouseSizeLeft");
inline const QString kSizeRight = QStringLiteral("MouseSizeRight");
inline const QString kSizeBottomLeft = QStringLiteral("MouseSizeBottomLeft");
inline const QString kSizeBottom = QStringLiteral("MouseSizeBottom");
inline const QString kSizeBottomRight = QStringLiteral("MouseSizeBottomRight");
inline const QString kBegin = QStringLiteral("MouseBegin");
inline const QString kEnd = QStringLiteral("MouseEnd");
inline const QString kSplit = QStringLiteral("MouseSplit");
inline const QString kLocked = QStringLiteral("Locked");

inline bool IsIdle(const QString& state) { return state == kArrow || state == kCross; }
}  // namespace drag

// Cursor numbers of the canvas and the overlay: 1 arrow, 2 cross-hair, 5 four-way move,
// 6 diagonal NE/SW, 7 vertical, 8 diagonal NW/SE, 9 horizontal.
enum CursorNumber : int { kCursorArrow = 1, kCursorCross = 2, kCursorMove = 5, kCursorSizeBDiag = 6,
                          kCursorSizeVer = 7, kCursorSizeFDiag = 8, kCursorSizeHor = 9 };

}  // namespace designer
