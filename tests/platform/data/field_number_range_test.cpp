// A number typed for a field is taken only when the field keeps it exactly: within its type's
// range, places and exact digits, and a column's own narrower bound.
#include <gtest/gtest.h>

#include "platform/automation/typed_numbers.h"
#include "platform/data/field_number_range.h"
#include "platform/data/jet_types.h"

namespace {

// One typed text against one range: the range is held by value, so each row carries its own
// column's limits, and the text stays as the user would type it, since grouping commas, spaces and
// trailing zeros are part of what is judged.
struct NumberCase {
  const char* what;
  automation::NumberRange range;
  const char* typed;
  // True when no refusal may come back; an empty text counts as taken.
  bool taken;
};

class NumberRefusalTest : public ::testing::TestWithParam<NumberCase> {};

// Both checks are EXPECTs, so a row reports a wrong verdict and a badly worded refusal in one run.
// The rows have no printer or name of their own, hence c.what in each message.
TEST_P(NumberRefusalTest, ANumberIsTakenOnlyWhenItsColumnKeepsItExactly) {
  const NumberCase& c = GetParam();
  // An empty optional means the number is taken; otherwise it holds the refusal's text. fromUtf8
  // matters for the rows typed in Chinese or full-width digits.
  const std::optional<QString> refusal = automation::NumberRefusal(QString::fromUtf8(c.typed), c.range, QStringLiteral("金额"));
  EXPECT_EQ(!refusal.has_value(), c.taken) << c.what;
  if (refusal) {
    // The refusal must name the field passed in, so the user can tell which cell to correct.
    EXPECT_TRUE(refusal->contains(QStringLiteral("金额"))) << c.what << ": " << refusal->toStdString();
  }
}

const automation::NumberRange kMoney = data::FieldNumberRange(data::AdoType::Currency);
const automation::NumberRange kDouble = data::FieldNumberRange(data::AdoType::Double);
const automation::NumberRange kLong = data::FieldNumberRange(data::AdoType::Integer);
// Combines a column's own bound with what a double keeps. -999999999999.991 has fifteen digits, as
// many as a double row that is taken, yet it is refused for lying 0.001 below the minimum.
automation::NumberRange BillColumn() {
  automation::NumberRange range;
  range.minimum = QStringLiteral("-999999999999.99");
  range.maximum = QStringLiteral("999999999999.99");
  return automation::Narrower(range, kDouble);
}
// Must stay below kDouble: constants in one source file are initialised in order, and BillColumn
// reads it.
const automation::NumberRange kBill = BillColumn();

// Limits come in pairs one step apart, such as 922337203685477.5807 and .5808, so an off-by-one in
// either direction fails a row. Seventeen nines are refused for a double because it would hold
// 100000000000000000 instead.
INSTANTIATE_TEST_SUITE_P(
    Numbers, NumberRefusalTest,
    ::testing::Values(
        NumberCase{"the largest money amount", kMoney, "922337203685477.5807", true},
        NumberCase{"one ten-thousandth more", kMoney, "922337203685477.5808", false},
        NumberCase{"the smallest money amount", kMoney, "-922337203685477.5808", true},
        NumberCase{"one ten-thousandth less", kMoney, "-922337203685477.5809", false},
        NumberCase{"seventeen nines of money", kMoney, "99999999999999999", false},
        NumberCase{"money with four places", kMoney, "12.3456", true},
        NumberCase{"money with five places", kMoney, "12.34567", false},
        NumberCase{"trailing zeros are no places", kMoney, "12.345600", true},
        NumberCase{"an exponent is no plain number", kMoney, "1e300", false},
        NumberCase{"a decimal comma is no number", kMoney, "1,5", false},
        NumberCase{"words are no number", kMoney, "一百", false},
        NumberCase{"an empty cell", kMoney, "", true},
        NumberCase{"a point with no digit", kMoney, ".", false},
        NumberCase{"a signed fraction", kMoney, "-.5", true},
        NumberCase{"fifteen digits keep exactly in a double", kDouble, "123456789012345", true},
        NumberCase{"seventeen nines do not", kDouble, "99999999999999999", false},
        NumberCase{"leading zeros count for nothing", kDouble, "000123.450", true},
        NumberCase{"a bill's number column: its bound", kBill, "999999999999.99", true},
        NumberCase{"a bill's number column: above it", kBill, "1000000000000", false},
        NumberCase{"a bill's number column: below it", kBill, "-999999999999.991", false},
        NumberCase{"a long's largest", kLong, "2147483647", true},
        NumberCase{"a long's overflow", kLong, "2147483648", false},
        NumberCase{"a long takes no fraction", kLong, "12.5", false},
        NumberCase{"thousands grouped as the grid shows them", kMoney, "1,234,567.50", true},
        NumberCase{"a comma that groups no thousands", kMoney, "12,34", false},
        NumberCase{"a group of four digits", kMoney, "1,2345", false},
        NumberCase{"a comma before any digit", kMoney, ",123", false},
        NumberCase{"a comma among the places", kMoney, "1.234,5", false},
        NumberCase{"full-width digits", kMoney, "１２", false},
        NumberCase{"spaces around a number", kMoney, " 12 ", true},
        NumberCase{"a space inside a number", kMoney, "1 2", false}));

}  // namespace
