/*
 * Turns a spreadsheet grid into two outgoing forms, a print report and a workbook sheet, by
 * settling per column what goes out and how its cells read. Both forms carry a callback that
 * fetches texts from the grid on demand, so the grid must outlive them, and a change made to it
 * before a row is fetched shows in the output. Inside the callbacks stored line items are unpacked
 * for print but passed on packed to the sheet, export numbers are rounded, and other data cells go
 * through ShownText.
 */
#include "records/grid_output.h"

#include <map>

#include "dialogs/grid_export.h"
#include "elements/grid/model/col_style.h"
#include "elements/grid/model/grid_value.h"
#include "platform/automation/conversions.h"
#include "platform/automation/format.h"
#include "platform/automation/money_rounding.h"
#include "platform/ui/spread_grid.h"
#include "template/model/element_kinds.h"

namespace records {

// Grid cells count from 1 and the model from 0, so cell (3, 5) is index(4, 2). The picture test
// comes first so that such a cell gives no text at all, and a valid check state wins over the
// display text; an unchecked box gives an empty text.
QString ShownText(const ui::SpreadGrid& grid, int col, int row) {
  const ui::SheetModel& sheet = grid.CurrentSheet();
  const QModelIndex index = sheet.index(row - 1, col - 1);
  if (sheet.Format(col, row).type == ui::SpreadCellType::Picture) return {};  // it shows a picture
  const QVariant check = sheet.data(index, Qt::CheckStateRole);
  if (check.isValid()) {
    switch (check.value<Qt::CheckState>()) {
      case Qt::Checked: return QStringLiteral("√");
      case Qt::PartiallyChecked: return QStringLiteral("■");
      default: return QString();
    }
  }
  return sheet.data(index, Qt::DisplayRole).toString();
}

// The first data row answers for the whole column, so a cell aligned differently further down is
// not noticed. Whatever is neither right nor horizontally centred, justified included, counts as
// left.
long ShownAlignment(const ui::SpreadGrid& grid, int col) {
  const ui::SheetModel& sheet = grid.CurrentSheet();
  const auto align = Qt::Alignment(sheet.data(sheet.index(0, col - 1), Qt::TextAlignmentRole).toInt());
  if (align & Qt::AlignRight) return 1;
  if (align & Qt::AlignHCenter) return 2;
  return 0;
}

namespace {

// A line item as the bill shows it: an edit column of numbers through its pattern (the grid's own
// display), a money column's amount to the fen; anything else as it stands.
QString ShownItem(const elements::ColStyleReader& style, int col, const QString& value) {
  const QString cellClass = style.Text(col, QStringLiteral("2"));
  const std::optional<QString> number = style.Value(col, QStringLiteral("15"));
  // A setting that is absent or 0 leaves the value of an edit column unformatted.
  if (cellClass == template_model::k编辑框 && number && *number != QStringLiteral("0"))
    return automation::FormatValue(automation::Variant(value), style.Text(col, QStringLiteral("16")));
  // Text that does not parse as a number stays as it is; 12.5 becomes 12.50.
  if (cellClass == template_model::k金额明细 && automation::ParseNumber(value))
    return automation::FormatValue(automation::Variant(value), QStringLiteral("##0.00"));
  return value;
}

// The figure a number cell shows, as a number for the sheet: rounded to the cell's places.
QString ShownNumber(const QString& text, int decimals) {
  // Negative decimals mean no rounding, and text that cannot be rounded comes back unchanged. With
  // 2 decimals, 2.346 goes out as 2.35.
  if (decimals < 0 || text.isEmpty()) return text;
  return automation::RoundedHalfUpText(automation::Variant(text), decimals).value_or(text);
}

}  // namespace

QString GridItemsText(const QString& packed, const QString& colStyle) {
  const elements::ColStyleReader style(colStyle);
  // Keyed by row, then column, so the order of the packed items does not matter and a later item
  // for the same cell replaces the earlier one. Items B at row 2 column 1, 5 at row 1 column 2 and
  // A at row 1 column 1 give the lines "A 5" and "B".
  std::map<int, std::map<int, QString>> rows;
  for (const elements::GridValueItem& item : elements::UnpackGridValue(packed)) {
    if (item.value.isEmpty()) rows[item.row].erase(item.col);  // a later item empties the cell
    else rows[item.row][item.col] = style.IsEmpty() ? item.value : ShownItem(style, item.col, item.value);
  }
  QStringList lines;
  for (const auto& [row, cells] : rows) {
    QStringList values;
    for (const auto& [col, value] : cells) values << value;
    // Erasing can leave a row without cells, which must not print as a blank line.
    if (!values.isEmpty()) lines << values.join(QLatin1Char(' '));
  }
  return lines.join(QStringLiteral("\r\n"));  // the break the report's line layout keeps
}

printing::GridReport GridReportOf(const ui::SpreadGrid& grid, const QString& caption, const QHash<int, QString>& storedColumns) {
  printing::GridReport report;
  report.caption = caption;
  report.rows = grid.MaxRows();
  report.rowHeightTwips = grid.RowHeight(-1);
  const int first = grid.ColHidden(1) ? 2 : 1;
  std::vector<int> source;
  // The source list maps report columns, counted from 0, to grid columns: with column 1 hidden,
  // report column 0 is grid column 2.
  for (int c = first; c <= grid.MaxCols(); ++c) {
    report.columns.push_back({grid.Text(c, 0), double(grid.ColWidth(c)), ShownAlignment(grid, c)});
    source.push_back(c);
  }
  // The maps are copied in because the callback outlives this function, while the grid is held by
  // reference. Report row 0 is grid row 1, since grid row 0 holds the headers.
  report.text = [&grid, source, storedColumns](long row, int column) {
    const int col = source[size_t(column)];
    if (const auto stored = storedColumns.constFind(col); stored != storedColumns.cend())
      return GridItemsText(grid.Text(col, int(row) + 1), *stored);
    return ShownText(grid, col, int(row) + 1);
  };
  return report;
}

ui::SheetColumn ExportColumnOf(const ui::SpreadGrid& grid, int col) {
  const ui::SpreadCellFormat format = grid.CurrentSheet().Format(col, -1);
  ui::SheetColumn column;
  if (format.type == ui::SpreadCellType::Number) {
    column.kind = ui::SheetColumn::Kind::Number;
    column.decimals = format.decimals;
    column.thousands = format.thousands;
  } else if (format.type == ui::SpreadCellType::Date) {
    column.kind = ui::SheetColumn::Kind::Date;
  }
  return column;
}

ExportSheet ExportSheetOf(const ui::SpreadGrid& grid, const QSet<int>& textColumns, const QSet<int>& storedColumns) {
  ExportSheet sheet;
  std::vector<int> shown;
  std::vector<bool> stored;
  for (int c = 1; c <= grid.MaxCols(); ++c) {
    if (grid.ColHidden(c)) continue;
    shown.push_back(c);
    stored.push_back(storedColumns.contains(c));
    // Rounding comes before the integer division: 1259.6 twips becomes 1260 and then 10, where
    // cutting off the fraction would give 9.
    sheet.widths.push_back(int(std::lround(double(grid.ColWidth(c)))) / 126);
    sheet.rows.columns.push_back(textColumns.contains(c) || stored.back() ? ui::SheetColumn{} : ExportColumnOf(grid, c));
  }
  // The header takes sheet row 0, so sheet row n is grid row n, without the shift GridReportOf
  // needs.
  sheet.rows.rows = grid.MaxRows() + 1;
  sheet.rows.cols = int(shown.size());
  // A number goes out as the figure the cell shows (its value to the places shown), which the
  // sheet shows in the grid's format: the sheet adds up what the list and its print show.
  sheet.rows.row = [&grid, shown, stored, columns = sheet.rows.columns](int row, std::vector<QString>& texts) {
    // Entries are assigned, not appended, so the caller must pass texts already sized to the
    // number of shown columns.
    for (size_t k = 0; k < shown.size(); ++k) {
      if (row == 0) texts[k] = grid.Text(shown[k], 0);
      else if (stored[k]) texts[k] = grid.Text(shown[k], row);
      else if (columns[k].kind == ui::SheetColumn::Kind::Number) texts[k] = ShownNumber(grid.Text(shown[k], row), columns[k].decimals);
      else texts[k] = ShownText(grid, shown[k], row);
    }
  };
  return sheet;
}

bool ExportGrid(const ui::SpreadGrid& grid, const QString& caption, const QSet<int>& textColumns,
                const QSet<int>& storedColumns) {
  const ExportSheet sheet = ExportSheetOf(grid, textColumns, storedColumns);
  return dialogs::ExportWorkbook(caption, sheet.rows, sheet.widths);
}

}  // namespace records
