#include "cashier/batch_save.h"

#include "platform/data/ado_constants.h"
#include "platform/data/data_error.h"
#include "platform/data/recordset.h"

namespace cashier {

using automation::Variant;

void SaveBatch(data::Recordset& records) {
  try {
    records.UpdateBatch();
  } catch (const data::DataError& error) {
    if (error.number() != data::ErrorNumber::RowNotLocated) throw;
    // The rows written by others meanwhile: their stored values become the base, ours go over.
    records.SetFilter(Variant::Long(data::adFilterConflictingRecords));
    records.Resync(data::adAffectGroup, data::adResyncUnderlyingValues);
    records.UpdateBatch(data::adAffectGroup);
    records.SetFilter(Variant::String(QString()));
  }
}

}  // namespace cashier
