#pragma once
// Widget tests answer dialogs with ui::ScriptedReplies. A dialog nobody scripted a reply for,
// or a reply left unused, fails the test at hand; tests that provoke such a failure on purpose
// hold an ExpectedDialogFailures for their duration and assert on Failures() themselves.

#include <gtest/gtest.h>

#include "platform/ui/scripted_replies.h"

namespace test_support {

inline void InstallTestFailureHandler()
{
    ui::ScriptedReplies::SetFailureHandler(
        [](const QString& message) { ADD_FAILURE() << message.toStdString(); });
}

class ExpectedDialogFailures {
public:
    ExpectedDialogFailures() { ui::ScriptedReplies::SetFailureHandler([](const QString&) {}); }
    ~ExpectedDialogFailures() { InstallTestFailureHandler(); }
    ExpectedDialogFailures(const ExpectedDialogFailures&) = delete;
    ExpectedDialogFailures& operator=(const ExpectedDialogFailures&) = delete;
};

} // namespace test_support
