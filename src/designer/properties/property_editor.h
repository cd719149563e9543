#pragma once
// The property editor: an item the user committed on the sheet is checked, set on the selected
// element's live control by member name and written into the element row (the current row of
// the designer's element recordset); items of the open sheet that depend on it follow, found by
// the places of sheet_positions.h. A refusal or a failure is shown in a warning box and leaves
// the row, the control and the sheet as they were. Nothing reaches the database before the
// designer saves.

#include <QImage>
#include <QString>
#include <QVariant>
#include <functional>
#include <vector>

#include "designer/properties/designer_services.h"
#include "designer/properties/property_sheet.h"
#include "designer/properties/sheet_state.h"
#include "platform/automation/variant.h"

namespace designer::properties {

class PropertyEditor {
public:
  PropertyEditor(PropertySheet& sheet, DesignerServices& designer) : sheet_(sheet), designer_(designer) {}

  // The grid's value-changed notification: runs the branch of the item's caption, then the
  // final step (refresh, modified flag) unless the branch ends early.
  void ApplyProperty(ui::PropertyItem* item);
  // The grid's item-button notification: toggles a yes/no item, fills a link list, picks a
  // picture file, opens the code editor.
  void OnItemButtonClick(ui::PropertyItem* item, int buttonId);
  // The grid's key notification: Delete (46) on a button picture removes it after asking.
  void RemoveButtonImage(int keyCode);
  // Writes one setting of the selected grid column: the entry of that column and key takes the
  // value (a key the column lacks is not added); Mmemo follows the control's ColStyle.
  void SetColStyle(const QString& value, const QString& key);

  // Connects the editor to the grid's notifications (and hides the nudge buttons when another
  // item is picked).
  void Connect(ui::PropertyGrid& grid);

  enum class End { Final, Early };

private:
  using Branch = End (PropertyEditor::*)(ui::PropertyItem*);
  static const QHash<QString, Branch>& Branches();
  // Runs the item's branch on the element row; a failure of the branch or of the final step
  // puts the row, the control and the sheet back to what they held (the sheet as `sheetBefore`
  // took it).
  void Apply(ui::PropertyItem* item, const SheetState& sheetBefore);
  void RollBack(const std::vector<automation::Variant>& rowBefore, bool hadControl, const SheetState& sheetBefore);
  // After a branch: the print spacing follows cells whose number or widths changed, and a print
  // place typed into the sheet counts as set.
  void KeepPrintInStep(const std::vector<automation::Variant>& rowBefore);

  // The element row and its live control.
  automation::Variant Column(const QString& name) const;
  void Store(const QString& column, const automation::Variant& value);
  QString Kind() const;
  automation::Object* Control() const;
  void Let(const QString& member, const automation::Variant& value);
  ui::PropertyItem* At(SheetPlace place) const { return sheet_.At(place); }
  void PositionRecordset();
  void Warn(const QString& message);

  // Store forms.
  static automation::Variant AsIs(const ui::PropertyItem* item);
  static automation::Variant CheckState(const ui::PropertyItem* item);
  static QString ChoiceText(const ui::PropertyItem* item);

  // Names, preset data and sub-kinds (editor_validation.cpp).
  End ValidateName(ui::PropertyItem* item);
  End ValidatePreset(ui::PropertyItem* item);
  End ApplyKindChange(ui::PropertyItem* item);
  void Refuse(const QString& message, SheetPlace place, const QString& column);

  // Data links and behaviour flags (editor_links.cpp).
  End LinkedTable(ui::PropertyItem* item);
  End LinkedColumn(ui::PropertyItem* item);
  End DefaultGroup(ui::PropertyItem* item);
  End RootColumn(ui::PropertyItem* item);
  End Locked(ui::PropertyItem* item);
  End Flag(ui::PropertyItem* item);
  End StoreAsIs(ui::PropertyItem* item);
  // Flag or StoreAsIs for every caption of their table.
  static void AddSimpleStoreBranches(QHash<QString, Branch>& branches);
  void OpenSaveModes(ui::PropertyItem* saveItem, const QString& saveColumn, bool linked);

  // Digit cells, field labels, prefixes and the check box (editor_digits.cpp).
  End DigitRange(ui::PropertyItem* item);
  End Prefix(ui::PropertyItem* item);
  End LabelWidth(ui::PropertyItem* item);
  End ShowLabel(ui::PropertyItem* item);
  static QString GapsShrunkBy(const QString& gaps, double by);

  // Geometry and print (editor_geometry.cpp).
  End Geometry(ui::PropertyItem* item);
  End PrintFlag(ui::PropertyItem* item);
  End PrintFont(ui::PropertyItem* item);
  End PrintValue(ui::PropertyItem* item);
  QString ComposePrintFont(const ui::PropertyItem* font) const;
  QString DateGapsAfterWidth(int newWidth);

  // Appearance and lines (editor_appearance.cpp).
  End Appearance(ui::PropertyItem* item);
  End ScreenFont(ui::PropertyItem* item);
  void ShowPrintFont(const QString& fontText);
  End Alignment(ui::PropertyItem* item);
  End Spacing(ui::PropertyItem* item);
  End TextAngle(ui::PropertyItem* item);
  End LineStyle(ui::PropertyItem* item);
  End DisplayStructure(ui::PropertyItem* item);

  // Grid rows, columns and the settings of the selected column (editor_grid.cpp).
  End GridRows(ui::PropertyItem* item);
  End GridColumns(ui::PropertyItem* item);
  End GridColumnShown(ui::PropertyItem* item);
  End GridColumnKind(ui::PropertyItem* item);
  End GridColumnPreset(ui::PropertyItem* item);
  End GridColumnSetting(ui::PropertyItem* item);
  End GridLinkedTable(ui::PropertyItem* item);
  int SelectedColumn() const;
  QString ColStyle() const;
  void StoreColStyle(const QString& colStyle);
  bool RefuseBar(const QString& value);

  // Format kinds and lists (editor_lists.cpp).
  End FormatKind(ui::PropertyItem* item);
  End Format(ui::PropertyItem* item);
  End TextControl(ui::PropertyItem* item);

  // The date element (editor_dates.cpp).
  End DateFormat(ui::PropertyItem* item);
  End DateType(ui::PropertyItem* item);
  End DateLabels(ui::PropertyItem* item);
  End DateGaps(ui::PropertyItem* item);
  End DateButton(ui::PropertyItem* item);
  End SystemTime(ui::PropertyItem* item);

  // Codes, pictures and button pictures (editor_pictures.cpp).
  End CodeSetting(ui::PropertyItem* item);
  End SaveMode(ui::PropertyItem* item);
  End PictureFormat(ui::PropertyItem* item);
  End Queried(ui::PropertyItem* item);
  End PicturePath(ui::PropertyItem* item);
  End LinkMode(ui::PropertyItem* item);
  End ButtonPicture(ui::PropertyItem* item);
  void SetPictureMember(const QString& member, const QImage& picture);

  PropertySheet& sheet_;
  DesignerServices& designer_;
};

// What a data link or list shows for no entry.
inline const QString kNone = QStringLiteral("<无>");

// A caption without its pairs of blanks.
QString BareCaption(const QString& caption);
// Whether a bare caption is an element's script (运行代码, a button's 单击代码).
bool IsCodeCaption(const QString& caption);
// Fills a data-link list: "<无>" stored as 1, then each name the query returns stored as 2, 3 …;
// no query leaves "<无>" alone.
void FillLinkList(ui::PropertyItem* item, const QString& conStr, const QString& sql);
// A data-link list back on "<无>" alone, which it shows.
void ResetLinkList(ui::PropertyItem* item);
// The columns of a data table other than ID, in 资料总表's order.
QString LinkColumnsQuery(const QString& table);
// The fields of a date type: its characters other than "＿".
int LabelCount(const QString& dateType);
// The item's value as the row takes it: numbers stay numbers, texts texts, nothing is Null.
automation::Variant RowValue(const QVariant& value);

}  // namespace designer::properties
