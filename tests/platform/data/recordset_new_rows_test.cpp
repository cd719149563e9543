// Texts set on rows added in a batch (an import of a sheet): kept compactly until the batch is
// saved, and still right when a cell is set again, cancelled or read.

#include <gtest/gtest.h>

#include <QFile>

#include "platform/automation/variant.h"
#include "platform/data/jet_types.h"
#include "platform/data/recordset.h"
#include "support/memory_cap.h"

namespace {

using automation::Variant;
namespace AdoType = data::AdoType;
using data::Recordset;

std::shared_ptr<Recordset> TextRecordset(int fields) {
  auto rs = Recordset::Create();
  for (int f = 0; f < fields; ++f) rs->Fields().Append(QStringLiteral("列%1").arg(f + 1), AdoType::VarWChar, 50);
  rs->Open();
  return rs;
}

QString Cell(int row, int field) { return QStringLiteral("文本%1-%2").arg(row).arg(field); }

TEST(RecordsetNewRows, ATextSetAgainAndAgainOrCancelledReadsAsTheLastOneKept) {
  auto rs = TextRecordset(2);
  rs->AddNew();
  rs->Fields()[0] = Variant(QStringLiteral("初稿"));
  rs->Fields()[1] = Variant(QStringLiteral("乙"));
  rs->Update();
  rs->Fields()[0] = Variant(QStringLiteral("二稿"));
  rs->Fields()[0] = Variant(QStringLiteral("三稿"));
  EXPECT_EQ(rs->Fields()[0].Value().toString(), QStringLiteral("三稿"));
  rs->CancelUpdate();  // back to the row as updated
  EXPECT_EQ(rs->Fields()[0].Value().toString(), QStringLiteral("初稿"));
  for (const char* text : {"四稿", "", "五稿"}) {
    rs->Fields()[0] = Variant(QString::fromUtf8(text));
    rs->Update();
    EXPECT_EQ(rs->Fields()[0].Value().toString(), QString::fromUtf8(text));
  }
  EXPECT_EQ(rs->Fields()[1].Value().toString(), QStringLiteral("乙"));
  rs->UpdateBatch();
  EXPECT_EQ(rs->Fields()[0].Value().toString(), QStringLiteral("五稿"));
}

// 400,000 texts of nine characters (18 bytes each as UTF-16) on 50,000 new rows: kept each in a
// string of its own they take over 70 bytes; kept as characters, about 24.
TEST(RecordsetNewRows, ABatchOfNewRowsKeepsItsTextsCompactly) {
  if (!test_support::kMemoryGrowthIsMeasured) GTEST_SKIP() << "memory growth is not measured here";
  constexpr int kRows = 50000, kFields = 8;
  auto rs = TextRecordset(kFields);
  const qint64 before = test_support::ProcessStatus("VmRSS");
  for (int r = 0; r < kRows; ++r) {
    rs->AddNew();
    for (int f = 0; f < kFields; ++f) rs->Fields()[f] = Variant(Cell(r, f));
    rs->Update();
  }
  const qint64 grown = test_support::ProcessStatus("VmRSS") - before;
  rs->MoveFirst();
  rs->Move(12344);
  EXPECT_EQ(rs->Fields()[7].Value().toString(), QStringLiteral("文本12344-7"));
  ASSERT_GT(before, 0) << "/proc/self/status gives the resident size";
  // The cells (12 bytes), the rows and the texts: under 20 MB kept compactly, 38 MB not.
  EXPECT_LT(grown, 28 << 20) << "grew by " << grown / 1024 << " KiB";
}

}  // namespace
