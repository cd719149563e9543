#pragma once
// What a benchmark of the program's windows sets up: every kind of element a template may hold, and
// the main window on an account set as a clerk's screen shows it, with bill entry's window known.

#include <QString>

#include "elements/choice/choice_classes.h"
#include "elements/element_classes.h"
#include "elements/grid/grid_element.h"
#include "elements/picture/picture_element_classes.h"
#include "entry/bill_entry_opener.h"
#include "frame/mdi_frame.h"

namespace bench_support {

inline void RegisterEveryElementClass() {
  elements::RegisterTextElementClasses();
  elements::RegisterChoiceElementClasses();
  elements::RegisterPictureElementClasses();
  elements::RegisterGridElementClass();
}

// The main window, `width` × `height`, on the account set of `conStr`, the administrator logged in.
inline void ShowMainWindowOn(const QString& conStr, int width, int height) {
  frame::MDIFrm& frame = frame::MDIFrm::Instance();
  frame.ConStr = conStr;
  frame.SetPaneText(frame::kUserPane, QStringLiteral("系统管理员"));
  frame.resize(width, height);
  frame.show();
  entry::RegisterBillEntryWindow();
}

}  // namespace bench_support
