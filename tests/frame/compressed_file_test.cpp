// The backup file layout and clsCryptoAPI: capacities, round trips, the length field, and
// damaged or forged files that must be refused without touching an existing output.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>
#include <zlib.h>

#include <functional>

#include "frame/compressed_file.h"

namespace {

using frame::clsCryptoAPI;

QByteArray SampleBytes(int size) {
  QByteArray bytes(size, '\0');
  for (int i = 0; i < size; ++i) bytes[i] = char((i * 7 + i / 13) % 251);
  return bytes;
}

class CompressedFileTest : public ::testing::Test {
 protected:
  QString Path(const char* name) const { return dir_.filePath(QString::fromUtf8(name)); }
  void Write(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
  }
  QByteArray Read(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }
  QTemporaryDir dir_;
};

TEST(CompressionCapacity, AddsOnePercentAndTwelveRoundingHalfToEven) {
  struct Case {
    int64_t n, capacity;
  } cases[] = {{0, 12}, {50, 62}, {150, 164}, {250, 264}, {1000000, 1010012}};
  for (const Case& c : cases) EXPECT_EQ(frame::CompressionCapacity(c.n), c.capacity) << c.n;
}

TEST_F(CompressedFileTest, RoundTripReproducesTheInputAndStoresItsLength) {
  const QByteArray input = SampleBytes(1048576);
  Write(Path("in.P16"), input);
  clsCryptoAPI crypto;
  ASSERT_EQ(crypto.CompressFile(Path("in.P16"), Path("out.PIB"), 2), 0);
  const QByteArray packed = Read(Path("out.PIB"));
  EXPECT_EQ(packed.left(4), QByteArray::fromHex("00001000"));
  EXPECT_EQ(crypto.ValueDecompressedSize(), input.size());
  EXPECT_EQ(crypto.ValueCompressedSize(), packed.size() - 4);

  clsCryptoAPI reader;
  ASSERT_EQ(reader.DecompressFile(Path("out.PIB"), Path("back.P16")), 0);
  EXPECT_EQ(Read(Path("back.P16")), input);
  EXPECT_EQ(reader.ValueDecompressedSize(), input.size());
  EXPECT_EQ(reader.ValueCompressedSize(), packed.size() - 4);
}

TEST_F(CompressedFileTest, TheStreamInflatesWithPlainZlib) {
  const QByteArray input = SampleBytes(5000);
  Write(Path("in.P16"), input);
  ASSERT_EQ(clsCryptoAPI().CompressFile(Path("in.P16"), Path("out.PIB"), 2), 0);
  const QByteArray stream = Read(Path("out.PIB")).mid(4);
  QByteArray out(input.size(), '\0');
  uLongf length = uLongf(out.size());
  ASSERT_EQ(uncompress(reinterpret_cast<Bytef*>(out.data()), &length, reinterpret_cast<const Bytef*>(stream.constData()),
                       uLong(stream.size())),
            Z_OK);
  EXPECT_EQ(out, input);
}

TEST_F(CompressedFileTest, AnExistingOutputIsReplacedNotOverwrittenInPart) {
  Write(Path("in.P16"), SampleBytes(100));
  Write(Path("out.PIB"), QByteArray(100000, 'x'));
  ASSERT_EQ(clsCryptoAPI().CompressFile(Path("in.P16"), Path("out.PIB"), 2), 0);
  ASSERT_EQ(clsCryptoAPI().DecompressFile(Path("out.PIB"), Path("in.P16")), 0);
  EXPECT_EQ(Read(Path("in.P16")), SampleBytes(100));
  EXPECT_LT(Read(Path("out.PIB")).size(), 200);
}

TEST_F(CompressedFileTest, DamagedOrForgedFilesAreRefusedAndTheOutputKept) {
  const QByteArray input = SampleBytes(20000);
  Write(Path("in.P16"), input);
  ASSERT_EQ(clsCryptoAPI().CompressFile(Path("in.P16"), Path("good.PIB"), 2), 0);
  const QByteArray good = Read(Path("good.PIB"));
  auto withLength = [&](qint32 length) {
    QByteArray forged = good;
    qToLittleEndian<qint32>(length, forged.data());
    return forged;
  };
  QByteArray altered = good;
  altered[good.size() / 2] = char(altered[good.size() / 2] ^ 0x5A);
  struct Case {
    const char* name;
    QByteArray file;
    int code;
  } cases[] = {
      {"cut short", good.left(good.size() / 2), Z_DATA_ERROR},
      {"altered", altered, Z_DATA_ERROR},
      {"length field only partly there", good.left(3), Z_DATA_ERROR},
      {"negative length", withLength(-1), Z_DATA_ERROR},
      {"huge length", withLength(0x7FFFFFFF), Z_DATA_ERROR},
      {"length a little short", withLength(input.size() - 10), Z_DATA_ERROR},
      {"length far too short", withLength(input.size() / 2), Z_BUF_ERROR},
  };
  for (const Case& c : cases) {
    Write(Path("bad.PIB"), c.file);
    Write(Path("kept.P16"), "precious");
    const int code = clsCryptoAPI().DecompressFile(Path("bad.PIB"), Path("kept.P16"));
    if (QByteArray(c.name) == "altered") {
      EXPECT_NE(code, 0) << c.name;  // zlib reports a damaged block or a wrong check value
    } else {
      EXPECT_EQ(code, c.code) << c.name;
    }
    EXPECT_EQ(Read(Path("kept.P16")), "precious") << c.name;
  }
}

TEST_F(CompressedFileTest, MissingOrEmptyInputThrowsBeforeTheOutputIsTouched) {
  Write(Path("empty.P16"), {});
  Write(Path("kept.PIB"), "precious");
  EXPECT_THROW(clsCryptoAPI().CompressFile(Path("empty.P16"), Path("kept.PIB"), 2), frame::FileError);
  EXPECT_THROW(clsCryptoAPI().CompressFile(Path("missing.P16"), Path("kept.PIB"), 2), frame::FileError);
  EXPECT_THROW(clsCryptoAPI().DecompressFile(Path("missing.PIB"), Path("kept.PIB")), frame::FileError);
  EXPECT_EQ(Read(Path("kept.PIB")), "precious");
}

// A backup or restore that cannot read or write says so in Chinese, with the file and the reason
// a user can act on; Qt's and the C library's own texts are English.
TEST_F(CompressedFileTest, AFileThatCannotBeReadOrWrittenIsNamedWithAChineseReason) {
  Write(Path("set.P16"), SampleBytes(1000));
  QDir(dir_.path()).mkdir(QStringLiteral("folder.PIB"));
  const QString missingFolder = Path("no such folder/backup.PIB");
  struct Case {
    const char* name;
    std::function<void()> run;
    QString message;
  } cases[] = {
      {"input missing", [&] { clsCryptoAPI().CompressFile(Path("missing.P16"), Path("out.PIB"), 2); },
       QStringLiteral("不能读取文件“%1”：文件或文件夹不存在").arg(Path("missing.P16"))},
      {"output folder missing", [&] { clsCryptoAPI().CompressFile(Path("set.P16"), missingFolder, 2); },
       QStringLiteral("不能写入文件“%1”：文件或文件夹不存在").arg(missingFolder)},
      {"backup to restore is a folder", [&] { clsCryptoAPI().DecompressFile(Path("folder.PIB"), Path("out.P16")); },
       QStringLiteral("不能读取文件“%1”：不能打开文件").arg(Path("folder.PIB"))},
  };
  for (const Case& c : cases) {
    try {
      c.run();
      ADD_FAILURE() << c.name << ": no error";
    } catch (const frame::FileError& e) {
      EXPECT_EQ(QString::fromStdString(e.what()), c.message) << c.name;
    }
  }
}

TEST(CompressByteArray, ReturnsZlibCodesAndReplacesTheArray) {
  QByteArray data = SampleBytes(3000);
  clsCryptoAPI crypto;
  EXPECT_EQ(crypto.CompressByteArray(data, 42), Z_STREAM_ERROR);  // a level zlib does not know
  EXPECT_EQ(data, SampleBytes(3000));
  ASSERT_EQ(crypto.CompressByteArray(data, 2), Z_OK);
  EXPECT_EQ(crypto.ValueCompressedSize(), data.size());
  ASSERT_EQ(crypto.DecompressByteArray(data, 3000), Z_OK);
  EXPECT_EQ(data, SampleBytes(3000));
}

}  // namespace
