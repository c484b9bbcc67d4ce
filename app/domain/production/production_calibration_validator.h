#pragma once
// Checks a calibration file chosen for import, member by member, against the
// catalogue, and gives the next version text for an edited calibration.

#include "domain/production/production_calibration.h"

#include <QSet>
#include <QString>
#include <QStringList>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <utility>
#include <vector>

struct ProductionCalibrationValidationResult {
    // Present only when every rule passed and the document could be read.
    std::optional<ProductionCalibration> calibration;
    // In the order found; empty on success.
    QStringList errors;

    bool isValid() const { return errors.isEmpty() && calibration.has_value(); }
};

class ProductionCalibrationValidator {
public:
    ProductionCalibrationValidator() = delete;

    // Never throws: every problem becomes a message for the import screen.
    static ProductionCalibrationValidationResult validate(const nlohmann::ordered_json& document,
                                                          const QSet<qint64>& catalogueProductIds);

    // 1.0.0 gives 1.0.1; a text that is not three parts ending in a number gets ".1".
    static QString bumpPatchVersion(const QString& version);
    // The version an imported calibration is stored under: its own, unless a
    // stored row (their version and document JSON given) has that text with
    // other values; then the first free patch after it, so that one version
    // text never names two different calibrations.
    static QString importVersion(const ProductionCalibration& incoming,
                                 const std::vector<std::pair<QString, QString>>& stored);
};
