#pragma once

#include "platform/ui/dialog_request.h"

namespace ui {

// Page set-up and print dialogs need printers and paper forms, which this layer does not know:
// the printing layer registers the function that shows them. Unregistered, they are cancelled.
using PrinterDialogs = DialogReply (*)(const DialogRequest& request);
void SetPrinterDialogs(PrinterDialogs show);

// Shows the real Qt dialog for a request, modally over the active window.
DialogReply ShowQtDialog(const DialogRequest& request);

} // namespace ui
