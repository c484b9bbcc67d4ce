#pragma once
// One stored version of the production calibration, as the calibration
// screen lists and restores it; at most one is active.

#include <QDateTime>
#include <QString>
#include <optional>

struct ProductionCalibrationVersion {
    qint64 id{};
    QString version;
    // The calibration document as stored.
    QString calibrationJson;
    bool isActive{};
    QDateTime createdAt;
    QString source;
    std::optional<QString> notes;

    bool operator==(const ProductionCalibrationVersion&) const = default;
};
