#include "elements/codes/finite_field.h"

#include <cmath>
#include <vector>

namespace codes {

bool clsFiniteField::InitField(int32_t size, int32_t polynomial, int32_t generator)
{
    if (size < 2 || size > MaxSize)
        return false;
    if (size == 2) {
        size_ = 2;
        polynomial_ = 2;
        generator_ = 1;
        ExpTable[0] = ExpTable[1] = 1;
        return true;
    }
    const bool powerOfTwo = (size & (size - 1)) == 0;
    if (powerOfTwo && polynomial == 0)
        return false;
    size_ = size;
    polynomial_ = powerOfTwo ? polynomial : size;
    FillTables(generator == 0 ? FindPrimitiveElement() : generator);
    return true;
}

void clsFiniteField::FillTables(int32_t generator)
{
    generator_ = generator;
    LogTable[generator] = 1;
    ExpTable[0] = 1;
    ExpTable[size_ - 1] = 1;
    ExpTable[1] = static_cast<int16_t>(generator);
    int32_t x = generator;
    for (int32_t i = 2; i <= size_ - 2; ++i) {
        x = FieldMultiplyDirect(x, generator);
        LogTable[x] = static_cast<int16_t>(i);
        ExpTable[i] = static_cast<int16_t>(x);
    }
}

int32_t clsFiniteField::FindPrimitiveElement() const
{
    // Distinct prime factors p of q-1, kept as the exponents (q-1)/p.
    const int32_t order = size_ - 1;
    std::vector<int32_t> exponents;
    int32_t rest = order;
    if (rest % 2 == 0) {
        exponents.push_back(order / 2);
        while (rest % 2 == 0)
            rest /= 2;
    }
    for (int32_t d = 3; d <= std::lround(std::sqrt(double(rest))) + 2; d += 2) {
        if (rest % d != 0)
            continue;
        exponents.push_back(order / d);
        while (rest % d == 0)
            rest /= d;
    }
    if (rest > 1)
        exponents.push_back(order / rest);

    for (int32_t g = 2; g <= size_ - 1; ++g) {
        std::array<int32_t, 14> squares{};
        squares[0] = g;
        for (size_t k = 1; k < squares.size(); ++k)
            squares[k] = FieldMultiplyDirect(squares[k - 1], squares[k - 1]);
        bool primitive = true;
        for (int32_t e : exponents) {
            int32_t power = 1;
            for (size_t k = 0; k < squares.size(); ++k)
                if (e & (1 << k))
                    power = FieldMultiplyDirect(power, squares[k]);
            if (power == 1) {
                primitive = false;
                break;
            }
        }
        if (primitive)
            return g;
    }
    return 0;
}

int32_t clsFiniteField::FieldAdd(int32_t a, int32_t b) const
{
    if (IsPowerOfTwo())
        return a ^ b;
    const int32_t sum = a + b;
    return sum >= size_ ? sum - size_ : sum;
}

int32_t clsFiniteField::FieldNegate(int32_t a) const
{
    if (IsPowerOfTwo() || a == 0)
        return a;
    return size_ - a;
}

int32_t clsFiniteField::FieldSubtract(int32_t a, int32_t b) const
{
    if (IsPowerOfTwo())
        return a ^ b;
    const int32_t difference = a - b;
    return difference < 0 ? difference + size_ : difference;
}

int32_t clsFiniteField::FieldMultiply(int32_t a, int32_t b) const
{
    if (a == 0 || b == 0)
        return 0;
    int32_t s = LogTable[a] + LogTable[b];
    if (s >= size_ - 1)
        s -= size_ - 1;
    return ExpTable[s];
}

int32_t clsFiniteField::FieldMultiplyDirect(int32_t a, int32_t b) const
{
    if (a == 0 || b == 0)
        return 0;
    if (size_ == 2)
        return 1;
    if (!IsPowerOfTwo())
        return int32_t((int64_t(a) * b) % size_);
    int32_t result = 0;
    for (int32_t mask = 1;; mask <<= 1) {
        if (b & mask) {
            b &= ~mask;
            result ^= a;
        }
        if (b == 0)
            return result;
        a <<= 1;
        if (a & size_)
            a = (a ^ polynomial_) & (size_ - 1);
    }
}

int32_t clsFiniteField::FieldInverse(int32_t a) const
{
    if (a == 0)
        return 0;
    return ExpTable[(size_ - 1) - LogTable[a]];
}

int32_t clsFiniteField::PrimeInverse(int32_t a) const
{
    // Extended Euclid on (q, a); the coefficient of a that reaches gcd 1 is the inverse.
    int64_t r0 = size_, r1 = a, c0 = 0, c1 = 1;
    while (r1 != 0) {
        const int64_t t = r0 / r1;
        const int64_t rho = r0 - t * r1;
        const int64_t c = c0 - t * c1;
        if (rho == 0)
            break;
        r0 = r1;
        r1 = rho;
        c0 = c1;
        c1 = c;
    }
    return int32_t(c1);
}

int32_t clsFiniteField::FieldInverseDirect(int32_t a) const
{
    if (a == 0)
        return 0;
    if (size_ == 2)
        return 1;
    if (IsPowerOfTwo())
        return 0;
    int32_t inverse = PrimeInverse(a) % size_;
    return inverse < 0 ? inverse + size_ : inverse;
}

int32_t clsFiniteField::FieldDivide(int32_t a, int32_t b) const
{
    if (a == 0 || b == 0)
        return 0;
    int32_t d = LogTable[a] - LogTable[b];
    if (d < 0)
        d += size_ - 1;
    return ExpTable[d];
}

int32_t clsFiniteField::FieldDivideDirect(int32_t a, int32_t b) const
{
    if (a == 0 || b == 0)
        return 0;
    if (size_ == 2)
        return 1;
    if (IsPowerOfTwo())
        return 0;
    int64_t quotient = (int64_t(a) * PrimeInverse(b)) % size_;
    return int32_t(quotient < 0 ? quotient + size_ : quotient);
}

int32_t clsFiniteField::FieldExp(int32_t i) const
{
    int32_t k = i % (size_ - 1);
    if (k < 0)
        k += size_ - 1;
    return ExpTable[k];
}

} // namespace codes
