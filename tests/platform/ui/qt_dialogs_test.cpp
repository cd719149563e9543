// The real dialogs, shown modally with no responder installed and answered by key
// presses sent once their event loop runs.
#include "platform/ui/qt_dialogs.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QFontDatabase>
#include <QListWidget>
#include <QPushButton>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollBar>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include "platform/ui/choice_dialogs.h"
#include "platform/ui/common_dialog.h"
#include "platform/ui/dialog_responder.h"
#include "platform/ui/input_box.h"
#include "platform/ui/message_box.h"
#include "qt_printers.h"
#include "support/load_factor.h"

namespace ui {
namespace {

// Runs action on the modal dialog as soon as the dialog's event loop is running.
template <typename Action>
void WhenModalShows(Action action)
{
    QTimer::singleShot(0, qApp, [action] {
        QWidget* dialog = QApplication::activeModalWidget();
        ASSERT_NE(dialog, nullptr);
        action(dialog);
    });
}

TEST(QtDialogs, NoResponderIsInstalledByDefault)
{
    EXPECT_EQ(CurrentDialogResponder(), nullptr);
}

TEST(QtDialogs, MessageBoxShowsButtonsIconTitleAndDefault)
{
    QString title, text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    int buttonCount = 0;
    WhenModalShows([&](QWidget* dialog) {
        auto* box = qobject_cast<QMessageBox*>(dialog);
        ASSERT_NE(box, nullptr);
        title = box->windowTitle();
        text = box->text();
        icon = box->icon();
        buttonCount = int(box->buttons().size());
        QTest::keyClick(box, Qt::Key_Return); // the default button
    });
    EXPECT_EQ(MsgBox("是否保存？", vbYesNoCancel + vbExclamation + vbDefaultButton2), vbNo);
    EXPECT_EQ(title, "TavrixVantrel");
    EXPECT_EQ(text, "是否保存？");
    EXPECT_EQ(icon, QMessageBox::Warning);
    EXPECT_EQ(buttonCount, 3);
}

// A short prompt under a longer title: the box is wide enough for the window manager to show the
// title whole beside its buttons.
// A message box with a long text to read: the prompt above, the whole text (however long) in a
// read-only box that scrolls, the box's buttons; a Yes/No box ignores Escape and Return takes its
// default.
TEST(QtDialogs, AMessageBoxWithTextShowsTheWholeTextUnderItsPrompt)
{
    QString text;
    for (int line = 1; line <= 5000; ++line)
        text += QStringLiteral("第%1行\n").arg(line);
    QString prompt, shown;
    bool readOnly = false, stillOpen = false;
    int buttonCount = 0;
    WhenModalShows([&](QWidget* dialog) {
        for (QLabel* label : dialog->findChildren<QLabel*>())
            prompt += label->text();
        auto* box = dialog->findChild<QPlainTextEdit*>();
        ASSERT_NE(box, nullptr);
        shown = box->toPlainText();
        readOnly = box->isReadOnly();
        buttonCount = int(dialog->findChildren<QPushButton*>().size());
        QTest::qWait(700); // keys count once the box has been on show a moment
        QTest::keyClick(dialog, Qt::Key_Escape);
        stillOpen = dialog->isVisible();
        QTest::keyClick(dialog, Qt::Key_Return);
    });
    EXPECT_EQ(MsgBoxWithText("是否信任？", text, vbYesNo + vbExclamation + vbDefaultButton2), vbNo);
    EXPECT_EQ(prompt, "是否信任？");
    EXPECT_EQ(shown, text);
    EXPECT_TRUE(readOnly);
    EXPECT_EQ(buttonCount, 2);
    EXPECT_TRUE(stillOpen) << "Escape does not answer a Yes/No box";
}

// A text of prose (a notice naming the lines it left, a sentence a line) is read whole without
// scrolling sideways: its long lines wrap at the box's width. Code keeps its lines as written.
TEST(QtDialogs, AMessageBoxWrapsTheLinesOfProseAndKeepsThoseOfCode)
{
    const QString sentence = QStringLiteral("下列银行对账单记录不能确定对应哪些银行日记账记录：金额相符的对应方式不止一种，勾对日期各不相同。");
    const QString text = sentence + sentence + sentence + QStringLiteral("\n2016-03-05的银行对账单凭证（贷方5,500.00），可能与之对应的银行日记账记录：");
    struct Case {
        const char* what;
        TextLines lines;
        bool scrollsSideways;
    };
    for (const Case& c : {Case{"prose", TextLines::Wrapped, false}, Case{"code", TextLines::Kept, true}}) {
        SCOPED_TRACE(c.what);
        QString shown;
        int sideways = -1, textWidth = 0, boxWidth = 0;
        WhenModalShows([&](QWidget* dialog) {
            auto* box = dialog->findChild<QPlainTextEdit*>();
            ASSERT_NE(box, nullptr);
            shown = box->toPlainText();
            // The box lays its text out once it has its size: what the user reads is what it settles on.
            QTest::qWaitFor([&] { return (box->horizontalScrollBar()->maximum() > 0) == c.scrollsSideways; }, 5000);
            sideways = box->horizontalScrollBar()->maximum();
            textWidth = int(box->document()->size().width());
            boxWidth = box->viewport()->width();
            QPushButton* ok = dialog->findChild<QPushButton*>();
            ASSERT_NE(ok, nullptr);
            ok->click();
        });
        MsgBoxWithText(QStringLiteral("手工对账未能勾对全部所选记录，原因如下："), text, vbInformation, {}, c.lines);
        EXPECT_EQ(shown, text);
        EXPECT_EQ(sideways > 0, c.scrollsSideways) << "scroll range " << sideways << ", text " << textWidth << " wide in " << boxWidth;
    }
}

// Every message box fits the screen it comes up on, its buttons within reach of the mouse: a
// failed script's message quoting 200 short lines, a line of code with no place to wrap, and an
// ordinary message (which stays a plain box with its whole prompt).
TEST(QtDialogs, EveryMessageBoxFitsItsScreen)
{
    QString script;
    for (int line = 1; line <= 200; ++line)
        script += QStringLiteral("x%1 = %1\n").arg(line);
    struct Case {
        const char* what;
        QString prompt;
        bool scrolls;  // the whole prompt in a text that scrolls
    };
    const Case cases[] = {
        {"a script of 200 short lines", script + QStringLiteral("End Sub代码第200行语法错误，错误类型为：类型不匹配,请检查！"), true},
        {"a line with no place to wrap", QStringLiteral("无效的过程调用：") + QString(1000, QLatin1Char('a')), true},
        {"an ordinary message", QStringLiteral("模板\"银行支票\"已存在，是否覆盖？"), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString prompt = CutLongPrompt(c.prompt);
        QRect screen, box;
        QList<QRect> buttons;
        QString scrolled;
        bool plainBox = false;
        WhenModalShows([&](QWidget* dialog) {
            screen = dialog->screen()->availableGeometry();
            box = dialog->frameGeometry();
            for (QPushButton* button : dialog->findChildren<QPushButton*>())
                buttons << QRect(button->mapToGlobal(QPoint(0, 0)), button->size());
            if (auto* text = dialog->findChild<QPlainTextEdit*>())
                scrolled = text->toPlainText();
            plainBox = qobject_cast<QMessageBox*>(dialog) != nullptr;
            QPushButton* ok = dialog->findChild<QPushButton*>();
            ASSERT_NE(ok, nullptr);
            QTest::qWait(700);
            QTest::mouseClick(ok, Qt::LeftButton);
        });
        EXPECT_EQ(MsgBox(c.prompt, vbOKOnly + vbCritical), vbOK);
        EXPECT_TRUE(screen.contains(box)) << "box " << box.x() << "," << box.y() << " " << box.width() << "x" << box.height()
                                          << " on a screen of " << screen.width() << "x" << screen.height();
        ASSERT_EQ(buttons.size(), 1);
        EXPECT_TRUE(screen.contains(buttons.first())) << "确定 at " << buttons.first().y();
        EXPECT_EQ(plainBox, !c.scrolls);
        EXPECT_EQ(scrolled, c.scrolls ? prompt : QString());
    }
}

// A question to read comes up while the user may be typing into the window beneath: the keys
// already on their way (the rest of an amount, its Return) answer nothing; keys pressed once the
// box has been on show answer it, Return its default. The box takes keys once it has been on show
// half a second: where a busy machine brought the typed keys later than that, the run tells
// nothing and the question is asked again.
TEST(QtDialogs, KeysTypedAsAQuestionComesUpNeverAnswerIt)
{
    constexpr qint64 kSettleMs = 500;
    test_support::HangBound bound(60000);
    for (;;) {
        bool openAfterTyping = false;
        qint64 typedMs = 0;
        QElapsedTimer asked;
        asked.start();
        WhenModalShows([&](QWidget* dialog) {
            QTest::keyClicks(QApplication::focusWidget() ? QApplication::focusWidget() : dialog, QStringLiteral("1000"));
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : dialog, Qt::Key_Return);
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : dialog, Qt::Key_Space);
            typedMs = asked.elapsed();
            QTest::qWait(50);
            openAfterTyping = dialog->isVisible();
            QTest::qWait(700);
            QTest::keyClick(dialog, Qt::Key_Return);
        });
        EXPECT_EQ(MsgBoxWithText("是否信任此模板并运行它的脚本？", "Sub X\r\nEnd Sub", vbYesNo + vbExclamation + vbDefaultButton2), vbNo);
        if (typedMs < kSettleMs) {
            EXPECT_TRUE(openAfterTyping) << "typed-ahead keys do not answer the question";
            break;
        }
        ASSERT_TRUE(bound.Holds()) << "the keys never came within half a second of the question; " << bound;
    }
}

TEST(QtDialogs, AMessageBoxIsWideEnoughForItsTitle)
{
    int width = 0, titleWidth = 0, lineHeight = 0;
    WhenModalShows([&](QWidget* dialog) {
        const QFontMetrics metrics(dialog->font());
        width = dialog->width();
        titleWidth = metrics.horizontalAdvance(dialog->windowTitle());
        lineHeight = metrics.height();
        QTest::keyClick(dialog, Qt::Key_Return);
    });
    MsgBox("好！", vbOKOnly, "TavrixVantrel票据打印系统");
    EXPECT_GE(width, titleWidth + 6 * lineHeight);
}

TEST(QtDialogs, EscapeOnAMessageBoxGivesCancel)
{
    WhenModalShows([](QWidget* dialog) { QTest::keyClick(dialog, Qt::Key_Escape); });
    EXPECT_EQ(MsgBox("重试？", vbRetryCancel + vbCritical), vbCancel);
}

TEST(QtDialogs, AYesNoBoxCannotBeEscaped)
{
    bool stillOpen = false;
    WhenModalShows([&](QWidget* dialog) {
        QTest::keyClick(dialog, Qt::Key_Escape);
        dialog->close();
        stillOpen = dialog->isVisible();
        QTest::keyClick(dialog, Qt::Key_Return);
    });
    EXPECT_EQ(MsgBox("覆盖吗？", vbYesNo + vbQuestion), vbYes);
    EXPECT_TRUE(stillOpen);
}

// A face that is not installed keeps its name when the user changes only the size; a face the
// user picks is taken.
TEST(QtDialogs, TheFontDialogKeepsAFaceThatIsNotInstalled)
{
    const QString missing = QStringLiteral("没有装的字体");
    ASSERT_FALSE(QFontDatabase::hasFamily(missing));
    auto typeSize = [](QWidget* dialog, const char* size) {
        for (QLineEdit* edit : dialog->findChildren<QLineEdit*>()) {
            if (edit->text() != QLatin1String("9"))
                continue;
            edit->selectAll();
            QTest::keyClicks(edit, size);
        }
    };
    auto clickOk = [](QWidget* dialog) {
        QTest::mouseClick(dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok), Qt::LeftButton);
    };
    WhenModalShows([&](QWidget* dialog) {
        typeSize(dialog, "12");
        clickOk(dialog);
    });
    const std::optional<QFont> sized = ChooseFont(QFont(missing, 9));
    ASSERT_TRUE(sized.has_value());
    EXPECT_EQ(sized->family(), missing);
    EXPECT_EQ(sized->pointSize(), 12);

    QString other;
    WhenModalShows([&](QWidget* dialog) {
        auto* families = dialog->findChild<QListWidget*>(QStringLiteral("familyList"));
        ASSERT_NE(families, nullptr);
        QListWidgetItem* item = families->item(0);
        other = item->text();
        QTest::mouseClick(families->viewport(), Qt::LeftButton, {}, families->visualItemRect(item).center());
        clickOk(dialog);
    });
    const std::optional<QFont> picked = ChooseFont(QFont(missing, 9));
    ASSERT_TRUE(picked.has_value());
    ASSERT_FALSE(other.isEmpty());
    EXPECT_EQ(picked->family(), other);
}

TEST(QtDialogs, InputBoxReturnsTheTypedTextAndCancelGivesEmpty)
{
    WhenModalShows([](QWidget* dialog) {
        auto* edit = dialog->findChild<QLineEdit*>();
        ASSERT_NE(edit, nullptr);
        edit->setText(QStringLiteral("新票据"));
        QTest::keyClick(edit, Qt::Key_Return);
    });
    EXPECT_EQ(InputBox("票据名称：", "新建票据", "默认"), "新票据");

    WhenModalShows([](QWidget* dialog) { QTest::keyClick(dialog, Qt::Key_Escape); });
    EXPECT_EQ(InputBox("票据名称：", "新建票据", "默认"), "");
}

TEST(QtDialogs, AFileDialogShowsEachFilterOnce)
{
    QStringList shown;
    WhenModalShows([&](QWidget* dialog) {
        auto* types = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
        ASSERT_NE(types, nullptr);
        for (int i = 0; i < types->count(); ++i)
            shown << types->itemText(i);
        QTest::keyClick(dialog, Qt::Key_Escape);
    });
    CommonDialog dialog;
    dialog.DialogTitle = QStringLiteral("导出模板");
    dialog.Filter = QStringLiteral("Vantrel2016模板文件(*.T16)|*.T16|图像文件(*.bmp;*.jpg)|*.bmp;*.jpg|所有文件|*.*");
    EXPECT_FALSE(dialog.ShowSave());
    EXPECT_EQ(shown, (QStringList{QStringLiteral("Vantrel2016模板文件(*.T16)"), QStringLiteral("图像文件(*.bmp;*.jpg)"),
                                  QStringLiteral("所有文件")}));
}

} // namespace
} // namespace ui
