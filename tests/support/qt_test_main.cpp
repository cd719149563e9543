// Test main for programs that drive real widgets: one QApplication for the whole run.
#include <QApplication>
#include <gtest/gtest.h>

#include "support/dialog_failures.h"
#include "support/modal_watch.h"

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    test_support::InstallTestFailureHandler();
    const test_support::ModalWatch modals;
    return RUN_ALL_TESTS();
}
