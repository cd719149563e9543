#pragma once

#include <QString>
#include <QStringList>

namespace ui {

// Converts a common-dialog filter, pairs of description and patterns joined by "|"
// ("模板文件(*.T16)|*.T16|所有文件(*.*)|*.*"), into Qt's name filters, one per pair:
// "模板文件(*.T16) (*.T16)". Patterns separated by ";" become space-separated; a
// trailing description without patterns is dropped.
QStringList QtNameFilters(const QString& filter);

} // namespace ui
