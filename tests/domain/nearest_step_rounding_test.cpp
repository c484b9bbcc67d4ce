#include "domain/production/production_rounding_strategy.h"

#include <gtest/gtest.h>

namespace {

struct RoundingCase {
    double quantity;
    double step;
    double expected;
};

TEST(NearestStepRounding, BringsTheQuantityToTheNearestStepHalvesAwayFromZero) {
    const RoundingCase cases[] = {
        {2.825, 0.5, 3.0},                                          // quotient 5.65
        {1.25, 0.5, 1.5},                                           // a half goes up
        {1.24, 0.5, 1.0},     {0.75, 0.5, 1.0},                     // 1.5 steps
        {-1.25, 0.5, -1.5},                                         // away from zero below zero too
        {-1.24, 0.5, -1.0},   {0.0, 0.5, 0.0},  {10.0, 4.0, 12.0},  // 2.5 steps
        {2.825, 0.0, 2.825},                                        // no step: unchanged
        {2.825, -1.0, 2.825},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(NearestStepRoundingStrategy::shared().recommend(c.quantity, c.step), c.expected)
            << c.quantity << " kg at a step of " << c.step;
}

TEST(NearestStepRounding, LeavesTheFloatingPointProductUnrounded) {
    // Stored orders carry this value; rounding it again would change them.
    EXPECT_EQ(NearestStepRoundingStrategy::shared().recommend(0.7, 0.1), 7 * 0.1);
    EXPECT_EQ(NearestStepRoundingStrategy::shared().recommend(0.7, 0.1), 0.7000000000000001);
}

}  // namespace
