#include "frame/login_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include "frame/account_path.h"
#include "frame/guarded_call.h"
#include "frame/mdi_frame.h"
#include "frame/password_hash.h"
#include "platform/data/connection.h"
#include "platform/data/connection_string.h"
#include "platform/data/data_error.h"
#include "platform/data/database_file.h"
#include "platform/data/recordset.h"
#include "platform/data/sql_quote.h"
#include "platform/ui/common_dialog.h"
#include "platform/ui/message_box.h"
#include "platform/ui/program_title.h"

namespace frame {

namespace {

// The hint of the password box; typed along with a password it does not count.
const QString kPasswordHint = QStringLiteral("obdemkkkyia");
// What the box shows for a remembered password: the password itself is not stored.
const QString kRememberedMask = QStringLiteral("********");
constexpr int kAccountVersion = 2016;

struct RunState {
  bool opened = false;          // the account box names a file that was opened
  bool skip = false;            // no automatic login this showing
  bool optionsChanged = false;  // the user touched an option or picked a user
};

RunState& State() {
  static RunState state;
  return state;
}

void Warn(const QString& text) { ui::MsgBox(text, ui::vbOKOnly | ui::vbExclamation); }

}  // namespace

void FrmLogin::ResetRunState() { State() = RunState(); }

FrmLogin::FrmLogin(QWidget* owner, const QString& account) : QDialog(owner) {
  BuildControls();
  State().skip = State().opened;
  SetAccountText(account.isEmpty() ? ReadLoginIni() : account);
  if (!State().skip && TryAutoLogin()) return;
  // Fade in: the opacity climbs by 5 every 3 ms (where the platform has window opacity).
  if (QGuiApplication::platformName() == QLatin1String("offscreen")) return;
  fadeLevel_ = 0;
  setWindowOpacity(0.0);
  fadeTimer_.setInterval(3);
  connect(&fadeTimer_, &QTimer::timeout, this, &FrmLogin::FadeStep);
  fadeTimer_.start();
}

FrmLogin::~FrmLogin() { CloseConnection(); }

void FrmLogin::BuildControls() {
  setWindowTitle(ui::ProgramTitle());
  setModal(false);
  auto* banner = new QLabel(ui::ProgramTitle(), this);
  banner->setAlignment(Qt::AlignCenter);
  banner->setStyleSheet(QStringLiteral("font-size: 20pt; font-weight: bold; color: white; "
                                       "background: qlineargradient(x1:0, y1:0, x2:1, y2:1, stop:0 #1c5180, stop:1 #3c8cc8);"
                                       "padding: 18px;"));
  AccName = new QLineEdit(this);
  AccName->setReadOnly(true);
  AccBrowse = new QToolButton(this);
  AccBrowse->setText(QStringLiteral("..."));
  UserName = new QComboBox(this);
  UserName->setEditable(false);
  UserPsw = new QLineEdit(this);
  UserPsw->setPlaceholderText(kPasswordHint);
  UserPsw->installEventFilter(this);
  SCheckBox_Psw = new QCheckBox(QStringLiteral("记住密码"), this);
  SCheckBox_Login = new QCheckBox(QStringLiteral("自动登录"), this);
  BtnOK = new QPushButton(QStringLiteral("确  定"), this);
  BtnCancel = new QPushButton(QStringLiteral("取  消"), this);
  for (QPushButton* button : {BtnOK, BtnCancel}) button->setAutoDefault(false);
  LoginLbl = new QLabel(QStringLiteral("正在进行验证..."), this);
  LoginLbl->hide();

  auto* form = new QGridLayout;
  auto* account = new QHBoxLayout;
  account->addWidget(AccName, 1);
  account->addWidget(AccBrowse);
  form->addWidget(new QLabel(QStringLiteral("账套："), this), 0, 0);
  form->addLayout(account, 0, 1);
  form->addWidget(new QLabel(QStringLiteral("用户："), this), 1, 0);
  form->addWidget(UserName, 1, 1);
  form->addWidget(new QLabel(QStringLiteral("密码："), this), 2, 0);
  form->addWidget(UserPsw, 2, 1);
  auto* options = new QHBoxLayout;
  options->addWidget(SCheckBox_Psw);
  options->addWidget(SCheckBox_Login);
  options->addStretch();
  form->addLayout(options, 3, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(LoginLbl);
  buttons->addStretch();
  buttons->addWidget(BtnOK);
  buttons->addWidget(BtnCancel);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 12);
  layout->addWidget(banner);
  auto* body = new QVBoxLayout;
  body->setContentsMargins(24, 12, 24, 0);
  body->addLayout(form);
  body->addLayout(buttons);
  layout->addLayout(body);
  resize(420, 300);

  connect(AccBrowse, &QToolButton::clicked, this, GuardedSlot([this] { BrowseClicked(); }));
  connect(UserName, &QComboBox::activated, this, GuardedSlot([this] { UserPicked(); }));
  connect(SCheckBox_Psw, &QCheckBox::clicked, this, [] { State().optionsChanged = true; });
  connect(SCheckBox_Login, &QCheckBox::clicked, this, [] { State().optionsChanged = true; });
  connect(UserPsw, &QLineEdit::textEdited, this, [this] { rememberedFor_.clear(); });
  connect(UserPsw, &QLineEdit::returnPressed, this, GuardedSlot([this] {
            if (BtnOK->isEnabled()) OkClicked();
          }));
  connect(BtnOK, &QPushButton::clicked, this, GuardedSlot([this] { OkClicked(); }));
  connect(BtnCancel, &QPushButton::clicked, this, &FrmLogin::reject);
}

void FrmLogin::SetAccountEnabled(bool enabled) {
  AccName->setEnabled(enabled);
  AccBrowse->setEnabled(enabled);
}

void FrmLogin::SetAccountText(const QString& text) {
  AccName->setText(text);
  const QString path = ResolveAccountPath(text);
  if (!text.isEmpty() && QFileInfo(path).isFile()) {
    try {
      OpenAccount(path);
      BtnOK->setEnabled(true);
      State().opened = true;
      return;
    } catch (const data::DataError& e) {
      // Not an account set, or another password: say why, and let the user pick another.
      UserName->clear();
      CloseConnection();
      Warn(e.description());
    }
  } else {
    Warn(QStringLiteral("指定账套不存在或账套路径不正确！"));
  }
  BtnOK->setEnabled(false);
  State().opened = false;
  State().skip = true;
}

void FrmLogin::BrowseClicked() {
  ui::CommonDialog dialog;
  dialog.Filter = QStringLiteral("Vantrel2016账套文件(*.P16)|*.P16");
  dialog.Flags = ui::cdlOFNNoChangeDir;
  if (!dialog.ShowOpen() || dialog.FileName.isEmpty()) return;
  SetAccountText(AccountBoxText(dialog.FileName));
}

void FrmLogin::CloseConnection() {
  if (connection_ && connection_->State() == data::adStateOpen) connection_->Close();
  connection_.reset();
}

void FrmLogin::OpenAccount(const QString& path) {
  UserName->clear();
  rememberedFor_.clear();
  CloseConnection();
  connection_ = data::OpenConnection(
      data::ComposeConnectionString(path, QString::fromLatin1(data::kAccountSetPassword)));
  connection_->CursorLocation = data::adUseClient;
  for (auto users = connection_->Execute(QStringLiteral("SELECT 用户名称 FROM 系统登录表")); !users->Eof(); users->MoveNext())
    UserName->addItem(users->Fields().Item(0).Value().toString());
  if (UserName->count() == 0) return;
  const auto last = connection_->Execute(QStringLiteral(
      "SELECT 用户名称,用户密码,记住密码,自动登录 FROM 系统登录表 WHERE ID=(SELECT 最后登录用户ID FROM 账套设置)"));
  const int index = last->Eof() ? -1 : UserName->findText(last->Fields().Item(0).Value().toString(), Qt::MatchExactly | Qt::MatchCaseSensitive);
  if (index >= 0) {
    UserName->setCurrentIndex(index);
    ShowLoginOptions(last->Fields().Item(2).Value().toBool(), last->Fields().Item(3).Value().toBool());
  } else {
    UserName->setCurrentIndex(0);
  }
  BtnOK->setEnabled(true);
}

void FrmLogin::ShowLoginOptions(bool rememberPassword, bool autoLogin) {
  SCheckBox_Psw->setChecked(rememberPassword);
  SCheckBox_Login->setChecked(autoLogin);
  if (!rememberPassword) return;
  UserPsw->setText(kRememberedMask);
  rememberedFor_ = UserName->currentText();
  EnterPasswordMode();
}

void FrmLogin::UserPicked() {
  UserPsw->clear();
  rememberedFor_.clear();
  if (!connection_) return;
  const auto row = connection_->Execute(QStringLiteral("SELECT 用户密码,记住密码,自动登录 FROM 系统登录表 WHERE 用户名称=%1")
                                            .arg(data::SqlText(UserName->currentText())));
  if (!row->Eof()) ShowLoginOptions(row->Fields().Item(1).Value().toBool(), row->Fields().Item(2).Value().toBool());
  State().optionsChanged = true;
}

void FrmLogin::EnterPasswordMode() {
  UserPsw->setPlaceholderText(QString());
  UserPsw->setEchoMode(QLineEdit::Password);
}

bool FrmLogin::eventFilter(QObject* watched, QEvent* event) {
  if (watched == UserPsw && event->type() == QEvent::FocusIn) EnterPasswordMode();
  return QDialog::eventFilter(watched, event);
}

bool FrmLogin::TryAutoLogin() {
  if (!connection_) return false;
  const auto row = connection_->Execute(
      QStringLiteral("SELECT 自动登录 FROM 系统登录表 WHERE ID=(SELECT 最后登录用户ID FROM 账套设置)"));
  if (row->Eof() || !row->Fields().Item(0).Value().toBool()) return false;
  return EnterMain();
}

void FrmLogin::OkClicked() {
  LoginLbl->show();
  const QString user = UserName->currentText();
  const auto row = connection_->Execute(
      QStringLiteral("SELECT 系统登录表.用户密码,系统登录表.记住密码,VER.Ver FROM 系统登录表,VER WHERE 系统登录表.用户名称=%1")
          .arg(data::SqlText(user)));
  if (row->Eof()) {
    LoginLbl->hide();
    Warn(QStringLiteral("用户\"%1\"不存在！").arg(user));
    return;
  }
  if (row->Fields().Item(QStringLiteral("Ver")).Value().toLong() != kAccountVersion) {
    LoginLbl->hide();
    Warn(QStringLiteral("您打开的账套版本不正确，请检查！"));
    return;
  }
  const bool remembered = !rememberedFor_.isEmpty() && rememberedFor_ == user && row->Fields().Item(1).Value().toBool();
  const QString typed = QString(UserPsw->text()).remove(kPasswordHint);
  if (!remembered && !PasswordMatches(row->Fields().Item(0).Value(), typed)) {
    LoginLbl->hide();
    Warn(QStringLiteral("密码错误！"));
    UserPsw->clear();
    return;
  }
  if (!remembered && IsPlainTextPassword(row->Fields().Item(0).Value()))
    connection_->Execute(QStringLiteral("UPDATE 系统登录表 SET 用户密码=%1 WHERE 用户名称=%2")
                             .arg(data::SqlText(HashPassword(typed)), data::SqlText(user)));
  if (State().optionsChanged) {
    const QString name = data::SqlText(user);
    connection_->Execute(QStringLiteral("UPDATE 系统登录表 SET 记住密码=%1 ,自动登录=%2 WHERE 用户名称=%3")
                             .arg(SCheckBox_Psw->isChecked() ? 1 : 0)
                             .arg(SCheckBox_Login->isChecked() ? 1 : 0)
                             .arg(name));
    const auto id = connection_->Execute(QStringLiteral("SELECT ID FROM 系统登录表 WHERE 用户名称=%1").arg(name));
    connection_->Execute(QStringLiteral("UPDATE 账套设置 SET 最后登录用户ID=%1").arg(id->Fields().Item(0).Value().toLong()));
  }
  if (State().opened && !WriteLoginIni(AccName->text()))
    Warn(QStringLiteral("不能写入“Login.ini”，下次启动时不会记住所选账套！"));
  if (!EnterMain()) LoginLbl->hide();
}

bool FrmLogin::EnterMain() {
  MDIFrm& frame = MDIFrm::Instance();
  frame.CnDataSource = ResolveAccountPath(AccName->text());
  if (!frame.SetLoginCaption(ui::ProgramTitle() + QStringLiteral(" - ") + AccName->text())) return false;
  frame.SetPaneText(kUserPane, UserName->currentText());
  handedOver_ = true;
  fadeTimer_.stop();
  CloseConnection();
  accept();
  return true;
}

void FrmLogin::FadeStep() {
  fadeLevel_ += 5;
  if (fadeLevel_ < 255) {
    setWindowOpacity(fadeLevel_ / 255.0);
  } else {
    setWindowOpacity(1.0);
    fadeTimer_.stop();
  }
}

void FrmLogin::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  activateWindow();
}

}  // namespace frame
