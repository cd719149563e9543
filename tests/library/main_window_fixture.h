#pragma once
// A main window over a first account set, inside the frame, as a new user sees it after the
// login: for the widget tests under the offscreen platform.

#include <QPoint>
#include <memory>

#include "library/main_frm.h"
#include "library/window_openers.h"
#include "library_fixture.h"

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

}  // namespace library_test
