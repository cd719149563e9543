// Test main for programs that drive real widgets: one QApplication for the whole run.
#include <QApplication>
#include <gtest/gtest.h>

#include "support/dialog_failures.h"

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    test_support::InstallTestFailureHandler();
    return RUN_ALL_TESTS();
}
