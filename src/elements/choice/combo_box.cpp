#include "elements/choice/combo_box.h"

#include "elements/choice/choice_art.h"
#include "elements/choice/combo_box_parts.h"
#include "elements/choice/combo_drop_down.h"
#include "elements/choice/outside_click_watch.h"
#include "elements/font_object.h"
#include "elements/text_editor.h"
#include "platform/automation/conversions.h"
#include "platform/automation/error.h"

#include <QTreeWidgetItem>
#include <QApplication>

namespace elements {

using automation::Variant;

SComboBox::SComboBox(QWidget* parent)
    : Element(parent),
      text1_(new TextEditor(this)),
      button_(new ButtonSurface(this)),
      savePic_(new QWidget(this)),
      combo1_(new KeyReceiver(this)),
      dropDown_(new ComboDropDown(items_, this)),
      leaveWatch_(new OutsideClickWatch([this](const QPoint& p) { return InsideLeaveZone(p); }, this)),
      buttonIcon_(art::ArrowIcon(art::Arrow::Down).toImage())
{
  setFont(AmbientFont());
  baseFontSize_ = int(automation::RoundHalfEven(font().pointSizeF()));
  text1_->setObjectName(QStringLiteral("Text1"));
  text1_->setFont(font());
  text1_->hide();
  text1_->keyDownHook = [this](QKeyEvent* e) { return EditorKeyDown(e); };
  text1_->keyFilter = [this](int32_t ascii) { return EditorCharacter(ascii); };
  text1_->installEventFilter(this);  // key releases
  ForwardMouseEvents(text1_->viewport());
  setFocusProxy(text1_);
  connect(text1_, &QTextEdit::textChanged, this, &SComboBox::ChangeReaction);
  connect(text1_, &TextEditor::focusEntered, this, [this] {
    if (FocusInside()) EditorGotFocus();  // entering the element runs it after CtlGotFocus
  });
  connect(text1_, &TextEditor::focusLeft, this, &SComboBox::EditorLostFocus);

  savePic_->setObjectName(QStringLiteral("SavePic"));
  savePic_->setToolTip(QStringLiteral("手动保存"));
  savePic_->resize(16, 16);
  savePic_->installEventFilter(this);
  savePic_->hide();

  timerRefresh_.setInterval(100);
  timerRefresh_.setSingleShot(true);
  connect(&timerRefresh_, &QTimer::timeout, text1_->viewport(), qOverload<>(&QWidget::update));

  dropDown_->hide();
  connect(dropDown_, &ComboDropDown::rowHovered, this, [this] {
    if (!listFocused_) combo1_->setFocus(Qt::OtherFocusReason);
  });
  connect(dropDown_, &ComboDropDown::thumbDragged, this, [this] {
    if (!listFocused_) combo1_->setFocus(Qt::OtherFocusReason);
  });
  connect(dropDown_, &ComboDropDown::rowPressed, this, &SComboBox::PickRow);
  connect(dropDown_, &ComboDropDown::groupClicked, this, [](QTreeWidgetItem* node) { node->setExpanded(true); });
  connect(dropDown_, &ComboDropDown::itemNodeClicked, this, &SComboBox::PickNode);
  connect(leaveWatch_, &OutsideClickWatch::outsideClick, this, [this](const QPoint& p) {
    if (!DropDownShown()) return;
    PicMoveUp();
    Variant args[] = {Variant(int32_t(p.x())), Variant(int32_t(p.y()))};
    Raise("MouseLeave", args);
    StopHoverFrame();
    CloseDropDown();
  });
}

SComboBox::~SComboBox()
{
  // The focus may sit in an inner part, which sends its focus-out while it is deleted below: by
  // then this object is no longer whole, so neither that change nor any other reaches it.
  StopFollowingFocus();
  QObject::disconnect(qApp, nullptr, this, nullptr);
  text1_->disconnect(this);
  // The editor sends events while it is taken apart; by then it is no longer a text edit, so
  // the filter (which asks it for its viewport) must not see them.
  text1_->viewport()->removeEventFilter(this);
  text1_->removeEventFilter(this);
  delete combo1_;
  delete text1_;
}

QStringList SComboBox::DeclaredEvents() const
{
  return {"SelectedIndexChanged", "TextChanged", "DropDownPicClick", "SaveClick", "CtlGotFocus",
          "CtlLostFocus",         "Change",      "Click",            "DblClick",  "DropDownOpen",
          "DropDownClose",        "KeyDown",     "KeyPress",         "KeyUp",     "MouseDown",
          "MouseMove",            "MouseUp",     "Resize",           "MouseEnter", "MouseLeave"};
}

QStringList SComboBox::PropertyKeys() const
{
  return {"BackColor",   "BorderStyle", "BorderColor",  "Font",         "ForeColor",       "Status",
          "Locked",      "ReadOnly",    "Required",     "Value",        "AlignHorizontal", "AlignVertical",
          "SelText",     "TextStyle",   "DropDownType", "TableName",    "FieldName",       "AutoFilter",
          "ItemHeight",  "MaxDropDownItems", "ListField", "ListIndex",  "Enabled",         "DataStyle",
          "ViewStyle",   "ComboStyle",  "SortMode",     "ItemData",     "Match",           "Group",
          "DropDownPic", "RootName",    "ID_Click",     "FocusColor",   "PrtLeft",         "PrtTop",
          "PrtWidth",    "PrtHeight",   "PrtFont",      "PrtFontColor", "PrtChrSpace",     "RunCode",
          "MaxLength",   "TipText",     "SaveImage"};
}

// ---- members by name ----

const automation::MemberTableBase* SComboBox::KindMembers() const
{
  using C = SComboBox;
  using V = const Variant&;
  auto noArgs = [](void (C::*fn)()) {
    return [fn](C& c, std::span<Variant>) {
      (c.*fn)();
      return Variant();
    };
  };
  static const auto table = [&] {
    automation::Members<SComboBox> t;
    t.property("OpenFormHeight", [](C& c) { return Variant(c.OpenFormHeight); }, [](C& c, V v) { c.OpenFormHeight = v.toInt16(); });
    t.property("ForWard", [](C& c) { return Variant(c.ForWard); }, [](C& c, V v) { c.ForWard = v.toInt16(); });
    t.method("AddItem", 3, 3, [](C& c, std::span<Variant> a) {
      c.AddItem(a[0].toString(), a[1].toLong(), a[2].toString());
      return Variant();
    });
    t.method("Clear", 0, 0, noArgs(&C::Clear));
    t.method("OpenCombo", 0, 0, noArgs(&C::OpenCombo));
    t.property("TextStyle", [](C& c) { return Variant(c.TextStyle()); }, [](C& c, V v) { c.SetTextStyle(v.toLong()); });
    t.property("ComboStyle", [](C& c) { return Variant(c.ComboStyle()); }, [](C& c, V v) { c.SetComboStyle(v.toLong()); });
    t.property("DropDownType", [](C& c) { return Variant(c.DropDownType()); }, [](C& c, V v) { c.SetDropDownType(v.toLong()); });
    t.property("AlignHorizontal", [](C& c) { return Variant(c.AlignHorizontal()); }, [](C& c, V v) { c.SetAlignHorizontal(v.toLong()); });
    t.property("AlignVertical", [](C& c) { return Variant(c.AlignVertical()); }, [](C& c, V v) { c.SetAlignVertical(v.toLong()); });
    t.method("RemoveItem", 1, 1, [](C& c, std::span<Variant> a) {
      c.RemoveItem(a[0].toLong());
      return Variant();
    });
    t.property("ListCount", [](C& c) { return Variant(c.ListCount()); });
    t.indexedProperty("List", 1, 1, [](C& c, std::span<Variant> i) { return Variant(c.List(i[0].toInt16())); },
                      [](C& c, std::span<Variant> i, V v) { c.SetList(i[0].toInt16(), v.toString()); });
    t.indexedProperty("ListID", 1, 1, [](C& c, std::span<Variant> i) { return Variant(c.ListID(i[0].toInt16())); },
                      [](C& c, std::span<Variant> i, V v) { c.SetListID(i[0].toInt16(), v.toLong()); });
    t.property("SelText", [](C& c) { return Variant(c.SelText()); }, [](C& c, V v) { c.SetSelText(v.toString()); });
    // Binding the text box to a data source: nothing in the program binds one.
    t.method("DataBind", 2, 2, [](C&, std::span<Variant>) { return Variant(); });
    t.property("TableName", [](C& c) { return Variant(c.TableName()); }, [](C& c, V v) { c.SetTableName(v.toString()); });
    t.property("FieldName", [](C& c) { return Variant(c.FieldName()); }, [](C& c, V v) { c.SetFieldName(v.toString()); });
    t.property("AutoFilter", [](C& c) { return Variant(c.AutoFilter()); }, [](C& c, V v) { c.SetAutoFilter(v.toBool()); });
    t.method("PicMove", 0, 0, noArgs(&C::PicMove));
    t.method("PicDown", 0, 0, noArgs(&C::PicDown));
    t.method("PicMoveUp", 0, 0, noArgs(&C::PicMoveUp));
    t.property("ItemHeight", [](C& c) { return Variant(c.ItemHeight()); }, [](C& c, V v) { c.SetItemHeight(v.toInt16()); });
    t.property("MaxDropDownItems", [](C& c) { return Variant(c.MaxDropDownItems()); }, [](C& c, V v) { c.SetMaxDropDownItems(v.toInt16()); });
    t.method("FindItem", 3, 3, [](C& c, std::span<Variant> a) {
      return Variant(c.FindItem(a[0].toLong(), a[1].toString(), a[2].toBool()));
    });
    t.property("ListField", [](C& c) { return Variant(c.ListField()); }, [](C& c, V v) { c.SetListField(v.toInt16()); });
    t.property("ListIndex", [](C& c) { return Variant(c.ListIndex()); }, [](C& c, V v) { c.SetListIndex(v.toInt16()); });
    t.property("CtlName", [](C&) { return Variant(QString()); }, [](C& c, V) { c.PropertyChanged("CtlName"); });
    t.property("DataStyle", [](C& c) { return Variant(c.DataStyle()); }, [](C& c, V v) { c.SetDataStyle(v.toLong()); });
    t.property("ViewStyle", [](C& c) { return Variant(c.ViewStyle()); }, [](C& c, V v) { c.SetViewStyle(v.toLong()); });
    t.property("SortMode", [](C& c) { return Variant(c.SortMode()); }, [](C& c, V v) { c.SetSortMode(v.toLong()); });
    t.property("ItemData", [](C& c) { return Variant(c.ItemData()); }, [](C& c, V v) { c.SetItemData(v.toString()); });
    t.property("Match", [](C& c) { return Variant(c.Match()); }, [](C& c, V v) { c.SetMatch(v.toBool()); });
    t.property("Group", [](C& c) { return Variant(c.Group()); }, [](C& c, V v) { c.SetGroup(v.toString()); });
    t.objectProperty("DropDownPic", [](C& c) { return c.DropDownPic(); }, [](C& c, V v) { c.SetDropDownPic(v); });
    t.property("RootName", [](C& c) { return Variant(c.RootName()); }, [](C& c, V v) { c.SetRootName(v.toString()); });
    t.property("ID_Click", [](C& c) { return Variant(c.ID_Click()); }, [](C& c, V v) { c.SetID_Click(v.toString()); });
    t.property("FocusColor", [](C& c) { return Variant(c.FocusColor()); }, [](C& c, V v) { c.SetFocusColor(v.toLong()); });
    t.property("MaxLength", [](C& c) { return Variant(c.MaxLength()); }, [](C& c, V v) { c.SetMaxLength(v.toLong()); });
    t.method("ReSort", 0, 0, noArgs(&C::ReSort));
    t.property("TipText", [](C& c) { return Variant(c.TipText()); }, [](C& c, V v) { c.SetTipText(v.toString()); });
    t.property("SaveImage", [](C& c) { return Variant(c.SaveImage()); }, [](C& c, V v) { c.SetSaveImage(v.toInt16()); });
    return t;
  }();
  return &table;
}

// ---- stored members ----

#define VD_STORED_SETTER(Setter, Type, field, name) \
  void SComboBox::Setter(Type value)                \
  {                                                 \
    field = value;                                  \
    PropertyChanged(name);                          \
  }
VD_STORED_SETTER(SetTextStyle, int32_t, textStyle_, "TextStyle")
VD_STORED_SETTER(SetComboStyle, int32_t, comboStyle_, "ComboStyle")
VD_STORED_SETTER(SetDropDownType, int32_t, dropDownType_, "DropDownType")
VD_STORED_SETTER(SetAlignVertical, int32_t, alignVertical_, "AlignVertical")
VD_STORED_SETTER(SetTableName, const QString&, tableName_, "TableName")
VD_STORED_SETTER(SetFieldName, const QString&, fieldName_, "FieldName")
VD_STORED_SETTER(SetAutoFilter, bool, autoFilter_, "AutoFilter")
VD_STORED_SETTER(SetItemHeight, int16_t, itemHeight_, "ItemHeight")
VD_STORED_SETTER(SetMaxDropDownItems, int16_t, maxDropDownItems_, "MaxDropDownItems")
VD_STORED_SETTER(SetListField, int16_t, listField_, "ListField")
VD_STORED_SETTER(SetDataStyle, int32_t, dataStyle_, "DataStyle")
VD_STORED_SETTER(SetViewStyle, int32_t, viewStyle_, "ViewStyle")
VD_STORED_SETTER(SetMatch, bool, match_, "Match")
VD_STORED_SETTER(SetGroup, const QString&, group_, "Group")
VD_STORED_SETTER(SetRootName, const QString&, rootName_, "RootName")
VD_STORED_SETTER(SetID_Click, const QString&, idClick_, "ID_Click")
VD_STORED_SETTER(SetFocusColor, OleColor, focusColor_, "FocusColor")
VD_STORED_SETTER(SetTipText, const QString&, tipText_, "TipText")
#undef VD_STORED_SETTER

void SComboBox::SetSortMode(int32_t mode)
{
  sortMode_ = mode;
  PropertyChanged("SortMode");
  LoadItemData();
}

void SComboBox::SetItemData(const QString& data)
{
  itemData_ = data;
  PropertyChanged("ItemData");
  LoadItemData();
}

int32_t SComboBox::AlignHorizontal() const { return text1_->alignmentCode(); }

void SComboBox::SetAlignHorizontal(int32_t align)
{
  text1_->setAlignmentCode(align);
  PropertyChanged("AlignHorizontal");
}

QString SComboBox::SelText() const { return text1_->textCursor().selectedText(); }

void SComboBox::SetSelText(const QString& text)
{
  text1_->textCursor().insertText(text);
  PropertyChanged("SelText");
}

int32_t SComboBox::MaxLength() const { return text1_->maxLength(); }

void SComboBox::SetMaxLength(int32_t length)
{
  text1_->setMaxLength(length);
  PropertyChanged("MaxLength");
}

void SComboBox::SetReadOnly(bool readOnly)
{
  Element::SetReadOnly(readOnly);
  text1_->setReadOnly(readOnly);
}

void SComboBox::SetEnabled(bool enabled)
{
  Element::SetEnabled(enabled);
  text1_->setEnabled(enabled);
}

void SComboBox::SetFont(const QFont& font)
{
  Element::SetFont(font);
  text1_->setFont(Shown(font));
  baseFontSize_ = int(automation::RoundHalfEven(Shown(font).pointSizeF()));
}

// ---- Text and Value ----

QString SComboBox::Text() const { return TipShown() ? QString() : text1_->text(); }

void SComboBox::SetText(const QString& text) { ShowInEditor(text); }

void SComboBox::SetValue(const QString& value)
{
  ShowInEditor(value);
  ChangeReaction();
  Element::SetValue(value);
}

// ---- item list members ----

void SComboBox::AddItem(const QString& comboStr, int32_t id, const QString& parentStr)
{
  items_.AddItem(comboStr, id, parentStr);
}

void SComboBox::Clear()
{
  items_.Clear();
  dropDown_->Wipe();
}

void SComboBox::RemoveItem(int index) { items_.RemoveItem(index); }

void SComboBox::SetList(int16_t index, const QString& text)
{
  items_.SetText(index, text);
  PropertyChanged("List");
}

void SComboBox::SetListID(int16_t index, int32_t id)
{
  items_.SetId(index, id);
  PropertyChanged("ListID");
}

int16_t SComboBox::FindItem(int32_t indexStart, const QString& itemString, bool exact) const
{
  return int16_t(items_.FindItem(indexStart, itemString, exact));
}

void SComboBox::SetListIndex(int16_t index)
{
  listIndex_ = index;
  PropertyChanged("ListIndex");
  if (index == -1) return;
  const QString text = items_.At(index).ComboStr;
  // The shown text changes because of a selection: typing rules must not open the list.
  const bool wasPicking = picking_;
  picking_ = true;
  SetValue(text);
  picking_ = wasPicking;
}

void SComboBox::LoadItemData()
{
  if (itemData_.isEmpty() || dataStyle_ != 1) return;
  Clear();
  items_.LoadTexts(SplitItemData(itemData_), sortMode_);
}

void SComboBox::ReSort()
{
  if (itemData_.isEmpty() || dataStyle_ != 1) return;
  if (sortMode_ != kSortAscending && sortMode_ != kSortDescending) return;
  QStringList texts;
  for (const ComboItem& item : items_.Items()) texts << item.ComboStr;
  Clear();
  items_.LoadTexts(texts, sortMode_);
}

// ---- persistence ----

bool SComboBox::ReadOwnProperty(const PropertyBag& bag, const QString& key)
{
  auto read = [&](const Variant& def) { return bag.ReadProperty(key, def); };
  if (key == u"Font") {
    ReadCommonProperty(bag, key);
    text1_->setFont(font());
    baseFontSize_ = int(automation::RoundHalfEven(font().pointSizeF()));
  } else if (key == u"Value") {
    // The stored text goes into the text box (running the change reaction); the value is held.
    const QString text = bag.ReadProperty("Text", Variant(QString())).toString();
    if (text != text1_->text()) ShowInEditor(text);
    ReadCommonProperty(bag, key);
  } else if (key == u"ReadOnly") {
    ReadCommonProperty(bag, key);
    text1_->setReadOnly(ReadOnly());
  } else if (key == u"Enabled") {
    ReadCommonProperty(bag, key);
    text1_->setEnabled(Enabled());
  } else if (key == u"AlignHorizontal") text1_->setAlignmentCode(read(Variant(int32_t(0))).toLong());
  else if (key == u"AlignVertical") alignVertical_ = read(Variant(int32_t(2))).toLong();
  else if (key == u"SelText") read(Variant(QString()));  // leaves no trace once Text is back
  else if (key == u"TextStyle") textStyle_ = read(Variant(int32_t(0))).toLong();
  else if (key == u"DropDownType") dropDownType_ = read(Variant(int32_t(0))).toLong();
  else if (key == u"TableName") tableName_ = read(Variant(QString())).toString();
  else if (key == u"FieldName") fieldName_ = read(Variant(QString())).toString();
  else if (key == u"AutoFilter") autoFilter_ = read(Variant(true)).toBool();
  else if (key == u"ItemHeight") itemHeight_ = read(Variant(int16_t(18))).toInt16();
  else if (key == u"MaxDropDownItems") maxDropDownItems_ = read(Variant(int16_t(8))).toInt16();
  else if (key == u"ListField") listField_ = read(Variant(int16_t(0))).toInt16();
  else if (key == u"ListIndex") listIndex_ = read(Variant(int16_t(0))).toInt16();
  else if (key == u"DataStyle") dataStyle_ = read(Variant(int32_t(0))).toLong();
  else if (key == u"ViewStyle") viewStyle_ = read(Variant(int32_t(0))).toLong();
  else if (key == u"ComboStyle") comboStyle_ = read(Variant(int32_t(0))).toLong();
  else if (key == u"SortMode") sortMode_ = read(Variant(int32_t(0))).toLong();
  else if (key == u"ItemData") itemData_ = read(Variant(QString())).toString();
  else if (key == u"Match") match_ = read(Variant(false)).toBool();
  else if (key == u"Group") group_ = read(Variant(QString())).toString();
  else if (key == u"DropDownPic") dropDownPic_ = read(Variant::Nothing());
  else if (key == u"RootName") rootName_ = read(Variant(QString())).toString();
  else if (key == u"ID_Click") idClick_ = read(Variant("-1")).toString();
  else if (key == u"FocusColor") focusColor_ = read(Variant(kWhite)).toLong();
  else if (key == u"MaxLength") text1_->setMaxLength(read(Variant(int32_t(0))).toLong());
  else if (key == u"TipText") tipText_ = read(Variant(QString())).toString();
  else if (key == u"SaveImage") saveImage_ = read(Variant(int16_t(0))).toInt16();
  else return false;
  return true;
}

bool SComboBox::WriteOwnProperty(PropertyBag& bag, const QString& key) const
{
  auto write = [&](const Variant& value, const Variant& def) { bag.WriteProperty(key, value, def); };
  if (key == u"AlignHorizontal") write(Variant(AlignHorizontal()), Variant(int32_t(0)));
  else if (key == u"AlignVertical") write(Variant(alignVertical_), Variant(int32_t(2)));
  else if (key == u"SelText") write(Variant(SelText()), Variant(QString()));
  else if (key == u"TextStyle") write(Variant(textStyle_), Variant(int32_t(0)));
  else if (key == u"DropDownType") write(Variant(dropDownType_), Variant(int32_t(0)));
  else if (key == u"TableName") write(Variant(tableName_), Variant(QString()));
  else if (key == u"FieldName") write(Variant(fieldName_), Variant(QString()));
  else if (key == u"AutoFilter") write(Variant(autoFilter_), Variant(true));
  else if (key == u"ItemHeight") write(Variant(itemHeight_), Variant(int16_t(18)));
  else if (key == u"MaxDropDownItems") write(Variant(maxDropDownItems_), Variant(int16_t(8)));
  else if (key == u"ListField") write(Variant(listField_), Variant(int16_t(0)));
  else if (key == u"ListIndex") write(Variant(listIndex_), Variant(int16_t(0)));
  else if (key == u"DataStyle") write(Variant(dataStyle_), Variant(int32_t(0)));
  else if (key == u"ViewStyle") write(Variant(viewStyle_), Variant(int32_t(0)));
  else if (key == u"ComboStyle") write(Variant(comboStyle_), Variant(int32_t(0)));
  else if (key == u"SortMode") write(Variant(sortMode_), Variant(int32_t(0)));
  else if (key == u"ItemData") write(Variant(itemData_), Variant(QString()));
  else if (key == u"Match") write(Variant(match_), Variant(false));
  else if (key == u"Group") write(Variant(group_), Variant(QString()));
  else if (key == u"DropDownPic") write(dropDownPic_, Variant::Nothing());
  else if (key == u"RootName") write(Variant(rootName_), Variant(QString()));
  else if (key == u"ID_Click") write(Variant(idClick_), Variant("-1"));
  else if (key == u"FocusColor") write(Variant(focusColor_), Variant(kWhite));
  else if (key == u"MaxLength") write(Variant(MaxLength()), Variant(int32_t(0)));
  else if (key == u"TipText") write(Variant(tipText_), Variant(QString()));
  else if (key == u"SaveImage") write(Variant(saveImage_), Variant(int16_t(0)));
  else return false;
  return true;
}

}  // namespace elements
