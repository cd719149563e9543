#pragma once
// SetColType: the cell type, format and alignment of a record-grid column, decided by the
// template element the column shows (the first rule that fits decides).

#include <QString>

#include "template/model/element_row.h"

namespace records {

struct ColumnCellType {
  enum Kind { Text, Date, Number, CheckBox, Picture };
  // What a picture column shows: the row's file, the row's stored bytes, one placeholder
  // ("Bin/image.bmp") or the grid symbol ("Bin/表格.png").
  enum PictureSource { NoPicture, RowFile, RowBytes, Placeholder, GridSymbol };

  Kind kind = Text;
  bool multiLine = true;
  int hAlign = 0;  // 0 left, 1 right, 2 centre
  int vAlign = 2;  // always centred
  int decimals = 0;  // Number: places shown; -1 as many as the value holds
  bool thousands = false;
  int checkType = 0;  // 0 two states, 1 three
  PictureSource picture = NoPicture;
  // A number that prints in words (Chinese capitals, English): a spreadsheet takes it as text.
  bool inWords = false;

  bool operator==(const ColumnCellType&) const = default;
};

// Numbers range over ±999999999999.99.
inline constexpr double kNumberMax = 999999999999.99;

ColumnCellType CellTypeOf(const template_model::ElementRow& element);

}  // namespace records
