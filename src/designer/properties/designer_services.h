#pragma once
// What the property sheet and the property editor reach of the designer window: its element
// recordset positioned on the selected element, the element name list, the selected element's
// live control, the selection frame, the task panel, the background size, the modified flag,
// the element array and the code editor. The designer window implements it; tests use a
// stand-in.

#include <QSizeF>
#include <QString>
#include <QStringList>
#include <optional>

namespace automation {
class Object;
}
namespace data {
class Recordset;
}

namespace designer::properties {

class DesignerServices {
public:
  virtual ~DesignerServices() = default;

  // The designer's element recordset; its current row is the element row of the sheet.
  virtual data::Recordset& ElementRecordset() = 0;

  // The element name list: entry 0 "<无>", then one entry per element row in recordset order.
  virtual int NameListIndex() const = 0;
  virtual QString NameListText() const = 0;
  // The index of the first entry equal to the text, or -1 (FindItem from 0, exact).
  virtual int NameListFind(const QString& text) const = 0;
  // Every entry, "<无>" first.
  virtual QStringList NameList() const = 0;

  // The live control of the selected element; nullptr when there is none.
  virtual automation::Object* SelectedControl() = 0;

  // The selection frame shows the one element: Clear, AddItem, Draw.
  virtual void FrameElement(bool locked, int left, int top, int width, int height, bool line) = 0;

  virtual void HideTaskPanel() = 0;

  // Width and height of the background picture box in twips.
  virtual QSizeF BackgroundTwips() const = 0;

  // What the property editor changes besides the row and the control.
  virtual void SetModified() = 0;
  virtual bool Modified() const = 0;
  // The element name list's entry text, and its shown text set under the code-selection flag
  // (the selected control follows without a new sheet).
  virtual void SetNameListEntry(int index, const QString& text) = 0;
  virtual void ShowNameWithoutSheet(const QString& text) = 0;
  // The element array entry of a control name ("控件名称_Name"): its name, locked flag and
  // geometry; false when no entry has that name. Then the selection handles are redrawn.
  virtual bool RenameEntry(const QString& controlName, const QString& newControlName) = 0;
  virtual bool SetEntryLocked(const QString& controlName, bool locked) = 0;
  enum class Side { Left, Top, Width, Height };
  virtual bool SetEntryGeometry(const QString& controlName, Side side, int pixels) = 0;
  virtual void DrawSelHandles() = 0;
  // Removes the control of an element and builds it anew from the current row.
  virtual void RemoveControl(const QString& controlName) = 0;
  virtual void CreateElementControl() = 0;
  // The designer window's caption ("票据设计 - " + template).
  virtual QString Caption() const = 0;
  // The connection string of the open account set.
  virtual QString ConStr() const = 0;
  // Hides the panel of nudge buttons laid over the lower part of the property grid.
  virtual void HideMovePic() = 0;
  // The rights check of a designer command (模板代码 …, frame::RightCommandTable): true when the
  // user lacks its right, after the warning.
  virtual bool CommandRefused(const QString& command) = 0;
  // A print place typed into the sheet: the selected element's print place was set where it
  // stands now, so a save does not offer to position it again.
  virtual void PrintPlaceSet() = 0;
  // Opens the code editor on a script; the saved text, or nothing when the user cancels.
  virtual std::optional<QString> EditCode(const QString& templateName, const QString& caption,
                                          const QString& script) = 0;
};

}  // namespace designer::properties
