#pragma once
// How the sheet reads the element row: values handed to the grid as they stand (Null stays an
// empty value, apart from ""), and the read-only rules compared as VB compares a column with a
// number. A column a rule cannot read as a number (empty, Null, text) makes the rule false, so
// the item stays editable rather than the sheet failing.

#include <QImage>
#include <QVariant>

#include "platform/automation/variant.h"

namespace designer::properties {

// The grid's value of a column value: Null and Empty give an empty value, numbers stay numbers,
// texts stay texts.
QVariant ToShown(const automation::Variant& value);

// The value read as a truth value (CBool): non-zero is true; Null, "" or a text that is no
// number is false.
bool Truth(const automation::Variant& value);

// value op number, as VB's comparison with a number literal; false when the value cannot be
// compared (Null, "" or a text that is no number).
bool IsLess(const automation::Variant& value, double number);
bool IsAtLeast(const automation::Variant& value, double number);
bool IsEqual(const automation::Variant& value, double number);
bool IsGreater(const automation::Variant& value, double number);
// Comparable and not equal to the number.
bool IsOther(const automation::Variant& value, double number);

// The value as a number; 0 when it is none (Null, "", a text that is no number).
double NumberOf(const automation::Variant& value);

// The value as text; Null gives "".
QString TextOf(const automation::Variant& value);

// The picture held by a binary column (MImage), decoded from memory; a null picture for Null
// or for bytes that are no picture.
QImage PictureOfColumn(const automation::Variant& value);

// Pixels of a length in twips: rounded to a whole number of twips, then divided by 15 with the
// fraction dropped.
int TwipsToPixels(double twips);

}  // namespace designer::properties
