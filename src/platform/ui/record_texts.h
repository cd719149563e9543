#pragma once
// The cell texts of a grid bound to a recordset (shared by the grids' source files only).

#include <QString>
#include <functional>
#include <vector>

namespace automation {
class Variant;
}
namespace data {
class Recordset;
}

namespace ui {

// A field value as a bound cell shows it: Null and Empty as empty text, and bytes (a picture)
// as no text either.
QString RecordCellText(const automation::Variant& value);

// Fills texts, a table cols wide stored row after row: the field names into row 0 from column
// firstCol, then, from the first record and from row firstRow, one row per record for at most
// `records` records. rowDone, when given, is called on each record once its row is written.
void FillRecordTexts(data::Recordset& rs, std::vector<QString>& texts, int cols, int firstRow, int firstCol,
                     int records, const std::function<void()>& rowDone = {});

}  // namespace ui
