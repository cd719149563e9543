/*
 * Lets callers reach the preview's members by name. MakeTable builds a member table whose entries
 * forward to FrmPreview::Instance(): fields through Field, operations without arguments through
 * Command, and the drawing calls through lambdas that unpack their arguments by position. Invoke
 * hands the requested name to that table, and Out and In convert field values between Variant and
 * the C++ types. The script object holds no state of its own, so a value set through it lands in
 * the preview itself.
 */
#include "printing/preview_object.h"

#include <type_traits>

#include "platform/automation/member_table.h"
#include "printing/frm_preview.h"

namespace printing {

namespace {

using automation::Variant;
using Table = automation::Members<PreviewObject>;

// Fetched afresh on each call, so no table entry keeps a reference to the preview.
FrmPreview& P() { return FrmPreview::Instance(); }

// Picks the Variant type from the field's type at compile time. A long is narrowed to 32 bits on
// the way out. A type not named here falls through to String, so a new kind of field needs its own
// branch both here and in In.
template <class F>
Variant Out(const F& value) {
  if constexpr (std::is_same_v<F, bool>) return Variant(value);
  else if constexpr (std::is_same_v<F, long>) return Variant::Long(int32_t(value));
  else if constexpr (std::is_same_v<F, double>) return Variant(value);
  else return Variant::String(value);
}

template <class F>
F In(const Variant& value) {
  if constexpr (std::is_same_v<F, bool>) return value.toBool();
  else if constexpr (std::is_same_v<F, long>) return value.toLong();
  else if constexpr (std::is_same_v<F, double>) return value.toDouble();
  else return value.toString();
}

// A public field of the preview as a read-write property.
template <class F>
void Field(Table& table, const char* name, F FrmPreview::*field) {
  // The setter just stores the value: assigning Zoom or PageNO by name redraws nothing by itself.
  table.property(
      QString::fromLatin1(name), [field](PreviewObject&) { return Out(P().*field); },
      [field](PreviewObject&, const Variant& v) { P().*field = In<F>(v); });
}

// A method without arguments whose result, if any, is a Boolean.
template <class R>
void Command(Table& table, const char* name, R (FrmPreview::*operation)()) {
  table.method(QString::fromLatin1(name), 0, 0, [operation](PreviewObject&, std::span<Variant>) {
    // A void result cannot be passed to a Variant constructor, so the two cases have to be
    // separated at compile time.
    if constexpr (std::is_void_v<R>) {
      (P().*operation)();
      return Variant();
    } else {
      return Variant((P().*operation)());
    }
  });
}

// These four helpers rely on the argument counts given at registration: DrawText registers 24 and
// reads indexes 0 to 23.
QString S(std::span<Variant> a, size_t i) { return a[i].toString(); }
double D(std::span<Variant> a, size_t i) { return a[i].toDouble(); }
long L(std::span<Variant> a, size_t i) { return a[i].toLong(); }
bool B(std::span<Variant> a, size_t i) { return a[i].toBool(); }

Table MakeTable() {
  Table t;
  t.property(
      QStringLiteral("Caption"), [](PreviewObject&) { return Variant::String(P().Caption()); },
      [](PreviewObject&, const Variant& v) { P().SetCaption(v.toString()); });
  Field(t, "PrintDlg", &FrmPreview::PrintDlg);
  Field(t, "PageWidth", &FrmPreview::PageWidth);
  Field(t, "PageHeight", &FrmPreview::PageHeight);
  Field(t, "PageCount", &FrmPreview::PageCount);
  Field(t, "PageNO", &FrmPreview::PageNO);
  Field(t, "ModifyNote", &FrmPreview::ModifyNote);
  Field(t, "DeviceName", &FrmPreview::DeviceName);
  Field(t, "LeftMargin", &FrmPreview::LeftMargin);
  Field(t, "TopMargin", &FrmPreview::TopMargin);
  Field(t, "RightMargin", &FrmPreview::RightMargin);
  Field(t, "BottomMargin", &FrmPreview::BottomMargin);
  Field(t, "CopyMost", &FrmPreview::CopyMost);
  Field(t, "GridHeaderStr", &FrmPreview::GridHeaderStr);
  Field(t, "RowCount", &FrmPreview::RowCount);
  Field(t, "RowHeight", &FrmPreview::RowHeight);
  Field(t, "ColHeaderRows", &FrmPreview::ColHeaderRows);
  Field(t, "Zoom", &FrmPreview::Zoom);

  t.method(QStringLiteral("DrawText"), 24, 24, [](PreviewObject&, std::span<Variant> a) {
    // Arguments are matched by position alone, so the order and the conversion letters must follow
    // the parameter list of FrmPreview::DrawText; the other drawing calls below work the same way.
    P().DrawText(S(a, 0), D(a, 1), D(a, 2), D(a, 3), D(a, 4), S(a, 5), L(a, 6), B(a, 7), B(a, 8), B(a, 9), B(a, 10),
                 D(a, 11), D(a, 12), L(a, 13), L(a, 14), L(a, 15), L(a, 16), L(a, 17), D(a, 18), D(a, 19), D(a, 20),
                 D(a, 21), S(a, 22), L(a, 23));
    return Variant();
  });
  t.method(QStringLiteral("DrawPicture"), 9, 9, [](PreviewObject&, std::span<Variant> a) {
    // Nothing is a picture item without a picture.
    const Variant image = a[0].value();
    P().DrawPicture(image.isObject() ? image.rawObject() : nullptr, D(a, 1), D(a, 2), D(a, 3), D(a, 4), D(a, 5),
                    D(a, 6), S(a, 7), L(a, 8));
    return Variant();
  });
  t.method(QStringLiteral("DrawCircle"), 11, 11, [](PreviewObject&, std::span<Variant> a) {
    P().DrawCircle(D(a, 0), D(a, 1), D(a, 2), D(a, 3), D(a, 4), B(a, 5), L(a, 6), D(a, 7), D(a, 8), S(a, 9), L(a, 10));
    return Variant();
  });
  t.method(QStringLiteral("DrawLine"), 12, 12, [](PreviewObject&, std::span<Variant> a) {
    P().DrawLine(D(a, 0), D(a, 1), D(a, 2), D(a, 3), L(a, 4), L(a, 5), L(a, 6), B(a, 7), D(a, 8), D(a, 9), S(a, 10),
                 L(a, 11));
    return Variant();
  });
  t.method(QStringLiteral("DrawCell"), 5, 5, [](PreviewObject&, std::span<Variant> a) {
    P().DrawCell(S(a, 0), L(a, 1), L(a, 2), L(a, 3), L(a, 4));
    return Variant();
  });
  t.method(QStringLiteral("DrawColHeader"), 3, 3, [](PreviewObject&, std::span<Variant> a) {
    P().DrawColHeader(S(a, 0), D(a, 1), L(a, 2));
    return Variant();
  });
  t.method(QStringLiteral("SetPrintStyle"), 2, 2, [](PreviewObject&, std::span<Variant> a) {
    // The orientation goes through a local int because SetPrintStyle may change it. The result is
    // written back only when the caller passed a variable; a plain value has nowhere to take it.
    int orientation = int(L(a, 0));
    const bool done = P().SetPrintStyle(orientation, int(L(a, 1)));
    if (a[0].isByRef()) a[0].deref() = Variant(int16_t(orientation));  // passed by reference
    return Variant(done);
  });
  Command(t, "ClearDim", &FrmPreview::ClearDim);
  Command(t, "OnePagePrintSet", &FrmPreview::OnePagePrintSet);
  Command(t, "MostPagePrintSet", &FrmPreview::MostPagePrintSet);
  Command(t, "PrintSet", &FrmPreview::PrintSet);
  Command(t, "PrintDoc", &FrmPreview::PrintDoc);
  Command(t, "PageSet", &FrmPreview::PageSet);
  Command(t, "Show", &FrmPreview::Show);
  return t;
}

}  // namespace

// The table is built on the first call and shared afterwards, which works because its entries hold
// member pointers and not an object's data.
Variant PreviewObject::Invoke(const QString& member, automation::InvokeKind kind, std::span<Variant> args) {
  static const Table table = MakeTable();
  return table.invoke(*this, member, kind, args);
}

// Each call returns the same shared object, and the static reference keeps it alive when a caller
// lets its own go.
automation::ObjectRef PreviewScriptObject() {
  static const automation::ObjectRef object = std::make_shared<PreviewObject>();
  return object;
}

}  // namespace printing
