#pragma once
// The category tree of the stored-bill window: the distinct values of one element column as
// nodes (FillTree), and the condition a clicked value node puts in TreeFilter.

#include <QString>
#include <vector>

#include "platform/automation/variant.h"

namespace data {
class Connection;
}

namespace records {

// "SELECT DISTINCT [column] FROM [票据查询_template]": the values come from the stored bills in
// every mode, the batch window's included.
QString DistinctValuesQuery(const QString& column, const QString& templateName);

// A value as its node shows it: a date (or a stored date-time) as yyyy-MM-dd, a number in its
// shortest form, a text as it stands.
QString NodeText(const automation::Variant& value);

// The node texts of the column's values in the order the query returns them: Null gives no
// node, and a text met before (date-times of one day) is skipped, so keys stay unique.
std::vector<QString> ReadNodeTexts(data::Connection& account, const QString& column, const QString& templateName);

// The condition of a value node for a column of ADO type `fieldType`: a number column takes a
// numeric text as "[c]=n", a date column a date as the whole day ("[c]>=#d# AND [c]<#d+1#"),
// a text or memo column "[c]='text'" with its quotes doubled. A text that does not fit its
// column, or a column of another type, keeps `previous`.
QString TreeCondition(const QString& column, int fieldType, const QString& nodeText, const QString& previous);

}  // namespace records
