#pragma once
// The first production calibration, "1.0.0": 26 coefficient rows tied to the
// catalogue by product name, and the four mass types.

#include "domain/production/production_calibration.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>
#include <utility>
#include <vector>

struct ProductionSeedCoefficientSpec {
    QString massTypeId;
    QString productName;
    std::optional<double> coefficientKg;
    QString unit;
    bool allowFraction;
    QString status;
    std::optional<QString> notes;
};

struct ProductionSeedMassType {
    QString id;
    QString name;
};

const std::vector<ProductionSeedCoefficientSpec>& productionSeedCoefficients();
const std::vector<ProductionSeedMassType>& productionSeedMassTypes();
// 0.5 for a mass type the rounding table does not list.
double productionSeedRoundingStep(const QString& massTypeId);

// Trimmed, lower case, and á é í ó ú ñ without their marks.
QString normalizeProductName(const QString& name);

struct InitialCalibration {
    ProductionCalibration calibration;
    QStringList unmatched;  // "massTypeId/productName" of the rows without a product
};

// Builds the calibration over the catalogue's (id, name) pairs, in the order
// given; the first product of a normalised name takes the row.
InitialCalibration buildInitialCalibration(const std::vector<std::pair<qint64, QString>>& products,
                                           const QDateTime& createdAt);
