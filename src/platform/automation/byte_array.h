#pragma once
// VB's Byte() arrays: how pictures and other binary values travel in a Variant.

#include "platform/automation/variant.h"

#include <QByteArray>
#include <optional>

namespace automation {

// A zero-based array of Byte values, holding the bytes as they are (no Variant a byte).
Variant BytesToVariant(const QByteArray& bytes);
// The bytes of an array (a Byte() array as it is, else each item taken as a Byte); nullopt when the value is no array.
std::optional<QByteArray> BytesFromVariant(const Variant& value);

}  // namespace automation
