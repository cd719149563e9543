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

// Asks the installed responder, or shows the real dialog.
DialogReply AskUser(const DialogRequest& request);

} // namespace ui
