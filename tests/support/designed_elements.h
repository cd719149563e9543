#pragma once
// Elements as the designer makes them: the row of a new element drawn on the canvas with every
// default of its kind, then the property sheet's items committed in order as a user commits them
// (分类 → 连续编号 …), read back column by column. A template of such rows holds every column the
// designer writes for that kind of element (the grey prompt of a numbered box, say), also the ones
// a test's author did not think of.

#include <QList>
#include <QPoint>
#include <QString>
#include <QVariant>
#include <utility>

#include "platform/automation/variant.h"

namespace data {
class Connection;
}

namespace test_support {

using SheetEdit = std::pair<QString, QVariant>;  // the item's caption (without its blanks), the value committed
using DesignedColumns = QList<std::pair<QString, automation::Variant>>;

// The columns of an element of `kind` drawn from `down` to `cur`, after `edits` on its sheet;
// its template, name and position among the template's elements are the caller's.
DesignedColumns DesignedElement(const QString& kind, const QList<SheetEdit>& edits, QPoint down = {100, 40},
                                QPoint cur = {300, 70});

// A text box whose 分类 was turned to 连续编号 on its sheet.
DesignedColumns DesignedNumberBox();

// The value of `column` in `columns` (Empty when it is not there).
automation::Variant ColumnOf(const DesignedColumns& columns, const QString& column);

// Adds the designed element as element `name` of `templateName` to 模板明细表, each column of `over`
// written over the designer's (the print place a test measures, say).
void AddDesignedElement(data::Connection& account, const QString& templateName, const QString& name,
                        const DesignedColumns& designed, const DesignedColumns& over = {});

}  // namespace test_support
