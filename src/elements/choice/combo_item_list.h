#pragma once
// The item list of the drop-down list element: ordered entries of text, key and tree group.

#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

namespace elements {

struct ComboItem {
  QString ComboStr;   // shown text, copied into Value on a pick
  int32_t ID = 0;     // key reported by a pick
  QString ParentStr;  // group in tree view
};

// Sort codes of `SortMode`.
enum SortModeCode : int { kSortNone = 0, kSortAscending = 1, kSortDescending = 2 };

class ComboItemList {
 public:
  // Positions are addressed by 16-bit members, so only the first 32,768 items can be reached.
  static constexpr int kLastAddressable = 32767;

  void AddItem(const QString& comboStr, int32_t id, const QString& parentStr);
  void Clear() { items_.clear(); }
  // Removes the item at `index`; raises the subscript error 9 for a position that holds no item.
  void RemoveItem(int index);
  int32_t ListCount() const { return int32_t(items_.size()); }

  // Raise the subscript error 9 for a position that holds no item.
  const ComboItem& At(int index) const;
  void SetText(int index, const QString& text);
  void SetId(int index, int32_t id);

  // First position at or after `indexStart` whose text equals `itemString` (exact) or contains it;
  // -1 when none. Case-sensitive. Raises 9 for a negative start.
  int FindItem(int32_t indexStart, const QString& itemString, bool exact) const;

  // Refills the list from fixed texts in `sortMode` order, each with key 0 and no group; any other
  // sort code leaves the list empty.
  void LoadTexts(const QStringList& texts, int sortMode);

  const std::vector<ComboItem>& Items() const { return items_; }

 private:
  std::vector<ComboItem> items_;
};

// What a clerk types into a list, as a list box reads it (letters in either case).
// The entry a text typed names among the first `count` of `items`: the entry that is the text,
// else the first that begins with it, else the first that holds it; -1 for an empty text or one
// that names none.
int FindTypedEntry(const std::vector<ComboItem>& items, int count, const QString& typed);
// A key typed into a list the clerk may only pick from: the first entry that begins with the keys
// typed before and this one, else with this key alone (a key that leads nowhere from there starts
// afresh); `typed` is the keys that found it. -1 when neither leads to an entry.
struct KeyedEntry {
  int index = -1;
  QString typed;
};
KeyedEntry FindKeyedEntry(const std::vector<ComboItem>& items, int count, const QString& typedBefore, const QString& key);
// The refusal of keys that lead to no entry of such a list.
QString NotInListMessage(const QString& typed);

// The lines of an `ItemData` text: split at every CR LF pair, empty pieces kept.
QStringList SplitItemData(const QString& itemData);

// Texts sorted ascending, case-insensitive, in the Chinese locale's order.
QStringList SortedAscending(QStringList texts);

}  // namespace elements
