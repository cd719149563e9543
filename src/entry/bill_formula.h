#pragma once
// The template formula: statements over bracketed element names ("[金额]", a grid cell
// "[明细.(2,3)]") that compute element values from each other. Each element's and cell's script
// variable is set directly, typed as the element's kind asks (text or number), the formula text
// runs in the window's script engine, and every value that changed goes back into its element.

#include <QSet>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

#include "platform/automation/variant.h"
#include "template/model/element_row.h"

namespace automation {
class Object;
}
namespace script {
class ScriptControl;
}

namespace entry {

// The live control of an element name; nullptr when the window has none.
using ControlLookup = std::function<automation::Object*(const QString& element)>;

// Runs `formula` (nothing happens for an empty one). A number it assigns as money (formula_amounts.h)
// is kept to the fen, rounded on its decimal value, as it is assigned. An amount it assigns to
// boxes that cannot show it whole (elements::FitOnBoxes) leaves them empty: what it works out
// after reads nothing there, as it reads boxes left empty before (elements::LeftEmptyBoxes), and
// the boxes say so once. Throws automation::VbError on a failure of the formula or of an element;
// the engine's error record then gives the formula's own line. A formula that is stopped (its time
// or memory) leaves the engine's variables as they were before its statements ran. `keptToTheFen`:
// the formula's AmountsKeptToTheFen over `rows`, when the caller has worked it out once for many runs.
void RunTemplateFormula(script::ScriptControl& engine, const QString& formula,
                        const std::vector<template_model::ElementRow>& rows, const ControlLookup& control,
                        const QSet<QString>* keptToTheFen = nullptr);

// Keeping an amount to the fen, the one rule for every road: a number (not a Boolean) rounded half up
// on its decimal value to two places, as its text; nullopt for any other value. The formula keeps so
// what it assigns as money; KeepAmountsToTheFen keeps so what a script set.
std::optional<QString> FenText(const automation::Variant& value);

// An amount a script set past the fen into an element or a 表格's cell typed as money (`amounts`,
// AmountNames; the clerk cannot type past the fen: it is refused as she leaves the box) is kept to
// the fen, on screen too, as the formula keeps what it assigns.
void KeepAmountsToTheFen(const std::vector<template_model::ElementRow>& rows, const QSet<QString>& amounts,
                         const ControlLookup& control);

// The script value of a number-form element: a text that a script would read as a number
// literal gives that number (Integer, Long or Double as the literal would), an empty text 0,
// any other text stays text.
automation::Variant NumberFormValue(const QString& text);

// A text element's script value: line breaks become the eight characters "&vbCrLf&".
QString EncodedText(const QString& text);

// The formula with every reading of an empty text box `name` turned into 0; an assignment to
// it at the start of a statement ("[name]=…", "[name] = …") stays an assignment.
QString EmptyTextBoxReadsZero(const QString& formula, const QString& name);

}  // namespace entry
