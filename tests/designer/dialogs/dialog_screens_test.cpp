// Both dialogs at their fixed sizes: every caption fits its control, and screenshots of the
// template properties dialog in both modes and of the editor go to the test output.

#include <QAbstractButton>
#include <QCheckBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "designer/sample_account.h"

#include "designer/dialogs/formula_editor_dialog.h"
#include "designer/dialogs/template_properties_dialog.h"
#include "frame/mdi_frame.h"
#include "platform/data/connection.h"
#include "platform/ui/scripted_replies.h"

namespace designer {
namespace {

// Captions that need more room than their control has.
QStringList Clipped(QWidget& window) {
  QStringList clipped;
  for (QWidget* w : window.findChildren<QWidget*>()) {
    if (!w->isVisibleTo(&window)) continue;
    if (auto* label = qobject_cast<QLabel*>(w); label && label->sizeHint().width() > label->width()) clipped << label->text();
    if (auto* button = qobject_cast<QAbstractButton*>(w); button && !button->text().isEmpty()) {
      // A push button needs its text and a margin; a check box or radio button also its mark.
      const bool marked = qobject_cast<QCheckBox*>(w) || qobject_cast<QRadioButton*>(w);
      const int needed = marked ? button->sizeHint().width() : button->fontMetrics().horizontalAdvance(button->text()) + 6;
      if (needed > button->width()) clipped << button->text();
    }
    if (auto* group = qobject_cast<QGroupBox*>(w);
        group && group->fontMetrics().horizontalAdvance(group->title()) + 16 > group->width())
      clipped << group->title();
  }
  return clipped;
}

void Save(QWidget& window, const char* name) {
  const QString dir = QStringLiteral(VD_TEST_OUTPUT_DIR "/designer");
  QDir().mkpath(dir);
  EXPECT_TRUE(window.grab().save(dir + QLatin1Char('/') + QString::fromUtf8(name)));
}

class DialogScreens : public ::testing::Test {
protected:
  void SetUp() override {
    designer_test::OpenSampleAccount(dir_);
  }
  void TearDown() override { frame::MDIFrm::Destroy(); }
  QTemporaryDir dir_;
  ui::ScriptedReplies replies_;
};

TEST_F(DialogScreens, TheTemplatePropertiesDialogInPictureAndBlankMode) {
  Frm票据打印_模板属性 picture;
  picture.setWindowTitle(QStringLiteral("模板属性 - 银行支票"));
  picture.show();
  EXPECT_EQ(Clipped(picture), QStringList());
  Save(picture, "template_properties_picture.png");
  Frm票据打印_模板属性 blank;
  blank.setWindowTitle(QStringLiteral("新建票据 - 空白"));
  blank.show();
  blank.RadioButton1[1]->click();
  EXPECT_EQ(Clipped(blank), QStringList());
  Save(blank, "template_properties_blank.png");
  blank.hide();
}

TEST_F(DialogScreens, TheFormulaEditor) {
  Frm票据打印_模板公式& editor = Frm票据打印_模板公式::Instance();
  editor.Tname = QStringLiteral("银行支票");
  editor.setWindowTitle(QStringLiteral("模板公式"));
  editor.show();
  editor.RichTextBox1->SetText(QStringLiteral("[大写金额] = [金额]\nIF [收款人] <> \"\" THEN\n\nEND IF"));
  EXPECT_EQ(Clipped(editor), QStringList());
  Save(editor, "formula_editor.png");
  editor.hide();
}

}  // namespace
}  // namespace designer
