#pragma once
// VB's numeric functions.

#include "platform/automation/variant.h"

namespace automation {

Variant Abs(const Variant& v);
Variant Int(const Variant& v);
Variant Fix(const Variant& v);
Variant Round(const Variant& v, const Variant& digits = Variant::Missing());  // half to even
Variant Sgn(const Variant& v);
Variant Sqr(const Variant& v);
Variant Exp(const Variant& v);
Variant Log(const Variant& v);
Variant Sin(const Variant& v);
Variant Cos(const Variant& v);
Variant Tan(const Variant& v);
Variant Atn(const Variant& v);
// Rnd: negative repeats the sequence for that seed, 0 repeats the last number, otherwise the next one.
Variant Rnd(const Variant& v = Variant::Missing());
void Randomize(const Variant& seed = Variant::Missing());
// RGB: the colour as a Long &HBBGGRR; parts above 255 count as 255, negative parts raise 5.
Variant RGB(const Variant& red, const Variant& green, const Variant& blue);

}  // namespace automation
