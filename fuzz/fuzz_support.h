#pragma once
// What every fuzz target shares: a private home folder, so that readers of
// files find theirs there and never touch the user's own.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstddef>
#include <cstdint>

namespace fuzz {

inline QByteArray bytes(const uint8_t* data, size_t size) {
    return QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
}

// Points HOME and the XDG folders at a temporary folder kept for the run.
inline void useTemporaryHome() {
    static QTemporaryDir home(QDir::tempPath() + QStringLiteral("/tolvano-fuzz-XXXXXX"));
    const QByteArray root = QFile::encodeName(home.path());
    qputenv("HOME", root);
    for (const char* sub : {"config", "data", "cache", "runtime", "Documents"})
        QDir(home.path()).mkpath(QLatin1String(sub));
    qputenv("XDG_CONFIG_HOME", root + "/config");
    qputenv("XDG_DATA_HOME", root + "/data");
    qputenv("XDG_CACHE_HOME", root + "/cache");
    qputenv("XDG_RUNTIME_DIR", root + "/runtime");
    qputenv("XDG_DOCUMENTS_DIR", root + "/Documents");
    QFile::setPermissions(home.path() + QStringLiteral("/runtime"),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

inline void writeFile(const QString& path, const QByteArray& content) {
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate)) file.write(content);
}

}  // namespace fuzz
