#pragma once
// Class identifiers of the choice and date elements.

namespace elements {

// Registers "TavrixVantrel.SComboBox", "TavrixVantrel.SDateBox" and "TavrixVantrel.SCheckBox".
void RegisterChoiceElementClasses();

}  // namespace elements
