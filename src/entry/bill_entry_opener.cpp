#include "entry/bill_entry_opener.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <algorithm>

#include "platform/data/recordset.h"

#include "entry/bill_entry_window.h"
#include "entry/print_claims.h"
#include "frame/mdi_frame.h"
#include "library/window_openers.h"

namespace entry {

namespace {
QPointer<Frm票据打印_票据打印>& Shared() {
  static QPointer<Frm票据打印_票据打印> shared;
  return shared;
}

// Loads a window for the caption, shows it in the frame and runs its first activation. A
// hand-over record set makes it a related bill.
Frm票据打印_票据打印* ShowNewWindow(const QString& caption, std::shared_ptr<data::Recordset> handOver) {
  frame::MDIFrm& frame = frame::MDIFrm::Instance();
  frame.LoadCaption = caption;
  auto* window = new Frm票据打印_票据打印;
  if (handOver) {
    window->CreatNew = true;
    window->rsnewdata = std::move(handOver);
  }
  window->Form_Load();
  window->setWindowTitle(caption);
  QMdiSubWindow* sub = frame.AddChild(window);
  // The size the window returns to when another window takes the area maximised: a usable
  // window, never a bare title bar.
  sub->resize(std::max(sub->width(), 900), std::max(sub->height(), 600));
  window->Form_Activate();
  // A box the set-up showed (a failed script's warning) took the activation from the frame; when
  // the frame came back its focus went back into the library, which took the area again and left
  // the new window behind it at a title bar's size. The new window keeps the focus and the front,
  // maximised as the area's windows are, where 退出 closes it.
  sub->showMaximized();
  frame.MdiArea()->setActiveSubWindow(sub);
  if (!window->isAncestorOf(frame.focusWidget())) window->setFocus(Qt::OtherFocusReason);
  // Later activations run the set-up again while it has not finished (a cancelled set-up).
  QObject::connect(frame.MdiArea(), &QMdiArea::subWindowActivated, window, [window, sub](QMdiSubWindow* active) {
    if (active == sub) window->Form_Activate();
  });
  return window;
}

}  // namespace

Frm票据打印_票据打印* SharedBillEntry() { return Shared().data(); }

Frm票据打印_票据打印* OpenBillEntry(const QString& caption) {
  frame::MDIFrm& frame = frame::MDIFrm::Instance();
  QPointer<Frm票据打印_票据打印>& shared = Shared();
  // The open window of the template comes to the front. One that was closed, or whose set-up
  // failed or was cancelled, gives way to a window that reads the template afresh (a script
  // corrected since, say).
  if (shared && shared->TemplateName() == Frm票据打印_票据打印::TemplateNameOf(caption) && shared->SetUp() &&
      !shared->Unloaded()) {
    if (auto* sub = qobject_cast<QMdiSubWindow*>(shared->parentWidget())) {
      if (sub->isMinimized() || sub->isShaded() || sub->height() < 200) sub->showMaximized();
      frame.MdiArea()->setActiveSubWindow(sub);
      sub->raise();
    }
    return shared;
  }
  if (shared) {
    // The window of another template closes first, asking over typing stored nowhere: kept (取消), it
    // stays in front with the typing, and no window of this template opens.
    QWidget* outer = shared->parentWidget() ? shared->parentWidget() : shared.data();
    if (!outer->close()) {
      if (auto* sub = qobject_cast<QMdiSubWindow*>(outer)) frame.MdiArea()->setActiveSubWindow(sub);
      return nullptr;
    }
    delete outer;
  }
  shared = ShowNewWindow(caption, nullptr);
  return shared;
}

Frm票据打印_票据打印* OpenRelatedBill(const QString& caption, std::shared_ptr<data::Recordset> handOver) {
  return ShowNewWindow(caption, std::move(handOver));
}

void RegisterBillEntryWindow() {
  library::Openers().billEntry = [](const QString& caption) { OpenBillEntry(caption); };
  static const bool settling = [] {
    frame::MDIFrm::AddAccountCheck([](data::Connection& account) { SettleBillsLeftUnprinted(account); });
    return true;
  }();
  (void)settling;
}

}  // namespace entry
