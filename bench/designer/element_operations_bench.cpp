// The designer's operations over a template of 300 text boxes on a blank A4 page: smart
// positioning of every element (全部智能定位), equal horizontal spacing of all 300, and pasting
// 100 selected elements.

#include "../support/bench_checks.h"
#include <benchmark/benchmark.h>

#include <QRegularExpression>
#include <QTemporaryDir>

#include "designer/window/designer_window.h"
#include "frame/account_schema.h"
#include "frame/mdi_frame.h"
#include "library/library_sql.h"
#include "platform/data/connection.h"
#include "platform/data/connection_string.h"
#include "platform/data/database_file.h"
#include "template/controls/element_builder.h"
#include "platform/data/recordset.h"
#include "template/model/new_element.h"
#include "template/model/query_columns.h"

namespace {

// Paste100 relies on this number: the stored boxes are named 编辑框0 to 编辑框299, so a name numbered
// 300 or higher belongs to a pasted element.
constexpr int kElements = 300;

// An account set with the template 基准 of 300 stored text boxes, and its designer open.
class Fixture {
public:
  Fixture() {
    template_controls::RegisterElementClasses();
    const QString path = dir_.filePath(QStringLiteral("账套.P16"));
    frame::CreateFirstAccountSet(path);
    const QString conStr = data::ComposeConnectionString(path, QString::fromLatin1(data::kAccountSetPassword));
    const auto account = data::OpenConnection(conStr);
    {
      // The block ends the transaction and drops the recordset before the designer opens the same
      // account set.
      library::Transaction transaction(*account);
      account->Execute(QStringLiteral("INSERT INTO 票据模板表 (票据种类,票据模板名称,空白背景,嵌入,页宽,页高,缩放背景,像素宽,像素高,背景颜色) "
                                      "VALUES ('常用票据','基准',True,False,210,297,100,0,0,16777215)"));
      for (const QString& sql : template_model::CreateQueryTableStatements(QStringLiteral("基准"))) account->Execute(sql);
      const auto rows = data::Recordset::Create();
      // The condition 1=0 matches no row: the recordset brings only the columns, and the new rows
      // wait in it until UpdateBatch writes them together.
      rows->Open(QStringLiteral("SELECT * FROM 模板明细表 WHERE 1=0"), account, data::adOpenStatic, data::adLockBatchOptimistic);
      for (int i = 0; i < kElements; ++i) {
        // Boxes of 70 × 30 on a pitch of 80 × 36 leave gaps of 10 and 6 pixels. The last one ends
        // at (794, 1078), inside the 840 × 1188 pixels of an A4 page at 4 pixels a millimetre.
        const QPoint at(4 + (i % 10) * 80, 4 + (i / 10) * 36);
        const auto row = template_model::NewElementRow(QStringLiteral("基准"), QStringLiteral("编辑框%1").arg(i),
                                                       QStringLiteral("编辑框"), at, at + QPoint(70, 30), {i, i});
        rows->AddNew();
        // Empty values are skipped, so those columns are not assigned an empty string.
        for (const QString& column : row.Columns())
          if (!row.Value(column).isEmpty()) (*rows)(column) = row.Value(column);
        rows->Update();
      }
      rows->UpdateBatch();
      transaction.Commit();
    }
    frame::MDIFrm::Instance().ConStr = conStr;
    frame::MDIFrm::Instance().resize(1280, 900);
    frame::MDIFrm::Instance().show();
    window = designer::OpenDesigner(QStringLiteral("票据设计 - 基准"));
    if (window->CtlCount() != kElements) std::abort();  // the elements are built when the window shows
  }
  ~Fixture() {
    // The designer goes before the frame, and both before dir_, whose destructor runs after this
    // body and removes the folder. Each benchmark call makes its own Fixture, so the next one has
    // to start with a new frame.
    delete designer::CurrentDesigner();
    frame::MDIFrm::Destroy();
  }
  void SelectFirst(int count) {
    // Element 0 gets 0 whatever the count is, the following ones up to count get 1, the rest -1.
    for (int i = 0; i < window->CtlCount(); ++i) window->CtlList[size_t(i)].SelState = int16_t(i == 0 ? 0 : i < count ? 1 : -1);
  }

  QTemporaryDir dir_;
  designer::Frm票据打印_票据设计* window = nullptr;
};

void BM_SmartPositionAll300(benchmark::State& state) {
  Fixture f;
  for (auto _ : state) f.window->SmartPositionEntries(true);
  state.SetItemsProcessed(state.iterations() * kElements);
  // The first element, 70 × 30 pixels on a blank page (4 pixels a millimetre), prints 17.5 × 7.5 mm.
  f.window->rsctl->MoveFirst();
  const double width = (*f.window->rsctl)(QStringLiteral("p宽度")).Value().toDouble(), height = (*f.window->rsctl)(QStringLiteral("p高度")).Value().toDouble();
  bench_support::Check(state, width == 17.5 && height == 7.5, QStringLiteral("the first element prints %1 × %2 mm").arg(width).arg(height));
}
BENCHMARK(BM_SmartPositionAll300)->Unit(benchmark::kMillisecond);

void BM_EqualSpacing300(benchmark::State& state) {
  Fixture f;
  f.SelectFirst(kElements);
  // From the second iteration on, the boxes are already spaced by the one before; the selection
  // made above serves all iterations.
  for (auto _ : state) f.window->LayoutCommands(QStringLiteral("水平间距"));
  state.SetItemsProcessed(state.iterations() * kElements);
  bench_support::CheckEqual(state, f.window->CtlCount(), kElements, QStringLiteral("elements after the spacing"));
}
BENCHMARK(BM_EqualSpacing300)->Unit(benchmark::kMillisecond);

void BM_Paste100(benchmark::State& state) {
  Fixture f;
  // Set directly, as no copy command is run here; PasteElements then works from the selection made
  // in each iteration.
  f.window->CopyFlag = true;
  for (auto _ : state) {
    state.PauseTiming();
    // The reset runs in a fixed order: drop the pending rows of the previous paste, delete their
    // controls, rebuild the list from what is left, and only then select, because the selection is
    // written into the list's entries.
    f.window->rsctl->CancelBatch();
    // Three digits starting with 3 to 9 match 编辑框300 to 编辑框999, so 编辑框0 to 编辑框299 stay. In the
    // first iteration nothing matches.
    qDeleteAll(f.window->BackPic->findChildren<QWidget*>(QRegularExpression(QStringLiteral("^编辑框[3-9]\\d\\d_Name$"))));
    f.window->LoadCtlList();
    f.SelectFirst(100);
    state.ResumeTiming();
    f.window->PasteElements();
  }
  state.SetItemsProcessed(state.iterations() * 100);
  // The last paste is still in place, hence 400. Without the reset, each iteration would add
  // another 100.
  bench_support::CheckEqual(state, f.window->CtlCount(), kElements + 100, QStringLiteral("elements after pasting 100"));
}
BENCHMARK(BM_Paste100)->Unit(benchmark::kMillisecond);

}  // namespace
