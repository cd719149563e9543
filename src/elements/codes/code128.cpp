#include "elements/codes/code128.h"

#include <array>

namespace codes::code128 {

namespace {

// Bar and space widths of the symbol characters 0-105 (bar first), as in ISO/IEC 15417.
constexpr std::array<const char*, 106> kWidths{
    "212222", "222122", "222221", "121223", "121322", "131222", "122213", "122312", "132212", "221213",
    "221312", "231212", "112232", "122132", "122231", "113222", "123122", "123221", "223211", "221132",
    "221231", "213212", "223112", "312131", "311222", "321122", "321221", "312212", "322112", "322211",
    "212123", "212321", "232121", "111323", "131123", "131321", "112313", "132113", "132311", "211313",
    "231113", "231311", "112133", "112331", "132131", "113123", "113321", "133121", "313121", "211331",
    "231131", "213113", "213311", "213131", "311123", "311321", "331121", "312113", "312311", "332111",
    "314111", "221411", "431111", "111224", "111422", "121124", "121421", "141122", "141221", "112214",
    "112412", "122114", "122411", "142112", "142211", "241211", "221114", "413111", "241112", "134111",
    "111242", "121142", "121241", "114212", "124112", "124211", "411212", "421112", "421211", "212141",
    "214121", "412121", "111143", "111341", "131141", "114113", "114311", "411113", "411311", "113141",
    "114131", "311141", "411131", "211412", "211214", "211232",
};

std::string Modules(const char* widths)
{
    std::string modules;
    bool bar = true;
    for (const char* w = widths; *w; ++w, bar = !bar)
        modules.append(size_t(*w - '0'), bar ? '1' : '0');
    return modules;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

} // namespace

const std::string& Pattern(int value)
{
    static const std::array<std::string, 106> patterns = [] {
        std::array<std::string, 106> table;
        for (size_t v = 0; v < table.size(); ++v)
            table[v] = Modules(kWidths[v]);
        return table;
    }();
    return patterns[size_t(value)];
}

const std::string& StopPattern()
{
    static const std::string stop = Modules("2331112");
    return stop;
}

std::vector<int> SymbolValues(std::string_view text)
{
    for (char c : text)
        if (c < ' ' || c > '~')
            return {};
    // The run of digits that ends the text.
    size_t run = 0;
    while (run < text.size() && IsDigit(text[text.size() - 1 - run]))
        ++run;
    if (run < 4)
        run = 0;
    else if (run % 2 == 1)
        --run;
    const size_t setB = text.size() - run;

    std::vector<int> values;
    for (size_t i = 0; i < setB; ++i) {
        if (values.empty())
            values.push_back(StartB);
        values.push_back(text[i] - ' ');
    }
    if (run > 0) {
        values.push_back(values.empty() ? StartC : CodeC);
        for (size_t i = setB; i < text.size(); i += 2)
            values.push_back((text[i] - '0') * 10 + (text[i + 1] - '0'));
    }
    return values;
}

int CheckValue(const std::vector<int>& values)
{
    int sum = 0;
    for (size_t i = 0; i < values.size(); ++i)
        sum += values[i] * int(i == 0 ? 1 : i);
    return sum % 103;
}

LinearResult Encode(std::string_view text, int barHeight, bool hasCaption)
{
    if (text.empty())
        return {{}, kEmptyTextMessage};
    const std::vector<int> values = SymbolValues(text);
    if (values.empty())
        return {{}, kInvalidCharacterMessage};

    LinearSymbol symbol;
    symbol.barHeight = barHeight;
    for (int v : values)
        symbol.modules += Pattern(v);
    symbol.modules += Pattern(CheckValue(values));
    symbol.modules += StopPattern();
    const int d = int(values.size()) - 1;
    symbol.width = 11 * (d + 3) + 25;
    if (hasCaption) {
        const int cursor = 1 + int(symbol.modules.size());
        symbol.captions.push_back({std::string(text), (cursor + 20) / 2.0, barHeight + 15, true});
    }
    return {symbol, {}};
}

} // namespace codes::code128
