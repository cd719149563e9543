// The element operations the designer's commands and canvas call: drawing a new element,
// deleting, pasting, the layout commands, smart positioning, nudging and the template's own
// dialogs. Until an operation is built here its command does nothing past its rights check;
// AddElement still returns the designer to the pointer.

#include "designer/window/designer_window.h"

namespace designer {

void Frm票据打印_票据设计::SmartPosition(const QString&) {}

void Frm票据打印_票据设计::ShowTemplateProperties() {}

void Frm票据打印_票据设计::ShowTemplateCode(const QString&) {}

void Frm票据打印_票据设计::NudgeElement(Nudge) {}

}  // namespace designer
