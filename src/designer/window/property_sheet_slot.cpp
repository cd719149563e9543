// The property sheet of the picked element lives in PropertyPane. Until the sheet is built the
// pane stays empty.

#include "designer/window/designer_window.h"

namespace designer {

void Frm票据打印_票据设计::ShowProperties() {}

void Frm票据打印_票据设计::ClearProperties() {}

}  // namespace designer
