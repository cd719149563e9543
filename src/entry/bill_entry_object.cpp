// The bill entry window as the script object "My": its public variables and methods in their
// order, the element event sink CtrlItems, Controls (by name, case ignored, or by position)
// and Caption.
#include "entry/bill_entry_window.h"
#include "entry/controls_collection.h"
#include "template/controls/control_items.h"
#include "platform/automation/error.h"
#include "platform/automation/member_table.h"
#include "platform/data/ado_objects.h"
#include "platform/print/paper_forms.h"

namespace entry {

using automation::Variant;

namespace {

// A missing record set reaches the script as Nothing, so a script can test rsnewdata or rstable
// before using it.
Variant RecordsetVariant(const std::shared_ptr<data::Recordset>& recordset) {
  return recordset ? Variant(data::NewRecordsetObject(recordset)) : Variant::Nothing();
}

// A value that is no object gives a null pointer, so assigning one clears the window's record set.
std::shared_ptr<data::Recordset> RecordsetFrom(const Variant& value) {
  return value.isObject() ? data::RecordsetOf(value.toObject()) : nullptr;
}

// One registration of My.CtrlItems: Ctrl (an element) or CtlButton (a push button).
class ControlItemObject : public automation::Object {
 public:
  // The control and kind are copied out here and the item itself is not kept, so this object does
  // not depend on how long the registration lives.
  explicit ControlItemObject(template_controls::ControlItem* item) : control_(item->Ctrl() ? item->Ctrl() : item->CtlButton()), kind_(item->Kind()) {}
  QString TypeName() const override { return QStringLiteral("ControlItem"); }
  Variant Invoke(const QString& member, automation::InvokeKind kind, std::span<Variant> args) override {
    // Only the member that fits the kind answers: for a push button (kind 1) Ctrl is Nothing and
    // CtlButton is the control, and for an element (kind 0) the reverse.
    if (member.compare(QStringLiteral("Ctrl"), Qt::CaseInsensitive) == 0) return kind_ == 0 ? ControlVariant(control_) : Variant::Nothing();
    if (member.compare(QStringLiteral("CtlButton"), Qt::CaseInsensitive) == 0) return kind_ == 1 ? ControlVariant(control_) : Variant::Nothing();
    return automation::Object::Invoke(member, kind, args);
  }

 private:
  // Turns null when the widget is destroyed, since a script variable may keep this object longer
  // than the control.
  QPointer<QWidget> control_;
  int16_t kind_;
};

// My.CtrlItems: the element event sink. A control a script adds reports its events to the window.
class ControlItemsObject : public automation::Object {
 public:
  explicit ControlItemsObject(template_controls::ControlItems* items) : items_(items) {}
  QString TypeName() const override { return QStringLiteral("ControlItems"); }
  Variant Invoke(const QString& member, automation::InvokeKind kind, std::span<Variant> args) override {
    // The sink can be gone while a script still holds this object. The script then gets error 91
    // instead of a call through a dead pointer.
    if (!items_) throw automation::VbError(91, QStringLiteral("对象变量未设置"));
    if (member.compare(QStringLiteral("Count"), Qt::CaseInsensitive) == 0) return Variant(int32_t(items_->Count()));
    // Add is matched only with exactly two arguments, the control and its kind. Any other count
    // falls through to the base class below.
    if (member.compare(QStringLiteral("Add"), Qt::CaseInsensitive) == 0 && args.size() == 2) {
      const automation::ObjectRef object = args[0].toObject();
      // Script objects and widgets are separate base classes, so this casts across from one to the
      // other. Nothing, or an object that is no widget, ends in error 13.
      auto* widget = dynamic_cast<QWidget*>(object.get());
      if (!widget) throw automation::VbError(13, QStringLiteral("类型不匹配"));
      // No connection is made for the new control: ConnectElementEvents listens to the sink
      // itself, so the handlers there also serve what is added later. The kind given here decides
      // which of their branches it takes.
      return Variant(std::make_shared<ControlItemObject>(items_->Add(widget, int16_t(args[1].toLong()))));
    }
    return automation::Object::Invoke(member, kind, args);
  }

 private:
  QPointer<template_controls::ControlItems> items_;
};

using Window = Frm票据打印_票据打印;

// The one list of what scripts can reach on the window; both ScriptMethods and Invoke read it, so
// a method added here appears in both. It is built on first use and shared by all bill entry
// windows, which is why each entry takes the window as an argument instead of capturing one.
const automation::Members<Window>& WindowMembers() {
  static const auto table =
      automation::Members<Window>()
          .property("BatchPrt", [](Window& w) { return Variant(w.BatchPrt); }, [](Window& w, const Variant& v) { w.BatchPrt = v.toBool(); })
          .property("CreatNew", [](Window& w) { return Variant(w.CreatNew); }, [](Window& w, const Variant& v) { w.CreatNew = v.toBool(); })
          .property("SqlForm", [](Window& w) { return Variant(w.SqlForm); }, [](Window& w, const Variant& v) { w.SqlForm = v.toBool(); })
          .property("PrintBackPic", [](Window& w) { return Variant(w.PrintBackPic); },
                    [](Window& w, const Variant& v) { w.PrintBackPic = int16_t(v.toLong()); })
          .property("PrintMoveSet", [](Window& w) { return Variant(w.PrintMoveSet); },
                    [](Window& w, const Variant& v) { w.PrintMoveSet = int16_t(v.toLong()); })
          .objectProperty("rsnewdata", [](Window& w) { return RecordsetVariant(w.rsnewdata); },
                          [](Window& w, const Variant& v) { w.rsnewdata = RecordsetFrom(v); })
          .property("CancelCode", [](Window& w) { return Variant(w.CancelCode); }, [](Window& w, const Variant& v) { w.CancelCode = v.toBool(); })
          .objectProperty("rstable", [](Window& w) { return RecordsetVariant(w.rstable); },
                          [](Window& w, const Variant& v) { w.rstable = RecordsetFrom(v); })
          .method("MyShow", 0, 0, [](Window& w, std::span<Variant>) { w.MyShow(); return Variant(); })
          .method("AddCtl", 0, 0, [](Window& w, std::span<Variant>) { w.AddCtl(); return Variant(); })
          .method("RunNo", 1, 1, [](Window& w, std::span<Variant> a) { return Variant(w.RunNo(a[0].toString())); })
          .method("CheckDate", 0, 0, [](Window& w, std::span<Variant>) { return Variant(w.CheckDate()); })
          .method("CheckLimit", 1, 1, [](Window& w, std::span<Variant> a) { return Variant(w.CheckLimit(a[0].toString())); })
          .method("MyCode", 2, 2, [](Window& w, std::span<Variant> a) { return Variant(w.MyCode(a[0].toString(), a[1].toString())); })
          .method("NumberPrt", 1, 1, [](Window&, std::span<Variant> a) { return Variant(int16_t(print::NumberPrt(a[0].toString()))); })
          .method("MovePaperWidth", 0, 0, [](Window& w, std::span<Variant>) { return Variant(w.MovePaperWidth()); })
          // A script prints and stores a bill under the same right as the window's 打印, 预览 and 保存:
          // the table of rights knows the script entries by their names.
          .method("DrawPrt", 1, 1, [](Window& w, std::span<Variant> a) {
            // A refusal skips the printing but returns the same empty value as a run, so the
            // script cannot tell the two apart by the result.
            if (!w.CommandRefused(QStringLiteral("DrawPrt"))) w.DrawPrt(a[0].toBool());
            return Variant();
          })
          .method("DrawPrt1", 1, 1, [](Window& w, std::span<Variant> a) {
            // Checked under its own name, so the table of rights can treat it apart from DrawPrt.
            if (!w.CommandRefused(QStringLiteral("DrawPrt1"))) w.DrawPrt1(a[0].toBool());
            return Variant();
          })
          .method("Save", 0, 0, [](Window& w, std::span<Variant>) {
            // The right is asked first and Save does not start without it. False therefore means
            // either a refusal or a bill that was not stored, such as one with a required element
            // left empty.
            return Variant(!w.CommandRefused(QStringLiteral("Save")) && w.Save());
          })
          .objectProperty("CtrlItems", [](Window& w) { return Variant(std::make_shared<ControlItemsObject>(w.CtrlItems())); })
          .objectProperty("Controls", [](Window& w) {
            // The collection gets a function instead of a finished list, so it can ask the window
            // for its controls at the time of use, including those added after this object was
            // made.
            return Variant(std::make_shared<ControlsCollection>(&w, [&w] { return w.Controls(); }));
          })
          .property("Caption", [](Window& w) { return Variant(w.windowTitle()); },
                    [](Window& w, const Variant& v) { w.setWindowTitle(v.toString()); });
  return table;
}

}  // namespace

QStringList Frm票据打印_票据打印::ScriptMethods() { return WindowMembers().methodNames(); }

// Entry point for every use of "My" in a script: the table finds the member and runs its entry on
// this window.
Variant Frm票据打印_票据打印::Invoke(const QString& member, automation::InvokeKind kind, std::span<Variant> args) {
  return WindowMembers().invoke(*this, member, kind, args);
}

}  // namespace entry
