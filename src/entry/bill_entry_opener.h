#pragma once
// Opening bill entry: the shared window that the main window and the stored-bill window use.

#include <QString>

namespace entry {

class Frm票据打印_票据打印;

// Opens "票据打印 - " + template in the shared window. The same template already open comes
// forward as it is; another template's window is closed first (its normal unload) and the
// window loads afresh, so elements never show under another template's caption.
Frm票据打印_票据打印* OpenBillEntry(const QString& caption);

// The shared window, when one is open.
Frm票据打印_票据打印* SharedBillEntry();

// Makes the template library open bill entry.
void RegisterBillEntryWindow();

}  // namespace entry
