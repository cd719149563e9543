#pragma once
// The keys of a drop-down list as a combo box has them, for every control that drops a flat list
// under a field or a cell (the drop-down list element, the grid's drop-down cells): what a key does
// to the list, the entry lit in an open list, and the keys typed into a list the clerk may only
// pick from.

#include "elements/choice/combo_item_list.h"

class QKeyEvent;

namespace elements {

class ComboDropDown;

enum class ListKeyAction {
  None,      // not a key of the list
  Toggle,    // F4, Alt+Down, Alt+Up: a closed list opens, an open one closes without a pick
  Open,      // Down or Up on a closed list
  Close,     // Escape on an open list: it closes without a pick
  Take,      // Return or Enter on an open list: the entry lit is taken
  Next,      // Down on an open list: the next entry is lit
  Previous,  // Up on an open list: the entry before is lit
};
ListKeyAction ListKeyOf(const QKeyEvent& event, bool open);

// The entry lit in the open flat list, as a position among its items; -1 when none is lit.
int LitEntry(const ComboDropDown& list);
// Lights entry `position` of the open flat list of `count` entries (-1 none), scrolled into sight.
void LightEntry(ComboDropDown& list, int count, int position);
// The entry Down (`next`) or Up lights after `lit` (-1 none) among `count`: the first from none.
int SteppedEntry(int lit, int count, bool next);

// A key typed into a list the clerk may only pick from: the entry that the keys typed before
// (`typing`, kept up to date) and this one begin, as FindKeyedEntry finds it; -1 after the
// refusal, said once, of keys that begin none (the keys typed start afresh).
int TypeIntoPickList(const std::vector<ComboItem>& items, int count, QString& typing, const QString& key);

}  // namespace elements
