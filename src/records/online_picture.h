#pragma once
// The pictures of an online template's detail page, decoded without ever holding more than the
// page shows: each picture's size is read from its header first, a wide one is decoded straight
// to the width of the view, and the pictures of one page together stay within a budget.

#include <QByteArray>
#include <QImage>

namespace records {

// Decoded bytes all pictures of one page may take together.
inline constexpr qint64 kPagePictureBytes = 64LL * 1024 * 1024;

// `bytes` decoded at most `widest` pixels wide (and never taller than four times that), charged
// to `budget`; a null image when the picture is none, or when what it would take exceeds what
// is left of the budget (which is then left as it was).
QImage DecodePicture(const QByteArray& bytes, int widest, qint64& budget);

}  // namespace records
