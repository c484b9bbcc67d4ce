#include "core/app_paths.h"

#include <QDir>
#include <QStandardPaths>

namespace {
QString ensured(const QString& path) {
    QDir().mkpath(path);
    return path;
}
}  // namespace

namespace AppPaths {

QString documents() { return ensured(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)); }

QString applicationSupport() {
    // Fixed rather than taken from the running program's name, so that tools
    // and tests find the same folder.
    return ensured(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
                   QStringLiteral("/TolvanoPOS"));
}

QString temporary() { return QDir::tempPath(); }

QString downloads() { return ensured(QStandardPaths::writableLocation(QStandardPaths::DownloadLocation)); }

}  // namespace AppPaths
