#include "platform/automation/class_registry.h"

#include "platform/automation/error.h"

#include <QHash>
#include <mutex>

namespace automation {

namespace {
struct Registry {
  std::mutex mutex;
  QHash<QString, ObjectFactory> factories;  // by folded class identifier
};

Registry& TheRegistry() {
  static Registry registry;
  return registry;
}
}  // namespace

void RegisterClass(const QString& progId, ObjectFactory factory) {
  Registry& r = TheRegistry();
  std::lock_guard lock(r.mutex);
  r.factories.insert(progId.trimmed().toLower(), std::move(factory));
}

void UnregisterClass(const QString& progId) {
  Registry& r = TheRegistry();
  std::lock_guard lock(r.mutex);
  r.factories.remove(progId.trimmed().toLower());
}

bool IsClassRegistered(const QString& progId) {
  Registry& r = TheRegistry();
  std::lock_guard lock(r.mutex);
  return r.factories.contains(progId.trimmed().toLower());
}

ObjectRef CreateObject(const QString& progId) {
  ObjectFactory factory;
  {
    Registry& r = TheRegistry();
    std::lock_guard lock(r.mutex);
    factory = r.factories.value(progId.trimmed().toLower());
  }
  if (!factory) RaiseError(err::CannotCreateObject);
  ObjectRef object = factory();  // outside the lock: a factory may create other objects
  if (!object) RaiseError(err::CannotCreateObject);
  return object;
}

}  // namespace automation
