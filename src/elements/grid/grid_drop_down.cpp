// The drop-down of the current drop-down cell: the button's looks, the floating list under the
// cell (entries from the column's item list or from one column of a user data table), its keys
// (those of the drop-down list element), the pick, the record picker, and the fill of the row's
// cells linked to the same table and group.

#include "elements/choice/choice_art.h"
#include "elements/choice/combo_drop_down.h"
#include "elements/choice/drop_down_geometry.h"
#include "elements/choice/drop_down_keys.h"
#include "elements/choice/outside_click_watch.h"
#include "elements/grid/grid_button.h"
#include "elements/grid/grid_element.h"
#include "elements/grid/grid_lookup.h"
#include "elements/grid/grid_services.h"
#include "elements/grid/model/column_codes.h"
#include "elements/paint_panel.h"
#include "elements/text_editor.h"
#include "platform/automation/error.h"
#include "platform/data/data_error.h"
#include "platform/graphics/units.h"
#include "platform/ui/message_box.h"

#include <QKeyEvent>
#include <QPainter>
#include <algorithm>

namespace elements {

namespace {

constexpr int kItemHeight = 18;
constexpr int kShownItems = 8;

bool Named(const QString& name) { return !name.isEmpty() && name != u"<无>"; }

QString MissingMessage(const QString& table, const QString& column) {
  return QStringLiteral("数据表\"") + table + QStringLiteral("\"或列\"") + column + QStringLiteral("\"不存在！");
}

}  // namespace

// ---- the button ----

void SGrid::PicUp() {
  if (Status() != FillInState) return;
  buttonDown_ = false;
  picButton_->update();
}

void SGrid::PicDown() {
  if (Status() != FillInState) return;
  buttonDown_ = true;
  picButton_->update();
}

void SGrid::PaintButton(QPainter& p) {
  p.fillRect(picButton_->rect(), Qt::white);
  art::DrawDropButton(p, picButton_->width(), picButton_->height(), buttonDown_);
  const bool own = CurrentCellValid() && Code(curCol_, "26") == u"1" && !dropDownPic_.isNull();
  const QImage& picture = own ? dropDownPic_ : DropDownArrowIcon();
  if (!picture.isNull()) p.drawImage(QRect(3, (picButton_->height() - 16) / 2, 16, 16), picture);
}

void SGrid::ButtonPressed(int16_t button, int16_t shift, float x, float y) {
  if (Status() == FillInState && Enabled() && CurrentCellValid()) {
    const bool picker = CodeNumber(curCol_, "26") == 1 && !dropDownPic_.isNull();
    if (!picker) {
      if (ListOpen()) {
        CloseList();
      } else {
        PicDown();
        OpenCombo();
      }
    } else {
      const QString table = Code(curCol_, "29");
      if (!Named(table) || !Named(Code(curCol_, "2A"))) return;  // nothing opens, no event
      // The picker is a window of its own and may take the focus from the grid, which then
      // packs and forgets its current cell: the row and group are taken before it shows.
      const int row = curRow_;
      const QString group = Code(curCol_, "2B");
      if (!GridServices::HasRecordPicker()) {
        // The data-table window sets the picker; until it does, the press says so, as bill
        // entry's own 资料表 command does, instead of doing nothing.
        ui::MsgBox(QStringLiteral("资料表暂不可用。"), ui::vbExclamation);
        return Element::MouseDownHandler(button, shift, x, y);
      }
      const int32_t id = GridServices::PickRecord(table);
      if (id > 0) {
        FillLinkedCells(row, table, group, id);
        if (!CurrentCellValid()) PackValues();
        Layout();
      }
    }
  }
  Element::MouseDownHandler(button, shift, x, y);
}

// ---- the list ----

void SGrid::AddItem(const QString& comboStr, int32_t id, const QString& parentStr) {
  items_.AddItem(comboStr, id, parentStr);
}

void SGrid::Clear() {
  items_.Clear();
  if (dropDown_) dropDown_->Wipe();
}

std::optional<std::vector<ComboItem>> SGrid::ListEntries(int col, bool sayMissing) const {
  const QString table = Code(col, "29");
  const QString column = Code(col, "2A");
  std::vector<ComboItem> entries;
  if (CodeNumber(col, "25") != 0) {
    for (const QString& entry : SplitItemData(Code(col, "27"))) entries.push_back({entry, 0, QString()});
    return entries;
  }
  // An item list needs no linked table; a linked list needs both names.
  if (!Named(table) || !Named(column)) return std::nullopt;
  try {
    return LinkedEntries(GridServices::ConStr(), table, column);
  } catch (const data::DataError&) {
    if (sayMissing) ui::MsgBox(MissingMessage(table, column), ui::vbExclamation);
    return std::nullopt;
  }
}

void SGrid::OpenCombo() { OpenList(true); }

void SGrid::OpenList(bool sayMissing) {
  if (!CurrentCellValid()) return;
  const std::optional<std::vector<ComboItem>> entries = ListEntries(curCol_, sayMissing);
  if (!entries) return;
  PicCombo()->hide();
  Clear();
  for (const ComboItem& entry : *entries) AddItem(entry.ComboStr, entry.ID, QString());
  const FlatListLayout layout = LayoutFlatList(items_.ListCount(), kItemHeight, kShownItems, 0, 0);
  const GridCell& cell = store_.Cell(curRow_, curCol_);
  const QPoint origin = mapToGlobal(QPoint(0, 0));
  const auto px = [](int twips) { return graphics::Twips(twips).WholePixels(); };
  const QRect geometry(origin.x() + px(cell.CellLeft), origin.y() + px(cell.CellTop + cell.CellHeight),
                       px(cell.CellWidth), layout.heightPx);
  dropDown_->ShowList(geometry, layout, kItemHeight);
  litByKeys_ = false;
  // The list opens on the entry the cell names (its text in a cell that is typed into, else its
  // value), as a list box does; a cell that names none lights none, an empty one the top row.
  const QString named = text1_ && !text1_->isHidden() ? text1_->text() : cell.CellValue;
  if (!named.isEmpty()) LightEntry(*dropDown_, items_.ListCount(), FindTypedEntry(items_.Items(), items_.ListCount(), named));
  if (items_.ListCount() > 0) {
    dropDown_->show();
    outsideClick_->Start();
  }
}

void SGrid::CloseList() {
  if (!dropDown_) return;
  outsideClick_->Stop();
  if (!dropDown_->isVisible()) return;
  dropDown_->hide();
  PicUp();
}

void SGrid::ListHovered(int row) { hotRow_ = row; }

bool SGrid::ListOnly(int col) const { return store_.Column(col).CellClass == kDropDownColumn && Code(col, "28") != u"0"; }

bool SGrid::TakeLitEntry() {
  if (!ListOpen() || !CurrentCellValid()) return false;
  const int lit = LitEntry(*dropDown_);
  if (lit < 0) return false;
  const bool listOnly = ListOnly(curCol_);
  ListPressed(lit - dropDown_->ScrollOffset());
  if (listOnly && CurrentCellValid()) keyPicked_ = true;
  return true;
}

bool SGrid::DropDownCellKey(QKeyEvent* event) {
  if (!CurrentCellValid() || !Editable() || store_.Column(curCol_).CellClass != kDropDownColumn) return false;
  // A column whose button opens the record picker has no list for the keys.
  if (CodeNumber(curCol_, "26") == 1 && !dropDownPic_.isNull()) return false;
  const int count = items_.ListCount();
  switch (const ListKeyAction action = ListKeyOf(*event, ListOpen())) {
    case ListKeyAction::Toggle:
      if (ListOpen()) {
        // A list-only cell keeps the entry the keys lit (typed or walked to), as closing a pick
        // list does; a list only opened and closed again to look changes nothing.
        if (!(ListOnly(curCol_) && litByKeys_ && TakeLitEntry())) CloseList();
        return true;
      }
      [[fallthrough]];
    case ListKeyAction::Open:
      PicDown();
      OpenList(true);
      if (ListOpen()) return true;
      // Nothing to list: the key is the cell's own (Down and Up move as in a spreadsheet).
      PicUp();
      return action == ListKeyAction::Toggle;
    case ListKeyAction::Close:
      CloseList();  // the cell keeps its value
      return true;
    case ListKeyAction::Take:
      if (TakeLitEntry()) {
        // A list-only cell takes no keys of its own after the pick (they would search its list
        // again): they go on to the line's next cell, as after Tab, where the weight or the price
        // is typed next.
        if (CurrentCellValid() && ListOnly(curCol_)) MoveCell(0, 1);
        return true;
      }
      // None lit: the list closes and the Return goes on as the cell's own.
      CloseList();
      return false;
    case ListKeyAction::Next:
    case ListKeyAction::Previous:
      LightEntry(*dropDown_, count, SteppedEntry(LitEntry(*dropDown_), count, action == ListKeyAction::Next));
      litByKeys_ = true;
      return true;
    case ListKeyAction::None: return false;
  }
  return false;
}

void SGrid::TextTyped() {
  // Typing into a cell whose list is open moves through it to the entry the text names, as the
  // drop-down list element does; a closed list stays closed (Down opens it).
  if (!ListOpen() || text1_->text().isEmpty()) return;
  LightEntry(*dropDown_, items_.ListCount(), FindTypedEntry(items_.Items(), items_.ListCount(), text1_->text()));
  litByKeys_ = true;
}

void SGrid::ListPressed(int listRow) {
  // The list belongs to the current cell; without one (focus gone) a pick writes nothing.
  if (!CurrentCellValid()) {
    CloseList();
    return;
  }
  const int k = listRow + dropDown_->ScrollOffset();
  if (k < 0 || k >= items_.ListCount()) return;
  const ComboItem entry = items_.At(k);
  // A message of the fill (a missing column) may take the focus and end the current cell.
  const int row = curRow_;
  const int col = curCol_;
  store_.CellRef(row, col).CellID = entry.ID;
  const QString table = Code(col, "29");
  if (CodeNumber(col, "25") != 0) {
    SetCellValue(row, col, entry.ComboStr);  // an item-list entry is its own value
  } else {
    if (!Named(table) || !Named(Code(col, "2A"))) return;
    FillLinkedCells(row, table, Code(col, "2B"), entry.ID);
  }
  if (!CurrentCellValid()) {
    PackValues();
  } else if (Code(col, "28") == u"0") {
    Text1()->setText(store_.Cell(row, col).CellValue);
    Text1Change();
  }
  CloseList();
  Layout();
}

void SGrid::TypeIntoList(const QString& typed) {
  const int row = curRow_;
  const int col = curCol_;
  const std::optional<std::vector<ComboItem>> entries = ListEntries(col, true);
  if (!entries) return;
  // What was typed so far finds the entry; a key that leads nowhere from there starts afresh, and
  // keys that begin nothing are refused: the cell keeps its value and the keyboard.
  const int found = TypeIntoPickList(*entries, int(entries->size()), listTyping_, typed);
  if (found < 0) {
    if (CurrentCellValid()) picSource_->setFocus(Qt::OtherFocusReason);
    return;
  }
  const ComboItem& entry = (*entries)[size_t(found)];
  store_.CellRef(row, col).CellID = entry.ID;
  if (CodeNumber(col, "25") != 0) SetCellValue(row, col, entry.ComboStr);
  else FillLinkedCells(row, Code(col, "29"), Code(col, "2B"), entry.ID);
  if (!CurrentCellValid()) {
    PackValues();
    Layout();
    return;
  }
  // The list shows where the keys led, the entry lit: Return takes it, Down and Up light its
  // neighbours.
  if (!ListOpen()) {
    PicDown();
    OpenList(false);
  }
  if (ListOpen()) {
    LightEntry(*dropDown_, items_.ListCount(), found);
    litByKeys_ = true;
  }
  keyPicked_ = true;
  Layout();
}

void SGrid::FillLinkedCells(int row, const QString& table, const QString& group, int32_t id) {
  const QString conStr = GridServices::ConStr();
  QString missing;
  for (int c = 1; c <= cols_; ++c) {
    if (Code(c, "29") != table || Code(c, "2B") != group) continue;
    const QString column = Code(c, "2A");
    try {
      if (!CatalogueHasColumn(conStr, table, column)) continue;
      // A row that is gone (or ID 0) changes nothing.
      if (const auto value = LinkedValue(conStr, table, column, id)) SetCellValue(row, c, *value);
    } catch (const data::DataError&) {
      if (missing.isEmpty()) missing = MissingMessage(table, column);  // the cell keeps its value
    }
  }
  if (!missing.isEmpty()) ui::MsgBox(missing, ui::vbExclamation);
}

void SGrid::hideEvent(QHideEvent* event) {
  CloseList();
  Element::hideEvent(event);
}

}  // namespace elements
