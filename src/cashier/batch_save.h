#pragma once
// SaveBatch: writes every pending change of a client-side batch recordset in one transaction.
// Rows whose stored values changed since they were read are read again and written over, so the
// window's values replace the stored ones. Unlike a batch save that swallows errors, a batch
// that cannot be written throws (data::DataError) and keeps its rows and changes.

namespace data {
class Recordset;
}

namespace cashier {

void SaveBatch(data::Recordset& records);

}  // namespace cashier
