// Shared strings that freexl cannot read whole. freexl takes the rest of a string cut at the end
// of the shared-string record from the next CONTINUE record alone; a string that runs on over
// more than one more record (from some 4,100 characters of UTF-16 on) makes it read past that
// record and lose the strings behind it, and the file is refused as damaged. Such a file is
// handed to freexl as a temporary copy whose shared-string table holds a placeholder for each of
// those strings, and the cells that show them get their whole texts back afterwards. A string
// whose characters run past the end of the table is a lie freexl would read past its record
// for: the file is refused as damaged.

#include <QHash>
#include <QtEndian>
#include <set>

#include "platform/ui/workbook_biff8_parts.h"
#include "platform/ui/workbook_readers.h"
#include "platform/ui/workbook_xls_copy.h"
#include "platform/ui/workbook_xls_records.h"

namespace ui {

namespace {

using xls::kBof;
using xls::kBoundSheet;
using xls::kEof;
constexpr uint16_t kSst = 0x00FC, kContinue = 0x003C, kLabelSst = 0x00FD;
struct RawRecord {
  uint16_t type = 0;
  qint64 at = 0;  // where its header stands in the stream
  QByteArray data;
};

// The records of a workbook stream, one after the other, each kept whole.
class RecordReader {
 public:
  explicit RecordReader(GsfInput* stream) : records_(stream) {}
  std::optional<RawRecord> Next() {
    const std::optional<xls::Record> record = records_.Next();
    if (!record) return std::nullopt;
    return RawRecord{record->type, record->at, record->Data()};
  }

 private:
  xls::RecordReader records_;
};

// Walks the strings of a shared-string table: its SST record's data after the two counts, then
// its CONTINUE records. Each string says whether freexl reads it whole.
class StringWalk {
 public:
  explicit StringWalk(const std::vector<QByteArray>& records) : records_(records) {}

  struct String {
    QString text;
    bool readable = true;  // freexl reads it whole
  };
  // The next string, or none at the end of the table (or where it is cut short).
  std::optional<String> Next(bool decode) {
    const auto cutShort = [this] {
      cutShort_ = true;
      return std::nullopt;
    };
    if (!SkipToData()) return std::nullopt;
    const size_t first = record_;
    if (Left() < 3) return std::nullopt;
    const uint16_t length = Get16();
    uint8_t options = Get8();
    uint16_t runs = 0;
    uint32_t extra = 0;
    if (options & 0x08) {
      if (Left() < 2) return std::nullopt;
      runs = Get16();
    }
    if (options & 0x04) {
      if (Left() < 4) return std::nullopt;
      extra = Get32();
    }
    String string;
    if (decode) string.text.reserve(length);
    for (int read = 0; read < length;) {
      if (Left() == 0) {
        // The characters go on in the next record behind an option byte of their own.
        if (++record_ >= records_.size()) return cutShort();
        at_ = 0;
        if (Left() < 1) return cutShort();
        options = Get8();
      }
      const bool wide = options & 0x01;
      const int here = std::min<int>(length - read, int(wide ? Left() / 2 : Left()));
      if (here == 0) return cutShort();
      if (decode) {
        const char* from = records_[record_].constData() + at_;
        for (int i = 0; i < here; ++i)
          string.text += wide ? QChar(qFromLittleEndian<uint16_t>(from + 2 * i)) : QChar(uchar(from[i]));
      }
      at_ += wide ? 2 * here : here;
      read += here;
    }
    const size_t charactersEnd = record_;
    // Formatting runs and phonetic text follow, cut anywhere without option bytes.
    for (qint64 skip = qint64(runs) * 4 + extra; skip > 0;) {
      if (Left() == 0) {
        if (++record_ >= records_.size()) return cutShort();
        at_ = 0;
        continue;
      }
      const qint64 step = std::min<qint64>(skip, Left());
      at_ += int(step);
      skip -= step;
    }
    string.readable = charactersEnd <= first + 1 && record_ == charactersEnd;
    return string;
  }
  // Whether the walk ended at a string that declares more characters than the table holds.
  bool CutShort() const { return cutShort_; }

 private:
  qsizetype Left() const { return records_[record_].size() - at_; }
  bool SkipToData() {
    while (record_ < records_.size() && Left() == 0) {
      ++record_;
      at_ = 0;
    }
    return record_ < records_.size();
  }
  uint8_t Get8() { return uint8_t(records_[record_][at_++]); }
  uint16_t Get16() {
    const uint16_t v = qFromLittleEndian<uint16_t>(records_[record_].constData() + at_);
    at_ += 2;
    return v;
  }
  uint32_t Get32() {
    const uint32_t v = qFromLittleEndian<uint32_t>(records_[record_].constData() + at_);
    at_ += 4;
    return v;
  }

  const std::vector<QByteArray>& records_;
  size_t record_ = 0;
  qsizetype at_ = 0;
  bool cutShort_ = false;
};

// The globals of a workbook stream up to their EOF: the sheet entries and the shared strings.
struct Globals {
  std::vector<RawRecord> boundSheets;
  std::vector<QByteArray> sst;  // the SST record's data after its counts, then each CONTINUE's
  uint32_t declaredStrings = 0;  // the different strings the SST record counts
  qint64 sstBegin = -1, sstEnd = -1;
};

Globals ReadGlobals(GsfInput* stream) {
  Globals globals;
  RecordReader records(stream);
  bool inSst = false;
  while (const std::optional<RawRecord> record = records.Next()) {
    if (inSst && record->type != kContinue) {
      inSst = false;
      globals.sstEnd = record->at;
    }
    if (record->type == kEof) break;
    if (record->type == kBoundSheet && record->data.size() >= 4) globals.boundSheets.push_back(*record);
    if (record->type == kSst && globals.sstBegin < 0 && record->data.size() >= 8) {
      inSst = true;
      globals.sstBegin = record->at;
      globals.declaredStrings = qFromLittleEndian<uint32_t>(record->data.constData() + 4);
      globals.sst.push_back(record->data.mid(8));
    } else if (inSst && record->type == kContinue) {
      globals.sst.push_back(record->data);
    }
  }
  if (inSst) globals.sstEnd = gsf_input_tell(stream);
  return globals;
}

uint32_t SheetPosition(const RawRecord& boundSheet) { return qFromLittleEndian<uint32_t>(boundSheet.data.constData()); }

// Writes the stream again into a compound file for freexl: the globals before the shared strings
// with the sheets' positions moved by the table's change of size, the table with the unreadable
// strings empty, and the rest as it was.
std::unique_ptr<QTemporaryFile> WriteReadableCopy(const xls::WorkbookStream& workbook, const Globals& globals,
                                                  const std::vector<QString>& strings,
                                                  const std::set<uint32_t>& unreadable) {
  GsfInput* const stream = workbook.Stream();
  // A placeholder of one character: freexl takes an empty shared string for a damaged one.
  biff8::SharedStrings table;
  for (uint32_t i = 0; i < strings.size(); ++i) table.Add(unreadable.count(i) ? QStringLiteral("…") : strings[i]);
  table.Continued().Flush();
  const qint64 shift = table.Size() - (globals.sstEnd - globals.sstBegin);

  if (gsf_input_seek(stream, 0, G_SEEK_SET)) ThrowDamaged(workbook.FileName());
  const guint8* head = gsf_input_read(stream, size_t(globals.sstBegin), nullptr);
  if (!head && globals.sstBegin > 0) ThrowDamaged(workbook.FileName());
  QByteArray before(reinterpret_cast<const char*>(head), globals.sstBegin);
  for (const RawRecord& entry : globals.boundSheets) {
    const qint64 position = SheetPosition(entry);
    if (position < globals.sstEnd || entry.at + 8 > before.size()) continue;
    qToLittleEndian(uint32_t(position + shift), before.data() + entry.at + 4);
  }

  xls::StreamCopy out(workbook.FileName());
  out.Write(before);
  out.Write(table.First());
  out.Copy(table.Continued().File(), 0, table.Continued().Size());
  out.Write(table.Last());
  if (gsf_input_seek(stream, globals.sstEnd, G_SEEK_SET)) ThrowDamaged(workbook.FileName());
  out.CopyRest(stream);
  return out.Close();
}

}  // namespace

XlsLongTexts FindXlsLongTexts(const xls::WorkbookStream& workbook) {
  XlsLongTexts found;
  GsfInput* const stream = workbook.Rewound();
  if (!stream) return found;

  const Globals globals = ReadGlobals(stream);
  if (globals.sst.empty()) return found;
  // Most tables hold no string freexl misreads: they are walked without decoding.
  // A table holding fewer strings than it counts makes freexl read on past it.
  bool any = false;
  {
    StringWalk walk(globals.sst);
    uint32_t count = 0;
    while (const auto string = walk.Next(false)) {
      ++count;
      if (!string->readable) any = true;
    }
    if (walk.CutShort() || count < globals.declaredStrings) ThrowDamaged(workbook.FileName());
  }
  if (!any) return found;

  std::vector<QString> strings;
  std::set<uint32_t> unreadable;
  {
    StringWalk walk(globals.sst);
    while (const auto string = walk.Next(true)) {
      if (!string->readable) unreadable.insert(uint32_t(strings.size()));
      strings.push_back(string->text);
    }
  }

  // The cells that show those strings, by the sheet whose BOF stands where a sheet entry says.
  QHash<qint64, int> sheetAt;
  for (size_t i = 0; i < globals.boundSheets.size(); ++i) sheetAt.insert(SheetPosition(globals.boundSheets[i]), int(i));
  if (gsf_input_seek(stream, globals.sstEnd, G_SEEK_SET)) return found;
  RecordReader records(stream);
  int sheet = -1;
  while (std::optional<RawRecord> record = records.Next()) {
    if (record->type == kBof) sheet = sheetAt.value(record->at, -1);
    if (record->type != kLabelSst || sheet < 0 || record->data.size() < 10) continue;
    // The record's own bytes (constData() may stand for an empty array's one byte, which the
    // compiler cannot tell the size check rules out).
    const char* cell = record->data.data_ptr().data();
    const uint32_t index = qFromLittleEndian<uint32_t>(cell + 6);
    if (!unreadable.count(index)) continue;
    found.cells.push_back({sheet, qFromLittleEndian<uint16_t>(cell), qFromLittleEndian<uint16_t>(cell + 2), strings[index]});
  }

  found.copy = WriteReadableCopy(workbook, globals, strings, unreadable);
  return found;
}

}  // namespace ui
