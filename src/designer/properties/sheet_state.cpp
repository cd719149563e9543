/*
 * Walks the grid depth first into one flat list and keeps a copy of each item's state in held_ in
 * that order. Restore walks the grid again, pairs the two lists by position and compares pointer
 * and caption of every pair before it writes anything, so a grid that no longer matches is left as
 * it is. SetValueBefore corrects one copied value when the edit was stored before the copy was
 * taken.
 */
#include "designer/properties/sheet_state.h"

#include <functional>

namespace designer::properties {

using ui::PropertyItem;

namespace {

// Every category and item in the order the grid shows them, child items after their item.
std::vector<PropertyItem*> ItemsOf(const ui::PropertyGrid& grid) {
  std::vector<PropertyItem*> items;
  // A std::function, so that the lambda can call itself for the child items.
  const std::function<void(PropertyItem*)> walk = [&](PropertyItem* item) {
    items.push_back(item);
    for (int n = 1; n <= item->Count(); ++n) walk(item->Item(n));
  };
  for (int c = 1; c <= grid.CategoryCount(); ++c) walk(grid.Category(c));
  return items;
}

bool SameChoices(const QList<ui::PropertyChoice>& a, const QList<ui::PropertyChoice>& b) {
  if (a.size() != b.size()) return false;
  for (qsizetype i = 0; i < a.size(); ++i)
    if (a[i].text != b[i].text || a[i].stored != b[i].stored) return false;
  return true;
}

}  // namespace

SheetState::SheetState(const ui::PropertyGrid& grid) {
  for (PropertyItem* item : ItemsOf(grid)) {
    std::vector<ui::PropertyItemButton> buttons;
    for (int b = 1; b <= item->ButtonCount(); ++b) buttons.push_back(item->Button(b));
    held_.push_back({item, item->Caption(), item->Value(), item->ReadOnly(), item->Hidden(), item->Flags(),
                     item->PicturePath(), item->Choices(), std::move(buttons), item->HasUpDown(), item->LowerLimit(),
                     item->UpperLimit()});
  }
}

void SheetState::SetValueBefore(const PropertyItem* item, const QVariant& value) {
  for (Held& held : held_)
    if (held.item == item) held.value = value;
}

bool SheetState::Restore(ui::PropertyGrid& grid) const {
  const std::vector<PropertyItem*> items = ItemsOf(grid);
  if (items.size() != held_.size()) return false;
  // Held pointers are compared here and not followed; nothing is written until the whole list has
  // matched.
  for (size_t i = 0; i < items.size(); ++i)
    if (items[i] != held_[i].item || items[i]->Caption() != held_[i].caption) return false;
  for (size_t i = 0; i < items.size(); ++i) {
    PropertyItem* item = items[i];
    const Held& held = held_[i];
    if (!SameChoices(item->Choices(), held.choices)) {
      item->ClearChoices();
      for (const ui::PropertyChoice& choice : held.choices) item->AddChoice(choice.text, choice.stored);
    }
    // Buttons count from 1 and the vector from 0, so button 2 takes held.buttons[1]; buttons
    // beyond the shorter of the two counts are skipped.
    for (int b = 1; b <= item->ButtonCount() && b <= int(held.buttons.size()); ++b) item->Button(b) = held.buttons[size_t(b - 1)];
    if (held.upDown) {
      item->SetLowerLimit(held.lower);
      item->SetUpperLimit(held.upper);
    }
    if (item->Flags() != held.flags) item->SetFlags(held.flags);
    item->SetPicturePath(held.picturePath);
    if (item->ReadOnly() != held.readOnly) item->SetReadOnly(held.readOnly);
    if (item->Hidden() != held.hidden) item->SetHidden(held.hidden);
    // Set last and always: it repaints the row, a check box's picture too.
    item->SetValue(held.value);
  }
  return true;
}

}  // namespace designer::properties
