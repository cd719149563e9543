#include "platform/data/field_number_range.h"

#include "platform/data/jet_types.h"

namespace data {

automation::NumberRange FieldNumberRange(int adoType) {
  switch (adoType) {
    case AdoType::Currency:
      return {QStringLiteral("-922337203685477.5808"), QStringLiteral("922337203685477.5807"), 4, -1};
    case AdoType::Integer:
      return {QStringLiteral("-2147483648"), QStringLiteral("2147483647"), 0, -1};
    case AdoType::SmallInt:
      return {QStringLiteral("-32768"), QStringLiteral("32767"), 0, -1};
    case AdoType::UnsignedTinyInt:
      return {QStringLiteral("0"), QStringLiteral("255"), 0, -1};
    case AdoType::Single:
      return {{}, {}, -1, 7};
    case AdoType::Double:
      return {{}, {}, -1, 15};
    default:
      return {};
  }
}

}  // namespace data
