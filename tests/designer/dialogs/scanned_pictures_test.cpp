// 模板属性 with the pictures offices scan their forms into, as the background (嵌入 ticked) and as
// the library icon: a picture within the bound a template keeps is stored byte for byte (after
// the question past 1 MB), one past it is refused with its size and the bound before anything is
// read or written, and the dialog stays open and usable either way.

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "designer/dialogs/template_properties_dialog.h"
#include "designer/sample_account.h"
#include "frame/mdi_frame.h"
#include "platform/data/connection.h"
#include "platform/data/recordset.h"
#include "platform/ui/message_box.h"
#include "platform/ui/scripted_replies.h"
#include "support/scanned_forms.h"

namespace designer {
namespace {

using test_support::ScannedForm;

// An unopened file reads as empty, the same as a file of no bytes.
QByteArray Contents(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Each test gets its own fixture object, so its account and folder start afresh and every form can
// reuse the template names 扫描 and 图标. Only the folder of form files outlasts a test.
class ScannedPictures : public ::testing::TestWithParam<ScannedForm> {
 protected:
  // Made once for the suite, so a form file written here by one test is still there for the next.
  static void SetUpTestSuite() { forms_ = new QTemporaryDir; }
  static void TearDownTestSuite() {
    delete forms_;
    forms_ = nullptr;
  }
  void SetUp() override { account_ = designer_test::OpenSampleAccount(dir_); }
  // Runs before the fixture's members are destroyed, so the frame goes while the account and its
  // folder still exist.
  void TearDown() override { frame::MDIFrm::Destroy(); }

  // The caption carries the template's name: a dialog opened as 新建票据 - 扫描 saves the row the tests
  // then look up as 扫描.
  std::unique_ptr<Frm票据打印_模板属性> Open(const QString& caption) {
    auto dialog = std::make_unique<Frm票据打印_模板属性>();
    dialog->Folder = QStringLiteral("常用票据");
    dialog->setWindowTitle(caption);
    dialog->show();
    return dialog;
  }
  QString Form() const { return test_support::ScannedFormFile(QDir(forms_->path()), GetParam()); }
  // Gives empty bytes both for a missing row and for a NULL column, so an empty result proves "not
  // stored" only after Save has returned true.
  QByteArray StoredBytes(const QString& column, const QString& name) {
    const auto rs = account_->Execute(QStringLiteral("SELECT %1 FROM 票据模板表 WHERE 票据模板名称='%2'").arg(column, name));
    return rs->Eof() ? QByteArray() : rs->Fields().Item(0).Bytes().value_or(QByteArray());
  }

  static QTemporaryDir* forms_;
  QTemporaryDir dir_;
  std::shared_ptr<data::Connection> account_;
  // Answers must be queued before the action that raises the message; the requests made are kept
  // here for the checks afterwards.
  ui::ScriptedReplies replies_;
};
QTemporaryDir* ScannedPictures::forms_ = nullptr;

TEST_P(ScannedPictures, AsTheBackgroundAreEmbeddedOrRefusedByTheirSize) {
  const QString form = Form();
  const char* what = test_support::ShapeOf(GetParam()).what;
  auto dialog = Open(QStringLiteral("新建票据 - 扫描"));
  dialog->WidthEdit->setText(QStringLiteral("210"));
  dialog->HeightEdit->setText(QStringLiteral("297"));
  // A form without a file counts as 0 bytes, so it expects neither the question nor the refusal
  // and goes on to the empty-picture check below.
  const qint64 size = form.isEmpty() ? 0 : QFileInfo(form).size();
  // The bound is 33554432 bytes, the 32768KB of the message; a file of exactly that size is still
  // taken.
  const bool refused = size > 32 * 1024 * 1024;
  if (size > 1024 * 1024 && !refused) replies_.Push(ui::vbYes);  // 是 to the advice against embedding
  if (refused) replies_.Push(ui::vbOK);
  // Setting the text is enough to make the dialog judge the picture, which is why the replies are
  // queued above.
  dialog->FilePathEdit->setText(form);
  ASSERT_TRUE(dialog->isVisible()) << what;
  if (refused) {
    ASSERT_EQ(replies_.Requests().size(), 1) << what << ": one message, no question";
    // The size is part of the expected text, so this holds for a form of 33985KB; another size
    // past the bound would need its own text.
    EXPECT_EQ(replies_.LastRequest().prompt,
              QStringLiteral("背景图片容量为33985KB，大于模板可以存放的32768KB，不能嵌入数据库。"
                             "请不勾选\"嵌入\"，以文件路径方式使用这张图片，或换用较小的图片(如JPEG格式)。"))
        << what;
    EXPECT_EQ(replies_.LastRequest().icon, ui::vbExclamation);
    EXPECT_TRUE(dialog->Row()(QStringLiteral("背景图片")).Value().isNull()) << what << ": nothing read";
    // The picture can still serve by its path.
    dialog->CheckBox1->click();
    ASSERT_TRUE(dialog->Save()) << what;
    EXPECT_EQ(StoredBytes(QStringLiteral("背景图片"), QStringLiteral("扫描")), QByteArray()) << what;
    EXPECT_EQ(account_->Execute(QStringLiteral("SELECT 文件路径 FROM 票据模板表 WHERE 票据模板名称='扫描'"))
                  ->Fields().Item(0).Value().toString(), form) << what;
    return;
  }
  EXPECT_EQ(replies_.Requests().size(), size > 1024 * 1024 ? 1 : 0) << what;
  if (form.isEmpty()) {
    replies_.Push(ui::vbOK);
    EXPECT_FALSE(dialog->Save());
    EXPECT_EQ(replies_.LastRequest().prompt, QStringLiteral("背景图片不能为空！"));
    return;
  }
  // LastRequest is read only when there was a request, since a small picture is saved without one.
  ASSERT_TRUE(dialog->Save()) << what << ": " << (replies_.Requests().isEmpty() ? std::string() : replies_.LastRequest().prompt.toStdString());
  EXPECT_EQ(StoredBytes(QStringLiteral("背景图片"), QStringLiteral("扫描")), Contents(form)) << what << ": stored byte for byte";
  // The expected size comes from the form's description, not from decoding the file again.
  const QSize pixels(test_support::ShapeOf(GetParam()).width, test_support::ShapeOf(GetParam()).height);
  EXPECT_EQ(dialog->Row()(QStringLiteral("像素宽")).Value().toLong(), pixels.width()) << what;
  EXPECT_EQ(dialog->Row()(QStringLiteral("像素高")).Value().toLong(), pixels.height()) << what;
}

TEST_P(ScannedPictures, AsTheIconAreStoredOrRefusedByTheirSize) {
  const QString form = Form();
  if (form.isEmpty()) GTEST_SKIP() << "an icon is a file";
  const char* what = test_support::ShapeOf(GetParam()).what;
  auto dialog = Open(QStringLiteral("新建票据 - 图标"));
  // The blank page lets Save pass without a background picture, but it still needs the width and
  // height set below.
  dialog->RadioButton1[1]->click();
  dialog->WidthEdit->setText(QStringLiteral("210"));
  dialog->HeightEdit->setText(QStringLiteral("297"));
  const qint64 size = QFileInfo(form).size();
  const bool refused = size > 32 * 1024 * 1024;
  // The order matters: the file dialog takes its answer first, and the refusal can only follow the
  // choice.
  replies_.PushFile(form);
  if (refused) replies_.Push(ui::vbOK);
  dialog->BtnAddIcon->click();
  ASSERT_TRUE(dialog->isVisible()) << what;
  // Save must succeed in both cases, as a refused icon leaves a template that is complete without
  // one.
  ASSERT_TRUE(dialog->Save()) << what;
  if (refused) {
    EXPECT_EQ(replies_.LastRequest().prompt,
              QStringLiteral("模板图标容量为33985KB，大于模板可以存放的32768KB，不能作为图标。请换用较小的图片。"))
        << what;
    EXPECT_EQ(StoredBytes(QStringLiteral("模板图标"), QStringLiteral("图标")), QByteArray()) << what;
  } else {
    // Unlike a background, an icon past 1 MB raises no question.
    EXPECT_EQ(replies_.Requests().size(), 1) << what << ": the file dialog only";
    EXPECT_EQ(StoredBytes(QStringLiteral("模板图标"), QStringLiteral("图标")), Contents(form)) << what;
  }
}

// Both tests run for every form in the list, so a form added there must suit both, including the
// case of an empty path.
INSTANTIATE_TEST_SUITE_P(Forms, ScannedPictures, ::testing::ValuesIn(test_support::AllScannedForms()));

}  // namespace
}  // namespace designer
