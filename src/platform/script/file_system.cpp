// "Scripting.FileSystemObject" with its common members: paths, files, folders and text streams.
// Text files without a byte-order mark are in the ANSI code page of the Chinese system (GB18030).

#include "platform/automation/collection.h"
#include "platform/automation/error.h"
#include "platform/automation/member_table.h"
#include "platform/automation/vb_dates.h"
#include "platform/data/data_error.h"
#include "platform/data/database_file.h"
#include "platform/data/held_files.h"
#include "platform/script/script_classes.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QUuid>

namespace script {

using automation::InvokeKind;
using automation::Members;
using automation::ObjectRef;
using automation::RaiseError;
using automation::Variant;

namespace {

constexpr int kFileNotFound = 53;
constexpr int kBadFileMode = 54;
constexpr int kFileExists = 58;
constexpr int kPastEnd = 62;
constexpr int kPermissionDenied = 70;
constexpr int kPathNotFound = 76;

// Scripts pass these as plain numbers, so the values are part of the interface. They are not
// consecutive: 4 is no mode, and OpenTextFile refuses it.
enum IoMode { ForReading = 1, ForWriting = 2, ForAppending = 8 };

// An optional argument can be absent in two ways: the call was shorter, or the place was left
// blank as in f(a, , c). Both give the fallback; testing the size first keeps the index in range.
QString Arg(std::span<Variant> a, size_t i, const QString& fallback = {})
{
  return a.size() > i && !a[i].isMissing() ? a[i].toString() : fallback;
}

bool Flag(std::span<Variant> a, size_t i, bool fallback)
{
  return a.size() > i && !a[i].isMissing() ? a[i].toBool() : fallback;
}

// Despite the name, the result has forward slashes, the form Qt works with. On Windows
// "C:\a\..\b\" becomes "C:/b": dot segments are resolved and the trailing slash goes. Text
// returned to a script is turned back with toNativeSeparators.
QString Native(const QString& path)
{
  return QDir::cleanPath(QDir::fromNativeSeparators(path));
}

Variant Wrap(ObjectRef o)
{
  return Variant(std::move(o));
}

// Adds no byte-order mark, because it runs for each piece written; the TextStream constructor
// writes the mark once, at the start of the file.
QByteArray Encode(const QString& text, bool unicode)
{
  if (unicode) {
    QStringEncoder encoder(QStringEncoder::Utf16LE);
    return encoder.encode(text);
  }
  QStringEncoder encoder("GB18030");
  // The encoder is invalid where the Qt build does not know GB18030; the system's own encoding
  // then takes its place. Decode falls back in the same way, so text written here is read back
  // alike.
  if (!encoder.isValid()) encoder = QStringEncoder(QStringEncoder::System);
  return encoder.encode(text);
}

// The leading bytes alone decide the encoding, so the format given to OpenTextFile has no effect
// on reading. The mark itself, two or three bytes, is cut off and does not reach the script. UTF-8
// text without a mark is decoded as GB18030.
QString Decode(const QByteArray& bytes)
{
  if (bytes.startsWith("\xFF\xFE")) return QStringDecoder(QStringDecoder::Utf16LE).decode(bytes.mid(2));
  if (bytes.startsWith("\xEF\xBB\xBF")) return QString::fromUtf8(bytes.mid(3));
  QStringDecoder decoder("GB18030");
  if (!decoder.isValid()) decoder = QStringDecoder(QStringDecoder::System);
  return decoder.decode(bytes);
}

// A database this program has open is read and copied only through SQLite, whose descriptor
// stays open under its connections' locks, and never written, moved or removed as a file.
[[noreturn]] void RaiseHeld(const QString& path)
{
  RaiseError(kPermissionDenied, data::HeldFileText(QDir::toNativeSeparators(path)));
}

QString HeldFolderText(const QString& folder)
{
  return QStringLiteral("文件夹“%1”中有本程序正在使用的账套（数据库）文件，不能删除它。").arg(QDir::toNativeSeparators(folder));
}

void RefuseHeld(const QString& path)
{
  if (data::IsHeldFile(path)) RaiseHeld(path);
}

// Refuses a file this program holds, and a database (or a file SQLite keeps beside one) another
// program has open: written over or removed, it would be lost under that program's connections.
void RefuseInUse(const QString& path, const QString& action)
{
  // This program's own files are tested first, so they are reported with the text for held files
  // and not as being open elsewhere.
  RefuseHeld(path);
  if (data::HeldByAnotherProgram(path))
    RaiseError(kPermissionDenied, data::HeldElsewhereText(QDir::toNativeSeparators(path), action));
}

bool IsDatabase(const QString& path)
{
  return data::DetectDatabaseFile(path) == data::DatabaseFileKind::Sqlite;
}

// Removes a file; a database goes with its -wal, -shm and -journal, which would otherwise be taken
// in by the next database put at that name.
void RemoveOneFile(const QString& path)
{
  RefuseInUse(path, QStringLiteral("删除"));
  // The kind has to be found while the file still exists; after the removal there is nothing left
  // to examine.
  const bool database = IsDatabase(path);
  if (!QFile::remove(path)) RaiseError(kPermissionDenied);
  // Reached only once the database itself is gone. Had the removal failed, its log must stay,
  // since it can hold rows not yet in the main file.
  if (database) data::RemoveJournalFiles(path);
}

// Moves a file. A database moves as the one copy makes it (rows still in its -wal come along, a
// log left at the new name is not taken in), and only then is it removed with its companions.
void MoveOneFile(const QString& source, const QString& target)
{
  RefuseInUse(source, QStringLiteral("移动"));
  RefuseHeld(target);
  // Ordinary files are renamed. QFile::rename does not overwrite, so a target that has appeared in
  // the meantime makes it fail instead of being lost.
  if (!IsDatabase(source)) {
    if (!QFile::rename(source, target)) RaiseError(kPathNotFound);
    return;
  }
  try {
    // Copying comes first, so a failure here leaves the source as it was and reaches the script as
    // error 70 with the data layer's text.
    data::CopyDatabaseFile(source, target);
  } catch (const data::DataError& e) {
    RaiseError(kPermissionDenied, e.description());
  }
  // This checks again that nobody has the source open. If it raises, the finished copy stays at
  // the target and the source is still there as well.
  RemoveOneFile(source);
}

// Refuses a folder holding a database this program or another program has open.
void RefuseFolderInUse(const QString& folder)
{
  // The whole tree is examined before the callers delete anything, so a single database in use
  // stops the deletion while the folder is still complete.
  if (data::HoldsFileInFolder(folder)) RaiseError(kPermissionDenied, HeldFolderText(folder));
  // Hidden and system files are listed too, because removeRecursively deletes them as well;
  // without these flags they would escape the check.
  QDirIterator files(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
  while (files.hasNext()) {
    const QString path = files.next();
    if (data::HeldByAnotherProgram(path))
      RaiseError(kPermissionDenied, data::HeldElsewhereText(QDir::toNativeSeparators(path), QStringLiteral("删除")));
  }
}

// Picks the way to read by what this program holds: a companion of an open database is refused, an
// open database is read through SQLite, and anything else is opened as a plain file.
QByteArray ReadWhole(const QString& path)
{
  switch (data::HeldFileKind(path)) {
    // RaiseHeld does not return, so this case cannot run on into the next one.
    case data::HeldFile::Companion: RaiseHeld(path);
    case data::HeldFile::Database: {
      std::optional<QByteArray> bytes = data::ReadFileThroughSqlite(path);
      if (!bytes) RaiseError(kFileNotFound);
      return std::move(*bytes);
    }
    case data::HeldFile::No: break;
  }
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) RaiseError(kFileNotFound);
  return f.readAll();
}

// Copies by way of the data layer for databases and plain files alike. The checks come first, so a
// refused copy leaves the target untouched.
void CopyOneFile(const QString& source, const QString& target, bool overwrite)
{
  // Applies even when overwriting is allowed: a file held here must not be replaced under its open
  // connections.
  RefuseHeld(target);
  // Only companions are refused as a source. A held database itself may be copied, since the copy
  // below goes through SQLite.
  if (data::HeldFileKind(source) == data::HeldFile::Companion) RaiseHeld(source);
  if (QFileInfo::exists(target) && !overwrite) RaiseError(kFileExists);
  bool copied = false;
  try {
    copied = data::CopyFileThroughSqlite(source, target);
  } catch (const data::DataError& e) {
    RaiseError(kPermissionDenied, e.description());
  }
  if (!copied) RaiseError(kPathNotFound);
}

// A stream works in one direction, fixed by mode_. Reading uses text_, pos_ and line_ and leaves
// file_ unopened; writing uses file_ and leaves the other three at their initial values.
// readable() and write() raise error 54 when a script uses the wrong direction.
class TextStream : public automation::Object {
 public:
  // Reading: the whole text is read at once. Writing: every Write goes to the file at once.
  TextStream(const QString& path, int mode, bool unicode) : path_(path), mode_(mode), unicode_(unicode)
  {
    if (mode == ForReading) {
      text_ = Decode(ReadWhole(path));
      return;
    }
    RefuseInUse(path, QStringLiteral("覆盖"));
    file_.setFileName(path);
    // Must be taken before open, which creates or empties the file. It means "had content": an
    // existing file of zero bytes counts as new.
    const bool existed = file_.exists() && file_.size() > 0;
    // Without QIODevice::Text no line ends are translated, so the "\r\n" that WriteLine adds
    // reaches the file unchanged on every platform.
    if (!file_.open(mode == ForAppending ? QIODevice::Append : QIODevice::WriteOnly | QIODevice::Truncate))
      RaiseError(kPermissionDenied);
    // The mark belongs only at offset 0. Appending to a file of 10 bytes writes none, while
    // appending to an empty file, or truncating one, does.
    if (unicode_ && !(mode == ForAppending && existed)) file_.write("\xFF\xFE");
  }

  QString TypeName() const override { return QStringLiteral("TextStream"); }

  Variant Invoke(const QString& member, InvokeKind kind, std::span<Variant> args) override
  {
    // The table is built on the first call and shared by all streams, so its lambdas capture
    // nothing and get the stream as a parameter. The other classes here do the same.
    static const auto table = Members<TextStream>()
        .property("AtEndOfStream", [](TextStream& t) { return Variant(t.readable().pos_ >= t.text_.size()); })
        .property("Line", [](TextStream& t) { return Variant(int32_t(t.line_)); })
        .method("ReadLine", 0, 0, [](TextStream& t, std::span<Variant>) { return Variant(t.readLine()); })
        .method("ReadAll", 0, 0, [](TextStream& t, std::span<Variant>) {
          t.readable();
          // Being at the end is an error, not an empty result, so ReadAll on an empty file raises
          // 62. Scripts test AtEndOfStream first.
          if (t.pos_ >= t.text_.size()) RaiseError(kPastEnd);
          const QString rest = t.text_.mid(t.pos_);
          t.pos_ = t.text_.size();
          return Variant(rest);
        })
        .method("Read", 1, 1, [](TextStream& t, std::span<Variant> a) {
          t.readable();
          if (t.pos_ >= t.text_.size()) RaiseError(kPastEnd);
          // Counts UTF-16 units, not bytes of the file. With 3 units left, Read(5) returns those
          // 3, and pos_ advances by what was returned, not by what was asked for.
          const QString part = t.text_.mid(t.pos_, a[0].toLong());
          t.pos_ += part.size();
          return Variant(part);
        })
        .method("SkipLine", 0, 0, [](TextStream& t, std::span<Variant>) {
          // Goes through readLine so that the error at the end and the line count are the same as
          // for ReadLine.
          t.readLine();
          return Variant();
        })
        .method("Write", 1, 1, [](TextStream& t, std::span<Variant> a) {
          t.write(a[0].toString());
          return Variant();
        })
        .method("WriteLine", 0, 1, [](TextStream& t, std::span<Variant> a) {
          // With no argument Arg gives an empty string, so only the line end is written.
          t.write(Arg(a, 0) + u"\r\n"_qs);
          return Variant();
        })
        .method("WriteBlankLines", 1, 1, [](TextStream& t, std::span<Variant> a) {
          // A negative count is taken as 0 and writes nothing; write() still checks the mode.
          t.write(QString(u"\r\n"_qs).repeated(std::max(0, int(a[0].toLong()))));
          return Variant();
        })
        .method("Close", 0, 0, [](TextStream& t, std::span<Variant>) {
          // After this isOpen() is false, so a later Write raises error 54.
          t.file_.close();
          return Variant();
        });
    return table.invoke(*this, member, kind, args);
  }

 private:
  // Returns the stream itself so that AtEndOfStream can check the mode and read pos_ in one
  // expression.
  TextStream& readable()
  {
    if (mode_ != ForReading) RaiseError(kBadFileMode);
    return *this;
  }

  // Takes text up to the next "\n" and drops one "\r" before it. In "ab\r\ncd" the first call
  // finds end = 3, returns "ab" and sets pos_ to 4.
  QString readLine()
  {
    readable();
    if (pos_ >= text_.size()) RaiseError(kPastEnd);
    qsizetype end = text_.indexOf(u'\n', pos_);
    // The last line may lack a line end. Continuing the example, end becomes 6 and pos_ becomes 7,
    // one beyond the text, which is why the tests for the end use >= and not ==.
    if (end < 0) end = text_.size();
    QString line = text_.mid(pos_, end - pos_);
    if (line.endsWith(u'\r')) line.chop(1);
    pos_ = end + 1;
    ++line_;
    return line;
  }

  void write(const QString& s)
  {
    if (mode_ == ForReading || !file_.isOpen()) RaiseError(kBadFileMode);
    file_.write(Encode(s, unicode_));
    // Passes Qt's buffer to the system after each write, so a script that opens the same file for
    // reading before Close finds the text.
    file_.flush();
  }

  QString path_;
  int mode_;
  bool unicode_;
  QFile file_;
  QString text_;
  qsizetype pos_ = 0;
  int line_ = 1;
};

// Declared ahead because files and folders create each other: ParentFolder below needs a
// FolderObject, whose class comes later and itself makes FileObjects.
ObjectRef MakeFolder(const QString& path);

// Holds just a path. Size and date are read from disk at each access, so they follow later changes
// to the file; the object does not keep the file open or in existence.
class FileObject : public automation::Object {
 public:
  explicit FileObject(QString path) : path_(std::move(path)) {}
  QString TypeName() const override { return QStringLiteral("File"); }
  Variant Invoke(const QString& member, InvokeKind kind, std::span<Variant> args) override
  {
    static const auto table = Members<FileObject>()
        .property("Name", [](FileObject& f) { return Variant(QFileInfo(f.path_).fileName()); })
        .property("Path", [](FileObject& f) { return Variant(QDir::toNativeSeparators(f.path_)); })
        .property("Size", [](FileObject& f) { return Variant(double(QFileInfo(f.path_).size())); })
        .property("DateLastModified", [](FileObject& f) {
          // Converted to the OLE date number, a count of days with the time as fraction, which is
          // what script date arithmetic works on.
          return Variant::Date(automation::ToOleDate(QFileInfo(f.path_).lastModified()));
        })
        .property("ParentFolder", [](FileObject& f) { return Wrap(MakeFolder(QFileInfo(f.path_).absolutePath())); })
        .method("Delete", 0, 1, [](FileObject& f, std::span<Variant>) {
          RemoveOneFile(f.path_);
          return Variant();
        })
        .method("Copy", 1, 2, [](FileObject& f, std::span<Variant> a) {
          CopyOneFile(f.path_, Native(a[0].toString()), Flag(a, 1, true));
          return Variant();
        })
        .defaultMember("Path");
    return table.invoke(*this, member, kind, args);
  }

 private:
  QString path_;
};

class FolderObject : public automation::Object {
 public:
  explicit FolderObject(QString path) : path_(std::move(path)) {}
  QString TypeName() const override { return QStringLiteral("Folder"); }
  Variant Invoke(const QString& member, InvokeKind kind, std::span<Variant> args) override
  {
    static const auto table = Members<FolderObject>()
        .property("Name", [](FolderObject& f) { return Variant(QFileInfo(f.path_).fileName()); })
        .property("Path", [](FolderObject& f) { return Variant(QDir::toNativeSeparators(f.path_)); })
        .property("Files", [](FolderObject& f) { return f.entries(QDir::Files); })
        .property("SubFolders", [](FolderObject& f) { return f.entries(QDir::Dirs | QDir::NoDotAndDotDot); })
        .method("Delete", 0, 1, [](FolderObject& f, std::span<Variant>) {
          // Must come before the removal, which deletes as it walks and cannot be undone.
          RefuseFolderInUse(f.path_);
          // Qt goes on past entries it cannot remove and then returns false, so after error 70
          // part of the contents may already be gone.
          if (!QDir(f.path_).removeRecursively()) RaiseError(kPermissionDenied);
          return Variant();
        })
        .defaultMember("Path");
    return table.invoke(*this, member, kind, args);
  }

 private:
  // Builds a snapshot, sorted by name: entries created or deleted afterwards do not change a
  // collection already handed out. Hidden entries are left out, as the filters do not ask for
  // them.
  Variant entries(QDir::Filters filters) const
  {
    auto collection = std::make_shared<automation::Collection>();
    for (const QFileInfo& info : QDir(path_).entryInfoList(filters, QDir::Name)) {
      ObjectRef item = info.isDir() ? MakeFolder(info.absoluteFilePath())
                                    : ObjectRef(std::make_shared<FileObject>(info.absoluteFilePath()));
      // The file name serves as the key beside the object; it is unique within one folder.
      collection->Add(Variant(item), Variant(info.fileName()));
    }
    return Variant(ObjectRef(collection));
  }

  QString path_;
};

ObjectRef MakeFolder(const QString& path)
{
  return std::make_shared<FolderObject>(path);
}

// Has no state of its own: each member works from its arguments and the disk. Most members pass
// paths through Native first, and the deleting, copying and moving ones end in the helpers above,
// which guard databases in use.
class FileSystemObject : public automation::Object {
 public:
  QString TypeName() const override { return QStringLiteral("FileSystemObject"); }
  Variant Invoke(const QString& member, InvokeKind kind, std::span<Variant> args) override
  {
    static const auto table = Members<FileSystemObject>()
        .method("FileExists", 1, 1, [](FileSystemObject&, std::span<Variant> a) {
          return Variant(QFileInfo(Native(a[0].toString())).isFile());
        })
        .method("FolderExists", 1, 1, [](FileSystemObject&, std::span<Variant> a) {
          return Variant(QFileInfo(Native(a[0].toString())).isDir());
        })
        .method("GetFileName", 1, 1, [](FileSystemObject&, std::span<Variant> a) {
          return Variant(QFileInfo(Native(a[0].toString())).fileName());
        })
        .method("GetBaseName", 1, 1, [](FileSystemObject&, std::span<Variant> a) {
          // Only the last extension is cut: "a.tar.gz" gives "a.tar" here and "gz" from
          // GetExtensionName.
          return Variant(QFileInfo(Native(a[0].toString())).completeBaseName());
        })
        .method("GetExtensionName", 1, 1, [](FileSystemObject&, std::span<Variant> a) {
          return Variant(QFileInfo(Native(a[0].toString())).suffix());
        })
        .method("GetParentFolderName", 1, 1, [](FileSystemObject&, std::span<Variant> a) {
          const QString path = Native(a[0].toString());
          const qsizetype slash = path.lastIndexOf(u'/');
          // Without a slash there is no parent and the result is empty. The minimum of 1 keeps the
          // root: for "/a" the slash is at 0, and left(1) gives "/" instead of nothing.
          return Variant(slash < 0 ? QString() : QDir::toNativeSeparators(path.left(std::max<qsizetype>(slash, 1))));
        })
        .method("GetAbsolutePathName", 1, 1, [](FileSystemObject&, std::span<Variant> a) {
          return Variant(QDir::toNativeSeparators(QFileInfo(Native(a[0].toString())).absoluteFilePath()));
        })
        .method("BuildPath", 2, 2, [](FileSystemObject&, std::span<Variant> a) {
          QString base = a[0].toString();
          const QString name = a[1].toString();
          // Works on the text as given, without Native, so ".." stays in place. A separator is
          // added only between two parts: an empty base gives the name alone.
          if (!base.isEmpty() && !base.endsWith(u'/') && !base.endsWith(u'\\')) base += QDir::separator();
          return Variant(base + name);
        })
        .method("GetTempName", 0, 0, [](FileSystemObject&, std::span<Variant>) {
          // Only makes up a name, "rad" with five hexadecimal digits and ".tmp"; no file is
          // created and none is looked for.
          return Variant(u"rad"_qs + QUuid::createUuid().toString(QUuid::Id128).left(5).toUpper() + u".tmp"_qs);
        })
        .method("CreateFolder", 1, 1, [](FileSystemObject&, std::span<Variant> a) {
          const QString path = Native(a[0].toString());
          if (QFileInfo::exists(path)) RaiseError(kFileExists);
          // mkdir creates just the last level, so a missing parent ends here as error 76.
          if (!QDir().mkdir(path)) RaiseError(kPathNotFound);
          return Wrap(MakeFolder(path));
        })
        .method("DeleteFile", 1, 2, [](FileSystemObject&, std::span<Variant> a) {
          const QString path = Native(a[0].toString());
          if (!QFileInfo(path).isFile()) RaiseError(kFileNotFound);
          RemoveOneFile(path);
          return Variant();
        })
        .method("DeleteFolder", 1, 2, [](FileSystemObject&, std::span<Variant> a) {
          const QString path = Native(a[0].toString());
          if (!QFileInfo(path).isDir()) RaiseError(kPathNotFound);
          RefuseFolderInUse(path);
          if (!QDir(path).removeRecursively()) RaiseError(kPermissionDenied);
          return Variant();
        })
        .method("CopyFile", 2, 3, [](FileSystemObject&, std::span<Variant> a) {
          const QString source = Native(a[0].toString());
          QString target = Native(a[1].toString());
          if (!QFileInfo(source).isFile()) RaiseError(kFileNotFound);
          // A folder as target means "into it, under the same name": "C:/a/x.txt" to "D:/b"
          // becomes "D:/b/x.txt".
          if (QFileInfo(target).isDir()) target += u'/' + QFileInfo(source).fileName();
          CopyOneFile(source, target, Flag(a, 2, true));
          return Variant();
        })
        .method("MoveFile", 2, 2, [](FileSystemObject&, std::span<Variant> a) {
          const QString source = Native(a[0].toString());
          QString target = Native(a[1].toString());
          if (!QFileInfo(source).isFile()) RaiseError(kFileNotFound);
          if (QFileInfo(target).isDir()) target += u'/' + QFileInfo(source).fileName();
          // Tested after the folder case, so it is the final name that must be free. MoveOneFile
          // itself only refuses a target this program holds.
          if (QFileInfo::exists(target)) RaiseError(kFileExists);
          MoveOneFile(source, target);
          return Variant();
        })
        .method("GetFile", 1, 1, [](FileSystemObject&, std::span<Variant> a) {
          const QString path = Native(a[0].toString());
          if (!QFileInfo(path).isFile()) RaiseError(kFileNotFound);
          // Stored as an absolute path, so the object still means the same file if the working
          // directory changes.
          return Wrap(std::make_shared<FileObject>(QFileInfo(path).absoluteFilePath()));
        })
        .method("GetFolder", 1, 1, [](FileSystemObject&, std::span<Variant> a) {
          const QString path = Native(a[0].toString());
          if (!QFileInfo(path).isDir()) RaiseError(kPathNotFound);
          return Wrap(MakeFolder(QFileInfo(path).absoluteFilePath()));
        })
        .method("GetSpecialFolder", 1, 1, [](FileSystemObject&, std::span<Variant>) {
          return Wrap(MakeFolder(QDir::tempPath()));
        })
        .method("OpenTextFile", 1, 4, [](FileSystemObject&, std::span<Variant> a) {
          const QString path = Native(a[0].toString());
          const int mode = a.size() > 1 && !a[1].isMissing() ? a[1].toLong() : ForReading;
          // Checked before the path is touched; a mode such as 3 raises an error and no file is
          // created or emptied.
          if (mode != ForReading && mode != ForWriting && mode != ForAppending) RaiseError(automation::err::InvalidCall);
          const bool create = Flag(a, 2, false);
          const int format = a.size() > 3 && !a[3].isMissing() ? a[3].toLong() : 0;
          // Reading a missing file is error 53 even when create is true; the two writing modes
          // need create to be true for a file that does not exist.
          if (!QFileInfo(path).isFile() && (mode == ForReading || !create)) RaiseError(kFileNotFound);
          // Only -1 selects UTF-16; other formats, 0 and -2 among them, write in the ANSI code
          // page.
          return Wrap(std::make_shared<TextStream>(path, mode, format == -1));
        })
        .method("CreateTextFile", 1, 3, [](FileSystemObject&, std::span<Variant> a) {
          const QString path = Native(a[0].toString());
          if (QFileInfo::exists(path) && !Flag(a, 1, true)) RaiseError(kFileExists);
          // Tested here so that a missing folder gives error 76; left to the stream's open, it
          // would come out as 70.
          if (!QFileInfo(QFileInfo(path).absolutePath()).isDir()) RaiseError(kPathNotFound);
          return Wrap(std::make_shared<TextStream>(path, ForWriting, Flag(a, 2, false)));
        });
    return table.invoke(*this, member, kind, args);
  }
};

}  // namespace

automation::ObjectRef NewFileSystemObject()
{
  return std::make_shared<FileSystemObject>();
}

}  // namespace script
