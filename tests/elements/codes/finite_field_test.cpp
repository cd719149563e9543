#include <gtest/gtest.h>

#include "elements/codes/finite_field.h"

using codes::clsFiniteField;

TEST(FiniteField, PrimeSevenTakesGeneratorThree)
{
    clsFiniteField f;
    ASSERT_TRUE(f.InitField(7, 0, 0));
    EXPECT_EQ(f.FieldGenerator(), 3);
    EXPECT_EQ(f.FieldPolynomial(), 7);
    const int logs[7] = {0, 0, 2, 1, 4, 5, 3};
    const int exps[6] = {1, 3, 2, 6, 4, 5};
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(f.LogTable[i], logs[i]) << i;
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(f.ExpTable[i], exps[i]) << i;
}

TEST(FiniteField, SixteenWithPolynomial19)
{
    clsFiniteField f;
    ASSERT_TRUE(f.InitField(16, 19, 0));
    EXPECT_EQ(f.FieldGenerator(), 2);
    EXPECT_EQ(f.FieldExp(-3), 15);
    EXPECT_EQ(f.FieldExp(15), 1);
    EXPECT_EQ(f.FieldInverseDirect(5), 0);  // not offered in power-of-two fields
    EXPECT_EQ(f.FieldDivideDirect(5, 3), 0);
}

TEST(FiniteField, QrFieldIsGeneratedByTwo)
{
    clsFiniteField f;
    ASSERT_TRUE(f.InitField(256, 285, 0));
    EXPECT_EQ(f.FieldGenerator(), 2);
    // alpha^8 = x^4 + x^3 + x^2 + 1 = 29 under x^8 + x^4 + x^3 + x^2 + 1.
    EXPECT_EQ(f.FieldExp(8), 29);
    EXPECT_EQ(f.FieldLog(29), 8);
    for (int a = 1; a < 256; ++a) {
        EXPECT_EQ(f.FieldMultiply(a, f.FieldInverse(a)), 1) << a;
        for (int b : {1, 2, 3, 77, 200, 255})
            EXPECT_EQ(f.FieldMultiply(a, b), f.FieldMultiplyDirect(a, b)) << a << "*" << b;
    }
}

TEST(FiniteField, SetUpLimits)
{
    clsFiniteField f;
    EXPECT_TRUE(f.InitField(2, 0, 0));
    EXPECT_EQ(f.FieldPolynomial(), 2);
    EXPECT_EQ(f.FieldGenerator(), 1);
    EXPECT_FALSE(f.InitField(1, 0, 0));
    EXPECT_FALSE(f.InitField(16385, 0, 0));
    EXPECT_FALSE(f.InitField(16, 0, 0));
    EXPECT_EQ(f.FieldSize(), 2); // a refused set-up changes nothing
    EXPECT_TRUE(f.InitField(15, 0, 0)); // no primality test is made
    EXPECT_EQ(f.FieldGenerator(), 2);
}

TEST(FiniteField, ZeroOperands)
{
    clsFiniteField f;
    f.InitField(256, 285, 0);
    EXPECT_EQ(f.FieldMultiply(0, 7), 0);
    EXPECT_EQ(f.FieldMultiply(7, 0), 0);
    EXPECT_EQ(f.FieldDivide(0, 7), 0);
    EXPECT_EQ(f.FieldDivide(7, 0), 0);
    EXPECT_EQ(f.FieldInverse(0), 0);
}

TEST(FiniteField, PrimeFieldDirectAndTableAgree)
{
    clsFiniteField f;
    f.InitField(7, 0, 0);
    for (int a = 0; a < 7; ++a) {
        EXPECT_EQ(f.FieldInverseDirect(a), f.FieldInverse(a)) << a;
        for (int b = 0; b < 7; ++b) {
            EXPECT_EQ(f.FieldDivideDirect(a, b), f.FieldDivide(a, b)) << a << "/" << b;
            EXPECT_EQ(f.FieldMultiplyDirect(a, b), (a * b) % 7);
            EXPECT_EQ(f.FieldAdd(a, b), (a + b) % 7);
            EXPECT_EQ(f.FieldSubtract(a, b), (a - b + 7) % 7);
        }
        EXPECT_EQ(f.FieldNegate(a), (7 - a) % 7);
    }
}
