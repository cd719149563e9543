// The designer's template-level commands: the template properties dialog and the formula and
// script editor.

#include "designer/dialogs/formula_editor_dialog.h"
#include "designer/dialogs/template_properties_dialog.h"
#include "designer/window/designer_window.h"

namespace designer {

// 模板属性: the dialog edits the row in the account set; the canvas then shows its background.
// The elements keep their pixels: at another scale they stand elsewhere on the page than their
// print places, which only a save can set again, so closing asks to save.
void Frm票据打印_票据设计::ShowTemplateProperties() {
  designer::ShowTemplateProperties(this, QStringLiteral("模板属性 - ") + templateName_);
  LoadBackground();
  LayOut();
  if (!ElementsMovedSincePositioned().isEmpty()) Modified = true;
}

// 模板公式 and 模板代码: the editor stores the text itself.
void Frm票据打印_票据设计::ShowTemplateCode(const QString& caption) { ShowFormulaEditor(templateName_, caption); }

}  // namespace designer
