/*
 * Selects a printer paper by size, adding a form when none fits. The size is searched before the
 * name, so a taken name matters only when no form has that size.
 */
#include "platform/print/custom_paper.h"

#include "platform/print/paper_forms.h"
#include "platform/print/printer.h"
#include "platform/ui/message_box.h"

namespace print {

int SetCustomPaper(const QString& name, int cx, int cy) {
  if (cx <= 0 || cy <= 0) {
    ui::MsgBox(QStringLiteral("纸张宽度和高度必须大于0！"), ui::vbExclamation);
    return 0;
  }
  int result = 1;
  int form = FindFormBySize(cx, cy);
  if (form == 0) {
    switch (AddPaperForm(name, cx, cy)) {
      case AddFormResult::Added: break;
      case AddFormResult::NameExists:
        ui::MsgBox(QStringLiteral("添加自定义纸张出错,系统已存在相应名称的自定义纸张,请删除后再添加"), ui::vbExclamation);
        return 0;
      case AddFormResult::EmptyName:
        ui::MsgBox(QStringLiteral("自定义打印纸名称不能为空！"), ui::vbExclamation);
        return 0;
    }
    // AddPaperForm returns no number, so a second search finds the new form's.
    form = FindFormBySize(cx, cy);
    if (form == 0) return 0;
    result = 2;
  }
  Printer::Current().PaperSize = form;
  return result;
}

}  // namespace print
