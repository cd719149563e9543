#pragma once
// MDIFrm, the program's outer window: the multiple-document area in which the main window and
// every modeless window live, the status bar at its foot, and the login state that every
// window reads: the open account set (CnDataSource, ConStr), the caption-passing slot
// LoadCaption and the user in status-bar pane 7.

#include <QMainWindow>
#include <QPointer>
#include <QSize>
#include <QString>
#include <functional>

class QMdiArea;
class QMdiSubWindow;
class QSystemTrayIcon;

namespace ui {
class StatusBar;
class StatusBarPane;
class StatusBarProgressPane;
}  // namespace ui

namespace data {
class Connection;
}

namespace frame {

// Status-bar panes by position.
enum FramePane : int {
  kStatusPane = 0,
  kProgressPane = 1,
  kCompanyPane = 3,
  kPeriodPane = 5,
  kUserPane = 7,
};

class MDIFrm : public QMainWindow {
  Q_OBJECT

 public:
  // The one frame of the program, made on first use.
  static MDIFrm& Instance();
  static bool Exists();
  // Ends the frame (tests, and the program after its last window).
  static void Destroy();

  // Makes the main window shown in the frame; the template library installs its own.
  // Without one the frame shows a stand-in with the main menu only.
  using MainWindowFactory = std::function<QWidget*(MDIFrm& frame)>;
  static void SetMainWindowFactory(MainWindowFactory factory);
  // What a subsystem settles each time an account set is opened, after its schema is brought up to
  // date (bill entry: bills a program that ended left stored for a page never printed).
  using AccountCheck = std::function<void(data::Connection& account)>;
  static void AddAccountCheck(AccountCheck check);

  QString ConStr;
  QString CnDataSource;
  QString LoadCaption;

  ui::StatusBar* StatusBar() const { return statusBar_; }
  ui::StatusBarProgressPane* ProgressPane() const { return progressPane_; }
  QString PaneText(int pane) const;
  void SetPaneText(int pane, const QString& text);
  QString UserName() const { return PaneText(kUserPane); }

  QMdiArea* MdiArea() const { return mdiArea_; }
  QWidget* MainWindow() const { return mainWindow_; }
  // Shows a modeless window as a child of the frame; restored from maximised it is at least
  // kNormalSize.
  QMdiSubWindow* AddChild(QWidget* window);
  // The size a window returns to when it is restored from maximised (or minimised): its own, at
  // least kNormalSize, inside the area; never a bare title bar behind the others.
  static void GiveNormalSize(QMdiSubWindow* sub);
  static constexpr QSize kNormalSize{900, 520};
  // Whether a modeless window other than the main window is open: such windows hold their
  // own connections to the account set.
  bool OtherWindowsOpen() const;
  // Closes every window but the main one, each asking what its own closing asks (a bill typed
  // and not saved, a changed design); false, with the rest left open, when one stays.
  bool CloseOtherWindows();

  // The caption the login sets ("TavrixVantrel - 账套"); loads the frame first when it has not
  // been loaded. Returns false when the load failed (the account set did not open): the error
  // has then been shown and the frame is not shown.
  bool SetLoginCaption(const QString& caption);
  bool Loaded() const { return loaded_; }
  // True while the frame is closing and has asked its main window to close.
  bool Closing() const { return closing_; }

  // Opens the account set named by CnDataSource: composes ConStr, applies the tray option,
  // upgrades the schema and fills the company and period panes. Throws data::DataError.
  void AddAccount();

  bool TrayFlag() const { return trayFlag_; }
  QSystemTrayIcon* TrayIcon() const { return trayIcon_; }
  QString TrayTip() const;

  // A click on the user pane: the login window over the frame, to switch the user only.
  void SwitchUser();

 protected:
  void closeEvent(QCloseEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  MDIFrm();
  ~MDIFrm() override;
  void Load();
  void BuildStatusBar();
  void ApplyTrayOption(bool flag);

  QMdiArea* mdiArea_;
  ui::StatusBar* statusBar_;
  ui::StatusBarProgressPane* progressPane_ = nullptr;
  QSystemTrayIcon* trayIcon_ = nullptr;
  QPointer<QWidget> mainWindow_;
  bool loaded_ = false;
  bool trayFlag_ = false;
  bool closing_ = false;
};

// Gives a window the program icon from Bin/MyIcon.ico; a missing file leaves its icon.
void SetFormIcon(QWidget* window);

}  // namespace frame
