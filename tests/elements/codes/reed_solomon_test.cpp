#include <gtest/gtest.h>

#include <vector>

#include "elements/codes/reed_solomon.h"

using codes::clsFiniteField;
using codes::clsReedSolomon;

namespace {

clsFiniteField QrField()
{
    clsFiniteField f;
    f.InitField(256, 285, 0);
    return f;
}

int Evaluate(const clsFiniteField& f, const std::vector<int32_t>& poly, int32_t x)
{
    int32_t sum = 0;
    for (int i = int(poly.size()) - 1; i >= 0; --i)
        sum = f.FieldAdd(f.FieldMultiply(sum, x), poly[i]);
    return sum;
}

} // namespace

TEST(ReedSolomon, SevenCheckSymbolGeneratorOfQrCode)
{
    const clsFiniteField f = QrField();
    clsReedSolomon rs;
    ASSERT_TRUE(rs.InitGenerator(19, 7, &f, 0, 0));
    const int expected[] = {117, 68, 11, 164, 154, 122, 127, 1, 0};
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(rs.GeneratorCoefficient(i), expected[i]) << i;
    EXPECT_EQ(rs.Generator(), 2);
}

TEST(ReedSolomon, PrimeFieldGenerator)
{
    clsFiniteField f;
    f.InitField(7, 0, 0);
    clsReedSolomon rs;
    ASSERT_TRUE(rs.InitGenerator(3, 3, &f, 5, 1));
    EXPECT_EQ(rs.GeneratorCoefficient(0), 6);
    EXPECT_EQ(rs.GeneratorCoefficient(1), 4);
    EXPECT_EQ(rs.GeneratorCoefficient(2), 6);
    EXPECT_EQ(rs.GeneratorCoefficient(3), 1);
}

TEST(ReedSolomon, InitLimits)
{
    const clsFiniteField f = QrField();
    clsReedSolomon rs;
    EXPECT_FALSE(rs.InitGenerator(10, 10, nullptr, 0, 0)); // no field yet
    EXPECT_TRUE(rs.InitGenerator(1000, 24, &f, 0, 0));
    EXPECT_FALSE(rs.InitGenerator(1000, 25, &f, 0, 0));
    EXPECT_FALSE(rs.InitGenerator(0, 10, &f, 0, 0));
    EXPECT_FALSE(rs.InitGenerator(10, 0, &f, 0, 0));
    EXPECT_FALSE(rs.InitGenerator(10, 10, &f, 0, -1));
    EXPECT_EQ(rs.DataLength(), 1000); // refused calls keep the last set-up
    EXPECT_EQ(rs.ECLength(), 24);
    EXPECT_TRUE(rs.InitGenerator(5, 5, nullptr, 0, 0)); // keeps the stored field
}

// The version 1-M symbol of "01234567" worked through in ISO/IEC 18004.
TEST(ReedSolomon, StandardExampleCheckCodewords)
{
    const clsFiniteField f = QrField();
    clsReedSolomon rs;
    ASSERT_TRUE(rs.InitGenerator(16, 10, &f, 0, 0));
    const int data[16] = {16, 32, 12, 86, 97, 128, 236, 17, 236, 17, 236, 17, 236, 17, 236, 17};
    std::vector<int32_t> codeword(26, 0);
    for (int j = 0; j < 16; ++j)
        codeword[10 + 15 - j] = data[j];
    rs.ComputeECC(codeword);
    const int check[10] = {165, 36, 212, 193, 237, 54, 199, 135, 44, 85};
    for (int j = 0; j < 10; ++j)
        EXPECT_EQ(codeword[9 - j], check[j]) << j;
}

TEST(ReedSolomon, CodewordVanishesAtEveryRoot)
{
    struct Case { int size, polynomial, generator, first, k, r; };
    const Case cases[] = {{256, 285, 0, 0, 20, 12}, {256, 285, 0, 3, 9, 8}, {7, 0, 5, 1, 3, 3}, {929, 0, 3, 1, 30, 16}};
    for (const Case& c : cases) {
        clsFiniteField f;
        ASSERT_TRUE(f.InitField(c.size, c.polynomial, 0));
        clsReedSolomon rs;
        ASSERT_TRUE(rs.InitGenerator(c.k, c.r, &f, c.generator, c.first));
        std::vector<int32_t> codeword(c.k + c.r, 0);
        for (int i = 0; i < c.k; ++i)
            codeword[c.r + i] = (i * 37 + 11) % c.size;
        const std::vector<int32_t> data(codeword.begin() + c.r, codeword.end());
        rs.ComputeECC(codeword);
        EXPECT_EQ(std::vector<int32_t>(codeword.begin() + c.r, codeword.end()), data);
        const int beta = rs.Generator();
        int root = 1;
        for (int e = 0; e < c.first; ++e)
            root = f.FieldMultiply(root, beta);
        for (int j = 0; j < c.r; ++j, root = f.FieldMultiply(root, beta))
            EXPECT_EQ(Evaluate(f, codeword, root), 0) << "q " << c.size << " root " << j;
    }
}
