#include "platform/ui/message_box.h"

#include <algorithm>

#include "platform/ui/dialog_responder.h"
#include "platform/ui/program_title.h"

namespace ui {

int MsgBoxButtonSet(int buttons)
{
    const int set = buttons & 0xF;
    return set <= vbRetryCancel ? set : vbOKOnly;
}

int MsgBoxIcon(int buttons)
{
    return buttons & 0x70;
}

int MsgBoxDefaultButton(int buttons)
{
    return buttons & 0x300;
}

QList<int> MsgBoxResults(int buttonSet)
{
    switch (buttonSet) {
    case vbOKCancel: return {vbOK, vbCancel};
    case vbAbortRetryIgnore: return {vbAbort, vbRetry, vbIgnore};
    case vbYesNoCancel: return {vbYes, vbNo, vbCancel};
    case vbYesNo: return {vbYes, vbNo};
    case vbRetryCancel: return {vbRetry, vbCancel};
    default: return {vbOK};
    }
}

int MsgBoxDefaultResult(int buttonSet, int defaultButton)
{
    const QList<int> results = MsgBoxResults(buttonSet);
    const int index = defaultButton / vbDefaultButton2;
    return index < results.size() ? results[index] : results.first();
}

int MsgBoxEscapeResult(int buttonSet)
{
    const QList<int> results = MsgBoxResults(buttonSet);
    if (results.contains(vbCancel))
        return vbCancel;
    if (results == QList<int>{vbOK})
        return vbOK;
    return 0;
}

QString CutLongText(const QString& text, int maxChars)
{
    if (text.size() <= maxChars)
        return text;
    // Never split a surrogate pair: the cut falls before its first half.
    int keep = std::max(0, maxChars - 1);
    if (keep > 0 && text.at(keep - 1).isHighSurrogate())
        --keep;
    return text.left(keep) + QChar(0x2026);
}

QString PromptOverview(const QString& prompt, int head, int lineChars)
{
    const QStringList lines = prompt.split(QLatin1Char('\n'));
    QStringList shown;
    for (const QString& line : lines.mid(0, head))
        shown << CutLongText(line, lineChars);
    if (lines.size() > head + 1)
        shown << QString(QChar(0x2026));
    if (lines.size() > head)
        shown << CutLongText(lines.last(), lineChars);
    return shown.join(QLatin1Char('\n'));
}

QString CutLongPrompt(const QString& prompt)
{
    if (prompt.size() <= kMsgBoxPromptChars)
        return prompt;
    const qsizetype lastBreak = prompt.lastIndexOf(QLatin1Char('\n'));
    const QString last = lastBreak < 0 ? QString() : prompt.mid(lastBreak + 1);
    if (last.isEmpty() || last.size() > kMsgBoxPromptChars / 4)
        return CutLongText(prompt, kMsgBoxPromptChars);
    return CutLongText(prompt.left(lastBreak), kMsgBoxPromptChars - int(last.size()) - 1) + QLatin1Char('\n') + last;
}

int MsgBox(const QString& prompt, int buttons, const QString& title)
{
    return MsgBoxWithText(prompt, QString(), buttons, title);
}

int MsgBoxWithText(const QString& prompt, const QString& text, int buttons, const QString& title, TextLines lines)
{
    DialogRequest request;
    request.kind = DialogKind::MessageBox;
    // A text from a file can be megabytes long; a box shows what VB's MsgBox showed at most.
    request.prompt = CutLongPrompt(prompt);
    request.text = text;
    request.wrapText = lines == TextLines::Wrapped;
    request.title = title.isEmpty() ? ProgramTitle() : title;
    request.buttons = MsgBoxButtonSet(buttons);
    request.icon = MsgBoxIcon(buttons);
    request.defaultButton = MsgBoxDefaultButton(buttons);

    const DialogReply reply = AskUser(request);
    if (!reply.cancelled && MsgBoxResults(request.buttons).contains(reply.button))
        return reply.button;
    // A box closed without a button gives what Escape gives; a box that cannot be
    // closed that way falls back to its default button.
    const int escape = MsgBoxEscapeResult(request.buttons);
    return escape ? escape : MsgBoxDefaultResult(request.buttons, request.defaultButton);
}

} // namespace ui
