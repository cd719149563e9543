#pragma once
// Element lists for the canvas tests and a table standing for the live date and grid controls.

#include <map>

#include "designer/canvas/canvas_elements.h"
#include "designer/canvas/ctl_entry.h"

namespace designer::testing {

inline CtlEntry Box(const QString& name, int l, int t, int w, int h, int sel = -1, const QString& kind = "编辑框") {
  CtlEntry e;
  e.Name = name + "_Name";
  e.Kind = kind;
  e.SelState = int16_t(sel);
  e.Left = int16_t(l), e.Top = int16_t(t), e.Width = int16_t(w), e.Height = int16_t(h);
  return e;
}

inline CtlEntry Line(const QString& name, int x1, int y1, int x2, int y2, int sel = -1) {
  CtlEntry e = Box(name, x1, y1, x2, y2, sel, "直线");
  e.IsLine = true;
  return e;
}

struct ElementTable : CanvasElements {
  struct Props {
    QString split, dateType, colStyle;
    int labelWidth = 0, cols = 0;
  };
  std::map<int, Props> props;
  QString CtlSplit(int i) const override { return props.at(i).split; }
  int LabelWidth(int i) const override { return props.at(i).labelWidth; }
  QString DateType(int i) const override { return props.at(i).dateType; }
  QString ColStyle(int i) const override { return props.at(i).colStyle; }
  int Cols(int i) const override { return props.at(i).cols; }
  void SetCtlSplit(int i, const QString& s) override { props[i].split = s; }
  void SetColStyle(int i, const QString& s) override { props[i].colStyle = s; }
};

// Three edit columns with their widths and one further code each, as a grid's ColStyle reads.
inline QString ThreeColumns(int w1, int w2, int w3) {
  return QStringLiteral("1;1:%1|1;2:编辑框|2;1:%2|2;2:编辑框|3;1:%3|3;2:编辑框").arg(w1).arg(w2).arg(w3);
}

}  // namespace designer::testing
