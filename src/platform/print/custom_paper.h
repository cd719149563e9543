#pragma once
// Paper of a template's size for the current printer: a form of that size is found (the last of
// that size wins) or added under the template's name, and becomes the current printer's paper.

#include <QString>

namespace print {

// 0 failed (the reason shown to the user), 1 an existing form of that size is now used,
// 2 a new form was added under `name` and is now used. Sizes in 1/1000 mm.
int SetCustomPaper(const QString& name, int cx, int cy);

}  // namespace print
