#pragma once
// What the property sheet (and the property editor) reach of the designer window: its element
// recordset positioned on the selected element, the element name list, the selected element's
// live control, the selection frame, the task panel and the background size. The designer
// window implements it; tests use a stand-in.

#include <QSizeF>
#include <QString>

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

  // The live control of the selected element; nullptr when there is none.
  virtual automation::Object* SelectedControl() = 0;

  // The selection frame shows the one element: Clear, AddItem, Draw.
  virtual void FrameElement(bool locked, int left, int top, int width, int height, bool line) = 0;

  virtual void HideTaskPanel() = 0;

  // Width and height of the background picture box in twips.
  virtual QSizeF BackgroundTwips() const = 0;
};

}  // namespace designer::properties
