/*
 * Runs the question box as a caller does and checks its answer word, its starting state and its
 * help picture. Each test creates its own box, reaches captions, question and buttons through the
 * public members, and shows it without blocking, so presses and checks follow one another in the
 * test body. DialogResult carries the answer out of the box. The fixture's temporary program
 * folder supplies the picture files.
 */
#include <QAccessible>
#include <QTest>

#include "dialogs/choice_box.h"
#include "dialogs/dialogs_fixture.h"
#include "elements/label.h"
#include "elements/picture/image_element.h"
#include "platform/ui/scripted_replies.h"

namespace dialogs_test {
namespace {

using dialogs::Frm公共_消息框;
using ChoiceBoxTest = DialogsTest;

// Shows the box as a caller does and presses one button (nullptr: the close box).
QString Answer(const QString& newCaption, const QString& coverCaption, const QString& question,
               QPushButton* Frm公共_消息框::*button) {
  Frm公共_消息框 box;
  box.BtnNew->setText(newCaption);
  box.BtnCover->setText(coverCaption);
  box.SLabel1->SetValue(question);
  // show() does not block, so the press below comes from this same function and its result can be
  // read straight afterwards.
  box.show();
  if (button) QTest::mouseClick(box.*button, Qt::LeftButton);
  else box.close();
  EXPECT_FALSE(box.isVisible());
  return box.DialogResult;
}

TEST_F(ChoiceBoxTest, EachButtonAnswersItsWordWhateverTheCaptions) {
  struct Case { QString newCaption, coverCaption; QPushButton* Frm公共_消息框::*button; QString expected; };
  const Case cases[] = {
      {"新增", "覆盖", &Frm公共_消息框::BtnNew, "New"},
      {"新增", "覆盖", &Frm公共_消息框::BtnCover, "Cover"},
      {"新增", "覆盖", &Frm公共_消息框::BtnExit, "Close"},
      {"加载图片", "清除图片", &Frm公共_消息框::BtnExit, "Close"},
      {"加载图片", "清除图片", &Frm公共_消息框::BtnCover, "Cover"},
      {"加载图片", "清除图片", nullptr, "Close"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Answer(c.newCaption, c.coverCaption, QStringLiteral("选择票据数据保存类型？"), c.button), c.expected);
}

// The question is drawn, not a text widget: screen readers read it from the accessible name.
TEST_F(ChoiceBoxTest, TheQuestionIsReadByScreenReaders) {
  Frm公共_消息框 box;
  box.SLabel1->SetValue(QStringLiteral("选择票据数据保存类型？"));
  box.show();
  QAccessibleInterface* question = QAccessible::queryAccessibleInterface(box.SLabel1);
  ASSERT_NE(question, nullptr);
  EXPECT_EQ(question->text(QAccessible::Name), QStringLiteral("选择票据数据保存类型？"));
}

TEST_F(ChoiceBoxTest, CloseBoxAfterAnEarlierNewAnswersClose) {
  Frm公共_消息框 box;
  box.show();
  QTest::mouseClick(box.BtnNew, Qt::LeftButton);
  ASSERT_EQ(box.DialogResult, "New");
  box.show();
  // DialogResult still holds "New" from the first showing, so this proves that closing overwrites
  // an old answer instead of leaving it.
  box.close();
  EXPECT_EQ(box.DialogResult, "Close");
}

TEST_F(ChoiceBoxTest, ANewBoxStartsFromTheStoredCaptionsAndHoldsTheFocusOnNew) {
  {
    // This box is destroyed with changed captions; the checks on the next box would fail if
    // captions were kept in state shared between boxes.
    Frm公共_消息框 first;
    first.BtnNew->setText(QStringLiteral("加载图片"));
    first.BtnCover->setText(QStringLiteral("清除图片"));
  }
  Frm公共_消息框 box;
  EXPECT_EQ(box.BtnNew->text(), "新增");
  EXPECT_EQ(box.BtnCover->text(), "覆盖");
  EXPECT_EQ(box.BtnExit->text(), "退出");
  EXPECT_EQ(box.windowTitle(), "TavrixVantrel");
  box.show();
  QApplication::setActiveWindow(&box);
  // focusWidget() reports a widget only while a window of the application is active, so activation
  // has to come first.
  EXPECT_TRUE(QTest::qWaitForWindowActive(&box));
  EXPECT_EQ(QApplication::focusWidget(), box.BtnNew);
  // At 15 twips to a pixel, 3870 / 15 = 258 and 1440 / 15 = 96.
  EXPECT_EQ(box.size(), QSize(258, 96));  // 3870 × 1440 twips
}

TEST_F(ChoiceBoxTest, HelpPictureComesFromTheProgramFoldersBinWhateverTheCurrentDirectory) {
  const QString before = QDir::currentPath();
  QDir::setCurrent(QDir::tempPath());
  ui::ScriptedReplies replies;  // a missing picture would warn: no reply is scripted
  struct Use { QString newCaption, coverCaption, question, picture; };
  const Use uses[] = {
      {"新增", "覆盖", "选择票据数据保存类型？", "choice_box_save"},
      {"加载图片", "清除图片", "选择更新\"图片1\"中的图片！", "choice_box_picture"},
  };
  for (const Use& use : uses) {
    Frm公共_消息框 box;
    box.BtnNew->setText(use.newCaption);
    box.BtnCover->setText(use.coverCaption);
    box.SLabel1->SetValue(use.question);
    box.show();
    QApplication::processEvents();
    EXPECT_TRUE(QFileInfo::exists(box.SImage1->FilePath()));
    EXPECT_TRUE(box.SImage1->FilePath().startsWith(folder_.path()));
    SavePicture(box, use.picture);
  }
  // The current directory belongs to the whole process, so it is put back for later tests. The
  // checks above are EXPECT, which do not return early, so a failed one still reaches this line.
  QDir::setCurrent(before);
}

}  // namespace
}  // namespace dialogs_test
