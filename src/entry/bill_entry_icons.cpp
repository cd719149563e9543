#include "entry/bill_entry_icons.h"

#include "platform/ui/program_resources.h"

namespace entry {

QIcon BillEntryIcon(int id) {
  // Number → the character it shows and its tile colour; 114 has no command in this window.
  struct Glyph {
    const char16_t* text;
    QRgb colour;
  };
  static const Glyph glyphs[] = {
      {u"印", 0x2e7d32}, {u"存", 0x1565c0}, {u"首", 0x6a1b9a}, {u"上", 0x6a1b9a}, {u"下", 0x6a1b9a},
      {u"末", 0x6a1b9a}, {u"生", 0xef6c00}, {u"览", 0x00838f}, {u"资", 0x4e342e}, {u"新", 0x2e7d32},
      {u"录", 0x4e342e}, {u"页", 0x00838f}, {u"退", 0xc62828}, {u"", 0x757575}, {u"联", 0xef6c00},
      {u"查", 0x1565c0},
  };
  if (id < 101 || id > 116) return QIcon();
  const Glyph& glyph = glyphs[id - 101];
  return QIcon(ui::GlyphTile(32, QString::fromUtf16(glyph.text), glyph.colour));
}

}  // namespace entry
