#pragma once

#include <string>
#include <vector>

namespace codes {

// Text printed with a linear symbol; (x, y) is the top-left corner of the text in picture pixels,
// or, for a centred caption, x is the centre of the text.
struct Caption {
    std::string text;
    double x = 0;
    int y = 0;
    bool centred = false;
};

// A linear bar code laid out one pixel per module: a white picture with the modules as vertical
// lines from row `barTop` down, `barHeight` long (guard modules `guardExtension` longer).
struct LinearSymbol {
    std::string modules; // '1' bar, '0' space
    std::string guards;  // '1' where the module is part of a longer guard pattern; empty if none
    int firstColumn = 12;
    int width = 0;       // picture width in pixels
    int barTop = 10;
    int barHeight = 60;
    int guardExtension = 0;
    std::vector<Caption> captions;

    bool empty() const { return modules.empty(); }
    bool IsGuard(size_t i) const { return i < guards.size() && guards[i] == '1'; }
    // Picture height: the bars and margins, and the caption line's height when there is one.
    int Height(int captionHeight) const
    {
        return captions.empty() ? barHeight + 20 : captionHeight + barHeight + 25;
    }
};

// The outcome of a linear encoder: a symbol, or an empty one with the message to show.
struct LinearResult {
    LinearSymbol symbol;
    std::string message;
    bool ok() const { return message.empty(); }
};

// Messages of the linear encoders.
inline constexpr const char* kInvalidCharacterMessage = "An Invalid Character Found in Bar Text";
inline constexpr const char* kEmptyTextMessage = "条码内容不能为空！";
inline constexpr const char* kEan13LengthMessage = "需输入12位数字";
inline constexpr const char* kEan8LengthMessage = "需输入7位数字";

} // namespace codes
