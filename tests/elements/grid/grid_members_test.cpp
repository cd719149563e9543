// The grid's members by name, its stores through them, Rows and Cols refused outside 0..500,
// GridValue kept verbatim, and the saved state.

#include "elements/grid/grid_element.h"
#include "elements/grid/model/column_codes.h"
#include "elements/choice/event_log.h"
#include "platform/automation/error.h"

#include <QTest>
#include <gtest/gtest.h>

namespace elements {
namespace {

using automation::InvokeKind;
using automation::Variant;

// Reads a member by name through Invoke, the way a script does, with any indices in args.
Variant Get(SGrid& g, const QString& name, std::vector<Variant> args = {}) {
  return g.Invoke(name, InvokeKind::PropertyGet, args);
}
// The assigned value goes last, after the indices: CellText(0, 0) = x is passed as 0, 0, x.
void Let(SGrid& g, const QString& name, std::vector<Variant> args, const Variant& value) {
  args.push_back(value);
  g.Invoke(name, InvokeKind::PropertyLet, args);
}

// Returns 0 when nothing is thrown, so a missing error fails a comparison with 9 or 380.
// Exceptions of other types pass through and fail the test.
int ErrorOf(const std::function<void()>& f) {
  try {
    f();
  } catch (const automation::VbError& e) {
    return e.number;
  }
  return 0;
}

// A new grid has 2 rows and 3 columns and is not enabled. BackColor is read as text, unlike
// ForeColor, which is a number.
TEST(GridMembers, DefaultsAtCreation) {
  SGrid g;
  EXPECT_EQ(Get(g, "Rows").toLong(), 2);
  EXPECT_EQ(Get(g, "Cols").toLong(), 3);
  EXPECT_FALSE(Get(g, "Enabled").toBool());
  EXPECT_EQ(Get(g, "BorderStyle").toLong(), 0);
  EXPECT_EQ(Get(g, "BackColor").toString(), "0");
  EXPECT_EQ(Get(g, "ForeColor").toLong(), 0);
  EXPECT_EQ(Get(g, "Status").type(), automation::vbLong) << "Status is 32-bit";
  for (const char* absent : {"Value", "Text", "hwnd", "BorderColor"}) EXPECT_FALSE(g.HasMember(absent)) << absent;
  EXPECT_EQ(g.ClassIdentifier(), "TavrixVantrel.SGrid");
  EXPECT_EQ(g.DeclaredEvents().join(","), "Click,DblClick,KeyDown,KeyPress,KeyUp,MouseDown,MouseMove,MouseUp,Resize,Change,SelChange");
}

// The stores reach past the grid's current size: index 0 and indices up to 500 answer whatever
// Rows and Cols say. Outside that, error 9 (subscript out of range) is raised for reading and for
// writing.
TEST(GridMembers, StoresAnswerIndices0To500Only) {
  SGrid g;
  Let(g, "CellText", {Variant(0), Variant(0)}, Variant("corner"));
  EXPECT_EQ(Get(g, "CellText", {Variant(0), Variant(0)}).toString(), "corner");
  EXPECT_EQ(ErrorOf([&] { Get(g, "CellText", {Variant(501), Variant(1)}); }), 9);
  EXPECT_EQ(ErrorOf([&] { Let(g, "CellValue", {Variant(1), Variant(-1)}, Variant("x")); }), 9);
  EXPECT_EQ(ErrorOf([&] { Let(g, "AlignH", {Variant(501)}, Variant(int16_t(1))); }), 9);
  // IDs and rectangles are 32-bit: a data-table row 40000 and a grid wider than 2184 pixels fit.
  Let(g, "CellID", {Variant(1), Variant(1)}, Variant(int32_t(40000)));
  // 40000 is above 32767, so it would not survive in a 16-bit field.
  EXPECT_EQ(Get(g, "CellID", {Variant(1), Variant(1)}).toLong(), 40000);
  Let(g, "CellLeft", {Variant(1), Variant(1)}, Variant(int32_t(40000)));
  EXPECT_EQ(Get(g, "CellLeft", {Variant(1), Variant(1)}).toLong(), 40000);
}

// 380 is Visual Basic's "invalid property value".
TEST(GridMembers, RowsAndColsOutside0To500AreRefusedWith380) {
  SGrid g;
  for (int bad : {-1, 501, 32767}) {
    EXPECT_EQ(ErrorOf([&] { Let(g, "Rows", {}, Variant(int32_t(bad))); }), 380) << bad;
    EXPECT_EQ(ErrorOf([&] { Let(g, "Cols", {}, Variant(int32_t(bad))); }), 380) << bad;
  }
  // A refused assignment leaves the property as it was, here at its defaults.
  EXPECT_EQ(g.Rows(), 2);
  EXPECT_EQ(g.Cols(), 3);
  // Both ends of the range are accepted, 500 as well as 0.
  Let(g, "Rows", {}, Variant(int32_t(500)));
  Let(g, "Cols", {}, Variant(int32_t(0)));
  EXPECT_EQ(g.Rows(), 500);
  EXPECT_EQ(g.Cols(), 0);
}

// Unpacking passes over junk, which has no position, and splits an entry at its first colon, so
// 2;3:a:b;c gives a:b;c. Cell (9, 9) is stored although the grid has 2 rows and 3 columns. The
// property still returns the text as it was given.
TEST(GridMembers, GridValueIsKeptVerbatimAndUnpacked) {
  SGrid g;
  const QString text = "0;0:z|1;1:a|9;9:far|junk|2;3:a:b;c";
  Let(g, "GridValue", {}, Variant(text));
  EXPECT_EQ(Get(g, "GridValue").toString(), text);
  EXPECT_EQ(g.CellValue(2, 3), "a:b;c");
  EXPECT_EQ(g.CellValue(9, 9), "far");
}

// The plain bar separates the entries of GridValue, so the value is kept readable with a
// full-width one that cannot split it.
TEST(GridMembers, ABarArrivingByScriptIsStoredFullWidth) {
  SGrid g;
  Let(g, "CellValue", {Variant(1), Variant(2)}, Variant("a|b"));
  EXPECT_EQ(g.CellValue(1, 2), "a｜b");
}

// Resize marks a layout pass: three assignments raise none, and the one Refresh raises exactly
// one. Code that changes the style or size must call Refresh before it reads any cell geometry.
TEST(GridMembers, AssignmentsDoNotLayOutRefreshDoes) {
  SGrid g;
  g.resize(150, 61);
  testing::EventLog log(g);
  g.SetColStyle(NewGridColStyle(150));
  g.SetRows(3);
  g.SetCols(3);
  EXPECT_EQ(log.Count("Resize"), 0);
  EXPECT_FALSE(g.LastLayout().drawn);
  g.Refresh();
  EXPECT_EQ(log.Count("Resize"), 1);
  EXPECT_TRUE(g.LastLayout().drawn);
}

// Rows, Enabled, ReadOnly and DataStyle are among the values moved off their defaults, so one lost
// on the way would show up as a difference.
TEST(GridMembers, SavedStateRoundTrip) {
  SGrid g;
  g.SetColStyle(NewGridColStyle(120));
  g.SetRows(4);
  g.SetCols(3);
  g.SetEnabled(true);
  g.SetReadOnly(true);
  g.SetGridValue("1;1:x");
  g.SetBackColorText("255");
  g.SetPrtFont("Bold=True,Name=黑体,Size=12");
  g.SetItemData("a\r\nb");
  g.SetDataStyle(2);
  PropertyBag bag;
  g.WriteProperties(bag);
  EXPECT_FALSE(bag.Contains("BorderStyle")) << "a value at its default is not stored";
  EXPECT_FALSE(bag.Contains("Value"));

  SGrid back;
  back.ReadProperties(bag);
  EXPECT_EQ(back.ColStyle(), g.ColStyle());
  EXPECT_EQ(back.Rows(), 4);
  EXPECT_TRUE(back.Enabled());
  EXPECT_TRUE(back.ReadOnly());
  EXPECT_EQ(back.GridValue(), "1;1:x");
  EXPECT_EQ(back.CellValue(1, 1), "") << "restoring does not unpack";
  EXPECT_EQ(back.BackColorText(), "255");
  EXPECT_EQ(back.PrtFont(), "Bold=True,Name=黑体,Size=12");
  // The line break inside the text has to come back unchanged.
  EXPECT_EQ(back.ItemData(), "a\r\nb");
  EXPECT_EQ(back.DataStyle(), 2);

  // An empty bag restores the defaults, which is what allows WriteProperties to leave out a value
  // at its default. Changing a default here would change how bags saved without that value are
  // read.
  SGrid defaults;
  defaults.ReadProperties(PropertyBag());
  EXPECT_EQ(defaults.Rows(), 2);
  EXPECT_EQ(defaults.Cols(), 3);
  EXPECT_FALSE(defaults.Enabled());
  EXPECT_EQ(defaults.PrtFont(), "Bold=False,Underline=False,Strikethrough=False,Italic=False,Name=宋体,Size=9");
}

}  // namespace
}  // namespace elements
