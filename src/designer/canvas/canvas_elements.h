#pragma once
// What the canvas functions read and write of the live controls beyond the element list: a date
// element's parts (CtlSplit, LabelWidth, DateType) and a grid element's columns (ColStyle,
// Cols). The window answers from its controls by member name; tests answer from a table.
// Setters also repaint the control.

#include <QString>

namespace designer {

class CanvasElements {
public:
  virtual ~CanvasElements() = default;
  virtual QString CtlSplit(int index) const = 0;
  virtual int LabelWidth(int index) const = 0;
  virtual QString DateType(int index) const = 0;
  virtual QString ColStyle(int index) const = 0;
  virtual int Cols(int index) const = 0;
  virtual void SetCtlSplit(int index, const QString& split) = 0;
  virtual void SetColStyle(int index, const QString& colStyle) = 0;
};

}  // namespace designer
