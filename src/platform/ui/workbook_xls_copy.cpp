#include "platform/ui/workbook_xls_copy.h"

#include <QDir>

#include "platform/ui/workbook_readers.h"

namespace ui::xls {

namespace {

// freexl reads a stream of up to this many bytes from the compound file's mini stream, where it
// takes anything after the last EOF record (the padding of its last block) for a damaged file;
// a longer stream stands in sectors of its own, where zeros end the records.
constexpr qint64 kMiniStreamMost = 4096;

}  // namespace

StreamCopy::StreamCopy(QString fileName)
    : fileName_(std::move(fileName)),
      file_(std::make_unique<QTemporaryFile>(QDir::temp().filePath(QStringLiteral("vd_xls_XXXXXX.xls")))) {
  if (!file_->open()) throw WorkbookError(biff8::TempFailure());
  file_->close();
  out_.emplace(file_->fileName());
}

void StreamCopy::Write(const QByteArray& bytes) {
  out_->Write(bytes);
  written_ += bytes.size();
}

void StreamCopy::Copy(QFile& from, qint64 begin, qint64 end) {
  out_->Copy(from, begin, end);
  written_ += end - begin;
}

void StreamCopy::CopyRest(GsfInput* stream) {
  for (gsf_off_t left = gsf_input_remaining(stream); left > 0;) {
    const size_t step = size_t(std::min<gsf_off_t>(left, biff8::kChunk));
    const guint8* bytes = gsf_input_read(stream, step, nullptr);
    if (!bytes) ThrowDamaged(fileName_);
    Write(QByteArray::fromRawData(reinterpret_cast<const char*>(bytes), qsizetype(step)));
    left -= gsf_off_t(step);
  }
}

std::unique_ptr<QTemporaryFile> StreamCopy::Close() {
  if (written_ <= kMiniStreamMost) Write(QByteArray(kMiniStreamMost + 1 - written_, '\0'));
  out_->Close();
  return std::move(file_);
}

std::unique_ptr<QTemporaryFile> CopyWorkbookStream(const WorkbookStream& workbook) {
  GsfInput* const stream = workbook.Rewound();
  if (!stream) ThrowDamaged(workbook.FileName());
  StreamCopy copy(workbook.FileName());
  copy.CopyRest(stream);
  return copy.Close();
}

}  // namespace ui::xls
