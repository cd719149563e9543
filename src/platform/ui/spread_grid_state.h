#pragma once
// What SpreadGrid keeps per sheet and for its binding (shared by its source files only).

#include <QHash>
#include <QSet>
#include <memory>
#include <vector>

#include "platform/automation/variant.h"
#include "platform/ui/spread_grid.h"

namespace ui {

// What a sheet keeps besides its cells: its geometry and active cell, applied to the views
// whenever it is the sheet on show.
struct SpreadGrid::SheetState {
  SheetModel model;
  std::vector<int> widths;  // twips by column from 1; 0 for the default
  QHash<int, int> heights;  // twips by row, where set apart from the default
  int defaultHeight = 270;
  QSet<int> hidden;
  int frozen = 0;
  int activeCol = 0, activeRow = 0;

  // No widths, heights, hidden or frozen columns of its own, no active cell (the default row
  // height stays: it is the grid's choice, not the sheet's content).
  void ClearLayout() {
    widths.clear();
    heights.clear();
    hidden.clear();
    frozen = 0;
    activeCol = activeRow = 0;
  }
};

struct SpreadGrid::Binding {
  std::shared_ptr<data::Recordset> recordset;
  int sheet = 0;
  // By row from 1; shared with the sheet's text source, which reads the rows through a clone
  // (so painting never moves the recordset's current record).
  std::shared_ptr<std::vector<automation::Variant>> bookmarks;
  std::vector<int> fields;  // by column from 1: the field shown
  bool writing = false;
};

}  // namespace ui
