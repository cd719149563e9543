#include "platform/automation/byte_array.h"

#include <gtest/gtest.h>

#include "platform/automation/error.h"
#include "platform/automation/safe_array.h"

namespace {

using automation::Variant;

TEST(ByteArray, RoundTripKeepsEveryByteValue)
{
  QByteArray bytes;
  for (int i = 0; i < 256; ++i) bytes.append(char(i));
  const Variant v = automation::BytesToVariant(bytes);
  ASSERT_TRUE(v.isArray());
  EXPECT_EQ(v.toArray().size(), 256u);
  EXPECT_EQ(v.toArray().items()[255].type(), automation::vbByte);
  EXPECT_EQ(automation::BytesFromVariant(v), bytes);
  EXPECT_EQ(automation::BytesFromVariant(automation::BytesToVariant({})), QByteArray());
}

TEST(ByteArray, NonArraysGiveNothing)
{
  for (const Variant& v : {Variant(), Variant::Null(), Variant(QStringLiteral("abc")), Variant(int32_t(7))})
    EXPECT_FALSE(automation::BytesFromVariant(v).has_value());
}

TEST(ByteArray, ItemOutOfByteRangeIsAnOverflow)
{
  const Variant v = Variant::Array(automation::SafeArray::FromValues({Variant(int32_t(300))}));
  EXPECT_THROW(automation::BytesFromVariant(v), automation::VbError);
}

}  // namespace
