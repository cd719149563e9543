#pragma once

#include "platform/ui/dialog_request.h"

namespace ui {

// Shows the real Qt dialog for a request, modally over the active window.
DialogReply ShowQtDialog(const DialogRequest& request);

} // namespace ui
