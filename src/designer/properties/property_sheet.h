#pragma once
// The property sheet of the one selected element: ShowProperties empties the property grid and
// builds the element's categories and items anew from its row (the current row of the
// designer's element recordset), kind by kind; the five category builders are shared by the
// kinds. The sheet only reads the row, except that some kinds first put a default into an
// empty kind-specific column. Items are found by the editor by caption and by the places of
// sheet_positions.h.

#include <QList>
#include <QString>
#include <QVariant>
#include <initializer_list>
#include <utility>

#include "designer/properties/designer_services.h"
#include "designer/properties/sheet_positions.h"
#include "elements/font_text.h"
#include "platform/automation/variant.h"
#include "platform/ui/property_grid.h"

namespace designer::properties {

// A choice item's entry: shown text and stored value.
using Choice = std::pair<QString, int>;

class PropertySheet {
public:
  PropertySheet(ui::PropertyGrid& grid, DesignerServices& designer) : grid_(grid), designer_(designer) {}

  // Builds the sheet of the element selected in the name list; with "<无>" the grid stays empty.
  void ShowProperties();

  // Each appends its category, fills it and leaves it current for further items.
  void AddPositionCategory();
  void AddAppearanceCategory();
  void AddPrintCategory();
  void AddDataSourceCategory();
  // "加锁" and "可见" always; each flag switches one further item on.
  void AddMiscCategory(bool readOnly, bool enabled, bool required, bool enterToNext, bool resetOnNew, bool tabOrder,
                       bool runCode);
  // Finishes an item: description, row height, two blanks before the caption, and a yes/no item
  // (style flags 0) becomes a picture-only check box whose picture is its value.
  void DescribeItem(ui::PropertyItem* item, const QString& description);
  // Widens the check boxes when every row fits without a scroll bar.
  void FitCheckButtons();
  // Fills the column items 5 to 22 of a 表格 sheet from the control's ColStyle for one column
  // (1-based) and shows only the items of its kind.
  void AddColumnItems(int column);

  // The sheet font objects, read from M字体 and p字体 on every build.
  elements::FontText ScreenFont;
  elements::FontText PrintFont;
  ui::PropertyItem* CurrentCategory = nullptr;
  ui::PropertyItem* CurrentItem = nullptr;

  ui::PropertyGrid& Grid() { return grid_; }
  ui::PropertyItem* At(SheetPlace place) const;
  // The category of that caption (位置 is the second of a 按钮's sheet, the third of others).
  ui::PropertyItem* CategoryNamed(const QString& caption) const;

private:
  // The element row.
  automation::Variant Column(const QString& name) const;
  void SetColumn(const QString& name, const automation::Variant& value);
  QVariant Shown(const QString& column) const;

  // Adds an item to the current category, makes it current and finishes it with DescribeItem.
  ui::PropertyItem* Put(ui::PropertyKind kind, const QString& caption, const QVariant& value,
                        const QString& description);
  ui::PropertyItem* PutYesNo(const QString& caption, const QVariant& value, const QString& description);
  ui::PropertyItem* PutChoice(const QString& caption, const QVariant& value, const QList<Choice>& choices,
                              const QString& description);
  // A text (or number) item with a drop-down of suggested texts; any typed text is kept too.
  ui::PropertyItem* PutSuggestions(ui::PropertyKind kind, const QString& caption, const QVariant& value,
                                   std::initializer_list<const char16_t*> suggestions, const QString& description);
  ui::PropertyItem* AddCategory(const QString& caption);
  // Replaces 打印字符间隔 (item 4 of 打印) by the kind's own item.
  ui::PropertyItem* ReplacePrintSpacing(ui::PropertyKind kind, const QString& description);
  void ReadFonts();
  void AddUnspacedPrintCategories();
  void NormaliseColumn(const QString& column, bool nullToo);
  void PutFittedPrintSpacing(const automation::Variant& textControl);
  void PutPrefix(const automation::Variant& kind);
  void PutHiddenSpacings();
  void PutFocusAndAlignment(const QString& verticalColumn, const QString& horizontalColumn);

  void LineSheet(bool rectangle);
  void ButtonSheet();
  void TextBoxSheet();
  void LabelSheet();
  void DateSheet();
  void ComboSheet();
  void MoneySheet();
  void SpaceSheet();
  void CheckSheet();
  void PictureSheet();
  void CodeSheet();
  void GridSheet();

  ui::PropertyGrid& grid_;
  DesignerServices& designer_;
};

// Appends the column selector's entries "第1列" … "第<count>列", stored as 1 … count.
void AddColumnChoices(ui::PropertyItem* selector, int count);

}  // namespace designer::properties
