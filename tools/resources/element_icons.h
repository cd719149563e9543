#pragma once

#include <QList>
#include <QString>

#include "drawing.h"

// The icons of the thirteen element kinds, named by kind ("编辑框", "标签" … "矩形").
struct ElementIcon {
    QString kind;
    Painting paint;
};
QList<ElementIcon> ElementIcons();
