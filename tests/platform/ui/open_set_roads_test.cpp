// The roads that take a file by a name a user or a script gives (spreadsheet import and export, a
// rich text file, an ADO stream or connection, a picture, printing to a PDF file), given the
// account set this program has open or a file SQLite keeps beside it, and a file dialog listing
// the set's folder: each refuses the file, or reads it only through SQLite, or opens nothing it
// lists, so another program that saves on the same set meanwhile loses nothing.

#include <QApplication>
#include <algorithm>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QSizeF>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

#include "platform/automation/byte_array.h"
#include "platform/data/connection.h"
#include "platform/data/connection_string.h"
#include "platform/data/data_error.h"
#include "platform/data/database_file.h"
#include "platform/data/held_files.h"
#include "platform/data/stream.h"
#include "platform/graphics/picture_cache.h"
#include "platform/print/print_job.h"
#include "platform/ui/qt_dialogs.h"
#include "platform/ui/rich_text_box.h"
#include "platform/ui/workbook.h"
#include "support/load_factor.h"
#include "support/shared_set_road.h"

namespace {

// A road given the set's path; what it told the user when it refused (empty when it went on).
struct Road {
  const char* shows;
  std::function<QString(const QString& set)> run;
  bool refused;
};

void PrintTo(const Road& road, std::ostream* out) { *out << road.shows; }

QString Refusal(const std::function<void()>& road) {
  try {
    road();
  } catch (const ui::WorkbookError& e) {
    return e.Reason();
  } catch (const data::DataError& e) {
    return e.description();
  } catch (const print::PrintError& e) {
    return QString::fromUtf8(e.what());
  }
  return {};
}

ui::Workbook OneCell() {
  ui::Workbook book;
  book.sheets.emplace_back();
  book.sheets.back().SetText(0, 0, QStringLiteral("金额"));
  return book;
}

const QString kHeld = QStringLiteral("正在使用的账套");

QString LoadIntoAStream(const QString& path) {
  return Refusal([&] {
    data::Stream stream;
    stream.Open();
    stream.LoadFromFile(path);
  });
}

// The real file dialog started on `start` (the set's folder, or the set itself as a user types its
// path into a box beside "…"), left once its list knows the kind of each of the set's files (what
// the dialog shows in its 类型 column; a folder dialog lists none), as a user looks and presses Esc.
QString ListTheFolderInAFileDialog(const QString& set, ui::DialogKind kind, const QString& start) {
  QStringList listed = {set, set + QStringLiteral("-wal"), set + QStringLiteral("-shm")};
  if (kind == ui::DialogKind::Folder) listed.clear();
  bool seen = false;
  QElapsedTimer waited;
  waited.start();
  QTimer look;
  QObject::connect(&look, &QTimer::timeout, [&] {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    auto* model = dialog ? dialog->findChild<QFileSystemModel*>() : nullptr;
    if (!model) return;
    seen = std::all_of(listed.begin(), listed.end(),
                       [&](const QString& file) { return !model->type(model->index(file)).isEmpty(); });
    if (seen || waited.elapsed() > test_support::LoadStretched(20000)) dialog->reject();
  });
  look.start(20);
  ui::DialogRequest request;
  request.kind = kind;
  request.initialDir = start;
  EXPECT_TRUE(ui::ShowQtDialog(request).cancelled);
  EXPECT_TRUE(seen) << "the dialog never listed the set's files";
  return {};
}

QString FolderOf(const QString& set) { return QFileInfo(set).absolutePath(); }

const Road kRoads[] = {
    {"ReadWorkbook", [](const QString& set) { return Refusal([&] { ui::ReadWorkbook(set); }); }, true},
    {"RecogniseWorkbook",
     [](const QString& set) {
       EXPECT_EQ(ui::RecogniseWorkbook(set), ui::WorkbookFormat::NotWorkbook);
       return QString();
     },
     false},
    {"WriteXlsxOverTheSet", [](const QString& set) { return Refusal([&] { ui::WriteWorkbook(set, OneCell()); }); }, true},
    {"WriteXlsOverTheWal",
     [](const QString& set) {
       return Refusal([&] { ui::WriteXlsWorkbook(set + QStringLiteral("-wal"), OneCell().sheets[0]); });
     },
     true},
    {"RichTextLoadFile",
     [](const QString& set) { return ui::RichTextBox().LoadFile(set) ? QString() : kHeld; }, true},
    {"RichTextSaveFile",
     [](const QString& set) { return ui::RichTextBox().SaveFile(set) ? QString() : kHeld; }, true},
    {"StreamSaveToFile",
     [](const QString& set) {
       return Refusal([&] {
         data::Stream stream;
         stream.Open();
         stream.Write(automation::BytesToVariant(QByteArrayLiteral("abc")));
         stream.SaveToFile(set, 2);
       });
     },
     true},
    {"PictureFile", [](const QString& set) { return graphics::ReadPicture(set).isNull() ? kHeld : QString(); }, true},
    {"PictureCache",
     [](const QString& set) { return graphics::PictureCache::Instance().Load(set).isNull() ? kHeld : QString(); }, true},
    {"PictureBytesOfAPath", [](const QString& set) { return data::ReadUnheldFile(set) ? QString() : kHeld; }, true},
    {"StreamLoadFromFileOfTheShm", [](const QString& set) { return LoadIntoAStream(set + QStringLiteral("-shm")); }, true},
    {"StreamLoadFromFileOfTheWal", [](const QString& set) { return LoadIntoAStream(set + QStringLiteral("-wal")); }, true},
    {"ConnectionOpenOfTheShm",
     [](const QString& set) {
       return Refusal([&] { data::OpenConnection(data::ComposeConnectionString(set + QStringLiteral("-shm"), QString())); });
     },
     true},
    {"DetectDatabaseFileOfTheShm",
     [](const QString& set) {
       EXPECT_EQ(data::DetectDatabaseFile(set + QStringLiteral("-shm")), data::DatabaseFileKind::Unknown);
       return QString();
     },
     false},
    {"OpenFileDialogOnTheSetsFolder",
     [](const QString& set) { return ListTheFolderInAFileDialog(set, ui::DialogKind::OpenFile, FolderOf(set)); }, false},
    {"SaveFileDialogOnTheSetsFolder",
     [](const QString& set) { return ListTheFolderInAFileDialog(set, ui::DialogKind::SaveFile, FolderOf(set)); }, false},
    // Started on the set's own path, the dialog selects the set: it is typed by its name alone.
    {"OpenFileDialogStartedOnTheSet",
     [](const QString& set) { return ListTheFolderInAFileDialog(set, ui::DialogKind::OpenFile, set); }, false},
    {"FolderDialogStartedOnTheSet",
     [](const QString& set) { return ListTheFolderInAFileDialog(set, ui::DialogKind::Folder, set); }, false},
    {"PrintToAPdfFile",
     [](const QString& set) { return Refusal([&] { print::PrintJob job(set, QSizeF(210, 297), 1); }); }, true},
};

class OpenSetRoadTest : public ::testing::TestWithParam<Road> {};

TEST_P(OpenSetRoadTest, LeavesTheSetWholeForAnotherProgram) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString set = dir.filePath(QStringLiteral("共用.P16"));
  QString said;
  const auto after = test_support::RunRoadOnSharedSet(set, [&](const QString& path) { said = GetParam().run(path); });
  if (GetParam().refused)
    EXPECT_TRUE(said.contains(kHeld)) << said.toStdString();
  else
    EXPECT_EQ(said, QString());
  test_support::ExpectKeptWhole(after);
}

INSTANTIATE_TEST_SUITE_P(Roads, OpenSetRoadTest, ::testing::ValuesIn(kRoads),
                         [](const ::testing::TestParamInfo<Road>& info) { return std::string(info.param.shows); });

}  // namespace
