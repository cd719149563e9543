#include "platform/ui/qt_translations.h"

#include <gtest/gtest.h>

#include <QCalendarWidget>
#include <QCoreApplication>
#include <QDir>
#include <QFileIconProvider>
#include <QLocale>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTranslator>

#include "qt_printers.h"

namespace ui {
namespace {

// Qt's own dialogs as the program shows them once the translations are installed.
TEST(QtTranslations, QtsOwnDialogsSpeakChinese)
{
    const QLocale systemLocale;
    QTranslator* translator = InstallQtTranslations();
    ASSERT_NE(translator, nullptr) << "qtbase_zh_CN is missing (scripts/setup installs qt6-translations-l10n)";

    QMessageBox box;
    EXPECT_EQ(box.addButton(QMessageBox::Ok)->text(), QStringLiteral("确定"));
    EXPECT_EQ(box.addButton(QMessageBox::Cancel)->text(), QStringLiteral("取消"));

    QFileDialog files;
    files.setOption(QFileDialog::DontUseNativeDialog);
    auto* lookIn = files.findChild<QLabel*>(QStringLiteral("lookInLabel"));
    auto* fileName = files.findChild<QLabel*>(QStringLiteral("fileNameLabel"));
    ASSERT_NE(lookIn, nullptr);
    ASSERT_NE(fileName, nullptr);
    EXPECT_EQ(lookIn->text(), QStringLiteral("查找范围："));
    EXPECT_EQ(fileName->text(), QStringLiteral("文件名称(&N)："));
    EXPECT_EQ(QCoreApplication::translate("QFileDialog", "%1 already exists.\nDo you want to replace it?"),
              QStringLiteral("%1 已存在。\n您想要替换它吗？"));

    // The kind of a folder in the file list (a text Qt 6 moved out of qtbase_zh_CN's reach).
    EXPECT_EQ(QFileIconProvider().type(QFileInfo(QDir::tempPath())), QStringLiteral("文件夹"));

    // The calendar of a date box names its months and days in Chinese whatever the system's language.
    QCalendarWidget calendar;
    EXPECT_EQ(calendar.locale().monthName(3), QStringLiteral("三月"));
    EXPECT_EQ(calendar.locale().standaloneDayName(1, QLocale::ShortFormat), QStringLiteral("周一"));

    delete translator;
    QLocale::setDefault(systemLocale);
    EXPECT_EQ(QFileIconProvider().type(QFileInfo(QDir::tempPath())), QStringLiteral("Folder"));
}

} // namespace
} // namespace ui
