#include "platform/automation/conversions.h"

#include "platform/automation/error.h"
#include "platform/automation/object.h"
#include "platform/automation/safe_array.h"

namespace automation {

namespace {
void RejectNull(const Variant& v) {
  if (v.isNull()) RaiseError(err::InvalidUseOfNull);
}
}  // namespace

Variant CBool(const Variant& v) { return (RejectNull(v), Variant(v.toBool())); }
Variant CByte(const Variant& v) { return (RejectNull(v), Variant::Byte(v.toByte())); }
Variant CInt(const Variant& v) { return (RejectNull(v), Variant(v.toInt16())); }
Variant CLng(const Variant& v) { return (RejectNull(v), Variant(v.toLong())); }
Variant CSng(const Variant& v) { return (RejectNull(v), Variant(v.toSingle())); }
Variant CDbl(const Variant& v) { return (RejectNull(v), Variant(v.toDouble())); }
Variant CCur(const Variant& v) { return (RejectNull(v), Variant::Currency(v.toCurrency())); }
Variant CDec(const Variant& v) { return (RejectNull(v), Variant(v.toDecimal())); }
Variant CDate(const Variant& v) { return (RejectNull(v), Variant::Date(v.toDate())); }
Variant CStr(const Variant& v) { return (RejectNull(v), Variant(v.toString())); }

Variant Val(const Variant& v) {
  RejectNull(v);
  return Variant(Val(v.toString()));
}

bool IsNumeric(const Variant& in) {
  const Variant& v = in.deref();
  switch (v.rawType()) {
    case vbEmpty: return true;
    case vbString: return ParseNumber(v.rawString()).has_value();
    case vbObject: {
      if (!v.rawObject()) return false;
      try {
        return IsNumeric(DefaultValue(v));
      } catch (const VbError&) {
        return false;
      }
    }
    default: return v.isNumeric();
  }
}

bool IsDate(const Variant& in) {
  const Variant& v = in.deref();
  if (v.rawType() == vbDate) return true;
  if (v.rawType() == vbString) return ParseDate(v.rawString()).has_value();
  return false;
}

bool IsNull(const Variant& v) { return v.isNull(); }
bool IsEmpty(const Variant& v) { return v.isEmpty(); }
bool IsArray(const Variant& v) { return v.isArray(); }
bool IsObject(const Variant& v) { return v.isObject(); }

int VarTypeOf(const Variant& v) {
  // An object with a default property reports the type of that property's value.
  if (v.isObject() && v.rawObject()) {
    try {
      Variant value = DefaultValue(v);
      if (!value.isObject()) return value.type();
    } catch (const VbError&) {
    }
  }
  return v.type();
}

QString TypeName(const Variant& v) {
  switch (v.deref().rawType()) {
    case vbEmpty: return QStringLiteral("Empty");
    case vbNull: return QStringLiteral("Null");
    case vbInteger: return QStringLiteral("Integer");
    case vbLong: return QStringLiteral("Long");
    case vbSingle: return QStringLiteral("Single");
    case vbDouble: return QStringLiteral("Double");
    case vbCurrency: return QStringLiteral("Currency");
    case vbDate: return QStringLiteral("Date");
    case vbString: return QStringLiteral("String");
    case vbBoolean: return QStringLiteral("Boolean");
    case vbDecimal: return QStringLiteral("Decimal");
    case vbByte: return QStringLiteral("Byte");
    case vbError: return QStringLiteral("Error");
    case vbArray: return QStringLiteral("Variant()");
    case vbObject: {
      Object* o = Resolve(v.rawObject());
      return o ? o->TypeName() : QStringLiteral("Nothing");
    }
    default: return QStringLiteral("Unknown");
  }
}

}  // namespace automation
