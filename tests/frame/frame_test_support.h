#pragma once
// A program folder of its own for each frame test: a first account set named in Login.ini,
// the login flags of a fresh run, scripted dialog replies, and helpers that act on a modal
// window once it is shown and read or write the account set directly.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QInputMethodEvent>
#include <QMouseEvent>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>

#include "elements/choice/check_box.h"
#include "elements/choice/combo_box.h"
#include "elements/choice/combo_drop_down.h"
#include "elements/text_box.h"
#include "elements/text_editor.h"

#include "frame/account_path.h"
#include "frame/account_schema.h"
#include "frame/login_window.h"
#include "frame/mdi_frame.h"
#include "platform/data/connection.h"
#include "platform/data/connection_string.h"
#include "platform/data/database_file.h"
#include "platform/data/recordset.h"
#include "platform/system/program_folder.h"
#include "platform/ui/scripted_replies.h"

namespace frame_test {

inline QString AccountConnectionString(const QString& path) {
  return data::ComposeConnectionString(path, QString::fromLatin1(data::kAccountSetPassword));
}

// Runs one statement on the account set at `path` through a connection of its own.
inline void Exec(const QString& path, const QString& sql) {
  const auto connection = data::OpenConnection(AccountConnectionString(path));
  connection->Execute(sql);
  connection->Close();
}

// The first column of the first row of a query (Empty when there is no row).
inline automation::Variant Scalar(const QString& path, const QString& sql) {
  const auto connection = data::OpenConnection(AccountConnectionString(path));
  const auto rs = connection->Execute(sql);
  automation::Variant value = rs->Eof() ? automation::Variant() : rs->Fields().Item(0).Value();
  connection->Close();
  return value;
}

inline long Count(const QString& path, const QString& table) {
  return Scalar(path, QStringLiteral("SELECT COUNT(*) FROM [%1]").arg(table)).toLong();
}

// Acts on the next modal window of type T once it is up. The action runs from the window's
// own event loop; a window that never comes fails the test.
template <class T>
void OnNextModal(std::function<void(T&)> act) {
  auto* timer = new QTimer;
  auto tries = std::make_shared<int>(0);
  timer->setInterval(5);
  QObject::connect(timer, &QTimer::timeout, [timer, tries, act] {
    if (auto* window = dynamic_cast<T*>(QApplication::activeModalWidget())) {
      timer->stop();
      timer->deleteLater();
      act(*window);
    } else if (++*tries > 2000) {
      timer->stop();
      timer->deleteLater();
      ADD_FAILURE() << "the expected modal window was not shown";
    }
  });
  timer->start();
}

// Shows a window and waits until it is the active one, so that its boxes take the focus.
inline void ShowActive(QWidget& window) {
  if (!window.isVisible()) window.show();
  window.activateWindow();
  EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
}

// Selects an item of a drop-down box as the window's own code does (no pick by the user).
inline void SelectItem(elements::SComboBox* box, const QString& text) {
  box->SetListIndex(int16_t(box->FindItem(0, text, true)));
}

// The user opens the drop-down list and clicks the item with this text.
inline void PickItem(elements::SComboBox* box, const QString& text) {
  const int row = box->FindItem(0, text, true);
  ASSERT_GE(row, 0) << text.toStdString();
  box->OpenCombo();
  ASSERT_TRUE(box->DropDownShown());
  const QPoint point(30, 2 + row * box->ItemHeight() + box->ItemHeight() / 2);
  QMouseEvent move(QEvent::MouseMove, point, box->PicCombo()->mapToGlobal(point), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(box->PicCombo(), &move);
  QTest::mousePress(box->PicCombo(), Qt::LeftButton, {}, point);
}

// The user clicks into a text box (its window is shown and active), selects what it holds and
// types over it. Letters, digits and blanks come as key presses; other characters come as an
// input method commits them (the text box consumes a key press it has no key code for).
inline void TypeInto(elements::STextBox* box, const QString& text) {
  box->Text1()->setFocus(Qt::MouseFocusReason);
  QTest::keyClick(box->Text1(), Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(box->Text1(), Qt::Key_Backspace);
  for (const QChar c : text) {
    if (c.unicode() < 0x80 && (c.isLetterOrNumber() || c == u' ')) {
      QTest::keyClick(box->Text1(), char(c.unicode()));
    } else {
      QInputMethodEvent commit;
      commit.setCommitString(QString(c));
      QApplication::sendEvent(box->Text1(), &commit);
    }
  }
}

// The user clicks a check box.
inline void ClickCheck(elements::SCheckBox* box) { QTest::mouseClick(box->MarkArea(), Qt::LeftButton); }

class ProgramFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(folder_.isValid());
    system_layer::SetProgramFolder(folder_.path());
    accountSet_ = Folder().filePath(QString::fromUtf16(frame::kFirstAccountSetName));
    frame::CreateFirstAccountSet(accountSet_, QDate(2016, 3, 8));
    ASSERT_TRUE(frame::WriteLoginIni(QString::fromUtf16(frame::kFirstAccountSetName)));
    frame::FrmLogin::ResetRunState();
  }
  void TearDown() override {
    if (frame::MDIFrm::Exists()) frame::MDIFrm::Destroy();
    frame::FrmLogin::ResetRunState();
  }

  QDir Folder() const { return QDir(folder_.path()); }
  const QString& AccountSet() const { return accountSet_; }

  // Logs a user in through a login window at program start, as the user would. A login that fails
  // is a fatal failure: callers wrap the call in ASSERT_NO_FATAL_FAILURE so the test stops there.
  void LogIn(const QString& user = QStringLiteral("系统管理员"), const QString& password = QString()) {
    frame::FrmLogin login;
    if (login.HandedOver()) return;
    ShowActive(login);
    // A refused account set leaves 确定 disabled: the test stops here, with the reason.
    ASSERT_TRUE(login.BtnOK->isEnabled())
        << "the login window refused the account set"
        << (replies_.Requests().isEmpty() ? std::string() : ": " + replies_.LastRequest().prompt.toStdString());
    SelectItem(login.UserName, user);
    TypeInto(login.UserPsw, password);
    login.OkClicked();
    ASSERT_TRUE(login.HandedOver());
  }

  QTemporaryDir folder_;
  QString accountSet_;
  ui::ScriptedReplies replies_;
};

}  // namespace frame_test
