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
// markup behind the container's own checks.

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
