#include "elements/grid/grid_services.h"

namespace elements {

namespace {
QString& StoredConStr() {
  static QString conStr;
  return conStr;
}
GridServices::RecordPicker& StoredPicker() {
  static GridServices::RecordPicker picker;
  return picker;
}
}  // namespace

QString GridServices::ConStr() { return StoredConStr(); }
void GridServices::SetConStr(const QString& connectionString) { StoredConStr() = connectionString; }
void GridServices::SetRecordPicker(RecordPicker picker) { StoredPicker() = std::move(picker); }
bool GridServices::HasRecordPicker() { return bool(StoredPicker()); }
int32_t GridServices::PickRecord(const QString& table) { return StoredPicker() ? StoredPicker()(table) : 0; }

}  // namespace elements
