#pragma once
// The designer's pictures, drawn here: the 32 × 32 icons of the command bars by control id
// (101 to 128, 201 to 214, 301 to 305) and the 16 × 16 images of the layout task panel (1 to 17).

#include <QIcon>
#include <QList>

namespace designer {

// Null for an id outside the three ranges.
QIcon DesignerIcon(int id);
QList<QIcon> TaskPanelImages();

}  // namespace designer
