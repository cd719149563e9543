#pragma once
// My.Controls of a window that holds element controls (bill entry, a continuous print run): the
// controls by name (case ignored) or by position from 0, Count, and For Each over them all.

#include <QPointer>
#include <QWidget>
#include <functional>
#include <vector>

#include "platform/automation/object.h"
#include "platform/automation/variant.h"

namespace entry {

class ControlsCollection : public automation::Object {
 public:
  // `controls` lists the element controls while `owner` lives; afterwards every use fails as an
  // object variable that is not set.
  ControlsCollection(QObject* owner, std::function<std::vector<QWidget*>()> controls);
  QString TypeName() const override { return QStringLiteral("Object"); }
  automation::Variant Invoke(const QString& member, automation::InvokeKind kind, std::span<automation::Variant> args) override;
  std::vector<automation::Variant> Enumerate() override;

 private:
  QPointer<QObject> owner_;
  std::function<std::vector<QWidget*>()> controls_;
};

// The control as a script object; Nothing for a widget that is none.
automation::Variant ControlVariant(QWidget* widget);

}  // namespace entry
