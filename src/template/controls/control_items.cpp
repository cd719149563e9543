/*
 * Turns the events a control raises by name into the Qt signals of one collection, so a window
 * connects once instead of per control. ControlItems::Add creates an item that subscribes itself
 * to the control; OnEvent then picks the element or button route by kind and emits on the
 * collection. The collection owns the items, and a control's destruction removes its item through
 * Drop, so an item pointer must not be kept beyond the life of its control.
 */
#include "template/controls/control_items.h"

#include <QHash>
#include <functional>

namespace template_controls {

using automation::Variant;

namespace {

struct MouseArgs {
  int16_t button, shift;
  float x, y;
};
// Reads four arguments without checking the length, so call it only for events that carry button,
// shift, x and y in that order.
MouseArgs Mouse(std::span<Variant> args) {
  return {args[0].toInt16(), args[1].toInt16(), float(args[2].toDouble()), float(args[3].toDouble())};
}

}  // namespace

ControlItem::ControlItem(QWidget* control, int16_t kind, ControlItems* items) : kind_(kind), items_(items) {
  if (kind != 0 && kind != 1) return;  // holds no control and raises nothing
  control_ = control;
  // A cross-cast from the widget to its automation side. It yields null for a null control or a
  // plain widget; the item then exists but receives no events.
  object_ = dynamic_cast<automation::Object*>(control);
  if (object_) object_->Advise(this);
}

// control_ empties itself when the widget goes, so object_, a bare pointer, is used only while the
// control lives.
ControlItem::~ControlItem() {
  if (control_ && object_) object_->Unadvise(this);
}

void ControlItem::OnEvent(automation::Object&, const QString& event, std::span<Variant> args) {
  // The else branch means kind 1: items of other kinds never subscribe.
  if (kind_ == 0) OnElementEvent(event, args);
  else OnButtonEvent(event, args);
}

void ControlItem::OnElementEvent(const QString& event, std::span<Variant> args) {
  using Handler = std::function<void(ControlItem*, ControlItems*, std::span<Variant>)>;
  // Element events by their exact names; every other name ("Click", "KeyDown", "mousedown" …)
  // is dropped.
  static const QHash<QString, Handler> table{
      {QStringLiteral("MouseDown"), [](ControlItem* i, ControlItems* s, std::span<Variant> a) {
         const MouseArgs m = Mouse(a);
         emit s->MouseDown(i, m.button, m.shift, m.x, m.y, i->kind_);
       }},
      {QStringLiteral("MouseMove"), [](ControlItem* i, ControlItems* s, std::span<Variant> a) {
         const MouseArgs m = Mouse(a);
         emit s->MouseMove(i, m.button, m.shift, m.x, m.y, i->kind_);
       }},
      {QStringLiteral("MouseUp"), [](ControlItem* i, ControlItems* s, std::span<Variant> a) {
         const MouseArgs m = Mouse(a);
         emit s->MouseUp(i, m.button, m.shift, m.x, m.y, i->kind_);
       }},
      {QStringLiteral("DropDownOpen"), [](ControlItem* i, ControlItems* s, std::span<Variant>) { emit s->DropDownOpen(i); }},
      {QStringLiteral("DropDownPicClick"), [](ControlItem* i, ControlItems* s, std::span<Variant>) { emit s->DropDownPicClick(i); }},
      {QStringLiteral("DropDownClose"), [](ControlItem* i, ControlItems* s, std::span<Variant> a) { emit s->DropDownClose(i, a[0].toLong()); }},
      {QStringLiteral("SaveClick"), [](ControlItem* i, ControlItems* s, std::span<Variant>) { emit s->SaveClick(i); }},
      {QStringLiteral("CtlGotFocus"), [](ControlItem* i, ControlItems* s, std::span<Variant>) { emit s->CtlGotFocus(i); }},
      {QStringLiteral("CtlLostFocus"), [](ControlItem* i, ControlItems* s, std::span<Variant>) { emit s->CtlLostFocus(i); }},
      {QStringLiteral("DblClick"), [](ControlItem* i, ControlItems* s, std::span<Variant>) { emit s->DblClick(i); }},
      {QStringLiteral("Change"), [](ControlItem* i, ControlItems* s, std::span<Variant>) { emit s->Change(i, i->kind_); }},
      {QStringLiteral("SelChange"), [](ControlItem* i, ControlItems* s, std::span<Variant>) { emit s->SelChange(i); }},
      {QStringLiteral("CtlClick"), [](ControlItem* i, ControlItems* s, std::span<Variant>) { emit s->CtlClick(i, i->kind_); }},
  };
  const auto handler = table.constFind(event);  // QHash compares exactly, letter case included
  // Keep this call last: a slot that deletes the control also destroys this item during the emit.
  if (handler != table.constEnd()) (*handler)(this, items_, args);
}

// A button's Click goes out as CtlClick, the signal elements use for their own CtlClick, with kind
// 1 telling them apart.
void ControlItem::OnButtonEvent(const QString& event, std::span<Variant> args) {
  if (event == QLatin1String("Click")) {
    emit items_->CtlClick(this, kind_);
  } else if (event == QLatin1String("MouseDown") || event == QLatin1String("MouseMove") || event == QLatin1String("MouseUp")) {
    // Unpacked only once the name is known to be a mouse event, as Mouse needs four arguments.
    const MouseArgs m = Mouse(args);
    if (event == QLatin1String("MouseDown")) emit items_->MouseDown(this, m.button, m.shift, m.x, m.y, kind_);
    else if (event == QLatin1String("MouseMove")) emit items_->MouseMove(this, m.button, m.shift, m.x, m.y, kind_);
    else emit items_->MouseUp(this, m.button, m.shift, m.x, m.y, kind_);
  }
}

ControlItems::ControlItems(QObject* parent) : QObject(parent) {}

// Destroying the items unsubscribes them from controls still alive, so controls may outlive the
// collection.
ControlItems::~ControlItems() = default;

ControlItem* ControlItems::Add(QWidget* control, int16_t kind) {
  // Held by pointer because the control and the lambda below keep the item's address, which must
  // survive growth of the vector. Adding a control twice makes two items.
  items_.push_back(std::make_unique<ControlItem>(control, kind, this));
  ControlItem* item = items_.back().get();
  // A deleted element leaves no item behind that points at it.
  if (control && (kind == 0 || kind == 1))
    connect(control, &QObject::destroyed, this, [this, item] { Drop(item); });
  return item;
}

// Erasing runs the item's destructor, so object_ has to be cleared first.
void ControlItems::Drop(ControlItem* item) {
  item->object_ = nullptr;  // the control is being destroyed: nothing to unadvise
  std::erase_if(items_, [item](const std::unique_ptr<ControlItem>& p) { return p.get() == item; });
}

}  // namespace template_controls
