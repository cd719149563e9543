// "Scripting.Dictionary": items by unique key, in the order they were added.

#include "platform/automation/error.h"
#include "platform/automation/member_table.h"
#include "platform/automation/safe_array.h"
#include "platform/script/script_classes.h"

#include <QHash>

namespace script {

using automation::InvokeKind;
using automation::Members;
using automation::RaiseError;
using automation::Variant;

namespace {

class Dictionary : public automation::Object {
 public:
  QString TypeName() const override { return QStringLiteral("Dictionary"); }
  Variant Invoke(const QString& member, InvokeKind kind, std::span<Variant> args) override
  {
    static const auto table = Members<Dictionary>()
        .property("Count", [](Dictionary& d) { return Variant(int32_t(d.keys_.size())); })
        .property("CompareMode", [](Dictionary& d) { return Variant(int32_t(d.compareMode_)); },
                  [](Dictionary& d, const Variant& v) {
                    if (!d.keys_.empty()) RaiseError(automation::err::InvalidCall);
                    d.compareMode_ = v.toLong();
                  })
        .method("Add", 2, 2, [](Dictionary& d, std::span<Variant> a) {
          if (d.find(a[0]) >= 0) RaiseError(automation::err::DuplicateKey, QStringLiteral("该关键字已经与该集合的一个元素相关联"));
          d.add(a[0].value(), a[1].value());
          return Variant();
        })
        .method("Exists", 1, 1, [](Dictionary& d, std::span<Variant> a) { return Variant(d.find(a[0]) >= 0); })
        .indexedProperty("Item", 1, 1,
                         [](Dictionary& d, std::span<Variant> a) {
                           // Reading a missing key adds it with an Empty item.
                           int i = d.find(a[0]);
                           if (i < 0) i = d.add(a[0].value(), Variant());
                           return d.items_[i];
                         },
                         [](Dictionary& d, std::span<Variant> a, const Variant& v) {
                           const int i = d.find(a[0]);
                           if (i < 0) d.add(a[0].value(), v.value());
                           else d.items_[i] = v.value();
                         })
        .indexedProperty("Key", 1, 1, nullptr,
                         [](Dictionary& d, std::span<Variant> a, const Variant& v) {
                           const int i = d.find(a[0]);
                           if (i < 0) RaiseError(32811, QStringLiteral("不能删除数组元素"));
                           if (d.find(v) >= 0) RaiseError(automation::err::DuplicateKey);
                           d.index_.remove(d.fold(d.keys_[i]));
                           d.keys_[i] = v.value();
                           d.index_.insert(d.fold(d.keys_[i]), i);
                         })
        .method("Keys", 0, 0, [](Dictionary& d, std::span<Variant>) {
          return Variant(automation::SafeArray::FromValues(d.keys_));
        })
        .method("Items", 0, 0, [](Dictionary& d, std::span<Variant>) {
          return Variant(automation::SafeArray::FromValues(d.items_));
        })
        .method("Remove", 1, 1, [](Dictionary& d, std::span<Variant> a) {
          const int i = d.find(a[0]);
          if (i < 0) RaiseError(32811, QStringLiteral("不能删除数组元素"));
          d.keys_.erase(d.keys_.begin() + i);
          d.items_.erase(d.items_.begin() + i);
          d.reindex();
          return Variant();
        })
        .method("RemoveAll", 0, 0, [](Dictionary& d, std::span<Variant>) {
          d.keys_.clear();
          d.items_.clear();
          d.index_.clear();
          return Variant();
        })
        .defaultMember("Item");
    // Item is also set with Set when it holds an object.
    if (kind == InvokeKind::PropertySet && (member.isEmpty() || member.compare(u"Item"_qs, Qt::CaseInsensitive) == 0))
      kind = InvokeKind::PropertyLet;
    return table.invoke(*this, member, kind, args);
  }

  std::vector<Variant> Enumerate() override { return keys_; }

 private:
  // Keys are equal when of the same kind and value: 1 and "1" are different keys.
  QString fold(const Variant& key) const
  {
    const Variant& k = key.deref();
    if (k.isObject()) return QStringLiteral("o:%1").arg(quintptr(automation::Resolve(k.rawObject())));
    if (k.isArray()) RaiseError(automation::err::TypeMismatch);
    if (k.isString()) return u"s:"_qs + (compareMode_ == 1 ? k.rawString().toLower() : k.rawString());
    if (k.isEmpty()) return u"e:"_qs;
    if (k.isNull()) return u"z:"_qs;
    if (k.isDate()) return u"d:"_qs + QString::number(k.rawDouble(), 'g', 17);
    return u"n:"_qs + QString::number(k.toDouble(), 'g', 17);
  }
  int find(const Variant& key) const { return index_.value(fold(key), -1); }
  int add(const Variant& key, const Variant& item)
  {
    keys_.push_back(key);
    items_.push_back(item);
    index_.insert(fold(key), int(keys_.size()) - 1);
    return int(keys_.size()) - 1;
  }
  void reindex()
  {
    index_.clear();
    for (size_t i = 0; i < keys_.size(); ++i) index_.insert(fold(keys_[i]), int(i));
  }

  std::vector<Variant> keys_;
  std::vector<Variant> items_;
  QHash<QString, int> index_;
  int compareMode_ = 0;
};

}  // namespace

automation::ObjectRef NewDictionary()
{
  return std::make_shared<Dictionary>();
}

}  // namespace script
