#pragma once
// The pictures offices scan their forms into, made on the spot in a test's folder (never kept in
// the repository): an A4 page at 300 dpi as JPEG (about 2 MB), an A5 page at 300 dpi as BMP
// (6 MB), an A4 page at 600 dpi as JPEG (about 8 MB), an A4 page at 300 dpi as BMP from a flatbed
// (26 MB) and an A4 page at 600 dpi in grey as BMP (35 MB, past what a template keeps).

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QString>
#include <QTemporaryDir>
#include <cstdint>
#include <vector>

namespace test_support {

enum class ScannedForm { None, A4Jpeg300, A5Bmp300, A4Jpeg600, A4Bmp300, A4GreyBmp600 };

struct ScannedFormShape {
  const char* what;
  const char* file;
  int width, height;
  bool jpeg;
  bool grey;
};

inline ScannedFormShape ShapeOf(ScannedForm form) {
  switch (form) {
    case ScannedForm::None: break;
    case ScannedForm::A4Jpeg300: return {"an A4 page at 300 dpi as JPEG", "A4-300.jpg", 2480, 3508, true, false};
    case ScannedForm::A5Bmp300: return {"an A5 page at 300 dpi as BMP", "A5-300.bmp", 1748, 1240, false, false};
    case ScannedForm::A4Jpeg600: return {"an A4 page at 600 dpi as JPEG", "A4-600.jpg", 4960, 7016, true, false};
    case ScannedForm::A4Bmp300: return {"an A4 page at 300 dpi as BMP", "A4-300.bmp", 2480, 3508, false, false};
    case ScannedForm::A4GreyBmp600: return {"an A4 page at 600 dpi in grey as BMP", "A4-600-grey.bmp", 4960, 7016, false, true};
  }
  return {"no picture", "", 0, 0, false, false};
}

// A form as a scanner gives it: white paper with the grain of the scan (which is what makes a
// JPEG of a page megabytes), and dark rules every 2 cm.
inline QImage ScannedPage(const ScannedFormShape& shape) {
  QImage page(shape.width, shape.height, shape.grey ? QImage::Format_Grayscale8 : QImage::Format_RGB32);
  uint32_t seed = 88;
  const int rule = shape.width / 10;
  for (int y = 0; y < page.height(); ++y) {
    uchar* line = page.scanLine(y);
    const bool ruled = y % rule < 3;
    for (int x = 0; x < page.width(); ++x) {
      seed = seed * 1664525u + 1013904223u;
      const int grain = int(seed >> 28);  // 0 … 15
      const int v = ruled || x % rule < 3 ? 40 + grain : 224 + grain;
      if (shape.grey) line[x] = uchar(v);
      else reinterpret_cast<QRgb*>(line)[x] = qRgb(v, v - int((seed >> 8) & 7), v - int((seed >> 16) & 7));
    }
  }
  return page;
}

// The form's file in `folder` (by default a folder of the process's own, so that each is written
// once for all the tests that use it), written the first time; empty for ScannedForm::None.
inline QString ScannedFormFile(ScannedForm form, const QString& folder = {}) {
  static const QTemporaryDir shared;
  if (form == ScannedForm::None) return {};
  const ScannedFormShape shape = ShapeOf(form);
  const QString path = QDir(folder.isEmpty() ? shared.path() : folder).filePath(QString::fromLatin1(shape.file));
  if (QFileInfo::exists(path)) return path;
  QImage page = ScannedPage(shape);
  // A grey page is saved as the scanner does, eight bits a pixel with a grey palette.
  if (shape.grey) page = page.convertToFormat(QImage::Format_Indexed8);
  page.save(path, shape.jpeg ? "JPG" : "BMP", shape.jpeg ? 90 : -1);
  return path;
}

// The bytes of a file, to compare with what was stored.
inline QByteArray FileBytes(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline std::vector<ScannedForm> AllScannedForms() {
  return {ScannedForm::None, ScannedForm::A4Jpeg300, ScannedForm::A5Bmp300, ScannedForm::A4Jpeg600,
          ScannedForm::A4Bmp300, ScannedForm::A4GreyBmp600};
}

}  // namespace test_support
