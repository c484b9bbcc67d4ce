#include "infrastructure/database/app_database/sqlite_file_header.h"

namespace {

quint32 bigEndian(const QByteArray& bytes, int at, int count) {
    quint32 value = 0;
    for (int i = 0; i < count; ++i) value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

}  // namespace

namespace SqliteFileHeader {

std::optional<qint64> declaredSize(const QByteArray& header) {
    if (header.size() < kSize || !header.startsWith(QByteArrayView("SQLite format 3\0", 16))) return std::nullopt;
    // 1 stands for 65536; any other value must be a power of two from 512.
    const quint32 stored = bigEndian(header, 16, 2);
    const qint64 pageSize = stored == 1 ? 65536 : stored;
    if (pageSize < 512 || pageSize > 65536 || (pageSize & (pageSize - 1)) != 0) return std::nullopt;
    // The page count is only kept up to date when the change counter and the
    // version-valid-for number agree; older writers leave it stale.
    const quint32 pages = bigEndian(header, 28, 4);
    if (pages == 0 || bigEndian(header, 24, 4) != bigEndian(header, 92, 4)) return std::nullopt;
    return pageSize * qint64(pages);
}

std::optional<QString> shortFile(const QByteArray& header, qint64 fileSize) {
    const std::optional<qint64> declared = declaredSize(header);
    if (!declared || fileSize >= *declared) return std::nullopt;
    return QStringLiteral("el archivo mide %1 bytes y su cabecera declara %2").arg(fileSize).arg(*declared);
}

}  // namespace SqliteFileHeader
