#pragma once

#include <cstdint>
#include <vector>

namespace codes::qr {

// Error-correction levels in the order of the symbol tables.
enum Level : int { L = 0, M = 1, Q = 2, H = 3 };

constexpr int MinVersion = 1;
constexpr int MaxVersion = 40;

int BlockCount(int version, Level level);
int ECCodewordsPerBlock(int version, Level level);

int SymbolSize(int version);             // modules per side, 4v + 17
int AlignmentPositionCount(int version); // centre coordinates per axis
int AlignmentStep(int version);          // spacing of the centres; 255 where there is only one gap
std::vector<int> AlignmentCentres(int version);
int DataModuleCount(int version);        // modules left for codewords and remainder bits
int TotalCodewords(int version);
int DataCodewords(int version, Level level);

// Character-count field widths and segment limits depend on the version group (1-9, 10-26, 27-40).
int VersionGroup(int version); // 0, 1 or 2
int GroupFirstVersion(int group);
int GroupLastVersion(int group);

// Level indicator bits of the format information: L 01, M 00, Q 11, H 10.
int LevelIndicator(Level level);

} // namespace codes::qr
