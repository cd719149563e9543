#pragma once
// The stored-bill row: what each element puts into its column of "[票据查询_" + template + "]".
// The row is the format that the record window, continuous printing and summaries read back.
// Numbers and dates are recognised as the user's locale writes them; dates go in as
// "YYYY-MM-DD", times of day as "hh:mm:ss".

#include <QByteArray>
#include <QString>
#include <functional>
#include <optional>

#include "platform/automation/variant.h"
#include "template/model/element_row.h"

namespace automation {
class Object;
}

namespace entry {

// Whether an element of this row has a column in the stored-bill table.
bool HasStoredColumn(const template_model::ElementRow& row);

// The value of a text-like element for a column of ADO type `columnType`: the text when it
// reads as a number for a DOUBLE column, as a date for a date column, or always for a TEXT or
// MEMO column; Null otherwise. `dates` false: a date column takes nothing (labels).
automation::Variant ColumnValue(const QString& value, int columnType, bool dates = true);

// The value of a date element: Null unless the text reads as a date or time; style 5 its own
// pattern, style 4 the time of day, any other style the day.
automation::Variant DateColumnValue(const QString& value, long dateStyle, const QString& formatStr);

// A picture element's column. nullopt: the column is not touched (an embedded picture the
// template no longer holds). Throws data::DataError naming the file it cannot read.
std::optional<automation::Variant> PictureColumnValue(const QString& filePath, long embed,
                                                      const automation::Variant& templatePicture);

// A grid's cells packed as GridValue ("row;col:value|…"), read from the cells themselves: a
// cell a formula or a script wrote is included although the grid has not packed it yet.
QString GridContent(automation::Object& grid);

// The whole value of one element for its column, read from its live control.
std::optional<automation::Variant> StoredValue(const template_model::ElementRow& row, automation::Object& control,
                                               int columnType);

// What the stored-bill row takes of one element, as text: a bill whose elements all give what
// they gave when it was saved would be stored as the same row again.
QString StoredFingerprint(const template_model::ElementRow& row, automation::Object& control);

}  // namespace entry
