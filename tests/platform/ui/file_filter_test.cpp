#include "platform/ui/file_filter.h"

#include <gtest/gtest.h>

#include "qt_printers.h"

namespace ui {
namespace {

TEST(QtNameFilters, ConvertsCommonDialogFilters)
{
    struct Case {
        QString filter;
        QStringList expected;
    };
    const Case cases[] = {
        {"模板文件(*.T16)|*.T16|所有文件(*.*)|*.*", {"模板文件(*.T16) (*.T16)", "所有文件(*.*) (*.*)"}},
        {"图像文件(*.bmp;*.jpg)|*.bmp;*.jpg", {"图像文件(*.bmp;*.jpg) (*.bmp *.jpg)"}},
        {"Vantrel2015-2016模板文件(*.T16;*.T15)|*.T16;*.T15|Vantrel2008-2013模板文件(*.T13;*.T11;*.TIS)|*.T13;*.T11;*.TIS",
         {"Vantrel2015-2016模板文件(*.T16;*.T15) (*.T16 *.T15)",
          "Vantrel2008-2013模板文件(*.T13;*.T11;*.TIS) (*.T13 *.T11 *.TIS)"}},
        {"账套备份文件(*.PIB)|*.PIB", {"账套备份文件(*.PIB) (*.PIB)"}},
        {"", {}},
        {"只有说明", {}},
        {"空(*.x)||文本|*.txt", {"文本 (*.txt)"}},
        {"文本|*.txt;", {"文本 (*.txt)"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(QtNameFilters(c.filter), c.expected) << c.filter.toStdString();
}

} // namespace
} // namespace ui
