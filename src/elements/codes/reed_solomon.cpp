#include "elements/codes/reed_solomon.h"

namespace codes {

bool clsReedSolomon::InitGenerator(int32_t dataLength, int32_t ecLength, const clsFiniteField* field,
                                   int32_t generator, int32_t firstRoot)
{
    if (dataLength + ecLength > MaxBlock || dataLength < 1 || ecLength < 1 || firstRoot < 0)
        return false;
    if (field)
        field_ = field;
    if (!field_)
        return false;
    int32_t beta = generator != 0 ? generator : generator_;
    if (beta == 0)
        beta = field_->FieldGenerator();
    if (beta == 0)
        return false;

    dataLength_ = dataLength;
    ecLength_ = ecLength;
    generator_ = beta;
    firstRoot_ = firstRoot;

    const clsFiniteField& f = *field_;
    int32_t power = 1, base = beta;
    for (int32_t e = firstRoot; e > 0; e >>= 1) {
        if (e & 1)
            power = f.FieldMultiply(power, base);
        base = f.FieldMultiply(base, base);
    }
    int32_t t = f.FieldNegate(power);

    GeneratorPoly.fill(0);
    GeneratorPoly[0] = t;
    GeneratorPoly[1] = 1;
    for (int32_t i = 2; i <= ecLength; ++i) {
        t = f.FieldMultiply(t, beta);
        GeneratorPoly[i] = 1;
        for (int32_t j = i - 1; j >= 1; --j)
            GeneratorPoly[j] = f.FieldAdd(GeneratorPoly[j - 1], f.FieldMultiply(t, GeneratorPoly[j]));
        GeneratorPoly[0] = f.FieldMultiply(t, GeneratorPoly[0]);
    }
    return true;
}

void clsReedSolomon::ComputeECC(std::span<int32_t> codeword) const
{
    const clsFiniteField& f = *field_;
    const int32_t r = ecLength_, k = dataLength_;
    work_.fill(0);
    for (int32_t i = r; i < r + k; ++i)
        work_[i] = codeword[i];
    for (int32_t i = k - 1; i >= 0; --i) {
        const int32_t factor = work_[r + i];
        for (int32_t j = 0; j < r; ++j)
            work_[i + j] = f.FieldSubtract(work_[i + j], f.FieldMultiply(factor, GeneratorPoly[j]));
    }
    for (int32_t j = 0; j < r; ++j)
        codeword[j] = f.FieldNegate(work_[j]);
}

} // namespace codes
