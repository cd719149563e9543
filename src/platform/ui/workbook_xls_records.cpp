#include "platform/ui/workbook_xls_records.h"

#include <gsf/gsf-infile-msole.h>
#include <gsf/gsf-infile.h>
#include <gsf/gsf-input-memory.h>
#include <gsf/gsf-input-stdio.h>

#include <QFile>
#include <QFileInfo>
#include <QtEndian>

namespace ui::xls {

namespace {

// Whether a directory entry of the compound file names a workbook stream larger than the file: a
// stream entry "Workbook" or "Book", in any case, in one of the 128-byte slots the directory
// sectors hold. libgsf leaves out such an entry, so a file that has one and gives no stream is
// damaged, not some other kind of file.
bool NamesWorkbookStreamPastTheEnd(const QByteArray& file) {
  constexpr qsizetype kEntry = 128;
  if (file.size() < 512) return false;
  const int shift = qFromLittleEndian<uint16_t>(file.constData() + 30);
  if (shift != 9 && shift != 12) return false;
  for (qsizetype at = qsizetype(1) << shift; at + kEntry <= file.size(); at += kEntry) {
    const char* entry = file.constData() + at;
    const int units = qFromLittleEndian<uint16_t>(entry + 64) / 2 - 1;  // the name's, without its 0
    if (entry[66] != 2 || (units != 8 && units != 4) || qFromLittleEndian<uint32_t>(entry + 120) <= file.size()) continue;
    QString name;
    for (int i = 0; i < units; ++i) name += QChar(qFromLittleEndian<uint16_t>(entry + 2 * i));
    if (name.compare(QLatin1String("Workbook"), Qt::CaseInsensitive) == 0 ||
        name.compare(QLatin1String("Book"), Qt::CaseInsensitive) == 0)
      return true;
  }
  return false;
}

}  // namespace

WorkbookStream::WorkbookStream(const QString& path, const QString& shownName)
    : fileName_(shownName.isEmpty() ? QFileInfo(path).fileName() : shownName) {
  // A compound file read through stdio costs a seek and a read for each of its sectors: a file
  // of a sane size is read whole and its sectors found in memory. (Read, not mapped: a file cut
  // short by another program while it is read must fail as damaged, not stop the program.)
  constexpr qint64 kLargestFile = 512 << 20;
  QFile file(path);
  if (file.open(QIODevice::ReadOnly) && file.size() > 0 && file.size() <= kLargestFile) fileBytes_ = file.readAll();
  if (!fileBytes_.isEmpty())
    file_.object = gsf_input_memory_new(reinterpret_cast<const guint8*>(fileBytes_.constData()),
                                        gsf_off_t(fileBytes_.size()), FALSE);
  else file_.object = gsf_input_stdio_new(QFile::encodeName(path).constData(), nullptr);
  if (!file_.object) return;
  compound_.object = gsf_infile_msole_new(file_.object, nullptr);
  if (!compound_.object) return;
  compoundFile_ = true;
  // "Workbook" before "Book": a file that keeps both (an Excel 97 file written for Excel 95 too)
  // holds a reduced copy in "Book".
  int found = -1;
  for (int i = 0; i < gsf_infile_num_children(compound_.object); ++i) {
    const QString name = QString::fromUtf8(gsf_infile_name_by_index(compound_.object, i));
    if (name.compare(QLatin1String("Workbook"), Qt::CaseInsensitive) == 0) {
      found = i;
      break;
    }
    if (found < 0 && name.compare(QLatin1String("Book"), Qt::CaseInsensitive) == 0) found = i;
  }
  // A stream libgsf cannot open (a broken mini-FAT, a size past the file) is a damaged one.
  if (found < 0) {
    unreadable_ = NamesWorkbookStreamPastTheEnd(fileBytes_);
    return;
  }
  stream_.object = gsf_infile_child_by_index(compound_.object, found);
  unreadable_ = !stream_.object || !HoldInMemory();
  if (unreadable_) {
    if (stream_.object) g_object_unref(stream_.object);
    stream_.object = nullptr;
    return;
  }
  // The stream held stands alone: the file goes.
  g_object_unref(compound_.object);
  compound_.object = nullptr;
  g_object_unref(file_.object);
  file_.object = nullptr;
  fileBytes_ = QByteArray();
}

// A compound file's stream goes back to the file (a seek and a read) for every read asked of it,
// and a walk asks two of every record: a stream of a sane size is read once, in its blocks, and
// walked in memory.
bool WorkbookStream::HoldInMemory() {
  constexpr gsf_off_t kLargest = 256 << 20;
  const gsf_off_t size = gsf_input_size(stream_.object);
  if (size <= 0 || size > kLargest) return false;
  auto* bytes = static_cast<guint8*>(g_try_malloc(size_t(size)));
  if (!bytes) return false;
  if (!gsf_input_read(stream_.object, size_t(size), bytes)) {
    g_free(bytes);
    gsf_input_seek(stream_.object, 0, G_SEEK_SET);
    return false;
  }
  g_object_unref(stream_.object);
  stream_.object = gsf_input_memory_new(bytes, size, TRUE);
  return true;
}

GsfInput* WorkbookStream::Rewound() const {
  if (!stream_.object || gsf_input_seek(stream_.object, 0, G_SEEK_SET)) return nullptr;
  return stream_.object;
}

uint16_t Record::U16(int offset) const { return qFromLittleEndian<uint16_t>(body + offset); }
uint32_t Record::U32(int offset) const { return qFromLittleEndian<uint32_t>(body + offset); }

std::optional<Record> RecordReader::Next(bool (*wanted)(uint16_t type)) {
  Record record;
  record.at = gsf_input_tell(stream_);
  const guint8* header = gsf_input_read(stream_, 4, nullptr);
  if (!header) return std::nullopt;
  record.type = qFromLittleEndian<uint16_t>(header);
  record.length = qFromLittleEndian<uint16_t>(header + 2);
  if (record.length == 0) return record;
  if (wanted && !wanted(record.type)) {
    if (gsf_input_seek(stream_, record.length, G_SEEK_CUR)) return std::nullopt;
    return record;
  }
  record.body = gsf_input_read(stream_, record.length, nullptr);
  if (!record.body) return std::nullopt;
  return record;
}

void SheetPlaces::See(const Record& record) {
  if (record.type == kBoundSheet && record.body && record.length >= 4) places_.insert(record.U32(0), count_);
  if (record.type == kBoundSheet) ++count_;
}

QString StringText(const std::vector<QByteArray>& parts) {
  const QByteArray& first = parts.front();
  if (first.size() < 3) return {};
  const int count = qFromLittleEndian<uint16_t>(first.constData());
  uint8_t options = uint8_t(first[2]);
  qsizetype at = 3 + (options & 0x08 ? 2 : 0) + (options & 0x04 ? 4 : 0);
  if (at > first.size()) return {};

  qsizetype bytes = first.size() - at;
  for (size_t i = 1; i < parts.size(); ++i) bytes += parts[i].size();
  const bool runsOn = parts.size() > 1 && bytes == qsizetype(count) * (options & 0x01 ? 2 : 1);
  QByteArray characters = first.mid(at);
  if (runsOn)
    for (size_t i = 1; i < parts.size(); ++i) characters += parts[i];

  QString text;
  text.reserve(count);
  size_t part = 0;
  const QByteArray* data = runsOn ? &characters : &first;
  if (runsOn) at = 0;
  while (text.size() < count) {
    if (at >= data->size()) {
      if (runsOn || ++part >= parts.size()) break;  // cut short: what was read stands
      data = &parts[part];
      if (data->isEmpty()) continue;
      options = uint8_t((*data)[0]);
      at = 1;
      continue;
    }
    if (options & 0x01) {
      if (at + 2 > data->size()) break;
      text += QChar(qFromLittleEndian<uint16_t>(data->constData() + at));
      at += 2;
    } else {
      text += QChar(uchar((*data)[at]));
      at += 1;
    }
  }
  return text;
}

void XfFormats::See(const Record& r, int sheet) {
  if (r.type == kBof && !sawBof_) {
    sawBof_ = true;
    biff8_ = r.body && r.length >= 2 && r.U16(0) == 0x0600;
  }
  if (sheet >= 0 || !r.body) return;
  if (r.type == kFormat && r.length >= 3) {
    const QByteArray body = r.Data();
    codes_.insert(r.U16(0), biff8_ ? StringText({body.mid(2)}) : QString::fromLatin1(body.mid(3, uint8_t(r.body[2]))));
  } else if (r.type == kXf && r.length >= 4) {
    formats_.push_back(r.U16(2));
  }
}

std::optional<QString> XfFormats::CodeOf(int id) const {
  const auto it = codes_.constFind(id);
  if (it == codes_.cend()) return std::nullopt;
  return *it;
}

}  // namespace ui::xls
