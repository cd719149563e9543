// The frame of every sheet: the build from the selected row, the kind dispatch, DescribeItem,
// FitCheckButtons and the item helpers the kind sheets share.

#include <cmath>

#include "designer/properties/property_sheet.h"
#include "designer/properties/row_rules.h"
#include "platform/data/recordset.h"
#include "platform/graphics/picture_cache.h"
#include "platform/ui/program_resources.h"
#include "template/model/element_kinds.h"

namespace designer::properties {

using automation::Variant;
using ui::PropertyItem;
using ui::PropertyKind;
using namespace template_model;

namespace {

// The check-box pictures (empty box 0, ticked box 1), decoded once for every grid.
const QList<std::pair<int, QImage>>& CheckPictures() {
  // The lambda runs on the first call and its list is kept for the life of the program, so later
  // sheets do not read the bitmap again.
  static const QList<std::pair<int, QImage>> pictures = [] {
    // A temporary grid that only does the cutting. The list is returned by value, so it outlives
    // the grid.
    ui::PropertyGrid cutter;
    // The keys 0 and 1 are the ones DescribeItem later uses as IconIndex, so they must match the
    // stored no and yes.
    cutter.LoadIcons(graphics::ReadPicture(ui::BinFile(QStringLiteral("CheckImage.bmp"))), {0, 1},
                     QColor(255, 0, 255));
    return cutter.Icons();
  }();
  return pictures;
}

// VB's assignment of a Double to a whole-number property: rounded half to even.
int RoundToWhole(double value) { return int(std::nearbyint(value)); }

}  // namespace

// Reads the record the designer's recordset stands on. The answer is about the selected element
// only after ShowProperties has moved there.
Variant PropertySheet::Column(const QString& name) const {
  return designer_.ElementRecordset()(name).Value();
}

// Writes to the same current record that Column reads, so a following Shown sees the new value.
void PropertySheet::SetColumn(const QString& name, const Variant& value) {
  designer_.ElementRecordset()(name).SetValue(value);
}

QVariant PropertySheet::Shown(const QString& column) const { return ToShown(Column(column)); }

// Works on the category and item numbers of the sheet as it stands. It gives null while the
// category is missing, and callers that use the result directly must add the category first.
PropertyItem* PropertySheet::At(SheetPlace place) const {
  PropertyItem* category = grid_.Category(place.category);
  return category ? category->Item(place.item) : nullptr;
}

// Categories count from 1, and the first match wins. The caption is compared as given to
// AddCategory: the two leading spaces DescribeItem adds go to items, not to categories.
PropertyItem* PropertySheet::CategoryNamed(const QString& caption) const {
  for (int c = 1; c <= grid_.CategoryCount(); ++c)
    if (grid_.Category(c)->Caption() == caption) return grid_.Category(c);
  return nullptr;
}

// Rebuilds the whole sheet: clear the grid, move to the selected row, open 显示, let the kind's own
// sheet add the rest, then fit the buttons. Each later step leans on the earlier ones, as the
// sheets read the current record and append to the current category.
void PropertySheet::ShowProperties() {
  designer_.HideTaskPanel();
  grid_.Clear();
  // Both pointed into the sheet just cleared. Until AddCategory sets CurrentCategory again, Put
  // and its relatives must not be called.
  CurrentCategory = CurrentItem = nullptr;
  grid_.SetIcons(CheckPictures());
  // With no element chosen the grid stays empty and no column is read.
  if (designer_.NameListIndex() <= 0) {
    FitCheckButtons();
    return;
  }
  data::Recordset& rows = designer_.ElementRecordset();
  // Move counts from the current record, so the recordset first goes back to its start.
  if (rows.RecordCount() > 0) rows.MoveFirst();
  // The rows must be in the order of the name list. List position 1 is the first row and moves by
  // 0; position 3 moves 2 rows on.
  rows.Move(designer_.NameListFind(designer_.NameListText()) - 1);

  const QString kind = TextOf(Column(QStringLiteral("M控件类型")));
  // The cast drops the fraction: 12.9 becomes 12.
  auto pixels = [this](const char16_t* column) { return int(NumberOf(Column(QString::fromUtf16(column)))); };
  // The last argument marks a line, whose M宽度 and M高度 hold the end point X2, Y2 and not a size.
  designer_.FrameElement(Truth(Column(QStringLiteral("M加锁"))), pixels(u"M左边距"), pixels(u"M顶边距"),
                         pixels(u"M宽度"), pixels(u"M高度"), kind == k直线);

  // Opened here for all kinds, with 名称 as item 1. The fixed item numbers of the kind sheets count
  // from it, so an item added here would shift them all.
  AddCategory(QStringLiteral("显示"));
  Put(PropertyKind::Text, QStringLiteral("名称"), designer_.NameListText(),
      QStringLiteral("标识该控件的名称。控件名必须以字母开头或汉字，且最多 40 个字符(20个汉字)—包括汉字、字母、数字和下划线。"));
  ReadFonts();

  // 直线 and 矩形 share one sheet. A kind that matches none of these names keeps just 显示 with 名称.
  if (kind == k直线) LineSheet(false);
  else if (kind == k矩形) LineSheet(true);
  else if (kind == k按钮) ButtonSheet();
  else if (kind == k标签) LabelSheet();
  else if (kind == k编辑框) TextBoxSheet();
  else if (kind == k日期) DateSheet();
  else if (kind == k下拉框) ComboSheet();
  else if (kind == k金额明细) MoneySheet();
  else if (kind == k间隔框) SpaceSheet();
  else if (kind == k检查框) CheckSheet();
  else if (kind == k二维码) CodeSheet();
  else if (kind == k图片) PictureSheet();
  else if (kind == k表格) GridSheet();
  // Comes last because it counts the rows of the finished sheet.
  FitCheckButtons();
}

// The screen font takes Size to the end of the text; the print font ends its Size at ",Height"
// only when the text carries ",Width", and reads the spacing values only with ",ColSpace".
void PropertySheet::ReadFonts() {
  ScreenFont = elements::ParseFontString(TextOf(Column(QStringLiteral("M字体"))));
  // The screen font has no print values, so whatever the parser set for them is cleared.
  ScreenFont.HasPrintValues = false;
  ScreenFont.Height = ScreenFont.Width = ScreenFont.RowSpace = ScreenFont.ColSpace = 0;
  const QString print = TextOf(Column(QStringLiteral("p字体")));
  PrintFont = elements::ParseFontString(print);
  // For a text with "Size=9,Height=20,Width=10" and no ",ColSpace", the part up to "Size=9" is
  // parsed again and only its Size replaces the first result. The other fields stay from the full
  // parse. Without a ",Height" after the size, the first Size stands.
  if (!print.contains(QLatin1String(",ColSpace")) && print.contains(QLatin1String(",Width"))) {
    const qsizetype end = print.indexOf(QLatin1String(",Height"), print.indexOf(QLatin1String("Size=")));
    if (end >= 0) PrintFont.Size = elements::ParseFontString(print.left(end)).Size;
  }
}

// Makes the new category current, so the next Put calls go into it.
PropertyItem* PropertySheet::AddCategory(const QString& caption) {
  CurrentCategory = grid_.AddCategory(caption);
  return CurrentCategory;
}

// Needs a current category. The item is described at once, so flags that DescribeItem looks at
// cannot be set on the result; such items are built with AddItem, SetFlags and DescribeItem
// instead.
PropertyItem* PropertySheet::Put(PropertyKind kind, const QString& caption, const QVariant& value,
                                 const QString& description) {
  CurrentItem = CurrentCategory->AddItem(kind, caption, value);
  DescribeItem(CurrentItem, description);
  return CurrentItem;
}

PropertyItem* PropertySheet::PutYesNo(const QString& caption, const QVariant& value, const QString& description) {
  CurrentItem = CurrentCategory->AddItem(PropertyKind::Text, caption, value);
  // Must be set before DescribeItem, which turns an item with this flag into a check button. Going
  // through Put would leave a plain text row.
  CurrentItem->SetFlags(ui::kFlagsNoEdit);
  DescribeItem(CurrentItem, description);
  return CurrentItem;
}

// The value is the stored number of one of the choices, not its text. The choices are added after
// the item has its value.
PropertyItem* PropertySheet::PutChoice(const QString& caption, const QVariant& value,
                                       const QList<Choice>& choices, const QString& description) {
  PropertyItem* item = Put(PropertyKind::Choice, caption, value, description);
  for (const auto& [text, stored] : choices) item->AddChoice(text, stored);
  return item;
}

PropertyItem* PropertySheet::PutSuggestions(PropertyKind kind, const QString& caption, const QVariant& value,
                                            std::initializer_list<const char16_t*> suggestions,
                                            const QString& description) {
  CurrentItem = CurrentCategory->AddItem(kind, caption, value);
  CurrentItem->SetFlags(ui::kFlagsEditDropDown);
  // The list only suggests: the user may type a text that is not in it, and the choices carry no
  // stored number.
  CurrentItem->SetFreeText(true);
  for (const char16_t* text : suggestions) CurrentItem->AddChoice(QString::fromUtf16(text));
  DescribeItem(CurrentItem, description);
  return CurrentItem;
}

// Call it once for each item: a second call would indent the caption again and add another button
// to a yes/no item.
void PropertySheet::DescribeItem(PropertyItem* item, const QString& description) {
  item->SetDescription(description);
  item->SetRowHeight(20);
  item->SetCaption(QStringLiteral("  ") + item->Caption());
  if (item->Flags() == ui::kFlagsNoEdit) {
    ui::PropertyItemButton& button = item->AddButton(1);
    button.Hyperlink = true;
    button.ShowAlways = true;
    button.Alignment = 0;
    // With the splitter at 0.5 this is 0.5 * 240 - 15 = 105. FitCheckButtons may widen it once the
    // sheet is complete.
    button.Width = RoundToWhole((1 - grid_.SplitterPosition()) * 240 - 15);
    // The icon takes over the yes/no state, 0 empty and 1 ticked. An invalid value counts as 0. It
    // has to be read before the value is cleared below.
    button.IconIndex = item->Value().isValid() ? item->Value().toInt() : 0;
    item->SetValue(QString());
  }
}

// 位置, 打印 without its 打印字符间隔, and 关联数据源: the kinds that print no spaced text.
void PropertySheet::AddUnspacedPrintCategories() {
  // The print category must exist before its item can be removed, and the data source follows it
  // to keep the order of the categories.
  AddPositionCategory();
  AddPrintCategory();
  grid_.Category(place::k打印)->RemoveItem(place::k打印字符间隔.item);
  AddDataSourceCategory();
}

// Widens the check buttons when the sheet fits the grid without its help area. Otherwise they keep
// the narrower width from DescribeItem.
void PropertySheet::FitCheckButtons() {
  // Each category caption takes a row of its own, besides its items.
  int rows = grid_.CategoryCount();
  for (int c = 1; c <= grid_.CategoryCount(); ++c) rows += grid_.Category(c)->Count();
  const int height = TwipsToPixels(grid_.HeightTwips()) - grid_.HelpHeight();
  // Rows are 20 high, as DescribeItem sets them, with 4 to spare. 30 rows need 600: a height of
  // 597 leaves 1 and the buttons are widened, 596 leaves 0 and they stay.
  if (height - 20 * rows + 4 <= 0) return;
  // At a splitter position of 0.5 this gives 122, against the 105 set by DescribeItem.
  const int width = RoundToWhole((1 - grid_.SplitterPosition()) * 244);
  for (int c = 1; c <= grid_.CategoryCount(); ++c) {
    PropertyItem* category = grid_.Category(c);
    for (int i = 1; i <= category->Count(); ++i) {
      PropertyItem* item = category->Item(i);
      // Editable items are passed over, and the count is tested before Button(1) is taken.
      if (item->Flags() == ui::kFlagsNoEdit && item->ButtonCount() > 0) item->Button(1).Width = width;
    }
  }
}

}  // namespace designer::properties
