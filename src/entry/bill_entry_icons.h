#pragma once
// The 32 × 32 icons of the bill entry toolbar, drawn for this program: command numbers 101 to
// 116, each a coloured tile with the first character of its command.

#include <QIcon>

namespace entry {

// A null icon for a number outside 101 to 116.
QIcon BillEntryIcon(int id);

}  // namespace entry
