#include "frame/mdi_frame.h"

#include <vector>

#include <QApplication>
#include <QCloseEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSystemTrayIcon>
#include <QVBoxLayout>

#include "elements/grid/grid_services.h"
#include "frame/account_path.h"
#include "frame/account_schema.h"
#include "frame/guarded_call.h"
#include "frame/login_window.h"
#include "frame/main_window_stand_in.h"
#include "frame/program_version.h"
#include "platform/data/connection.h"
#include "platform/data/connection_string.h"
#include "platform/data/database_file.h"
#include "platform/data/data_error.h"
#include "platform/data/recordset.h"
#include "platform/ui/message_box.h"
#include "platform/ui/program_resources.h"
#include "platform/ui/program_title.h"
#include "platform/ui/status_bar.h"

namespace frame {

namespace {

MDIFrm* instance = nullptr;

MDIFrm::MainWindowFactory& Factory() {
  static MDIFrm::MainWindowFactory factory;
  return factory;
}

std::vector<MDIFrm::AccountCheck>& AccountChecks() {
  static std::vector<MDIFrm::AccountCheck> checks;
  return checks;
}

}  // namespace

MDIFrm& MDIFrm::Instance() {
  if (!instance) instance = new MDIFrm();
  return *instance;
}

bool MDIFrm::Exists() { return instance != nullptr; }

void MDIFrm::Destroy() {
  delete instance;
  instance = nullptr;
}

void MDIFrm::SetMainWindowFactory(MainWindowFactory factory) { Factory() = std::move(factory); }

void MDIFrm::AddAccountCheck(AccountCheck check) { AccountChecks().push_back(std::move(check)); }

MDIFrm::MDIFrm() {
  setWindowTitle(ui::ProgramTitle());
  auto* central = new QWidget(this);
  auto* layout = new QVBoxLayout(central);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  mdiArea_ = new QMdiArea(central);
  // A window closed gives the area back to the window that was active before it, the one it was
  // opened from, rather than to the next one made.
  mdiArea_->setActivationOrder(QMdiArea::ActivationHistoryOrder);
  statusBar_ = new ui::StatusBar(central);
  layout->addWidget(mdiArea_, 1);
  layout->addWidget(statusBar_);
  setCentralWidget(central);
  resize(1024, 700);
  BuildStatusBar();
  connect(statusBar_, &ui::StatusBar::PaneClick, this, [this](int pane) {
    if (pane == kUserPane) Guarded([this] { SwitchUser(); });
  });
}

MDIFrm::~MDIFrm() {
  if (instance == this) instance = nullptr;
}

void MDIFrm::BuildStatusBar() {
  // Pane 0 stretches; the company, period and user panes are set apart by "|" panes.
  ui::StatusBarPane* status = statusBar_->AddPane(0);
  status->SetText(QStringLiteral("就绪"));
  status->SetStretch(true);
  progressPane_ = statusBar_->AddProgressPane(1);
  progressPane_->SetWidth(150);
  progressPane_->SetVisible(false);
  const QColor separatorColor = palette().color(QPalette::Mid);
  const int widths[] = {0, 0, 0, 250, 0, 125, 0, 70, 0};
  for (int id = 2; id <= 8; ++id) {
    ui::StatusBarPane* pane = statusBar_->AddPane(id);
    if (id % 2 == 0) {
      pane->SetText(QStringLiteral("|"));
      pane->SetTextColor(separatorColor);
    } else {
      pane->SetWidth(widths[id]);
      pane->SetAlignment(Qt::AlignCenter);
    }
  }
  statusBar_->Pane(2)->SetVisible(false);
}

QString MDIFrm::PaneText(int pane) const {
  const ui::StatusBarPane* p = statusBar_->Pane(pane);
  return p ? p->Text() : QString();
}

void MDIFrm::SetPaneText(int pane, const QString& text) {
  if (ui::StatusBarPane* p = statusBar_->Pane(pane)) p->SetText(text);
}

QMdiSubWindow* MDIFrm::AddChild(QWidget* window) {
  QMdiSubWindow* sub = mdiArea_->addSubWindow(window);
  window->show();
  // The area maximises a window it shows while the active one is maximised, before the window has
  // a size of its own: restored when another window takes the area, it would shrink to its title
  // bar (120 × 28) behind the others.
  GiveNormalSize(sub);
  return sub;
}

void MDIFrm::GiveNormalSize(QMdiSubWindow* sub) {
  const bool maximized = sub->isMaximized();
  if (maximized || sub->isMinimized() || sub->isShaded()) sub->showNormal();
  sub->resize(sub->size().expandedTo(kNormalSize));
  // A window pushed to the area's edge comes back where all of it can be seen.
  if (QMdiArea* area = sub->mdiArea(); area && !area->viewport()->rect().contains(sub->geometry())) sub->move(0, 0);
  if (maximized) sub->showMaximized();
}

bool MDIFrm::OtherWindowsOpen() const {
  for (QMdiSubWindow* sub : mdiArea_->subWindowList()) {
    if (sub->widget() != mainWindow_ && sub->isVisible()) return true;
  }
  return false;
}

bool MDIFrm::CloseOtherWindows() {
  // A window's closing may close or delete another (a list and the bill it opened): each is
  // looked at only while it still stands.
  QList<QPointer<QMdiSubWindow>> subs;
  for (QMdiSubWindow* sub : mdiArea_->subWindowList(QMdiArea::StackingOrder)) subs << sub;
  for (const QPointer<QMdiSubWindow>& sub : std::as_const(subs)) {
    if (!sub || sub->widget() == mainWindow_) continue;
    if (!sub->close()) {
      mdiArea_->setActiveSubWindow(sub);
      return false;
    }
  }
  return true;
}

bool MDIFrm::SetLoginCaption(const QString& caption) {
  if (!loaded_) {
    try {
      Load();
    } catch (const data::DataError& e) {
      ui::MsgBox(e.description(), ui::vbOKOnly | ui::vbExclamation);
      return false;
    }
  }
  setWindowTitle(caption);
  // Maximised: at a fixed 1024 × 700 the bill window's bars hid their last commands (退出).
  showMaximized();
  return true;
}

void MDIFrm::Load() {
  SetFormIcon(this);
  AddAccount();
  loaded_ = true;
  QWidget* main = Factory() ? Factory()(*this) : new MainWindowStandIn(*this);
  mainWindow_ = main;
  QMdiSubWindow* sub = AddChild(main);
  // The main window has no size of its own: restored from maximised it would shrink to its
  // title bar. Restored, it fills the area the frame has above its status bar.
  sub->resize(width(), height() - statusBar_->sizeHint().height());
  sub->showMaximized();
}

void MDIFrm::AddAccount() {
  ConStr = data::ComposeConnectionString(CnDataSource, QString::fromLatin1(data::kAccountSetPassword));
  elements::GridServices::SetConStr(ConStr);  // the grid's drop-downs read the account set's data tables
  const auto connection = data::OpenConnection(ConStr);
  connection->CursorLocation = data::adUseClient;
  const auto tray = connection->Execute(QStringLiteral("SELECT 允许最小化到任务栏 FROM 账套设置"));
  ApplyTrayOption(!tray->Eof() && tray->Fields().Item(0).Value().toBool());
  UpgradeAccountSchema(*connection);
  for (const AccountCheck& check : AccountChecks()) check(*connection);
  const auto settings = connection->Execute(QStringLiteral("Select * From 账套设置"));
  SetPaneText(kCompanyPane, settings->Fields().Item(QStringLiteral("单位名称")).Value().toString());
  SetPaneText(kPeriodPane, settings->Fields().Item(QStringLiteral("当前期间")).Value().toString());
  connection->Close();
}

QString MDIFrm::TrayTip() const {
  return ui::ProgramTitle() + QStringLiteral("(版本 ") + ProgramVersion() + QLatin1Char(')');
}

void MDIFrm::ApplyTrayOption(bool flag) {
  trayFlag_ = flag;
  if (!flag) {
    if (trayIcon_) trayIcon_->hide();  // the account set opened last decides
    return;
  }
  if (!trayIcon_) {
    // One icon however often an account set with the option is opened.
    trayIcon_ = new QSystemTrayIcon(ui::LoadProgramIcon(), this);
    connect(trayIcon_, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
      if (trayFlag_ && reason == QSystemTrayIcon::Trigger) {
        showNormal();
        activateWindow();
      }
    });
  }
  trayIcon_->setToolTip(TrayTip());
  if (QSystemTrayIcon::isSystemTrayAvailable()) trayIcon_->show();
}

void MDIFrm::changeEvent(QEvent* event) {
  QMainWindow::changeEvent(event);
  // Minimised with the option on, the frame lives on as its notification-area icon only;
  // where the desktop has no notification area it stays on the taskbar, or it could not
  // be brought back.
  if (event->type() == QEvent::WindowStateChange && isMinimized() && trayFlag_ && trayIcon_ &&
      trayIcon_->isVisible())
    hide();
}

void MDIFrm::SwitchUser() {
  // Only the user changes: the box shows the open account set, whatever Login.ini names.
  FrmLogin login(this, AccountBoxText(CnDataSource));
  login.SetAccountEnabled(false);
  login.exec();
}

void MDIFrm::closeEvent(QCloseEvent* event) {
  // Each open window settles what it holds first, then the main window's unload asks (backup
  // reminder, exit question).
  if (!CloseOtherWindows()) {
    event->ignore();
    return;
  }
  if (!closing_ && mainWindow_ && mainWindow_->isVisible()) {
    closing_ = true;
    const bool closed = mainWindow_->close();
    closing_ = false;
    if (!closed) {
      event->ignore();
      return;
    }
  }
  if (trayIcon_) trayIcon_->hide();
  event->accept();
}

void SetFormIcon(QWidget* window) {
  const QIcon icon = ui::LoadProgramIcon();
  if (!icon.isNull()) window->setWindowIcon(icon);
}

}  // namespace frame
