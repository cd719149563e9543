// The continuous print run's speed: 1,000 and 10,000 batch rows of a cheque with ten text fields
// and a Code 128, from the batch table to one PDF (fill, formula, compose, render), with the run's
// own peak memory (PeakRSS_MB). glabels-3-batch is not measured beside it yet.

#include <benchmark/benchmark.h>

#include <QDir>
#include <QTemporaryDir>

#include "../printing/closing_note.h"
#include "entry/continuous_run.h"
#include "frame/account_schema.h"
#include "frame/mdi_frame.h"
#include "library/field_values.h"
#include "library/library_sql.h"
#include "platform/data/connection.h"
#include "platform/data/connection_string.h"
#include "platform/data/database_file.h"
#include "platform/data/recordset.h"
#include "platform/ui/scripted_replies.h"
#include "printing/frm_preview.h"
#include "template/model/new_element.h"
#include "template/model/query_columns.h"

namespace {

using automation::Variant;

const QString kCheque = QStringLiteral("批量支票");
const QStringList kFields = {QStringLiteral("收款人"), QStringLiteral("开户行"), QStringLiteral("账号"), QStringLiteral("用途"),
                             QStringLiteral("备注"),   QStringLiteral("出票人"), QStringLiteral("地址"), QStringLiteral("电话"),
                             QStringLiteral("经办"),   QStringLiteral("复核")};

// An account set holding the cheque template and `rows` batch rows of it.
class BatchCheque {
 public:
  explicit BatchCheque(int rows) {
    const QString path = dir_.filePath(QStringLiteral("账套.P16"));
    frame::CreateFirstAccountSet(path);
    const QString conStr = data::ComposeConnectionString(path, QString::fromLatin1(data::kAccountSetPassword));
    frame::MDIFrm::Instance().ConStr = conStr;
    db_ = data::OpenConnection(conStr);
    db_->CursorLocation = data::adUseClient;
    db_->Execute(QStringLiteral("INSERT INTO 票据模板表 (票据种类, 票据模板名称, 空白背景, 页宽, 页高) VALUES ('常用票据', '批量支票', -1, 240, 80)"));
    for (const QString& statement : template_model::CreateQueryTableStatements(kCheque)) db_->Execute(statement);
    db_->BeginTrans();
    int order = 0;
    auto add = [&](const QString& name, const QString& kind, QPoint at, QSize size,
                   std::vector<std::pair<QString, Variant>> settings) {
      template_model::ElementRow row = template_model::NewElementRow(kCheque, name, kind, at, at + QPoint(size.width(), size.height()), {order, order});
      ++order;
      for (const auto& [column, value] : settings) row.Set(column, value);
      row.Set(QStringLiteral("p是否打印"), Variant(QStringLiteral("1")));
      library::FieldValues values;
      for (size_t c = 0; c < row.Values().size(); ++c) values.Set(row.Columns()[int(c)], row.Values()[c]);
      library::AppendRow(*db_, QStringLiteral("模板明细表"), values);
      db_->Execute(template_model::AddQueryColumnStatement(template_model::kBatchPrefix, kCheque, row));
    };
    for (int i = 0; i < kFields.size(); ++i) add(kFields[i], QStringLiteral("编辑框"), QPoint(20 + (i % 2) * 440, 20 + (i / 2) * 40), QSize(400, 30), {});
    add(QStringLiteral("条码"), QStringLiteral("二维码"), QPoint(20, 230), QSize(400, 80),
        {{QStringLiteral("MT1"), Variant(int16_t(1))}, {QStringLiteral("MT3"), Variant(int16_t(0))}});
    QStringList columns = kFields;
    columns << QStringLiteral("条码");
    for (int r = 0; r < rows; ++r) {
      library::FieldValues values;
      for (const QString& field : kFields) values.Set(field, Variant(field + QString::number(r)));
      values.Set(QStringLiteral("条码"), Variant(QStringLiteral("VD%1").arg(r, 8, 10, QLatin1Char('0'))));
      library::AppendRow(*db_, QStringLiteral("批量套打_") + kCheque, values);
    }
    db_->CommitTrans();
  }
  data::Connection& Db() { return *db_; }
  QString Pdf() const { return dir_.filePath(QStringLiteral("run.pdf")); }

 private:
  QTemporaryDir dir_;
  std::shared_ptr<data::Connection> db_;
};

void BM_ContinuousRunToPdf(benchmark::State& state) {
  const int rows = int(state.range(0));
  BatchCheque account(rows);
  ui::ScriptedReplies replies;
  double peak = 0;
  for (auto _ : state) {
    bench_printing::ResetPeakMemory();
    const auto records = account.Db().Execute(QStringLiteral("SELECT * FROM ") + library::BatchTable(kCheque) + QStringLiteral(" ORDER BY ID"));
    QStringList headers;
    for (int i = 0; i < records->Fields().Count(); ++i) headers << records->Fields().Item(i).Name();
    entry::ContinuousRun run(account.Db(), kCheque);
    const entry::RunRows chosen = entry::ChooseRunRows(entry::RunRange::All, QStringLiteral("1"), QString::number(rows),
                                                       int32_t(records->RecordCount()), {});
    run.ComposeRows(*records, headers, chosen.offsets);
    printing::FrmPreview::Instance().RenderToPdf(account.Pdf());
    peak = std::max(peak, bench_printing::PeakMemoryMb());
  }
  state.counters["PeakRSS_MB"] = peak;
  state.counters["pages"] = rows;
  if (!replies.Requests().empty()) state.SkipWithError(replies.Requests()[0].prompt.toStdString().c_str());
}
BENCHMARK(BM_ContinuousRunToPdf)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
