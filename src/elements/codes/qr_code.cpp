#include "elements/codes/qr_code.h"

#include "elements/codes/qr_mask_choice.h"
#include "elements/codes/qr_matrix.h"

namespace codes {

using namespace qr;

clsQRCode::clsQRCode() { field_.InitField(256, 285, 2); }

int clsQRCode::EncodeQRData(BitStream& out, std::span<const uint8_t> data, int version, bool dryRun,
                            KanjiMode kanji) const
{
    const Segmentation s = OptimalSegments(data, version, kanji);
    if (dryRun)
        return s.bits + 4;
    return WriteSegments(out, data, s.segments, version);
}

int clsQRCode::ChooseVersion(std::span<const uint8_t> data, Level level, KanjiMode kanji) const
{
    BitStream unused;
    for (int group = 0; group < 3; ++group) {
        const int last = GroupLastVersion(group);
        if (FewestBits(int64_t(data.size()), last) > qr::DataCodewords(last, level) * 8)
            continue; // not even digits would fit: no need to segment
        const int bits = EncodeQRData(unused, data, GroupFirstVersion(group), true, kanji);
        for (int v = GroupFirstVersion(group); v <= GroupLastVersion(group); ++v)
            if (qr::DataCodewords(v, level) * 8 >= bits - 4)
                return v;
    }
    return 0;
}

std::optional<std::vector<uint8_t>> clsQRCode::DataCodewords(std::span<const uint8_t> data, int version,
                                                             Level level, KanjiMode kanji) const
{
    const int capacityBits = qr::DataCodewords(version, level) * 8;
    if (FewestBits(int64_t(data.size()), version) > capacityBits)
        return std::nullopt;
    BitStream stream;
    // Count first, so that data far beyond the symbol's capacity are never written out.
    if (capacityBits < EncodeQRData(stream, data, version, true, kanji) - 4)
        return std::nullopt;
    EncodeQRData(stream, data, version, false, kanji);
    stream.Truncate(capacityBits); // a full symbol may cut the terminator short
    while (stream.size() % 8 != 0)
        stream.Append(0, 1);
    std::vector<uint8_t> codewords;
    for (int i = 0; i < stream.size(); i += 8) {
        int value = 0;
        for (int k = 0; k < 8; ++k)
            value = value << 1 | stream[i + k];
        codewords.push_back(uint8_t(value));
    }
    for (bool even = true; int(codewords.size()) < capacityBits / 8; even = !even)
        codewords.push_back(even ? 236 : 17);
    return codewords;
}

std::vector<uint8_t> clsQRCode::InterleavedCodewords(const std::vector<uint8_t>& dataCodewords, int version,
                                                     Level level)
{
    const int d = int(dataCodewords.size());
    const int blocks = BlockCount(version, level);
    const int ec = ECCodewordsPerBlock(version, level);
    const int longLength = (d + blocks - 1) / blocks;
    const int shortBlocks = d % blocks == 0 ? 0 : blocks - d % blocks;

    if (!reedSolomon_)
        reedSolomon_ = std::make_unique<clsReedSolomon>();
    reedSolomon_->InitGenerator(longLength, ec, &field_, 0, 0);

    // One generator serves both block lengths: a short block keeps a leading zero coefficient.
    std::vector<std::vector<uint8_t>> blockData(blocks), blockCheck(blocks);
    std::vector<int32_t> codeword(ec + longLength);
    for (int b = 0, next = 0; b < blocks; ++b) {
        const int length = b < shortBlocks ? longLength - 1 : longLength;
        std::fill(codeword.begin(), codeword.end(), 0);
        for (int j = 0; j < length; ++j) {
            const uint8_t value = dataCodewords[next++];
            blockData[b].push_back(value);
            codeword[ec + length - 1 - j] = value;
        }
        reedSolomon_->ComputeECC(codeword);
        for (int j = 0; j < ec; ++j)
            blockCheck[b].push_back(uint8_t(codeword[ec - 1 - j]));
    }

    std::vector<uint8_t> out;
    out.reserve(TotalCodewords(version));
    for (int j = 0; j < longLength; ++j)
        for (int b = 0; b < blocks; ++b)
            if (j < int(blockData[b].size()))
                out.push_back(blockData[b][j]);
    for (int j = 0; j < ec; ++j)
        for (int b = 0; b < blocks; ++b)
            out.push_back(blockCheck[b][j]);
    return out;
}

std::optional<QRSymbol> clsQRCode::MakeQRSymbol(std::span<const uint8_t> data, int version, int level,
                                                int mask, KanjiMode kanji)
{
    const Level l = level >= 1 && level <= 4 ? Level(level - 1) : M;
    if (version < 0)
        return std::nullopt;
    if (version == 0 || version > MaxVersion)
        version = ChooseVersion(data, l, kanji);
    if (version == 0)
        return std::nullopt;

    const auto dataCodewords = DataCodewords(data, version, l, kanji);
    if (!dataCodewords)
        return std::nullopt;
    BitStream bits;
    for (uint8_t c : InterleavedCodewords(*dataCodewords, version, l))
        bits.Append(c, 8);

    const ModuleMatrix functionTemplate = DrawFunctionPatterns(version);
    ModuleMatrix placed = PlaceCodewords(functionTemplate, bits);
    if (mask < 0 || mask > 7)
        mask = ChooseMask(functionTemplate, placed, version, l);
    ApplyMask(placed, mask);
    return QRSymbol{version, l, mask, ComposeSymbol(functionTemplate, placed, version, l, mask)};
}

} // namespace codes
