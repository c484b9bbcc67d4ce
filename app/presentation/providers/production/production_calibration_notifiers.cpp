/*
 * Follows the active calibration through a watched query, keeps the list of versions, and performs
 * the writes that change both. The writer calls the repository first and then invalidates the
 * list, while the active calibration is refreshed by its own query. Stored JSON is parsed here, so
 * a bad document becomes an error state.
 */
#include "presentation/providers/production/production_calibration_notifiers.h"

#include "core/app_error.h"
#include "infrastructure/domain/repositories/production/production_calibration_repository.h"

#include <nlohmann/json.hpp>

ActiveProductionCalibrationNotifier::ActiveProductionCalibrationNotifier(ProductionCalibrationRepository& repository)
    : StateNotifier(AsyncValue<std::optional<ActiveProductionCalibration>>::loading()),
      _query(repository.watchActiveCalibration()) {
    connect(_query.get(), &WatchedQueryBase::changed, this, [this] { _publishResult(); });
    _publishResult();
}

const ProductionCalibration* ActiveProductionCalibrationNotifier::calibration() const {
    // Two levels can be empty: the state may hold no data, and the data may be an empty optional.
    const std::optional<ActiveProductionCalibration>* active = state().isData() ? state().value() : nullptr;
    // The pointer leads into the published state, so do not keep it across a publish.
    return active && *active ? &(*active)->calibration : nullptr;
}

void ActiveProductionCalibrationNotifier::_publishResult() {
    using Value = AsyncValue<std::optional<ActiveProductionCalibration>>;
    if (_query->error()) {
        publish(Value::error(_query->errorMessage(QStringLiteral("Error desconocido al leer la calibración."))));
        return;
    }
    // No result yet: the state stays loading instead of claiming that no version is active.
    if (!_query->value()) return;
    const std::optional<ProductionCalibrationVersion>& row = *_query->value();
    if (!row) {
        // Having no active version is a valid answer, published as data and not as an error.
        publish(Value::data(std::nullopt));
        return;
    }
    // Both the parse and the conversion sit inside the try, so a failure in either replaces the
    // earlier calibration with an error.
    try {
        const auto document = nlohmann::ordered_json::parse(row->calibrationJson.toStdString());
        publish(Value::data(ActiveProductionCalibration{row->id, ProductionCalibration::fromJson(document)}));
    } catch (const std::exception& error) {
        publish(Value::error(exceptionMessage(error)));
    }
}

ProductionCalibrationVersionsNotifier::ProductionCalibrationVersionsNotifier(
    ProductionCalibrationRepository& repository)
    : _repository(repository) {
    invalidate();
}

void ProductionCalibrationVersionsNotifier::invalidate() {
    _reload([this] { return _repository.getAllVersions(); });
}

ProductionCalibrationNotifier::ProductionCalibrationNotifier(ProductionCalibrationRepository& repository,
                                                             ProductionCalibrationVersionsNotifier& versions)
    : _repository(repository), _versions(versions) {}

qint64 ProductionCalibrationNotifier::applyNewVersion(const ProductionCalibration& calibration, const QString& source,
                                                      const std::optional<QString>& notes) {
    const qint64 id = _repository.applyNewVersion(calibration, source, notes);
    // Runs only if the write did not throw; the list does not watch its table by itself.
    _versions.invalidate();
    return id;
}

void ProductionCalibrationNotifier::restoreVersion(qint64 id) {
    _repository.restoreVersion(id);
    _versions.invalidate();
}
