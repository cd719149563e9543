// Unpacking a downloaded archive of many entries: the walk apart from any window (every entry
// written to the one file, progress shown, a request to stop heeded), and the unpack behind the
// online window on a worker thread, the interface answering meanwhile, 取消 stopping it.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QProcess>
#include <QProgressDialog>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include "platform/archive/rar_archive.h"
#include "platform/ui/scripted_replies.h"
#include "records/online_rar_extract.h"

namespace {

constexpr int kEntries = 300;

// Presses 取消 on the unpack's progress dialog as soon as it shows, or once it shows at least
// `shown` entries done.
void ClickCancelOnceProgressShows(QTimer& timer, int shown, bool& clicked) {
  QObject::connect(&timer, &QTimer::timeout, [&clicked, shown] {
    for (QWidget* window : QApplication::topLevelWidgets()) {
      auto* progress = qobject_cast<QProgressDialog*>(window);
      if (!progress || !progress->isVisible() || clicked || (shown > 0 && progress->value() < shown)) continue;
      for (QPushButton* button : progress->findChildren<QPushButton*>())
        if (button->text() == QStringLiteral("取消")) {
          button->click();
          clicked = true;
        }
    }
  });
  timer.start(0);
}

class OnlineUnpack : public ::testing::Test {
 protected:
  void SetUp() override { MakeArchive(kEntries); }
  void MakeArchive(int entries) {
    ASSERT_TRUE(dir_.isValid());
    archive_ = dir_.filePath(QStringLiteral("Tmp.rar"));
    destination_ = dir_.filePath(QStringLiteral("Tmp.T16"));
    ASSERT_EQ(QProcess::execute(QStringLiteral("/usr/bin/python3"),
                                {QStringLiteral(VD_MAKE_RAR), QStringLiteral("--entries"), QString::number(entries), archive_}),
              0);
  }
  QByteArray Unpacked() const {
    QFile file(destination_);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }

  QTemporaryDir dir_;
  QString archive_, destination_;
};

TEST_F(OnlineUnpack, TheWalkWritesEveryEntryAndShowsHowFarItCame) {
  records::UnpackProgress progress;
  const records::UnpackOutcome outcome = records::UnpackArchive(archive_, QString(), destination_, &progress);
  EXPECT_EQ(outcome.opened, archive_layer::ERAR_SUCCESS);
  EXPECT_EQ(outcome.last, archive_layer::ERAR_END_ARCHIVE);
  EXPECT_EQ(outcome.written, kEntries);
  EXPECT_FALSE(outcome.cancelled);
  EXPECT_GE(progress.percent.load(), 95);
  EXPECT_EQ(Unpacked(), QByteArray("last entry"));
}

TEST_F(OnlineUnpack, AStopRequestedEndsTheWalkBeforeTheNextEntry) {
  records::UnpackProgress progress;
  progress.cancel = true;
  const records::UnpackOutcome outcome = records::UnpackArchive(archive_, QString(), destination_, &progress);
  EXPECT_TRUE(outcome.cancelled);
  EXPECT_EQ(outcome.written, 0);
  EXPECT_FALSE(QFile::exists(destination_));
}

TEST_F(OnlineUnpack, TheInterfaceAnswersWhileAnArchiveUnpacks) {
  ui::ScriptedReplies replies;  // no message is expected
  int ticks = 0;
  QTimer timer;
  QObject::connect(&timer, &QTimer::timeout, [&] { ++ticks; });
  timer.start(0);
  EXPECT_TRUE(records::RARExtract(archive_, QString(), destination_));
  EXPECT_GT(ticks, 0);
  EXPECT_EQ(Unpacked(), QByteArray("last entry"));
}

TEST_F(OnlineUnpack, CancelStopsTheUnpackWithoutAMessage) {
  ui::ScriptedReplies replies;  // no message is expected
  bool clicked = false;
  QTimer timer;
  ClickCancelOnceProgressShows(timer, 0, clicked);
  EXPECT_FALSE(records::RARExtract(archive_, QString(), destination_));
  EXPECT_TRUE(clicked);
  EXPECT_NE(Unpacked(), QByteArray("last entry"));
}

// An archive as large as the library serves: 取消 in the middle of it, once the progress shows
// some of it unpacked.
class OnlineUnpackLarge : public OnlineUnpack {
 protected:
  void SetUp() override { MakeArchive(100000); }
};

TEST_F(OnlineUnpackLarge, CancelInTheMiddleStopsTheUnpackAndLeavesOneWholeEntryOrNone) {
  ui::ScriptedReplies replies;  // no message is expected
  bool clicked = false;
  QTimer timer;
  ClickCancelOnceProgressShows(timer, 1, clicked);
  EXPECT_FALSE(records::RARExtract(archive_, QString(), destination_));
  ASSERT_TRUE(clicked) << "the progress never showed a part unpacked";
  EXPECT_TRUE(replies.Requests().isEmpty());
  // The unpacked file is one entry written whole, never the last one (the walk stopped before
  // it), and no part-written file is left beside it.
  const QByteArray unpacked = Unpacked();
  EXPECT_TRUE(QRegularExpression(QStringLiteral("^entry \\d{6}$")).match(QString::fromLatin1(unpacked)).hasMatch())
      << unpacked.constData();
  EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files, QDir::Name), (QStringList{QStringLiteral("Tmp.T16"), QStringLiteral("Tmp.rar")}));
}

}  // namespace
