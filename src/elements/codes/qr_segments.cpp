#include "elements/codes/qr_segments.h"

#include <array>
#include <cstring>

#include "elements/codes/qr_tables.h"

namespace codes::qr {

namespace {

constexpr int kModes = 4;
constexpr int kUnreachable = 1 << 29; // far above any real cost; adding to it cannot overflow

constexpr std::array<std::array<int, 3>, kModes> kCountWidths{{
    {8, 16, 16}, // byte
    {10, 12, 14}, // numeric
    {9, 11, 13}, // alphanumeric
    {8, 10, 12}, // Kanji
}};

constexpr char kAlphanumeric[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ $%*+-./:";

// Bits of one more character, given the character count of the segment so far.
int ContinueCost(Mode mode, int countSoFar)
{
    switch (mode) {
    case Mode::Byte: return 8;
    case Mode::Numeric: return 3 + (countSoFar % 3 == 0 ? 1 : 0);
    case Mode::Alphanumeric: return 5 + (countSoFar % 2 == 0 ? 1 : 0);
    case Mode::Kanji: return 13;
    }
    return 0;
}

int StartCost(Mode mode, int version)
{
    static constexpr int firstCharacter[kModes] = {8, 4, 6, 13};
    return 4 + CountWidth(mode, version) + firstCharacter[int(mode)];
}

bool Admits(Mode mode, std::span<const uint8_t> data, int p, KanjiMode kanji)
{
    switch (mode) {
    case Mode::Byte: return true;
    case Mode::Numeric: return CharClass(data[p]) == 1;
    case Mode::Alphanumeric: return CharClass(data[p]) != 0;
    case Mode::Kanji: return kanji == KanjiMode::ShiftJis && p >= 1 && IsKanjiPair(data[p - 1], data[p]);
    }
    return false;
}

struct State {
    int cost = kUnreachable;
    int count = 0;
    int previous = -1; // mode of the entry this one follows; -1 at the start
};

} // namespace

int CharClass(uint8_t byte)
{
    if (byte >= '0' && byte <= '9')
        return 1;
    if ((byte >= 'A' && byte <= 'Z') || (byte != 0 && std::strchr(" $%*+-./:", byte)))
        return 2;
    return 0;
}

int AlnumValue(uint8_t byte)
{
    if (byte == 0)
        return 0;
    const char* at = std::strchr(kAlphanumeric, byte);
    return at ? int(at - kAlphanumeric) : 0;
}

bool IsKanjiPair(uint8_t first, uint8_t second)
{
    if (second < 0x40)
        return false;
    return (first >= 0x81 && first <= 0x9F) || (first >= 0xE0 && first <= 0xEA) ||
           (first == 0xEB && second < 0xC0);
}

int ModeIndicator(Mode mode)
{
    static constexpr int indicators[kModes] = {0b0100, 0b0001, 0b0010, 0b1000};
    return indicators[int(mode)];
}

int CountWidth(Mode mode, int version) { return kCountWidths[int(mode)][VersionGroup(version)]; }

int SegmentLimit(Mode mode, int version) { return (1 << CountWidth(mode, version)) - 1; }

int64_t FewestBits(int64_t length, int version)
{
    static constexpr int lastGroup[3] = {0, 4, 7}; // bits of a final group of 0, 1 or 2 digits
    if (length <= 0)
        return 0; // no segment at all
    return 4 + CountWidth(Mode::Numeric, version) + 10 * (length / 3) + lastGroup[length % 3];
}

Segmentation OptimalSegments(std::span<const uint8_t> data, int version, KanjiMode kanji)
{
    const int length = int(data.size());
    if (length == 0)
        return {};

    std::vector<std::array<State, kModes>> table(length);
    for (int p = 0; p < length; ++p) {
        for (int m = 0; m < kModes; ++m) {
            const Mode mode = Mode(m);
            if (!Admits(mode, data, p, kanji))
                continue;
            State& best = table[p][m];
            const int back = mode == Mode::Kanji ? 2 : 1;
            if (p - back < 0) {
                best = {StartCost(mode, version), 1, -1};
                continue;
            }
            for (int pm = 0; pm < kModes; ++pm) {
                const State& before = table[p - back][pm];
                State candidate;
                if (pm == m && before.count < SegmentLimit(mode, version))
                    candidate = {before.cost + ContinueCost(mode, before.count), before.count + 1, pm};
                else
                    candidate = {before.cost + StartCost(mode, version), 1, pm};
                if (candidate.cost < best.cost)
                    best = candidate;
            }
        }
    }

    int mode = 0;
    for (int m = 1; m < kModes; ++m)
        if (table[length - 1][m].cost < table[length - 1][mode].cost)
            mode = m;
    Segmentation result;
    result.bits = table[length - 1][mode].cost;

    // Walk back, giving every byte its mode.
    std::vector<Mode> modes(length);
    for (int p = length - 1; p >= 0;) {
        const int previous = table[p][mode].previous;
        modes[p] = Mode(mode);
        if (Mode(mode) == Mode::Kanji) {
            modes[p - 1] = Mode::Kanji;
            p -= 2;
        } else {
            p -= 1;
        }
        mode = previous;
    }

    // Cut into runs of one mode, each at most the mode's limit.
    for (int start = 0; start < length;) {
        const Mode runMode = modes[start];
        const int step = runMode == Mode::Kanji ? 2 : 1;
        const int maxBytes = SegmentLimit(runMode, version) * step;
        int end = start;
        while (end < length && modes[end] == runMode && end - start < maxBytes)
            end += step;
        result.segments.push_back({runMode, start, end - start});
        start = end;
    }
    return result;
}

int WriteSegments(BitStream& out, std::span<const uint8_t> data, const std::vector<Segment>& segments,
                  int version)
{
    const int begin = out.size();
    for (const Segment& s : segments) {
        out.Append(ModeIndicator(s.mode), 4);
        out.Append(s.Characters(), CountWidth(s.mode, version));
        const uint8_t* bytes = data.data() + s.start;
        int i = 0;
        switch (s.mode) {
        case Mode::Numeric:
            for (; i + 3 <= s.byteLength; i += 3)
                out.Append((bytes[i] & 15) * 100 + (bytes[i + 1] & 15) * 10 + (bytes[i + 2] & 15), 10);
            if (s.byteLength - i == 2)
                out.Append((bytes[i] & 15) * 10 + (bytes[i + 1] & 15), 7);
            else if (s.byteLength - i == 1)
                out.Append(bytes[i] & 15, 4);
            break;
        case Mode::Alphanumeric:
            for (; i + 2 <= s.byteLength; i += 2)
                out.Append(45 * AlnumValue(bytes[i]) + AlnumValue(bytes[i + 1]), 11);
            if (i < s.byteLength)
                out.Append(AlnumValue(bytes[i]), 6);
            break;
        case Mode::Byte:
            for (; i < s.byteLength; ++i)
                out.Append(bytes[i], 8);
            break;
        case Mode::Kanji:
            for (; i < s.byteLength; i += 2) {
                const int first = bytes[i];
                const int c = first <= 0x9F ? first - 0x81 : first - 0xC1;
                out.Append(c * 0xC0 + (bytes[i + 1] - 0x40), 13);
            }
            break;
        }
    }
    out.Append(0, 4);
    return out.size() - begin;
}

} // namespace codes::qr
