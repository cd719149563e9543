// A 缩放 change in the designer as 模板属性 makes it: the template row takes the new zoom and its
// 40 element rows are laid at it, in one transaction, then the canvas shows the page again with
// its elements laid at the new scale (each kept where it lies on the page) and paints. The form is an A4 invoice scanned at 300 dpi (an embedded JPEG); the
// designer has one element picked, as after a click on it. The zoom goes 100 → 50 → 100 …, one
// change an iteration.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <cmath>
#include <string>

#include "designer/window/designer_window.h"
#include "elements/choice/choice_classes.h"
#include "elements/element_classes.h"
#include "elements/grid/grid_element.h"
#include "elements/picture/picture_element_classes.h"
#include "frame/account_schema.h"
#include "frame/mdi_frame.h"
#include "library/field_values.h"
#include "library/library_sql.h"
#include "platform/data/connection.h"
#include "platform/data/connection_string.h"
#include "platform/data/database_file.h"
#include "platform/data/recordset.h"
#include "../support/bench_window.h"
#include "../support/scanned_form.h"
#include "platform/data/sqlite_values.h"
#include "platform/ui/scripted_replies.h"
#include "template/model/new_element.h"
#include "template/model/query_columns.h"
#include "template/model/stored_canvas.h"
#include "template/model/template_row.h"

namespace {

constexpr int kDpi = 300;
const QString kName = QStringLiteral("发票300");

// The invoice's blank form as a scanner saves it: ruled lines on white, stating 300 dpi.
QByteArray Scan() {
  QImage page(int(210 / 25.4 * kDpi + 0.5), int(297 / 25.4 * kDpi + 0.5), QImage::Format_RGB32);
  page.fill(QColor(248, 248, 244));
  {
    QPainter p(&page);
    p.setPen(QPen(Qt::black, 3));
    const double mm = kDpi / 25.4;
    for (int row = 0; row <= 20; ++row) p.drawLine(QPointF(15 * mm, (60 + 10 * row) * mm), QPointF(195 * mm, (60 + 10 * row) * mm));
  }
  return bench_support::JpegScan(page, kDpi);
}

// Element i's kind, name and box in millimetres: five across, eight down.
QString KindOf(int i) {
  static const QString kinds[] = {QStringLiteral("编辑框"), QStringLiteral("标签"),   QStringLiteral("日期"),
                                  QStringLiteral("金额明细"), QStringLiteral("间隔框"), QStringLiteral("下拉框"),
                                  QStringLiteral("检查框"), QStringLiteral("表格")};
  return kinds[i % 8];
}
QString NameOf(int i) { return KindOf(i) + QString::number(i); }
QRectF BoxOf(int i) { return QRectF(15 + (i % 5) * 36, 60 + (i / 5) * 25, 32, 8); }

class Invoice {
public:
  Invoice() {
    bench_support::RegisterEveryElementClass();
    const QString path = dir_.filePath(QStringLiteral("账套.P16"));
    frame::CreateFirstAccountSet(path);
    const QString conStr = data::ComposeConnectionString(path, QString::fromLatin1(data::kAccountSetPassword));
    db_ = data::OpenConnection(conStr);
    frame::MDIFrm& frame = frame::MDIFrm::Instance();
    frame.ConStr = conStr;
    frame.SetPaneText(frame::kUserPane, QStringLiteral("系统管理员"));
    frame.resize(1280, 1024);
    frame.show();
    Add();
  }
  data::Connection& Db() { return *db_; }

private:
  void Add() {
    bench_support::AddScannedA4Template(db_, kName, Scan(), 100);
    const double k = kDpi / 25.4;  // canvas pixels a millimetre at 缩放 100
    for (int i = 0; i < 40; ++i) {
      const QRectF mm = BoxOf(i);
      const template_model::ElementRow element = template_model::NewElementRow(
          kName, NameOf(i), KindOf(i), {int(std::lround(mm.left() * k)), int(std::lround(mm.top() * k))},
          {int(std::lround(mm.right() * k)), int(std::lround(mm.bottom() * k))}, {i, i});
      library::FieldValues values;
      for (size_t c = 0; c < element.Values().size(); ++c) values.Set(element.Columns()[int(c)], element.Values()[c]);
      library::AppendRow(*db_, QStringLiteral("模板明细表"), values);
      const QString column = template_model::AddQueryColumnStatement(template_model::kRecordPrefix, kName, element);
      if (!column.isEmpty()) db_->Execute(column);
    }
  }

  QTemporaryDir dir_;
  std::shared_ptr<data::Connection> db_;
};

// The template row's zoom and its element rows laid at it, stored as 模板属性 stores them.
void StoreZoom(data::Connection& db, int zoom) {
  db.BeginTrans();
  const template_model::TemplateRow before = template_model::TemplateRow::Read(db, kName);
  db.Execute(QStringLiteral("UPDATE 票据模板表 SET 缩放背景=%1 WHERE 票据模板名称='%2'").arg(zoom).arg(kName));
  template_model::LayStoredElements(db, kName, before, template_model::TemplateRow::Read(db, kName));
  db.CommitTrans();
}

// The first element whose control does not lie at its box at `zoom` (within a pixel); "" when all do.
QString NotLaidAt(designer::Frm票据打印_票据设计& w, int zoom) {
  const double k = kDpi / 25.4 * zoom / 100;
  if (w.CtlCount() != 40) return QStringLiteral("%1 elements").arg(w.CtlCount());
  for (int i = 0; i < 40; ++i) {
    const QRectF mm = BoxOf(i);
    const QWidget* control = w.BackPic->findChild<QWidget*>(NameOf(i) + QStringLiteral("_Name"));
    if (!control) return NameOf(i) + QStringLiteral(" has no control");
    if (std::abs(control->x() - mm.left() * k) > 1 || std::abs(control->y() - mm.top() * k) > 1)
      return QStringLiteral("%1 at (%2, %3), its box at (%4, %5)")
          .arg(NameOf(i)).arg(control->x()).arg(control->y()).arg(mm.left() * k).arg(mm.top() * k);
  }
  return QString();
}

void BM_ZoomChange40ElementsOn300Dpi(benchmark::State& state) {
  static Invoice invoice;
  ui::ScriptedReplies quiet;
  // Each run opens the invoice as stored, at 100 (a run before closed without saving).
  StoreZoom(invoice.Db(), 100);
  designer::Frm票据打印_票据设计* w = designer::OpenDesigner(QStringLiteral("票据设计 - ") + kName);
  QApplication::processEvents();
  int zoom = 100;
  bool checked = false;
  for (auto _ : state) {
    state.PauseTiming();
    // One element picked, as the designer clicked it before opening 模板属性.
    for (designer::CtlEntry& e : w->CtlList) e.SelState = -1;
    w->CtlList[0].SelState = 0;
    w->ShowSelection();
    QApplication::processEvents();
    zoom = zoom == 100 ? 50 : 100;
    state.ResumeTiming();
    StoreZoom(invoice.Db(), zoom);
    w->ShowPageAgain();
    QApplication::processEvents();
    if (!checked) {
      state.PauseTiming();
      const QString wrong = NotLaidAt(*w, zoom);
      if (!wrong.isEmpty()) {
        static std::string message;
        message = ("not laid at the new zoom: " + wrong).toStdString();
        state.SkipWithError(message.c_str());
        break;
      }
      checked = true;
      state.ResumeTiming();
    }
  }
  delete (w->parentWidget() ? w->parentWidget() : w);
  QApplication::processEvents();
}
BENCHMARK(BM_ZoomChange40ElementsOn300Dpi)->Unit(benchmark::kMillisecond);

}  // namespace
