#include "core/files/private_temp_folder.h"

#include "core/app_paths.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QUuid>
#include <memory>
#include <mutex>

namespace {

constexpr QFile::Permissions kOwnerOnlyFolder = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
constexpr QFile::Permissions kOwnerOnlyFile = QFile::ReadOwner | QFile::WriteOwner;

std::mutex folderMutex;
std::unique_ptr<QTemporaryDir> folder;

// Still ours and still private: a folder that lost its mode or was swapped
// for a link is not used again.
bool stillPrivate(const QString& path) {
    const QFileInfo info(path);
    if (!info.exists() || !info.isDir() || info.isSymLink()) return false;
    const QFile::Permissions others =
        QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
    return (info.permissions() & others) == 0;
}

bool isPlainName(const QString& name) {
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..") && !name.contains(u'/') &&
           !name.contains(u'\\') && !name.contains(QChar(0));
}

}  // namespace

namespace PrivateTempFolder {

QString path() {
    std::lock_guard lock(folderMutex);
    if (folder && folder->isValid() && stillPrivate(folder->path())) return folder->path();
    auto made = std::make_unique<QTemporaryDir>(AppPaths::temporary() + QStringLiteral("/tolvano-pos-XXXXXX"));
    if (!made->isValid())
        throw PrivateFileError(
            QStringLiteral("No se pudo crear la carpeta temporal: %1").arg(made->errorString()).toStdString());
    // QTemporaryDir makes it 0700 already; say so in case that ever changes.
    QFile::setPermissions(made->path(), kOwnerOnlyFolder);
    folder = std::move(made);
    return folder->path();
}

QString write(const QString& fileName, const QByteArray& bytes) {
    if (!isPlainName(fileName))
        throw PrivateFileError(QStringLiteral("Nombre de archivo temporal no válido: %1").arg(fileName).toStdString());
    const QString target = QDir(path()).filePath(fileName);
    // QSaveFile writes through a link to its target: a link planted under
    // this name is taken away first, never followed.
    if (QFileInfo(target).isSymLink() && !QFile::remove(target))
        throw PrivateFileError(
            QStringLiteral("No se pudo reemplazar el archivo temporal: %1").arg(fileName).toStdString());
    QSaveFile file(target);
    if (!file.open(QIODevice::WriteOnly))
        throw PrivateFileError(
            QStringLiteral("No se pudo escribir el archivo temporal: %1").arg(file.errorString()).toStdString());
    // Set on the file being written, so that the finished one is never open
    // to others, not even for a moment.
    file.setPermissions(kOwnerOnlyFile);
    if (file.write(bytes) != bytes.size() || !file.commit())
        throw PrivateFileError(
            QStringLiteral("No se pudo escribir el archivo temporal: %1").arg(file.errorString()).toStdString());
    QFile::setPermissions(target, kOwnerOnlyFile);
    return target;
}

QString writeUnique(const QString& prefix, const QString& suffix, const QByteArray& bytes) {
    return write(prefix + u'-' + QUuid::createUuid().toString(QUuid::WithoutBraces) + suffix, bytes);
}

bool remove(const QString& filePath) {
    QString folderPath;
    {
        std::lock_guard lock(folderMutex);
        if (!folder) return false;
        folderPath = folder->path();
    }
    const QFileInfo info(filePath);
    if (info.absolutePath() != QFileInfo(folderPath).absoluteFilePath()) return false;
    QFile::remove(filePath);
    return !QFileInfo::exists(filePath);
}

}  // namespace PrivateTempFolder
