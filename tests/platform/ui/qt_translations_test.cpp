#include "platform/ui/qt_translations.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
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

    QCoreApplication::removeTranslator(translator);
    delete translator;
}

} // namespace
} // namespace ui
