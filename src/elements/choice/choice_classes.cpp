#include "elements/choice/choice_classes.h"

#include "elements/choice/check_box.h"
#include "elements/choice/combo_box.h"
#include "elements/choice/date_box.h"
#include "elements/element_classes.h"

namespace elements {

void RegisterChoiceElementClasses()
{
  RegisterElementClass(QStringLiteral("SComboBox"), [](QWidget* parent) -> Element* { return new SComboBox(parent); });
  RegisterElementClass(QStringLiteral("SDateBox"), [](QWidget* parent) -> Element* { return new SDateBox(parent); });
  RegisterElementClass(QStringLiteral("SCheckBox"), [](QWidget* parent) -> Element* { return new SCheckBox(parent); });
}

}  // namespace elements
