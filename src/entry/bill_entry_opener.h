#pragma once
// Opening bill entry: the shared window that the main window and the stored-bill window use.

#include <QString>
#include <memory>

namespace data {
class Recordset;
}

namespace entry {

class Frm票据打印_票据打印;

// Opens "票据打印 - " + template in the shared window. The same template already open comes
// forward as it is; another template's window is closed first (its normal unload) and the
// window loads afresh, so elements never show under another template's caption. Null when that
// window stays open, its typing kept on the clerk's word (取消).
Frm票据打印_票据打印* OpenBillEntry(const QString& caption);

// Opens a related bill in a window of its own, beside the shared one; `handOver` (rsnewdata)
// holds the values it takes on its first activation.
Frm票据打印_票据打印* OpenRelatedBill(const QString& caption, std::shared_ptr<data::Recordset> handOver);

// The shared window, when one is open.
Frm票据打印_票据打印* SharedBillEntry();

// Makes the template library open bill entry.
void RegisterBillEntryWindow();

}  // namespace entry
