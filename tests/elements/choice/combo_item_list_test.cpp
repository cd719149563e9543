// The drop-down list's item model: adding, finding, sorting and removing.
#include "elements/choice/combo_item_list.h"

#include "platform/automation/error.h"

#include <gtest/gtest.h>

namespace elements {
namespace {

QStringList Texts(const ComboItemList& list)
{
  QStringList texts;
  for (const ComboItem& item : list.Items()) texts << item.ComboStr;
  return texts;
}

int ErrorOf(const std::function<void()>& call)
{
  try {
    call();
  } catch (const automation::VbError& e) {
    return e.number;
  }
  return 0;
}

ComboItemList Abc()
{
  ComboItemList list;
  list.AddItem(QStringLiteral("A"), 1, QStringLiteral("X"));
  list.AddItem(QStringLiteral("B"), 2, QStringLiteral("Y"));
  list.AddItem(QStringLiteral("C"), 3, QStringLiteral("X"));
  return list;
}

TEST(ComboItemList, AddKeepsOrderAndTheThreeFieldsTogether)
{
  const ComboItemList list = Abc();
  EXPECT_EQ(list.ListCount(), 3);
  EXPECT_EQ(Texts(list), (QStringList{"A", "B", "C"}));
  EXPECT_EQ(list.At(1).ID, 2);
  EXPECT_EQ(list.At(1).ParentStr, QStringLiteral("Y"));
}

TEST(ComboItemList, RemovingMovesTheLaterItemsDownWhole)
{
  ComboItemList list = Abc();
  list.RemoveItem(0);
  EXPECT_EQ(list.ListCount(), 2);
  EXPECT_EQ(list.At(0).ComboStr, QStringLiteral("B"));
  EXPECT_EQ(list.At(0).ID, 2);
  list.RemoveItem(1);
  EXPECT_EQ(Texts(list), (QStringList{"B"}));
}

TEST(ComboItemList, RemovingAPositionThatHoldsNoItemRaisesSubscriptAndKeepsTheList)
{
  for (int index : {3, -1, 100}) {
    ComboItemList list = Abc();
    EXPECT_EQ(ErrorOf([&] { list.RemoveItem(index); }), automation::err::SubscriptOutOfRange) << index;
    EXPECT_EQ(list.ListCount(), 3);
  }
  ComboItemList empty;
  EXPECT_EQ(ErrorOf([&] { empty.RemoveItem(0); }), automation::err::SubscriptOutOfRange);
}

TEST(ComboItemList, ReadingOrWritingOutsideRaisesSubscript)
{
  ComboItemList list = Abc();
  EXPECT_EQ(ErrorOf([&] { list.At(3); }), automation::err::SubscriptOutOfRange);
  EXPECT_EQ(ErrorOf([&] { list.SetText(-1, "x"); }), automation::err::SubscriptOutOfRange);
  EXPECT_EQ(ErrorOf([&] { list.SetId(5, 1); }), automation::err::SubscriptOutOfRange);
  list.SetText(2, QStringLiteral("Z"));
  list.SetId(2, 9);
  EXPECT_EQ(list.At(2).ComboStr, QStringLiteral("Z"));
  EXPECT_EQ(list.At(2).ID, 9);
}

TEST(ComboItemList, FindItemTable)
{
  ComboItemList list;
  for (const char* text : {"ABC", "", "xbz", "ABC", "b"}) list.AddItem(QString::fromUtf8(text), 0, {});
  const struct {
    int start;
    const char* text;
    bool exact;
    int expected;
  } cases[] = {
      {0, "b", false, 2},  // case-sensitive: ABC has no lower-case b
      {0, "B", false, 0},   {2, "B", false, 3},    {0, "ABC", true, 0},  {1, "ABC", true, 3},
      {0, "AB", true, -1},  {0, "", false, 0},     {1, "", false, 2},    {0, "", true, 1},
      {5, "b", false, -1},  {9, "b", false, -1},   {4, "b", true, 4},
  };
  for (const auto& c : cases)
    EXPECT_EQ(list.FindItem(c.start, QString::fromUtf8(c.text), c.exact), c.expected)
        << c.start << " '" << c.text << "' " << c.exact;
  EXPECT_EQ(ErrorOf([&] { list.FindItem(-1, "b", false); }), automation::err::SubscriptOutOfRange);
}

TEST(ComboItemList, ItemDataSplitsAtCarriageReturnLineFeedKeepingEmptyPieces)
{
  EXPECT_EQ(SplitItemData(QStringLiteral("A\r\nB\r\n")), (QStringList{"A", "B", ""}));
  EXPECT_EQ(SplitItemData(QStringLiteral("A\nB\rC")), (QStringList{"A\nB\rC"}));
  EXPECT_EQ(SplitItemData(QStringLiteral(" a \r\n\r\nb")), (QStringList{" a ", "", "b"}));
}

TEST(ComboItemList, LoadTextsBySortMode)
{
  const QStringList lines = SplitItemData(QStringLiteral("A\r\nB\r\n"));
  const struct {
    int sortMode;
    QStringList expected;
  } cases[] = {
      {0, {"A", "B", ""}},
      {1, {"", "A", "B"}},
      {2, {"B", "A", ""}},
      {3, {}},
      {-1, {}},
  };
  for (const auto& c : cases) {
    ComboItemList list = Abc();
    list.LoadTexts(lines, c.sortMode);
    EXPECT_EQ(Texts(list), c.expected) << c.sortMode;
    for (const ComboItem& item : list.Items()) {
      EXPECT_EQ(item.ID, 0);
      EXPECT_TRUE(item.ParentStr.isEmpty());
    }
  }
}

TEST(ComboItemList, SortingIgnoresCaseAndFollowsPinyinOrder)
{
  EXPECT_EQ(SortedAscending({"banana", "Apple", "cherry", "apricot"}),
            (QStringList{"Apple", "apricot", "banana", "cherry"}));
  // 北京 (bei), 上海 (shang), 广州 (guang), 安徽 (an)
  EXPECT_EQ(SortedAscending({"北京", "上海", "广州", "安徽"}), (QStringList{"安徽", "北京", "广州", "上海"}));
}

}  // namespace
}  // namespace elements
