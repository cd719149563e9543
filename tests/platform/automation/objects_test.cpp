#include "platform/automation/class_registry.h"
#include "platform/automation/collection.h"
#include "platform/automation/conversions.h"
#include "platform/automation/member_table.h"
#include "platform/automation/operators.h"
#include "variant_builders.h"

using namespace automation;
using namespace automation::testing;

namespace {

// A small object declared with a member table, as elements and data objects are.
class Counter : public Object {
 public:
  QString TypeName() const override { return QStringLiteral("Counter"); }
  Variant Invoke(const QString& member, InvokeKind kind, std::span<Variant> args) override {
    return Table().invoke(*this, member, kind, args);
  }

  Variant value = I(0);
  Variant cells[3];
  Variant child;

 private:
  static const Members<Counter>& Table() {
    static const Members<Counter> table = [] {
      Members<Counter> t;
      t.property("Value", [](Counter& c) { return c.value; }, [](Counter& c, const Variant& v) { c.value = v; })
          .property("Name", [](Counter&) { return S("counter"); })
          .indexedProperty(
              "Cell", 1, 1, [](Counter& c, std::span<Variant> i) { return c.cells[i[0].toLong()]; },
              [](Counter& c, std::span<Variant> i, const Variant& v) { c.cells[i[0].toLong()] = v; })
          .objectProperty("Child", [](Counter& c) { return c.child; },
                          [](Counter& c, const Variant& v) { c.child = v; })
          .method("Sum", 2, 2, [](Counter&, std::span<Variant> a) { return Add(a[0], a[1]); })
          .method("Bump", 1, 1,
                  [](Counter&, std::span<Variant> a) {
                    a[0].deref() = Add(a[0], I(1));  // a ByRef argument written back
                    return Variant();
                  })
          .defaultMember("Value");
      return t;
    }();
    return table;
  }
};

Variant Call(Object& o, const char* member, InvokeKind kind, std::vector<Variant> args = {}) {
  return o.Invoke(QString::fromLatin1(member), kind, args);
}

TEST(MemberTable, PropertiesByNameIgnoringCase) {
  Counter c;
  Call(c, "value", InvokeKind::PropertyLet, {I(5)});
  EXPECT_TRUE(IsVariant(Call(c, "VALUE", InvokeKind::PropertyGet), vbInteger, "5"));
  EXPECT_TRUE(IsVariant(Call(c, "", InvokeKind::PropertyGet), vbInteger, "5"));  // the default member
  EXPECT_TRUE(IsVariant(Call(c, "Name", InvokeKind::PropertyGet), vbString, "counter"));
}

TEST(MemberTable, IndexedPropertiesAndMethods) {
  Counter c;
  Call(c, "Cell", InvokeKind::PropertyLet, {I(2), S("x")});
  EXPECT_TRUE(IsVariant(Call(c, "cell", InvokeKind::PropertyGet, {I(2)}), vbString, "x"));
  EXPECT_TRUE(IsVariant(Call(c, "Sum", InvokeKind::Method, {I(2), I(3)}), vbInteger, "5"));
  EXPECT_TRUE(IsVariant(Call(c, "Sum", InvokeKind::PropertyGet, {I(2), I(3)}), vbInteger, "5"));
}

TEST(MemberTable, ByRefArgumentsAreWrittenBack) {
  Counter c;
  Variant local = I(41);
  Call(c, "Bump", InvokeKind::Method, {Variant::ByRef(&local)});
  EXPECT_TRUE(IsVariant(local, vbInteger, "42"));
}

TEST(MemberTable, ObjectPropertiesTakeSet) {
  Counter c;
  auto other = std::make_shared<Counter>();
  Call(c, "Child", InvokeKind::PropertySet, {Variant(ObjectRef(other))});
  EXPECT_TRUE(Is(c.child, Variant(ObjectRef(other))));
  EXPECT_EQ(ErrorOf([&] { Call(c, "Child", InvokeKind::PropertyLet, {I(1)}); }), err::IllegalAssignment);
}

struct MemberErrorCase {
  const char* what;
  const char* member;
  InvokeKind kind;
  std::vector<Variant> args;
  int error;
};

class MemberErrors : public ::testing::TestWithParam<MemberErrorCase> {};

TEST_P(MemberErrors, Raise) {
  const MemberErrorCase& e = GetParam();
  Counter c;
  EXPECT_EQ(ErrorOf([&] { Call(c, e.member, e.kind, e.args); }), e.error) << e.what;
}

INSTANTIATE_TEST_SUITE_P(
    All, MemberErrors,
    ::testing::Values(MemberErrorCase{"unknown member", "Nope", InvokeKind::PropertyGet, {}, err::NoSuchMember},
                      MemberErrorCase{"read-only property", "Name", InvokeKind::PropertyLet, {I(1)}, err::NoSuchMember},
                      MemberErrorCase{"too few arguments", "Sum", InvokeKind::Method, {I(1)}, err::WrongArgumentCount},
                      MemberErrorCase{"too many arguments", "Sum", InvokeKind::Method, {I(1), I(2), I(3)},
                                      err::WrongArgumentCount},
                      MemberErrorCase{"index missing", "Cell", InvokeKind::PropertyGet, {}, err::WrongArgumentCount},
                      MemberErrorCase{"assigning a method", "Sum", InvokeKind::PropertyLet, {I(1)}, err::NoSuchMember},
                      MemberErrorCase{"default member with an index it lacks", "", InvokeKind::PropertyGet, {I(1)}, err::WrongArgumentCount}));

TEST(Object, EnumerateOfNonCollectionRaises451) {
  Counter c;
  EXPECT_EQ(ErrorOf([&] { c.Enumerate(); }), err::NotACollection);
}

TEST(Object, DefaultValueDrivesConversionsAndOperators) {
  auto c = std::make_shared<Counter>();
  c->value = I(7);
  Variant v{ObjectRef(c)};
  EXPECT_TRUE(IsVariant(Add(v, I(1)), vbInteger, "8"));
  EXPECT_EQ(v.toString(), u"7");
  EXPECT_EQ(VarTypeOf(v), vbInteger);  // the type of the default property
  EXPECT_EQ(TypeName(v), u"Counter");
  EXPECT_EQ(ErrorOf([] { InvokeMember(Variant::Nothing(), "x", InvokeKind::PropertyGet, {}); }), err::ObjectNotSet);
  EXPECT_EQ(ErrorOf([] { InvokeMember(I(1), "x", InvokeKind::PropertyGet, {}); }), err::ObjectRequired);
}

TEST(Object, SharedPointersOfAnyClassBecomeVariants) {
  Variant v = std::make_shared<Counter>();
  EXPECT_TRUE(v.isObject());
  EXPECT_EQ(TypeName(v), u"Counter");
}

TEST(Object, IsComparesIdentity) {
  auto a = std::make_shared<Counter>();
  auto b = std::make_shared<Counter>();
  EXPECT_TRUE(Is(Variant(ObjectRef(a)), Variant(ObjectRef(a))));
  EXPECT_FALSE(Is(Variant(ObjectRef(a)), Variant(ObjectRef(b))));
  EXPECT_TRUE(Is(Variant::Nothing(), Variant::Nothing()));
  EXPECT_FALSE(Is(Variant(ObjectRef(a)), Variant::Nothing()));
  EXPECT_TRUE(Is(Variant(Unowned(a.get())), Variant(ObjectRef(a))));  // a guard stands for its object
  EXPECT_EQ(ErrorOf([] { Is(I(1), Variant::Nothing()); }), err::ObjectRequired);
}

TEST(Unowned, RaisesOnceTheObjectIsGone) {
  auto owner = std::make_unique<Counter>();
  owner->value = I(3);
  Variant ref{Unowned(owner.get())};
  EXPECT_EQ(ref.toLong(), 3);
  owner.reset();
  EXPECT_EQ(ErrorOf([&] { InvokeMember(ref, "Value", InvokeKind::PropertyGet, {}); }), err::ObjectNotSet);
  EXPECT_EQ(Resolve(ref.rawObject()), nullptr);
  EXPECT_EQ(TypeName(ref), u"Nothing");
}

// Records events and cancels a key as a KeyPress handler does.
class Recorder : public EventSink {
 public:
  void OnEvent(Object&, const QString& event, std::span<Variant> args) override {
    events << event;
    if (event == u"KeyPress") args[0].deref() = I(0);
    if (unadviseFrom) unadviseFrom->Unadvise(this);
  }
  QStringList events;
  Object* unadviseFrom = nullptr;
};

TEST(Events, HandlersChangeByRefArguments) {
  Counter source;
  Recorder sink;
  source.Advise(&sink);
  Variant keyAscii = I(65);
  Variant args[] = {Variant::ByRef(&keyAscii)};
  source.RaiseEvent("KeyPress", args);
  EXPECT_EQ(keyAscii.toLong(), 0);
  EXPECT_EQ(sink.events, QStringList{"KeyPress"});
}

TEST(Events, SinksMayUnadviseWhileAnEventIsDelivered) {
  Counter source;
  Recorder first, second;
  first.unadviseFrom = &source;
  source.Advise(&first);
  source.Advise(&second);
  source.Advise(&second);  // advising twice delivers once
  source.RaiseEvent("Click");
  source.RaiseEvent("Click");
  EXPECT_EQ(first.events.size(), 1);
  EXPECT_EQ(second.events.size(), 2);
  source.Unadvise(&second);
  EXPECT_FALSE(source.HasSinks());
}

// Destroys the object that raised the event, as a handler that closes a window does.
class Destroyer : public EventSink {
 public:
  void OnEvent(Object&, const QString&, std::span<Variant>) override { owned.reset(); }
  std::shared_ptr<Counter> owned;
};

TEST(Events, AHandlerMayDestroyTheRaiser) {
  Destroyer destroyer;
  Recorder later;
  destroyer.owned = std::make_shared<Counter>();
  Counter* source = destroyer.owned.get();
  source->Advise(&destroyer);
  source->Advise(&later);
  source->RaiseEvent("Unload");
  EXPECT_FALSE(destroyer.owned);
  EXPECT_TRUE(later.events.isEmpty());  // no delivery after the raiser is gone
}

Variant Items(Collection& c) {
  QStringList out;
  for (const Variant& v : c.Enumerate()) out << v.toString();
  return Variant(out.join(u','));
}

TEST(Collection, AddItemCountRemove) {
  Collection c;
  c.Add(S("a"));
  c.Add(S("b"), S("KeyB"));
  c.Add(S("c"), Missing(), I(1));           // before the first
  c.Add(S("d"), Missing(), Missing(), S("keyb"));  // after the keyed one, key case ignored
  EXPECT_EQ(Items(c).toString(), u"c,a,b,d");
  EXPECT_EQ(c.Count(), 4);
  EXPECT_EQ(c.Item(S("KEYB")).toString(), u"b");
  EXPECT_EQ(c.Item(I(1)).toString(), u"c");
  c.Remove(S("keyB"));
  c.Remove(I(1));
  EXPECT_EQ(Items(c).toString(), u"a,d");
}

TEST(Collection, LateBoundMembers) {
  auto c = std::make_shared<Collection>();
  Variant v{ObjectRef(c)};
  std::vector<Variant> add{S("x"), S("k")};
  InvokeMember(v, "add", InvokeKind::Method, add);
  std::vector<Variant> index{I(1)};
  EXPECT_EQ(InvokeMember(v, "", InvokeKind::PropertyGet, index).toString(), u"x");  // Item is the default
  EXPECT_EQ(InvokeMember(v, "COUNT", InvokeKind::PropertyGet, {}).toLong(), 1);
  EXPECT_EQ(TypeName(v), u"Collection");
}

TEST(Collection, Errors) {
  Collection c;
  c.Add(I(1), S("k"));
  EXPECT_EQ(ErrorOf([&] { c.Add(I(2), S("K")); }), err::DuplicateKey);
  EXPECT_EQ(ErrorOf([&] { c.Item(I(0)); }), err::SubscriptOutOfRange);
  EXPECT_EQ(ErrorOf([&] { c.Item(I(2)); }), err::SubscriptOutOfRange);
  EXPECT_EQ(ErrorOf([&] { c.Item(S("zz")); }), err::InvalidCall);
  EXPECT_EQ(ErrorOf([&] { c.Remove(I(5)); }), err::SubscriptOutOfRange);
  EXPECT_EQ(ErrorOf([&] { c.Add(I(3), Missing(), I(1), I(1)); }), err::InvalidCall);
  EXPECT_EQ(c.Count(), 1);
}

TEST(ClassRegistry, CreatesByIdentifierIgnoringCase) {
  RegisterClass("TavrixVantrel.Counter", [] { return std::make_shared<Counter>(); });
  ObjectRef a = CreateObject("tavrixvantrel.counter");
  ObjectRef b = CreateObject("TAVRIXVANTREL.COUNTER");
  ASSERT_TRUE(a);
  EXPECT_NE(a, b);  // a new object each time
  EXPECT_EQ(a->TypeName(), u"Counter");
  EXPECT_TRUE(IsClassRegistered("TavrixVantrel.Counter"));
  UnregisterClass("TavrixVantrel.Counter");
  EXPECT_EQ(ErrorOf([] { CreateObject("TavrixVantrel.Counter"); }), err::CannotCreateObject);
  EXPECT_EQ(ErrorOf([] { CreateObject("No.Such"); }), err::CannotCreateObject);
  RegisterClass("Broken.Factory", [] { return ObjectRef(); });
  EXPECT_EQ(ErrorOf([] { CreateObject("Broken.Factory"); }), err::CannotCreateObject);
}

}  // namespace
