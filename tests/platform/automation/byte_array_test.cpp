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

// A scanned A4 page kept as BMP is 26 MB: more bytes than an array may have Variants. As a Byte()
// array it is held as its bytes, shared rather than copied, read element by element, and a script
// that walks it is stopped with "内存不够" (7) instead of the program.
TEST(ByteArray, APictureOfMegabytesIsHeldAsItsBytes)
{
  const QByteArray page(26'099'574, '\x7f');
  const Variant v = automation::BytesToVariant(page);
  ASSERT_TRUE(v.isArray());
  const automation::SafeArray& array = v.toArray();
  EXPECT_EQ(array.size(), size_t(page.size()));
  EXPECT_EQ(array.lbound(), 0);
  EXPECT_EQ(array.ubound(), 26'099'573);
  EXPECT_EQ(array.at(26'099'573).type(), automation::vbByte);
  EXPECT_EQ(array.at(26'099'573).toLong(), 0x7f);
  const QByteArray back = *automation::BytesFromVariant(v);
  EXPECT_EQ(back.size(), page.size());
  EXPECT_EQ(back.constData(), page.constData()) << "the bytes are shared, not copied";
  try {
    Variant copy = v;
    copy.mutableArray().items();
    FAIL() << "the walk is refused";
  } catch (const automation::VbError& e) {
    EXPECT_EQ(e.number, automation::err::OutOfMemory);
  }
  EXPECT_EQ(automation::BytesFromVariant(v)->size(), page.size()) << "the value walked is a copy";
}

// A Byte() array that a script changes becomes Variants and keeps every other byte.
TEST(ByteArray, WritingAnElementKeepsTheOthers)
{
  Variant v = automation::BytesToVariant(QByteArray("\x01\x02\x03", 3));
  const Variant kept = v;
  v.mutableArray().at(1) = Variant::Byte(0xFF);
  EXPECT_EQ(automation::BytesFromVariant(v), QByteArray("\x01\xFF\x03", 3));
  EXPECT_EQ(automation::BytesFromVariant(kept), QByteArray("\x01\x02\x03", 3));
  EXPECT_THROW(v.mutableArray().at(3), automation::VbError);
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
