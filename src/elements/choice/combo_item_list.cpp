#include "elements/choice/combo_item_list.h"

#include "platform/automation/error.h"

#include <QCollator>
#include <QLocale>
#include <algorithm>

namespace elements {

void ComboItemList::AddItem(const QString& comboStr, int32_t id, const QString& parentStr)
{
  items_.push_back({comboStr, id, parentStr});
}

void ComboItemList::RemoveItem(int index)
{
  At(index);
  items_.erase(items_.begin() + index);
}

const ComboItem& ComboItemList::At(int index) const
{
  if (index < 0 || index >= ListCount()) automation::RaiseError(automation::err::SubscriptOutOfRange);
  return items_[size_t(index)];
}

void ComboItemList::SetText(int index, const QString& text)
{
  At(index);
  items_[size_t(index)].ComboStr = text;
}

void ComboItemList::SetId(int index, int32_t id)
{
  At(index);
  items_[size_t(index)].ID = id;
}

int ComboItemList::FindItem(int32_t indexStart, const QString& itemString, bool exact) const
{
  if (indexStart < 0) automation::RaiseError(automation::err::SubscriptOutOfRange);
  const int last = std::min(ListCount() - 1, kLastAddressable);
  for (int i = indexStart; i <= last; ++i) {
    const QString& text = items_[size_t(i)].ComboStr;
    const bool match = exact ? text == itemString : (!text.isEmpty() && text.contains(itemString, Qt::CaseSensitive));
    if (match) return i;
  }
  return -1;
}

void ComboItemList::LoadTexts(const QStringList& texts, int sortMode)
{
  items_.clear();
  if (sortMode != kSortNone && sortMode != kSortAscending && sortMode != kSortDescending) return;
  QStringList ordered = sortMode == kSortNone ? texts : SortedAscending(texts);
  if (sortMode == kSortDescending) std::reverse(ordered.begin(), ordered.end());
  for (const QString& text : ordered) AddItem(text, 0, QString());
}

QStringList SplitItemData(const QString& itemData)
{
  return itemData.split(QStringLiteral("\r\n"), Qt::KeepEmptyParts, Qt::CaseSensitive);
}

QStringList SortedAscending(QStringList texts)
{
  QCollator collator{QLocale(QLocale::Chinese, QLocale::China)};
  collator.setCaseSensitivity(Qt::CaseInsensitive);
  std::stable_sort(texts.begin(), texts.end(),
                   [&collator](const QString& a, const QString& b) { return collator.compare(a, b) < 0; });
  return texts;
}

}  // namespace elements
