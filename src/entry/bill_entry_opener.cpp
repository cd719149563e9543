#include "entry/bill_entry_opener.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>

#include "entry/bill_entry_window.h"
#include "frame/mdi_frame.h"
#include "library/window_openers.h"

namespace entry {

namespace {
QPointer<Frm票据打印_票据打印>& Shared() {
  static QPointer<Frm票据打印_票据打印> shared;
  return shared;
}
}  // namespace

Frm票据打印_票据打印* SharedBillEntry() { return Shared().data(); }

Frm票据打印_票据打印* OpenBillEntry(const QString& caption) {
  frame::MDIFrm& frame = frame::MDIFrm::Instance();
  QPointer<Frm票据打印_票据打印>& shared = Shared();
  if (shared && shared->TemplateName() == Frm票据打印_票据打印::TemplateNameOf(caption)) {
    if (auto* sub = qobject_cast<QMdiSubWindow*>(shared->parentWidget())) frame.MdiArea()->setActiveSubWindow(sub);
    return shared;
  }
  if (shared) {
    QWidget* outer = shared->parentWidget() ? shared->parentWidget() : shared.data();
    outer->close();
    delete outer;
  }
  frame.LoadCaption = caption;
  auto* window = new Frm票据打印_票据打印;
  shared = window;
  window->Form_Load();
  window->setWindowTitle(caption);
  QMdiSubWindow* sub = frame.AddChild(window);
  window->Form_Activate();
  // Later activations run the set-up again while it has not finished (a cancelled set-up).
  QObject::connect(frame.MdiArea(), &QMdiArea::subWindowActivated, window, [window, sub](QMdiSubWindow* active) {
    if (active == sub) window->Form_Activate();
  });
  return window;
}

void RegisterBillEntryWindow() {
  library::Openers().billEntry = [](const QString& caption) { OpenBillEntry(caption); };
}

}  // namespace entry
