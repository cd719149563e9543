/*
 * Puts the strip of sheet tabs on screen and checks that drawing, clicking, scrolling and
 * accessibility agree on where a tab is. TabRect turns a tab index into its drawn rectangle and
 * TabAt turns a point back into an index; a tab out of view has an empty rectangle and a point
 * beside the tabs gives -1. SetCurrent and the arrow buttons move the range in view, so rectangles
 * and accessible children have to be read again after either. The last test reaches the strip
 * through a SpreadGrid, which passes its sheet names on.
 */
#include <QAccessible>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include "platform/ui/spread_grid.h"
#include "platform/ui/spread_grid_tabs.h"

namespace {

using ui::SpreadSheetTabs;

// The names count from 1 while tabs count from 0, so tab 9999 of Names(10000) is called 表10000.
QStringList Names(int count) {
  QStringList names;
  for (int i = 1; i <= count; ++i) names << QStringLiteral("表%1").arg(i);
  return names;
}

// The arrow buttons, left then right.
QList<QToolButton*> Arrows(const SpreadSheetTabs& tabs) { return tabs.findChildren<QToolButton*>(); }

TEST(SpreadSheetTabsTest, TabsThatFitStandSideBySideAndAPressSaysWhichOne) {
  SpreadSheetTabs tabs;
  tabs.SetNames(Names(3));
  tabs.resize(600, tabs.sizeHint().height());
  tabs.show();
  QSignalSpy clicked(&tabs, &SpreadSheetTabs::Clicked);
  for (int i = 0; i < 3; ++i) {
    const QRect rect = tabs.TabRect(i);
    ASSERT_FALSE(rect.isEmpty()) << i;
    if (i > 0) {
      // QRect::right() is the last pixel inside the rectangle, so a touching neighbour starts at
      // right() + 1.
      EXPECT_EQ(rect.left(), tabs.TabRect(i - 1).right() + 1) << "no gap, no overlap";
    }
    QTest::mouseClick(&tabs, Qt::LeftButton, {}, rect.center());
    ASSERT_EQ(clicked.count(), i + 1);
    EXPECT_EQ(clicked.last()[0].toInt(), i);
  }
  // In a strip 600 pixels wide, x = 599 is the last column, well past three short tabs.
  EXPECT_EQ(tabs.TabAt(QPoint(599, 2)), -1) << "right of the last tab";
  for (QToolButton* arrow : Arrows(tabs)) EXPECT_FALSE(arrow->isVisible());
}

TEST(SpreadSheetTabsTest, ThousandsOfTabsScrollTheChosenOneIntoViewAndTheArrowsStepThem) {
  SpreadSheetTabs tabs;
  tabs.SetNames(Names(10000));
  tabs.resize(300, tabs.sizeHint().height());
  tabs.show();
  const QList<QToolButton*> arrows = Arrows(tabs);
  ASSERT_EQ(arrows.size(), 2);
  EXPECT_TRUE(arrows[0]->isVisible() && arrows[1]->isVisible());
  EXPECT_TRUE(tabs.TabRect(9999).isEmpty()) << "far out of view at first";

  tabs.SetCurrent(9999);
  const QRect last = tabs.TabRect(9999);
  ASSERT_FALSE(last.isEmpty());
  EXPECT_LE(last.right(), arrows[0]->geometry().left()) << "whole, left of the arrows";
  QSignalSpy clicked(&tabs, &SpreadSheetTabs::Clicked);
  QTest::mouseClick(&tabs, Qt::LeftButton, {}, last.center());
  ASSERT_EQ(clicked.count(), 1);
  EXPECT_EQ(clicked[0][0].toInt(), 9999);
  // The click goes to the strip itself at the right arrow's position, not to the button, so the
  // strip must not find a tab beneath the arrow.
  QTest::mouseClick(&tabs, Qt::LeftButton, {}, arrows[1]->geometry().center());
  EXPECT_TRUE(clicked.count() == 1) << "an arrow is no tab";

  // One pixel from the left edge lies in the first tab in view, whatever its index after
  // scrolling.
  const int firstShown = tabs.TabAt(QPoint(1, 2));
  arrows[0]->click();
  EXPECT_EQ(tabs.TabAt(QPoint(1, 2)), firstShown - 1) << "the left arrow shows one tab more on the left";
  tabs.SetCurrent(0);
  EXPECT_EQ(tabs.TabRect(0).left(), 0);
  EXPECT_FALSE(arrows[0]->isEnabled());
}

// Assistive technology sees the tabs in view, not the thousands out of it, as page tabs named
// for their sheets, where they are drawn.
TEST(SpreadSheetTabsTest, TheTabsInViewArePageTabsToAssistiveTechnology) {
  SpreadSheetTabs tabs;
  tabs.SetNames(Names(10000));
  tabs.resize(300, tabs.sizeHint().height());
  tabs.show();
  QAccessibleInterface* list = QAccessible::queryAccessibleInterface(&tabs);
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->role(), QAccessible::PageTabList);
  const int shown = list->childCount();
  EXPECT_GT(shown, 1);
  EXPECT_LT(shown, 50);
  QAccessibleInterface* first = list->child(0);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->role(), QAccessible::PageTab);
  EXPECT_EQ(first->text(QAccessible::Name), QStringLiteral("表1"));
  EXPECT_EQ(first->rect(), QRect(tabs.mapToGlobal(tabs.TabRect(0).topLeft()), tabs.TabRect(0).size()));
  EXPECT_EQ(list->childAt(first->rect().center().x(), first->rect().center().y()), first);

  tabs.SetCurrent(9999);
  // The accessible children are the tabs in view, so their count is read again after the scroll;
  // the last child now stands for tab 9999.
  QAccessibleInterface* last = list->child(list->childCount() - 1);
  ASSERT_NE(last, nullptr);
  EXPECT_EQ(last->text(QAccessible::Name), QStringLiteral("表10000"));
  EXPECT_TRUE(last->state().selected);
  EXPECT_EQ(list->indexOfChild(last), list->childCount() - 1);
}

TEST(SpreadSheetTabsTest, ARenamedSheetsTabTakesItsNewNameAndWidth) {
  ui::SpreadGrid grid;
  grid.resize(600, 200);
  grid.SetSheetCount(3);
  grid.show();
  auto* tabs = grid.findChild<SpreadSheetTabs*>();
  ASSERT_NE(tabs, nullptr);
  // TabRect counts from 0 and SetSheetName from 1: tab 1 belongs to sheet 2.
  const int before = tabs->TabRect(1).width();
  grid.SetSheetName(2, QStringLiteral("二月份的收款明细"));
  EXPECT_EQ(tabs->Name(1), QStringLiteral("二月份的收款明细"));
  EXPECT_GT(tabs->TabRect(1).width(), before);
  EXPECT_EQ(tabs->TabRect(2).left(), tabs->TabRect(1).right() + 1);
}

}  // namespace
