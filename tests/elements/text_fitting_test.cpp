// The size search behind shrink-to-fit: the same size as trying base, base - 0.25, … in turn,
// found with a number of tries that grows with the logarithm of the range, so that a font size of
// a billion points is fitted in a few dozen layouts rather than four billion.

#include <gtest/gtest.h>

#include "elements/text_fitting.h"

namespace {

using elements::LargestFittingSize;

struct Case {
  const char* what;
  double base;
  double largestFitting;  // the text fits at this size and below
  double size;            // what trying base, base - 0.25, … in turn finds
  bool fits;
};

TEST(SizeSearch, FindsWhatTheWalkFindsWithFewTries) {
  const Case cases[] = {
      {"fits at the base size", 12, 20, 12, true},
      {"fits a quarter point below", 12, 11.8, 11.75, true},
      {"fits only at the last size", 12, 1, 1, true},
      {"fits nowhere: the last size tried", 12, 0.5, 1, false},
      {"a base between quarter points keeps its fraction", 9.6, 3.3, 3.1, true},
      {"a base of one point", 1, 1, 1, true},
      {"a base below one point tries nothing", 0.75, 10, 0, false},
      {"a billion points fitting at 9", 1e9, 9, 9, true},
      {"a billion points fitting nowhere", 1e9, 0, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    int tries = 0;
    const elements::SizeSearch found = LargestFittingSize(c.base, [&](double size) {
      ++tries;
      return size <= c.largestFitting;
    });
    EXPECT_DOUBLE_EQ(found.size, c.size);
    EXPECT_EQ(found.fits, c.fits);
    EXPECT_LE(tries, 36);  // log2 of four billion sizes, and the two ends
  }
}

}  // namespace
