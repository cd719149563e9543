// The font dialog's size box takes a size as typed: a whole number of points, as the text prints;
// what it cannot take (a half point, a comma, letters, an emptied box) is refused at 确定 with one
// message, the dialog staying open with the typing as it was. Nothing typed becomes another size
// (10.5 was once taken as 105 pt, its point dropped by the box).

#include <QDialogButtonBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include "platform/ui/choice_dialogs.h"
#include "platform/ui/font_dialog.h"
#include "platform/ui/font_sizes.h"
#include "platform/ui/scripted_replies.h"
#include "support/typed_text.h"

namespace ui {
namespace {

struct TypedSize {
    const char* typed;
    double points;  // 0: refused
    const char* why;
};

void PrintTo(const TypedSize& c, std::ostream* out) { *out << '"' << c.typed << "\" (" << c.why << ')'; }

const TypedSize kTypedSizes[] = {
    {"10.5", 0, "五号's half point, which no text prints in: refused, not taken as 105"},
    {"7.5", 0, "六号's half point: refused, not taken as 75"},
    {"12", 12, "a whole size"},
    {"105", 105, "a large whole size, as typed"},
    {"12.0", 12, "a whole size with its point"},
    {" 9 ", 9, "blanks around the number"},
    {"1,5", 0, "a comma is no decimal point, and no size"},
    {"", 0, "an emptied box"},
    {"abc", 0, "letters"},
    {"五号", 0, "a size name: the box takes points"},
    {"0", 0, "below 1 point"},
    {"1e3", 0, "an exponent"},
    {"2000", 0, "past the largest size"},
};

class FontDialogSizes : public ::testing::TestWithParam<TypedSize> {};

// The box showing `text` in `dialog`.
QLineEdit* BoxShowing(QWidget* dialog, const QString& text)
{
    for (QLineEdit* edit : dialog->findChildren<QLineEdit*>())
        if (edit->text() == text)
            return edit;
    return nullptr;
}

// The font dialog on 宋体 9 pt, as the property sheet's 字体 opens it: the size box emptied and the
// size typed key by key, 确定 clicked; a message it shows is read and closed.
TEST_P(FontDialogSizes, TypedSizeIsTakenAsTypedOrRefusedOnce)
{
    const TypedSize& c = GetParam();
    const QString typed = QString::fromUtf8(c.typed);
    QString inBox, kept;
    QStringList messages;
    bool stillOpen = false, focused = false;
    QTimer::singleShot(0, qApp, [&] {
        QWidget* dialog = QApplication::activeModalWidget();
        ASSERT_NE(dialog, nullptr);
        QLineEdit* size = BoxShowing(dialog, QStringLiteral("9"));
        ASSERT_NE(size, nullptr);
        size->setFocus();
        QTest::keyClick(size, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(size, Qt::Key_Delete);
        test_support::TypeText(size, typed);
        inBox = size->text();
        QTimer::singleShot(0, qApp, [&messages, dialog] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || box == dialog)
                return;
            messages << box->text();
            box->accept();
        });
        QTest::mouseClick(dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok), Qt::LeftButton);
        stillOpen = dialog->isVisible();
        if (!stillOpen)
            return;
        kept = size->text();
        focused = dialog->focusWidget() == size;
        qobject_cast<QDialog*>(dialog)->reject();
    });
    const std::optional<QFont> chosen = ChooseFont(QFont(QStringLiteral("宋体"), 9));

    EXPECT_EQ(inBox, typed) << "every key typed is in the box";
    if (c.points > 0) {
        ASSERT_TRUE(chosen.has_value());
        EXPECT_EQ(chosen->pointSizeF(), c.points);
        EXPECT_EQ(chosen->family(), "宋体");
        EXPECT_TRUE(messages.isEmpty()) << messages.join(u'\n').toStdString();
        return;
    }
    ASSERT_EQ(messages.size(), 1) << "one message";
    EXPECT_TRUE(messages[0].contains(QStringLiteral("字号"))) << messages[0].toStdString();
    EXPECT_TRUE(stillOpen) << "the dialog stays open";
    EXPECT_EQ(kept, typed) << "with the typing as it was";
    EXPECT_TRUE(focused) << "the size box takes the keys again";
    EXPECT_FALSE(chosen.has_value()) << "取消 after the message chooses nothing";
}

INSTANTIATE_TEST_SUITE_P(Typed, FontDialogSizes, ::testing::ValuesIn(kTypedSizes));

// A font of half a point (a template from elsewhere) opens showing its size, and 确定 without a
// change of size gives it back: only what is typed is read.
TEST(FontDialog, AHalfPointFontLeftAsShownKeepsItsSize)
{
    QFont font(QStringLiteral("宋体"));
    font.setPointSizeF(10.5);
    font.setBold(true);
    FontChoiceDialog dialog(font);
    dialog.show();
    EXPECT_EQ(dialog.findChild<QLineEdit*>(QStringLiteral("sizeEdit"))->text(), "10.5");
    EXPECT_EQ(dialog.findChild<QLineEdit*>(QStringLiteral("styleEdit"))->text(), "粗体");
    QTest::keyClick(dialog.findChild<QLineEdit*>(QStringLiteral("sizeEdit")), Qt::Key_Return);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.ChosenFont().pointSizeF(), 10.5);
    EXPECT_TRUE(dialog.ChosenFont().bold());
}

// A size picked in the list is put in the box and taken.
TEST(FontDialog, ASizePickedInTheListIsTaken)
{
    FontChoiceDialog dialog(QFont(QStringLiteral("宋体"), 9));
    dialog.show();
    auto* list = dialog.findChild<QListWidget*>(QStringLiteral("sizeList"));
    const QList<QListWidgetItem*> found = list->findItems(QStringLiteral("14"), Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1);
    list->scrollToItem(found.first());
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(found.first()).center());
    EXPECT_EQ(dialog.findChild<QLineEdit*>(QStringLiteral("sizeEdit"))->text(), "14");
    dialog.accept();
    EXPECT_EQ(dialog.ChosenFont().pointSizeF(), 14);
}

// A face typed that no font has is refused at 确定 with one message, the dialog keeping it; the
// face of the font shown, installed or not, is kept as it is.
TEST(FontDialog, AFaceNoFontHasIsRefused)
{
    ScriptedReplies replies;
    replies.Push(vbOK);
    FontChoiceDialog dialog(QFont(QStringLiteral("没有装的字体"), 9));
    dialog.show();
    auto* face = dialog.findChild<QLineEdit*>(QStringLiteral("familyEdit"));
    face->selectAll();
    test_support::TypeText(face, QStringLiteral("宋体体"));
    dialog.accept();
    ASSERT_EQ(replies.Requests().size(), 1);
    EXPECT_EQ(replies.LastRequest().prompt, QStringLiteral("没有名为“宋体体”的字体，请从字体列表中选择。"));
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(face->text(), "宋体体");
    face->selectAll();
    test_support::TypeText(face, QStringLiteral("没有装的字体"));
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.ChosenFont().family(), "没有装的字体");
}

TEST(FontSizes, EveryEntryOfTheListIsASizeTheBoxTakes)
{
    for (const QString& entry : FontSizeEntries())
        EXPECT_TRUE(ReadFontSize(entry).points.has_value()) << entry.toStdString();
}

} // namespace
} // namespace ui
