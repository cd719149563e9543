// The roads that take a file by a name a user or a script gives (spreadsheet import and export, a
// rich text file, an ADO stream saved, a picture, printing to a PDF file), given the account set
// this program has open: each refuses it, or reads it only through SQLite, so another program that
// saves on the same set meanwhile loses nothing.

#include <QSizeF>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

#include "platform/automation/byte_array.h"
#include "platform/data/data_error.h"
#include "platform/data/held_files.h"
#include "platform/data/stream.h"
#include "platform/graphics/picture_cache.h"
#include "platform/print/print_job.h"
#include "platform/ui/rich_text_box.h"
#include "platform/ui/workbook.h"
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
