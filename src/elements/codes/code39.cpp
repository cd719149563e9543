#include "elements/codes/code39.h"

#include <array>

namespace codes::code39 {

namespace {

constexpr int kStar = 43;

// Wide (1) or narrow (0) for the nine elements bar, space, bar ... bar of each character.
constexpr std::array<const char*, 44> kWideElements{
    "000110100", "100100001", "001100001", "101100000", "000110001", "100110000", "001110000", "000100101",
    "100100100", "001100100", "100001001", "001001001", "101001000", "000011001", "100011000", "001011000",
    "000001101", "100001100", "001001100", "000011100", "100000011", "001000011", "101000010", "000010011",
    "100010010", "001010010", "000000111", "100000110", "001000110", "000010110", "110000001", "011000001",
    "111000000", "010010001", "110010000", "011010000", "010000101", "110000100", "011000100", "010101000",
    "010100010", "010001010", "000101010", "010010100",
};

} // namespace

const std::string& Alphabet()
{
    static const std::string alphabet = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-. $/+%*";
    return alphabet;
}

const std::string& Pattern(int value)
{
    static const std::array<std::string, 44> patterns = [] {
        std::array<std::string, 44> table;
        for (size_t v = 0; v < table.size(); ++v)
            for (int e = 0; e < 9; ++e)
                table[v].append(kWideElements[v][e] == '1' ? 2 : 1, e % 2 == 0 ? '1' : '0');
        return table;
    }();
    return patterns[size_t(value)];
}

std::string CleanText(std::string_view text)
{
    std::string cleaned;
    for (char c : text)
        if (c != '*')
            cleaned += (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c;
    return cleaned;
}

int CheckValue(std::string_view cleaned)
{
    int total = 0;
    for (char c : cleaned)
        total += int(Alphabet().find(c));
    return total % 43;
}

LinearResult Encode(std::string_view text, int barHeight, bool withCheckCharacter, bool hasCaption)
{
    const std::string cleaned = CleanText(text);
    if (cleaned.empty())
        return {{}, kEmptyTextMessage};
    for (char c : cleaned)
        if (Alphabet().find(c) == std::string::npos)
            return {{}, kInvalidCharacterMessage};

    LinearSymbol symbol;
    symbol.barHeight = barHeight;
    auto draw = [&symbol](int value) { symbol.modules += Pattern(value) + "0"; };
    draw(kStar);
    for (char c : cleaned)
        draw(int(Alphabet().find(c)));
    if (withCheckCharacter)
        draw(CheckValue(cleaned));
    draw(kStar);
    // Eleven white columns after the last bar, as the other linear symbols have.
    const int cursor = 1 + int(symbol.modules.size());
    symbol.width = cursor + 10 + 11;
    if (hasCaption)
        symbol.captions.push_back({cleaned, (cursor + 20) / 2.0, barHeight + 15, true});
    return {symbol, {}};
}

} // namespace codes::code39
