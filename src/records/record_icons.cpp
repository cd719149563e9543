#include "records/record_icons.h"

#include "platform/ui/program_resources.h"

namespace records {

namespace {

QIcon Tile(const QString& glyph, QRgb colour, int size) { return QIcon(ui::GlyphTile(size, glyph, colour)); }

}  // namespace

QIcon RecordBarIcon(int id, const QString& caption) {
  // Management commands in amber, saving in blue, output in green, the rest in slate.
  const QRgb colour = id >= 201 ? 0xef6c00 : id == 102 || id == 126 ? 0x1565c0 : id == 101 || id == 108 || id == 118 ? 0x2e7d32
                                                                                                                      : 0x455a64;
  return Tile(caption.left(1), colour, 32);
}

QList<QIcon> TreeIcons() {
  return {Tile(QStringLiteral("类"), 0x1565c0, 16), Tile(QString(), 0x9e9e9e, 16), Tile(QString(), 0x2e7d32, 16),
          Tile(QString(), 0xef6c00, 16)};
}

}  // namespace records
