#pragma once
// What every item of the property grid holds (value, check-box picture, choices, limits,
// read-only and hidden state), taken before an edit so that an edit which fails can put the
// whole sheet back as it was, also items that depend on the edited one.

#include <QList>
#include <QString>
#include <QVariant>
#include <vector>

#include "platform/ui/property_grid.h"

namespace designer::properties {

class SheetState {
public:
  explicit SheetState(const ui::PropertyGrid& grid);

  // The item held this value before the edit stored its new one (a commit already made).
  void SetValueBefore(const ui::PropertyItem* item, const QVariant& value);
  // Puts every item back; false, with nothing put back, when items were added or removed since.
  bool Restore(ui::PropertyGrid& grid) const;

private:
  struct Held {
    const ui::PropertyItem* item;
    QString caption;
    QVariant value;
    bool readOnly, hidden;
    int flags;
    QString picturePath;
    QList<ui::PropertyChoice> choices;
    std::vector<ui::PropertyItemButton> buttons;
    bool upDown;
    int lower, upper;
  };
  std::vector<Held> held_;
};

}  // namespace designer::properties
