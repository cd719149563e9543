#pragma once
// An icon file (ICO) whose directory declares one picture of 256 x 256 pixels, holding the bytes of
// any PNG: what a picture whose header lies about its size looks like.

#include <QByteArray>

namespace test_support {

inline QByteArray IconHolding(const QByteArray& png) {
  QByteArray icon("\0\0\1\0\1\0", 6);  // reserved, type 1 (icon), one picture
  const auto word = [&icon](quint32 value, int bytes) {
    for (int i = 0; i < bytes; ++i) icon.append(char((value >> (8 * i)) & 0xFF));
  };
  icon.append(QByteArray(4, '\0'));  // 256 x 256, no palette
  word(1, 2);                        // planes
  word(32, 2);                       // bits a pixel
  word(quint32(png.size()), 4);
  word(22, 4);  // the picture follows the directory
  return icon + png;
}

}  // namespace test_support
