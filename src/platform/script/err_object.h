#pragma once
// The script's Err object: the last run-time error, Raise and Clear.

#include "platform/automation/error.h"
#include "platform/automation/object.h"

namespace script {

class ErrObject : public automation::Object {
 public:
  QString TypeName() const override { return QStringLiteral("ErrObject"); }
  automation::Variant Invoke(const QString& member, automation::InvokeKind kind,
                             std::span<automation::Variant> args) override;

  void set(const automation::VbError& error);
  void clear();

  int number = 0;
  QString description;
  QString source;
  QString helpFile;
  int helpContext = 0;
};

// The source of errors the language itself raises.
QString RuntimeErrorSource();
// "未知的运行时错误" unless the number has a standard wording.
QString DescriptionOf(int number);

}  // namespace script
