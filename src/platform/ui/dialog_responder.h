#pragma once

#include "platform/ui/dialog_request.h"

namespace ui {

// The one place every message box, input box and common dialog passes through.
// With no responder installed the real Qt dialog is shown modally; a test installs
// a responder (usually ScriptedReplies) that answers instead.
class DialogResponder {
public:
    virtual ~DialogResponder() = default;
    virtual DialogReply Answer(const DialogRequest& request) = 0;
};

// Installs a responder and returns the one it replaces (nullptr: real dialogs).
DialogResponder* InstallDialogResponder(DialogResponder* responder);
DialogResponder* CurrentDialogResponder();

// Asks the installed responder, or shows the real dialog. The time spent counts as a modal wait.
DialogReply AskUser(const DialogRequest& request);

// Marks a stretch of time in which the program waits for the user in a modal window (a message
// box, a print preview): a running script's time limit leaves such time out. Main thread only.
class ModalWait {
public:
    ModalWait();
    ~ModalWait();
    ModalWait(const ModalWait&) = delete;
    ModalWait& operator=(const ModalWait&) = delete;
};

// Milliseconds spent in modal waits since the program began, the one now running included.
qint64 ModalMilliseconds();

} // namespace ui
