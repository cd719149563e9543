#include "platform/automation/byte_array.h"

#include "platform/automation/safe_array.h"

#include <vector>

namespace automation {

Variant BytesToVariant(const QByteArray& bytes)
{
  std::vector<Variant> items;
  items.reserve(size_t(bytes.size()));
  for (char c : bytes) items.push_back(Variant::Byte(uint8_t(c)));
  return Variant::Array(SafeArray::FromValues(std::move(items)));
}

std::optional<QByteArray> BytesFromVariant(const Variant& value)
{
  const Variant& v = value.deref();
  if (!v.isArray()) return std::nullopt;
  const auto& items = v.toArray().items();
  QByteArray bytes;
  bytes.reserve(qsizetype(items.size()));
  for (const Variant& item : items) bytes.append(char(item.toByte()));
  return bytes;
}

}  // namespace automation
