#include "platform/automation/variant.h"

#include "platform/automation/conversions.h"
#include "platform/automation/error.h"
#include "platform/automation/object.h"
#include "platform/automation/release_queue.h"
#include "platform/automation/safe_array.h"

#include <cmath>
#include <new>

namespace automation {

namespace {

const QString kEmptyString;
const ObjectRef kNoObject;
const std::shared_ptr<SafeArray> kNoArray;

// A converted double must lie in [lo, hi] once rounded to an integer.
double RoundedInRange(double v, double lo, double hi) {
  double r = RoundHalfEven(v);
  if (std::isnan(r) || r < lo || r > hi) RaiseError(err::Overflow);
  return r;
}

int64_t RoundCurrency(int64_t cy) {  // Currency to a whole number, half to even
  int64_t whole = cy / 10000, rest = cy % 10000;
  if (rest > 5000 || (rest == 5000 && (whole & 1))) ++whole;
  if (rest < -5000 || (rest == -5000 && (whole & 1))) --whole;
  return whole;
}

}  // namespace

Variant::Variant(const QString& v) : Variant() {
  new (&data_.str) QString(v);
  type_ = vbString;
}

Variant::Variant(QString&& v) : Variant() {
  new (&data_.str) QString(std::move(v));
  type_ = vbString;
}

Variant::Variant(ObjectRef v) : Variant() {
  new (&data_.obj) ObjectRef(std::move(v));
  type_ = vbObject;
}

Variant::Variant(std::shared_ptr<SafeArray> array) : Variant() {
  new (&data_.arr) std::shared_ptr<SafeArray>(std::move(array));
  type_ = vbArray;
}

void Variant::releaseShared() noexcept {
  switch (type_) {
    case vbString: data_.str.~QString(); break;
    // The last reference to an object or array may free a long chain: see ReleaseShared.
    case vbObject:
      ReleaseShared(std::move(data_.obj));
      data_.obj.~ObjectRef();
      break;
    case vbArray:
      ReleaseShared(std::move(data_.arr));
      data_.arr.~shared_ptr();
      break;
    default: break;
  }
}

void Variant::copyShared(const Variant& other) {
  switch (other.type_) {
    case vbString: new (&data_.str) QString(other.data_.str); break;
    case vbObject: new (&data_.obj) ObjectRef(other.data_.obj); break;
    case vbArray: new (&data_.arr) std::shared_ptr<SafeArray>(other.data_.arr); break;
    default: break;
  }
  type_ = other.type_;
}

Variant Variant::Null() noexcept {
  Variant v;
  v.type_ = vbNull;
  return v;
}

Variant Variant::Byte(uint8_t b) noexcept {
  Variant v;
  v.type_ = vbByte;
  v.data_.ui1 = b;
  return v;
}

Variant Variant::Currency(int64_t scaled) noexcept {
  Variant v;
  v.type_ = vbCurrency;
  v.data_.cy = scaled;
  return v;
}

Variant Variant::CurrencyFromDouble(double d) {
  double scaled = RoundHalfEven(d * 10000.0);
  if (!(scaled >= -9223372036854775808.0 && scaled < 9223372036854775808.0)) RaiseError(err::Overflow);
  return Currency(int64_t(scaled));
}

Variant Variant::Date(double oleDate) noexcept {
  Variant v;
  v.type_ = vbDate;
  v.data_.r8 = oleDate;
  return v;
}

Variant Variant::Error(int32_t code) noexcept {
  Variant v;
  v.type_ = vbError;
  v.data_.i4 = code;
  return v;
}

Variant Variant::ByRef(Variant* target) noexcept {
  Variant v;
  if (target->byRef_) target = target->data_.ref;
  v.byRef_ = true;
  v.type_ = vbEmpty;
  v.data_.ref = target;
  return v;
}

VarType Variant::type() const noexcept {
  VarType t = deref().type_;
  return t == vbArray ? VarType(vbArray | vbVariant) : t;
}

bool Variant::isNothing() const noexcept {
  const Variant& v = deref();
  return v.type_ == vbObject && !v.data_.obj;
}

bool Variant::isMissing() const noexcept {
  const Variant& v = deref();
  return v.type_ == vbError && v.data_.i4 == kMissingArgument;
}

bool Variant::isNumeric() const noexcept {
  switch (deref().type_) {
    case vbByte: case vbInteger: case vbLong: case vbSingle: case vbDouble: case vbCurrency: case vbDecimal:
    case vbBoolean:
      return true;
    default:
      return false;
  }
}

const QString& Variant::rawString() const noexcept {
  const Variant& v = deref();
  return v.type_ == vbString ? v.data_.str : kEmptyString;
}

const ObjectRef& Variant::rawObject() const noexcept {
  const Variant& v = deref();
  return v.type_ == vbObject ? v.data_.obj : kNoObject;
}

const std::shared_ptr<SafeArray>& Variant::rawArray() const noexcept {
  const Variant& v = deref();
  return v.type_ == vbArray ? v.data_.arr : kNoArray;
}

double Variant::toDouble() const {
  const Variant& v = deref();
  switch (v.type_) {
    case vbEmpty: return 0;
    case vbNull: RaiseError(err::InvalidUseOfNull);
    case vbBoolean: case vbInteger: return v.data_.i2;
    case vbByte: return v.data_.ui1;
    case vbLong: return v.data_.i4;
    case vbSingle: return v.data_.r4;
    case vbDouble: case vbDate: return v.data_.r8;
    case vbCurrency: return double(v.data_.cy) / 10000.0;
    case vbDecimal: return v.data_.dec.toDouble();
    case vbString: {
      if (auto d = ParseNumber(v.data_.str)) return *d;
      RaiseError(err::TypeMismatch);
    }
    case vbObject: return DefaultValue(v).toDouble();
    default: RaiseError(err::TypeMismatch);
  }
}

bool Variant::toBool() const {
  const Variant& v = deref();
  switch (v.type_) {
    case vbBoolean: case vbInteger: return v.data_.i2 != 0;
    case vbLong: return v.data_.i4 != 0;
    case vbByte: return v.data_.ui1 != 0;
    case vbCurrency: return v.data_.cy != 0;
    case vbDecimal: return !v.data_.dec.isZero();
    case vbString: {
      QString s = v.data_.str.trimmed();
      if (s.compare(u"True", Qt::CaseInsensitive) == 0 || s == u"真") return true;
      if (s.compare(u"False", Qt::CaseInsensitive) == 0 || s == u"假") return false;
      return v.toDouble() != 0;
    }
    default: return v.toDouble() != 0;
  }
}

uint8_t Variant::toByte() const {
  const Variant& v = deref();
  if (v.type_ == vbByte) return v.data_.ui1;
  if (v.type_ == vbCurrency) {
    int64_t r = RoundCurrency(v.data_.cy);
    if (r < 0 || r > 255) RaiseError(err::Overflow);
    return uint8_t(r);
  }
  return uint8_t(RoundedInRange(v.toDouble(), 0, 255));
}

int16_t Variant::toInt16() const {
  const Variant& v = deref();
  if (v.type_ == vbInteger || v.type_ == vbBoolean) return v.data_.i2;
  if (v.type_ == vbCurrency) {
    int64_t r = RoundCurrency(v.data_.cy);
    if (r < -32768 || r > 32767) RaiseError(err::Overflow);
    return int16_t(r);
  }
  return int16_t(RoundedInRange(v.toDouble(), -32768, 32767));
}

int32_t Variant::toLong() const {
  const Variant& v = deref();
  switch (v.type_) {
    case vbLong: return v.data_.i4;
    case vbInteger: case vbBoolean: return v.data_.i2;
    case vbByte: return v.data_.ui1;
    case vbCurrency: {
      int64_t r = RoundCurrency(v.data_.cy);
      if (r < INT32_MIN || r > INT32_MAX) RaiseError(err::Overflow);
      return int32_t(r);
    }
    case vbDecimal: {
      Decimal r = v.data_.dec.rounded(0);
      if (r.hi || r.mid || r.lo > (r.negative ? 2147483648u : 2147483647u)) RaiseError(err::Overflow);
      return r.negative ? int32_t(-int64_t(r.lo)) : int32_t(r.lo);
    }
    default: return int32_t(RoundedInRange(v.toDouble(), -2147483648.0, 2147483647.0));
  }
}

float Variant::toSingle() const {
  const Variant& v = deref();
  if (v.type_ == vbSingle) return v.data_.r4;
  double d = v.toDouble();
  if (std::isfinite(d) && std::fabs(d) > 3.402823466e38) RaiseError(err::Overflow);
  return float(d);
}

int64_t Variant::toCurrency() const {
  const Variant& v = deref();
  switch (v.type_) {
    case vbCurrency: return v.data_.cy;
    case vbDecimal: return v.data_.dec.toCurrency();
    case vbString: return v.toDecimal().toCurrency();  // the digits as written, not a binary approximation
    default: return CurrencyFromDouble(v.toDouble()).data_.cy;
  }
}

Decimal Variant::toDecimal() const {
  const Variant& v = deref();
  switch (v.type_) {
    case vbDecimal: return v.data_.dec;
    case vbCurrency: return Decimal::FromCurrency(v.data_.cy);
    case vbLong: return Decimal::FromInt64(v.data_.i4);
    case vbInteger: case vbBoolean: return Decimal::FromInt64(v.data_.i2);
    case vbByte: return Decimal::FromInt64(v.data_.ui1);
    case vbEmpty: return Decimal();
    case vbString: {
      if (!ParseNumber(v.data_.str)) RaiseError(err::TypeMismatch);
      // Exact digits of the text rather than the double's.
      QString clean;
      for (QChar c : v.data_.str)
        if (c != u',' && c != u' ' && c != u'¥' && c != u'$') clean += c;
      if (auto d = Decimal::Parse(clean)) return *d;
      return Decimal::FromDouble(v.toDouble());
    }
    default: return Decimal::FromDouble(v.toDouble());
  }
}

double Variant::toDate() const {
  const Variant& v = deref();
  double d;
  switch (v.type_) {
    case vbDate: return v.data_.r8;
    case vbString: {
      if (auto parsed = ParseDate(v.data_.str)) return *parsed;
      RaiseError(err::TypeMismatch);
    }
    default: d = v.toDouble();
  }
  // Years 100 to 9999.
  if (!(d >= -657434.0 && d < 2958466.0)) RaiseError(err::Overflow);
  return d;
}

QString Variant::toString() const {
  const Variant& v = deref();
  switch (v.type_) {
    case vbEmpty: return QString();
    case vbNull: RaiseError(err::InvalidUseOfNull);
    case vbString: return v.data_.str;
    case vbBoolean: return v.data_.i2 ? QStringLiteral("True") : QStringLiteral("False");
    case vbInteger: return QString::number(v.data_.i2);
    case vbLong: return QString::number(v.data_.i4);
    case vbByte: return QString::number(v.data_.ui1);
    case vbSingle: return NumberToString(v.data_.r4, 7);
    case vbDouble: return NumberToString(v.data_.r8, 15);
    case vbCurrency: return Decimal::FromCurrency(v.data_.cy).toString();
    case vbDecimal: return v.data_.dec.toString();
    case vbDate: return DateToString(v.data_.r8);
    case vbObject: return DefaultValue(v).toString();
    default: RaiseError(err::TypeMismatch);
  }
}

ObjectRef Variant::toObject() const {
  const Variant& v = deref();
  if (v.type_ != vbObject) RaiseError(err::ObjectRequired);
  return v.data_.obj;
}

const SafeArray& Variant::toArray() const {
  const Variant& v = deref();
  if (v.type_ != vbArray || !v.data_.arr) RaiseError(err::TypeMismatch);
  return *v.data_.arr;
}

SafeArray& Variant::mutableArray() {
  Variant& v = deref();
  if (v.type_ != vbArray || !v.data_.arr) RaiseError(err::TypeMismatch);
  if (v.data_.arr.use_count() > 1 && v.data_.arr->locks == 0) v.data_.arr = std::make_shared<SafeArray>(*v.data_.arr);
  return *v.data_.arr;
}

}  // namespace automation
