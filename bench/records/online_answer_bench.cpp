// The online library's answer of 15,840 templates (a page of about 5 MB) shown in the online
// window: the page parsed, the list filled, laid out and painted once.

#include <benchmark/benchmark.h>

#include <QUrl>

#include "../support/bench_checks.h"
#include "platform/ui/spread_grid.h"
#include "records/online_result_page.h"
#include "records/online_templates_window.h"

namespace {

constexpr int kTemplates = 15840;

QString AnswerPage() {
  const auto anchored = [](const QString& field, const QString& value) {
    return QStringLiteral("<a name=\"%1B\"></a>%2<a name=\"%1E\"></a>").arg(field, value);
  };
  QString page = QStringLiteral("<html><body><table>");
  for (int i = 0; i < kTemplates; ++i) {
    page += QStringLiteral("<a name='分页符'></a><tr><td class=\"name\">") +
            anchored(QStringLiteral("模板名称"), QStringLiteral("增值税专用发票（第%1版）").arg(i)) +
            QStringLiteral("</td><td class=\"date\">") + anchored(QStringLiteral("更新时间"), QStringLiteral("2016-05-%1").arg(i % 28 + 1)) +
            QStringLiteral("</td><td class=\"size\">") + anchored(QStringLiteral("实际尺寸"), QStringLiteral("240×140毫米")) +
            QStringLiteral("</td><td class=\"link\">") +
            anchored(QStringLiteral("下载连接"), QStringLiteral("/upload/file/T16/%1.rar").arg(i)) +
            QStringLiteral("</td><td class=\"note\">上传者：某某公司财务部，适用于通用机打发票的套打，含二维码与大写金额</td></tr>\n");
  }
  return page + QStringLiteral("</table></body></html>");
}

void BM_OnlineAnswerShown(benchmark::State& state) {
  const QString page = AnswerPage();
  int rows = 0;
  for (auto _ : state) {
    // Not shown (showing starts a search); its list is painted as a shown one would be.
    records::Frm票据打印_在线模板 window;
    window.resize(900, 600);
    window.ShowTemplates(records::ParseResultPage(page, QUrl(QStringLiteral("http://127.0.0.1/findtmpEXE.php"))));
    benchmark::DoNotOptimize(window.fpSpread1->grab());
    rows = window.fpSpread1->MaxRows();
  }
  state.counters["rows"] = rows;
  state.counters["pageMB"] = double(page.toUtf8().size()) / (1024 * 1024);
  bench_support::CheckEqual(state, rows, kTemplates, QStringLiteral("templates listed"));
}
BENCHMARK(BM_OnlineAnswerShown)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
