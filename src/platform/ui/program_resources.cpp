#include "platform/ui/program_resources.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFont>
#include <QImageReader>
#include <QPainter>
#include <QtEndian>

#include "platform/system/program_folder.h"

namespace ui {

QString BinFile(const QString& name)
{
    QString relative = QDir::fromNativeSeparators(QString(name).replace(QLatin1Char('\\'), QLatin1Char('/')));
    while (relative.startsWith(QLatin1Char('/')))
        relative.remove(0, 1);
    if (relative.startsWith(QLatin1String("bin/"), Qt::CaseInsensitive))
        relative.remove(0, 4);

    const QDir bin(system_layer::ProgramFolder() + QStringLiteral("/Bin"));
    const QString exact = bin.filePath(relative);
    if (QFile::exists(exact) || relative.contains(QLatin1Char('/')))
        return exact;
    const QStringList entries = bin.entryList(QDir::Files);
    for (const QString& entry : entries)
        if (entry.compare(relative, Qt::CaseInsensitive) == 0)
            return bin.filePath(entry);
    return exact;
}

QIcon LoadProgramIcon(const QString& name)
{
    const QString path = BinFile(name);
    QImageReader reader(path);
    if (!reader.canRead())
        return {};
    // Every size the file holds, so that title bars and the tray pick the best one.
    QIcon icon;
    do {
        const QImage image = reader.read();
        if (!image.isNull())
            icon.addPixmap(QPixmap::fromImage(image));
    } while (reader.jumpToNextImage());
    return icon;
}

std::optional<QCursor> LoadCursorFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    // Header: reserved, type (2 for a cursor), count; then 16-byte entries: width,
    // height, colours, reserved (a byte each), hotspot x and y (16 bits each), ...
    char header[22];
    if (file.peek(header, sizeof header) != sizeof header || qFromLittleEndian<quint16>(header + 2) != 2)
        return std::nullopt;
    const int hotX = qFromLittleEndian<quint16>(header + 10);
    const int hotY = qFromLittleEndian<quint16>(header + 12);
    QByteArray data = file.readAll();

    // Otherwise the layout is an icon's: let the icon reader decode the picture.
    data[2] = 1;
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "ico");
    const QImage image = reader.read();
    if (image.isNull())
        return std::nullopt;
    return QCursor(QPixmap::fromImage(image), hotX, hotY);
}

std::optional<QCursor> HandCursor()
{
    return LoadCursorFile(BinFile(QStringLiteral("hand.cur")));
}

QPixmap ElementIcon(const QString& kind)
{
    static const QStringList kinds = {
        QStringLiteral("编辑框"), QStringLiteral("标签"), QStringLiteral("日期"), QStringLiteral("下拉框"),
        QStringLiteral("金额明细"), QStringLiteral("间隔框"), QStringLiteral("检查框"), QStringLiteral("二维码"),
        QStringLiteral("图片"), QStringLiteral("表格"), QStringLiteral("按钮"), QStringLiteral("直线"),
        QStringLiteral("矩形"),
    };
    if (!kinds.contains(kind))
        return {};
    const QString path = BinFile(kind + QStringLiteral(".png"));
    return QFile::exists(path) ? QPixmap(path) : QPixmap();
}

QPixmap GlyphTile(int size, const QString& text, QRgb colour)
{
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(colour));
    const double inset = size / 16.0;
    painter.drawRoundedRect(QRectF(inset, inset, size - 2 * inset, size - 2 * inset), size / 5.0, size / 5.0);
    QFont font;
    font.setPixelSize(size * 9 / 16);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(QRect(0, 0, size, size), Qt::AlignCenter, text);
    return pixmap;
}

} // namespace ui
