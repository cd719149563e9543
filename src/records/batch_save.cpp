#include "records/batch_save.h"

#include "platform/automation/error.h"
#include "platform/data/ado_constants.h"
#include "platform/data/data_error.h"
#include "platform/data/recordset.h"

namespace records {

namespace {

QString What(const std::exception& e) {
  const auto* failure = dynamic_cast<const data::DataError*>(&e);
  QString text = failure ? failure->description() : QString::fromUtf8(e.what());
  while (text.endsWith(QChar(u'。')) || text.endsWith(QLatin1Char('.'))) text.chop(1);
  return text;
}

bool IsConflict(const std::exception& e) {
  const auto* failure = dynamic_cast<const data::DataError*>(&e);
  return failure && failure->number() == data::ErrorNumber::RowNotLocated;
}

}  // namespace

bool HasPendingRows(data::Recordset& records) {
  if (records.State() != data::adStateOpen) return false;
  // A clone shares the rows and their edits; its filter leaves the window's own position alone.
  const auto pending = records.Clone();
  pending->SetFilter(automation::Variant(int32_t(data::adFilterPendingRecords)));
  return pending->RecordCount() > 0;
}

SaveOutcome SaveBatch(data::Recordset& records) {
  try {
    records.UpdateBatch(data::adAffectAll);
    return {};
  } catch (const std::exception& e) {
    if (!IsConflict(e)) return {false, What(e)};
  }
  // The rows that were not conflicts are written; the conflicting ones take the stored values as
  // their underlying values and are written over them.
  try {
    records.SetFilter(automation::Variant(int32_t(data::adFilterConflictingRecords)));
    records.Resync(data::adAffectGroup, data::adResyncUnderlyingValues);
    records.UpdateBatch(data::adAffectGroup);
    return {};
  } catch (const std::exception& e) {
    if (IsConflict(e)) return {false, QStringLiteral("有记录已被其他用户删除，无法保存")};
    return {false, What(e)};
  }
}

QString SaveFailureText(const SaveOutcome& outcome) {
  return QStringLiteral("保存失败：%1，修改的数据仍保留，请处理后重新保存！").arg(outcome.failure);
}

QString SaveFailureText(const std::exception& error) { return SaveFailureText({false, What(error)}); }

}  // namespace records
