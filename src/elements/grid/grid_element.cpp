/*
 * Builds the grid out of child widgets and gives scripts and saved documents access to its state.
 * A drawing surface and a drop-down button exist from construction and pass their events to the
 * grid's handlers, while the list window and the text editor are made on first use and stay null
 * until then. Script access runs through one member table to the setters or straight into the cell
 * store, and assignments there are announced to the container. Loading takes another path: it
 * mostly fills the fields directly, so what a setter adds, such as unpacking GridValue into the
 * cells, does not happen. Rows and Cols bound how GridValue is unpacked, so they belong before it.
 */
#include "elements/grid/grid_element.h"

#include "elements/choice/combo_drop_down.h"
#include "elements/choice/outside_click_watch.h"
#include "elements/element_classes.h"
#include "elements/font_object.h"
#include "elements/grid/grid_button.h"
#include "elements/grid/model/grid_value.h"
#include "elements/paint_panel.h"
#include "elements/picture/picture_object.h"
#include "elements/text_editor.h"
#include "platform/automation/error.h"

namespace elements {

using automation::Variant;

namespace {

// The index arguments of a per-cell or per-column member, 32-bit.
int Index(const Variant& v) { return v.toLong(); }

}  // namespace

// The surface and the button are made here and kept for the grid's life, which is why the editing
// code uses them without a null test, unlike text1_ and dropDown_.
SGrid::SGrid(QWidget* parent) : Element(parent) {
  picSource_ = new PaintPanel(this);
  picSource_->setObjectName(QStringLiteral("PicSource"));
  picSource_->paint = [this](QPainter& p) { Paint(p); };
  picSource_->keyPress = [this](QKeyEvent* e) { PanelKey(e); };
  // Focus given to the grid lands on the surface, so keys reach PanelKey without a press in a cell
  // first.
  setFocusProxy(picSource_);
  ForwardMouseEvents(picSource_);

  picButton_ = new GridButton(this);
  picButton_->paint = [this](QPainter& p) { PaintButton(p); };
  picButton_->press = [this](int16_t b, int16_t s, float x, float y) { ButtonPressed(b, s, x, y); };
  // Movement over the button counts as movement over the grid; the coordinates are passed on as
  // the button gives them, not mapped to the grid.
  picButton_->move = [this](int16_t b, int16_t s, float x, float y) { Element::MouseMoveHandler(b, s, x, y); };

  // Each tick flips the caret, so a full blink takes one second. OpenEditor starts the timer for a
  // money cell and PutEditorsAway stops it; PanelKey also reads a running timer as the sign that
  // the boxes accept digits.
  cursorTimer_.setInterval(500);
  connect(&cursorTimer_, &QTimer::timeout, this, [this] {
    caretVisible_ = !caretVisible_;
    picSource_->update();
  });
  // Text1Change starts this timer after every edit, and starting a running timer begins its wait
  // again: keys typed less than 100 ms apart lead to one repaint, after the last of them.
  timerRefresh_.setInterval(100);
  timerRefresh_.setSingleShot(true);
  connect(&timerRefresh_, &QTimer::timeout, this, [this] {
    if (text1_) text1_->viewport()->update();
  });

  // These starting values equal the defaults in ReadOwnProperty. The grid begins disabled, so
  // Editable() is false until something enables it.
  storedFont_ = AmbientFont();
  Element::SetEnabled(false);
  Element::SetBorderStyle(0);
  Element::SetForeColor(0);
}

// The child widgets are destroyed by the base class, after this body has run and the grid's own
// members are gone. The hooks capture the grid, so they are emptied first; otherwise a late paint
// or key event could call into a half-destroyed object. The editor's keyFilter captures nothing
// and can stay.
SGrid::~SGrid() {
  picSource_->paint = nullptr;
  picSource_->keyPress = nullptr;
  picButton_->paint = nullptr;
  picButton_->press = nullptr;
  picButton_->move = nullptr;
  if (text1_) {
    text1_->removeEventFilter(this);
    text1_->keyDownHook = nullptr;
  }
}

QWidget* SGrid::PicSource() const { return picSource_; }
QWidget* SGrid::PicButton() const { return picButton_; }

ComboDropDown* SGrid::PicCombo() {
  // Made at the first opening: most grids never open a list, and a list is a window of its own.
  if (dropDown_) return dropDown_;
  dropDown_ = new ComboDropDown(items_, this);
  dropDown_->hide();
  connect(dropDown_, &ComboDropDown::rowHovered, this, &SGrid::ListHovered);
  connect(dropDown_, &ComboDropDown::rowPressed, this, &SGrid::ListPressed);
  outsideClick_ = new OutsideClickWatch(
      [this](const QPoint& global) {
        // The list is a window of its own, so its geometry is already in screen coordinates, while
        // the button's rectangle has to be mapped to them. The button counts as inside only while
        // visible, leaving a press on it to ButtonPressed instead of closing the list here.
        const QRect button(picButton_->mapToGlobal(QPoint(0, 0)), picButton_->size());
        return dropDown_->geometry().contains(global) || (picButton_->isVisible() && button.contains(global));
      },
      this);
  connect(outsideClick_, &OutsideClickWatch::outsideClick, this, [this] { CloseList(); });
  return dropDown_;
}

TextEditor* SGrid::Text1() {
  // Made when a cell first needs it: a grid that is only shown or printed never edits.
  if (text1_) return text1_;
  text1_ = new TextEditor(this);
  text1_->setObjectName(QStringLiteral("Text1"));
  // Hidden explicitly, because Qt shows a child together with its parent unless it was hidden by
  // call. The editing code takes isHidden() as its test for whether a text cell is open.
  text1_->hide();
  // SetReadOnly reaches only an editor that exists, so one made later picks up the current state
  // here.
  text1_->setReadOnly(ReadOnly());
  // A "|" would split the cell's item in GridValue: the editor does not take it.
  text1_->keyFilter = [](int32_t ascii) { return ascii != '|'; };
  // The drop-down keys are tried before the text keys, and the second handler is not asked once
  // the first has used the key. The hook gives true only when neither did.
  text1_->keyDownHook = [this](QKeyEvent* e) { return !DropDownCellKey(e) && !TextCellKey(e); };
  text1_->installEventFilter(this);  // Tab moves between the cells
  // Text1Change goes first, so the cell already holds the new text when TextTyped runs. OpenEditor
  // blocks this signal while it loads a cell and calls Text1Change itself once the editor is
  // shown.
  connect(text1_, &QTextEdit::textChanged, this, [this] {
    Text1Change();
    TextTyped();
  });
  return text1_;
}

// Asks without calling PicCombo(), so a mere query never creates the list; one not made yet counts
// as closed.
bool SGrid::ListOpen() const { return dropDown_ && dropDown_->isVisible(); }

const QString SGrid::kBoxRangeError = QStringLiteral("最高位不能小于最低位！");

QStringList SGrid::DeclaredEvents() const {
  return {"Click", "DblClick", "KeyDown", "KeyPress", "KeyUp", "MouseDown", "MouseMove", "MouseUp", "Resize", "Change",
          "SelChange"};
}

// Status, Locked, RunCode and the Prt keys have no branch in ReadOwnProperty or WriteOwnProperty,
// which return false for them. A new key of the grid's own needs an entry here and a branch in
// both.
QStringList SGrid::PropertyKeys() const {
  return {"ForeColor", "Enabled",  "Font",     "BackStyle",    "BorderStyle", "ColStyle", "Rows",    "Cols",
          "Status",    "Locked",   "ReadOnly", "DropDownPic",  "BackColor",   "GridValue", "PrtLeft", "PrtTop",
          "PrtWidth",  "PrtHeight", "PrtFont", "PrtFontColor", "PrtChrSpace", "RunCode",  "DataStyle", "ItemData"};
}

// Rules names out rather than looking them up: true means only that the name is not on this list,
// in whatever case it is written.
bool SGrid::HasCommonMember(const QString& name) const {
  static const QStringList absent = {"Value", "Text", "hwnd", "BorderColor", "Required"};
  return !absent.contains(name, Qt::CaseInsensitive);
}

// The table is built on the first call and shared by all grids, so its functions receive the grid
// as an argument and must not capture this. The helper lambdas below are locals, so the stored
// functions hold copies of them; capturing by reference would leave them dangling after this call.
const automation::MemberTableBase* SGrid::KindMembers() const {
  using T = SGrid;
  using Span = std::span<Variant>;
  const auto cell = [](T& g, Span i) -> GridCell& { return g.store_.CellRef(Index(i[0]), Index(i[1])); };
  const auto cellGet = [](T& g, Span i) -> const GridCell& { return g.store_.Cell(Index(i[0]), Index(i[1])); };
  const auto column = [](T& g, Span i) -> GridColumn& { return g.store_.ColumnRef(Index(i[0])); };
  const auto columnGet = [](T& g, Span i) -> const GridColumn& { return g.store_.Column(Index(i[0])); };
  // Every assignment stores the value, then tells the container.
  const auto changed = [](T& g, const char* name) { g.PropertyChanged(QString::fromLatin1(name)); };
// The field's name doubles as the script name, so renaming a field such as CellTop renames the
// script member too. The two indices are row, then column.
#define VD_CELL_INT(NAME)                                                                                    \
  indexedProperty(                                                                                           \
      #NAME, 2, 2, [=](T& g, Span i) { return Variant(cellGet(g, i).NAME); },                                \
      [=](T& g, Span i, const Variant& v) { cell(g, i).NAME = v.toLong(); changed(g, #NAME); })
// GET wraps the field on reading and CONVERT names the Variant conversion used on writing:
// VD_COLUMN(min, same, toInt16) hands min out unchanged and stores it as 16 bits. The single index
// is the column.
#define VD_COLUMN(NAME, GET, CONVERT)                                                                        \
  indexedProperty(                                                                                           \
      #NAME, 1, 1, [=](T& g, Span i) { return Variant(GET(columnGet(g, i).NAME)); },                         \
      [=](T& g, Span i, const Variant& v) { column(g, i).NAME = v.CONVERT(); changed(g, #NAME); })
  const auto same = [](const auto& x) { return x; };
  static const auto table =
      automation::Members<SGrid>()
          .objectProperty("Font", [](T& g) { return Variant(StdFont::Create(g.StoredFont())); },
                          [](T& g, const Variant& v) {
                            // A value that holds no font is an error here, whereas DropDownPic
                            // treats one that holds no picture as an empty image and so clears the
                            // picture.
                            if (auto f = FontOf(v)) g.SetFont(*f);
                            else automation::RaiseError(automation::err::TypeMismatch);
                          })
          .property("BackStyle", [](T& g) { return Variant(g.BackStyle()); }, [](T& g, const Variant& v) { g.SetBackStyle(v.toInt16()); })
          .property("ColStyle", [](T& g) { return Variant(g.ColStyle()); }, [](T& g, const Variant& v) { g.SetColStyle(v.toString()); })
          .property("Rows", [](T& g) { return Variant(g.Rows()); }, [](T& g, const Variant& v) { g.SetRows(v.toLong()); })
          .property("Cols", [](T& g) { return Variant(g.Cols()); }, [](T& g, const Variant& v) { g.SetCols(v.toLong()); })
          .objectProperty("DropDownPic", [](T& g) { return PictureVariant(g.DropDownPic()); },
                          [](T& g, const Variant& v) { g.SetDropDownPic(PictureOf(v).value_or(QImage())); })
          .property("BackColor", [](T& g) { return Variant(g.BackColorText()); }, [](T& g, const Variant& v) { g.SetBackColorText(v.toString()); })
          .indexedProperty(
              "CellText", 2, 2, [=](T& g, Span i) { return Variant(cellGet(g, i).CellText); },
              [=](T& g, Span i, const Variant& v) { cell(g, i).CellText = v.toString(); changed(g, "CellText"); })
          .indexedProperty(
              "CellValue", 2, 2, [=](T& g, Span i) { return Variant(cellGet(g, i).CellValue); },
              [](T& g, Span i, const Variant& v) { g.SetCellValue(Index(i[0]), Index(i[1]), v.toString()); })
          .VD_CELL_INT(CellID)
          .property("GridValue", [](T& g) { return Variant(g.GridValue()); }, [](T& g, const Variant& v) { g.SetGridValue(v.toString()); })
          .VD_CELL_INT(CellLeft)
          .VD_CELL_INT(CellTop)
          .VD_CELL_INT(CellWidth)
          .VD_CELL_INT(CellHeight)
          .VD_COLUMN(CellClass, same, toString)
          .VD_COLUMN(SpaceWidth, same, toDouble)
          .VD_COLUMN(min, same, toInt16)
          .VD_COLUMN(max, same, toInt16)
          .VD_COLUMN(DefaultValue, same, toString)
          .VD_COLUMN(FormatType, same, toInt16)
          .VD_COLUMN(FormatStr, same, toString)
          .VD_COLUMN(TextStyle, same, toInt16)
          .VD_COLUMN(AlignV, same, toInt16)
          .VD_COLUMN(AlignH, same, toInt16)
          .method("PicUp", 0, 0, [](T& g, Span) { g.PicUp(); return Variant(); })
          .method("PicDown", 0, 0, [](T& g, Span) { g.PicDown(); return Variant(); })
          .method("AddItem", 3, 3, [](T& g, Span a) { g.AddItem(a[0].toString(), a[1].toLong(), a[2].toString()); return Variant(); })
          .method("Clear", 0, 0, [](T& g, Span) { g.Clear(); return Variant(); })
          .method("OpenCombo", 0, 0, [](T& g, Span) { g.OpenCombo(); return Variant(); })
          .property("DataStyle", [](T& g) { return Variant(g.DataStyle()); }, [](T& g, const Variant& v) { g.SetDataStyle(v.toInt16()); })
          .property("ItemData", [](T& g) { return Variant(g.ItemData()); }, [](T& g, const Variant& v) { g.SetItemData(v.toString()); });
#undef VD_CELL_INT
#undef VD_COLUMN
  return &table;
}

// ---- scalar members ----

void SGrid::SetColStyle(const QString& text) {
  colStyle_ = text;
  // The parsed form is renewed before the change is announced, so whoever reacts to it finds
  // column widths and types that match the new text.
  reader_ = ColStyleReader(text);
  PropertyChanged("ColStyle");
}

void SGrid::SetRows(int32_t rows) {
  // The stores hold rows 0..500; a count beyond them would walk past the grid's own loops.
  if (!GridIndexInRange(rows)) automation::RaiseError(380);
  // The range is checked before the count is cut to 16 bits: 65538 cut first would become 2 and
  // look valid.
  StoreProperty(rows_, int16_t(rows), "Rows");
}

void SGrid::SetCols(int32_t cols) {
  if (!GridIndexInRange(cols)) automation::RaiseError(380);
  StoreProperty(cols_, int16_t(cols), "Cols");
}

void SGrid::SetGridValue(const QString& text) {
  gridValue_ = text;  // kept character for character, whatever it names
  // Unpacks for the Rows and Cols in force now; SetRows and SetCols do not themselves unpack
  // again, so set them first. PackValues also comes through here when the focus leaves, so the
  // cells are then refilled from their own packed text.
  UnpackIntoStore(store_, rows_, cols_, text);
  PropertyChanged("GridValue");
}

void SGrid::SetBackColorText(const QString& text) { StoreProperty(backColorText_, text, "BackColor"); }
void SGrid::SetBackStyle(int16_t style) { StoreProperty(backStyle_, style, "BackStyle"); }
void SGrid::SetDropDownPic(const QImage& picture) { StoreProperty(dropDownPic_, picture, "DropDownPic"); }
void SGrid::SetDataStyle(int16_t style) { StoreProperty(dataStyle_, style, "DataStyle"); }
void SGrid::SetItemData(const QString& text) { StoreProperty(itemData_, text, "ItemData"); }

// The grid draws the host's font until a text zoom is set; then its own, at that zoom, which is
// the font its cells print in.
void SGrid::SetFont(const QFont& font) {
  // The font is kept unscaled, and this is the one that gets saved; only ApplyTextZoom touches the
  // widget's font.
  StoreProperty(storedFont_, font, "Font");
  ApplyTextZoom();
}

void SGrid::ApplyTextZoom() {
  if (TextZoom() == 1) return;
  // Scaling starts from the stored font rather than the one now shown, so successive zooms do not
  // multiply. The text editor follows, since Text1Change takes font() as the size to shrink from.
  setFont(Shown(storedFont_));
  update();
}

void SGrid::SetReadOnly(bool readOnly) {
  if (text1_) text1_->setReadOnly(readOnly);
  Element::SetReadOnly(readOnly);
}

// ---- persistence ----

bool SGrid::ReadOwnProperty(const PropertyBag& bag, const QString& key) {
  // The fallback passed in is what a missing key yields: a bag without Rows and Cols gives 2 rows
  // and 3 columns. ColStyle and ReadOnly go through their setters because more than a field
  // depends on them, the parsed column reader and the editor's own flag. A Font entry that yields
  // no font leaves storedFont_ as it was.
  const auto read = [&](const Variant& def) { return bag.ReadProperty(key, def); };
  if (key == u"ForeColor") Element::SetForeColor(read(Variant(int32_t(0))).toLong());
  else if (key == u"Enabled") Element::SetEnabled(read(Variant(false)).toBool());
  else if (key == u"BorderStyle") Element::SetBorderStyle(read(Variant(int32_t(0))).toLong());
  else if (key == u"Font") { if (auto f = FontOf(read(Variant(StdFont::Create(AmbientFont()))))) storedFont_ = *f; }
  else if (key == u"BackStyle") backStyle_ = read(Variant(int16_t(0))).toInt16();
  else if (key == u"ColStyle") SetColStyle(read(Variant(QString())).toString());
  else if (key == u"Rows") rows_ = read(Variant(int16_t(2))).toInt16();
  else if (key == u"Cols") cols_ = read(Variant(int16_t(3))).toInt16();
  else if (key == u"ReadOnly") SetReadOnly(read(Variant(false)).toBool());
  else if (key == u"DropDownPic") dropDownPic_ = PictureOf(read(PictureVariant(QImage()))).value_or(QImage());
  else if (key == u"BackColor") backColorText_ = read(Variant(QStringLiteral("0"))).toString();
  else if (key == u"GridValue") gridValue_ = read(Variant(QString())).toString();  // not unpacked
  else if (key == u"DataStyle") dataStyle_ = read(Variant(int16_t(0))).toInt16();
  else if (key == u"ItemData") itemData_ = read(Variant(QString())).toString();
  else return false;
  return true;
}

bool SGrid::WriteOwnProperty(PropertyBag& bag, const QString& key) const {
  // Each default must equal the one ReadOwnProperty passes for the same key, such as 3 for Cols in
  // both; if they drift apart, a value left out as default would load as something else. The Font
  // default is not fixed but asked from AmbientFont() at each call.
  const auto write = [&](const Variant& v, const Variant& def) { bag.WriteProperty(key, v, def); };
  if (key == u"ForeColor") write(Variant(ForeColor()), Variant(int32_t(0)));
  else if (key == u"Enabled") write(Variant(Enabled()), Variant(false));
  else if (key == u"BorderStyle") write(Variant(BorderStyle()), Variant(int32_t(0)));
  else if (key == u"Font") write(Variant(StdFont::Create(storedFont_)), Variant(StdFont::Create(AmbientFont())));
  else if (key == u"BackStyle") write(Variant(backStyle_), Variant(int16_t(0)));
  else if (key == u"ColStyle") write(Variant(colStyle_), Variant(QString()));
  else if (key == u"Rows") write(Variant(rows_), Variant(int16_t(2)));
  else if (key == u"Cols") write(Variant(cols_), Variant(int16_t(3)));
  else if (key == u"ReadOnly") write(Variant(ReadOnly()), Variant(false));
  else if (key == u"DropDownPic") write(PictureVariant(dropDownPic_), PictureVariant(QImage()));
  else if (key == u"BackColor") write(Variant(backColorText_), Variant(QStringLiteral("0")));
  else if (key == u"GridValue") write(Variant(gridValue_), Variant(QString()));
  else if (key == u"DataStyle") write(Variant(dataStyle_), Variant(int16_t(0)));
  else if (key == u"ItemData") write(Variant(itemData_), Variant(QString()));
  else return false;
  return true;
}

// Has to run before a grid can be created by its class name. The factory returns a plain new
// object: a parent widget owns it, and without one the caller does.
void RegisterGridElementClass() {
  RegisterElementClass(QStringLiteral("SGrid"), [](QWidget* parent) -> Element* { return new SGrid(parent); });
}

}  // namespace elements
