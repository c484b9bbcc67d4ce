#include "domain/production/production_rounding_strategy.h"

#include <cmath>

double NearestStepRoundingStrategy::recommend(double quantityKg, double stepKg) const {
    if (stepKg <= 0) return quantityKg;
    // std::round takes halves away from zero and, unlike a cast to a 64-bit
    // integer, stays defined for absurd quotients. The product is left as it
    // falls (7 steps of 0.1 are 0.7000000000000001), as stored orders expect.
    return std::round(quantityKg / stepKg) * stepKg;
}

const NearestStepRoundingStrategy& NearestStepRoundingStrategy::shared() {
    static const NearestStepRoundingStrategy instance;
    return instance;
}
