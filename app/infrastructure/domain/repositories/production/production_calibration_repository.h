#pragma once
// The stored calibration versions as the production screens use them: store
// a new active version, list, restore, export the active one to a file and
// read a file chosen for import. It never validates and never picks a
// version text: the caller hands over the document to store.

#include "core/app_error.h"
#include "core/state/watched_query.h"
#include "domain/production/production_calibration.h"
#include "domain/production/production_calibration_version.h"

#include <qcoro/qcorotask.h>
#include <QByteArray>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <vector>

class AppDatabase;
class Clock;
namespace platform {
class FileDialogs;
}

class ProductionCalibrationRepository {
public:
    ProductionCalibrationRepository(AppDatabase& database, const Clock& clock);

    // Stored as the only active version, stamped now; returns its id.
    qint64 applyNewVersion(const ProductionCalibration& calibration, const QString& source,
                           const std::optional<QString>& notes = std::nullopt);
    // Newest first.
    std::vector<ProductionCalibrationVersion> getAllVersions();
    // Only the active mark moves.
    void restoreVersion(qint64 id);
    // False without an active version (no dialog then) or when cancelled.
    QCoro::Task<bool> exportActiveCalibrationToFile(platform::FileDialogs& dialogs);
    // The chosen file's top-level JSON object; none when cancelled or when
    // the file holds another kind of value. Unreadable files and bad JSON throw.
    QCoro::Task<std::optional<nlohmann::ordered_json>> pickCalibrationJsonFile(platform::FileDialogs& dialogs);

    // The active version now and again after every commit that touches the
    // stored versions; two active ones publish an error.
    std::unique_ptr<WatchedQuery<std::optional<ProductionCalibrationVersion>>> watchActiveCalibration();

private:
    AppDatabase& _database;
    const Clock& _clock;
};

// The stored document indented by two spaces, members and values as stored,
// UTF-8 without escaping. Throws when the stored text is not JSON.
QByteArray calibrationExportJson(const QString& storedJson);
// "tolvano_calibration_v" + the version's file-safe characters + ".json".
QString calibrationExportFileName(const QString& version);
// The top-level object of a calibration file; none for any other value.
// Throws CalibrationFileError on bytes that are not UTF-8 JSON.
std::optional<nlohmann::ordered_json> calibrationFileObject(const QByteArray& bytes);

class CalibrationFileError : public AppError {
public:
    using AppError::AppError;
};
