#pragma once
// SGrid, the grid element ("表格"): Rows × Cols cells over the bill background whose columns are
// edit, drop-down or money columns. ColStyle packs the column layout, GridValue the cell values
// (the widget-free side of both lives in model/).
//
// Layout is not painting: Layout() (run by Refresh and by every resize) raises Resize, rebuilds
// the cell rectangles, the column caches, the preset values and CellText from ColStyle, Rows, Cols
// and the size, and records what to draw; painting only draws that record. A hidden grid lays
// out the same, and the page composer reads only the stores. ColStyle is parsed once per
// assignment. The editing (grid_editing.cpp) and the drop-down (grid_drop_down.cpp) work on the
// current cell, and repaint through Layout().

#include "elements/amount_typing.h"
#include "elements/choice/combo_item_list.h"
#include "elements/element.h"
#include "elements/grid/model/col_style.h"
#include "elements/grid/model/grid_store.h"

#include <QImage>
#include <QTimer>
#include <map>
#include <optional>

namespace elements {

class ComboDropDown;
class OutsideClickWatch;
class GridButton;
class PaintPanel;
class TextEditor;

class SGrid : public Element {
  Q_OBJECT

 public:
  explicit SGrid(QWidget* parent = nullptr);
  ~SGrid() override;

  QString ClassName() const override { return QStringLiteral("SGrid"); }
  QStringList DeclaredEvents() const override;
  QStringList PropertyKeys() const override;

  // ---- scalar members ----
  QString ColStyle() const { return colStyle_; }
  void SetColStyle(const QString& text);
  int16_t Rows() const { return rows_; }
  void SetRows(int32_t rows);  // 0..500, else error 380 and nothing changes
  int16_t Cols() const { return cols_; }
  void SetCols(int32_t cols);
  QString GridValue() const { return gridValue_; }
  void SetGridValue(const QString& text);
  // The cells packed as GridValue from the cells themselves, a cell not packed yet included;
  // empty when the grid has no rows or no columns.
  QString PackedGridValue() const;
  QString BackColorText() const { return backColorText_; }
  void SetBackColorText(const QString& text);
  int16_t BackStyle() const { return backStyle_; }
  void SetBackStyle(int16_t style);
  QImage DropDownPic() const { return dropDownPic_; }
  void SetDropDownPic(const QImage& picture);
  int16_t DataStyle() const { return dataStyle_; }
  void SetDataStyle(int16_t style);
  QString ItemData() const { return itemData_; }
  void SetItemData(const QString& text);
  void SetReadOnly(bool readOnly) override;
  // The stored Font is kept for callers; the cells are drawn in the control's own font (its
  // container's), as the grid measures them, or, once a text zoom is set, in the stored Font at
  // that zoom.
  QFont StoredFont() const { return storedFont_; }
  void SetFont(const QFont& font) override;
  void Refresh() override { Layout(); }
  // A current cell takes the Return as a spreadsheet does: it moves down a line.
  bool TakesReturn() const override { return CurrentCellValid(); }
  // Where the clerk's typing goes (the grid's pixels): the current cell; empty without one.
  QRect TypingRect() const;

 signals:
  // The edit of a cell ended and no other cell became current, so no SelChange says so: a key that
  // finds no cell that way (Enter or Down on the last line), a press outside the cells, the focus
  // leaving the grid, the window losing the activation in the middle of the edit.
  void CellFinished();

 public:

  // ---- stores (indices 0..500, others raise error 9) ----
  const GridStore& Store() const { return store_; }
  QString CellValue(int row, int col) const { return store_.Cell(row, col).CellValue; }
  // A "|" is kept as "｜"; an amount too long for a money column's boxes is refused with the
  // money element's message and the old value stays.
  void SetCellValue(int row, int col, const QString& value);
  GridStore& MutableStore() { return store_; }

  // ---- drop-down members ----
  void PicUp();
  void PicDown();
  void AddItem(const QString& comboStr, int32_t id, const QString& parentStr);
  void Clear();
  void OpenCombo();

  // ---- state for hosts and tests ----
  int CurRow() const { return curRow_; }
  int CurCol() const { return curCol_; }
  int CaretPos() const { return caretPos_; }
  int HotRow() const { return hotRow_; }
  const ColStyleReader& ColumnStyle() const { return reader_; }
  TextEditor* Text1();
  QWidget* PicSource() const;
  QWidget* PicButton() const;
  ComboDropDown* PicCombo();
  bool ListOpen() const;
  const ComboItemList& DropItems() const { return items_; }
  bool CaretShown() const { return cursorTimer_.isActive(); }
  // A money column's cells are amount boxes (its 最高位 and 最低位).
  std::optional<AmountBoxes> TypedAmountBoxes(int row, int col) const override;
  // The keys typed into the current money cell that its boxes could not take as typed.
  QString HeldMoneyTyping() const { return moneyTyping_.Held(); }
  QRect CaretRect() const { return caretRect_; }  // twips of the surface

  // What the last layout left to draw.
  struct LaidColumn {
    int col = 0;
    int left = 0, width = 0;  // twips
    QString type;
    bool boxError = false;                 // money column whose lowest place lies above its highest
    std::vector<uint8_t> digits;           // money rows: 0 nothing, 1 digits, 2 red digits
  };
  struct Drawing {
    bool drawn = false;  // false: ColStyle empty or the control too small; nothing is drawn
    int sw = 0, sh = 0, rowH = 0;
    std::vector<int> columnLines;  // x in twips
    std::vector<LaidColumn> columns;
  };
  const Drawing& LastLayout() const { return drawing_; }
  // The message of a money column whose boxes cannot be laid out.
  static const QString kBoxRangeError;

 signals:
  // Another cell became current: a host that scrolls shows it (TypingRect).
  void typingMoved();

 protected:
  void ApplyTextZoom() override;
  const automation::MemberTableBase* KindMembers() const override;
  bool HasCommonMember(const QString& name) const override;
  bool ReadOwnProperty(const PropertyBag& bag, const QString& key) override;
  bool WriteOwnProperty(PropertyBag& bag, const QString& key) const override;

  void resizeEvent(QResizeEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  void MouseDownHandler(int16_t button, int16_t shift, float x, float y) override;
  void OnExitFocus() override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  friend class GridPainter;
  // ---- layout (grid_layout.cpp) ----
  void Layout();
  void LayColumn(int col, int left, int width, const QString& type, LaidColumn& laid);
  QString Code(int col, const QString& code) const;  // the value, or the type's default when missing
  int16_t CodeNumber(int col, const QString& code) const;
  int RowHeight() const;

  // ---- painting (grid_painter.cpp) ----
  void Paint(QPainter& p);

  // ---- editing (grid_editing.cpp) ----
  bool Editable() const;
  void PutEditorsAway();
  struct ColumnSpan {
    int left = 0, width = 0;  // twips of the surface
  };
  std::vector<ColumnSpan> ColumnSpans() const;
  // Makes (row, col) the current cell, opens its editor and gives it the keyboard; `x` (twips)
  // places a money cell's caret under the box pressed, otherwise on the units box.
  void GoToCell(int row, int col, std::optional<float> x);
  // Enter (rows) and Tab (cols) from the current cell; false when there is no cell that way.
  bool MoveCell(int rows, int cols);
  bool EditsAsText(int col) const;  // the column's cells open the text editor
  bool TextCellKey(QKeyEvent* event);
  // Up, Down, Enter and Esc on a cell without a text editor (money, list-only drop-down); true
  // when the key was taken.
  bool MovingKey(QKeyEvent* event);
  // Esc: the current cell takes back the value it had when it became current.
  void RevertCell();
  // Before the current cell is left: what was typed into it (a text cell's text, the keys a money
  // cell held), put to the host's rule. Refused, the rule's message is shown and the cell keeps the
  // typing, its editor and the keyboard; false.
  bool TypedCellTaken();
  std::optional<QString> MoneyTypingRefusal();
  // A character typed on a list-only drop-down cell: the first entry beginning with what was
  // typed there is picked and lit in the list, or the clerk is told the text is not in the list.
  void TypeIntoList(const QString& typed);
  void FocusCurrentCell();
  void OpenEditor(std::optional<float> x);
  void PlaceCaret();
  void PanelKey(QKeyEvent* event);
  void KeyDownAction(int keyCode);
  void KeyPressAction(QChar c);
  void CellTextToValue();
  // The boxes of a money cell as typing takes them: one digit or blank a box.
  static QString TypingDigits(const GridCell& cell, int max, int min);
  void Text1Change();
  void PackValues();
  // Where every edit of a cell ends: a key that moves on or finds no cell that way, a press on
  // another cell or outside the cells, the focus leaving the grid. Hosts hear SelChange when
  // another cell became current (`anotherCell`), CellFinished otherwise, and work out what depends
  // on the cells (a total) before the grid is painted again.
  void CellEditEnded(bool anotherCell);
  // The window lost the activation (a click outside it, a message box) in the middle of a cell's
  // edit: the edit goes on when the clerk comes back, but what the screen shows meanwhile counts
  // what was typed, unless the host refuses it.
  void CellTypingShown();

  // ---- drop-down (grid_drop_down.cpp) ----
  void ButtonPressed(int16_t button, int16_t shift, float x, float y);
  void PaintButton(QPainter& p);
  void ListPressed(int listRow);
  void ListHovered(int row);
  // The keys of the current drop-down cell's list, as the drop-down list element has them (F4,
  // Alt+Down and Down open it, Down and Up walk it, Return takes the entry lit, Esc closes it and
  // the cell keeps its value); true when the key went to the list.
  bool DropDownCellKey(QKeyEvent* event);
  // Whether column `col` is a drop-down whose cells take only the entries of their list.
  bool ListOnly(int col) const;
  // The entry lit in the current cell's open list goes into the cell (every key that leaves the
  // list but Esc); false when no list is open or no entry is lit.
  bool TakeLitEntry();
  // A change of the text drop-down cell's text: an open list lights the entry the text names.
  void TextTyped();
  // Opens the current cell's list; `sayMissing`: a table or column missing is said.
  void OpenList(bool sayMissing);
  void CloseList();
  // The entries of a drop-down column's list: its item list, or the linked table's column (a
  // table or column missing gives none, and is said when `sayMissing`).
  std::optional<std::vector<ComboItem>> ListEntries(int col, bool sayMissing) const;
  void FillLinkedCells(int row, const QString& table, const QString& group, int32_t id);
  bool CurrentCellValid() const;

  GridStore store_;
  std::map<std::pair<int, int>, QString> leftEmptyFor_;  // per money cell, the amount it was last left empty for, said once
  QString colStyle_;
  ColStyleReader reader_;
  int16_t rows_ = 2;
  int16_t cols_ = 3;
  QString gridValue_;
  QString backColorText_ = QStringLiteral("0");
  int16_t backStyle_ = 0;
  QImage dropDownPic_;
  int16_t dataStyle_ = 0;
  QString itemData_;
  QFont storedFont_;

  int curRow_ = 0;
  int curCol_ = 0;
  int caretPos_ = 0;
  bool caretVisible_ = false;
  QRect caretRect_;
  int hotRow_ = 0;
  bool buttonDown_ = false;
  Drawing drawing_;
  // The current cell's value and a money cell's caret box when it became current (Esc puts them
  // back), and what was typed on a list-only drop-down cell since then.
  QString openedValue_;
  int openedCaret_ = 0;
  // A money cell's typing since it became current, and the sign its amount takes.
  AmountTyping moneyTyping_;
  bool moneyNegative_ = false;
  QString listTyping_;
  // A list-only cell: its entry was picked with the keys since it became current (typed, or taken
  // from its list), so Return goes on along the line; and the entry lit in its open list was lit
  // by the keys (typed or walked to), not only by the opening.
  bool keyPicked_ = false;
  bool litByKeys_ = false;
  // The current cell's value when hosts last heard of it (CellEditEnded).
  QString announcedValue_;

  PaintPanel* picSource_;
  TextEditor* text1_ = nullptr;  // made when a cell is first edited
  GridButton* picButton_;
  ComboDropDown* dropDown_ = nullptr;  // made at the first opening
  OutsideClickWatch* outsideClick_ = nullptr;
  ComboItemList items_;
  QTimer cursorTimer_;
  QTimer timerRefresh_;
  bool changing_ = false;
};

// Registers "TavrixVantrel.SGrid".
void RegisterGridElementClass();

}  // namespace elements
