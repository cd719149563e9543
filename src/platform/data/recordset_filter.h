#pragma once
// Filter and Find criteria and Sort keys of a recordset.

#include <QString>
#include <memory>
#include <vector>

#include "platform/automation/variant.h"

namespace data {

struct FieldInfo;
struct RowData;

// A parsed criteria string: comparisons joined by AND / OR, with parentheses.
struct FilterCriteria {
  enum Kind { Compare, And, Or };
  Kind kind = Compare;
  int field = -1;
  QString op;  // = <> < > <= >= LIKE
  automation::Variant value;
  std::shared_ptr<FilterCriteria> left, right;
};

// Raises error 3001 for text it cannot read or a field it does not know.
std::shared_ptr<FilterCriteria> ParseCriteria(const QString& text, const std::vector<FieldInfo>& fields);
bool Matches(const FilterCriteria& criteria, const RowData& row);

// "列 ASC, 列2 DESC": field indexes with a descending flag.
std::vector<std::pair<int, bool>> ParseSort(const QString& text, const std::vector<FieldInfo>& fields);

// The order of Sort and of comparisons: Null first, numbers and dates by value,
// text in the Chinese (pinyin) order with case ignored.
int CompareFieldValues(const automation::Variant& a, const automation::Variant& b);

}  // namespace data
