/*
 * Stores, lists, watches and restores calibration versions through their DAO, and moves
 * calibrations to and from JSON files. An export takes the active row, formats it and writes it
 * where the user chooses; an import checks the chosen file, reads it and returns its parsed object
 * without storing anything. Both are coroutines that suspend while the dialog is open, so the
 * repository must outlive a pending import. Problems with an imported file surface as
 * CalibrationFileError with a text in Spanish.
 */
#include "infrastructure/domain/repositories/production/production_calibration_repository.h"

#include "core/clock.h"
#include "core/files/database_files.h"
#include "core/files/saved_file.h"
#include "infrastructure/database/app_database.h"
#include "infrastructure/database/daos/production_calibrations_dao.h"
#include "infrastructure/database/sqlite/sqlite_connection.h"
#include "platform/file_dialogs.h"

#include <QFile>
#include <nlohmann/json.hpp>

using nlohmann::ordered_json;

QByteArray calibrationExportJson(const QString& storedJson) {
    // ordered_json keeps the members in their stored order, where nlohmann's default json type
    // would sort them by key.
    const ordered_json document = ordered_json::parse(storedJson.toStdString());
    return QByteArray::fromStdString(document.dump(2));
}

QString calibrationExportFileName(const QString& version) {
    return QStringLiteral("tolvano_calibration_v") + SavedFile::namePart(version) + QStringLiteral(".json");
}

namespace {

ProductionCalibrationVersion versionOf(const ProductionCalibrationRow& row) {
    return {row.id, row.version, row.calibrationJson, row.isActive, row.createdAt, row.source, row.notes};
}

// Lets a missing row pass through as a missing version; a present one goes to the overload above.
std::optional<ProductionCalibrationVersion> versionOf(const std::optional<ProductionCalibrationRow>& row) {
    if (!row) return std::nullopt;
    return versionOf(*row);
}

// Where the parser stopped, as an editor counts: lines from 1, and the
// characters before it on its line plus one.
QString lineAndColumn(const QByteArray& bytes, std::size_t byte) {
    const qsizetype stop = qMin(qsizetype(byte > 0 ? byte - 1 : 0), bytes.size());
    int line = 1;
    qsizetype lineStart = 0;
    for (qsizetype i = 0; i < stop; ++i)
        if (bytes[i] == '\n') {
            ++line;
            lineStart = i + 1;
        }
    // Decoded before counting, so the two bytes of an "ñ" make one column and not two.
    const qsizetype column = QString::fromUtf8(bytes.mid(lineStart, stop - lineStart)).size() + 1;
    return QStringLiteral("línea %1, columna %2").arg(line).arg(column);
}

}  // namespace

std::optional<ordered_json> calibrationFileObject(const QByteArray& bytes) {
    ordered_json document;
    try {
        // This handler has to come before the one for ordered_json::exception, its base class, or
        // the position in the file would never be reported.
        document = ordered_json::parse(bytes.begin(), bytes.end());
    } catch (const ordered_json::parse_error& error) {
        throw CalibrationFileError((QStringLiteral("El archivo no es un JSON válido (") +
                                    lineAndColumn(bytes, error.byte) + QStringLiteral(")."))
                                       .toStdString());
    } catch (const ordered_json::exception&) {
        throw CalibrationFileError("El archivo no es un JSON válido.");
    }
    if (!document.is_object()) return std::nullopt;
    return document;
}

ProductionCalibrationRepository::ProductionCalibrationRepository(AppDatabase& database, const Clock& clock)
    : _database(database), _clock(clock) {}

qint64 ProductionCalibrationRepository::applyNewVersion(const ProductionCalibration& calibration, const QString& source,
                                                        const std::optional<QString>& notes) {
    // The version text comes from the document itself, while the source and notes come from the
    // caller and the date from the clock.
    ProductionCalibrationsCompanion row =
        ProductionCalibrationsCompanion::insert(calibration.calibrationVersion, calibration.toJsonText(), source);
    row.notes = notes;
    row.createdAt = _clock.now();
    return _database.productionCalibrationsDao().applyNewVersion(row);
}

std::vector<ProductionCalibrationVersion> ProductionCalibrationRepository::getAllVersions() {
    std::vector<ProductionCalibrationVersion> versions;
    for (const ProductionCalibrationRow& row : _database.productionCalibrationsDao().getAllVersions())
        versions.push_back(versionOf(row));
    return versions;
}

std::unique_ptr<WatchedQuery<std::optional<ProductionCalibrationVersion>>>
ProductionCalibrationRepository::watchActiveCalibration() {
    ProductionCalibrationsDao& dao = _database.productionCalibrationsDao();
    // Captures the DAO and not this, so the query depends on the database staying alive, not on
    // the repository.
    return std::make_unique<WatchedQuery<std::optional<ProductionCalibrationVersion>>>(
        _database.connection().bus(), TableSet{QStringLiteral("production_calibrations")},
        [&dao] { return versionOf(dao.getActiveCalibration()); });
}

void ProductionCalibrationRepository::restoreVersion(qint64 id) {
    _database.productionCalibrationsDao().restoreVersion(id);
}

QCoro::Task<bool> ProductionCalibrationRepository::exportActiveCalibrationToFile(platform::FileDialogs& dialogs) {
    const std::optional<ProductionCalibrationRow> active = _database.productionCalibrationsDao().getActiveCalibration();
    if (!active) co_return false;
    // The bytes are made before the dialog opens. A version applied or restored meanwhile does not
    // change what is written, and stored text that is not JSON throws before the user is asked for
    // a path.
    const QByteArray bytes = calibrationExportJson(active->calibrationJson);
    platform::SaveFileRequest request;
    request.title = QStringLiteral("Exportar calibración");
    request.suggestedName = calibrationExportFileName(active->version);
    request.extension = QStringLiteral("json");
    // The request is a local of the coroutine, so it stays alive in its frame while the dialog is
    // open.
    QCoro::Task<std::optional<QString>> asked = dialogs.saveFile(request);
    const std::optional<QString> path = co_await std::move(asked);
    if (!path) co_return false;
    SavedFile::write(*path, bytes);
    co_return true;
}

QCoro::Task<std::optional<ordered_json>> ProductionCalibrationRepository::pickCalibrationJsonFile(
    platform::FileDialogs& dialogs) {
    platform::OpenFileRequest request;
    request.title = QStringLiteral("Seleccionar archivo de calibración");
    request.extensions = {QStringLiteral("json")};
    QCoro::Task<std::optional<QString>> asked = dialogs.openFile(request);
    const std::optional<QString> path = co_await std::move(asked);
    if (!path) co_return std::nullopt;
    // Compared before the file is opened. On POSIX systems closing a second handle to a file drops
    // the process's locks on it, and SQLite relies on those locks for its database.
    if (const std::optional<QString> own = DatabaseFiles::sameAs(*path, _database.filePath()))
        throw CalibrationFileError(
            QStringLiteral("El archivo elegido es la base de datos del programa (%1), no una calibración.")
                .arg(*own)
                .toStdString());
    QFile file(*path);
    // A calibration is a few kilobytes; anything near this is not one.
    constexpr qint64 kLargestFile = 16 * 1024 * 1024;
    // Checked before readAll() would load the whole file into memory. Exactly 16 MiB, 16777216
    // bytes, still passes. A file that no longer exists has size 0 and is reported by the failed
    // open below.
    if (file.size() > kLargestFile)
        throw CalibrationFileError("El archivo es demasiado grande para ser una calibración.");
    if (!file.open(QIODevice::ReadOnly))
        throw CalibrationFileError(
            QStringLiteral("No se pudo leer el archivo %1: %2").arg(*path, file.errorString()).toStdString());
    co_return calibrationFileObject(file.readAll());
}
