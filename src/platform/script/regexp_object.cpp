// "VBScript.RegExp" and the Matches, Match and SubMatches objects it gives.

#include "platform/automation/error.h"
#include "platform/automation/member_table.h"
#include "platform/script/regexp.h"
#include "platform/script/script_classes.h"

namespace script {

using automation::InvokeKind;
using automation::Members;
using automation::Variant;

namespace {

int Index(std::span<Variant> a, size_t count)
{
  const int i = a[0].toLong();
  if (i < 0 || size_t(i) >= count) automation::RaiseError(automation::err::InvalidCall);
  return i;
}

class SubMatchesObject : public automation::Object {
 public:
  explicit SubMatchesObject(std::vector<std::optional<QString>> items) : items_(std::move(items)) {}
  QString TypeName() const override { return QStringLiteral("ISubMatches"); }
  Variant Invoke(const QString& member, InvokeKind kind, std::span<Variant> args) override
  {
    static const auto table = Members<SubMatchesObject>()
        .property("Count", [](SubMatchesObject& s) { return Variant(int32_t(s.items_.size())); })
        .indexedProperty("Item", 1, 1, [](SubMatchesObject& s, std::span<Variant> a) { return s.item(Index(a, s.items_.size())); })
        .defaultMember("Item");
    return table.invoke(*this, member, kind, args);
  }
  std::vector<Variant> Enumerate() override
  {
    std::vector<Variant> out;
    for (size_t i = 0; i < items_.size(); ++i) out.push_back(item(i));
    return out;
  }

 private:
  // A group that took no part in the match is Empty.
  Variant item(size_t i) const { return items_[i] ? Variant(*items_[i]) : Variant(); }
  std::vector<std::optional<QString>> items_;
};

class MatchObject : public automation::Object {
 public:
  explicit MatchObject(RegExpMatch match) : match_(std::move(match)) {}
  QString TypeName() const override { return QStringLiteral("IMatch2"); }
  Variant Invoke(const QString& member, InvokeKind kind, std::span<Variant> args) override
  {
    static const auto table = Members<MatchObject>()
        .property("Value", [](MatchObject& m) { return Variant(m.match_.Value); })
        .property("FirstIndex", [](MatchObject& m) { return Variant(int32_t(m.match_.FirstIndex)); })
        .property("Length", [](MatchObject& m) { return Variant(int32_t(m.match_.Length)); })
        .property("SubMatches", [](MatchObject& m) {
          return Variant(automation::ObjectRef(std::make_shared<SubMatchesObject>(m.match_.SubMatches)));
        })
        .defaultMember("Value");
    return table.invoke(*this, member, kind, args);
  }

 private:
  RegExpMatch match_;
};

class MatchesObject : public automation::Object {
 public:
  explicit MatchesObject(std::vector<RegExpMatch> matches)
  {
    for (RegExpMatch& m : matches) items_.push_back(Variant(automation::ObjectRef(std::make_shared<MatchObject>(std::move(m)))));
  }
  QString TypeName() const override { return QStringLiteral("IMatchCollection2"); }
  Variant Invoke(const QString& member, InvokeKind kind, std::span<Variant> args) override
  {
    static const auto table = Members<MatchesObject>()
        .property("Count", [](MatchesObject& m) { return Variant(int32_t(m.items_.size())); })
        .indexedProperty("Item", 1, 1, [](MatchesObject& m, std::span<Variant> a) { return m.items_[Index(a, m.items_.size())]; })
        .defaultMember("Item");
    return table.invoke(*this, member, kind, args);
  }
  std::vector<Variant> Enumerate() override { return items_; }

 private:
  std::vector<Variant> items_;
};

class RegExpObject : public automation::Object {
 public:
  QString TypeName() const override { return QStringLiteral("IRegExp2"); }
  Variant Invoke(const QString& member, InvokeKind kind, std::span<Variant> args) override
  {
    static const auto table = Members<RegExpObject>()
        .property("Pattern", [](RegExpObject& r) { return Variant(r.re_.Pattern); },
                  [](RegExpObject& r, const Variant& v) { r.re_.Pattern = v.toString(); })
        .property("IgnoreCase", [](RegExpObject& r) { return Variant(r.re_.IgnoreCase); },
                  [](RegExpObject& r, const Variant& v) { r.re_.IgnoreCase = v.toBool(); })
        .property("Global", [](RegExpObject& r) { return Variant(r.re_.Global); },
                  [](RegExpObject& r, const Variant& v) { r.re_.Global = v.toBool(); })
        .property("Multiline", [](RegExpObject& r) { return Variant(r.re_.Multiline); },
                  [](RegExpObject& r, const Variant& v) { r.re_.Multiline = v.toBool(); })
        .method("Test", 1, 1, [](RegExpObject& r, std::span<Variant> a) { return Variant(r.re_.Test(a[0].toString())); })
        .method("Execute", 1, 1, [](RegExpObject& r, std::span<Variant> a) {
          return Variant(automation::ObjectRef(std::make_shared<MatchesObject>(r.re_.Execute(a[0].toString()))));
        })
        .method("Replace", 2, 2, [](RegExpObject& r, std::span<Variant> a) {
          return Variant(r.re_.Replace(a[0].toString(), a[1].toString()));
        });
    return table.invoke(*this, member, kind, args);
  }

 private:
  RegExp re_;
};

}  // namespace

automation::ObjectRef NewRegExpObject()
{
  return std::make_shared<RegExpObject>();
}

}  // namespace script
