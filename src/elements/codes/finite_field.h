#pragma once

#include <array>
#include <cstdint>

namespace codes {

// Arithmetic in GF(q) for a prime q or a power of two q, q <= 16384. Products, quotients and
// inverses go through log/exp tables of a primitive element; the *Direct variants need no tables.
class clsFiniteField {
public:
    static constexpr int MaxSize = 16384;

    // Sets the field up; a generator of 0 takes the smallest primitive element. False leaves the
    // field as it was (q outside 2..16384, or a power of two without a polynomial).
    bool InitField(int32_t size, int32_t polynomial, int32_t generator);

    int32_t FieldSize() const { return size_; }
    int32_t FieldPolynomial() const { return polynomial_; }
    int32_t FieldGenerator() const { return generator_; }
    int32_t FindPrimitiveElement() const;

    int32_t FieldAdd(int32_t a, int32_t b) const;
    int32_t FieldNegate(int32_t a) const;
    int32_t FieldSubtract(int32_t a, int32_t b) const;
    int32_t FieldMultiply(int32_t a, int32_t b) const;
    int32_t FieldMultiplyDirect(int32_t a, int32_t b) const;
    int32_t FieldInverse(int32_t a) const;
    int32_t FieldInverseDirect(int32_t a) const;
    int32_t FieldDivide(int32_t a, int32_t b) const;
    int32_t FieldDivideDirect(int32_t a, int32_t b) const;
    int32_t FieldLog(int32_t a) const { return LogTable[a]; }
    int32_t FieldExp(int32_t i) const;

    std::array<int16_t, MaxSize> LogTable{};
    std::array<int16_t, MaxSize> ExpTable{};

private:
    bool IsPowerOfTwo() const { return (size_ & (size_ - 1)) == 0; }
    int32_t PrimeInverse(int32_t a) const;
    void FillTables(int32_t generator);

    int32_t size_ = 0;
    int32_t polynomial_ = 0;
    int32_t generator_ = 0;
};

} // namespace codes
