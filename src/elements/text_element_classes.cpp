// The class identifiers of the text and digit-box elements.

#include "elements/character_box.h"
#include "elements/element_classes.h"
#include "elements/label.h"
#include "elements/money_box.h"
#include "elements/text_box.h"

namespace elements {

void RegisterTextElementClasses() {
  RegisterElementClass("STextBox", [](QWidget* parent) -> Element* { return new STextBox(parent); });
  RegisterElementClass("SLabel", [](QWidget* parent) -> Element* { return new SLabel(parent); });
  RegisterElementClass("SMoney", [](QWidget* parent) -> Element* { return new SMoney(parent); });
  RegisterElementClass("SSpace", [](QWidget* parent) -> Element* { return new SSpace(parent); });
}

}  // namespace elements
