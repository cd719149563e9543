#pragma once

#include <cstdint>
#include <vector>

namespace codes {

// A growing sequence of bits, written most significant bit first.
class BitStream {
public:
    void Append(uint32_t value, int count)
    {
        for (int k = count - 1; k >= 0; --k)
            bits_.push_back(static_cast<uint8_t>((value >> k) & 1));
    }
    int size() const { return static_cast<int>(bits_.size()); }
    uint8_t operator[](int i) const { return bits_[i]; }
    void Truncate(int count) { if (count < size()) bits_.resize(count); }
    const std::vector<uint8_t>& bits() const { return bits_; }

private:
    std::vector<uint8_t> bits_;
};

} // namespace codes
