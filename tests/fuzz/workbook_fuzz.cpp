// Mutation fuzzing of ui::ReadWorkbook: ordinary workbooks (the seed corpus beside this file,
// written by xlwt, openpyxl and gnumeric) are changed a little at random and read, each in turn,
// in this process. Every mutant must be read or refused with WorkbookError, within the time and
// the memory a workbook may take; a sanitizer report, another exception, a read that outlasts its
// time or grows the process past its memory stops the run, and the mutant stays on disk.
//
//   workbook_fuzz [--mutants N] [--seconds S] [--seed X] [--each S] [--megabytes M] [--out DIR] CORPUS
//
// --mutants and --seconds bound the run (the first reached ends it); --each is the time one read
// may take (10 s), --megabytes the memory it may add to the process (300; 0 leaves memory
// unmeasured, as under AddressSanitizer, whose own memory hides the reader's). The seed makes a
// run repeatable: the same seed and corpus give the same mutants.
//
// A mutant is one of: bytes of the file changed (bits flipped, bytes set to edge values, runs
// inserted, removed or repeated, a 16- or 32-bit field set to an edge value); or, inside the
// container, the same done to the workbook stream of an .xls (written back into a compound file)
// or to one XML part of an .xlsx (written back into a zip), which reaches the records and the
// markup behind the container's own checks; or, for an .xlsx, changes to the markup of one part
// that byte changes cannot build (MutateMarkup).

#include <gsf/gsf-infile-msole.h>
#include <gsf/gsf-infile.h>
#include <gsf/gsf-input-memory.h>
#include <gsf/gsf-outfile-msole.h>
#include <gsf/gsf-outfile.h>
#include <gsf/gsf-output-memory.h>
#include <malloc.h>
#include <unistd.h>
#include <zip.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QStringEncoder>
#include <cctype>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <optional>
#include <random>
#include <vector>

#include "platform/ui/workbook.h"

namespace {

struct Options {
  long long mutants = 1000;
  double seconds = 60;
  unsigned seed = 1;
  unsigned each = 10;
  long long megabytes = 300;
  QString out;
  QString corpus;
};

struct Seed {
  QString name;
  QByteArray bytes;
  bool xlsx = false;
};

std::mt19937* rng = nullptr;
size_t Below(size_t n) { return n == 0 ? 0 : std::uniform_int_distribution<size_t>(0, n - 1)(*rng); }

// Values at the edges of what a field holds, and sizes that cross the bounds of the readers.
const uint32_t kEdges[] = {0,      1,      2,      0x7F,    0x80,       0xFF,       0x100,      0x1000,     0x2000,
                           0x2020, 0x3FFF, 0x7FFF, 0x8000,  0xFFFE,     0xFFFF,     0x10000,    0x7FFFFFFF, 0x80000000,
                           0xFFFFFFFE, 0xFFFFFFFF};

// One change to `bytes`, at random.
void Mutate(QByteArray& bytes) {
  const size_t size = size_t(bytes.size());
  switch (Below(size == 0 ? 1 : 7)) {
    case 0: {  // a run of bytes inserted: random, or one value repeated
      const size_t at = Below(size + 1), count = 1 + Below(Below(2) ? 8 : 4096);
      QByteArray run(qsizetype(count), char(Below(256)));
      if (Below(2))
        for (char& c : run) c = char(Below(256));
      bytes.insert(qsizetype(at), run);
      break;
    }
    case 1:  // bits flipped
      for (size_t i = 1 + Below(8); i > 0; --i) bytes[qsizetype(Below(size))] ^= char(1 << Below(8));
      break;
    case 2:  // a byte set to an edge value
      bytes[qsizetype(Below(size))] = char(kEdges[Below(std::size(kEdges))] & 0xFF);
      break;
    case 3: {  // a run removed
      const size_t at = Below(size), count = 1 + Below(std::min<size_t>(size - at, 64));
      bytes.remove(qsizetype(at), qsizetype(count));
      break;
    }
    case 4: {  // a run repeated where it stands
      const size_t at = Below(size), count = 1 + Below(std::min<size_t>(size - at, 256));
      const QByteArray run = bytes.mid(qsizetype(at), qsizetype(count));
      bytes.insert(qsizetype(at), run.repeated(int(1 + Below(64))));
      break;
    }
    case 5:
    case 6: {  // a 16- or 32-bit little-endian field set to an edge value
      const size_t width = Below(2) ? 2 : 4;
      if (size < width) break;
      const size_t at = Below(size - width + 1);
      const uint32_t value = kEdges[Below(std::size(kEdges))];
      for (size_t i = 0; i < width; ++i) bytes[qsizetype(at + i)] = char(value >> (8 * i) & 0xFF);
      break;
    }
  }
}

// Markup an office file never holds, put into an XML part whole: a document type declaration
// (entities referred to in the text and in attribute values, one by one or inside one another,
// external and parameter entities, default attributes), namespace declarations by the hundred, the
// part encoded otherwise (UTF-16 either way round, with a byte-order mark or without, UTF-32, or
// declared in an encoding it is not in), attributes and nesting at the readers' bounds and one
// past them, values at the edges of what a cell reference, a cell type or a target holds,
// character references, and comments, CDATA sections and long runs splitting the text.
namespace markup {

// Where the part's own content begins: after its XML declaration, if it has one.
qsizetype BodyStart(const QByteArray& part) {
  if (!part.startsWith("<?xml")) return 0;
  const qsizetype end = part.indexOf("?>");
  return end < 0 ? 0 : end + 2;
}

// The places of the start tags ('<' before a letter).
std::vector<qsizetype> StartTags(const QByteArray& part) {
  std::vector<qsizetype> tags;
  for (qsizetype i = part.indexOf('<'); i >= 0 && i + 1 < part.size(); i = part.indexOf('<', i + 1))
    if (std::isalpha(uchar(part[i + 1]))) tags.push_back(i);
  return tags;
}

// A random start tag: where its name ends (attributes go there) and where the tag ends (content
// goes after it); none in a part without one.
struct Tag {
  qsizetype nameEnd = 0;
  qsizetype end = 0;
  QByteArray name;
};
std::optional<Tag> AnyTag(const QByteArray& part) {
  const std::vector<qsizetype> tags = StartTags(part);
  if (tags.empty()) return std::nullopt;
  const qsizetype at = tags[Below(tags.size())];
  Tag tag;
  tag.nameEnd = at + 1;
  while (tag.nameEnd < part.size() && !std::strchr(" \t\r\n/>", part[tag.nameEnd])) ++tag.nameEnd;
  tag.name = part.mid(at + 1, tag.nameEnd - at - 1);
  tag.end = part.indexOf('>', tag.nameEnd);
  if (tag.end < 0) return std::nullopt;
  ++tag.end;
  return tag;
}

const int kCounts[] = {1, 2, 99, 100, 101, 255, 256, 257, 1000, 20000};
int AnyCount() { return kCounts[Below(std::size(kCounts))]; }

// `text` put after `times` random tags, in their content.
void IntoContent(QByteArray& part, const QByteArray& text, int times) {
  for (int i = 0; i < times; ++i)
    if (const std::optional<Tag> tag = AnyTag(part)) part.insert(tag->end, text);
}

// `text` put at the start of `times` random attribute values.
void IntoValues(QByteArray& part, const QByteArray& text, int times) {
  for (int i = 0; i < times; ++i) {
    const qsizetype from = qsizetype(Below(size_t(part.size())));
    const qsizetype at = part.indexOf("=\"", from);
    if (at >= 0) part.insert(at + 2, text);
  }
}

void AddDtd(QByteArray& part, const QByteArray& declarations) {
  const std::vector<qsizetype> tags = StartTags(part);
  QByteArray root = "r";
  if (!tags.empty()) {
    qsizetype end = tags.front() + 1;
    while (end < part.size() && !std::strchr(" \t\r\n/>", part[end])) ++end;
    root = part.mid(tags.front() + 1, end - tags.front() - 1);
  }
  part.insert(BodyStart(part), "<!DOCTYPE " + root + " [" + declarations + "]>");
}

// The part decoded as UTF-8 and encoded again, its declaration naming `named` (none for no
// declaration).
QByteArray Encoded(const QByteArray& part, const QByteArray& named, std::optional<QStringConverter::Encoding> as,
                   bool mark) {
  QByteArray xml = part.mid(BodyStart(part));
  if (!named.isEmpty()) xml.prepend("<?xml version=\"1.0\" encoding=\"" + named + "\"?>");
  if (!as) return mark ? "\xEF\xBB\xBF" + xml : xml;
  QStringEncoder encoder(*as, mark ? QStringConverter::Flag::WriteBom : QStringConverter::Flag::Default);
  return encoder(QString::fromUtf8(xml));
}

void Mutate(QByteArray& part) {
  static const QByteArray kValues[] = {"",          "A0",   "XFD1048576", "XFE1",       "A1048577",  "-1",
                                       "2147483648", "1E+308", "NaN",      "s",          "str",       "e",
                                       "b",          "d",    "inlineStr",  "n",          "../../../x", "/xl/workbook.xml",
                                       "rId1",       "0",    "65535",      "9999999999"};
  static const QByteArray kReferences[] = {"&#0;", "&#xFFFF;", "&#x10FFFF;", "&#xD800;", "&lt;", "&amp;", "&undefined;",
                                           "&#x3C;!DOCTYPE", "&#60;"};
  switch (Below(10)) {
    case 0: {  // an entity of edge length, referred to again and again
      const QByteArray value(qsizetype(std::min(AnyCount() * 40, 40000)), 'e');
      AddDtd(part, "<!ENTITY e \"" + value + "\">");
      const int times = AnyCount();
      if (Below(2)) IntoContent(part, "&e;", std::min(times, 2000));
      else IntoValues(part, "&e;", std::min(times, 2000));
      break;
    }
    case 1: {  // entities inside one another
      QByteArray entities = "<!ENTITY n0 \"ha\">";
      for (int i = 1; i < 10; ++i)
        entities += "<!ENTITY n" + QByteArray::number(i) + " \"" + ("&n" + QByteArray::number(i - 1) + ";").repeated(10) + "\">";
      AddDtd(part, entities);
      IntoContent(part, "&n" + QByteArray::number(Below(10)) + ";", 1 + int(Below(4)));
      break;
    }
    case 2: {  // default attributes for an element the part has
      const std::optional<Tag> tag = AnyTag(part);
      QByteArray attributes;
      for (int i = AnyCount(); i > 0; --i) attributes += " d" + QByteArray::number(i) + " CDATA \"v\"";
      AddDtd(part, "<!ATTLIST " + (tag ? tag->name : QByteArray("c")) + attributes + ">");
      break;
    }
    case 3:  // an external entity, a parameter entity, a notation
      AddDtd(part, Below(2) ? "<!ENTITY x SYSTEM \"file:///etc/passwd\">" : "<!ENTITY % p \"<!ENTITY x 'y'>\">%p;");
      IntoContent(part, "&x;", 1);
      break;
    case 4: {  // namespace declarations on one element, a prefix used
      const std::optional<Tag> tag = AnyTag(part);
      if (!tag) break;
      QByteArray declarations;
      const int count = AnyCount();
      for (int i = 0; i < count; ++i) declarations += " xmlns:p" + QByteArray::number(i) + "=\"u" + QByteArray::number(i % 7) + "\"";
      part.insert(tag->nameEnd, declarations + " p" + QByteArray::number(Below(size_t(count))) + ":a=\"\"");
      break;
    }
    case 5: {  // encoded otherwise, or declared so
      static const QByteArray kNames[] = {"UTF-16", "UTF-16LE", "UTF-16BE", "UTF-8", "UTF-7", "ISO-8859-1",
                                          "UTF-32", "GB18030", "IBM037", "x-unknown", ""};
      static const std::optional<QStringConverter::Encoding> kAs[] = {
          std::nullopt, QStringConverter::Utf16LE, QStringConverter::Utf16BE, QStringConverter::Utf32LE};
      part = Encoded(part, kNames[Below(std::size(kNames))], kAs[Below(std::size(kAs))], Below(2));
      break;
    }
    case 6: {  // attributes at the bound, or one repeated
      const std::optional<Tag> tag = AnyTag(part);
      if (!tag) break;
      QByteArray attributes;
      if (Below(4) == 0) attributes = " z=\"1\" z=\"2\"";
      else
        for (int i = AnyCount(); i > 0; --i) attributes += " z" + QByteArray::number(i) + "=\"\"";
      part.insert(tag->nameEnd, attributes);
      break;
    }
    case 7: {  // elements nested at the bound, closed or left open
      const int depth = AnyCount();
      IntoContent(part, QByteArray("<d>").repeated(depth) + (Below(4) ? QByteArray("</d>").repeated(depth) : QByteArray()), 1);
      break;
    }
    case 8: {  // a value at an edge
      const qsizetype at = part.indexOf("=\"", qsizetype(Below(size_t(part.size()))));
      const qsizetype end = at < 0 ? -1 : part.indexOf('"', at + 2);
      if (end >= 0) part.replace(at + 2, end - at - 2, kValues[Below(std::size(kValues))]);
      break;
    }
    case 9: {  // text split or run long, character references
      static const QByteArray kSplits[] = {"<!---->", "<![CDATA[x]]>", "<?pi x?>"};
      const size_t kind = Below(5);
      if (kind < 3) IntoContent(part, kSplits[kind], AnyCount());
      else if (kind == 3) IntoContent(part, QByteArray((1 << 20) - 1 + qsizetype(Below(3)), 'a'), 1);
      else IntoContent(part, kReferences[Below(std::size(kReferences))], 1 + int(Below(8)));
      break;
    }
  }
}

}  // namespace markup

// The workbook stream of a compound file, or none.
std::optional<QByteArray> WorkbookStreamOf(const QByteArray& file) {
  GsfInput* input = gsf_input_memory_new(reinterpret_cast<const guint8*>(file.constData()), file.size(), FALSE);
  GsfInfile* ole = gsf_infile_msole_new(input, nullptr);
  std::optional<QByteArray> found;
  if (ole) {
    if (GsfInput* stream = gsf_infile_child_by_name(ole, "Workbook")) {
      const gsf_off_t size = gsf_input_size(stream);
      QByteArray bytes(qsizetype(size), '\0');
      if (gsf_input_read(stream, size_t(size), reinterpret_cast<guint8*>(bytes.data()))) found = bytes;
      g_object_unref(stream);
    }
    g_object_unref(ole);
  }
  g_object_unref(input);
  return found;
}

QByteArray CompoundFileOf(const QByteArray& stream) {
  GsfOutput* memory = gsf_output_memory_new();
  GsfOutfile* ole = gsf_outfile_msole_new(memory);
  GsfOutput* child = gsf_outfile_new_child(ole, "Workbook", FALSE);
  gsf_output_write(child, size_t(stream.size()), reinterpret_cast<const guint8*>(stream.constData()));
  gsf_output_close(child);
  gsf_output_close(GSF_OUTPUT(ole));
  const QByteArray bytes(reinterpret_cast<const char*>(gsf_output_memory_get_bytes(GSF_OUTPUT_MEMORY(memory))),
                         qsizetype(gsf_output_size(memory)));
  g_object_unref(child);
  g_object_unref(ole);
  g_object_unref(memory);
  return bytes;
}

// The parts of a zip archive by name, in their order.
std::vector<std::pair<QByteArray, QByteArray>> PartsOf(const QByteArray& file) {
  std::vector<std::pair<QByteArray, QByteArray>> parts;
  zip_error_t error;
  zip_error_init(&error);
  zip_source_t* source = zip_source_buffer_create(file.constData(), zip_uint64_t(file.size()), 0, &error);
  zip_t* archive = source ? zip_open_from_source(source, ZIP_RDONLY, &error) : nullptr;
  if (!archive) {
    if (source) zip_source_free(source);
    return parts;
  }
  for (zip_int64_t i = 0; i < zip_get_num_entries(archive, 0); ++i) {
    zip_stat_t stat;
    if (zip_stat_index(archive, zip_uint64_t(i), 0, &stat) != 0) continue;
    zip_file_t* part = zip_fopen_index(archive, zip_uint64_t(i), 0);
    if (!part) continue;
    QByteArray bytes(qsizetype(stat.size), '\0');
    if (zip_fread(part, bytes.data(), stat.size) == zip_int64_t(stat.size)) parts.emplace_back(stat.name, bytes);
    zip_fclose(part);
  }
  zip_discard(archive);
  return parts;
}

QByteArray ZipOf(const std::vector<std::pair<QByteArray, QByteArray>>& parts, const QString& path) {
  QFile::remove(path);
  int error = 0;
  zip_t* archive = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
  if (!archive) return {};
  for (const auto& [name, bytes] : parts) {
    zip_source_t* source = zip_source_buffer(archive, bytes.constData(), zip_uint64_t(bytes.size()), 0);
    if (zip_file_add(archive, name.constData(), source, ZIP_FL_OVERWRITE) < 0) zip_source_free(source);
  }
  zip_close(archive);
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A mutant of `seed`: its bytes changed, or what its container holds.
QByteArray MakeMutant(const Seed& seed, const QString& scratch) {
  const int changes = 1 + int(Below(4));
  const size_t road = Below(3);
  if (road == 1 && !seed.xlsx) {
    if (std::optional<QByteArray> stream = WorkbookStreamOf(seed.bytes)) {
      for (int i = 0; i < changes; ++i) Mutate(*stream);
      return CompoundFileOf(*stream);
    }
  } else if (road == 1 && seed.xlsx) {
    std::vector<std::pair<QByteArray, QByteArray>> parts = PartsOf(seed.bytes);
    if (!parts.empty()) {
      QByteArray& part = parts[Below(parts.size())].second;
      for (int i = 0; i < changes; ++i) Mutate(part);
      return ZipOf(parts, scratch);
    }
  } else if (road == 2 && seed.xlsx) {
    // The markup of one XML part, now and then a byte changed after.
    std::vector<std::pair<QByteArray, QByteArray>> parts = PartsOf(seed.bytes);
    std::vector<size_t> xml;
    for (size_t i = 0; i < parts.size(); ++i)
      if (parts[i].first.endsWith(".xml") || parts[i].first.endsWith(".rels")) xml.push_back(i);
    if (!xml.empty()) {
      QByteArray& part = parts[xml[Below(xml.size())]].second;
      for (int i = 1 + int(Below(2)); i > 0; --i) markup::Mutate(part);
      if (Below(4) == 0) Mutate(part);
      return ZipOf(parts, scratch);
    }
  }
  QByteArray bytes = seed.bytes;
  for (int i = 0; i < changes; ++i) Mutate(bytes);
  return bytes;
}

const char* currentPath = nullptr;

void OnAlarm(int) {
  static const char kWords[] = "workbook_fuzz: a read outlasted its time: ";
  (void)!write(2, kWords, sizeof kWords - 1);
  (void)!write(2, currentPath, strlen(currentPath));
  (void)!write(2, "\n", 1);
  _exit(3);
}

// A line of /proc/self/status ("VmRSS:", "VmHWM:") in kB; -1 when it cannot be read.
long long StatusKb(const QByteArray& key) {
  QFile status(QStringLiteral("/proc/self/status"));
  if (!status.open(QIODevice::ReadOnly)) return -1;
  for (const QByteArray& line : status.readAll().split('\n'))
    if (line.startsWith(key)) return line.mid(key.size()).trimmed().split(' ').front().toLongLong();
  return -1;
}

void ResetPeak() {
  QFile refs(QStringLiteral("/proc/self/clear_refs"));
  if (refs.open(QIODevice::WriteOnly)) refs.write("5");
}

bool Parse(const QStringList& args, Options& options) {
  for (int i = 1; i < args.size(); ++i) {
    const QString& a = args[i];
    const auto next = [&] { return i + 1 < args.size() ? args[++i] : QString(); };
    if (a == u"--mutants") options.mutants = next().toLongLong();
    else if (a == u"--seconds") options.seconds = next().toDouble();
    else if (a == u"--seed") options.seed = next().toUInt();
    else if (a == u"--each") options.each = next().toUInt();
    else if (a == u"--megabytes") options.megabytes = next().toLongLong();
    else if (a == u"--out") options.out = next();
    else if (a.startsWith(u"--")) return false;
    else options.corpus = a;
  }
  return !options.corpus.isEmpty() && options.each > 0;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  Options options;
  if (!Parse(app.arguments(), options)) {
    fprintf(stderr, "usage: workbook_fuzz [--mutants N] [--seconds S] [--seed X] [--each S] [--megabytes M] "
                    "[--out DIR] CORPUS\n");
    return 2;
  }
  std::vector<Seed> seeds;
  for (const QFileInfo& info : QDir(options.corpus).entryInfoList({"*.xls", "*.xlsx"}, QDir::Files, QDir::Name)) {
    QFile file(info.filePath());
    if (!file.open(QIODevice::ReadOnly)) continue;
    seeds.push_back({info.fileName(), file.readAll(), info.suffix() == u"xlsx"});
  }
  if (seeds.empty()) {
    fprintf(stderr, "workbook_fuzz: no .xls or .xlsx in %s\n", qPrintable(options.corpus));
    return 2;
  }
  const QString out = options.out.isEmpty() ? QDir::temp().filePath(QStringLiteral("workbook_fuzz")) : options.out;
  QDir().mkpath(out);
  // libgsf's warnings on the damaged compound files would drown the report.
  g_log_set_default_handler([](const gchar*, GLogLevelFlags, const gchar*, gpointer) {}, nullptr);
  std::mt19937 generator(options.seed);
  rng = &generator;
  signal(SIGALRM, OnAlarm);

  // The seeds are ordinary workbooks: each reads as it stands.
  for (const QFileInfo& info : QDir(options.corpus).entryInfoList({"*.xls", "*.xlsx"}, QDir::Files, QDir::Name)) {
    try {
      ui::ReadWorkbook(info.filePath());
    } catch (const ui::WorkbookError& e) {
      fprintf(stderr, "workbook_fuzz: the seed %s does not read: %s\n", qPrintable(info.fileName()), qPrintable(e.Reason()));
      return 2;
    }
  }

  QElapsedTimer run;
  run.start();
  long long done = 0, read = 0;
  const QString scratch = QDir(out).filePath(QStringLiteral("scratch.zip"));
  for (; done < options.mutants && run.elapsed() < options.seconds * 1000; ++done) {
    const Seed& seed = seeds[Below(seeds.size())];
    const QByteArray mutant = MakeMutant(seed, scratch);
    // The mutant stays where a report or a stopped run leaves it.
    const QString path = QDir(out).filePath(QStringLiteral("mutant.") + (seed.xlsx ? "xlsx" : "xls"));
    {
      QFile file(path);
      if (!file.open(QIODevice::WriteOnly) || file.write(mutant) != mutant.size()) {
        fprintf(stderr, "workbook_fuzz: cannot write %s\n", qPrintable(path));
        return 2;
      }
    }
    const QByteArray pathBytes = QFile::encodeName(path);
    currentPath = pathBytes.constData();
    malloc_trim(0);
    ResetPeak();
    const long long before = StatusKb("VmRSS:");
    alarm(options.each);
    try {
      const ui::Workbook book = ui::ReadWorkbook(path);
      ++read;
    } catch (const ui::WorkbookError&) {
    } catch (const std::exception& e) {
      alarm(0);
      fprintf(stderr, "workbook_fuzz: %s (of %s) raised %s\n", qPrintable(path), qPrintable(seed.name), e.what());
      return 1;
    }
    alarm(0);
    const long long grown = StatusKb("VmHWM:") - before;
    if (options.megabytes > 0 && before >= 0 && grown > options.megabytes * 1024) {
      fprintf(stderr, "workbook_fuzz: %s (of %s) took %lld MB\n", qPrintable(path), qPrintable(seed.name), grown / 1024);
      return 1;
    }
  }
  printf("workbook_fuzz: %lld mutants of %zu seeds in %.1f s, %lld read, the rest refused; seed %u\n", done,
         seeds.size(), run.elapsed() / 1000.0, read, options.seed);
  return 0;
}
