// The continuous print run's speed: 1,000 and 10,000 batch rows of a cheque with ten text fields
// and a Code 128, from the batch table to one PDF (fill, formula, compose, render), with the run's
// own peak memory (PeakRSS_MB); beside it glabels-3-batch merging the same rows of the same
// cheque (ten texts and a Code 128 at the same places) into one PDF, with its peak memory and the
// ratio of our time to its. The anchor is skipped where glabels is not installed.

#include "../support/bench_checks.h"
#include <benchmark/benchmark.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <map>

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
      // The print rectangle in millimetres, as the designer stores it: where the anchor puts the
      // same field (4 pixels a millimetre). A new element prints at 0 × 0, that is nothing.
      row.Set(QStringLiteral("p左边距"), Variant(at.x() / 4.0));
      row.Set(QStringLiteral("p顶边距"), Variant(at.y() / 4.0));
      row.Set(QStringLiteral("p宽度"), Variant(size.width() / 4.0));
      row.Set(QStringLiteral("p高度"), Variant(size.height() / 4.0));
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

// Our run's wall time per row count, for the ratio the anchor reports.
std::map<int, double>& OurSeconds() {
  static std::map<int, double> seconds;
  return seconds;
}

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
    QElapsedTimer clock;
    clock.start();
    entry::ContinuousRun run(account.Db(), kCheque);
    const entry::RunRows chosen = entry::ChooseRunRows(entry::RunRange::All, QStringLiteral("1"), QString::number(rows),
                                                       int32_t(records->RecordCount()), {});
    run.ComposeRows(*records, headers, chosen.offsets);
    printing::FrmPreview::Instance().RenderToPdf(account.Pdf());
    OurSeconds()[rows] = double(clock.elapsed()) / 1000;
    peak = std::max(peak, bench_printing::PeakMemoryMb());
  }
  state.counters["PeakRSS_MB"] = peak;
  state.counters["pages"] = rows;
  if (!replies.Requests().empty()) bench_support::Fail(state, replies.Requests()[0].prompt.toStdString().c_str());
  // A page a row, the last row's first field on the last page, and the PDF written.
  const printing::FrmPreview& preview = printing::FrmPreview::Instance();
  bool lastRow = false;
  for (const printing::DrawTextItem& item : preview.TextItems())
    if (item.PageNum == rows - 1 && item.Text == kFields[0] + QString::number(rows - 1)) lastRow = true;
  bench_support::Check(state, preview.PageCount == rows && lastRow && QFileInfo(account.Pdf()).size() > 0,
                       QStringLiteral("%1 pages composed for %2 rows").arg(preview.PageCount).arg(rows));
}
BENCHMARK(BM_ContinuousRunToPdf)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(1);

const QString kGlabelsBatch = QStringLiteral("/usr/bin/glabels-3-batch");

// The same cheque as a glabels document: the ten texts and the Code 128 where the template puts
// them (4 pixels a millimetre), merged from a CSV file of the same rows.
QString GlabelsDocument(const QString& csv) {
  QString objects;
  const auto millimetres = [](double pixels) { return QString::number(pixels / 4) + QStringLiteral("mm"); };
  const QString affine = QStringLiteral(R"( a0="1" a1="0" a2="0" a3="1" a4="0" a5="0")");
  for (int i = 0; i < kFields.size(); ++i)
    objects += QStringLiteral(R"(<Object-text x="%1" y="%2" w="%3" h="%4" lock_aspect_ratio="False" justify="Left" valign="Top" )"
                              R"(auto_shrink="False"%5><Span font_family="Sans" font_size="9" font_weight="Regular" font_italic="False" )"
                              R"(color="0x000000ff" line_spacing="1"><Field name="%6"/></Span></Object-text>)")
                   .arg(millimetres(20 + (i % 2) * 440), millimetres(20 + (i / 2) * 40), millimetres(400), millimetres(30), affine,
                        kFields[i]);
  objects += QStringLiteral(R"(<Object-barcode x="%1" y="%2" w="%3" h="%4" lock_aspect_ratio="False" backend="gnu-barcode" )"
                            R"(style="Code128" text="True" checksum="True" color="0x000000ff" field="条码"%5/>)")
                 .arg(millimetres(20), millimetres(230), millimetres(400), millimetres(80), affine);
  return QStringLiteral(R"(<?xml version="1.0"?>
<Glabels-document xmlns="http://glabels.org/xmlns/3.0/">
<Template brand="VantrelDesk" part="cheque" size="Other" width="240mm" height="80mm" description="cheque">
<Meta category="label"/>
<Label-rectangle id="0" width="240mm" height="80mm" round="0pt" x_waste="0pt" y_waste="0pt">
<Markup-margin size="0pt"/><Layout nx="1" ny="1" x0="0pt" y0="0pt" dx="240mm" dy="80mm"/>
</Label-rectangle>
</Template>
<Objects id="0" rotate="False">%1</Objects>
<Merge type="Text/Comma/Line1Keys" src="%2"/>
</Glabels-document>
)")
      .arg(objects, csv);
}

// A process's own peak of resident memory, read while it runs (its ru_maxrss would carry the
// benchmark's peak from before the exec); 0 once it has ended.
double ProcessPeakMb(qint64 pid) {
  QFile status(QStringLiteral("/proc/%1/status").arg(pid));
  if (!status.open(QIODevice::ReadOnly)) return 0;
  for (const QByteArray& line : status.readAll().split('\n'))
    if (line.startsWith("VmHWM:")) return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
  return 0;
}

// glabels-3-batch merging the same batch rows, read from the batch table into its CSV file, to one
// PDF: time (wall, its start included), its peak memory, and our run's time over its.
void BM_Glabels3BatchToPdf(benchmark::State& state) {
  const int rows = int(state.range(0));
  if (!QFileInfo(kGlabelsBatch).isExecutable()) {
    bench_support::Fail(state, "glabels-3-batch is not installed (Debian package glabels)");
    return;
  }
  BatchCheque account(rows);
  QTemporaryDir dir;
  const QString csv = dir.filePath(QStringLiteral("rows.csv")), document = dir.filePath(QStringLiteral("cheque.glabels"));
  {
    QStringList lines{(kFields + QStringList{QStringLiteral("条码")}).join(QLatin1Char(','))};
    const auto records = account.Db().Execute(QStringLiteral("SELECT * FROM ") + library::BatchTable(kCheque) + QStringLiteral(" ORDER BY ID"));
    for (; !records->Eof(); records->MoveNext()) {
      QStringList values;
      for (const QString& field : kFields + QStringList{QStringLiteral("条码")}) values << records->Fields().Item(field).Value().toString();
      lines << values.join(QLatin1Char(','));
    }
    QFile file(csv);
    file.open(QIODevice::WriteOnly);
    file.write(lines.join(QLatin1Char('\n')).toUtf8() + '\n');
    QFile glabels(document);
    glabels.open(QIODevice::WriteOnly);
    glabels.write(GlabelsDocument(csv).toUtf8());
  }
  double peak = 0, seconds = 0;
  for (auto _ : state) {
    QProcess batch;
    QElapsedTimer clock;
    clock.start();
    batch.start(kGlabelsBatch, {QStringLiteral("-o"), dir.filePath(QStringLiteral("glabels.pdf")), document});
    if (!batch.waitForStarted(10000)) {
      bench_support::Fail(state, "glabels-3-batch did not start");
      return;
    }
    while (!batch.waitForFinished(10)) peak = std::max(peak, ProcessPeakMb(batch.processId()));
    seconds = double(clock.elapsed()) / 1000;
    if (batch.exitCode() != 0 || !QFileInfo(dir.filePath(QStringLiteral("glabels.pdf"))).size()) {
      bench_support::Fail(state, "glabels-3-batch did not write its PDF");
      return;
    }
  }
  state.counters["PeakRSS_MB"] = peak;
  state.counters["pages"] = rows;
  if (const auto ours = OurSeconds().find(rows); ours != OurSeconds().end() && seconds > 0)
    state.counters["ours_over_glabels"] = ours->second / seconds;
}
BENCHMARK(BM_Glabels3BatchToPdf)->Arg(1000)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
