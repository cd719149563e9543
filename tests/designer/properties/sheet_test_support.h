#pragma once
// The property grid, the sheet and the stand-in designer of the sheet tests, and a dump of a
// built sheet as a table: category, place, caption, shown value, read-only, hidden.

#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <QStringList>

#include "designer/properties/property_sheet.h"
#include "designer/properties/row_rules.h"
#include "platform/automation/byte_array.h"
#include "platform/system/program_folder.h"
#include "platform/ui/property_grid.h"
#include "stand_in_designer.h"

namespace designer::properties::testing {

class SheetTest : public ::testing::Test {
protected:
  SheetTest() {
    system_layer::SetProgramFolder(QStringLiteral(VD_SOURCE_DIR "/resources"));  // Bin/CheckImage.bmp
    grid.resize(300, 600);
    grid.show();
  }

  // Adds one element of the kind and shows its sheet.
  void Show(const QString& kind, const QList<std::pair<QString, automation::Variant>>& columns = {},
            QPoint down = {100, 40}, QPoint cur = {300, 70}) {
    designer.AddElement(kind, down, cur, columns);
    designer.Pick(int(designer.ElementRecordset().RecordCount()));
    sheet.ShowProperties();
  }

  // The first item of the sheet with the caption (given without its two blanks).
  ui::PropertyItem* Item(const QString& caption) const {
    for (int c = 1; c <= grid.CategoryCount(); ++c) {
      ui::PropertyItem* category = grid.Category(c);
      for (int i = 1; i <= category->Count(); ++i)
        if (category->Item(i)->Caption() == QStringLiteral("  ") + caption) return category->Item(i);
    }
    ADD_FAILURE() << "no item " << caption.toStdString();
    return nullptr;
  }

  QStringList Captions(int category) const {
    QStringList captions;
    for (int i = 1; i <= grid.Category(category)->Count(); ++i)
      captions << grid.Category(category)->Item(i)->Caption().trimmed();
    return captions;
  }

  QStringList CategoryNames() const {
    QStringList names;
    for (int c = 1; c <= grid.CategoryCount(); ++c) names << grid.Category(c)->Caption();
    return names;
  }

  StandInDesigner designer;
  ui::PropertyGrid grid;
  PropertySheet sheet{grid, designer};
};

// A picture of one colour.
inline QImage SolidPicture(QColor colour, QSize size) {
  QImage image(size, QImage::Format_ARGB32);
  image.fill(colour);
  return image;
}

// The bytes of a picture file of one colour, as a row's MImage holds them.
inline automation::Variant PictureBytes(QColor colour, QSize size, const char* format = "PNG") {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  SolidPicture(colour, size).save(&buffer, format);
  return automation::BytesToVariant(bytes);
}

// Writes a picture file of one colour at `path`; false when it cannot be written.
inline bool SavePicture(const QString& path, const char* format, QColor colour, QSize size = {16, 16}) {
  return SolidPicture(colour, size).save(path, format);
}

// What a check box shows: its picture.
inline QString Shown(const ui::PropertyItem* item) {
  if (item->ButtonCount() > 0 && item->Flags() == ui::kFlagsNoEdit)
    return item->Button(1).IconIndex == 1 ? QStringLiteral("☑") : item->Button(1).IconIndex == 0 ? QStringLiteral("☐")
                                                                                                 : QStringLiteral("?");
  return item->ShownText();
}

// An item's choices as "text=stored", in order.
inline QStringList Choices(const ui::PropertyItem* item) {
  QStringList choices;
  for (const ui::PropertyChoice& choice : item->Choices()) choices << choice.text + '=' + choice.stored.toString();
  return choices;
}

// One line per item: category, place ("2" or "2.1" for a child), caption, shown value, R when
// read-only, H when hidden; `withChoices` adds the item's choices and its lower..upper limits.
inline QStringList DumpSheet(const ui::PropertyGrid& grid, bool withChoices = false) {
  QStringList lines;
  auto line = [&lines, withChoices](const QString& category, const QString& place, const ui::PropertyItem* item) {
    QStringList fields{category, place, item->Caption(), Shown(item), item->ReadOnly() ? "R" : "-", item->Hidden() ? "H" : "-"};
    if (withChoices)
      fields << Choices(item).join(',') << QStringLiteral("%1..%2").arg(item->LowerLimit()).arg(item->UpperLimit());
    lines << fields.join('\t');
  };
  for (int c = 1; c <= grid.CategoryCount(); ++c) {
    const ui::PropertyItem* category = grid.Category(c);
    for (int i = 1; i <= category->Count(); ++i) {
      const ui::PropertyItem* item = category->Item(i);
      line(category->Caption(), QString::number(i), item);
      for (int k = 1; k <= item->Count(); ++k)
        line(category->Caption(), QStringLiteral("%1.%2").arg(i).arg(k), item->Item(k));
    }
  }
  return lines;
}

}  // namespace designer::properties::testing
