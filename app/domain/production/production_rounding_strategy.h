#pragma once
// How a computed dough quantity is brought to a batch step.

class ProductionRoundingStrategy {
public:
    virtual ~ProductionRoundingStrategy() = default;
    // The recommended quantity in kilograms for `quantityKg` and a batch of `stepKg`.
    virtual double recommend(double quantityKg, double stepKg) const = 0;
};

// The nearest whole multiple of the step, halves away from zero. A step of 0
// or below (a calibration not written by the import) leaves the quantity as it is.
class NearestStepRoundingStrategy final : public ProductionRoundingStrategy {
public:
    double recommend(double quantityKg, double stepKg) const override;

    static const NearestStepRoundingStrategy& shared();
};
