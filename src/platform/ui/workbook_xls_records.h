#pragma once
// The records of an .xls file's workbook stream, read without freexl: the looks the reader takes
// at a file before freexl is given it (its size, long shared strings, numbers no date stands for)
// walk them through this. Nothing here is shared with any other target (glib stays private).

#include <gsf/gsf-input.h>

#include <QByteArray>
#include <QHash>
#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

namespace ui::xls {

constexpr uint16_t kBof = 0x0809, kEof = 0x000A, kBoundSheet = 0x0085, kFormat = 0x041E, kXf = 0x00E0;

// Drops a reference of a GObject when it goes out of scope.
template <class T>
struct Owned {
  T* object = nullptr;
  Owned() = default;
  explicit Owned(T* o) : object(o) {}
  Owned(const Owned&) = delete;
  Owned& operator=(const Owned&) = delete;
  ~Owned() {
    if (object) g_object_unref(object);
  }
};

// The workbook stream of a compound file ("Workbook" in BIFF8, "Book" in BIFF5), held in memory;
// Stream() is null for a file that is no compound file with one, or whose stream cannot be read
// whole. One stream serves every look taken at a file (each walk begins with Rewound()), and
// freexl is given a compound file written from these very bytes (WriteXlsCopy), never the file
// itself: its own reading of a compound file can differ from this one.
class WorkbookStream {
 public:
  // `shownName` names the file in messages; by default the name of the file at `path` (a copy
  // made for freexl is named by the file it was made from).
  explicit WorkbookStream(const QString& path, const QString& shownName = {});
  WorkbookStream(const WorkbookStream&) = delete;
  WorkbookStream& operator=(const WorkbookStream&) = delete;
  GsfInput* Stream() const { return stream_.object; }
  // The stream at its first byte (null as above, or when it cannot go back there).
  GsfInput* Rewound() const;
  QString FileName() const { return fileName_; }
  // Why Stream() is null: no compound file, none holding a workbook stream, or a stream that
  // cannot be opened or read whole (or is larger than any workbook the reader takes).
  bool CompoundFile() const { return compoundFile_; }
  bool Unreadable() const { return unreadable_; }

 private:
  bool HoldInMemory();

  QString fileName_;
  bool compoundFile_ = false;
  bool unreadable_ = false;
  QByteArray fileBytes_;  // the file, while the compound file is read from it
  Owned<GsfInput> file_;
  Owned<GsfInfile> compound_;
  Owned<GsfInput> stream_;
};

// A record: its type, where its header stands in the stream, and its body, which stays valid
// until the next record is read (null when the body was skipped or is empty).
struct Record {
  uint16_t type = 0;
  qint64 at = 0;
  uint16_t length = 0;
  const uint8_t* body = nullptr;

  QByteArray Data() const { return body ? QByteArray(reinterpret_cast<const char*>(body), length) : QByteArray(); }
  uint16_t U16(int offset) const;  // a little-endian field within the body; the caller checks the length
  uint32_t U32(int offset) const;
};

// The records one after the other, from where the stream stands; reading stops at the end of
// the stream or at a record cut short.
class RecordReader {
 public:
  explicit RecordReader(GsfInput* stream) : stream_(stream) {}
  // `wanted` says by its type whether a record's body is read; the others are stepped over.
  std::optional<Record> Next(bool (*wanted)(uint16_t type) = nullptr);

 private:
  GsfInput* stream_;
};

// Which sheet a BOF record begins: the index of the sheet entry (BOUNDSHEET, in the globals
// before every sheet) that gives its place in the stream; -1 for a BOF no entry names (the
// globals', or one inside a sheet).
class SheetPlaces {
 public:
  // Takes note of a record of the globals; a BOUNDSHEET names where its sheet begins.
  void See(const Record& record);
  int SheetAt(qint64 bofAt) const { return places_.value(bofAt, -1); }

 private:
  QHash<qint64, int> places_;
  int count_ = 0;
};

// The text of a BIFF8 unicode string whose record is cut into `parts` (the first record's body
// from the character count on, then the bodies of the CONTINUE records after it): a character
// count, an option byte (bit 0: two bytes a character; bit 3: formatting runs; bit 2: phonetic
// text), then the characters. Excel starts each CONTINUE with an option byte of its own; some
// writers (gnumeric) run the characters on without one, cut anywhere, which shows in the bytes
// adding up to the characters exactly.
QString StringText(const std::vector<QByteArray>& parts);

// The number format of each cell format (XF) of a workbook, gathered from its globals as their
// records pass: the XF's format number, and the code the file gives that number in a FORMAT
// record (none for a built-in format the file leaves as it is).
class XfFormats {
 public:
  // Takes note of a record: the first BOF tells BIFF8 from BIFF5; FORMAT and XF records of the
  // globals (sheet -1) are kept.
  void See(const Record& record, int sheet);
  size_t Count() const { return formats_.size(); }
  int FormatOf(size_t xf) const { return formats_[xf]; }
  // The file's own code for format `id`; nullopt for a built-in one.
  std::optional<QString> CodeOf(int id) const;
  bool Biff8() const { return biff8_; }

 private:
  bool biff8_ = false, sawBof_ = false;
  QHash<int, QString> codes_;
  std::vector<uint16_t> formats_;  // by XF, in the order of the XF records
};

// Walks the records of a workbook stream, telling `visit` each record with the index of the
// sheet it lies in (-1 outside the sheets).
template <class Visit>
void WalkSheets(GsfInput* stream, bool (*wanted)(uint16_t), Visit visit) {
  SheetPlaces places;
  int sheet = -1;
  RecordReader records(stream);
  while (const std::optional<Record> record = records.Next(wanted)) {
    if (record->type == kBof) sheet = places.SheetAt(record->at);
    if (record->type == kBoundSheet && record->body) places.See(*record);
    visit(*record, sheet);
  }
}

}  // namespace ui::xls
