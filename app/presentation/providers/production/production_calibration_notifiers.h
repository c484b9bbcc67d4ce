#pragma once
// The calibration as the production screens see it: the active version,
// following its table by itself, the list of versions, and the two writes.

#include "core/state/async_value.h"
#include "core/state/list_notifier.h"
#include "core/state/state_notifier.h"
#include "core/state/watched_query.h"
#include "domain/production/production_calibration.h"
#include "domain/production/production_calibration_version.h"

#include <memory>
#include <optional>

class ProductionCalibrationRepository;

// The active row's document and its id (versions share texts; ids tell them apart).
struct ActiveProductionCalibration {
    qint64 rowId = 0;
    ProductionCalibration calibration;
};

// None while no version is active; an error when the stored document does
// not read. Publishes once after every commit that touches the table.
class ActiveProductionCalibrationNotifier final
    : public StateNotifier<AsyncValue<std::optional<ActiveProductionCalibration>>> {
public:
    explicit ActiveProductionCalibrationNotifier(ProductionCalibrationRepository& repository);

    // The calibration now, or null (none active, or not readable).
    const ProductionCalibration* calibration() const;

private:
    void _publishResult();
    std::unique_ptr<WatchedQuery<std::optional<ProductionCalibrationVersion>>> _query;
};

// Every stored version, newest first; read again on `invalidate`.
class ProductionCalibrationVersionsNotifier final : public ListNotifier<ProductionCalibrationVersion> {
public:
    explicit ProductionCalibrationVersionsNotifier(ProductionCalibrationRepository& repository);
    void invalidate();

private:
    ProductionCalibrationRepository& _repository;
};

// The writes of the screens; each refreshes the version list after it
// succeeded. The active calibration follows by itself.
class ProductionCalibrationNotifier final : public NotifierBase {
public:
    ProductionCalibrationNotifier(ProductionCalibrationRepository& repository,
                                  ProductionCalibrationVersionsNotifier& versions);

    qint64 applyNewVersion(const ProductionCalibration& calibration, const QString& source,
                           const std::optional<QString>& notes = std::nullopt);
    void restoreVersion(qint64 id);

private:
    ProductionCalibrationRepository& _repository;
    ProductionCalibrationVersionsNotifier& _versions;
};
