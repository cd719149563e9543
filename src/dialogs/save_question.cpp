/*
 * Turns the user's answer about unsaved changes into whether the window may close; after Yes, the
 * result of the save callback decides.
 */
#include "dialogs/save_question.h"

#include "platform/ui/message_box.h"

namespace dialogs {

bool MayCloseAfterAsking(bool pending, bool& dialogResult, const std::function<bool()>& save) {
  if (!pending) return true;
  switch (ui::MsgBox(QStringLiteral("是否保存对数据更改？"), ui::vbYesNoCancel | ui::vbInformation)) {
    case ui::vbYes:
      return save();
    case ui::vbNo:
      dialogResult = false;
      return true;
    default:
      return false;
  }
}

}  // namespace dialogs
