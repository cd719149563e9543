#pragma once
// Variant: the value of every field, script variable and member argument, with VB's subtypes.
// Numbers live inside the Variant (no heap); strings, objects and arrays are shared.

#include "platform/automation/decimal.h"

#include <QString>
#include <cstdint>
#include <cstring>
#include <memory>
#include <type_traits>

namespace automation {

enum VarType : uint16_t {
  vbEmpty = 0,
  vbNull = 1,
  vbInteger = 2,
  vbLong = 3,
  vbSingle = 4,
  vbDouble = 5,
  vbCurrency = 6,
  vbDate = 7,
  vbString = 8,
  vbObject = 9,
  vbError = 10,
  vbBoolean = 11,
  vbVariant = 12,
  vbDataObject = 13,
  vbDecimal = 14,
  vbByte = 17,
  vbArray = 8192,
};

class Object;
class SafeArray;
using ObjectRef = std::shared_ptr<Object>;

// The error code a missing optional argument carries (DISP_E_PARAMNOTFOUND).
inline constexpr int32_t kMissingArgument = int32_t(0x80020004);

class Variant {
 public:
  // Copies, moves and drops are inline: numbers never reach the heap, and the loops of a
  // script make and drop Variants all the time.
  Variant() noexcept : type_(vbEmpty), byRef_(false) { data_.r8 = 0; }
  ~Variant() { reset(); }
  Variant(const Variant& other) : Variant()
  {
    if (other.holdsShared()) copyShared(other);
    else relocateFrom(other);
  }
  // Strings, objects and arrays move by their bytes (QString and shared_ptr move that way);
  // `other` is left Empty.
  Variant(Variant&& other) noexcept
  {
    relocateFrom(other);
    other.type_ = vbEmpty;
    other.byRef_ = false;
  }
  Variant& operator=(const Variant& other)
  {
    if (this != &other) *this = Variant(other);
    return *this;
  }
  Variant& operator=(Variant&& other) noexcept
  {
    if (this != &other) {
      reset();
      relocateFrom(other);
      other.type_ = vbEmpty;
      other.byRef_ = false;
    }
    return *this;
  }

  // Convenience constructors for the common subtypes.
  Variant(bool v) noexcept : Variant() { type_ = vbBoolean; data_.i2 = v ? -1 : 0; }
  Variant(int16_t v) noexcept : Variant() { type_ = vbInteger; data_.i2 = v; }
  Variant(int32_t v) noexcept : Variant() { type_ = vbLong; data_.i4 = v; }
  Variant(float v) noexcept : Variant() { type_ = vbSingle; data_.r4 = v; }
  Variant(double v) noexcept : Variant() { type_ = vbDouble; data_.r8 = v; }
  Variant(const Decimal& v) noexcept : Variant() { type_ = vbDecimal; data_.dec = v; }
  Variant(const QString& v);
  Variant(QString&& v);
  Variant(const char16_t* v) : Variant(QString::fromUtf16(v)) {}
  Variant(const char* utf8) : Variant(QString::fromUtf8(utf8)) {}
  Variant(ObjectRef v);
  // Any object held by a shared_ptr of its own class.
  template <class T>
    requires(std::is_base_of_v<Object, T> && !std::is_same_v<T, Object>)
  Variant(std::shared_ptr<T> v) : Variant(ObjectRef(std::move(v))) {}
  Variant(std::shared_ptr<SafeArray> array);

  // Factories for every subtype.
  static Variant Null() noexcept;
  static Variant Boolean(bool v) noexcept { return Variant(v); }
  static Variant Byte(uint8_t v) noexcept;
  static Variant Integer(int16_t v) noexcept { return Variant(v); }
  static Variant Long(int32_t v) noexcept { return Variant(v); }
  static Variant Single(float v) noexcept { return Variant(v); }
  static Variant Double(double v) noexcept { return Variant(v); }
  static Variant Currency(int64_t scaledBy10000) noexcept;  // Currency(12345) is 1.2345
  static Variant CurrencyFromDouble(double v);               // raises 6 when out of range
  static Variant DecimalValue(const Decimal& v) noexcept { return Variant(v); }
  static Variant Date(double oleDate) noexcept;
  static Variant String(const QString& v) { return Variant(v); }
  static Variant ObjectValue(ObjectRef v) { return Variant(std::move(v)); }
  static Variant Nothing() { return Variant(ObjectRef()); }
  static Variant Error(int32_t code) noexcept;
  static Variant Missing() noexcept { return Error(kMissingArgument); }
  static Variant Array(std::shared_ptr<SafeArray> array) { return Variant(std::move(array)); }
  // A reference to another Variant (a ByRef argument): reading follows it, deref() reaches it.
  static Variant ByRef(Variant* target) noexcept;

  // The subtype (of the referenced Variant when ByRef); arrays report vbArray + vbVariant.
  VarType type() const noexcept;
  VarType rawType() const noexcept { return deref().type_; }  // as type(), arrays without vbVariant
  bool isByRef() const noexcept { return byRef_; }
  Variant& deref() noexcept { return byRef_ ? *data_.ref : *this; }
  const Variant& deref() const noexcept { return byRef_ ? *data_.ref : *this; }

  bool isEmpty() const noexcept { return deref().type_ == vbEmpty; }
  bool isNull() const noexcept { return deref().type_ == vbNull; }
  bool isObject() const noexcept { return deref().type_ == vbObject; }
  bool isNothing() const noexcept;
  bool isArray() const noexcept { return deref().type_ == vbArray; }
  bool isString() const noexcept { return deref().type_ == vbString; }
  bool isError() const noexcept { return deref().type_ == vbError; }
  bool isMissing() const noexcept;
  // A numeric subtype (Byte, Integer, Long, Single, Double, Currency, Decimal; Boolean too, as VB counts it).
  bool isNumeric() const noexcept;
  bool isDate() const noexcept { return deref().type_ == vbDate; }

  // Raw access without conversion (caller checks type()).
  int16_t rawInt16() const noexcept { return deref().data_.i2; }
  int32_t rawInt32() const noexcept { return deref().data_.i4; }
  uint8_t rawByte() const noexcept { return deref().data_.ui1; }
  float rawFloat() const noexcept { return deref().data_.r4; }
  double rawDouble() const noexcept { return deref().data_.r8; }  // Double and Date
  int64_t rawCurrency() const noexcept { return deref().data_.cy; }
  const Decimal& rawDecimal() const noexcept { return deref().data_.dec; }
  bool rawBool() const noexcept { return deref().data_.i2 != 0; }
  int32_t rawError() const noexcept { return deref().data_.i4; }
  const QString& rawString() const noexcept;         // "" unless a String
  const ObjectRef& rawObject() const noexcept;       // null unless an Object
  const std::shared_ptr<SafeArray>& rawArray() const noexcept;

  // Conversions as VB does them (CBool, CInt …); they raise 13, 6 or 94 as VB does.
  bool toBool() const;
  uint8_t toByte() const;
  int16_t toInt16() const;
  int32_t toLong() const;
  float toSingle() const;
  double toDouble() const;
  int64_t toCurrency() const;  // scaled by 10000
  Decimal toDecimal() const;
  double toDate() const;       // OLE date
  QString toString() const;    // CStr; Null raises 94, Empty gives ""
  ObjectRef toObject() const;  // raises 424 when not an object
  // Arrays are values shared until written: read through toArray, write through mutableArray,
  // which first gives this Variant its own copy. Both raise 13 when there is no array.
  const SafeArray& toArray() const;
  SafeArray& mutableArray();

  // Appends to a String value in place (caller checks isString()). Qt grows the buffer
  // geometrically, so appending again and again to a string nothing else shares is linear.
  void appendToString(QStringView tail) { deref().data_.str.append(tail); }
  // Moves the String value out, leaving this Variant Empty (caller checks isString() && !isByRef()).
  QString takeString() noexcept
  {
    QString text = std::move(data_.str);
    data_.str.~QString();
    type_ = vbEmpty;
    return text;
  }

  // The value with any ByRef followed, and the array shared as a value (for assignment).
  Variant value() const { return deref(); }

 private:
  // A string, object or array held by this Variant itself (not through a ByRef).
  bool holdsShared() const noexcept { return !byRef_ && (type_ == vbString || type_ == vbObject || type_ == vbArray); }
  void reset() noexcept
  {
    if (holdsShared()) releaseShared();
    type_ = vbEmpty;
    byRef_ = false;
  }
  void relocateFrom(const Variant& other) noexcept { std::memcpy(static_cast<void*>(this), &other, sizeof(Variant)); }
  void releaseShared() noexcept;
  void copyShared(const Variant& other);

  VarType type_;
  bool byRef_;
  union Data {
    Data() noexcept : r8(0) {}
    ~Data() {}
    int16_t i2;  // Integer, Boolean
    int32_t i4;  // Long, Error
    uint8_t ui1;
    float r4;
    double r8;  // Double, Date
    int64_t cy;
    Decimal dec;
    Variant* ref;
    QString str;
    ObjectRef obj;
    std::shared_ptr<SafeArray> arr;
  } data_;
};

}  // namespace automation
