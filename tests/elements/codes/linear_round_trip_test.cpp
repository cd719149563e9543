#include <gtest/gtest.h>

#include <string>

#include "elements/codes/aris_barcode.h"
#include "zbar_reader.h"

using namespace codes;

namespace {

class LinearRoundTrip : public ::testing::Test {
protected:
    static void Expect(const LinearResult& r, const std::string& name, const std::string& expected)
    {
        ASSERT_TRUE(r.ok()) << name << ": " << r.message;
        const auto read = zbar_reader::Read(zbar_reader::LinearPicture(r.symbol), QString::fromStdString(name));
        ASSERT_TRUE(read) << name << ": zbarimg found no symbol";
        EXPECT_EQ(*read, expected) << name;
    }

    arisBarcode bars;
};

std::string AllSetB()
{
    std::string text;
    for (char c = ' '; c <= '~'; ++c)
        text += c;
    return text;
}

} // namespace

TEST_F(LinearRoundTrip, Code128SetsBAndC)
{
    const std::string cases[] = {"A1234", "Hello, World!", "4901234567894", "12", "123456",
                                 "INV-2026/12 x7", AllSetB(), "No.00012345678901234567890123456789"};
    int i = 0;
    for (const std::string& text : cases)
        Expect(bars.Code128(6, text, false), "code128_" + std::to_string(i++), text);
}

TEST_F(LinearRoundTrip, Code39)
{
    Expect(bars.Code39(6, "CODE-39", false, false), "code39_plain", "CODE-39");
    // The scanner does not strip the modulo-43 check character; it reads it as data.
    Expect(bars.Code39(6, "code-39", true, false), "code39_check", "CODE-39P");
    Expect(bars.Code39(6, "*vantrel 2026 $+%./*", false, false), "code39_all", "VANTREL 2026 $+%./");
    Expect(bars.Code39(6, std::string(50, 'Z'), false, false), "code39_long", std::string(50, 'Z'));
}

TEST_F(LinearRoundTrip, Ean13AndEan8)
{
    Expect(bars.EAN13(6, "490123456789", false), "ean13_a", "4901234567894");
    Expect(bars.EAN13(6, "590123412345", false), "ean13_b", "5901234123457");
    Expect(bars.EAN13(6, "012345678901", false), "ean13_c", "0123456789012");
    Expect(bars.EAN8(6, "1234567", false), "ean8_a", "12345670");
    Expect(bars.EAN8(6, "9638507", false), "ean8_b", "96385074");
}
