#pragma once
// What the cashier windows share: the page set-up of a window's printouts (its 页面设置 row), the
// hand-over of a grid's columns to the one print preview as a grid report, the export of a grid
// as an Excel 97-2003 workbook, and showing a window in the frame with its rebuild on activation.

#include <QString>
#include <QStringList>
#include <vector>

#include <functional>

#include "platform/ui/workbook.h"

class QWidget;

namespace data {
class Connection;
}

namespace cashier {

// The page set-up dialog for the 页面设置 row of `key` (a window caption): the first use inserts the
// row and offers 10 mm margins, A4 and portrait; OK writes the choice back.
void RunPageSetup(data::Connection& connection, const QString& key, QWidget* owner);

struct GridReportColumn {
  QString header;
  double width = 0;    // twips
  long alignment = 0;  // 0 left, 1 right, 2 centre
  QStringList cells{};  // one per data row
};

// Sends the columns to the print preview under "打印预览 - " + caption and prints at once or
// shows the preview. Without rows: "没发现可打印的内容！".
void PrintGridReport(const QString& caption, int rows, double rowHeight, const std::vector<GridReportColumn>& columns, bool printNow);

// The kind of an exported column by its column-set data type: "实数" amounts with two decimals
// and thousands, "整数" whole numbers, "日期" dates, anything else text.
ui::SheetColumn ExportColumnOf(const QString& dataType);

// Asks where to save (default name `caption`) and writes the sheet there as an Excel 97-2003
// workbook, each column of its kind after `headerRows` heading rows, then says it was written; a
// cancel or an empty name writes nothing, and a failed write is reported as a failure.
void ExportGridWorkbook(const QString& caption, const ui::WorkbookSheet& sheet, const std::vector<int>& widths,
                        std::vector<ui::SheetColumn> columns = {}, int headerRows = 1);

// Shows `window` (deleted on close) as a child of the frame; `rebuild` runs whenever the child
// becomes the active one, and once now.
void ShowInFrame(QWidget* window, const std::function<void()>& rebuild);
// Brings the frame's child holding `window` to the front.
void BringForward(QWidget* window);

}  // namespace cashier
