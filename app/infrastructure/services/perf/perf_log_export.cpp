/*
 * Joins the rotated and the current performance log into one dated file, or opens the current log
 * where that fails. Both parts are read into memory before anything is written, so a read error
 * leaves the downloads folder untouched.
 */
#include "infrastructure/services/perf/perf_log_export.h"

#include "core/files/saved_file.h"
#include "core/format/date_patterns.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// The error is checked after reading because readAll() returns what it got so far when it fails
// midway. An empty file gives empty bytes, not nullopt.
std::optional<QByteArray> readAll(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) return std::nullopt;
    return bytes;
}

}  // namespace

namespace PerfLogExport {

// The name depends on the day alone, so a second export that day has the same target.
QString fileName(const QDate& day) {
    return QStringLiteral("Tolvano_rendimiento_") + day.toString(DatePatterns::kIsoDay) + QStringLiteral(".txt");
}

Outcome run(const Setup& setup) {
    const std::optional<QString> log = setup.logFile ? setup.logFile() : std::nullopt;
    if (!log || !QFileInfo(*log).isFile()) return Outcome{kNoLog, std::nullopt, false};

    const QString name = fileName(setup.today);
    const QString folder = setup.downloadsFolder ? setup.downloadsFolder() : QString();
    if (!folder.isEmpty() && QFileInfo(folder).isDir()) {
        const QString old = QFileInfo(*log).dir().filePath(kOldName);
        // A missing rotated part is normal and counts as empty; one that exists but cannot be read
        // stops the export, so older rows are not silently left out.
        std::optional<QByteArray> before = QFileInfo::exists(old) ? readAll(old) : QByteArray();
        const std::optional<QByteArray> current = readAll(*log);
        if (before && current) {
            const QString target = QDir(folder).filePath(name);
            try {
                // Whole or not at all: no half file is ever left in Downloads.
                SavedFile::write(target, *before + *current);
                return Outcome{QStringLiteral("Guardado en Descargas: ") + name, target, false};
            } catch (const SavedFileError&) {}
        }
    }
    // No folder, or a read or write failed: the log itself, in its own program.
    if (setup.open) setup.open(QUrl::fromLocalFile(*log));
    return Outcome{std::nullopt, std::nullopt, true};
}

}  // namespace PerfLogExport
