#include "core/app_paths.h"

#include "core/private_files.h"

#include <QDir>
#include <QStandardPaths>

namespace {
// Folders made here are the user's alone.
QString ensured(const QString& path) {
    PrivateFiles::ensureFolder(path);
    return path;
}
}  // namespace

namespace AppPaths {

QString documents() { return ensured(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)); }

QString applicationSupport() {
    // Fixed rather than taken from the running program's name, so that tools
    // and tests find the same folder.
    const QString folder =
        QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/TolvanoPOS");
    // Only this program keeps files here, so an older, open folder is closed too.
    PrivateFiles::ensureOwnFolder(folder);
    return folder;
}

QString temporary() { return QDir::tempPath(); }

QString downloads() {
    // The user's own folder for what they take elsewhere: not made private.
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
    QDir().mkpath(folder);
    return folder;
}

}  // namespace AppPaths
