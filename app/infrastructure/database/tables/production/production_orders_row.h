/*
 * Describes the production order columns and builds their row type and change set, splitting the
 * figures known at registration from the optional ones that can be filled in later.
 */
#pragma once
// Registered production orders; an order awaits its review while result is NULL.

#include "infrastructure/database/schema/row_types.h"

// mass_type_id and calibration_version are plain text without a reference, so the database does
// not check that either one exists. The optional kilogram columns keep "not recorded" apart from a
// real 0.
#define PRODUCTION_ORDERS_COLUMNS(C)                                \
    C(qint64, id, "id", autoIncrementKey())                         \
    C(QDateTime, createdAt, "created_at", spec().defaultsToToday()) \
    C(QString, massTypeId, "mass_type_id", spec())                  \
    C(QString, calibrationVersion, "calibration_version", spec())   \
    C(double, calculatedKg, "calculated_kg", spec())                \
    C(double, recommendedKg, "recommended_kg", spec())              \
    C(Opt<double>, preparedKg, "prepared_kg", spec())               \
    C(Opt<QString>, result, "result", spec())                       \
    C(Opt<double>, leftoverKg, "leftover_kg", spec())               \
    C(Opt<double>, shortageKg, "shortage_kg", spec())               \
    C(Opt<QString>, notes, "notes", spec())                         \
    C(Opt<QString>, createdBy, "created_by", spec())

// insert() leaves result unset, so a new order starts out awaiting its review. calculatedKg comes
// before recommendedKg, and both are doubles that the compiler cannot tell apart.
TOLVANO_ROW_TYPES(
    ProductionOrderRow, ProductionOrdersCompanion, PRODUCTION_ORDERS_COLUMNS,
    static ProductionOrdersCompanion insert(QString massTypeId, QString calibrationVersion, double calculatedKg,
                                            double recommendedKg) {
        ProductionOrdersCompanion values;
        values.massTypeId = std::move(massTypeId);
        values.calibrationVersion = std::move(calibrationVersion);
        values.calculatedKg = calculatedKg;
        values.recommendedKg = recommendedKg;
        return values;
    })
