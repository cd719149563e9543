#pragma once
// What the cashier grids share when they print and set up their pages: the page set-up of a
// window's printouts (its 页面设置 row) and the hand-over of a grid's columns to the one print
// preview as a grid report.

#include <QString>
#include <QStringList>
#include <vector>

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

}  // namespace cashier
