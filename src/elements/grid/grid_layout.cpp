// The grid's layout (UserControl_Resize without the painting): rectangles, column caches,
// preset values and CellText, and the record of what to draw.

#include "elements/boxes_left_empty.h"
#include "elements/digit_positions.h"
#include "elements/grid/grid_button.h"
#include "elements/grid/grid_element.h"
#include "elements/grid/model/column_codes.h"
#include "elements/grid/model/grid_value.h"
#include "elements/money_box.h"
#include "elements/paint_panel.h"
#include "elements/value_format.h"
#include "platform/automation/conversions.h"
#include "platform/automation/format.h"
#include "platform/graphics/units.h"

#include <QHash>
#include <cmath>

namespace elements {

namespace {

// The default of each code in its type's block, for a column that lacks the key.
const QHash<QString, QString>& CodeDefaults() {
  static const QHash<QString, QString> defaults = [] {
    QHash<QString, QString> h;
    for (const GridColumnCode& c : GridColumnCodes()) h.insert(c.code, c.defaultValue);
    return h;
  }();
  return defaults;
}

// A code read as a whole number (halves to even), 0 when it is none.
int16_t WholeNumber(const QString& text) {
  const auto n = automation::ParseNumber(text);
  if (!n) return 0;
  return int16_t(std::clamp(std::nearbyint(*n), -32768.0, 32767.0));
}

const QString kPresetCode[] = {QStringLiteral("11"), QStringLiteral("21"), QStringLiteral("31")};

}  // namespace

QString SGrid::Code(int col, const QString& code) const {
  if (auto v = reader_.Value(col, code)) return *v;
  return CodeDefaults().value(code);
}

int16_t SGrid::CodeNumber(int col, const QString& code) const { return WholeNumber(Code(col, code)); }

int SGrid::RowHeight() const {
  // round(SH - 15) \ Rows; SH is whole twips here.
  return rows_ > 0 ? (HeightTwips() - 15) / rows_ : 0;
}

void SGrid::SetCellValue(int row, int col, const QString& value) {
  GridStore::CheckCell(row, col);
  const QString stored = StorableCellValue(value);
  if (reader_.Value(col, "2") == kMoneyColumn) {
    const auto amount = SplitAmount(stored);
    // A zero shows as empty boxes, never cut.
    const AmountFit fit = amount && amount->value.toDouble() != 0
                              ? FitOnBoxes(*amount, CodeNumber(col, "33"), CodeNumber(col, "34"))
                              : AmountFit::Fits;
    if (fit == AmountFit::Fits) {
      // Only another value makes an amount left out worth saying again.
      if (stored != store_.Cell(row, col).CellValue) leftEmptyFor_.erase({row, col});
    } else {
      // The cell is left empty: an amount it held before would print and be stored as this one.
      const QString cell = QStringLiteral("%1第%2行第%3列").arg(ClerkName(objectName())).arg(row).arg(col);
      LeavesBoxesEmpty(leftEmptyFor_[{row, col}], fit, amount->value, SMoney::kBoxesWord, CodeNumber(col, "34"), cell);
      store_.CellRef(row, col).CellValue.clear();
      PropertyChanged("CellValue");
      return;
    }
  }
  store_.CellRef(row, col).CellValue = stored;
  PropertyChanged("CellValue");
}

void SGrid::Layout() {
  Raise("Resize");
  // Nothing to lay out: the last drawing, the caches and the cells stay as they were.
  if (colStyle_.isEmpty()) return;
  if (WidthTwips() < 60 || HeightTwips() < 60) return;
  picSource_->setGeometry(0, 0, width(), height());

  Drawing d;
  d.drawn = true;
  d.sw = WidthTwips();
  d.sh = HeightTwips();
  d.rowH = RowHeight();
  int x = 0;
  for (int j = 1; j <= cols_; ++j) {
    int w = 0;
    for (const ColStyleItem* item : reader_.ItemsOf(j)) {
      if (item->code == u"1") {
        w = int(graphics::Pixels(WholeNumber(item->value)).ToTwips().value);  // code 1 is in pixels
        x += w;
        if (j < cols_) d.columnLines.push_back(x);
      } else if (item->code == u"2" &&
                 (item->value == kEditColumn || item->value == kDropDownColumn || item->value == kMoneyColumn)) {
        LaidColumn laid;
        LayColumn(j, x - w, w, item->value, laid);
        d.columns.push_back(std::move(laid));
      }
    }
  }
  drawing_ = std::move(d);
  picSource_->update();
  picButton_->update();
}

void SGrid::LayColumn(int j, int left, int w, const QString& type, LaidColumn& laid) {
  laid.col = j;
  laid.left = left;
  laid.width = w;
  laid.type = type;
  GridColumn& column = store_.ColumnRef(j);
  column.CellClass = type;
  const bool edit = type == kEditColumn;
  const bool money = type == kMoneyColumn;
  const int n = money ? CodeNumber(j, "34") - CodeNumber(j, "33") + 1 : 0;
  if (money) {
    column.min = CodeNumber(j, "34");
    column.max = CodeNumber(j, "33");
    laid.boxError = n <= 0;
    column.SpaceWidth = laid.boxError ? 0 : double(w) / n;
    laid.digits.assign(size_t(qMax<int>(rows_, 0)) + 1, 0);
  } else {
    column.AlignH = CodeNumber(j, edit ? "12" : "22");
    column.AlignV = CodeNumber(j, edit ? "13" : "23");
    column.TextStyle = CodeNumber(j, edit ? "14" : "24");
    if (edit) {
      column.FormatType = CodeNumber(j, "15");
      column.FormatStr = Code(j, "16");
    }
  }
  const QString preset = Code(j, kPresetCode[edit ? 0 : money ? 2 : 1]);
  const int rowH = RowHeight();
  for (int i = 1; i <= rows_; ++i) {
    GridCell& cell = store_.CellRef(i, j);
    cell.CellLeft = left;
    cell.CellTop = (i - 1) * rowH;
    cell.CellWidth = w;
    cell.CellHeight = rowH;
    if (cell.CellValue.isEmpty() && !preset.isEmpty()) cell.CellValue = StorableCellValue(preset);
    cell.CellText = cell.CellValue;
    if (cell.CellValue.isEmpty()) continue;
    if (edit && column.FormatType != 0) {
      cell.CellText = automation::FormatValue(automation::Variant(cell.CellValue), column.FormatStr);
    } else if (money && !laid.boxError) {
      const auto number = automation::ParseNumber(cell.CellValue);
      if (!number) continue;
      QString digits;
      if (*number != 0) digits = TwoDecimalText(std::fabs(*number)).remove(u'.');
      else if (cell.CellValue == u".00") digits = cell.CellValue;
      else continue;
      // An amount with digits that have no box (its highest, or below the lowest box) is not shown
      // cut: it is refused on entry, and one that arrives otherwise (a stored bill's GridValue, a
      // preset) fills every box with "#", rather than printing its raw text a character a box.
      const Amount amount{QString(), *number < 0, digits};
      if (FitOnBoxes(amount, column.max, column.min) != AmountFit::Fits) {
        cell.CellText = QString(n, u'#');
        laid.digits[i] = 1;
        continue;
      }
      cell.CellText = AlignOnBoxes(BoxCharacters(amount, QString(), column.max), column.max, column.min).value_or(QString(n, u' '));
      laid.digits[i] = *number < 0 ? 2 : 1;
    }
  }
}

}  // namespace elements

namespace elements {

void SGrid::resizeEvent(QResizeEvent* event) {
  Element::resizeEvent(event);
  Layout();
}

}  // namespace elements
