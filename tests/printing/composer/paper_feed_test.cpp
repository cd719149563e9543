// The sideways feed's shift, with the worked values.
#include <gtest/gtest.h>

#include "printing/composer/paper_feed.h"

namespace composer_test {
namespace {

TEST(MovePaperWidth, ShiftByFeedPositionAndWidestPaper) {
  const QStringList withA3{QStringLiteral("Letter"), QStringLiteral("A3"), QStringLiteral("A4")};
  const QStringList withoutA3{QStringLiteral("A4"), QStringLiteral("A5")};
  const struct {
    QStringList names;
    const char* feed;
    double height;
    int shift;
  } cases[] = {
      {withA3, "靠左", 99, 198},
      {withA3, "居中", 99, 99},
      {withA3, "靠右", 99, 0},
      {withoutA3, "靠左", 99, 111},
      {withoutA3, "居中", 99, 55},
      {withoutA3, "靠左", 100.5, 110},
      {withoutA3, "居中", 100.5, 55},
      {withoutA3, "靠左", 250, -40},
      {withoutA3, "居中", 250, -20},
      {{QStringLiteral("A3 ")}, "靠左", 99, 111},
      {{QStringLiteral("a3")}, "靠左", 99, 111},
      {withA3, "", 99, 0},
      {withA3, "其他", 99, 0},
      {{}, "靠左", 99, 111},  // a printer that names no paper: 210 wide
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.feed) + " " + std::to_string(c.height) + " " + c.names.join(',').toStdString());
    EXPECT_EQ(printing::MovePaperWidth(c.names, QString::fromUtf8(c.feed), c.height), c.shift);
  }
}

}  // namespace
}  // namespace composer_test
