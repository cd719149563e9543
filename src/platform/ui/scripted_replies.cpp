/*
 * Plays back prepared dialog replies in the order they were pushed. The Push functions fill a
 * DialogReply and queue it through Enqueue with the kind of dialog it is meant for; Answer takes
 * the front one, has Fits compare it with the request, and returns it or the result of Fail.
 * Construction installs the object as responder and destruction puts the former one back, while
 * the failure handler is shared by all instances.
 */
#include "platform/ui/scripted_replies.h"

#include <QtGlobal>


namespace ui {
namespace {

// Built on first use and shared, so a handler can be set before any instance exists and stays
// until it is replaced. An empty one brings back the critical message.
ScriptedReplies::FailureHandler& Handler()
{
    static ScriptedReplies::FailureHandler handler;
    return handler;
}

} // namespace

// Nested instances must be destroyed in reverse order, because the destructor reinstalls previous_
// without checking which responder is current.
ScriptedReplies::ScriptedReplies()
    : previous_(InstallDialogResponder(this))
{
}

ScriptedReplies::~ScriptedReplies()
{
    InstallDialogResponder(previous_);
    // A reply nobody asked for means a dialog the test expected never came.
    if (!replies_.empty())
        Fail(QStringLiteral("%1 prepared replies were never asked for").arg(replies_.size()));
}

void ScriptedReplies::SetFailureHandler(FailureHandler handler)
{
    Handler() = std::move(handler);
}

void ScriptedReplies::Enqueue(std::optional<DialogKind> kind, DialogReply reply, PrintEdit edit)
{
    replies_.push_back({kind, std::move(reply), std::move(edit)});
}

void ScriptedReplies::Push(int button)
{
    DialogReply reply;
    reply.button = button;
    Enqueue(DialogKind::MessageBox, reply);
}

void ScriptedReplies::PushText(const QString& text)
{
    DialogReply reply;
    reply.text = text;
    Enqueue(DialogKind::InputBox, reply);
}

void ScriptedReplies::PushFile(const QString& path)
{
    PushFiles({path});
}

void ScriptedReplies::PushFiles(const QStringList& paths, int filterIndex)
{
    DialogReply reply;
    reply.files = paths;
    reply.filterIndex = filterIndex;
    // Fits open and save dialogs alike; Fits() checks the kind.
    Enqueue(DialogKind::OpenFile, reply);
}

void ScriptedReplies::PushFolder(const QString& path)
{
    DialogReply reply;
    reply.files << path;
    Enqueue(DialogKind::Folder, reply);
}

void ScriptedReplies::PushColor(const QColor& color)
{
    DialogReply reply;
    reply.color = color;
    Enqueue(DialogKind::Color, reply);
}

void ScriptedReplies::PushFont(const QFont& font)
{
    DialogReply reply;
    reply.font = font;
    Enqueue(DialogKind::Font, reply);
}

void ScriptedReplies::PushPageSetup(PrintEdit edit)
{
    Enqueue(DialogKind::PageSetup, DialogReply(), std::move(edit));
}

void ScriptedReplies::PushPrint(PrintEdit edit)
{
    Enqueue(DialogKind::Print, DialogReply(), std::move(edit));
}

void ScriptedReplies::PushCancel()
{
    Enqueue(std::nullopt, DialogReply::Cancel());
}

bool ScriptedReplies::Fits(const Entry& entry, const DialogRequest& request) const
{
    if (!entry.kind) // a cancel: every dialog can be cancelled except a box without Cancel or OK only
        return request.kind != DialogKind::MessageBox || MsgBoxEscapeResult(request.buttons) != 0;
    if (*entry.kind == DialogKind::OpenFile) {
        // A queued file reply is marked OpenFile but serves save dialogs too. Without
        // multi-selection it must hold exactly one path.
        const bool fileDialog = request.kind == DialogKind::OpenFile || request.kind == DialogKind::SaveFile;
        return fileDialog && (request.multiSelect || entry.reply.files.size() == 1);
    }
    if (*entry.kind != request.kind)
        return false;
    if (request.kind == DialogKind::MessageBox)
        return MsgBoxResults(request.buttons).contains(entry.reply.button);
    return true;
}

DialogReply ScriptedReplies::Answer(const DialogRequest& request)
{
    // Recorded before anything can fail, so Requests() also lists the dialogs that ended in a
    // failure.
    requests_ << request;
    if (replies_.empty())
        return Fail(QStringLiteral("unexpected dialog, no reply left: %1").arg(request.Describe()));
    const Entry entry = replies_.front();
    // The reply is used up even when it does not fit; the next dialog gets the one after it.
    replies_.pop_front();
    if (!Fits(entry, request))
        return Fail(QStringLiteral("prepared reply does not fit: %1").arg(request.Describe()));
    DialogReply reply = entry.reply;
    if (request.kind == DialogKind::PageSetup || request.kind == DialogKind::Print) {
        if (reply.cancelled)
            return reply;
        // The edit works on a copy of the settings the dialog was opened with, so whatever it
        // leaves alone comes back as shown.
        reply.print = request.print;
        if (entry.edit)
            entry.edit(reply.print);
    }
    return reply;
}

DialogReply ScriptedReplies::Fail(const QString& message)
{
    failures_ << message;
    if (Handler())
        Handler()(message);
    else
        qCritical("ScriptedReplies: %s", qPrintable(message));
    return DialogReply::Cancel();
}

} // namespace ui
