#pragma once
// The preview's window: the toolbar "系统", the view area with the page picture and its scroll
// bars, and the status bar with the zoom pane. It draws nothing itself: FrmPreview renders the
// page into an image and carries out the commands; the window shows the image and the state.

#include <QDialog>

class QLabel;
class QFrame;
class QScrollBar;

namespace ui {
class CommandBars;
class CommandBar;
class CommandBarControl;
class StatusBar;
}  // namespace ui

namespace printing {

class FrmPreview;
class PagePicture;

class PreviewWindow : public QDialog {
  Q_OBJECT

 public:
  explicit PreviewWindow(FrmPreview& preview, QWidget* parent = nullptr);

  ui::CommandBars* CommandBars() const { return commandBars_; }
  // Toolbar items by 1-based position.
  ui::CommandBarControl* Item(int position) const;
  QString ZoomPaneText() const;
  QLabel* Picture() const;
  QScrollBar* HScroll() const { return hScroll_; }
  QScrollBar* VScroll() const { return vScroll_; }
  QWidget* View() const { return view_; }
  // Runs a command as a click on the toolbar item with that caption.
  void Execute(const QString& caption);

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void InitCommandBars();
  void UpdateNavigation();
  void ApplyAdjustState();
  void ShowPage();
  void PlacePicture();
  void ViewResized();
  void OnExecute(ui::CommandBarControl* control);
  void ShowPrintedNote();

  FrmPreview& preview_;
  ui::CommandBars* commandBars_;
  ui::CommandBar* PreviewToolbar = nullptr;
  QWidget* view_;
  PagePicture* picture_;
  QFrame* shape_;
  QScrollBar* hScroll_;
  QScrollBar* vScroll_;
  ui::StatusBar* statusBar_;
  bool Activated = false;
};

}  // namespace printing
