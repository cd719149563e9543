#include "platform/ui/dialog_responder.h"

#include "platform/ui/qt_dialogs.h"

#include <QElapsedTimer>

namespace ui {
namespace {
DialogResponder* g_responder = nullptr;

// Nested waits (a message box over a preview) count once: from the outermost one's start.
int g_waitDepth = 0;
qint64 g_waitedMs = 0;
qint64 g_outermostStart = 0;

QElapsedTimer& WaitClock()
{
    static QElapsedTimer clock = [] {
        QElapsedTimer c;
        c.start();
        return c;
    }();
    return clock;
}
} // namespace

ModalWait::ModalWait()
{
    if (g_waitDepth++ == 0)
        g_outermostStart = WaitClock().elapsed();
}

ModalWait::~ModalWait()
{
    if (--g_waitDepth == 0)
        g_waitedMs += WaitClock().elapsed() - g_outermostStart;
}

qint64 ModalMilliseconds()
{
    return g_waitedMs + (g_waitDepth > 0 ? WaitClock().elapsed() - g_outermostStart : 0);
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
    const ModalWait wait;
    if (g_responder)
        return g_responder->Answer(request);
    return ShowQtDialog(request);
}

} // namespace ui
