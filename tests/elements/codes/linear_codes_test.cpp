#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "elements/codes/aris_barcode.h"
#include "elements/codes/code128.h"
#include "elements/codes/code39.h"
#include "elements/codes/ean.h"

using namespace codes;

namespace {

// Columns of the first and last module in the picture.
std::pair<int, int> ModuleColumns(const LinearSymbol& s)
{
    return {s.firstColumn, s.firstColumn + int(s.modules.size()) - 1};
}

} // namespace

TEST(Code128, Patterns)
{
    EXPECT_EQ(code128::Pattern(0), "11011001100");
    EXPECT_EQ(code128::Pattern(99), "10111011110");
    EXPECT_EQ(code128::Pattern(104), "11010010000");
    EXPECT_EQ(code128::Pattern(105), "11010011100");
    EXPECT_EQ(code128::StopPattern(), "1100011101011");
    for (int v = 0; v <= 105; ++v) {
        const std::string& p = code128::Pattern(v);
        ASSERT_EQ(p.size(), 11u) << v;
        EXPECT_EQ(p.front(), '1') << v;
        EXPECT_EQ(p.back(), '0') << v;
        for (int w = 0; w < v; ++w)
            EXPECT_NE(p, code128::Pattern(w)) << v << " repeats " << w;
    }
}

TEST(Code128, EncodingChecksAndWidths)
{
    struct Case { std::string text; std::vector<int> values; int check; int width; };
    const Case cases[] = {
        {"A1234", {104, 33, 99, 12, 34}, 95, 102},
        {"123456", {105, 12, 34, 56}, 44, 91},
        {"12345", {104, 17, 99, 23, 45}, 53, 102},
        {"1234AB", {104, 17, 18, 19, 20, 33, 34}, 45, 124},
        {"AB12", {104, 33, 34, 17, 18}, 19, 102},
        {"12", {104, 17, 18}, 54, 80},
        {"4901234567894", {104, 20, 99, 90, 12, 34, 56, 78, 94}, 75, 146},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(code128::SymbolValues(c.text), c.values) << c.text;
        EXPECT_EQ(code128::CheckValue(c.values), c.check) << c.text;
        const LinearResult r = code128::Encode(c.text, 60, false);
        ASSERT_TRUE(r.ok()) << c.text;
        EXPECT_EQ(r.symbol.width, c.width) << c.text;
        const int d = int(c.values.size()) - 1;
        EXPECT_EQ(ModuleColumns(r.symbol), std::make_pair(12, 11 * d + 46)) << c.text;
        EXPECT_EQ(r.symbol.modules.substr(r.symbol.modules.size() - 24, 11), code128::Pattern(c.check));
    }
}

TEST(Code128, CaptionAndHeight)
{
    const LinearResult plain = code128::Encode("A1234", 60, false);
    EXPECT_TRUE(plain.symbol.captions.empty());
    EXPECT_EQ(plain.symbol.Height(14), 80); // H + 20
    const LinearResult captioned = code128::Encode("A1234", 60, true);
    ASSERT_EQ(captioned.symbol.captions.size(), 1u);
    const Caption& c = captioned.symbol.captions[0];
    EXPECT_EQ(c.text, "A1234");
    EXPECT_EQ(c.y, 75);                 // H + 15
    EXPECT_DOUBLE_EQ(c.x, (80 + 20) / 2.0); // cursor after 79 modules is 80
    EXPECT_TRUE(c.centred);
    EXPECT_EQ(captioned.symbol.Height(14), 14 + 60 + 25);
}

TEST(Code128, RefusedTextGivesAMessageAndNoSymbol)
{
    struct Case { std::string text; const char* message; };
    const Case cases[] = {
        {"", kEmptyTextMessage},
        {"AB\tC", kInvalidCharacterMessage},
        {"金额100", kInvalidCharacterMessage},
        {std::string("A\x7F"), kInvalidCharacterMessage},
    };
    for (const Case& c : cases) {
        const LinearResult r = code128::Encode(c.text, 60, true);
        EXPECT_EQ(r.message, c.message) << c.text;
        EXPECT_TRUE(r.symbol.empty());
        EXPECT_EQ(r.symbol.width, 0);
    }
}

TEST(Code39, PatternsAndValues)
{
    EXPECT_EQ(code39::Pattern(0), "101001101101");
    EXPECT_EQ(code39::Pattern(10), "110101001011");
    EXPECT_EQ(code39::Pattern(43), "100101101101");
    for (int v = 0; v < 44; ++v)
        EXPECT_EQ(code39::Pattern(v).size(), 12u) << v;
    EXPECT_EQ(code39::Alphabet().find('-'), 36u);
    EXPECT_EQ(code39::Alphabet().find(' '), 38u);
}

TEST(Code39, CleaningAndCheckCharacter)
{
    struct Case { std::string text; std::string cleaned; char check; };
    const Case cases[] = {{"code-39", "CODE-39", 'P'}, {"*ABC*", "ABC", 'X'}, {"abc", "ABC", 'X'}};
    for (const Case& c : cases) {
        EXPECT_EQ(code39::CleanText(c.text), c.cleaned);
        EXPECT_EQ(code39::Alphabet()[size_t(code39::CheckValue(c.cleaned))], c.check) << c.text;
    }
    EXPECT_EQ(code39::Encode("*ABC*", 60, false, false).symbol.modules,
              code39::Encode("abc", 60, false, false).symbol.modules);
    const LinearResult captioned = code39::Encode("code-39", 60, true, true);
    ASSERT_EQ(captioned.symbol.captions.size(), 1u);
    EXPECT_EQ(captioned.symbol.captions[0].text, "CODE-39"); // neither asterisks nor check character
}

TEST(Code39, ColumnsAndWidthFollowTheModules)
{
    const LinearResult abc = code39::Encode("ABC", 60, false, false);
    ASSERT_TRUE(abc.ok());
    EXPECT_EQ(ModuleColumns(abc.symbol), std::make_pair(12, 76)); // 5 characters of 13 columns
    EXPECT_EQ(abc.symbol.width, 87);
    // A long text keeps its right end inside the picture.
    const std::string longText(60, 'W');
    const LinearResult wide = code39::Encode(longText, 60, true, false);
    ASSERT_TRUE(wide.ok());
    const int characters = 60 + 3;
    EXPECT_EQ(ModuleColumns(wide.symbol).second, 13 * characters + 11);
    EXPECT_GE(wide.symbol.width, ModuleColumns(wide.symbol).second + 11);
}

TEST(Code39, RefusedText)
{
    EXPECT_EQ(code39::Encode("A_B", 60, false, true).message, kInvalidCharacterMessage);
    EXPECT_TRUE(code39::Encode("A_B", 60, false, true).symbol.empty());
    EXPECT_EQ(code39::Encode("", 60, false, true).message, kEmptyTextMessage);
    EXPECT_EQ(code39::Encode("***", 60, true, true).message, kEmptyTextMessage);
}

TEST(Ean, CodeTables)
{
    EXPECT_EQ(ean::LCode(0), "0001101");
    EXPECT_EQ(ean::LCode(9), "0001011");
    EXPECT_EQ(ean::GCode(0), "0100111");
    EXPECT_EQ(ean::GCode(9), "0010111");
    EXPECT_EQ(ean::RCode(0), "1110010");
    EXPECT_EQ(ean::RCode(9), "1110100");
    EXPECT_STREQ(ean::ParityPattern(4), "OEOOEE");
}

TEST(Ean, CheckDigits)
{
    struct Case { std::string digits; int check; };
    const Case cases[] = {{"490123456789", 4}, {"1234567", 0}, {"590123412345", 7}, {"9638507", 4}};
    for (const Case& c : cases)
        EXPECT_EQ(ean::CheckDigit(c.digits), c.check) << c.digits;
}

TEST(Ean, Ean13Layout)
{
    const LinearResult r = ean::EncodeEAN13("490123456789", 60, true);
    ASSERT_TRUE(r.ok());
    const LinearSymbol& s = r.symbol;
    EXPECT_EQ(s.modules.size(), 95u);
    EXPECT_EQ(ModuleColumns(s), std::make_pair(16, 110));
    EXPECT_EQ(s.width, 128);
    EXPECT_EQ(s.modules.substr(3, 42),
              ean::LCode(9) + ean::GCode(0) + ean::LCode(1) + ean::LCode(2) + ean::GCode(3) + ean::GCode(4));
    EXPECT_EQ(s.modules.substr(45, 5), "01010");
    EXPECT_EQ(s.modules.substr(50, 42), ean::RCode(5) + ean::RCode(6) + ean::RCode(7) + ean::RCode(8) +
                                            ean::RCode(9) + ean::RCode(4));
    // Guards at columns 16-18, 61-65 and 108-110 are the longer bars.
    for (int column : {16, 18, 61, 65, 108, 110})
        EXPECT_TRUE(s.IsGuard(size_t(column - 16))) << column;
    EXPECT_FALSE(s.IsGuard(size_t(19 - 16)));
    ASSERT_EQ(s.captions.size(), 3u);
    EXPECT_EQ(s.captions[0].text, "4");
    EXPECT_EQ(s.captions[0].x, 5);
    EXPECT_EQ(s.captions[0].y, 65);
    EXPECT_EQ(s.captions[1].text, "901234");
    EXPECT_EQ(s.captions[1].x, 23);
    EXPECT_EQ(s.captions[2].text, "567894");
    EXPECT_EQ(s.captions[2].x, 68);
    EXPECT_EQ(s.captions[2].y, 70);
}

TEST(Ean, Ean8Layout)
{
    const LinearResult r = ean::EncodeEAN8("1234567", 60, true);
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(r.symbol.modules.size(), 67u);
    EXPECT_EQ(ModuleColumns(r.symbol), std::make_pair(16, 82));
    EXPECT_EQ(r.symbol.modules.substr(31, 5), "01010"); // centre guard at columns 47-51
    ASSERT_EQ(r.symbol.captions.size(), 2u);
    EXPECT_EQ(r.symbol.captions[0].text, "1234");
    EXPECT_EQ(r.symbol.captions[1].text, "5670");
    EXPECT_EQ(r.symbol.captions[1].x, 53);
    EXPECT_EQ(ean::EncodeEAN8("1234567", 60, false).symbol.Height(20), 80);
}

TEST(Ean, RefusedText)
{
    struct Case { std::string text; bool ean13; const char* message; };
    const Case cases[] = {
        {"4901234567894", true, kEan13LengthMessage},
        {"", true, kEan13LengthMessage},
        {"12345678901A", true, kInvalidCharacterMessage},
        {"12345678", false, kEan8LengthMessage},
        {"", false, kEan8LengthMessage},
        {"123456X", false, kInvalidCharacterMessage},
    };
    for (const Case& c : cases) {
        const LinearResult r = c.ean13 ? ean::EncodeEAN13(c.text, 60, true) : ean::EncodeEAN8(c.text, 60, true);
        EXPECT_EQ(r.message, c.message) << c.text;
        EXPECT_TRUE(r.symbol.empty()) << c.text;
    }
}

TEST(ArisBarcode, BarHeightInTensOfPixels)
{
    const arisBarcode bars;
    EXPECT_EQ(bars.Code128(6, "A1", false).symbol.barHeight, 60);
    EXPECT_EQ(bars.Code39(3, "A1", false, false).symbol.barHeight, 30);
    EXPECT_EQ(bars.EAN13(6, "490123456789", false).symbol.barHeight, 60);
    EXPECT_EQ(bars.EAN8(6, "1234567", false).symbol.barHeight, 60);
}
