/*
 * Compares two calibrations and returns one change for each pair of mass type and product that
 * differs. Ids are gathered from the current side first, then those found only in the incoming
 * one, which fixes the order of the result. Each pair is then looked up on both sides by first
 * match, so later duplicates are not compared. A mass type's own name and rounding step produce no
 * change.
 */
#include "domain/production/production_calibration_diff.h"

#include <algorithm>

namespace {

template <typename T, typename Key>
void appendUnlisted(std::vector<T>& listed, const Key& key) {
    // The linear search drops duplicates while keeping first-seen order, which a sorted set would
    // lose.
    if (std::find(listed.begin(), listed.end(), key) == listed.end()) listed.push_back(key);
}

std::vector<qint64> productIds(const ProductionMassTypeCalibration* current,
                               const ProductionMassTypeCalibration* incoming) {
    std::vector<qint64> ids;
    // Either side is null when the mass type exists in one calibration only. Products 3, 5 against
    // 5, 8 give 3, 5, 8.
    for (const auto* side : {current, incoming})
        if (side)
            for (const auto& entry : side->products) appendUnlisted(ids, entry.productId);
    return ids;
}

bool unchanged(const ProductionCoefficient& a, const ProductionCoefficient& b) {
    // Values are compared exactly, without tolerance. A difference only in allowFraction or
    // subProductQtyInline also counts, although the change record is not given those two values.
    return a.coefficientKg == b.coefficientKg && a.unit == b.unit && a.allowFraction == b.allowFraction &&
           a.subProductQtyInline == b.subProductQtyInline && a.subProducts == b.subProducts;
}

}  // namespace

std::vector<ProductionCalibrationChange> computeProductionCalibrationDiff(const ProductionCalibration& current,
                                                                          const ProductionCalibration& incoming) {
    std::vector<QString> massTypeIds;
    for (const auto* side : {&current, &incoming})
        for (const auto& massType : side->massTypes) appendUnlisted(massTypeIds, massType.id);

    std::vector<ProductionCalibrationChange> changes;
    for (const QString& massTypeId : massTypeIds) {
        const ProductionMassTypeCalibration* before = current.massType(massTypeId);
        const ProductionMassTypeCalibration* after = incoming.massType(massTypeId);
        for (const qint64 productId : productIds(before, after)) {
            // The id came from one of the two sides, so at least one entry is found and added and
            // removed cannot both be true.
            const ProductionCoefficient* oldEntry = before ? before->coefficientFor(productId) : nullptr;
            const ProductionCoefficient* newEntry = after ? after->coefficientFor(productId) : nullptr;
            if (oldEntry && newEntry && unchanged(*oldEntry, *newEntry)) continue;

            ProductionCalibrationChange change;
            change.massTypeId = massTypeId;
            change.productId = productId;
            if (oldEntry) {
                change.oldCoefficientKg = oldEntry->coefficientKg;
                change.oldUnit = oldEntry->unit;
                change.oldSubProducts = oldEntry->subProducts;
            }
            if (newEntry) {
                change.newCoefficientKg = newEntry->coefficientKg;
                change.newUnit = newEntry->unit;
                change.newSubProducts = newEntry->subProducts;
            }
            change.added = !oldEntry;
            change.removed = !newEntry;
            changes.push_back(std::move(change));
        }
    }
    return changes;
}
