#include "records/bill_management_windows.h"

#include "frame/mdi_frame.h"
#include "library/window_openers.h"
#include "records/bill_account_dialog.h"
#include "records/bill_registration_dialog.h"
#include "records/linked_scheme_dialog.h"
#include "records/status_colours_dialog.h"

namespace records {

namespace {

// Shows a dialog modally over the frame with the caption it takes its mode or template from;
// the dialog's result member afterwards.
template <class Dialog, class Prepare>
bool ShowCaptioned(const QString& caption, bool Dialog::*result, Prepare prepare) {
  Dialog dialog(&frame::MDIFrm::Instance());
  dialog.setWindowTitle(caption);
  prepare(dialog);
  dialog.exec();
  return dialog.*result;
}

}  // namespace

void RegisterBillManagementWindows() {
  library::WindowOpeners& openers = library::Openers();
  openers.billAccount = [](const QString& caption, const QString& templateName) {
    return ShowCaptioned(caption, &Frm票据管理_票据账户::ResultDlg, [&](Frm票据管理_票据账户& d) { d.Cell1 = templateName; });
  };
  // The template is handed over in the caption, never through the frame's LoadCaption.
  openers.billRegistration = [](const QString& caption) {
    return ShowCaptioned(caption, &Frm票据管理_票据登记::DialogResult, [](Frm票据管理_票据登记&) {});
  };
  openers.linkedScheme = [](const QString& caption) {
    return ShowCaptioned(caption, &Frm票据打印_关联方案::DialogResult, [](Frm票据打印_关联方案&) {});
  };
  openers.statusColours = [] {
    Frm票据管理_状态属性 dialog(&frame::MDIFrm::Instance());
    dialog.exec();
  };
}

}  // namespace records
