#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>

#include "elements/codes/bit_stream.h"
#include "elements/codes/finite_field.h"
#include "elements/codes/module_matrix.h"
#include "elements/codes/qr_segments.h"
#include "elements/codes/qr_tables.h"
#include "elements/codes/reed_solomon.h"

namespace codes {

// A finished QR Code symbol: n x n modules, 1 dark and 0 light, without quiet zone.
struct QRSymbol {
    int version = 0;
    qr::Level level = qr::M;
    int mask = 0;
    ModuleMatrix modules;
};

// QR Code model 2 encoder, versions 1-40, levels L, M, Q, H.
class clsQRCode {
public:
    clsQRCode();

    // version: 1-40 fixes it, 0 or above 40 takes the smallest that holds the data, below 0 fails.
    // level: 1 L, 2 M, 3 Q, 4 H, anything else M. mask: 0-7, anything else the pattern with the
    // lowest penalty. Empty when the data fit no version (or not the given one).
    std::optional<QRSymbol> MakeQRSymbol(std::span<const uint8_t> data, int version, int level, int mask,
                                         qr::KanjiMode kanji = qr::KanjiMode::Off);

    // Bit count of the data for the version's group, terminator included.
    int EncodeQRData(BitStream& out, std::span<const uint8_t> data, int version, bool dryRun,
                     qr::KanjiMode kanji) const;

    // Data codewords padded to the symbol's capacity (before blocking and check codewords).
    std::optional<std::vector<uint8_t>> DataCodewords(std::span<const uint8_t> data, int version,
                                                      qr::Level level, qr::KanjiMode kanji) const;

    // Data and check codewords interleaved as they are placed in the symbol.
    std::vector<uint8_t> InterleavedCodewords(const std::vector<uint8_t>& dataCodewords, int version,
                                              qr::Level level);

    // The version chosen for the data at the level: the smallest that holds it, or 0.
    int ChooseVersion(std::span<const uint8_t> data, qr::Level level, qr::KanjiMode kanji) const;

private:
    clsFiniteField field_;
    std::unique_ptr<clsReedSolomon> reedSolomon_;
};

} // namespace codes
