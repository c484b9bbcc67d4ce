#pragma once
// What the calibration editor holds apart from its widgets: the working copy
// the cards show and edits change, the baseline it started from, and the row
// that baseline was taken from. Versions share texts, so the active
// calibration is taken up whenever another row becomes active.

#include "domain/production/production_calibration.h"

#include <optional>

class Clock;

class CalibrationDraft {
public:
    const std::optional<ProductionCalibration>& working() const { return _working; }
    const std::optional<ProductionCalibration>& baseline() const { return _baseline; }

    // Takes up `calibration` as working copy and baseline when it comes from
    // another row than the one taken up last, unsaved edits included; true
    // when it did.
    bool adopt(qint64 rowId, const ProductionCalibration& calibration);

    // The mass types differ from the baseline's (version and time aside).
    bool hasUnsavedChanges() const;

    // Replaces that product's coefficient in the mass type, or appends it;
    // false (nothing changed) without a working copy or such a mass type.
    bool updateCoefficient(const QString& massTypeId, const ProductionCoefficient& coefficient);
    // Back to the baseline.
    void discard();

    // The working copy under the baseline's next patch version, made now;
    // none without working copy or baseline.
    std::optional<ProductionCalibration> candidate(const Clock& clock) const;
    // `stored` went in as row `rowId`: both copies become it, and that row's
    // coming emission is not taken up again.
    void saved(const ProductionCalibration& stored, qint64 rowId);

private:
    std::optional<ProductionCalibration> _working;
    std::optional<ProductionCalibration> _baseline;
    std::optional<qint64> _rowId;
};
