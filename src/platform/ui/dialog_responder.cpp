#include "platform/ui/dialog_responder.h"

#include "platform/ui/qt_dialogs.h"

namespace ui {
namespace {
DialogResponder* g_responder = nullptr;
}

DialogResponder* InstallDialogResponder(DialogResponder* responder)
{
    DialogResponder* previous = g_responder;
    g_responder = responder;
    return previous;
}

DialogResponder* CurrentDialogResponder()
{
    return g_responder;
}

DialogReply AskUser(const DialogRequest& request)
{
    if (g_responder)
        return g_responder->Answer(request);
    return ShowQtDialog(request);
}

} // namespace ui
