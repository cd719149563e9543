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

int FindTypedEntry(const std::vector<ComboItem>& items, int count, const QString& typed)
{
  if (typed.isEmpty()) return -1;
  const int n = std::min<int>(count, int(items.size()));
  int begins = -1, holds = -1;
  for (int i = 0; i < n; ++i) {
    const QString& text = items[size_t(i)].ComboStr;
    if (text == typed) return i;
    if (begins < 0 && text.startsWith(typed, Qt::CaseInsensitive)) begins = i;
    if (holds < 0 && text.contains(typed, Qt::CaseInsensitive)) holds = i;
  }
  return begins >= 0 ? begins : holds;
}

KeyedEntry FindKeyedEntry(const std::vector<ComboItem>& items, int count, const QString& typedBefore, const QString& key)
{
  const int n = std::min<int>(count, int(items.size()));
  for (const QString& start : {typedBefore + key, key})
    for (int i = 0; i < n; ++i)
      if (items[size_t(i)].ComboStr.startsWith(start, Qt::CaseInsensitive)) return {i, start};
  return {};
}

QString NotInListMessage(const QString& typed)
{
  return QStringLiteral("“%1”不在列表中，请从列表中选择。").arg(typed);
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
