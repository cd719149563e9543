#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include "../../support/bench_checks.h"
#include "elements/picture/draw_image.h"
#include "platform/graphics/picture_cache.h"
#include "platform/graphics/picture_header.h"

namespace {

// A 2000 x 1500 JPEG photo-like picture (gradients, so the decoder has real work).
QString MakeJpeg(const QTemporaryDir& folder)
{
    QImage picture(2000, 1500, QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(picture.scanLine(y));
        for (int x = 0; x < picture.width(); ++x)
            row[x] = qRgb((x * 255) / 2000, (y * 255) / 1500, ((x ^ y) & 0xFF));
    }
    const QString path = folder.path() + "/photo.jpg";
    picture.save(path, "JPEG", 90);
    return path;
}

// The photo fitted into the cell: drawn over the whole cell's width (4:3 into 4:3), its middle the
// photo's middle colour rather than the white the cell began with.
bool Drawn(benchmark::State& state, QImage& cell, const QString& path)
{
    cell.fill(Qt::white);
    QPainter painter(&cell);
    const std::optional<QRect> drawn = elements::DrawImageFile(painter, path, 0, 0, 160, 120, elements::ImageFit);
    painter.end();
    return bench_support::Check(state, drawn && drawn->width() == 160 && cell.pixel(80, 60) != qRgb(255, 255, 255),
                                QStringLiteral("the photo was not drawn into the cell"));
}

// Drawing into a 160 x 120 thumbnail cell, fitted (mode 0), with every decode done afresh.
void ThumbnailCold(benchmark::State& state)
{
    QTemporaryDir folder;
    const QString path = MakeJpeg(folder);
    QImage cell(160, 120, QImage::Format_RGB32);
    if (!Drawn(state, cell, path))
        return;
    for (auto _ : state) {
        graphics::PictureCache::Instance().Clear();
        QPainter painter(&cell);
        benchmark::DoNotOptimize(elements::DrawImageFile(painter, path, 0, 0, 160, 120, elements::ImageFit));
    }
}
BENCHMARK(ThumbnailCold)->Unit(benchmark::kMillisecond);

// The same thumbnail drawn again, as the template browser does on every repaint.
void ThumbnailCached(benchmark::State& state)
{
    QTemporaryDir folder;
    const QString path = MakeJpeg(folder);
    QImage cell(160, 120, QImage::Format_RGB32);
    graphics::PictureCache::Instance().Clear();
    if (!Drawn(state, cell, path))
        return;
    for (auto _ : state) {
        QPainter painter(&cell);
        benchmark::DoNotOptimize(elements::DrawImageFile(painter, path, 0, 0, 160, 120, elements::ImageFit));
    }
}
BENCHMARK(ThumbnailCached)->Unit(benchmark::kMicrosecond);

// What a picture's header says, read before anything is decoded: for a JPEG, its scans are counted
// over the whole file. An A4 page scanned at 600 dpi (4960 x 7016, grain as a scanner gives it,
// about 8 MB).
void JpegHeaderOfAScannedPage(benchmark::State& state)
{
    QImage page(4960, 7016, QImage::Format_Grayscale8);
    uint32_t seed = 6;
    for (int y = 0; y < page.height(); ++y) {
        uchar* line = page.scanLine(y);
        for (int x = 0; x < page.width(); ++x) {
            seed = seed * 1664525u + 1013904223u;
            line[x] = uchar(224 + (seed >> 27));
        }
    }
    QByteArray bytes;
    {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        page.save(&buffer, "JPEG", 90);
    }
    page = QImage();
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    const graphics::PictureHeader header = graphics::ReadPictureHeader(buffer);
    if (!bench_support::Check(state, header.size == QSize(4960, 7016) && header.scans == 1,
                              QStringLiteral("the header read %1 × %2, %3 scans").arg(header.size.width()).arg(header.size.height()).arg(header.scans)))
        return;
    for (auto _ : state)
        benchmark::DoNotOptimize(graphics::ReadPictureHeader(buffer).scans);
    state.SetBytesProcessed(state.iterations() * bytes.size());
}
BENCHMARK(JpegHeaderOfAScannedPage)->Unit(benchmark::kMillisecond);

} // namespace
