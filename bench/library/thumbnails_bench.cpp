// Loading the thumbnails of a folder of 200 templates, each with its own embedded picture:
// cold (every picture decoded and scaled) and cached (a reload or a resize draws from the cache).

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include "../support/bench_checks.h"
#include "frame/account_schema.h"
#include "library/thumbnail_surface.h"
#include "frame/mdi_frame.h"
#include "library/field_values.h"
#include "library/library_sql.h"
#include "library/main_frm.h"
#include "platform/data/connection.h"
#include "platform/data/connection_string.h"
#include "platform/data/database_file.h"
#include "platform/data/sqlite_values.h"
#include "platform/graphics/picture_cache.h"

namespace {

constexpr int kTemplates = 200;

struct Library;
Library& Shared();

// An account set whose first folder holds kTemplates templates with distinct 800 × 400 pictures.
struct Library {
  QTemporaryDir dir;
  QString path = QDir(dir.path()).filePath(QStringLiteral("bench.P16"));
  std::unique_ptr<library::MainFrm> main;

  Library() {
    frame::CreateFirstAccountSet(path);
    const QString conStr = data::ComposeConnectionString(path, QString::fromLatin1(data::kAccountSetPassword));
    const auto db = data::OpenConnection(conStr);
    library::Transaction transaction(*db);
    for (int i = 0; i < kTemplates; ++i) {
      QImage picture(800, 400, QImage::Format_RGB32);
      picture.fill(QColor::fromHsv(i * 7 % 360, 60, 240));
      QPainter(&picture).drawText(picture.rect(), Qt::AlignCenter, QString::number(i));
      library::FieldValues row;
      row.Set(QStringLiteral("票据种类"), automation::Variant(QStringLiteral("常用票据")));
      row.Set(QStringLiteral("票据模板名称"), automation::Variant(QStringLiteral("模板%1").arg(i, 3, 10, QLatin1Char('0'))));
      row.Set(QStringLiteral("背景图片"), data::BytesToVariant(graphics::EncodeJpeg(picture)));
      library::AppendRow(*db, QStringLiteral("票据模板表"), row);
    }
    transaction.Commit();
    db->Close();
    frame::MDIFrm& frame = frame::MDIFrm::Instance();
    frame.ConStr = conStr;
    frame.SetPaneText(frame::kUserPane, QStringLiteral("系统管理员"));
    main = std::make_unique<library::MainFrm>(frame);
    main->resize(1280, 900);
    main->show();  // a hidden window would put its resizes off until shown
    // The window goes while the application still stands: this object, a static, outlives it.
    qAddPostRoutine([] { Shared().main.reset(); });
  }
};

Library& Shared() {
  static Library library;
  return library;
}

// The folder's 200 templates were listed and every stored picture drawn.
void CheckShown(benchmark::State& state) {
  const library::MainFrm& main = *Shared().main;
  bench_support::Check(state, main.TemplateCount == kTemplates && main.DrawPic->PendingPictures() == 0,
                       QStringLiteral("%1 templates listed, %2 pictures waiting").arg(main.TemplateCount).arg(main.DrawPic->PendingPictures()));
}

void BM_LoadThumbnailsCold(benchmark::State& state) {
  Library& lib = Shared();
  for (auto _ : state) {
    graphics::PictureCache::Instance().Clear();
    lib.main->LoadTemplates(QStringLiteral("常用票据"), QString());
  }
  state.SetItemsProcessed(state.iterations() * kTemplates);
  CheckShown(state);
}
BENCHMARK(BM_LoadThumbnailsCold)->Unit(benchmark::kMillisecond);

void BM_LoadThumbnailsCached(benchmark::State& state) {
  Library& lib = Shared();
  lib.main->LoadTemplates(QStringLiteral("常用票据"), QString());
  for (auto _ : state) lib.main->LoadTemplates(QStringLiteral("常用票据"), QString());
  state.SetItemsProcessed(state.iterations() * kTemplates);
  CheckShown(state);
}
BENCHMARK(BM_LoadThumbnailsCached)->Unit(benchmark::kMillisecond);

// A resize lays the thumbnails out for the new width: the pictures are scaled anew, not decoded.
void BM_RelayoutOnResize(benchmark::State& state) {
  Library& lib = Shared();
  lib.main->LoadTemplates(QStringLiteral("常用票据"), QString());
  int step = 0;
  for (auto _ : state) {
    lib.main->resize(1280 + (++step % 2) * 200, 900);
    QApplication::processEvents();
  }
  state.SetItemsProcessed(state.iterations() * kTemplates);
  CheckShown(state);
}
BENCHMARK(BM_RelayoutOnResize)->Unit(benchmark::kMillisecond);

}  // namespace
