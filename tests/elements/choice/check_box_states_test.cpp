// The check box's click cycle and marks, per style.
#include "elements/choice/check_box_states.h"

#include "platform/automation/error.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace elements {
namespace {

QStringList Cycle(const QString& style, QString value, int clicks)
{
  QStringList seen;
  for (int i = 0; i < clicks; ++i) {
    value = NextCheckValue(value, style);
    seen << value;
  }
  return seen;
}

TEST(CheckBoxStates, ClickCyclesPerStyle)
{
  const struct {
    const char* style;
    QStringList values;
  } cases[] = {
      {"空√", {"1", "0", "1", "0"}},
      {"×√", {"1", "0", "1", "0"}},
      {"空○", {"1", "0", "1", "0"}},
      {"×○", {"1", "0", "1", "0"}},
      {"空√■", {"1", "2", "0", "1"}},
      {"√", {"1", "2", "0", "1"}},  // one character: three states
  };
  for (const auto& c : cases) EXPECT_EQ(Cycle(QString::fromUtf8(c.style), QString(), 4), c.values) << c.style;
  EXPECT_EQ(NextCheckValue(QStringLiteral("5"), QStringLiteral("空√")), QStringLiteral("5"));
}

TEST(CheckBoxStates, MarksPerStyleAndValue)
{
  const struct {
    const char* style;
    const char* value;
    const char* mark;
  } cases[] = {
      {"空√", "", " "},  {"空√", "0", " "},   {"空√", "1", "√"},  {"×√", "0", "×"},   {"×√", "1", "√"},
      {"空√■", "2", "■"}, {"空√", "2", ""},    {"空√", "5", ""},   {"√", "1", ""},     {"×√", "-1", ""},
      {"×√", "0.4", "×"}, {"×√", "1.0", "√"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(MarkOfValue(QString::fromUtf8(c.value), QString::fromUtf8(c.style)), QString::fromUtf8(c.mark))
        << c.style << " " << c.value;
}

TEST(CheckBoxStates, NonNumericValueIsATypeMismatch)
{
  try {
    MarkOfValue(QStringLiteral("yes"), QStringLiteral("空√"));
    ADD_FAILURE();
  } catch (const automation::VbError& e) {
    EXPECT_EQ(e.number, automation::err::TypeMismatch);
  }
}

}  // namespace
}  // namespace elements
