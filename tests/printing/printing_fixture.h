#pragma once
// An account set with one template and print schemes, stand-in printers that write one PDF per
// job, and poppler's tools to measure what was printed.

#include <QImage>
#include <QString>
#include <QTemporaryDir>
#include <memory>
#include <vector>

#include "platform/data/connection.h"

namespace printing_test {

struct Word {
  QString text;
  double xMin, yMin, xMax, yMax;  // mm from the page's top-left corner
  int page;                       // from 0
};

class PrintingFixture {
 public:
  PrintingFixture();
  ~PrintingFixture();

  data::Connection& Db() { return *connection_; }
  QString Folder() const { return dir_.path(); }
  // A template row with its print settings.
  void AddTemplate(const QString& name, double width, double height, double right, double down, bool sideways = false,
                   const QString& feed = QString(), const QString& printer = QStringLiteral("票据机"));
  void AddScheme(const QString& printer, bool isDefault, double top, double left);
  void AddElement(const QString& templateName, const QString& element, double top, double left);
  double Scalar(const QString& sql);

  // The PDF files the stand-in printers wrote, in order.
  QStringList Jobs() const;

 private:
  QTemporaryDir dir_;
  std::shared_ptr<data::Connection> connection_;
};

// Words of a PDF with their boxes in millimetres (pdftotext -bbox).
std::vector<Word> PdfWords(const QString& pdf);
int PdfPageCount(const QString& pdf);
// One page rendered at 254 dpi (10 pixels a millimetre), grey; also kept as a PNG in the build
// folder under `keepAs` when that is not empty.
QImage PdfPage(const QString& pdf, int page, const QString& keepAs = QString());
// Whether the pixel at (x, y) mm is dark, within `slack` millimetres.
bool DarkNear(const QImage& page, double xMm, double yMm, double slack = 0.1);
const Word* FindWord(const std::vector<Word>& words, const QString& text, int page = -1);

}  // namespace printing_test
