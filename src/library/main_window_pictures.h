#pragma once
// The pictures of the main window, drawn for this program: the background with its banner and
// headings, the navigation strip in its four states, the hover look of each module button,
// the navigation item icons, the arrows of the cashier's work flow and the task panel icons.

#include <QIcon>
#include <QImage>
#include <QLineF>
#include <QList>
#include <QPixmap>
#include <QString>

namespace library {

inline const QStringList kModuleCaptions = {QStringLiteral("票据打印"), QStringLiteral("票据管理"),
                                            QStringLiteral("出纳管理"), QStringLiteral("系统管理")};

QPixmap BackgroundPicture();                 // 1920 × 1050
QPixmap StripPicture(int selectedModule);    // 161 × 356, module 1 … 4 drawn as selected
QPixmap HoverPicture(int module);            // 161 × 65
QPixmap NavigationIcon(int index, int size); // the item icons 0 … 14
// 526 × 337: the arrows between the cashier items, each from p1 to its head at p2.
QPixmap CashierFlowPicture(const QList<QLineF>& arrows);
QList<QIcon> TaskPanelIcons();               // 38 icons, numbered from 1 by the panels
QImage SearchIcon();                         // 16 × 16 magnifying glass of the search box

}  // namespace library
