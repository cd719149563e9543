/*
 * Counts the stored schemes and, when there are none, checks the right, asks the question and
 * opens the scheme window through library::Openers(). Shown does not mean that a scheme now
 * exists, because the table is not counted again after the window closes.
 */
#include "printing/print_scheme_question.h"

#include "frame/right_commands.h"
#include "library/window_openers.h"
#include "platform/data/connection.h"
#include "platform/data/recordset.h"
#include "platform/ui/message_box.h"

namespace printing {

QString NoSchemeQuestion() { return QStringLiteral("系统尚未创建打印方案,是否现在创建?"); }

QString NoSchemeNote() { return QStringLiteral("系统尚未创建打印方案，请系统管理员创建打印方案后再打印。"); }

SchemeCheck AskForPrintScheme(data::Connection& account, const QString& window) {
  const auto count = account.Execute(QStringLiteral("SELECT Count(ID) AS C FROM 打印方案表"));
  if (count->Fields().Item(0).Value().toLong() != 0) return SchemeCheck::Present;
  // Without the right the question would offer what the answer cannot give: the refusal comes first.
  if (!frame::CommandHeld(account, window, QStringLiteral("打印方案"))) {
    frame::CommandRefusedSaying(account, window, QStringLiteral("打印方案"), NoSchemeNote());
    return SchemeCheck::Stopped;
  }
  if (ui::MsgBox(NoSchemeQuestion(), ui::vbQuestion | ui::vbYesNo) != ui::vbYes) return SchemeCheck::Stopped;
  // RegisterPrintingWindows fills this opener with a modal window, so the call returns once the
  // user has closed it.
  if (library::Openers().printSchemes) library::Openers().printSchemes();
  return SchemeCheck::Shown;
}

}  // namespace printing
