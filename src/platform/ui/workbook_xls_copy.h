#pragma once
// The compound file freexl reads in place of an .xls file: a temporary file whose workbook stream
// is written from the bytes the reader's own checks read, so that freexl can never see a stream
// other than the one checked (a second directory entry of the same name, a directory tree its own
// parser walks apart, sectors that libgsf refuses).

#include <QTemporaryFile>
#include <memory>
#include <optional>

#include "platform/ui/workbook_biff8_parts.h"
#include "platform/ui/workbook_xls_records.h"

namespace ui::xls {

class StreamCopy {
 public:
  // `fileName` names the file the copy is made from in messages. Throws WorkbookError when no
  // temporary file can be written.
  explicit StreamCopy(QString fileName);
  void Write(const QByteArray& bytes);
  void Copy(QFile& from, qint64 begin, qint64 end);
  // The rest of `stream` from where it stands; a stream that cannot be read is a damaged file.
  void CopyRest(GsfInput* stream);
  // The finished copy.
  std::unique_ptr<QTemporaryFile> Close();

 private:
  QString fileName_;
  std::unique_ptr<QTemporaryFile> file_;
  std::optional<biff8::CompoundFile> out_;
  qint64 written_ = 0;
};

// The workbook stream as it is, in a compound file of its own.
std::unique_ptr<QTemporaryFile> CopyWorkbookStream(const WorkbookStream& workbook);

}  // namespace ui::xls
