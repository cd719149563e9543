#pragma once

#include <QList>
#include <QString>

namespace ui {

// VB's MsgBox numbering: the buttons argument adds a button set, an icon and a default button.
enum MsgBoxStyle : int {
    vbOKOnly = 0,
    vbOKCancel = 1,
    vbAbortRetryIgnore = 2,
    vbYesNoCancel = 3,
    vbYesNo = 4,
    vbRetryCancel = 5,

    vbCritical = 16,
    vbQuestion = 32,
    vbExclamation = 48,
    vbInformation = 64,

    vbDefaultButton1 = 0,
    vbDefaultButton2 = 256,
    vbDefaultButton3 = 512,
    vbDefaultButton4 = 768,
};

enum MsgBoxResult : int {
    vbOK = 1,
    vbCancel = 2,
    vbAbort = 3,
    vbRetry = 4,
    vbIgnore = 5,
    vbYes = 6,
    vbNo = 7,
};

// The longest prompt a message box shows; a longer one is cut with "…".
inline constexpr int kMsgBoxPromptChars = 1024;

// The text cut to at most `maxChars` characters, its end replaced by "…" when it was longer.
QString CutLongText(const QString& text, int maxChars);

// A prompt as a box shows it: one longer than kMsgBoxPromptChars is cut with "…" before its last
// line, which stays when it is short (a failed script's message ends with the error after the
// quoted script).
QString CutLongPrompt(const QString& prompt);

// A prompt too large for its screen as the label of a box: its first `head` lines, a line "…" and
// its last line, each cut to `lineChars`; the whole prompt goes into a text that scrolls beneath.
QString PromptOverview(const QString& prompt, int head, int lineChars);

// Shows a message box as VB's MsgBox does and returns the button pressed (vbOK .. vbNo).
// An empty title shows the program's title; a prompt longer than kMsgBoxPromptChars is cut
// (CutLongPrompt). A
// prompt that would take the box past its screen is shown as MsgBoxWithText shows its text.
int MsgBox(const QString& prompt, int buttons = vbOKOnly, const QString& title = {});
// How MsgBoxWithText lays out its text: code keeps its lines (the box scrolls sideways), prose has
// its lines wrapped at the box's width.
enum class TextLines { Kept, Wrapped };

// The same box with `text` shown whole under the prompt, in a read-only box that scrolls (the
// prompt is cut as MsgBox cuts it; the text is not).
int MsgBoxWithText(const QString& prompt, const QString& text, int buttons = vbOKOnly, const QString& title = {},
                   TextLines lines = TextLines::Kept);

// The parts of a buttons argument.
int MsgBoxButtonSet(int buttons);     // 0-5; unknown sets count as vbOKOnly
int MsgBoxIcon(int buttons);          // 0, 16, 32, 48 or 64
int MsgBoxDefaultButton(int buttons); // 0, 256, 512 or 768

// The results of a button set's buttons, left to right.
QList<int> MsgBoxResults(int buttonSet);
// The result of the default button (the first one when the default is out of range).
int MsgBoxDefaultResult(int buttonSet, int defaultButton);
// What Escape or the close box gives: vbCancel when there is a Cancel button, vbOK for an
// OK-only box, 0 when the box cannot be dismissed that way (Yes/No, Abort/Retry/Ignore).
int MsgBoxEscapeResult(int buttonSet);

} // namespace ui
