// Damaged Jet files: the reader process is limited in time and memory, a crash or hang in
// libmdb becomes an error of the file, and a file is either read whole or refused.

#include <gtest/gtest.h>

#include <QFile>
#include <map>

#include "platform/data/data_test_support.h"
#include "platform/data/legacy_jet.h"
#include "platform/data/limited_process.h"
#include "support/load_factor.h"

namespace data {
namespace {

using testing::ScratchFolder;

constexpr int kLimitSeconds = 4;

QByteArray FixtureBytes() {
  QFile file(QStringLiteral(VD_FIXTURES_DIR "/jet/data-V2000-numeric.mdb"));
  file.open(QIODevice::ReadOnly);
  return file.readAll();
}

// Table name → rows, as the connection reads the file.
std::map<QString, long> TablesOf(Connection& connection) {
  std::map<QString, long> tables;
  auto list = connection.OpenSchema(adSchemaTables);
  for (; !list->Eof(); list->MoveNext()) {
    const QString name = list->Fields()[QStringLiteral("TABLE_NAME")].Value().toString();
    tables[name] = testing::Scalar(connection, QStringLiteral("SELECT COUNT(*) FROM [%1]").arg(name)).toLong();
  }
  return tables;
}

std::shared_ptr<Connection> OpenJet(const QString& path) {
  return OpenConnection(QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=") + path);
}

TEST(LimitedProcess, AHelperRunningPastItsTimeIsStopped) {
  test_support::HangBound bound(10000);
  const ProcessOutcome outcome = RunLimited(QStringLiteral("/bin/sleep"), {QStringLiteral("30")}, {1, 256LL << 20});
  EXPECT_TRUE(outcome.started);
  EXPECT_TRUE(outcome.timedOut);
  EXPECT_FALSE(outcome.exited);
  EXPECT_TRUE(bound.Holds()) << bound;
  const ProcessOutcome done = RunLimited(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), QStringLiteral("exit 3")}, {5, 256LL << 20});
  EXPECT_TRUE(done.exited);
  EXPECT_EQ(done.exitCode, 3);
}

TEST(JetReaderFuzz, ADamagedFileIsReadWholeOrRefusedNeverHangsOrCrashes) {
  const QByteArray intact = FixtureBytes();
  ASSERT_GT(intact.size(), 65536);
  ScratchFolder folder;
  const QString whole = folder.path(QStringLiteral("whole.mdb"));
  {
    QFile file(whole);
    file.open(QIODevice::WriteOnly);
    file.write(intact);
  }
  // The sound file is read under the usual limits, so that a busy machine cannot refuse it.
  const std::map<QString, long> expected = TablesOf(*OpenJet(whole));
  ASSERT_FALSE(expected.empty());
  SetJetReaderLimits(kLimitSeconds, 512LL << 20);

  std::vector<std::pair<std::string, QByteArray>> damaged;
  for (qsizetype cut : {qsizetype(0), qsizetype(100), qsizetype(2047), qsizetype(4096), qsizetype(4097), qsizetype(8192),
                        qsizetype(12288), qsizetype(20000), qsizetype(32768), qsizetype(49152), qsizetype(65536),
                        intact.size() - 4096, intact.size() - 1})
    damaged.emplace_back("cut at " + std::to_string(cut), intact.left(cut));
  // Flipped bytes: the header, the catalog's pages and pages of data, chosen by a fixed sequence.
  uint32_t seed = 12345;
  auto next = [&] { return seed = seed * 1103515245u + 12345u; };
  for (int round = 0; round < 24; ++round) {
    QByteArray bytes = intact;
    const int flips = 1 + round % 8;
    std::string name = "flips";
    for (int f = 0; f < flips; ++f) {
      // Early rounds aim at the first pages, where the catalog lives.
      const qsizetype at = qsizetype(next() % uint32_t(round < 12 ? 16384 : bytes.size()));
      bytes[at] = char(bytes[at] ^ char(1 + next() % 255));
      name += " " + std::to_string(at);
    }
    damaged.emplace_back(name, bytes);
  }

  int refused = 0;
  for (const auto& [name, bytes] : damaged) {
    const QString path = folder.path(QStringLiteral("damaged.mdb"));
    QFile::remove(path);
    {
      QFile file(path);
      file.open(QIODevice::WriteOnly);
      file.write(bytes);
    }
    test_support::HangBound bound((kLimitSeconds + 6) * 1000);
    try {
      auto connection = OpenJet(path);
      // Opened: then every table with every row, never a part.
      EXPECT_EQ(TablesOf(*connection), expected) << name;
    } catch (const DataError& e) {
      ++refused;
      EXPECT_EQ(e.number(), ErrorNumber::Unspecified) << name;
      EXPECT_FALSE(e.description().isEmpty()) << name;
    }
    // The limit, with room for starting and reading the helper.
    EXPECT_TRUE(bound.Holds()) << name << ": " << bound;
  }
  EXPECT_GE(refused, 13) << "every truncation is refused";
  SetJetReaderLimits(30, 1LL << 30);
}

}  // namespace
}  // namespace data
