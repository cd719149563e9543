// Pictures of the login window and the frame for people reading about the program. Runs only
// when VD_SCREENSHOT_DIR names a folder (scripts/screenshots sets it and runs this under Xvfb).

#include <gtest/gtest.h>

#include <QDir>
#include <QPixmap>

#include "frame_test_support.h"

namespace {

class ScreenshotTest : public frame_test::ProgramFolderTest {
 protected:
  void SetUp() override {
    folder_ = qEnvironmentVariable("VD_SCREENSHOT_DIR");
    if (folder_.isEmpty()) GTEST_SKIP() << "VD_SCREENSHOT_DIR is not set";
    ProgramFolderTest::SetUp();
  }
  void Save(QWidget& window, const char* name) {
    window.show();
    window.raise();
    for (int i = 0; i < 20; ++i) QApplication::processEvents();
    const QString path = QDir(folder_).filePath(QString::fromUtf8(name));
    EXPECT_TRUE(window.grab().save(path)) << path.toStdString();
  }
  QString folder_;
};

TEST_F(ScreenshotTest, LoginWindowAndFrame) {
  ASSERT_TRUE(QDir().mkpath(folder_));
  {
    frame::FrmLogin login;
    login.setWindowOpacity(1.0);
    Save(login, "login.png");
  }
  ASSERT_NO_FATAL_FAILURE(LogIn());
  frame::MDIFrm& frame = frame::MDIFrm::Instance();
  frame.resize(1024, 700);
  Save(frame, "frame.png");
}

}  // namespace
