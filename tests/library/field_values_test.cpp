// The row of values a template import carries from the file to the account set: names found
// without regard to case, rows copied from one row keep their own values, and bytes kept as
// bytes stay with their column when values are set or columns removed.

#include <gtest/gtest.h>

#include "library/field_values.h"

namespace {

using automation::Variant;
using library::FieldValues;

TEST(FieldValues, NamesAreFoundWhateverTheirCase) {
  FieldValues row;
  row.Set(QStringLiteral("P字体颜色"), Variant(QStringLiteral("255")));
  row.Set(QStringLiteral("mImage"), Variant::Null());
  for (const char* spelling : {"P字体颜色", "p字体颜色"}) {
    EXPECT_EQ(row.Text(QString::fromUtf8(spelling)), QStringLiteral("255")) << spelling;
  }
  for (const char* spelling : {"mImage", "MImage", "mimage", "MIMAGE"}) {
    EXPECT_TRUE(row.Has(QString::fromUtf8(spelling))) << spelling;
  }
  // Another spelling sets the same column.
  row.Set(QStringLiteral("p字体颜色"), Variant(QStringLiteral("0")));
  EXPECT_EQ(row.Names(), QStringList({QStringLiteral("P字体颜色"), QStringLiteral("mImage")}));
  EXPECT_EQ(row.Text(QStringLiteral("P字体颜色")), QStringLiteral("0"));
  EXPECT_FALSE(row.Has(QStringLiteral("M字体")));
}

TEST(FieldValues, CopiesOfOneRowKeepTheirOwnValuesAndColumns) {
  const FieldValues empty({QStringLiteral("控件名称"), QStringLiteral("TAB")});
  FieldValues first = empty;
  FieldValues second = empty;
  first.SetAt(0, Variant(QStringLiteral("编辑框1")));
  second.SetAt(0, Variant(QStringLiteral("编辑框2")));
  second.Set(QStringLiteral("ZOrder"), Variant::Long(3));
  EXPECT_EQ(first.Text(QStringLiteral("控件名称")), QStringLiteral("编辑框1"));
  EXPECT_EQ(second.Text(QStringLiteral("控件名称")), QStringLiteral("编辑框2"));
  EXPECT_TRUE(empty.Value(QStringLiteral("控件名称")).isEmpty());
  EXPECT_FALSE(first.Has(QStringLiteral("ZOrder")));
  EXPECT_FALSE(empty.Has(QStringLiteral("ZOrder")));
  EXPECT_EQ(second.Names().size(), 3);
}

TEST(FieldValues, BytesStayWithTheirColumn) {
  const QByteArray picture("\x89PNG", 4);
  FieldValues row;
  row.Set(QStringLiteral("票据模板名称"), Variant(QStringLiteral("支票")));
  row.SetBytes(QStringLiteral("背景图片"), picture);
  row.SetBytes(QStringLiteral("模板图标"), QByteArray("icon"));
  ASSERT_NE(row.Bytes(QStringLiteral("背景图片")), nullptr);
  EXPECT_EQ(*row.Bytes(QStringLiteral("背景图片")), picture);

  FieldValues copy;
  copy.CopyFrom(row, QStringLiteral("背景图片"));
  copy.CopyFrom(row, QStringLiteral("票据模板名称"));
  copy.CopyFrom(row, QStringLiteral("页宽"));  // missing: Empty
  ASSERT_NE(copy.BytesAt(0), nullptr);
  EXPECT_EQ(*copy.BytesAt(0), picture);
  EXPECT_EQ(copy.BytesAt(1), nullptr);
  EXPECT_TRUE(copy.Value(QStringLiteral("页宽")).isEmpty());

  // Removing a column before them moves the bytes along with their names.
  row.Remove(QStringLiteral("票据模板名称"));
  ASSERT_NE(row.BytesAt(0), nullptr);
  EXPECT_EQ(*row.BytesAt(0), picture);
  ASSERT_NE(row.Bytes(QStringLiteral("模板图标")), nullptr);
  EXPECT_EQ(*row.Bytes(QStringLiteral("模板图标")), QByteArray("icon"));

  // A value set over bytes replaces them; bytes set again replace the old ones.
  row.Set(QStringLiteral("背景图片"), Variant::Null());
  EXPECT_EQ(row.Bytes(QStringLiteral("背景图片")), nullptr);
  EXPECT_TRUE(row.Value(QStringLiteral("背景图片")).isNull());
  row.SetBytes(QStringLiteral("模板图标"), picture);
  EXPECT_EQ(*row.Bytes(QStringLiteral("模板图标")), picture);
}

}  // namespace
