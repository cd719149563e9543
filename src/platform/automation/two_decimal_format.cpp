#include "platform/automation/two_decimal_format.h"

#include <charconv>
#include <cmath>

namespace automation {

namespace {

constexpr double kLargest = 1e15;  // beyond this a Double has no two decimals to show

// The cents (non-negative) as "1,234.56" or "1234.56", after a minus sign when `negative`.
size_t WriteCents(uint64_t cents, bool negative, bool grouping, char* out) {
  char digits[24];
  int n = 0;
  for (uint64_t whole = cents / 100; n == 0 || whole > 0; whole /= 10) digits[n++] = char('0' + whole % 10);
  size_t at = 0;
  if (negative) out[at++] = '-';
  for (int i = n - 1; i >= 0; --i) {
    out[at++] = digits[i];
    if (grouping && i > 0 && i % 3 == 0) out[at++] = ',';
  }
  out[at++] = '.';
  out[at++] = char('0' + cents % 100 / 10);
  out[at++] = char('0' + cents % 10);
  return at;
}

}  // namespace

bool IsTwoDecimalPattern(std::string_view pattern, bool* grouping) {
  if (pattern == "#,##0.00") {
    *grouping = true;
    return true;
  }
  if (pattern == "0.00" || pattern == "##0.00") {
    *grouping = false;
    return true;
  }
  return false;
}

size_t FormatTwoDecimals(double value, bool grouping, char* out) {
  if (!std::isfinite(value) || std::fabs(value) >= kLargest) return 0;
  // Fifteen significant digits, as "%.14e" writes them: d.dddddddddddddde±xx.
  char text[32];
  const auto written = std::to_chars(text, text + sizeof text, std::fabs(value), std::chars_format::scientific, 14);
  if (written.ec != std::errc()) return 0;
  char digits[15];
  int count = 0;
  const char* p = text;
  for (; *p != 'e'; ++p)
    if (*p != '.') digits[count++] = *p;
  int exponent = 0;
  std::from_chars(p + (p[1] == '+' ? 2 : 1), written.ptr, exponent);
  // The digits before the second decimal, rounded half away from zero at the next one.
  const int keep = exponent + 1 + 2;
  uint64_t cents = 0;
  for (int i = 0; i < keep && i < count; ++i) cents = cents * 10 + uint64_t(digits[i] - '0');
  for (int i = count; i < keep; ++i) cents *= 10;
  if (keep >= 0 && keep < count && digits[keep] >= '5') ++cents;
  if (cents == 0 && value < 0) return 0;
  return WriteCents(cents, value < 0, grouping, out);
}

size_t FormatTwoDecimals(int64_t value, bool grouping, char* out) {
  if (value <= -int64_t(kLargest) || value >= int64_t(kLargest)) return 0;
  const uint64_t magnitude = uint64_t(value < 0 ? -value : value);
  return WriteCents(magnitude * 100, value < 0, grouping, out);
}

}  // namespace automation
