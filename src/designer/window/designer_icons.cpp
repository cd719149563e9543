#include "designer/window/designer_icons.h"

#include <QFont>
#include <QPainter>
#include <QPixmap>

#include "platform/ui/program_resources.h"

namespace designer {
namespace {

using ui::GlyphTile;

// The pointer: an arrow on a light tile.
QPixmap Pointer() {
  QPixmap pixmap(32, 32);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(QColor(0x37474f), 1.5));
  painter.setBrush(Qt::white);
  const QPointF arrow[] = {{10, 5}, {10, 25}, {15, 20}, {19, 28}, {22, 26.5}, {18, 19}, {25, 19}};
  painter.drawPolygon(arrow, 7);
  return pixmap;
}

// The grid: lines every few pixels.
QPixmap GridPicture() {
  QPixmap pixmap(32, 32);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.fillRect(QRect(3, 3, 26, 26), Qt::white);
  painter.setPen(QColor(201, 199, 186).darker(130));
  for (int at = 3; at <= 28; at += 5) {
    painter.drawLine(at, 3, at, 28);
    painter.drawLine(3, at, 28, at);
  }
  return pixmap;
}

const QString kKinds[] = {QStringLiteral("直线"), QStringLiteral("矩形"), QStringLiteral("按钮"), QStringLiteral("标签"),
                          QStringLiteral("编辑框"), QStringLiteral("日期"), QStringLiteral("下拉框"), QStringLiteral("金额明细"),
                          QStringLiteral("间隔框"), QStringLiteral("检查框"), QStringLiteral("二维码"), QStringLiteral("图片"),
                          QStringLiteral("表格")};

}  // namespace

QIcon DesignerIcon(int id) {
  switch (id) {
    case 102: return QIcon(GlyphTile(32, QStringLiteral("存"), 0x1565c0));
    case 113: return QIcon(GlyphTile(32, QStringLiteral("退"), 0xc62828));
    case 121: return QIcon(GlyphTile(32, QStringLiteral("属"), 0x00838f));
    case 201: return QIcon(Pointer());
    case 301: return QIcon(GlyphTile(32, QStringLiteral("式"), 0x6a1b9a));
    case 302: return QIcon(GlyphTile(32, QStringLiteral("位"), 0x2e7d32));
    case 303: return QIcon(GlyphTile(32, QStringLiteral("删"), 0xc62828));
    case 304: return QIcon(GlyphTile(32, QStringLiteral("撤"), 0xef6c00));
    case 305: return QIcon(GridPicture());
    default: break;
  }
  if (id >= 202 && id <= 214) {
    // The kinds' pictures of the program folder, or a tile with the kind's first character.
    const QPixmap picture = ui::ElementIcon(kKinds[id - 202]);
    return QIcon(picture.isNull() ? GlyphTile(32, kKinds[id - 202].left(1), 0x455a64) : picture);
  }
  // The rest of the store holds no command of this window: plain numbered tiles.
  if ((id >= 101 && id <= 128) || (id >= 301 && id <= 305)) return QIcon(GlyphTile(32, QString::number(id % 100), 0x78909c));
  return QIcon();
}

QList<QIcon> TaskPanelImages() {
  // Images 1 to 13 go with the layout items in their order; 15 locks, 16 pastes, 17 copies.
  static const char16_t* glyphs[] = {u"左", u"中", u"右", u"顶", u"中", u"底", u"宽", u"高", u"两",
                                     u"横", u"纵", u"横", u"纵", u"", u"锁", u"粘", u"复"};
  static const QRgb colours[] = {0x1565c0, 0x1565c0, 0x1565c0, 0x00838f, 0x00838f, 0x00838f, 0x2e7d32, 0x2e7d32, 0x2e7d32,
                                 0x6a1b9a, 0x6a1b9a, 0xef6c00, 0xef6c00, 0x78909c, 0x4e342e, 0x37474f, 0x37474f};
  QList<QIcon> images;
  for (int i = 0; i < 17; ++i) images << QIcon(GlyphTile(16, QString::fromUtf16(glyphs[i]), colours[i]));
  return images;
}

}  // namespace designer
