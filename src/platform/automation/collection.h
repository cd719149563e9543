#pragma once
// VB's Collection: items with optional keys (case-insensitive), 1-based.

#include "platform/automation/object.h"

namespace automation {

class Collection : public Object {
 public:
  QString TypeName() const override { return QStringLiteral("Collection"); }
  Variant Invoke(const QString& member, InvokeKind kind, std::span<Variant> args) override;
  std::vector<Variant> Enumerate() override;

  // Add item[, key][, before][, after]: before/after are a 1-based index or a key; raises 457 for a used key.
  void Add(const Variant& item, const Variant& key = Variant::Missing(), const Variant& before = Variant::Missing(),
           const Variant& after = Variant::Missing());
  // By 1-based index (raises 9) or by key (raises 5).
  Variant Item(const Variant& indexOrKey) const;
  void Remove(const Variant& indexOrKey);
  int Count() const { return int(items_.size()); }

 private:
  struct Entry {
    Variant item;
    QString key;  // empty when none
  };
  int position(const Variant& indexOrKey) const;  // 0-based
  std::vector<Entry> items_;
};

}  // namespace automation
