#pragma once
// Icons drawn for the stored-bill window: the command bars' 101 to 128 and 201 to 205, and the
// category tree's pictures (1 root, 3 value, 4 chosen value).

#include <QIcon>
#include <QList>
#include <QString>

namespace records {

QIcon RecordBarIcon(int id, const QString& caption);
QList<QIcon> TreeIcons();

}  // namespace records
