#pragma once

#include <QColor>
#include <QFont>
#include <QString>
#include <QStringList>

namespace ui {

// The printer settings a page set-up or print dialog shows and the user changes. Paper is the
// paper number (9 = A4), orientation 1 upright or 2 sideways, duplex 1 one-sided; margins are
// in hundredths of a millimetre (page set-up only), copies and the page range print only.
struct PrintChoice {
    QString printer;        // full device name
    int paperSize = 9;
    int orientation = 1;
    int duplex = 1;
    int copies = 1;
    int fromPage = 1, toPage = 1;
    int left = 0, top = 0, right = 0, bottom = 0;
};

enum class DialogKind { MessageBox, InputBox, OpenFile, SaveFile, Folder, Color, Font, PageSetup, Print };

const char* DialogKindName(DialogKind kind);

// Everything a dialog asks of the user. Filled in by MsgBox, InputBox, the common
// dialogs and so on; a test reads it back to check what was asked.
struct DialogRequest {
    DialogKind kind = DialogKind::MessageBox;
    QString title;          // the caption actually shown
    QString prompt;         // message or input prompt
    QString text;           // message box: a long text shown whole under the prompt, in a box that scrolls
    bool wrapText = false;  // the text is prose, its lines wrapped at the box's width (code keeps its lines)

    // Message box: VB's button set (0-5), icon (0, 16, 32, 48, 64) and default button (0, 256, 512, 768).
    int buttons = 0;
    int icon = 0;
    int defaultButton = 0;

    QString defaultText;    // input box

    // File and folder dialogs.
    QString filter;         // as the caller gave it: "文本(*.txt)|*.txt|..."
    int filterIndex = 1;    // 1-based
    QString defaultExt;
    QString initialDir;
    QString fileName;
    bool multiSelect = false;
    bool overwritePrompt = false;

    QColor color;           // colour dialog: the starting colour
    QFont font;             // font dialog: the starting font

    // Page set-up and print dialogs: the settings shown, the last page offered and the caller's flags.
    PrintChoice print;
    int maxPage = 1;
    int flags = 0;

    // One line for failure messages: "MessageBox \"title\": prompt" (a file dialog shows its filter).
    QString Describe() const;
};

// The user's answer. A cancelled dialog has cancelled set and nothing else.
struct DialogReply {
    bool cancelled = false;
    int button = 0;         // message box: vbOK .. vbNo
    QString text;           // input box
    QStringList files;      // file dialogs (one or more) and the folder dialog (one)
    int filterIndex = 0;    // file dialogs: the filter chosen, 1-based; 0 keeps the caller's
    QColor color;
    QFont font;
    PrintChoice print;      // page set-up and print dialogs: the settings confirmed

    static DialogReply Cancel();
};

} // namespace ui
