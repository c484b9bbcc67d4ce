/*
 * Keeps a working copy beside the baseline it is measured against, so that edits can be compared,
 * dropped or turned into a new version. adopt() and saved() set both copies together,
 * updateCoefficient() changes only the working one, and candidate() builds the version to store
 * without altering either.
 */
#include "presentation/screens/production/calibration/calibration_draft.h"

#include "domain/production/production_calibration_validator.h"
#include "presentation/screens/production/calibration/calibration_texts.h"

bool CalibrationDraft::adopt(qint64 rowId, const ProductionCalibration& calibration) {
    // The same row arriving again must not overwrite edits in progress.
    if (_baseline && _rowId == rowId) return false;
    _working = calibration;
    _baseline = calibration;
    _rowId = rowId;
    return true;
}

bool CalibrationDraft::hasUnsavedChanges() const {
    // Comparing contents instead of recording edits means a figure changed from 5 to 6 and back to
    // 5 no longer counts as unsaved.
    return _working && _baseline &&
           calibration_texts::massTypesText(*_working) != calibration_texts::massTypesText(*_baseline);
}

bool CalibrationDraft::updateCoefficient(const QString& massTypeId, const ProductionCoefficient& coefficient) {
    if (!_working) return false;
    const ProductionMassTypeCalibration* massType = _working->massType(massTypeId);
    if (!massType) return false;
    _working = _working->withUpdatedMassType(massType->withUpdatedProduct(coefficient));
    return true;
}

void CalibrationDraft::discard() { _working = _baseline; }

std::optional<ProductionCalibration> CalibrationDraft::candidate(const Clock& clock) const {
    if (!_working || !_baseline) return std::nullopt;
    // Counted from the baseline, so asking again after a failed save gives the same version and
    // skips none.
    return _working->withVersion(ProductionCalibrationValidator::bumpPatchVersion(_baseline->calibrationVersion),
                                 clock);
}

void CalibrationDraft::saved(const ProductionCalibration& stored, qint64 rowId) {
    _working = stored;
    _baseline = stored;
    _rowId = rowId;
}
