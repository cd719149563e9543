#pragma once
// SComboBox, the drop-down list element ("下拉框"): a framed text field with a drop-down button
// (and optionally a save button or an automatic-save mark) whose floating drop-down offers a list
// or a two-level tree of items. Hosts fill the list (often in DropDownOpen) and read the pick.

#include "elements/choice/combo_item_list.h"
#include "elements/element.h"

#include <QImage>
#include <QTimer>

namespace elements {

class ComboDropDown;
class OutsideClickWatch;
class TextEditor;

class SComboBox : public Element {
  Q_OBJECT

 public:
  explicit SComboBox(QWidget* parent = nullptr);
  ~SComboBox() override;

  QString ClassName() const override { return QStringLiteral("SComboBox"); }
  QStringList DeclaredEvents() const override;
  QStringList PropertyKeys() const override;

  // Common members kept in or passed to the inner text box.
  QString Text() const override;
  void SetText(const QString& text) override;
  void SetValue(const QString& value) override;
  void SetReadOnly(bool readOnly) override;
  void SetEnabled(bool enabled) override;
  void SetFont(const QFont& font) override;
  void Refresh() override;
  bool TakesReturn() const override;

  // Public variables written by the drop-down.
  int16_t OpenFormHeight = 0;
  int16_t ForWard = 0;

  // ---- item list ----
  void AddItem(const QString& comboStr, int32_t id, const QString& parentStr);
  void Clear();
  void RemoveItem(int index);
  int32_t ListCount() const { return items_.ListCount(); }
  QString List(int16_t index) const { return items_.At(index).ComboStr; }
  void SetList(int16_t index, const QString& text);
  int32_t ListID(int16_t index) const { return items_.At(index).ID; }
  void SetListID(int16_t index, int32_t id);
  int16_t FindItem(int32_t indexStart, const QString& itemString, bool exact) const;
  int16_t ListIndex() const { return listIndex_; }
  void SetListIndex(int16_t index);
  void ReSort();
  const ComboItemList& Items() const { return items_; }

  // ---- own members ----
  int32_t TextStyle() const { return textStyle_; }
  void SetTextStyle(int32_t style);
  int32_t ComboStyle() const { return comboStyle_; }
  void SetComboStyle(int32_t style);
  int32_t DropDownType() const { return dropDownType_; }
  void SetDropDownType(int32_t type);
  int32_t AlignHorizontal() const;
  void SetAlignHorizontal(int32_t align);
  int32_t AlignVertical() const { return alignVertical_; }
  void SetAlignVertical(int32_t align);
  QString SelText() const;
  void SetSelText(const QString& text);
  QString TableName() const { return tableName_; }
  void SetTableName(const QString& name);
  QString FieldName() const { return fieldName_; }
  void SetFieldName(const QString& name);
  bool AutoFilter() const { return autoFilter_; }
  void SetAutoFilter(bool on);
  int16_t ItemHeight() const { return itemHeight_; }
  void SetItemHeight(int16_t height);
  int16_t MaxDropDownItems() const { return maxDropDownItems_; }
  void SetMaxDropDownItems(int16_t rows);
  int16_t ListField() const { return listField_; }
  void SetListField(int16_t value);
  int32_t DataStyle() const { return dataStyle_; }
  void SetDataStyle(int32_t style);
  int32_t ViewStyle() const { return viewStyle_; }
  void SetViewStyle(int32_t style);
  int32_t SortMode() const { return sortMode_; }
  void SetSortMode(int32_t mode);
  QString ItemData() const { return itemData_; }
  void SetItemData(const QString& data);
  bool Match() const { return match_; }
  void SetMatch(bool match);
  QString Group() const { return group_; }
  void SetGroup(const QString& group);
  // The custom picture of the drop-down button: a picture object, or Nothing for the arrow icon.
  automation::Variant DropDownPic() const { return dropDownPic_; }
  void SetDropDownPic(const automation::Variant& picture);
  QString RootName() const { return rootName_; }
  void SetRootName(const QString& name);
  QString ID_Click() const { return idClick_; }
  void SetID_Click(const QString& id);
  OleColor FocusColor() const { return focusColor_; }
  void SetFocusColor(OleColor color);
  int32_t MaxLength() const;
  void SetMaxLength(int32_t length);
  QString TipText() const { return tipText_; }
  void SetTipText(const QString& tip);
  int16_t SaveImage() const { return saveImage_; }
  void SetSaveImage(int16_t mode);

  void OpenCombo();
  void PicMove();
  void PicDown();
  void PicMoveUp();

  // ---- parts and state, for hosts and tests ----
  TextEditor* Text1() const { return text1_; }
  QWidget* PicButton() const;
  QWidget* SavePic() const;
  QWidget* Combo1() const;
  ComboDropDown* PicCombo() const { return dropDown_; }
  bool DropDownShown() const;
  bool TipShown() const;
  bool TextEditing() const { return textEditing_; }
  bool ButtonPressed() const { return buttonPressed_; }
  int BaseFontSize() const { return baseFontSize_; }

 protected:
  const automation::MemberTableBase* KindMembers() const override;
  bool ReadOwnProperty(const PropertyBag& bag, const QString& key) override;
  bool WriteOwnProperty(PropertyBag& bag, const QString& key) const override;

  void MouseMoveHandler(int16_t button, int16_t shift, float x, float y) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  void OnEnterFocus() override;
  void OnExitFocus() override;
  bool HoverAllowed() const override;
  bool HoverHeld() const override { return textEditing_; }
  void HoverTick(bool inside, const QPoint& cursor) override;
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  class ButtonSurface;
  class KeyReceiver;
  friend class ButtonSurface;
  friend class KeyReceiver;
  enum class Look { Plain, Hover, Pressed };

  // face (combo_box_face.cpp)
  void Layout();
  // A custom picture is on the button: a press raises DropDownPicClick instead of opening the list.
  bool ButtonPictureSet() const { return dropDownPic_.isObject() && !dropDownPic_.isNothing(); }
  bool OuterRing() const;
  void ButtonPress(const QPoint& pos, int16_t button, int16_t shift);
  void ButtonMove(const QPoint& pos, int16_t button, int16_t shift);
  void ClearTipForPicture();
  QImage ButtonImage() const;
  // text (combo_box_text.cpp)
  void ChangeReaction();
  void EditorGotFocus();
  void EditorLostFocus();
  void CommitChangedText();
  void CommitShownText();
  bool EditorKeyDown(QKeyEvent* event);
  bool EditorCharacter(int32_t keyAscii);
  void ShowInEditor(const QString& text);
  void ShowTip();
  void HideTip();
  // drop-down (combo_box_list.cpp)
  void LoadItemData();
  // A press on the button, or its key: opens the list, or closes an open one without a pick.
  void ToggleDropDown();
  void CloseDropDown();
  void PickRow(int row);
  void PickNode(const QString& text, int32_t id);
  void ListKey(QKeyEvent* event);
  // The keys of the drop-down, as a combo box has them: F4, Alt+Down and Alt+Up open the list or
  // close it (with a custom button picture they press the button); Down and Up open a closed list;
  // Escape closes an open list without a pick. False for any other key.
  bool DropDownKey(QKeyEvent* event);
  // Down and Up light the next or previous entry of the open list (scrolling it into sight),
  // Return picks the lit entry, as the mouse does, and closes a list with none lit; false when
  // the key is none of those or no flat list is open.
  bool OpenListKey(QKeyEvent* event);
  // Lights an entry of the open flat list (-1 none), scrolled into sight.
  void LightEntry(int position);
  // Lights the entry the text box names in the open flat list (none for a text that names none;
  // an empty text changes nothing). `keepSelected`: the selected entry stays lit while the box
  // shows its text (opening the list over the value picked before).
  void LightShownText(bool keepSelected);
  // A key typed into a pick-only list (ComboStyle 1): the list opens, and the keys typed light the
  // entry they begin; keys that begin none are refused, once, with a message.
  void TypeIntoList(const QString& key);
  bool InsideLeaveZone(const QPoint& global) const;
  void RaiseKey(const QString& event, QKeyEvent* key);

  ComboItemList items_;
  TextEditor* text1_;
  ButtonSurface* button_;
  QWidget* savePic_;
  KeyReceiver* combo1_;
  ComboDropDown* dropDown_;
  OutsideClickWatch* leaveWatch_;
  QTimer timerRefresh_;

  int32_t textStyle_ = 0;
  int32_t comboStyle_ = 0;
  int32_t dropDownType_ = 0;
  int32_t alignVertical_ = 2;
  QString tableName_;
  QString fieldName_;
  bool autoFilter_ = true;
  int16_t itemHeight_ = 18;
  int16_t maxDropDownItems_ = 8;
  int16_t listField_ = 0;
  int16_t listIndex_ = 0;
  int32_t dataStyle_ = 0;
  int32_t viewStyle_ = 0;
  int32_t sortMode_ = 0;
  QString itemData_;
  bool match_ = false;
  QString group_;
  automation::Variant dropDownPic_ = automation::Variant::Nothing();
  QImage buttonIcon_;  // the arrow, or the icon file put back by assigning Nothing
  QString rootName_;
  QString idClick_ = QStringLiteral("-1");
  OleColor focusColor_ = kWhite;
  QString tipText_;
  int16_t saveImage_ = 0;

  int baseFontSize_ = 9;
  bool textEditing_ = false;
  bool listFocused_ = false;
  bool picking_ = false;
  bool buttonPressed_ = false;
  bool tipShown_ = false;
  bool reacting_ = false;
  QString listTyping_;  // the keys typed into a pick-only list since it opened
  Look look_ = Look::Plain;
};

}  // namespace elements
