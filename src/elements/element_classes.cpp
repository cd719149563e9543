#include "elements/element_classes.h"

#include "elements/element.h"
#include "platform/automation/class_registry.h"

#include <QHash>
#include <QPointer>

namespace elements {

namespace {

QHash<QString, ElementFactory>& Factories() {
  static QHash<QString, ElementFactory> factories;
  return factories;
}

}  // namespace

void RegisterElementClass(const QString& className, ElementFactory factory) {
  const QString id = kProductName + u'.' + className;
  Factories().insert(id.toLower(), factory);
  automation::RegisterClass(id, [factory]() -> automation::ObjectRef {
    Element* element = factory(nullptr);
    // The object owns the widget only while no container has taken it over.
    QPointer<Element> guard(element);
    return automation::ObjectRef(static_cast<automation::Object*>(element), [guard](automation::Object*) {
      if (guard && !guard->parent()) delete guard.data();
    });
  });
}

Element* CreateElement(const QString& classIdentifier, const QString& name, QWidget* container) {
  const auto it = Factories().constFind(classIdentifier.toLower());
  if (it == Factories().constEnd()) return nullptr;
  Element* element = (*it)(container);
  element->setObjectName(name);
  // Created at run time, an element stays hidden until the host shows it.
  element->hide();
  return element;
}

}  // namespace elements
