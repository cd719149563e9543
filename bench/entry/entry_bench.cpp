// Bill entry's speed: loading a 300-element template with its first-show set-up; the template
// formula over 300 elements and over a 50 × 20 grid; MyCode on a 2,000-line script; Save into
// an empty stored-bill table and into one of 100,000 bills; opening a drop-down linked to a
// data table of 10,000 rows.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>
#include <functional>
#include "../support/bench_checks.h"
#include "../support/bench_window.h"

#include "entry/bill_entry_opener.h"
#include "elements/grid/grid_element.h"
#include "entry/bill_entry_window.h"
#include "frame/account_schema.h"
#include "frame/mdi_frame.h"
#include "library/field_values.h"
#include "library/library_sql.h"
#include "platform/data/connection.h"
#include "platform/data/connection_string.h"
#include "platform/data/database_file.h"
#include "platform/data/recordset.h"
#include "platform/data/sql_quote.h"
#include "platform/ui/scripted_replies.h"
#include "template/model/new_element.h"
#include "template/model/query_columns.h"

namespace {

using automation::Variant;

// One account set for every benchmark: templates are added as the benchmarks ask for them.
class Account {
 public:
  // The account set, its connection and the main window are made on the first call, by whichever
  // benchmark asks first, and kept until the program ends. Later benchmarks therefore share one
  // database, so each template name may be added only once.
  static Account& Get() {
    static Account account;
    return account;
  }
  data::Connection& Db() { return *db_; }

  // A blank-page template whose elements are `count` rows cycling through `kinds`.
  void AddTemplate(const QString& name, const QStringList& kinds, int count, const QString& formula = QString()) {
    // Both texts go in through one two-argument arg call, so a percent sign inside the name or
    // formula is not taken for a placeholder. SqlText turns them into SQL literals, which matters
    // for formulas that contain quotes.
    db_->Execute(QStringLiteral("INSERT INTO 票据模板表 (票据种类, 票据模板名称, 空白背景, 页宽, 页高, 模板公式) VALUES ('常用票据', %1, -1, 250, 200, %2)")
                     .arg(data::SqlText(name), data::SqlText(formula)));
    // The template's query tables come first, because the loop below adds columns for its
    // elements.
    for (const QString& statement : template_model::CreateQueryTableStatements(name)) db_->Execute(statement);
    // One transaction spans all the elements, so the set-up does not pay for a commit on each row.
    db_->BeginTrans();
    for (int i = 0; i < count; ++i) {
      // The number in an element's name is its place among all the elements, not among those of
      // its kind. With the kinds 编辑框, 金额明细, 标签 the names run 编辑框0, 金额明细1, 标签2, 编辑框3, and the
      // formulas below rely on this.
      const QString kind = kinds[i % kinds.size()];
      const QPoint at(5 + (i % 10) * 95, 5 + (i / 10) * 25);
      const template_model::ElementRow row = template_model::NewElementRow(name, kind + QString::number(i), kind, at, at + QPoint(90, 22), {i, i});
      library::FieldValues values;
      // Columns and values are parallel lists: the value at index c belongs to the column at index
      // c.
      for (size_t c = 0; c < row.Values().size(); ++c) values.Set(row.Columns()[int(c)], row.Values()[c]);
      library::AppendRow(*db_, QStringLiteral("模板明细表"), values);
      const QString column = template_model::AddQueryColumnStatement(template_model::kRecordPrefix, name, row);
      // An element can yield an empty statement, and then there is nothing to execute for it.
      if (!column.isEmpty()) db_->Execute(column);
    }
    db_->CommitTrans();
  }

 private:
  // Private, so that Get holds the only instance. The set must exist before the connection opens
  // on it, and the main window is then shown on the same connection string.
  Account() {
    const QString path = dir_.filePath(QStringLiteral("账套.P16"));
    frame::CreateFirstAccountSet(path);
    const QString conStr = data::ComposeConnectionString(path, QString::fromLatin1(data::kAccountSetPassword));
    db_ = data::OpenConnection(conStr);
    bench_support::ShowMainWindowOn(conStr, 1280, 900);
  }
  // Declared before the connection, so it is destroyed after it: this object lets go of the
  // database before the folder holding the file is removed.
  QTemporaryDir dir_;
  std::shared_ptr<data::Connection> db_;
};

// Thirteen kinds. Over 300 elements the cycle runs 23 times and one more, so 编辑框 comes 24 times
// and each other kind 23 times.
const QStringList& EveryKind() {
  static const QStringList kinds{QStringLiteral("编辑框"), QStringLiteral("标签"), QStringLiteral("日期"), QStringLiteral("下拉框"),
                                 QStringLiteral("金额明细"), QStringLiteral("间隔框"), QStringLiteral("检查框"), QStringLiteral("二维码"),
                                 QStringLiteral("直线"), QStringLiteral("矩形"), QStringLiteral("按钮"), QStringLiteral("表格"),
                                 QStringLiteral("图片")};
  return kinds;
}

// Deletes the window through its parent widget when it has one, since a Qt parent deletes its
// children and would otherwise be left behind empty. The caller's pointer is dead afterwards. The
// event loop then runs once to handle what the closing has posted.
void Close(entry::Frm票据打印_票据打印* window) {
  delete (window->parentWidget() ? window->parentWidget() : window);
  QApplication::processEvents();
}

// Returns the bill window already open if it shows this template, else opens one. The framework
// calls a benchmark several times while it settles the iteration count, and this keeps those calls
// from loading the template again. Values left by an earlier call stay in the window, so callers
// set their inputs each time.
entry::Frm票据打印_票据打印* OpenOnce(const QString& name) {
  entry::Frm票据打印_票据打印* window = entry::SharedBillEntry();
  if (window && window->TemplateName() == name) return window;
  return entry::OpenBillEntry(QStringLiteral("票据打印 - ") + name);
}

void BM_LoadAndSetUp300(benchmark::State& state) {
  // AddTemplate returns nothing, so the comma expression supplies the value for a static, whose
  // initialiser runs once however often the framework calls this function.
  static const bool added = (Account::Get().AddTemplate(QStringLiteral("三百"), EveryKind(), 300), true);
  benchmark::DoNotOptimize(added);
  ui::ScriptedReplies quiet;
  for (auto _ : state) {
    entry::Frm票据打印_票据打印* window = entry::OpenBillEntry(QStringLiteral("票据打印 - 三百"));
    state.PauseTiming();
    // Read before Close, which deletes the window. The check and the closing stay outside the
    // measured time, and the closing makes the next iteration load the template from the start.
    const bool opened = window->SetUp() && window->Controls().size() == 300;
    Close(window);
    state.ResumeTiming();
    if (!bench_support::Check(state, opened, QStringLiteral("the template did not open with its 300 elements"))) break;
  }
}
BENCHMARK(BM_LoadAndSetUp300)->Unit(benchmark::kMillisecond);

// Reads the element's Value property by name, as text. The element must be one of the open
// template's, named by kind and index.
QString ValueOf(entry::Frm票据打印_票据打印* window, const QString& element) {
  return window->ElementControl(element)->Get(QStringLiteral("Value")).toString();
}
void SetValue(entry::Frm票据打印_票据打印* window, const QString& element, const QString& value) {
  window->ElementControl(element)->Let(QStringLiteral("Value"), Variant(value));
}

// Runs the bill's formula once untimed and checks what it filled in (`check`: "" when right, else
// what is wrong), then times it; a formula that fails (its message box) fails the benchmark.
void TimeFormula(benchmark::State& state, entry::Frm票据打印_票据打印* window, const std::function<QString()>& check) {
  window->RunFormula();
  const QString wrong = check();
  if (!bench_support::Check(state, wrong.isEmpty(), wrong)) return;
  // The formula runs over its own earlier results here, so it must give the same values each time;
  // the check after the loop confirms that.
  for (auto _ : state) window->RunFormula();
  bench_support::Check(state, check().isEmpty(), QStringLiteral("the formula's result changed while timed"));
}

void BM_RunFormula300(benchmark::State& state) {
  // Two assignments in a bill of 300 elements. With three kinds in turn, indexes 0, 3 and 6 are
  // 编辑框, 1 is 金额明细 and 2 is 标签. Multiplication binds tighter than &, so 12.34 gives 24.68 and then
  // 24.68元.
  static const bool added =
      (Account::Get().AddTemplate(QStringLiteral("公式三百"), {QStringLiteral("编辑框"), QStringLiteral("金额明细"), QStringLiteral("标签")}, 300,
                                  QStringLiteral("[编辑框0]=[金额明细1] * 2 & \"元\"\n[标签2]=[编辑框3] & [编辑框6]")),
       true);
  benchmark::DoNotOptimize(added);
  ui::ScriptedReplies quiet;
  entry::Frm票据打印_票据打印* window = OpenOnce(QStringLiteral("公式三百"));
  SetValue(window, QStringLiteral("金额明细1"), QStringLiteral("12.34"));
  SetValue(window, QStringLiteral("编辑框3"), QStringLiteral("华东"));
  SetValue(window, QStringLiteral("编辑框6"), QStringLiteral("五金"));
  TimeFormula(state, window, [window] {
    const QString doubled = ValueOf(window, QStringLiteral("编辑框0")), joined = ValueOf(window, QStringLiteral("标签2"));
    return doubled == QStringLiteral("24.68元") && joined == QStringLiteral("华东五金")
               ? QString()
               : QStringLiteral("12.34 × 2 gave \"%1\" (not 24.68元), 华东 & 五金 gave \"%2\"").arg(doubled, joined);
  });
}
BENCHMARK(BM_RunFormula300)->Unit(benchmark::kMicrosecond);

// The bill's grid `grid`, laid out in rows × cols.
elements::SGrid* LayOutGrid(entry::Frm票据打印_票据打印* window, const QString& grid, int rows, int cols) {
  auto* element = dynamic_cast<elements::SGrid*>(window->ElementControl(grid));
  element->SetRows(rows);
  element->SetCols(cols);
  return element;
}

void BM_RunFormulaGrid50x20(benchmark::State& state) {
  static const bool added =
      (Account::Get().AddTemplate(QStringLiteral("表格公式"), {QStringLiteral("表格")}, 1, QStringLiteral("[表格0.(1,1)]=[表格0.(50,2)] & \"\"")), true);
  benchmark::DoNotOptimize(added);
  ui::ScriptedReplies quiet;
  entry::Frm票据打印_票据打印* window = OpenOnce(QStringLiteral("表格公式"));
  elements::SGrid* grid = LayOutGrid(window, QStringLiteral("表格0"), 50, 20);
  // Rows and columns count from 1 here as in the formula, so this fills the very cell the formula
  // reads as (50,2), on the last line. The check finds it again in (1,1).
  grid->SetCellValue(50, 2, QStringLiteral("末行"));
  TimeFormula(state, window, [grid] {
    const QString first = grid->CellValue(1, 1);
    return first == QStringLiteral("末行") ? QString() : QStringLiteral("line 1 took \"%1\", not line 50's 末行").arg(first);
  });
}
BENCHMARK(BM_RunFormulaGrid50x20)->Unit(benchmark::kMicrosecond);

// A receipt's formula over its 50 lines: each line's amount its quantity times its price, and the
// total their sum, in a grid whose columns show two places. Line n sells n pieces at 2.50, so
// the total is 1,275 pieces at 2.50: 3187.50.
void BM_RunFormula50Lines(benchmark::State& state) {
  // Writes one product line for each row, then the total as a last line, since it reads the
  // amounts in column 4 that the products fill. The total starts from 0 so that every row can
  // append its term with a plus sign. Row 1 gives [表格1.(1,4)]=[表格1.(1,2)]*[表格1.(1,3)]. The grid is
  // the template's second element, hence 表格1.
  static const bool added = [] {
    QString formula, total = QStringLiteral("[编辑框0]=0");
    for (int r = 1; r <= 50; ++r) {
      formula += QStringLiteral("[表格1.(%1,4)]=[表格1.(%1,2)]*[表格1.(%1,3)]\r\n").arg(r);
      total += QStringLiteral("+[表格1.(%1,4)]").arg(r);
    }
    Account::Get().AddTemplate(QStringLiteral("五十行"), {QStringLiteral("编辑框"), QStringLiteral("表格")}, 2, formula + total);
    return true;
  }();
  benchmark::DoNotOptimize(added);
  ui::ScriptedReplies quiet;
  entry::Frm票据打印_票据打印* window = OpenOnce(QStringLiteral("五十行"));
  elements::SGrid* grid = LayOutGrid(window, QStringLiteral("表格1"), 50, 4);
  for (int r = 1; r <= 50; ++r) {
    grid->SetCellValue(r, 1, QStringLiteral("货品%1").arg(r));
    grid->SetCellValue(r, 2, QString::number(r));
    grid->SetCellValue(r, 3, QStringLiteral("2.50"));
  }
  TimeFormula(state, window, [window, grid] {
    const QString total = ValueOf(window, QStringLiteral("编辑框0")), last = grid->CellValue(50, 4);
    return total.toDouble() == 3187.5 && last.toDouble() == 125
               ? QString()
               : QStringLiteral("the 50 lines' total is \"%1\" (not 3187.50), line 50's amount \"%2\" (not 125.00)").arg(total, last);
  });
}
BENCHMARK(BM_RunFormula50Lines)->Unit(benchmark::kMicrosecond);

void BM_MyCode2000Lines(benchmark::State& state) {
  static const bool added = (Account::Get().AddTemplate(QStringLiteral("脚本"), {QStringLiteral("编辑框")}, 1), true);
  benchmark::DoNotOptimize(added);
  entry::Frm票据打印_票据打印* window = OpenOnce(QStringLiteral("脚本"));
  QString code = QStringLiteral("Sub BeforeSave()\r\n");
  // With the Sub line, the closing test and End Sub, these 1,997 assignments make 2,000 lines.
  // They use fifty variables over and over; the last, i = 1996, sets x46 to 47, which is what the
  // closing test looks for.
  for (int i = 0; i < 1997; ++i) code += QStringLiteral("  x%1 = %1 + 1\r\n").arg(i % 50);
  // The last line says the procedure ran to its end: MyCode answers True (as after a cancel).
  code += QStringLiteral("  My.CancelCode = (x46 = 47)\r\nEnd Sub");
  if (!bench_support::Check(state, window->MyCode(code, QStringLiteral("BeforeSave")), QStringLiteral("BeforeSave did not run its 2,000 lines")))
    return;
  for (auto _ : state) benchmark::DoNotOptimize(window->MyCode(code, QStringLiteral("BeforeSave")));
}
BENCHMARK(BM_MyCode2000Lines)->Unit(benchmark::kMicrosecond);

// Save of a 20-element bill into a table that holds state.range(0) bills already.
void BM_Save(benchmark::State& state) {
  // Each size has its own template and table, 存0 and 存100000, so the saves of one do not fill the
  // other.
  const QString name = QStringLiteral("存%1").arg(state.range(0));
  static QStringList made;  // the framework calls a benchmark more than once
  // A list rather than a static flag, because this one function serves both sizes and each needs
  // its own set-up.
  if (!made.contains(name)) {
    made << name;
    Account::Get().AddTemplate(name, {QStringLiteral("编辑框"), QStringLiteral("金额明细"), QStringLiteral("日期")}, 20);
    data::Connection& db = Account::Get().Db();
    db.BeginTrans();
    for (long i = 0; i < state.range(0); ++i)
      db.Execute(QStringLiteral("INSERT INTO [票据查询_%1] (编辑框0, 金额明细1) VALUES ('NO%2', %2)").arg(name).arg(i));
    db.CommitTrans();
  }
  ui::ScriptedReplies quiet;
  entry::Frm票据打印_票据打印* window = OpenOnce(name);
  // Counts only the bills saved here: the ones stored beforehand are numbered NO0, NO1 and so on,
  // never 新. Bills from earlier calls remain in the table, so the count before the loop is
  // subtracted at the end.
  const auto stored = [&] {
    return Account::Get().Db().Execute(QStringLiteral("SELECT COUNT(*) FROM [票据查询_%1] WHERE 编辑框0='新'").arg(name))->Fields().Item(0).Value().toLong();
  };
  const long before = stored();
  long saves = 0;
  for (auto _ : state) {
    // A bill is stored once: each save is of a new bill with its own number.
    state.PauseTiming();
    window->NewBill();
    SetValue(window, QStringLiteral("编辑框0"), QStringLiteral("新"));
    state.ResumeTiming();
    if (!bench_support::Check(state, window->Save(), QStringLiteral("the bill was not saved"))) break;
    ++saves;
  }
  bench_support::CheckEqual(state, stored() - before, saves, QStringLiteral("new bills in the table"));
  // The next call, or the other size, then starts with a freshly opened window.
  Close(window);
}
BENCHMARK(BM_Save)->Arg(0)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_DropDownOpen10000(benchmark::State& state) {
  data::Connection& db = Account::Get().Db();
  // Runs once per process, as the table can be created only once. The data table is made, listed
  // in 资料总表 and filled, and the template's drop-down is linked to it by the UPDATE, all before the
  // window opens.
  static const bool added = [&] {
    db.Execute(QStringLiteral("CREATE TABLE [资料表_客户] (ID AUTOINCREMENT, 名称 TEXT(255), PRIMARY KEY (ID))"));
    db.Execute(QStringLiteral("INSERT INTO 资料总表 (表名, 列名) VALUES ('客户', '名称')"));
    db.BeginTrans();
    for (int i = 0; i < 10000; ++i) db.Execute(QStringLiteral("INSERT INTO [资料表_客户] (名称) VALUES ('客户%1')").arg(i));
    db.CommitTrans();
    Account::Get().AddTemplate(QStringLiteral("下拉"), {QStringLiteral("下拉框")}, 1);
    db.Execute(QStringLiteral("UPDATE 模板明细表 SET 关联表名='客户', 关联列名='名称', MT1='0', MT2='1' WHERE 票据模板名称='下拉'"));
    return true;
  }();
  benchmark::DoNotOptimize(added);
  entry::Frm票据打印_票据打印* window = OpenOnce(QStringLiteral("下拉"));
  auto* combo = dynamic_cast<automation::Object*>(window->Control(QStringLiteral("下拉框0_Name")));
  // Raises the control's own event, so the time covers what its handlers do on opening, without a
  // mouse or a visible list.
  for (auto _ : state) combo->RaiseEvent(QStringLiteral("DropDownOpen"));
  // Exactly 10,000 after many openings also shows that each opening replaces the list: if items
  // were appended, a second opening would already give 20,000.
  bench_support::CheckEqual(state, combo->Get(QStringLiteral("ListCount")).toLong(), 10000, QStringLiteral("the drop-down's items"));
}
BENCHMARK(BM_DropDownOpen10000)->Unit(benchmark::kMillisecond);

}  // namespace
