#pragma once

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QString>

// Pictures made for the tests: solid or quartered in known colours, saved in a given format.
namespace test_pictures {

QImage Solid(int width, int height, const QColor& colour);
// Top-left red, top-right green, bottom-left blue, bottom-right yellow.
QImage Quartered(int width, int height);
QByteArray Encoded(const QImage& picture, const char* format);
// Writes the picture to `folder/name` in the format of the name's suffix; returns the path.
QString Save(const QImage& picture, const QString& folder, const QString& name);
// The first bytes of a placeable Windows metafile: a real WMF that Qt cannot decode.
QByteArray MetafileBytes();
// Where the PNG renders of this test program go.
QString OutputFolder();

// The bounding box of the pixels that differ from the background colour; empty when none.
QRect PaintedArea(const QImage& image, const QColor& background);

} // namespace test_pictures
