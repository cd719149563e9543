#pragma once
// The preview as scripts and other callers reach it by name: its public fields as properties and
// its operations as methods, all declared in one member table over FrmPreview::Instance().

#include "platform/automation/object.h"

namespace printing {

class PreviewObject : public automation::Object {
 public:
  QString TypeName() const override { return QStringLiteral("FrmPreview"); }
  automation::Variant Invoke(const QString& member, automation::InvokeKind kind,
                             std::span<automation::Variant> args) override;
};

// The one preview object of the run, for a script engine's AddObject.
automation::ObjectRef PreviewScriptObject();

}  // namespace printing
