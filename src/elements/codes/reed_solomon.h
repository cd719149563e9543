#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "elements/codes/finite_field.h"

namespace codes {

// Systematic Reed-Solomon encoder over a clsFiniteField. The generator polynomial has the roots
// beta^b ... beta^(b+r-1). Codeword arrays are indexed by degree: data at r..r+k-1 (the first data
// symbol at r+k-1), check symbols at 0..r-1 (the first at r-1).
class clsReedSolomon {
public:
    static constexpr int MaxBlock = 1024;

    const clsFiniteField* Field() const { return field_; }
    void SetField(const clsFiniteField* field) { field_ = field; }
    int32_t Generator() const { return generator_; }
    void SetGenerator(int32_t generator) { generator_ = generator; }
    int32_t DataLength() const { return dataLength_; }
    int32_t ECLength() const { return ecLength_; }
    int32_t FirstRoot() const { return firstRoot_; }
    int32_t GeneratorCoefficient(int degree) const { return GeneratorPoly[degree]; }

    // Builds g(x); a null field keeps the stored one, a generator of 0 the stored or the field's.
    bool InitGenerator(int32_t dataLength, int32_t ecLength, const clsFiniteField* field,
                       int32_t generator, int32_t firstRoot);

    // Writes the check symbols of the block at indexes 0..r-1; the data symbols stay unchanged.
    void ComputeECC(std::span<int32_t> codeword) const;

    std::array<int32_t, MaxBlock> GeneratorPoly{};

private:
    const clsFiniteField* field_ = nullptr;
    int32_t dataLength_ = 0;
    int32_t ecLength_ = 0;
    int32_t generator_ = 0;
    int32_t firstRoot_ = 0;
    mutable std::array<int32_t, MaxBlock> work_{};
};

} // namespace codes
