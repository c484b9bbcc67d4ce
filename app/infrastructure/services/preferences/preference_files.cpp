/*
 * Carries out the preference store's operations on the real file system. Reads and writes report
 * failure as a Result with the path and the system's reason, and a move reports it as false. One
 * object without state of its own serves all callers.
 */
#include "infrastructure/services/preferences/preference_files.h"

#include "core/files/saved_file.h"
#include "core/private_files.h"

#include <QFile>

namespace {
class SystemPreferenceFiles final : public PreferenceFiles {
public:
    bool exists(const QString& path) const override { return QFile::exists(path); }

    Result<QByteArray> read(const QString& path) const override {
        // Done before opening, so a file left with wider permissions is narrowed even when it is
        // only read.
        PrivateFiles::restrict(path);
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return Result<QByteArray>::failure(QStringLiteral("No se pudo leer %1: %2").arg(path, file.errorString()));
        return Result<QByteArray>::success(file.readAll());
    }

    // QFile does not replace an existing target, so that case gives false too.
    bool rename(const QString& from, const QString& to) override { return QFile::rename(from, to); }

    Result<void> empty(const QString& path) override {
        SavedFile::Writer file(path, SavedFile::Access::ownerOnly);
        // Committing without having written anything leaves a file of zero bytes.
        if (!file.open(QIODevice::WriteOnly) || !file.commit())
            return Result<void>::failure(QStringLiteral("No se pudo vaciar %1: %2").arg(path, file.errorString()));
        return Result<void>::success();
    }

    Result<void> write(const QString& path, const QByteArray& bytes) override {
        // The user's alone, whatever the umask.
        SavedFile::Writer file(path, SavedFile::Access::ownerOnly);
        // The checks stop at the first failure, so a short write is never committed.
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
            return Result<void>::failure(QStringLiteral("No se pudo guardar %1: %2").arg(path, file.errorString()));
        return Result<void>::success();
    }
};
}  // namespace

PreferenceFiles& PreferenceFiles::system() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static SystemPreferenceFiles files;
    return files;
}
