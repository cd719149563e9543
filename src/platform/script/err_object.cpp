#include "platform/script/err_object.h"

#include "platform/automation/member_table.h"

namespace script {

using automation::InvokeKind;
using automation::Variant;

QString RuntimeErrorSource()
{
  return QStringLiteral("Microsoft VBScript 运行时错误");
}

QString DescriptionOf(int number)
{
  const QString standard = automation::ErrorDescription(number);
  return standard.isEmpty() ? QStringLiteral("未知的运行时错误") : standard;
}

void ErrObject::set(const automation::VbError& error)
{
  number = error.number;
  description = error.description.isEmpty() ? DescriptionOf(error.number) : error.description;
  source = error.source.isEmpty() ? RuntimeErrorSource() : error.source;
  helpFile.clear();
  helpContext = 0;
}

void ErrObject::clear()
{
  number = 0;
  description.clear();
  source.clear();
  helpFile.clear();
  helpContext = 0;
}

Variant ErrObject::Invoke(const QString& member, InvokeKind kind, std::span<Variant> args)
{
  static const auto table = automation::Members<ErrObject>()
      .property("Number", [](ErrObject& e) { return Variant(int32_t(e.number)); },
                [](ErrObject& e, const Variant& v) { e.number = v.toLong(); })
      .property("Description", [](ErrObject& e) { return Variant(e.description); },
                [](ErrObject& e, const Variant& v) { e.description = v.toString(); })
      .property("Source", [](ErrObject& e) { return Variant(e.source); },
                [](ErrObject& e, const Variant& v) { e.source = v.toString(); })
      .property("HelpFile", [](ErrObject& e) { return Variant(e.helpFile); },
                [](ErrObject& e, const Variant& v) { e.helpFile = v.toString(); })
      .property("HelpContext", [](ErrObject& e) { return Variant(int32_t(e.helpContext)); },
                [](ErrObject& e, const Variant& v) { e.helpContext = v.toLong(); })
      .method("Clear", 0, 0, [](ErrObject& e, std::span<Variant>) { e.clear(); return Variant(); })
      .method("Raise", 1, 5, [](ErrObject&, std::span<Variant> a) -> Variant {
        const int number = a[0].toLong();
        auto given = [&](size_t i) { return a.size() > i && !a[i].isMissing() && !a[i].isEmpty(); };
        const QString source = given(1) ? a[1].toString() : RuntimeErrorSource();
        const QString description = given(2) ? a[2].toString() : DescriptionOf(number);
        throw automation::VbError(number, description, source);
      })
      .defaultMember("Number");
  return table.invoke(*this, member, kind, args);
}

}  // namespace script
