#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <QByteArray>
#include <QImage>

#include "zbar_reader.h"

namespace {

void ReadWithoutZbarOnPath()
{
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", "/nonexistent");
    QImage blank(40, 40, QImage::Format_Grayscale8);
    blank.fill(Qt::white);
    const auto read = zbar_reader::Read(blank, "no_reader");
    qputenv("PATH", path);
    EXPECT_FALSE(read);
}

} // namespace

// The round trips rely on zbarimg; on a machine without it they must fail, not pass unseen.
TEST(ZbarReader, MissingZbarimgFailsTheTest)
{
    EXPECT_NONFATAL_FAILURE(ReadWithoutZbarOnPath(), "zbarimg is missing");
}
