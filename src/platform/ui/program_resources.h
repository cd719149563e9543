#pragma once

#include <optional>

#include <QCursor>
#include <QIcon>
#include <QPixmap>
#include <QString>

namespace ui {

// The path of a file in the program folder's Bin/ ("DropDown.Ico", "Bin\\表格.png" and
// "\\Bin\\hand.cur" all work). Names are matched without regard to case, as on Windows;
// when no file matches, the path is returned as given so that callers can test it.
QString BinFile(const QString& name);

// A window icon from Bin/ ("MyIcon.ico", "Update_32.ico"); a null icon when the file
// is missing or unreadable, so that the window keeps the icon it has.
QIcon LoadProgramIcon(const QString& name = QStringLiteral("MyIcon.ico"));

// A cursor from a Windows .cur file with the file's hotspot; nullopt when unreadable.
std::optional<QCursor> LoadCursorFile(const QString& path);

// The hand cursor of link cells, from Bin/hand.cur when that file exists.
std::optional<QCursor> HandCursor();

// The 32 × 32 icon of an element kind ("编辑框", "标签" … "矩形"); null when unknown.
QPixmap ElementIcon(const QString& kind);

// A command picture drawn for this program: a rounded tile of one colour, size × size pixels,
// with a white bold character on it.
QPixmap GlyphTile(int size, const QString& text, QRgb colour);

} // namespace ui
