/*
 * Looks a designer right up in the account database and warns the user itself on a refusal, so a
 * caller only has to stop.
 */
#include "designer/operations/designer_rights.h"

#include "frame/rights.h"
#include "platform/ui/message_box.h"

namespace designer {

bool DesignerRightDenied(data::Connection& account, const QString& user, const QString& name) {
  if (frame::RightGranted(account, user, QStringLiteral("票据设计_") + name)) return false;
  ui::MsgBox(QStringLiteral("用户\"%1\"没有\"%2\"权限！").arg(user, name), ui::vbOKOnly | ui::vbExclamation);
  return true;
}

bool ToolAllowed(data::Connection& account, const QString& user, const QString& tool) {
  // Each check is stored first; joining the calls with && or || could skip the second warning.
  const bool toolDenied = DesignerRightDenied(account, user, tool);
  const bool addDenied = DesignerRightDenied(account, user, QStringLiteral("新增"));
  return !toolDenied && !addDenied;
}

}  // namespace designer
