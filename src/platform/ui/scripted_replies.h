#pragma once

#include <deque>
#include <functional>
#include <optional>

#include <QList>
#include <QStringList>

#include "platform/ui/dialog_responder.h"
#include "platform/ui/message_box.h"

namespace ui {

// Answers dialogs from a queue of prepared replies, for tests. While it lives it is the
// installed responder; the one before it comes back when it is destroyed.
//
//   ui::ScriptedReplies replies;
//   replies.Push(ui::vbYes);          // the next message box: Yes
//   replies.PushText("abc");          // the next input box: "abc"
//   replies.PushFile("/tmp/x.T16");   // the next file dialog: that file
//   replies.PushPrint([](ui::PrintChoice& c) { c.copies = 3; });  // the next print dialog: OK with 3 copies
//   replies.PushCancel();             // the next dialog of any kind: cancelled
//   ... run the window's code ...
//   EXPECT_EQ(replies.Requests()[0].prompt, "确定删除吗？");
//   EXPECT_TRUE(replies.Failures().isEmpty());
//
// A dialog with no reply left, or a reply of the wrong kind (text for a message box,
// a button the box does not have), is a failure: it is recorded in Failures(), reported
// through the failure handler, and the dialog is cancelled so that nothing waits.
// Replies still queued when the script ends are reported through the handler too.
class ScriptedReplies : public DialogResponder {
public:
    ScriptedReplies();
    ~ScriptedReplies() override;
    ScriptedReplies(const ScriptedReplies&) = delete;
    ScriptedReplies& operator=(const ScriptedReplies&) = delete;

    void Push(int button);                  // a message box button: vbOK .. vbNo
    void PushText(const QString& text);     // an input box answer
    void PushFile(const QString& path);     // an open or save dialog
    void PushFiles(const QStringList& paths, int filterIndex = 0);
    void PushFolder(const QString& path);
    void PushColor(const QColor& color);
    void PushFont(const QFont& font);
    // A page set-up or print dialog confirmed; the user starts from the settings shown and
    // changes what `edit` changes (none: OK as shown).
    using PrintEdit = std::function<void(PrintChoice& choice)>;
    void PushPageSetup(PrintEdit edit = {});
    void PushPrint(PrintEdit edit = {});
    void PushCancel();                      // any dialog

    const QList<DialogRequest>& Requests() const { return requests_; }
    const DialogRequest& LastRequest() const { return requests_.back(); }
    const QStringList& Failures() const { return failures_; }
    int Remaining() const { return int(replies_.size()); }

    DialogReply Answer(const DialogRequest& request) override;

    // Where failures are reported besides Failures(); the default writes a critical
    // message. A test program may route them to its test framework.
    using FailureHandler = std::function<void(const QString& message)>;
    static void SetFailureHandler(FailureHandler handler);

private:
    struct Entry {
        std::optional<DialogKind> kind;     // none: fits any dialog (a cancel)
        DialogReply reply;
        PrintEdit edit;                     // page set-up and print: applied to the settings shown
    };
    void Enqueue(std::optional<DialogKind> kind, DialogReply reply, PrintEdit edit = {});
    bool Fits(const Entry& entry, const DialogRequest& request) const;
    DialogReply Fail(const QString& message);

    std::deque<Entry> replies_;
    QList<DialogRequest> requests_;
    QStringList failures_;
    DialogResponder* previous_ = nullptr;
};

} // namespace ui
