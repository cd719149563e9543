// Creating the choice elements from their class identifiers.
#include "elements/choice/check_box.h"
#include "elements/choice/choice_classes.h"
#include "elements/choice/combo_box.h"
#include "elements/choice/date_box.h"
#include "elements/element_classes.h"

#include "platform/automation/class_registry.h"

#include <gtest/gtest.h>

namespace elements {
namespace {

TEST(ChoiceClasses, ClassIdentifiersCreateTheirKinds)
{
  RegisterChoiceElementClasses();
  QWidget container;
  const struct {
    const char* id;
    const char* className;
  } cases[] = {{"TavrixVantrel.SComboBox", "SComboBox"},
               {"TavrixVantrel.SDateBox", "SDateBox"},
               {"tavrixvantrel.scheckbox", "SCheckBox"}};
  for (const auto& c : cases) {
    Element* element = CreateElement(QString::fromUtf8(c.id), QStringLiteral("控件1"), &container);
    ASSERT_NE(element, nullptr) << c.id;
    EXPECT_EQ(element->ClassName(), QString::fromUtf8(c.className));
    EXPECT_EQ(element->objectName(), QStringLiteral("控件1"));
    EXPECT_EQ(element->parentWidget(), &container);
    const automation::ObjectRef object = automation::CreateObject(QString::fromUtf8(c.id));
    EXPECT_EQ(object->TypeName(), QString::fromUtf8(c.className));
  }
}

}  // namespace
}  // namespace elements
