#include "core/files/saved_file.h"

#include <QSaveFile>

namespace SavedFile {

void write(const QString& path, const QByteArray& bytes) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw SavedFileError(
            QStringLiteral("No se pudo guardar el archivo %1: %2").arg(path, file.errorString()).toStdString());
}

QString namePart(const QString& text) {
    QString kept;
    kept.reserve(text.size());
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        const bool plain = (u >= u'0' && u <= u'9') || (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z') ||
                           u == u'.' || u == u'_' || u == u'-';
        if (plain) kept += c;
    }
    return kept;
}

}  // namespace SavedFile
