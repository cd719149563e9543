#include "frame/login_window.h"

#include <QApplication>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

#include "elements/choice/check_box.h"
#include "elements/choice/combo_box.h"
#include "elements/picture/picture_object.h"
#include "elements/text_box.h"

#include "frame/account_path.h"
#include "frame/account_set_check.h"
#include "frame/guarded_call.h"
#include "frame/login_options.h"
#include "frame/mdi_frame.h"
#include "frame/password_hash.h"
#include "platform/automation/error.h"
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

// The grey hint of the password box: words, never something that could pass for a password.
const QString kPasswordHint = QStringLiteral("请输入密码");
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

// Whether this machine remembers the password the user has now.
bool RemembersPassword(const LoginOptions& options, const automation::Variant& storedPassword) {
  return options.rememberPassword && !options.passwordHash.isEmpty() && !storedPassword.isNull() &&
         storedPassword.toString() == options.passwordHash;
}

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

FrmLogin::~FrmLogin() {
  // The boxes outlive this object by a moment (Qt deletes children later): no event may reach it.
  for (automation::Object* box : std::initializer_list<automation::Object*>{AccName, UserName, UserPsw, SCheckBox_Psw, SCheckBox_Login})
    box->Unadvise(this);
  CloseConnection();
}

void FrmLogin::BuildControls() {
  setWindowTitle(ui::ProgramTitle());
  setModal(false);
  auto* banner = new QLabel(ui::ProgramTitle(), this);
  banner->setAlignment(Qt::AlignCenter);
  banner->setStyleSheet(QStringLiteral("font-size: 20pt; font-weight: bold; color: white; "
                                       "background: qlineargradient(x1:0, y1:0, x2:1, y2:1, stop:0 #1c5180, stop:1 #3c8cc8);"
                                       "padding: 18px;"));
  AccName = new elements::SComboBox(this);
  AccName->SetStatus(elements::Element::FillInState);
  AccName->SetReadOnly(true);
  AccName->SetDropDownPic(elements::PictureVariant(
      QApplication::style()->standardIcon(QStyle::SP_DirOpenIcon).pixmap(16, 16).toImage()));
  UserName = new elements::SComboBox(this);
  UserName->SetStatus(elements::Element::FillInState);
  UserName->SetComboStyle(1);
  UserPsw = new elements::STextBox(this);
  UserPsw->SetStatus(elements::Element::FillInState);
  UserPsw->SetText(kPasswordHint);
  UserPsw->SetTipText(kPasswordHint);
  SCheckBox_Psw = new elements::SCheckBox(this);
  SCheckBox_Login = new elements::SCheckBox(this);
  for (elements::SCheckBox* box : {SCheckBox_Psw, SCheckBox_Login}) {
    box->SetStatus(elements::Element::FillInState);
    box->SetValue(QStringLiteral("0"));
    box->setFixedSize(18, 18);
  }
  LblPsw = new QLabel(QStringLiteral("记住密码"), this);
  LblLogin = new QLabel(QStringLiteral("自动登录"), this);
  for (elements::Element* box : std::initializer_list<elements::Element*>{AccName, UserName, UserPsw}) box->setFixedHeight(24);
  BtnOK = new QPushButton(QStringLiteral("确  定"), this);
  BtnCancel = new QPushButton(QStringLiteral("取  消"), this);
  for (QPushButton* button : {BtnOK, BtnCancel}) button->setAutoDefault(false);
  LoginLbl = new QLabel(QStringLiteral("正在进行验证..."), this);
  LoginLbl->hide();

  auto* form = new QGridLayout;
  form->addWidget(new QLabel(QStringLiteral("账套："), this), 0, 0);
  form->addWidget(AccName, 0, 1);
  form->addWidget(new QLabel(QStringLiteral("用户："), this), 1, 0);
  form->addWidget(UserName, 1, 1);
  form->addWidget(new QLabel(QStringLiteral("密码："), this), 2, 0);
  form->addWidget(UserPsw, 2, 1);
  auto* options = new QHBoxLayout;
  options->addWidget(SCheckBox_Psw);
  options->addWidget(LblPsw);
  options->addSpacing(16);
  options->addWidget(SCheckBox_Login);
  options->addWidget(LblLogin);
  options->addStretch();
  form->addLayout(options, 3, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(LoginLbl);
  buttons->addStretch();
  buttons->addWidget(BtnOK);
  buttons->addWidget(BtnCancel);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 20);
  layout->addWidget(banner);
  auto* body = new QVBoxLayout;
  body->setContentsMargins(24, 12, 24, 0);
  body->addLayout(form);
  body->addLayout(buttons);
  layout->addLayout(body);

  // The boxes are laid out now, so that they show their fill-in face (and the hint) before the
  // window is first shown. The window keeps one size, large enough for every row: a window
  // manager then draws no resize handle along its bottom edge, which looked like a row cut off.
  layout->activate();
  setFixedSize(QSize(420, 300).expandedTo(layout->minimumSize()));
  for (elements::Element* box : std::initializer_list<elements::Element*>{AccName, UserName, UserPsw, SCheckBox_Psw, SCheckBox_Login}) {
    box->Refresh();
    box->Advise(this);
  }
  connect(BtnOK, &QPushButton::clicked, this, GuardedSlot([this] { OkClicked(); }));
  connect(BtnCancel, &QPushButton::clicked, this, &FrmLogin::reject);
}

void FrmLogin::OnEvent(automation::Object& source, const QString& event, std::span<automation::Variant> args) {
  if (&source == AccName) {
    if (event == u"TextChanged") Guarded([this] { AccountTextChanged(); });
    else if (event == u"DropDownPicClick" && AccName->Enabled()) Guarded([this] { BrowseClicked(); });
  } else if (&source == UserName) {
    if (event == u"SelectedIndexChanged") Guarded([this] { UserPicked(); });
  } else if (&source == UserPsw) {
    if (event == u"CtlGotFocus") {
      PasswordGotFocus();
    } else if (event == u"KeyDown" && !args.empty() && args[0].toLong() == 13 && BtnOK->isEnabled()) {
      args[0] = automation::Variant(int16_t(0));
      Guarded([this] { OkClicked(); });
    }
  } else if (&source == SCheckBox_Psw || &source == SCheckBox_Login) {
    if (event == u"Click") State().optionsChanged = true;
  }
}

void FrmLogin::SetAccountEnabled(bool enabled) {
  AccName->SetEnabled(enabled);
  AccName->Refresh();
}

void FrmLogin::SetAccountText(const QString& text) {
  // The box raises TextChanged, which opens the file, also when the text is the same again.
  handledAccount_.reset();
  AccName->SetValue(text);
}

void FrmLogin::AccountTextChanged() {
  // The box also raises TextChanged when the focus leaves it and it commits an unchanged text.
  const QString text = AccName->Text();
  if (handledAccount_ == text) return;
  handledAccount_ = text;
  const QString path = ResolveAccountPath(text);
  if (!text.isEmpty() && QFileInfo(path).isFile()) {
    QString problem;
    try {
      OpenAccount(path);
      BtnOK->setEnabled(true);
      State().opened = true;
      return;
    } catch (const data::DataError& e) {
      problem = e.description();
    } catch (const automation::VbError& e) {  // a value of the wrong kind in the file
      problem = e.description;
    } catch (const std::exception& e) {
      problem = QString::fromUtf8(e.what());
    }
    // Not an account set, another password, a damaged file: say why, and let the user pick another.
    UserName->Clear();
    UserName->SetValue(QString());
    CloseConnection();
    Warn(problem);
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
  UserName->Clear();
  rememberedFor_.clear();
  CloseConnection();
  // The file is checked under guards first: one that is no account set is refused, and one whose
  // tables would hang or flood the window never gets this far. It is read with its -wal, as the
  // connection below will read it: a set a crash left mid-checkpoint is whole only with its log.
  if (const QString problem = AccountSetProblem(path, AccountCheck::BeforeLogin); !problem.isEmpty())
    data::Fail(data::ErrorNumber::Unspecified, problem);
  connection_ = data::OpenConnection(
      data::ComposeConnectionString(path, QString::fromLatin1(data::kAccountSetPassword)));
  connection_->CursorLocation = data::adUseClient;
  for (auto users = connection_->Execute(QStringLiteral("SELECT 用户名称 FROM 系统登录表")); !users->Eof(); users->MoveNext())
    UserName->AddItem(users->Fields().Item(0).Value().toString(), 0, QString());
  if (UserName->ListCount() == 0) return;
  const auto last = connection_->Execute(
      QStringLiteral("SELECT 用户名称,用户密码 FROM 系统登录表 WHERE ID=(SELECT 最后登录用户ID FROM 账套设置)"));
  const int index = last->Eof() ? -1 : UserName->FindItem(0, last->Fields().Item(0).Value().toString(), true);
  if (index >= 0) {
    UserName->SetListIndex(int16_t(index));
    ShowLoginOptions(last->Fields().Item(1).Value());
  } else {
    UserName->SetListIndex(0);
  }
  BtnOK->setEnabled(true);
}

// The options this machine keeps for the user; a remembered password stands only while it is
// still the user's password.
void FrmLogin::ShowLoginOptions(const automation::Variant& storedPassword) {
  const LoginOptions options = ReadLoginOptions(ResolveAccountPath(AccName->Text()), UserName->Text());
  const bool remembered = RemembersPassword(options, storedPassword);
  SCheckBox_Psw->SetValue(remembered ? QStringLiteral("1") : QStringLiteral("0"));
  SCheckBox_Login->SetValue(options.autoLogin ? QStringLiteral("1") : QStringLiteral("0"));
  if (!remembered) return;
  UserPsw->SetValue(kRememberedMask);
  rememberedFor_ = UserName->Text();
  PasswordGotFocus();
}

void FrmLogin::UserPicked() {
  UserPsw->SetValue(QString());
  rememberedFor_.clear();
  if (!connection_) return;
  const auto row = connection_->Execute(
      QStringLiteral("SELECT 用户密码 FROM 系统登录表 WHERE 用户名称=%1").arg(data::SqlText(UserName->Text())));
  if (!row->Eof()) ShowLoginOptions(row->Fields().Item(0).Value());
  State().optionsChanged = true;
}

// The hint goes and the entry is masked from the first focus on.
void FrmLogin::PasswordGotFocus() {
  UserPsw->SetTipText(QString());
  UserPsw->SetPasswordChar(QStringLiteral("*"));
  UserPsw->Refresh();
}

bool FrmLogin::TryAutoLogin() {
  if (!connection_) return false;
  bool automatic = false;
  // A failure here (a value of the wrong kind) leaves the user to log in by hand.
  Guarded([&] {
    const auto row = connection_->Execute(
        QStringLiteral("SELECT 用户名称,用户密码 FROM 系统登录表 WHERE ID=(SELECT 最后登录用户ID FROM 账套设置)"));
    if (row->Eof()) return;
    // Chosen on this machine, and never past a password the user would have to type.
    const automation::Variant stored = row->Fields().Item(1).Value();
    const LoginOptions options = ReadLoginOptions(ResolveAccountPath(AccName->Text()), row->Fields().Item(0).Value().toString());
    automatic = options.autoLogin && (RemembersPassword(options, stored) || PasswordMatches(stored, QString()));
  });
  return automatic && EnterMain();
}

void FrmLogin::OkClicked() {
  // As the button itself: nothing while it is disabled (no account set open, or one refused).
  if (!BtnOK->isEnabled() || !connection_) return;
  LoginLbl->show();
  const QString user = UserName->Text();
  const auto row = connection_->Execute(
      QStringLiteral("SELECT 系统登录表.用户密码,VER.Ver FROM 系统登录表,VER WHERE 系统登录表.用户名称=%1").arg(data::SqlText(user)));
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
  const QString setPath = ResolveAccountPath(AccName->Text());
  automation::Variant stored = row->Fields().Item(0).Value();
  // The remembered password stands in the box as a mask until the entry is edited. What was typed
  // is compared as it stands: the hint is never part of it (the box gives no text while it shows).
  const bool remembered = !rememberedFor_.isEmpty() && rememberedFor_ == user && UserPsw->Text() == kRememberedMask &&
                          RemembersPassword(ReadLoginOptions(setPath, user), stored);
  const QString typed = UserPsw->Text();
  if (!remembered && !PasswordMatches(stored, typed)) {
    LoginLbl->hide();
    Warn(QStringLiteral("密码错误！"));
    UserPsw->SetValue(QString());
    return;
  }
  if (!remembered && IsPlainTextPassword(stored)) {
    stored = automation::Variant(HashPassword(typed));
    connection_->Execute(QStringLiteral("UPDATE 系统登录表 SET 用户密码=%1 WHERE 用户名称=%2").arg(data::SqlText(stored.toString()), data::SqlText(user)));
  }
  if (State().optionsChanged) {
    const QString name = data::SqlText(user);
    const auto id = connection_->Execute(QStringLiteral("SELECT ID FROM 系统登录表 WHERE 用户名称=%1").arg(name));
    connection_->Execute(QStringLiteral("UPDATE 账套设置 SET 最后登录用户ID=%1").arg(id->Fields().Item(0).Value().toLong()));
  }
  // The options are this machine's: kept beside Login.ini, never in the set.
  LoginOptions options;
  options.rememberPassword = SCheckBox_Psw->Value() == u"1";
  options.autoLogin = SCheckBox_Login->Value() == u"1";
  if (options.rememberPassword) options.passwordHash = stored.toString();
  const LoginOptions kept = ReadLoginOptions(setPath, user);
  const bool changed = kept.rememberPassword != options.rememberPassword || kept.autoLogin != options.autoLogin ||
                       kept.passwordHash != options.passwordHash;
  if (changed && !WriteLoginOptions(setPath, user, options))
    Warn(QStringLiteral("不能写入登录选项，下次登录时不会记住密码和自动登录！"));
  if (State().opened && !WriteLoginIni(AccName->Text()))
    Warn(QStringLiteral("不能写入“Login.ini”，下次启动时不会记住所选账套！"));
  if (!EnterMain()) LoginLbl->hide();
}

bool FrmLogin::EnterMain() {
  MDIFrm& frame = MDIFrm::Instance();
  frame.CnDataSource = ResolveAccountPath(AccName->Text());
  if (!frame.SetLoginCaption(ui::ProgramTitle() + QStringLiteral(" - ") + AccName->Text())) return false;
  frame.SetPaneText(kUserPane, UserName->Text());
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
