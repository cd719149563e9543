// The designer's speed: opening a template of 300 elements of every kind, from the opener's call
// to the first full paint of the window; one hit test over 300 entries; one drag step moving 100
// selected elements.

#include "../support/bench_checks.h"
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>
#include "../support/bench_window.h"

#include "designer/canvas/drag_step.h"
#include "designer/canvas/hit_test.h"
#include "designer/window/designer_window.h"
#include "elements/choice/choice_classes.h"
#include "elements/element_classes.h"
#include "elements/grid/grid_element.h"
#include "elements/picture/picture_element_classes.h"
#include "frame/account_schema.h"
#include "frame/mdi_frame.h"
#include "library/field_values.h"
#include "library/library_sql.h"
#include "library/sample_template.h"
#include "platform/data/connection.h"
#include "platform/data/connection_string.h"
#include "platform/data/database_file.h"
#include "template/model/new_element.h"
#include "template/model/query_columns.h"

namespace {

using automation::Variant;

// Both element layouts put ten across, so 300 makes thirty rows. BM_HitTest300 depends on that:
// its empty point at y = 1250 lies under the last row only while the list stays about this long,
// since a row with index 31 would start at 10 + 31 * 40 = 1250.
constexpr int kElements = 300;

// The order matters, because element i takes entry i % 13: 直线 is entry 8, so elements 8, 21, 34
// and so on are lines, while element 55 takes entry 3, a 下拉框. As 300 = 23 * 13 + 1, the first kind
// occurs 24 times and each other kind 23 times.
const QStringList& Kinds() {
  static const QStringList kinds{QStringLiteral("编辑框"), QStringLiteral("标签"), QStringLiteral("日期"), QStringLiteral("下拉框"),
                                 QStringLiteral("金额明细"), QStringLiteral("间隔框"), QStringLiteral("检查框"), QStringLiteral("二维码"),
                                 QStringLiteral("直线"), QStringLiteral("矩形"), QStringLiteral("按钮"), QStringLiteral("表格"),
                                 QStringLiteral("图片")};
  return kinds;
}

// An account set holding the sample cheque's page with 300 elements cycling through the kinds.
class ThreeHundredElements {
public:
  ThreeHundredElements() {
    // The classes are registered before a designer opens, because opening one has to create
    // controls of all thirteen kinds.
    bench_support::RegisterEveryElementClass();
    const QString path = dir_.filePath(QStringLiteral("账套.P16"));
    frame::CreateFirstAccountSet(path);
    conStr_ = data::ComposeConnectionString(path, QString::fromLatin1(data::kAccountSetPassword));
    const auto account = data::OpenConnection(conStr_);
    library::AddSampleTemplate(*account);
    // The cheque's page and background under another name, without its own elements.
    account->Execute(QStringLiteral("UPDATE 票据模板表 SET 票据模板名称='三百' WHERE 票据模板名称='银行支票'"));
    // Both names are listed, so the detail rows go whether or not they followed the rename above.
    // A row left over would push CtlCount() past kElements and fail the check in
    // BM_OpenDesigner300.
    account->Execute(QStringLiteral("DELETE FROM 模板明细表 WHERE 票据模板名称 IN ('三百', '银行支票')"));
    for (const QString& statement : template_model::CreateQueryTableStatements(QStringLiteral("三百"))) account->Execute(statement);
    for (int i = 0; i < kElements; ++i) {
      const QString kind = Kinds()[i % Kinds().size()];
      // Boxes are 90 × 9 on a pitch of 95 × 10, so neighbours never overlap. Element 299 starts at
      // (10 + 9 * 95, 10 + 29 * 10) = (865, 300) and ends at (955, 309).
      const QPoint at(10 + (i % 10) * 95, 10 + (i / 10) * 10);
      const template_model::ElementRow row =
          template_model::NewElementRow(QStringLiteral("三百"), kind + QString::number(i), kind, at, at + QPoint(90, 9), {i, i});
      library::FieldValues values;
      // Columns() and Values() run in parallel: value c belongs to column c.
      for (size_t c = 0; c < row.Values().size(); ++c) values.Set(row.Columns()[int(c)], row.Values()[c]);
      library::AppendRow(*account, QStringLiteral("模板明细表"), values);
    }
    account->Close();
    frame::MDIFrm& frame = frame::MDIFrm::Instance();
    // OpenDesigner is given only a caption, so the account set reaches it through the frame
    // singleton; this has to be set before the first opening.
    frame.ConStr = conStr_;
    frame.SetPaneText(frame::kUserPane, QStringLiteral("系统管理员"));
    frame.resize(1280, 900);
    frame.show();
  }

private:
  QTemporaryDir dir_;
  QString conStr_;
};

void BM_OpenDesigner300(benchmark::State& state) {
  // The library may call this function several times while it settles the iteration count; being
  // static, the account set is built once, outside the timed loop.
  static ThreeHundredElements account;
  for (auto _ : state) {
    designer::Frm票据打印_票据设计* w = designer::OpenDesigner(QStringLiteral("票据设计 - 三百"));
    QWidget* shown = w->parentWidget() ? w->parentWidget() : w;
    // grab() renders the widget at once into a pixmap, which puts the full paint inside the
    // measured time instead of leaving it to a later event.
    const QPixmap painted = shown->grab();
    benchmark::DoNotOptimize(painted.cacheKey());
    state.PauseTiming();
    if (w->CtlCount() != kElements) bench_support::Fail(state, "the template did not load whole");
    delete w;
    // Events left over from the deletion are handled while the clock stands still, so they don't
    // count towards the next opening.
    QApplication::processEvents();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_OpenDesigner300)->Unit(benchmark::kMillisecond);

// Answers for date and grid elements as a freshly made element holds them.
class FixedElements : public designer::CanvasElements {
public:
  // Three parts here, three entries in ColStyle() and the 3 of Cols() describe the same grid and
  // have to change together. The index is ignored, so each element gets the same answers.
  QString CtlSplit(int) const override { return QStringLiteral("60,60,60"); }
  int LabelWidth(int) const override { return 0; }
  QString DateType(int) const override { return QStringLiteral("0"); }
  QString ColStyle(int) const override { return QStringLiteral("1;1:60|2;1:60|3;1:60"); }
  int Cols(int) const override { return 3; }
  // Both setters drop what they are given, so the answers stay the same from one iteration to the
  // next.
  void SetCtlSplit(int, const QString&) override {}
  void SetColStyle(int, const QString&) override {}
};

designer::CtlList List(int selected) {
  designer::CtlList list;
  for (int i = 0; i < kElements; ++i) {
    designer::CtlEntry e;
    e.Name = QStringLiteral("元素%1_Name").arg(i);
    e.Kind = Kinds()[i % Kinds().size()];
    e.IsLine = e.Kind == QStringLiteral("直线");
    e.Left = int16_t(10 + (i % 10) * 95);
    e.Top = int16_t(10 + (i / 10) * 40);
    // For a line, Width and Height hold the x and y of its end point, not a size. Element 8 runs
    // from (770, 10) to (860, 10): Left 770, Width 860, and Height equal to Top makes it
    // horizontal.
    e.Width = int16_t(e.IsLine ? e.Left + 90 : 90);
    e.Height = int16_t(e.IsLine ? e.Top : 30);
    // The first selected entry gets 0, the other selected ones 1 and the rest -1. List(100) thus
    // gives one 0, 99 ones and 200 times -1.
    e.SelState = int16_t(i < selected ? (i == 0 ? 0 : 1) : -1);
    list.push_back(e);
  }
  return list;
}

// A pointer over empty canvas below every element: the whole list is walked.
void BM_HitTest300(benchmark::State& state) {
  const designer::CtlList list = List(kElements);
  FixedElements elements;
  for (auto _ : state) {
    const designer::HitResult r = designer::HitTest(list, elements, designer::drag::kArrow, -1, 500, 1250);
    benchmark::DoNotOptimize(r.curIndex);
  }
  // Nothing lies under the pointer there; the middle of element 55 names element 55.
  const int empty = designer::HitTest(list, elements, designer::drag::kArrow, -1, 500, 1250).curIndex;
  // Element 55 sits in column 5, row 5: Left 10 + 5 * 95 = 485, Top 10 + 5 * 40 = 210, size 90 ×
  // 30, so its middle is (530, 225).
  const int body = designer::HitTest(list, elements, designer::drag::kArrow, -1, 530, 225).curIndex;
  bench_support::Check(state, empty == -1 && body == 55, QStringLiteral("the pointer found %1 over empty canvas, %2 over element 55").arg(empty).arg(body));
}
BENCHMARK(BM_HitTest300);

void BM_DragStep100Selected(benchmark::State& state) {
  designer::CtlList list = List(100);
  FixedElements elements;
  int step = 0;
  for (auto _ : state) {
    // Steps alternate between +1 and -1, so the list ends at most one pixel from where it began.
    // DoDrag changes the list in place, and a constant direction would drift towards the limits of
    // the int16_t coordinates over many iterations.
    const int d = (step++ & 1) ? -1 : 1;
    const designer::DragStepResult r =
        designer::DoDrag(list, elements, {designer::drag::kMouseDrag, -1, 100, 100, 100 + d, 100 + d});
    benchmark::DoNotOptimize(r.modified);
  }
  // One step more moves the 100 selected elements a pixel right and down, and no other.
  designer::CtlList before = list;
  // The loop may have ended after an odd or an even number of steps, so the result is compared
  // with a copy taken just before this step and not with the original layout.
  const designer::DragStepResult r = designer::DoDrag(list, elements, {designer::drag::kMouseDrag, -1, 100, 100, 101, 101});
  int moved = 0, others = 0;
  for (size_t i = 0; i < list.size(); ++i) {
    const bool shifted = list[i].Left == before[i].Left + 1 && list[i].Top == before[i].Top + 1;
    if (i < 100 && shifted) ++moved;
    if (i >= 100 && (list[i].Left != before[i].Left || list[i].Top != before[i].Top)) ++others;
  }
  bench_support::Check(state, r.modified && moved == 100 && others == 0, QStringLiteral("%1 of 100 selected moved, %2 others").arg(moved).arg(others));
}
BENCHMARK(BM_DragStep100Selected);

}  // namespace
