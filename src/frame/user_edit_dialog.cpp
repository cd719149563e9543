#include "frame/user_edit_dialog.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "elements/text_box.h"
#include "frame/guarded_call.h"
#include "frame/mdi_frame.h"
#include "frame/password_hash.h"
#include "frame/rights_ticks.h"
#include "platform/data/command.h"
#include "platform/data/connection.h"
#include "platform/data/recordset.h"
#include "platform/data/sql_quote.h"
#include "platform/ui/message_box.h"

namespace frame {

namespace {

const QString kNameCaption = QStringLiteral("用户名称：");
const QString kAddCaption = QStringLiteral("新增用户");
constexpr int kCaptionPrefixLength = 7;  // "修改用户 - " and "修改密码 - "

void Warn(const QString& text) { ui::MsgBox(text, ui::vbOKOnly | ui::vbExclamation); }
void Inform(const QString& text) { ui::MsgBox(text, ui::vbOKOnly | ui::vbInformation); }

}  // namespace

Frm系统管理_用户管理_子项::Frm系统管理_用户管理_子项(QWidget* parent)
    : QDialog(parent), command_(std::make_unique<data::Command>()) {
  setWindowTitle(QStringLiteral("修改密码"));
  SetFormIcon(this);
  LblName = new QLabel(kNameCaption, this);
  UseName = new elements::STextBox(this);
  Label2 = new QLabel(QStringLiteral("新 密 码："), this);
  NewPsw = new elements::STextBox(this);
  Label3 = new QLabel(QStringLiteral("确认密码："), this);
  ConFirmPsw = new elements::STextBox(this);
  for (elements::STextBox* box : {UseName, NewPsw, ConFirmPsw}) {
    box->SetStatus(elements::Element::FillInState);
    box->SetFont(QFont(QStringLiteral("宋体"), 9));
    box->setFixedHeight(24);
    box->setMinimumWidth(160);
  }
  for (elements::STextBox* box : {NewPsw, ConFirmPsw}) box->SetPasswordChar(QStringLiteral("*"));
  BtnOK = new QPushButton(QStringLiteral("确定"), this);
  BtnCancel = new QPushButton(QStringLiteral("取消"), this);
  auto* grid = new QGridLayout;
  grid->addWidget(LblName, 0, 0);
  grid->addWidget(UseName, 0, 1);
  grid->addWidget(Label2, 1, 0);
  grid->addWidget(NewPsw, 1, 1);
  grid->addWidget(Label3, 2, 0);
  grid->addWidget(ConFirmPsw, 2, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(BtnOK);
  buttons->addWidget(BtnCancel);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(grid);
  layout->addLayout(buttons);
  layout->activate();
  for (elements::STextBox* box : {UseName, NewPsw, ConFirmPsw}) box->Refresh();
  connect(BtnOK, &QPushButton::clicked, this, GuardedSlot([this] { OkClicked(); }));
  connect(BtnCancel, &QPushButton::clicked, this, [this] {
    ResultDlg = false;
    reject();
  });
  command_->SetActiveConnection(MDIFrm::Instance().ConStr);
  command_->ActiveConnection()->CursorLocation = data::adUseClient;
}

Frm系统管理_用户管理_子项::~Frm系统管理_用户管理_子项() {
  if (const auto connection = command_->ActiveConnection(); connection && connection->State() == data::adStateOpen)
    connection->Close();
}

void Frm系统管理_用户管理_子项::PrepareAdd() { setWindowTitle(kAddCaption); }

void Frm系统管理_用户管理_子项::PrepareRename(const QString& user) {
  setWindowTitle(QStringLiteral("修改用户 - ") + user);
  UseName->SetValue(user);
  for (elements::STextBox* box : {NewPsw, ConFirmPsw}) {
    box->SetEnabled(false);
    box->Refresh();
  }
  for (QLabel* label : {Label2, Label3}) label->setEnabled(false);
}

void Frm系统管理_用户管理_子项::PreparePasswordChange(const QString& user) {
  LblName->setText(QStringLiteral("旧 密 码："));
  UseName->SetPasswordChar(QStringLiteral("*"));
  UseName->Refresh();
  setWindowTitle(QStringLiteral("修改密码 - ") + user);
}

bool Frm系统管理_用户管理_子项::NameTaken(const QString& name, const QString& except) {
  // The lookup compares names as every lookup of a user does, so "Admin" and "admin" are one.
  for (auto rs = command_->Execute(QStringLiteral("SELECT 用户名称 FROM 系统登录表 WHERE 用户名称=%1").arg(data::SqlText(name)));
       !rs->Eof(); rs->MoveNext()) {
    if (rs->Fields().Item(0).Value().toString() != except) return true;
  }
  return false;
}

void Frm系统管理_用户管理_子项::OkClicked() {
  if (NewPsw->Text() != ConFirmPsw->Text()) {
    Warn(QStringLiteral("新密码与确认密码不符！"));
    return;
  }
  const QString captionUser = windowTitle().mid(kCaptionPrefixLength);
  if (LblName->text() != kNameCaption) {
    const auto rs = command_->Execute(
        QStringLiteral("select 用户密码 from 系统登录表 where 用户名称=%1").arg(data::SqlText(captionUser)));
    if (rs->Eof() || !PasswordMatches(rs->Fields().Item(0).Value(), UseName->Text())) {
      Warn(QStringLiteral("旧密码错误！"));
      return;
    }
    command_->Execute(QStringLiteral("UPDATE 系统登录表 SET 用户密码=%1 WHERE 用户名称=%2")
                          .arg(data::SqlText(HashPassword(NewPsw->Text())), data::SqlText(captionUser)));
    Inform(QStringLiteral("修改密码成功！"));
    ResultDlg = false;
    accept();
    return;
  }
  const QString name = UseName->Text();
  if (name.isEmpty()) {
    Warn(QStringLiteral("用户名称不能为空！"));
    return;
  }
  if (windowTitle() != kAddCaption) {
    if (NameTaken(name, captionUser)) {
      Warn(QStringLiteral("用户\"%1\"已存在！").arg(name));
      return;
    }
    command_->Execute(QStringLiteral("UPDATE 系统登录表 SET 用户名称=%1 WHERE 用户名称=%2")
                          .arg(data::SqlText(name), data::SqlText(captionUser)));
    Inform(QStringLiteral("修改用户成功！"));
  } else {
    if (NameTaken(name, QString())) {
      Warn(QStringLiteral("用户\"%1\"已存在！").arg(name));
      return;
    }
    // A new user holds no right until the administrator grants it in the rights window, whatever
    // the defaults of an account set made by an older program would give him.
    QStringList columns{QStringLiteral("用户名称"), QStringLiteral("用户密码")};
    QStringList values{data::SqlText(name), data::SqlText(HashPassword(NewPsw->Text()))};
    for (const QString& right : ShownRightColumns()) {
      columns << data::SqlName(right);
      values << QStringLiteral("0");
    }
    command_->Execute(QStringLiteral("INSERT INTO 系统登录表(%1) VALUES (%2)")
                          .arg(columns.join(QLatin1Char(',')), values.join(QLatin1Char(','))));
    Inform(QStringLiteral("新增用户成功！"));
  }
  ResultDlg = true;
  accept();
}

}  // namespace frame
