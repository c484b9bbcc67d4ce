#include "presentation/overlays/name_only_file_icon_provider.h"

#include <QFileInfo>
#include <QMimeDatabase>

QIcon NameOnlyFileIconProvider::icon(IconType type) const { return QFileIconProvider::icon(type); }

// Only stat() is used here: never the platform theme's icon (which reads
// the contents too) and never the contents themselves.
QIcon NameOnlyFileIconProvider::icon(const QFileInfo& info) const {
    if (info.isRoot()) return icon(QFileIconProvider::Drive);
    if (info.isDir()) return icon(QFileIconProvider::Folder);
    return icon(QFileIconProvider::File);
}

QString NameOnlyFileIconProvider::type(const QFileInfo& info) const {
    if (info.isRoot()) return QStringLiteral("Unidad");
    if (info.isDir()) return QStringLiteral("Carpeta");
    const QMimeType mime = QMimeDatabase().mimeTypeForFile(info.fileName(), QMimeDatabase::MatchExtension);
    if (!mime.isValid() || mime.isDefault() || mime.comment().isEmpty()) return QStringLiteral("Archivo");
    return mime.comment();
}
