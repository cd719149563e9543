// The designer's template-level commands: the template properties dialog, the formula and script
// editor, and smart positioning of the selected or of every element.

#include "designer/dialogs/formula_editor_dialog.h"
#include "designer/dialogs/template_properties_dialog.h"
#include "designer/window/designer_window.h"
#include "platform/data/recordset.h"
#include "platform/ui/message_box.h"
#include "template/model/element_row.h"
#include "template/model/smart_position.h"
#include "template/model/template_error.h"
#include "template/model/template_row.h"

namespace designer {

// 模板属性: the dialog edits the row in the account set; the canvas then shows its background.
void Frm票据打印_票据设计::ShowTemplateProperties() {
  designer::ShowTemplateProperties(this, QStringLiteral("模板属性 - ") + templateName_);
  LoadBackground();
  LayOut();
}

// 模板公式 and 模板代码: the editor stores the text itself.
void Frm票据打印_票据设计::ShowTemplateCode(const QString& caption) { ShowFormulaEditor(templateName_, caption); }

// The print geometry of every element (all) or of the selected unlocked ones, each row found by
// name in one walk of rsctl. A row that cannot be positioned is named and the loop stops there.
bool Frm票据打印_票据设计::SmartPositionEntries(bool all) {
  using template_model::ElementRow;
  const template_model::TemplateRow page = template_model::TemplateRow::Read(*connection_, templateName_);
  const QHash<QString, automation::Variant> rows = RowsByName();
  static const QStringList kPrintColumns{QStringLiteral("P字体"),   QStringLiteral("P字体颜色"), QStringLiteral("P宽度"),
                                         QStringLiteral("P高度"),   QStringLiteral("P顶边距"),  QStringLiteral("P左边距"),
                                         QStringLiteral("P字符间隔")};
  for (const CtlEntry& e : CtlList) {
    if (!all && (!e.Selected() || e.Locked)) continue;
    if (!rows.contains(e.ElementName())) continue;
    rsctl->SetBookmark(rows.value(e.ElementName()));
    ElementRow row = ElementRow::FromRecordset(*rsctl);
    try {
      template_model::SmartPosition(row, page);
    } catch (const template_model::TemplateError& error) {
      ui::MsgBox(QStringLiteral("控件\"%1\"不能智能定位：%2").arg(e.ElementName(), error.message()), ui::vbExclamation);
      return false;
    }
    for (const QString& column : kPrintColumns)
      if (row.Has(column)) (*rsctl)(column) = row.Value(column);
  }
  Modified = true;
  return true;
}

}  // namespace designer
