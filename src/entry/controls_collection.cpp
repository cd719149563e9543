/*
 * Gives scripts a live view of a window's element controls. The list is fetched anew from the
 * supplied function on every use, so controls added or removed meanwhile are taken into account.
 * Both lookup and enumeration hand controls out through ControlVariant.
 */
#include "entry/controls_collection.h"

#include "platform/automation/error.h"

namespace entry {

using automation::Variant;

Variant ControlVariant(QWidget* widget) {
  auto* object = dynamic_cast<automation::Object*>(widget);
  return object ? Variant(automation::Unowned(object)) : Variant::Nothing();
}

ControlsCollection::ControlsCollection(QObject* owner, std::function<std::vector<QWidget*>()> controls)
    : owner_(owner), controls_(std::move(controls)) {}

Variant ControlsCollection::Invoke(const QString& member, automation::InvokeKind kind, std::span<Variant> args) {
  // The owner is tested before controls_ is called, since the function may refer to things that
  // went with it.
  if (!owner_) throw automation::VbError(91, QStringLiteral("对象变量未设置"));
  const std::vector<QWidget*> all = controls_();
  if (member.compare(QStringLiteral("Count"), Qt::CaseInsensitive) == 0) return Variant(int32_t(all.size()));
  // An empty member name is the default call, so Controls("x") and Controls.Item("x") take the
  // same path.
  if ((member.isEmpty() || member.compare(QStringLiteral("Item"), Qt::CaseInsensitive) == 0) && args.size() == 1 &&
      kind != automation::InvokeKind::PropertyLet) {
    QWidget* control = nullptr;
    if (args[0].isString()) {
      for (QWidget* child : all)
        if (child->objectName().compare(args[0].toString(), Qt::CaseInsensitive) == 0) {
          control = child;
          break;
        }
    } else {
      // Positions run from 0: with 3 controls, 0 to 2 are found and 3 or -1 raises error 730.
      const long index = args[0].toLong();
      if (index >= 0 && index < long(all.size())) control = all[size_t(index)];
    }
    if (!control) throw automation::VbError(730, QStringLiteral("控件不存在"));
    return ControlVariant(control);
  }
  return automation::Object::Invoke(member, kind, args);
}

std::vector<Variant> ControlsCollection::Enumerate() {
  std::vector<Variant> items;
  if (owner_)
    for (QWidget* control : controls_()) items.push_back(ControlVariant(control));
  return items;
}

}  // namespace entry
