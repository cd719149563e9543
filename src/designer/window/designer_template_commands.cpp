// The designer's template-level commands: the formula and script editor (模板属性 and the
// canvas scale that follows it: designer_canvas_scale.cpp).

#include "designer/dialogs/formula_editor_dialog.h"
#include "designer/window/designer_window.h"

namespace designer {

// 模板公式 and 模板代码: the editor stores the text itself.
void Frm票据打印_票据设计::ShowTemplateCode(const QString& caption) { ShowFormulaEditor(templateName_, caption); }

}  // namespace designer
