#pragma once
// MainFrm ("主界面"), the user's home inside the frame: a navigation strip of four modules on
// the left and the page of the module on display: the template library (folder tabs, thumbnails,
// search), the bill-management overview, the cashier items and the system items, with a task
// panel on the first three pages. Commands are matched by caption and test the user's rights.

#include <QPointer>
#include <QRect>
#include <QString>
#include <QTimer>
#include <QWidget>
#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "platform/automation/object.h"
#include "platform/data/command.h"

class QComboBox;
class QLabel;
class QRadioButton;
class QScrollBar;
class QTabBar;
class QTableWidget;

namespace ui {
class CommandBars;
}

namespace elements {
class SComboBox;
}
namespace frame {
class MDIFrm;
}
namespace ui {
class TaskPanel;
class TaskPanelItem;
}  // namespace ui

namespace library {

class ThumbnailSurface;

class MainFrm : public QWidget, private automation::EventSink {
  Q_OBJECT

 public:
  explicit MainFrm(frame::MDIFrm& frame, QWidget* parent = nullptr);
  ~MainFrm() override;

  // Installs MainFrm as the main window the frame shows after the login.
  static void Install();

  // ---- state of the template browser ----
  QString SelectedTemplate;
  int16_t SelectedRow = -1, SelectedColumn = -1;
  int16_t TemplateCount = 0;
  QString TemplateClip;      // "", "剪切|" + name or "复制|" + name
  QString LastNewTemplate;
  bool FoldersReady = false;
  QRect PaneScreenRect;
  bool ScrollSinkFocused = false;
  bool TemplateSelected() const { return !(SelectedRow == -1 && SelectedColumn == -1); }
  QString CurrentFolder() const;

  void LoadFolders();
  void LoadTemplates(const QString& folder, const QString& selected, const QString& unused = QString());
  // Refills the bill-management overview.
  void AddManager();
  // The main window's command on the account set, and the reconnect after another window wrote.
  data::Command& Command() { return command_; }
  void Reconnect();

  // ---- commands ----
  // A task panel item's caption (TaskPanel1_ItemClick).
  void RunTaskCommand(const QString& caption);
  // A navigation item of the cashier and system pages, by index (SubLabel_Click).
  void RunNavigationItem(int index);
  // Shows a module page as the strip's band 1 … 4 does, with its extra action.
  void ShowModule(int band);
  int ModuleShown() const;
  // Imports the chosen files into the current folder; false when the user declined to overwrite
  // or a file failed (then `failure` says why). `trustNotice`: what the imported templates whose
  // scripts wait to be trusted need (TrustNotice).
  bool ImportFile(const QStringList& paths, QString* failure = nullptr, bool* declined = nullptr, QString* trustNotice = nullptr);

  // ---- controls (VB names) ----
  ui::CommandBars* CommandBars1;  // the main menu
  QLabel* BackImage;
  QLabel* LeftImage;
  QLabel* MoveImage;
  std::array<QWidget*, 4> Frame1;
  QWidget* TabControl1;
  QTabBar* FolderTabs;
  QWidget* BackPic;
  ThumbnailSurface* DrawPic;
  QScrollBar* VScroll1;
  QComboBox* Combo1;
  QTimer TimerFrame;
  std::array<ui::TaskPanel*, 3> TaskPanel1;
  QTableWidget* fpSpread1;
  QLabel* Image1;
  std::array<QLabel*, 15> SubIcon;
  std::array<QLabel*, 15> SubLabel;
  QWidget* Picture1;
  elements::SComboBox* FindEdit;
  std::array<QRadioButton*, 3> RadioFind;
  ui::TaskPanelItem* RenameItem() const;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  bool event(QEvent* event) override;

 private:
  // main_frm.cpp: layout and the navigation strip
  void BuildMenu();
  void BuildPages();
  void BuildNavigationItems();
  void PlaceNavigationItems();
  void ResizeRule();
  void StripHover(int x, int y);
  void ModuleSwitch();
  void HighlightItem(int index);
  void ResetItemHighlight();
  // main_frm_browser.cpp: thumbnails
  void BuildBrowser();
  void DrawPic_MouseDown(int x, int y);
  void DrawPic_MouseMove(int x, int y);
  void DrawPic_DblClick();
  void TimerFrame_Timer();
  void SetScroll(int value);
  void FolderTab_BeforeChange();
  void FolderTab_Changed(int index);
  void Form_Activate();
  void PlaceFrame(QWidget* frame, const QRect& rect);
  // main_frm_tasks.cpp: task panels and window dispatch
  void BuildMainTaskPanel();
  // The rights check of a command of this window (frame::RightCommandTable), by its caption.
  bool Refused(const QString& command);
  bool RequireSelection();
  void OpenStoredBills(const QString& mode);
  void OpenCashierReport(const QString& caption);
  // main_frm_operations.cpp: folders, templates, bill accounts, template files
  void NewFolder();
  void DeleteFolderCommand();
  void RenameFolderCommand();
  void NewTemplate();
  void RenameTemplateCommand();
  void CutOrCopy(const QString& marker);
  void Paste();
  void DeleteTemplateCommand();
  void BillAccount(const QString& caption);
  void DeleteBillAccount();
  void ExportCommand();
  void ImportCommand();
  // Shows a name's problem (FolderNameProblem, TemplateNameProblem); true when there is none.
  bool AcceptName(const QString& problem);
  // Runs a change; a failing statement is reported and the program goes on.
  bool Try(const std::function<void()>& change);
  // main_frm_search.cpp
  void BuildSearchPanel();
  void OnEvent(automation::Object& source, const QString& event, std::span<automation::Variant> args) override;
  void SearchEvent(const QString& event, std::span<automation::Variant> args);
  void FindEdit_GotFocus();
  void FindEdit_DropDownOpen();
  void Search();
  int SearchScopeIndex() const;
  // main_frm_overview.cpp
  void BuildOverview();
  void OverviewDoubleClick(int row);

  frame::MDIFrm& frame_;
  data::Command command_;
  std::vector<QString> thumbnailNames_;
  bool exitConfirmed_ = false;  // ThumbnailRecordset: the shown folder's templates in drawing order
};

}  // namespace library
