/*
 * Checks money kept as double: rounding to cents, comparison within half a cent, and the largest
 * amount accepted. The cases are mostly sums whose binary result is slightly off, or values just
 * beside a limit.
 */
#include "core/format/money.h"

#include <gtest/gtest.h>
#include <cmath>
#include <limits>

namespace {
struct RoundCase {
    double amount;
    // The expected amount after rounding, such as 1260.45, and not a count of cents.
    double cents;
};
struct CompareCase {
    double a;
    double b;
    int expected;
};
}  // namespace

TEST(Money, RoundsSumsOfBinaryFractionsToTheirCentsHalvesAwayFromZero) {
    const RoundCase cases[] = {
        {1250.35 + 10.10, 1260.45},                                               // 1260.4499999999998
        {0.1 + 0.2, 0.3},           {0.1 + 0.2 - 0.3, 0.0}, {2.5 / 100.0, 0.03},  // half a cent goes up
        {-2.5 / 100.0, -0.03},      {-1500.004, -1500.0},   {23500.0, 23500.0},
    };
    for (const RoundCase& c : cases) {
        SCOPED_TRACE(c.amount);
        // Compared without tolerance: 0.1 + 0.2 has to become the very double written as 0.3. The
        // next line checks the same value as whole cents, here 30.
        EXPECT_EQ(Money::roundToCents(c.amount), c.cents);
        EXPECT_EQ(Money::toCents(c.amount), qint64(std::llround(c.cents * 100.0)));
    }
}

TEST(Money, ComparesWithinHalfACent) {
    // A difference of 0.004 counts as equal and one of 0.006 does not. The sign of the result
    // tells which side is larger.
    const CompareCase cases[] = {
        {0.1 + 0.2, 0.3, 0}, {100.004, 100.0, 0}, {100.006, 100.0, 1},
        {99.994, 100.0, -1}, {-0.004, 0.0, 0},    {1260.45, 1250.35 + 10.10, 0},
    };
    for (const CompareCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.a << " vs " << c.b);
        EXPECT_EQ(Money::compare(c.a, c.b), c.expected);
        EXPECT_EQ(Money::same(c.a, c.b), c.expected == 0);
    }
    EXPECT_TRUE(Money::isZero(0.1 + 0.2 - 0.3));
    EXPECT_FALSE(Money::isZero(0.01));
}

TEST(Money, RefusesAmountsAboveTheLargestAndSaysSo) {
    // The limit applies to the size after rounding, whatever the sign: 999999999.994 rounds to .99
    // and passes, while .995 would become 1,000,000,000.00. NaN needs care, because a plain
    // "greater than" is false for it and would let it through.
    const struct {
        double amount;
        bool above;
    } cases[] = {
        {0.0, false},
        {999999999.99, false},
        {999999999.994, false},
        {-999999999.99, false},
        {999999999.995, true},
        {1000000000.0, true},
        {99999999999999.99, true},
        {-1.0e14, true},
        {std::nan(""), true},
        {std::numeric_limits<double>::infinity(), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.amount);
        EXPECT_EQ(Money::isAboveMax(c.amount), c.above);
    }
    EXPECT_EQ(Money::aboveMaxMessage(QStringLiteral("₡")),
              QStringLiteral("El monto no puede ser mayor a ₡999,999,999.99."));
}
