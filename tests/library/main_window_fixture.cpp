/*
 * Sets up the windows that the widget tests drive. One fixture builds the main window directly on
 * the shared frame and turns cell positions into mouse events on its thumbnail surface; the other
 * lets the frame make the window through its login caption. Both write to the process-wide frame
 * instance, so they are meant to live one at a time.
 */
#include "main_window_fixture.h"

#include <QApplication>
#include <QDir>
#include <QMouseEvent>
#include <QTest>

#include "frame/mdi_frame.h"
#include "library/thumbnail_surface.h"

namespace library_test {

MainWindowTest::MainWindowTest(bool withSample, const QString& user) : account_(withSample) {
  savedOpeners_ = library::Openers();
  // The openers are global: each test starts with none set, and the destructor puts the saved ones
  // back.
  library::Openers() = library::WindowOpeners();
  frame::MDIFrm& frame = frame::MDIFrm::Instance();
  frame.CnDataSource = account_.Path();
  frame.ConStr = account_.ConStr();
  frame.SetPaneText(frame::kUserPane, user);
  frame.SetPaneText(frame::kStatusPane, QStringLiteral("就绪"));
  main_ = std::make_unique<library::MainFrm>(frame);
  main_->resize(1200, 800);
  main_->show();
  QApplication::setActiveWindow(main_.get());
  QApplication::processEvents();
}

MainWindowTest::~MainWindowTest() {
  // The window goes first, while the account set, a member destroyed after this body, still
  // exists.
  main_.reset();
  library::Openers() = savedOpeners_;
}

QPoint MainWindowTest::CellCentre(int column, int row) const {
  const library::ThumbnailGeometry g = main_->DrawPic->Geometry();
  return g.Cell(column, row).center();
}

void MainWindowTest::Click(int column, int row) {
  QTest::mouseClick(main_->DrawPic, Qt::LeftButton, {}, CellCentre(column, row));
}

void MainWindowTest::MoveOver(const QPoint& point) {
  QMouseEvent move(QEvent::MouseMove, point, main_->DrawPic->mapToGlobal(point), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
  // Delivered synchronously, so a test can check the hover frame right after the call.
  QApplication::sendEvent(main_->DrawPic, &move);
}

void MainWindowTest::DoubleClick(int column, int row) {
  // The first click selects the cell, as a user's double-click would.
  Click(column, row);
  QTest::mouseDClick(main_->DrawPic, Qt::LeftButton, {}, CellCentre(column, row));
}

void MainWindowTest::Screenshot(const QString& name) {
  QDir().mkpath(QStringLiteral(VD_TEST_OUTPUT_DIR));
  main_->grab().save(QDir(QStringLiteral(VD_TEST_OUTPUT_DIR)).filePath(name));
}

FramedMainWindow::FramedMainWindow() {
  frame_ = &frame::MDIFrm::Instance();
  frame_->CnDataSource = account_.Path();
  frame_->SetPaneText(frame::kUserPane, QStringLiteral("系统管理员"));
  library::MainFrm::Install();
  frame_->resize(1024, 700);
  // On failure main_ stays null, which tests must check before using Main().
  if (!frame_->SetLoginCaption(QStringLiteral("TavrixVantrel - 账套"))) return;
  main_ = qobject_cast<library::MainFrm*>(frame_->MainWindow());
  QApplication::setActiveWindow(frame_);
  for (int i = 0; i < 5; ++i) QApplication::processEvents();
}

FramedMainWindow::~FramedMainWindow() {
  frame::MDIFrm::Destroy();
  frame::MDIFrm::SetMainWindowFactory(nullptr);
}

}  // namespace library_test
