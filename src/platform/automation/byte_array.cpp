#include "platform/automation/byte_array.h"

#include "platform/automation/safe_array.h"

namespace automation {

Variant BytesToVariant(const QByteArray& bytes) { return Variant::Array(SafeArray::FromBytes(bytes)); }

std::optional<QByteArray> BytesFromVariant(const Variant& value)
{
  const Variant& v = value.deref();
  if (!v.isArray()) return std::nullopt;
  const SafeArray& array = v.toArray();
  if (const QByteArray* packed = array.packedBytes()) return *packed;
  const auto& items = array.items();
  QByteArray bytes;
  bytes.reserve(qsizetype(items.size()));
  for (const Variant& item : items) bytes.append(char(item.toByte()));
  return bytes;
}

}  // namespace automation
