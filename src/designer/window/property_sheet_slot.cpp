// The property sheet of the picked element lives in PropertyPane: the property grid, the sheet
// that fills it and the editor that applies its edits, reaching the designer through
// DesignerServices.

#include <QComboBox>
#include <QLayout>
#include <algorithm>

#include "designer/dialogs/formula_editor_dialog.h"
#include "designer/operations/nudge.h"
#include "designer/properties/designer_services.h"
#include "designer/properties/property_editor.h"
#include "designer/properties/property_sheet.h"
#include "designer/properties/row_rules.h"
#include "designer/properties/sheet_positions.h"
#include "designer/window/canvas_layers.h"
#include "designer/window/designer_window.h"
#include "frame/mdi_frame.h"
#include "platform/automation/object.h"
#include "platform/data/recordset.h"
#include "platform/ui/property_grid.h"
#include "platform/ui/property_item.h"
#include "platform/ui/task_panel.h"
#include "template/controls/element_builder.h"
#include "template/model/element_kinds.h"

namespace designer {
namespace {

using properties::DesignerServices;

// Adapter through which the sheet and its editor reach the designer window. It holds only a
// reference, so every answer reflects the window's state at the moment of the call, and the window
// must outlive it.
class WindowServices : public DesignerServices {
public:
  explicit WindowServices(Frm票据打印_票据设计& window) : w_(window) {}

  // Dereferences the window's shared pointer, so the element rows must be loaded before the sheet
  // asks. The reference stays tied to that recordset and should not be kept across a reload.
  data::Recordset& ElementRecordset() override { return *w_.rsctl; }
  // Looks the shown text up again instead of asking for the current index, so the answer is -1
  // when the text matches no entry exactly, case included.
  int NameListIndex() const override { return NameListFind(w_.ComboBox1->currentText()); }
  QString NameListText() const override { return w_.ComboBox1->currentText(); }
  int NameListFind(const QString& text) const override {
    return w_.ComboBox1->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
  }
  QStringList NameList() const override {
    QStringList names;
    for (int i = 0; i < w_.ComboBox1->count(); ++i) names << w_.ComboBox1->itemText(i);
    return names;
  }
  // Cross-cast from the widget to its automation side; null when nothing is picked or the control
  // has no such side.
  automation::Object* SelectedControl() override { return dynamic_cast<automation::Object*>(w_.CurrentControl); }
  void FrameElement(bool locked, int left, int top, int width, int height, bool line) override {
    // Clearing first makes this element the only framed one, at index 0; nothing of an earlier
    // multiple selection survives.
    w_.SFrame1->Clear();
    w_.SFrame1->AddItem(0, locked, left, top, width, height, line);
    w_.SFrame1->Draw();
  }
  void HideTaskPanel() override { w_.TaskPanel1->hide(); }
  // Counts 15 twips to a pixel, which is 1440 twips an inch at 96 dpi: a canvas 800 pixels wide
  // gives 12000.
  QSizeF BackgroundTwips() const override { return QSizeF(w_.BackPic->width() * 15.0, w_.BackPic->height() * 15.0); }

  void SetModified() override { w_.Modified = true; }
  bool Modified() const override { return w_.Modified; }
  // Under the code-selection flag the picker's new text selects the control without a sheet.
  void SetNameListEntry(int index, const QString& text) override {
    // The former flag is put back rather than cleared, so a call made while the picker is already
    // busy leaves it busy for the outer caller.
    const bool busy = std::exchange(w_.PickerBusy, true);
    w_.ComboBox1->setItemText(index, text);
    w_.PickerBusy = busy;
  }
  void ShowNameWithoutSheet(const QString& text) override {
    const bool busy = std::exchange(w_.PickerBusy, true);
    w_.ComboBox1->setCurrentText(text);
    // Set here directly from the name; it becomes null when the canvas has no control of that
    // name.
    w_.CurrentControl = w_.BackPic->findChild<QWidget*>(template_model::ControlName(text));
    w_.PickerBusy = busy;
  }
  // Changes only the entry in CtlList, not the widget's object name or the picker's text. Returns
  // false when no entry has the old name.
  bool RenameEntry(const QString& controlName, const QString& newControlName) override {
    CtlEntry* entry = Entry(controlName);
    if (entry) entry->Name = newControlName;
    return entry;
  }
  bool SetEntryLocked(const QString& controlName, bool locked) override {
    CtlEntry* entry = Entry(controlName);
    if (entry) entry->Locked = locked;
    return entry;
  }
  // Writes one side of the entry and leaves the control and the handles as they are;
  // DrawSelHandles is a separate call. The fields are 16 bits wide, so pixels must fit that range.
  bool SetEntryGeometry(const QString& controlName, Side side, int pixels) override {
    CtlEntry* entry = Entry(controlName);
    if (!entry) return false;
    int16_t& field = side == Side::Left ? entry->Left : side == Side::Top ? entry->Top
                   : side == Side::Width ? entry->Width : entry->Height;
    field = int16_t(pixels);
    return true;
  }
  void DrawSelHandles() override { w_.DrawSelHandles(); }
  void RemoveControl(const QString& controlName) override {
    QWidget* control = w_.BackPic->findChild<QWidget*>(controlName);
    // Forgotten before the delete, so CurrentControl never points at a destroyed widget. An
    // unknown name gives null, and deleting null does nothing.
    if (w_.CurrentControl == control) w_.CurrentControl = nullptr;
    delete control;
  }
  // Builds from the row rsctl stands on, so the recordset must be positioned on the element first.
  // An older control of the same element is not removed here; RemoveControl does that.
  void CreateElementControl() override {
    const auto built = template_controls::CreateElementControl(template_model::ElementRow::FromRecordset(*w_.rsctl),
                                                               w_.DesignBuildOptions());
    // A child widget added to a parent that is already visible stays hidden until it is shown
    // explicitly.
    if (built.widget) built.widget->show();
    w_.CurrentControl = built.widget;
  }
  QString Caption() const override { return w_.windowTitle(); }
  void HideMovePic() override { w_.ShowMovePad(false); }
  QString ConStr() const override { return frame::MDIFrm::Instance().ConStr; }
  bool CommandRefused(const QString& command) override { return w_.CommandRefused(command); }
  void PrintPlaceSet() override { w_.PrintPlaceSetHere(); }
  // Runs the shared editor modally, filling it before exec. No value means the user did not
  // confirm, which keeps a cancelled edit distinct from a script emptied on purpose.
  std::optional<QString> EditCode(const QString& templateName, const QString& caption, const QString& script) override {
    Frm票据打印_模板公式& editor = Frm票据打印_模板公式::Instance();
    editor.Tname = templateName;
    editor.setWindowTitle(caption);
    editor.RichTextBox1->SetText(script);
    editor.exec();
    if (!editor.DialogResult) return std::nullopt;
    return editor.ResultDlg;
  }

private:
  // The pointer leads into CtlList itself, so use it before entries are added or removed.
  CtlEntry* Entry(const QString& controlName) {
    for (CtlEntry& e : w_.CtlList)
      if (e.Name == controlName) return &e;
    return nullptr;
  }

  Frm票据打印_票据设计& w_;
};

// Owns the grid's sheet and editor; a child of PropertyPane, created on the first sheet.
class SheetHost : public QObject {
public:
  // Members are built in declaration order, and each takes earlier ones: the sheet needs the grid
  // and services, the editor needs the sheet. Reordering the fields would hand out unbuilt
  // objects.
  explicit SheetHost(Frm票据打印_票据设计& window)
      : QObject(window.PropertyPane),
        services(window),
        grid(new ui::PropertyGrid(window.PropertyPane)),
        sheet(*grid, services),
        editor(sheet, services) {
    // ExistingHost finds the host by this name, so the two strings must stay equal; otherwise each
    // request would build another host and grid.
    setObjectName(QStringLiteral("SheetHost"));
    grid->setObjectName(QStringLiteral("PropertyGrid1"));
    window.PropertyPane->layout()->addWidget(grid);
    editor.Connect(*grid);
  }

  WindowServices services;
  ui::PropertyGrid* grid;
  properties::PropertySheet sheet;
  properties::PropertyEditor editor;
};

// The sheet's "位置" category as the nudge buttons use it: a written value is kept within its
// item's range and read back as the item holds it.
class PositionCategory : public PositionItems {
public:
  // Callers count items from 0 while the category counts from 1, hence the + 1 in each method.
  explicit PositionCategory(ui::PropertyItem& category) : category_(category) {}
  double Value(int item) const override { return category_.Item(item + 1)->Value().toDouble(); }
  void SetValue(int item, double value) override {
    ui::PropertyItem* it = category_.Item(item + 1);
    // With limits 0 and 600, a value of 700 is stored as 600. Items without up-down buttons take
    // the value unclamped, and fractions are cut off either way.
    if (it->HasUpDown()) value = std::clamp(value, double(it->LowerLimit()), double(it->UpperLimit()));
    it->SetValue(int(value));
  }
  void SetUpperBound(int item, double bound) override { category_.Item(item + 1)->SetUpperLimit(int(bound)); }

private:
  ui::PropertyItem& category_;
};

// Finds the host without creating one, so refreshing after a drag does nothing when no sheet was
// ever shown. The static cast relies on the object name alone.
SheetHost* ExistingHost(const Frm票据打印_票据设计& window) {
  return static_cast<SheetHost*>(window.PropertyPane->findChild<QObject*>(QStringLiteral("SheetHost"), Qt::FindDirectChildrenOnly));
}

// Creates the host on first use; PropertyPane owns it as its parent, so callers never delete it.
SheetHost& HostOf(Frm票据打印_票据设计& window) {
  if (SheetHost* host = ExistingHost(window)) return *host;
  return *new SheetHost(window);
}

// The sheet's "位置" category with its four items; nullptr without a sheet or without them.
ui::PropertyItem* PositionCategoryOf(const SheetHost* host) {
  ui::PropertyItem* category = host ? host->sheet.CategoryNamed(QStringLiteral("位置")) : nullptr;
  return category && category->Count() >= 4 ? category : nullptr;
}

}  // namespace

void Frm票据打印_票据设计::ShowProperties() { HostOf(*this).sheet.ShowProperties(); }

void Frm票据打印_票据设计::ClearProperties() { HostOf(*this).grid->Clear(); }

// After a drag: the sheet's 位置 items show the entry's geometry (their ranges follow for a box,
// as the sheet sets them), a date's 日期间隔 item its control's parts and a grid's column items
// the widths of its columns.
void Frm票据打印_票据设计::ShowGeometryInSheet(const CtlEntry& e) {
  SheetHost* host = ExistingHost(*this);
  ui::PropertyItem* category = PositionCategoryOf(host);
  if (!category) return;
  const int values[] = {e.Left, e.Top, e.Width, e.Height};
  for (int i = 0; i < 4; ++i) category->Item(i + 1)->SetValue(values[i]);
  if (!e.IsLine) {
    // Each limit keeps the box on the canvas given its other measure: 800 pixels wide with Left
    // 100 and Width 200 allows Left up to 600 and Width up to 700.
    const int limits[] = {BackPic->width() - e.Width, BackPic->height() - e.Height, BackPic->width() - e.Left,
                          BackPic->height() - e.Top};
    for (int i = 0; i < 4; ++i)
      if (category->Item(i + 1)->HasUpDown()) category->Item(i + 1)->SetUpperLimit(limits[i]);
  }
  if (e.Kind == kinds::kGrid) {
    // A column border dragged: the shown column's items read its widths again.
    if (ui::PropertyItem* column = host->sheet.At(properties::place::k列属性)) host->sheet.AddColumnItems(column->Value().toInt());
    return;
  }
  if (e.Kind != kinds::kDate) return;
  auto* control = dynamic_cast<automation::Object*>(ControlOf(e));
  ui::PropertyItem* gaps = host->sheet.At(properties::place::k日期间隔);
  if (!control || !gaps) return;
  const QString split = control->Get(QStringLiteral("CtlSplit")).toString();
  // Written only when the text differs, so an unchanged split does not touch the item.
  if (gaps->Value().toString() != split) gaps->SetValue(split);
}

void Frm票据打印_票据设计::ShowPrintSpacingInSheet(const QString& element, const automation::Variant& spacing) {
  SheetHost* host = ExistingHost(*this);
  // The sheet must belong to this element alone: the picker has to name it, and a visible task
  // panel means several elements are selected.
  if (!host || ComboBox1->currentText() != element || !TaskPanel1->isHidden()) return;
  ui::PropertyItem* item = host->sheet.At(properties::place::k打印字符间隔);
  // The caption is compared as well because an item found at this place need not be the spacing
  // item.
  if (item && properties::BareCaption(item->Caption()) == QStringLiteral("打印字符间隔"))
    item->SetValue(properties::ToShown(spacing));
}

// The result refers to the live category item, so use it at once and drop it before the sheet is
// filled again.
std::unique_ptr<PositionItems> Frm票据打印_票据设计::SheetPositions() const {
  ui::PropertyItem* category = PositionCategoryOf(ExistingHost(*this));
  if (!category) return nullptr;
  return std::make_unique<PositionCategory>(*category);
}

}  // namespace designer
