#pragma once
// A main window over a first account set, inside the frame, as a new user sees it after the
// login: for the widget tests under the offscreen platform.

#include <QPoint>
#include <memory>

#include "library/main_frm.h"
#include "library/window_openers.h"
#include "library_fixture.h"

namespace frame {
class MDIFrm;
}

namespace library_test {

class MainWindowTest {
 public:
  explicit MainWindowTest(bool withSample = true, const QString& user = QStringLiteral("系统管理员"));
  ~MainWindowTest();
  library::MainFrm& Main() { return *main_; }
  AccountSet& Account() { return account_; }
  // The centre of thumbnail cell (column, row) on the surface.
  QPoint CellCentre(int column, int row) const;
  void Click(int column, int row);
  void MoveOver(const QPoint& surfacePoint);
  void DoubleClick(int column, int row);
  // Saves a picture of the window into the build's test output folder.
  void Screenshot(const QString& name);

 private:
  AccountSet account_;
  std::unique_ptr<library::MainFrm> main_;
  library::WindowOpeners savedOpeners_;
};

// The main window as the program shows it: made by the frame after the login, maximised in
// the frame's area, the frame at its default size of 1024 × 700.
class FramedMainWindow {
 public:
  FramedMainWindow();
  ~FramedMainWindow();
  frame::MDIFrm& Frame() { return *frame_; }
  // Null when the frame could not load.
  library::MainFrm* Main() { return main_; }

 private:
  AccountSet account_;
  frame::MDIFrm* frame_ = nullptr;
  library::MainFrm* main_ = nullptr;
};

}  // namespace library_test
