// A picture element whose path names the account set this program has open (a script can set any
// path): saving the bill refuses to embed it, and another program saving on the same set meanwhile
// loses nothing.

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "entry/bill_record.h"
#include "platform/data/data_error.h"
#include "support/shared_set_road.h"

namespace {

TEST(PicturePathOnTheOpenSet, IsRefusedAndTheSetStaysWhole) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  bool refused = false;
  const auto after = test_support::RunRoadOnSharedSet(dir.filePath(QStringLiteral("共用.P16")), [&](const QString& set) {
    try {
      entry::PictureColumnValue(set, 1, automation::Variant::Null());
    } catch (const data::DataError&) {
      refused = true;
    }
  });
  EXPECT_TRUE(refused);
  test_support::ExpectKeptWhole(after);
}

}  // namespace
