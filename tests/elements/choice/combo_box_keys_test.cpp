// The keys of a customer drop-down as a clerk presses them: what she types finds the entry it
// names, Down and Up walk the list (opening it when closed), F4 and Alt+Down open and close it,
// Return takes the entry lit, Escape closes without a pick, Tab leaves. What is stored when she
// leaves is what she picked or, in a box that takes typing, what she typed; a pick-only list
// refuses keys that begin no entry, once. With automatic filtering on and off, pick-only or not.
#include "elements/choice/combo_box.h"
#include "elements/choice/combo_drop_down.h"
#include "elements/choice/element_window.h"
#include "elements/choice/event_log.h"
#include "elements/text_editor.h"

#include "platform/ui/scripted_replies.h"
#include "support/typed_text.h"

#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>
#include <random>

namespace elements {
namespace {

using automation::Variant;
using testing::EventLog;

// The customers as the data table lists them, with their row IDs.
const std::pair<const char*, int32_t> kCustomers[] = {
    {"杭州水果摊010", 10}, {"杭州书店", 11}, {"宁波书店", 12}, {"宁波书城", 13}, {"温州鞋厂", 14}};

using test_support::Key;
using test_support::KeyStep;
using test_support::Typed;

struct KeyCase {
  const char* what;
  bool pickOnly;    // 下拉列表框 (ComboStyle 1)
  bool autoFilter;  // 自动筛选
  std::vector<KeyStep> steps;  // then Tab
  const char* stored;       // Value once the clerk has left the box
  int32_t picked;           // the ID a pick reported (DropDownClose), 0 for no pick
  const char* refusal;      // the one message shown, or none
};

void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.what; }

class ComboKeysTest : public ::testing::TestWithParam<KeyCase>, public elements::testing::ElementWindow<SComboBox> {
 protected:
  ComboKeysTest() { Show({500, 400}, {20, 20, 200, 24}, {300, 300, 50, 20}); }
};

TEST_P(ComboKeysTest, TheStoredValueIsWhatTheClerkPickedOrTyped)
{
  const KeyCase& c = GetParam();
  box->SetComboStyle(c.pickOnly ? 1 : 0);
  box->SetAutoFilter(c.autoFilter);
  FillIn();
  EventLog log(*box);
  // As bill entry fills a linked list: every row, or with automatic filtering in a box that
  // takes typing the rows that hold the text typed.
  log.On("DropDownOpen", [this](std::span<Variant>) {
    box->Clear();
    const QString text = box->Text();
    const bool filtered = box->AutoFilter() && box->ComboStyle() == 0 && !text.isEmpty();
    for (const auto& [name, id] : kCustomers)
      if (!filtered || QString::fromUtf8(name).contains(text)) box->AddItem(QString::fromUtf8(name), id, {});
  });
  QTest::mouseClick(box->Text1()->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
  if (c.pickOnly && box->DropDownShown()) QTest::mouseClick(box->PicButton(), Qt::LeftButton, {}, QPoint(5, 5));  // the click opened it
  ASSERT_TRUE(box->Text1()->hasFocus());
  ASSERT_FALSE(box->DropDownShown());
  ui::ScriptedReplies replies;
  if (c.refusal) replies.Push(ui::vbOK);
  for (const KeyStep& step : c.steps) test_support::PressStep(step);  // where the focus is, as on the keyboard
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  EXPECT_TRUE(other->hasFocus()) << "Tab left the box";
  EXPECT_FALSE(box->DropDownShown()) << "nothing left open over the next box";
  EXPECT_EQ(box->Value(), QString::fromUtf8(c.stored));
  EXPECT_EQ(log.Calls("DropDownClose"), c.picked ? QStringList{QStringLiteral("DropDownClose(%1)").arg(c.picked)} : QStringList());
  QStringList said;
  for (const auto& request : replies.Requests()) said << request.prompt;
  EXPECT_EQ(said, c.refusal ? QStringList{QString::fromUtf8(c.refusal)} : QStringList());
}

INSTANTIATE_TEST_SUITE_P(
    Keys, ComboKeysTest,
    ::testing::Values(
        // A box that takes typing, without automatic filtering (the template's default).
        KeyCase{"typed prefix, Down, Return: the first entry it begins", false, false,
                {Typed("宁波书"), Key(Qt::Key_Down), Key(Qt::Key_Return)}, "宁波书店", 12, nullptr},
        KeyCase{"typed prefix, Down, Down, Return: the next one", false, false,
                {Typed("宁波书"), Key(Qt::Key_Down), Key(Qt::Key_Down), Key(Qt::Key_Return)}, "宁波书城", 13, nullptr},
        KeyCase{"typed prefix, Down, Down, Up, Return: back to the first", false, false,
                {Typed("宁波书"), Key(Qt::Key_Down), Key(Qt::Key_Down), Key(Qt::Key_Up), Key(Qt::Key_Return)}, "宁波书店", 12,
                nullptr},
        KeyCase{"typed and left with Tab: stored as typed", false, false, {Typed("宁波书")}, "宁波书", 0, nullptr},
        KeyCase{"typed prefix, Down, Escape: closed without a pick, the typing stored", false, false,
                {Typed("宁波书"), Key(Qt::Key_Down), Key(Qt::Key_Escape)}, "宁波书", 0, nullptr},
        KeyCase{"F4, then typing moves through the open list, Return", false, false,
                {Key(Qt::Key_F4), Typed("温州"), Key(Qt::Key_Return)}, "温州鞋厂", 14, nullptr},
        KeyCase{"Alt+Down on the first entry, Down twice, Up, Return", false, false,
                {Key(Qt::Key_Down, Qt::AltModifier), Key(Qt::Key_Down), Key(Qt::Key_Down), Key(Qt::Key_Up), Key(Qt::Key_Return)},
                "杭州书店", 11, nullptr},
        KeyCase{"F4 twice: opened and closed, nothing picked", false, false, {Key(Qt::Key_F4), Key(Qt::Key_F4)}, "", 0, nullptr},
        KeyCase{"a text that names no entry: nothing lit, Return closes, the typing stored", false, false,
                {Typed("上海"), Key(Qt::Key_F4), Key(Qt::Key_Return)}, "上海", 0, nullptr},
        KeyCase{"a text held inside an entry lights it", false, false, {Typed("鞋"), Key(Qt::Key_Down), Key(Qt::Key_Return)},
                "温州鞋厂", 14, nullptr},
        // Automatic filtering: typing opens the list of the entries that hold the text.
        KeyCase{"filtered: typed prefix, Return", false, true, {Typed("宁波"), Key(Qt::Key_Return)}, "宁波书店", 12,
                nullptr},
        KeyCase{"filtered: typed, Down, Return", false, true, {Typed("书"), Key(Qt::Key_Down), Key(Qt::Key_Return)}, "宁波书店",
                12, nullptr},
        KeyCase{"filtered: typed, Escape, Tab: the typing stored", false, true, {Typed("宁波"), Key(Qt::Key_Escape)}, "宁波", 0,
                nullptr},
        KeyCase{"filtered: typed and left with Tab", false, true, {Typed("宁波")}, "宁波", 0, nullptr},
        // A pick-only list: the keys find entries, nothing is typed into the box.
        KeyCase{"pick-only: a key lights the entry it begins, Return", true, false, {Typed("宁"), Key(Qt::Key_Return)}, "宁波书店",
                12, nullptr},
        KeyCase{"pick-only: the keys typed so far, Return", true, false, {Typed("宁波书城"), Key(Qt::Key_Return)}, "宁波书城", 13,
                nullptr},
        KeyCase{"pick-only: a key, Down, Return", true, false, {Typed("宁"), Key(Qt::Key_Down), Key(Qt::Key_Return)}, "宁波书城",
                13, nullptr},
        KeyCase{"pick-only: a key and Tab picks nothing", true, false, {Typed("宁")}, "", 0, nullptr},
        KeyCase{"pick-only: a key that begins no entry is refused once", true, false, {Typed("上")}, "", 0,
                "“上”不在列表中，请从列表中选择。"},
        KeyCase{"pick-only with filtering: every entry is offered", true, true, {Typed("温"), Key(Qt::Key_Return)}, "温州鞋厂", 14,
                nullptr},
        KeyCase{"pick-only: F4, Down, Return", true, false, {Key(Qt::Key_F4), Key(Qt::Key_Down), Key(Qt::Key_Return)}, "杭州书店",
                11, nullptr},
        KeyCase{"pick-only: a key, Escape", true, false, {Typed("宁"), Key(Qt::Key_Escape)}, "", 0, nullptr}));

// The clerk's keys at random (seeded; a failing seed prints its steps), in a box that takes typing,
// with automatic filtering on and off. After every key: what the box shows is what she typed, or
// the entry Return took, which is the entry lit when she pressed it; an entry lit after typing
// holds what she typed, and no entry is lit in an open list that holds none; leaving with Tab
// stores what the box shows.
TEST(ComboKeysWalk, ReturnTakesWhatIsLitAndTheBoxShowsOnlyWhatTheClerkTypedOrPicked)
{
  const QStringList keys = {"宁", "波", "书", "杭", "州", "温", "上", "店"};
  for (const bool autoFilter : {false, true}) {
    for (unsigned seed = 1; seed <= 12; ++seed) {
      elements::testing::ElementWindow<SComboBox> w;
      w.Show({500, 400}, {20, 20, 200, 24}, {300, 300, 50, 20});
      SComboBox* box = w.box;
      box->SetAutoFilter(autoFilter);
      w.FillIn();
      EventLog log(*box);
      log.On("DropDownOpen", [box](std::span<Variant>) {
        box->Clear();
        const QString text = box->Text();
        for (const auto& [name, id] : kCustomers)
          if (!box->AutoFilter() || text.isEmpty() || QString::fromUtf8(name).contains(text)) box->AddItem(QString::fromUtf8(name), id, {});
      });
      QTest::mouseClick(box->Text1()->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
      std::mt19937 random(seed);
      QString shown;  // what the clerk typed, or the entry she took
      QStringList steps;
      const auto lit = [box]() -> QString {
        if (!box->DropDownShown() || box->PicCombo()->Highlight() < 0) return {};
        return box->List(int16_t(box->PicCombo()->ScrollOffset() + box->PicCombo()->Highlight()));
      };
      for (int step = 0; step < 30 && !::testing::Test::HasFailure(); ++step) {
        const int action = int(random() % 8);
        QWidget* focus = QApplication::focusWidget();
        if (action <= 2) {
          const QString key = keys[int(random() % keys.size())];
          steps << key;
          test_support::TypeText(focus, key);
          shown += key;
          if (box->DropDownShown() && !lit().isEmpty()) {
            EXPECT_TRUE(lit().contains(shown)) << "the entry lit holds the text typed; steps: " << steps.join(' ').toStdString();
          } else if (box->DropDownShown()) {
            for (int i = 0; i < box->ListCount(); ++i)
              EXPECT_FALSE(box->List(int16_t(i)).contains(shown)) << "nothing lit though an entry holds the text; steps: "
                                                                  << steps.join(' ').toStdString();
          }
        } else if (action == 3) {
          steps << "Backspace";
          QTest::keyClick(focus, Qt::Key_Backspace);
          shown.chop(1);
        } else if (action == 4) {
          const bool down = random() % 2;
          steps << (down ? "Down" : "Up");
          QTest::keyClick(focus, down ? Qt::Key_Down : Qt::Key_Up);
        } else if (action == 5) {
          const bool f4 = random() % 2;
          steps << (f4 ? "F4" : "Alt+Down");
          if (f4) QTest::keyClick(focus, Qt::Key_F4);
          else QTest::keyClick(focus, Qt::Key_Down, Qt::AltModifier);
        } else if (action == 6 && box->DropDownShown()) {
          steps << "Return";
          const QString taken = lit();
          QTest::keyClick(focus, Qt::Key_Return);
          if (!taken.isEmpty()) shown = taken;
          EXPECT_FALSE(box->DropDownShown()) << "steps: " << steps.join(' ').toStdString();
        } else if (action == 6) {
          steps << "Escape";
          QTest::keyClick(focus, Qt::Key_Escape);
          EXPECT_FALSE(box->DropDownShown()) << "steps: " << steps.join(' ').toStdString();
        } else {
          steps << "Tab";
          QTest::keyClick(focus, Qt::Key_Tab);
          EXPECT_EQ(box->Value(), shown) << "stored on leaving; steps: " << steps.join(' ').toStdString();
          EXPECT_FALSE(box->DropDownShown()) << "steps: " << steps.join(' ').toStdString();
          QTest::mouseClick(box->Text1()->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
          QTest::keyClick(QApplication::focusWidget(), Qt::Key_End);  // back in, typing on at the end
        }
        EXPECT_EQ(box->Text1()->text(), shown) << "autoFilter " << autoFilter << ", seed " << seed
                                               << "; steps: " << steps.join(' ').toStdString();
      }
    }
  }
}

}  // namespace
}  // namespace elements
