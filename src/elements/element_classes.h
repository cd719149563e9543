#pragma once
// Class identifiers of the element kinds ("TavrixVantrel.STextBox" …) and their factories.

#include <QString>
#include <QWidget>
#include <functional>

namespace elements {

class Element;

inline const QString kProductName = QStringLiteral("TavrixVantrel");

using ElementFactory = std::function<Element*(QWidget* parent)>;

// Registers a kind under "TavrixVantrel." + className, both for CreateElement and for the
// automation layer's CreateObject (where the object owns the widget until it gets a parent).
void RegisterElementClass(const QString& className, ElementFactory factory);
// Registers the kinds of this folder: STextBox, SLabel, SMoney, SSpace.
void RegisterTextElementClasses();

// Creates the element of a class identifier inside a container (which owns it), named `name`.
// Returns nullptr for an unknown identifier.
Element* CreateElement(const QString& classIdentifier, const QString& name, QWidget* container);

}  // namespace elements
