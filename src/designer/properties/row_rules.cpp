/*
 * Turns values of the element row into what the sheet needs: grid values, yes/no answers,
 * comparisons, numbers, texts and pictures. The conversions that may raise a VbError catch it and
 * give a neutral answer (false, 0 or an empty text), so one unreadable column does not stop the
 * build. The comparison rules all rest on CompareWithNumber, whose Null result means that nothing
 * could be compared.
 */
#include "designer/properties/row_rules.h"

#include <cmath>

#include "platform/automation/byte_array.h"
#include "platform/automation/conversions.h"
#include "platform/automation/error.h"
#include "platform/automation/operators.h"
#include "platform/graphics/picture_cache.h"

namespace designer::properties {

using automation::Variant;

QVariant ToShown(const Variant& value) {
  if (value.isNull() || value.isEmpty()) return {};
  switch (value.type()) {
    case automation::vbBoolean:
    case automation::vbByte:
    case automation::vbInteger:
    case automation::vbLong:
      return int(value.toDouble());
    case automation::vbSingle:
    case automation::vbDouble:
    case automation::vbCurrency:
    case automation::vbDecimal:
      return value.toDouble();
    case automation::vbString:
      return value.toString();
    // A type not listed above, such as a date or a byte array, gives the same empty value as Null.
    default:
      return {};
  }
}

bool Truth(const Variant& value) {
  if (value.isNull() || value.isEmpty()) return false;
  try {
    return automation::CBool(value).toBool();
  } catch (const automation::VbError&) {
    return false;
  }
}

namespace {

// Null matches none of Less, Equal and Greater, so each rule below is false for it. IsAtLeast is
// therefore not the opposite of IsLess: for a Null column both are false.
automation::CompareResult CompareWithNumber(const Variant& value, double number) {
  if (value.isNull() || value.isEmpty()) return automation::CompareResult::Null;
  try {
    return automation::Compare(value, Variant(number), automation::CompareMode::Binary, automation::Literals::Right);
  } catch (const automation::VbError&) {
    return automation::CompareResult::Null;
  }
}

}  // namespace

bool IsLess(const Variant& value, double number) {
  return CompareWithNumber(value, number) == automation::CompareResult::Less;
}

bool IsAtLeast(const Variant& value, double number) {
  const auto result = CompareWithNumber(value, number);
  return result == automation::CompareResult::Greater || result == automation::CompareResult::Equal;
}

bool IsEqual(const Variant& value, double number) {
  return CompareWithNumber(value, number) == automation::CompareResult::Equal;
}

bool IsGreater(const Variant& value, double number) {
  return CompareWithNumber(value, number) == automation::CompareResult::Greater;
}

double NumberOf(const Variant& value) {
  if (value.isNull() || value.isEmpty()) return 0;
  try {
    return automation::CDbl(value).toDouble();
  } catch (const automation::VbError&) {
    return 0;
  }
}

// Not the same as !IsEqual, which would be true for Null and would lock items whose column is
// empty.
bool IsOther(const Variant& value, double number) { return IsLess(value, number) || IsGreater(value, number); }

QString TextOf(const Variant& value) {
  if (value.isNull() || value.isEmpty()) return {};
  try {
    return value.toString();
  } catch (const automation::VbError&) {
    return {};
  }
}

QImage PictureOfColumn(const Variant& value) {
  const auto bytes = automation::BytesFromVariant(value);
  if (!bytes || bytes->isEmpty()) return {};
  return graphics::PictureCache::Instance().Load(*bytes);
}

int TwipsToPixels(double twips) {
  // Rounding comes before the division: 29.6 twips become 30 and give 2 pixels, while 29.4 become
  // 29 and give 1.
  return int(std::nearbyint(twips)) / 15;
}

}  // namespace designer::properties
