#pragma once
// The one builder of live controls from element rows, for the designer, bill entry's fill-in
// and a continuous print run alike. Each kind is built by its table of steps (build_steps.h);
// the state picks the steps. A row that cannot be read whole (a bad font text, an unreadable
// picture, a value a member refuses) is still built: the member keeps the control's default and
// the element is named in the build's report. The stacking rule: a later row covers an earlier
// one, then each row's ZOrder (0 front, 1 back) is applied in row order.

#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <vector>

#include "platform/automation/object.h"
#include "template/model/element_row.h"

namespace template_controls {

class ControlItems;

enum class BuildState { Design, FillIn, PrintRun };

// Bill entry's own steps. The remembered value has a standard rule; the others do nothing
// unless given.
struct BuildHooks {
  // MT13 = 1 and MT14 not Null: Value ← MT14.
  std::function<void(const template_model::ElementRow&, automation::Object&)> rememberedValue = StandardRememberedValue;
  // A text box of serial numbers (FormatType 10) whose MT13 holds a value other than 1.
  std::function<void(const template_model::ElementRow&, automation::Object&)> serialNumber;
  // A money element asking for the money-limit box (MT6 true).
  std::function<void(const template_model::ElementRow&, automation::Object&)> moneyLimit;
  // Whether a picture file named by MT1 may be shown; the standard test is that it exists.
  // Bill entry's warning goes here. Returning false leaves FilePath unset.
  std::function<bool(const template_model::ElementRow&, const QString& path)> picturePathCheck = StandardPicturePathCheck;

  static void StandardRememberedValue(const template_model::ElementRow& row, automation::Object& control);
  static bool StandardPicturePathCheck(const template_model::ElementRow& row, const QString& path);
};

struct BuildOptions {
  BuildState state = BuildState::Design;
  QWidget* container = nullptr;
  ControlItems* sink = nullptr;  // none: nothing is registered (continuous printing)
  // The elements draw their text at this many times its size (template_model::TextZoom).
  double textZoom = 1;
  BuildHooks hooks;
  // Sees every member the builder sets, in order, with its value ("Move" with the left, a hook
  // with Empty, "Register" with the kind).
  std::function<void(const QString& member, const automation::Variant& value)> trace;
};

struct BuiltControl {
  QWidget* widget = nullptr;           // named 控件名称 + "_Name", child of the container
  automation::Object* object = nullptr;
  bool complete = true;                // every step applied
};

// Builds the control of one row; nothing for a row of no known kind.
BuiltControl CreateElementControl(const template_model::ElementRow& row, const BuildOptions& options);

struct BuildReport {
  std::vector<QWidget*> controls;  // in row order
  QStringList incomplete;          // elements built with defaults in place of bad values
  QStringList tooLargePictures;    // a sentence for each picture left out for its size
  // The one message naming the pictures left out and the incomplete elements; empty when there are none.
  QString Message() const;
};

// Builds every row, walking from the last row to the first so that a later row lies above an
// earlier one, then applies the rows' ZOrder in row order and the tab order.
BuildReport BuildAll(const std::vector<template_model::ElementRow>& rows, const BuildOptions& options);

// Chains the controls that were given a tab position (TAB other than -1) in that order.
void ApplyTabOrder(const std::vector<QWidget*>& controls);

// 0 brings the control in front of its siblings, 1 sends it behind them; other values do nothing.
void ApplyZOrder(QWidget* control, int zorder);

// Makes sure the element classes are registered with their class identifiers.
void RegisterElementClasses();

}  // namespace template_controls
