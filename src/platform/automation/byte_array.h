#pragma once
// VB's Byte() arrays: how pictures and other binary values travel in a Variant.

#include "platform/automation/variant.h"

#include <QByteArray>
#include <optional>

namespace automation {

// A zero-based array of Byte values.
Variant BytesToVariant(const QByteArray& bytes);
// The bytes of an array (each item taken as a Byte); nullopt when the value is no array.
std::optional<QByteArray> BytesFromVariant(const Variant& value);

}  // namespace automation
