#pragma once

#include <QImage>
#include <QList>
#include <QPoint>
#include <QString>

// Writers of the Windows icon (.ico) and cursor (.cur) formats: a directory of
// entries, each a 32-bit DIB with its AND mask, readable by every icon loader.
bool WriteIconFile(const QString& path, const QList<QImage>& sizes);
bool WriteCursorFile(const QString& path, const QImage& image, QPoint hotspot);
