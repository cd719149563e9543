#pragma once
// The sideways feed: how far a bill fed across the paper path lies from its left edge.

#include <QString>
#include <QStringList>
#include <cstdint>

namespace printing {

// The lateral shift in whole millimetres for a template of this feed position (进纸位置) and
// page height (页高), on a printer with these paper names: the widest paper is 297 mm when one
// is named exactly "A3", else 210 (also when the printer names no paper at all).
int16_t MovePaperWidth(const QStringList& paperNames, const QString& feed, double pageHeight);
// The same for the current printer's form list.
int16_t MovePaperWidth(const QString& feed, double pageHeight);

}  // namespace printing
