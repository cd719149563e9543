#include "zbar_reader.h"
#include "support/process_wait.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QPainter>
#include <QProcess>
#include <QStandardPaths>

namespace zbar_reader {

std::optional<std::string> Read(const QImage& picture, const QString& name)
{
    const QString folder = QStringLiteral(VD_TEST_OUTPUT_DIR "/codes");
    QDir().mkpath(folder);
    const QString path = folder + "/" + name + ".png";
    if (!picture.save(path, "PNG"))
        return std::nullopt;
    // scripts/setup installs zbar-tools: a missing reader is a broken machine, not a reason to skip.
    if (QStandardPaths::findExecutable("zbarimg").isEmpty()) {
        ADD_FAILURE() << "zbarimg is missing (scripts/setup installs zbar-tools)";
        return std::nullopt;
    }
    QProcess zbar;
    zbar.start("zbarimg", {"--raw", "-q", "-Sbinary", path});
    test_support::Finished(zbar, 60000);
    if (zbar.exitStatus() != QProcess::NormalExit || zbar.exitCode() != 0)
        return std::nullopt;
    // With -Sbinary zbarimg writes the decoded bytes and nothing after them.
    return zbar.readAllStandardOutput().toStdString();
}

QImage MatrixPicture(const codes::ModuleMatrix& modules, int scale)
{
    const int quiet = 4;
    const int side = (modules.size + 2 * quiet) * scale;
    QImage image(side, side, QImage::Format_Grayscale8);
    image.fill(Qt::white);
    QPainter painter(&image);
    for (int y = 0; y < modules.size; ++y)
        for (int x = 0; x < modules.size; ++x)
            if (modules.at(x, y))
                painter.fillRect((x + quiet) * scale, (y + quiet) * scale, scale, scale, Qt::black);
    return image;
}

} // namespace zbar_reader

namespace zbar_reader {

QImage LinearPicture(const codes::LinearSymbol& symbol, int scale)
{
    QImage image(symbol.width * scale, symbol.Height(0) * scale, QImage::Format_Grayscale8);
    image.fill(Qt::white);
    QPainter painter(&image);
    for (size_t i = 0; i < symbol.modules.size(); ++i)
        if (symbol.modules[i] == '1') {
            const int extra = symbol.IsGuard(i) ? symbol.guardExtension : 0;
            painter.fillRect((symbol.firstColumn + int(i)) * scale, symbol.barTop * scale, scale,
                             (symbol.barHeight + extra) * scale, Qt::black);
        }
    return image;
}

} // namespace zbar_reader
