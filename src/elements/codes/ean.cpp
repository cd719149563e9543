#include "elements/codes/ean.h"

#include <algorithm>
#include <array>

namespace codes::ean {

namespace {

constexpr std::array<const char*, 10> kL{"0001101", "0011001", "0010011", "0111101", "0100011",
                                         "0110001", "0101111", "0111011", "0110111", "0001011"};
constexpr std::array<const char*, 10> kParity{"OOOOOO", "OOEOEE", "OOEEOE", "OOEEEO", "OEOOEE",
                                              "OEEOOE", "OEEEOO", "OEOEOE", "OEOEEO", "OEEOEO"};
constexpr int kGuardExtension = 5;

// Builds modules and guard marks side by side.
struct Builder {
    LinearSymbol& symbol;
    void Add(const std::string& pattern, bool guard)
    {
        symbol.modules += pattern;
        symbol.guards.append(pattern.size(), guard ? '1' : '0');
    }
};

bool AllDigits(std::string_view text)
{
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

LinearSymbol Prepare(int barHeight, int width)
{
    LinearSymbol symbol;
    symbol.firstColumn = 16;
    symbol.barHeight = barHeight;
    symbol.guardExtension = kGuardExtension;
    symbol.width = width;
    return symbol;
}

} // namespace

std::string LCode(int digit) { return kL[size_t(digit)]; }

std::string RCode(int digit)
{
    std::string r = kL[size_t(digit)];
    for (char& c : r)
        c = c == '1' ? '0' : '1';
    return r;
}

std::string GCode(int digit)
{
    std::string g = RCode(digit);
    std::reverse(g.begin(), g.end());
    return g;
}

const char* ParityPattern(int leadingDigit) { return kParity[size_t(leadingDigit)]; }

int CheckDigit(std::string_view digits)
{
    int total = 0, weight = 3;
    for (auto it = digits.rbegin(); it != digits.rend(); ++it, weight = 4 - weight)
        total += (*it - '0') * weight;
    return (10 - total % 10) % 10;
}

LinearResult EncodeEAN13(std::string_view text, int barHeight, bool hasCaption)
{
    if (text.size() != 12)
        return {{}, kEan13LengthMessage};
    if (!AllDigits(text))
        return {{}, kInvalidCharacterMessage};
    const int check = CheckDigit(text);
    const char* parity = ParityPattern(text[0] - '0');

    LinearSymbol symbol = Prepare(barHeight, 128);
    Builder b{symbol};
    b.Add("101", true);
    for (int i = 1; i <= 6; ++i)
        b.Add(parity[i - 1] == 'E' ? GCode(text[size_t(i)] - '0') : LCode(text[size_t(i)] - '0'), false);
    b.Add("01010", true);
    for (int i = 7; i <= 11; ++i)
        b.Add(RCode(text[size_t(i)] - '0'), false);
    b.Add(RCode(check), false);
    b.Add("101", true);
    if (hasCaption) {
        symbol.captions.push_back({std::string(text.substr(0, 1)), 5, barHeight + 5, false});
        symbol.captions.push_back({std::string(text.substr(1, 6)), 23, barHeight + 10, false});
        symbol.captions.push_back({std::string(text.substr(7, 5)) + char('0' + check), 68, barHeight + 10, false});
    }
    return {symbol, {}};
}

LinearResult EncodeEAN8(std::string_view text, int barHeight, bool hasCaption)
{
    if (text.size() != 7)
        return {{}, kEan8LengthMessage};
    if (!AllDigits(text))
        return {{}, kInvalidCharacterMessage};
    const int check = CheckDigit(text);

    LinearSymbol symbol = Prepare(barHeight, 101);
    Builder b{symbol};
    b.Add("101", true);
    for (int i = 0; i < 4; ++i)
        b.Add(LCode(text[size_t(i)] - '0'), false);
    b.Add("01010", true);
    for (int i = 4; i < 7; ++i)
        b.Add(RCode(text[size_t(i)] - '0'), false);
    b.Add(RCode(check), false);
    b.Add("101", true);
    if (hasCaption) {
        symbol.captions.push_back({std::string(text.substr(0, 4)), 23, barHeight + 10, false});
        symbol.captions.push_back({std::string(text.substr(4, 3)) + char('0' + check), 53, barHeight + 10, false});
    }
    return {symbol, {}};
}

} // namespace codes::ean
