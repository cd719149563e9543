#pragma once
// An instance of a class defined by a script (Class … End Class).

#include "platform/automation/object.h"
#include "platform/script/ast.h"

namespace script {

class Engine;

class ScriptObject : public automation::Object {
 public:
  // Makes an instance and runs its Class_Initialize; Class_Terminate runs when the last reference goes.
  static automation::ObjectRef Create(Engine& engine, std::shared_ptr<const ClassDef> cls);

  QString TypeName() const override { return cls_->name; }
  // Public members only, as other code sees the object.
  Variant Invoke(const QString& member, automation::InvokeKind kind, std::span<Variant> args) override;
  // Any member by folded name; `inside` lets the class's own procedures reach private ones.
  Variant invokeMember(const QString& key, automation::InvokeKind kind, std::span<Variant> args, bool inside);

  Variant& field(int index) { return fields_[index]; }
  // A reference to this instance (also while Class_Terminate runs, when no owner is left).
  automation::ObjectRef self();

 private:
  ScriptObject(std::weak_ptr<Engine> engine, std::shared_ptr<const ClassDef> cls);
  struct Terminator {
    void operator()(ScriptObject* object) const;
  };
  Engine& engine() const;

  std::weak_ptr<Engine> engine_;
  std::shared_ptr<const ClassDef> cls_;
  std::vector<Variant> fields_;
};

// Array subscripts from argument values.
std::vector<int32_t> Subscripts(std::span<const Variant> args);

}  // namespace script
