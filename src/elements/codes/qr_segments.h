#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "elements/codes/bit_stream.h"

namespace codes::qr {

// Segment modes, in the order that decides ties between equal costs.
enum class Mode : int { Byte = 0, Numeric = 1, Alphanumeric = 2, Kanji = 3 };

// Whether byte pairs may be read as Shift JIS Kanji. Only Shift JIS text may use Kanji mode: a
// scanner turns Kanji segments back into Shift JIS characters, so UTF-8 or GB18030 bytes that
// happen to fall in the same ranges would come out as other characters.
enum class KanjiMode { Off, ShiftJis };

struct Segment {
    Mode mode;
    int start;      // first byte
    int byteLength; // bytes covered (twice the character count for Kanji)
    int Characters() const { return mode == Mode::Kanji ? byteLength / 2 : byteLength; }
};

int CharClass(uint8_t byte);   // 1 digit, 2 other alphanumeric character, 0 anything else
int AlnumValue(uint8_t byte);  // 0-44 for the 45 alphanumeric characters, 0 otherwise
bool IsKanjiPair(uint8_t first, uint8_t second);

int ModeIndicator(Mode mode);
int CountWidth(Mode mode, int version);
int SegmentLimit(Mode mode, int version); // most characters one segment may hold

// The fewest bits that any `length` bytes can take in the version's group, terminator left out:
// digits, the densest mode, in one numeric segment. Data above a symbol's capacity by this count
// are refused without being segmented.
int64_t FewestBits(int64_t length, int version);

// The segmentation with the fewest bits for the given version group (dynamic programming over
// the four modes), and its bit count without the terminator.
struct Segmentation {
    std::vector<Segment> segments;
    int bits = 0;
};
Segmentation OptimalSegments(std::span<const uint8_t> data, int version, KanjiMode kanji);

// Writes mode indicators, counts, data and the four-bit terminator; returns the bit count.
int WriteSegments(BitStream& out, std::span<const uint8_t> data, const std::vector<Segment>& segments,
                  int version);

} // namespace codes::qr
