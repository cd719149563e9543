#include "elements/picture/picture_element_classes.h"

#include "elements/element_classes.h"
#include "elements/picture/code_element.h"
#include "elements/picture/image_element.h"

namespace elements {

void RegisterPictureElementClasses()
{
    RegisterElementClass(QStringLiteral("SImage"), [](QWidget* parent) { return new SImage(parent); });
    RegisterElementClass(QStringLiteral("SCode"), [](QWidget* parent) { return new SCode(parent); });
}

} // namespace elements
