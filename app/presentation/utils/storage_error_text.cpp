#include "presentation/utils/storage_error_text.h"

#include "core/app_error.h"
#include "infrastructure/database/sqlite/sqlite_error.h"

QString storageErrorText(const std::exception& error, const QString& notStored) {
    const auto* database = dynamic_cast<const SqliteError*>(&error);
    if (!database) return exceptionMessage(error);
    switch (database->primaryCode()) {
        case 13:  // SQLITE_FULL
            return QStringLiteral("El disco está lleno y %1. Libere espacio en el disco y vuelva a intentarlo.")
                .arg(notStored);
        case 10:  // SQLITE_IOERR
            return QStringLiteral("No se pudo escribir en el disco y %1. Revise el disco y vuelva a intentarlo.")
                .arg(notStored);
        case 8:  // SQLITE_READONLY
            return QStringLiteral(
                       "La base de datos no admite escritura y %1. Revise los permisos del archivo y reinicie el "
                       "programa.")
                .arg(notStored);
        case 5:  // SQLITE_BUSY
        case 6:  // SQLITE_LOCKED
            return QStringLiteral("La base de datos está ocupada y %1. Vuelva a intentarlo.").arg(notStored);
        case 11:  // SQLITE_CORRUPT
        case 26:  // SQLITE_NOTADB
            return QStringLiteral("La base de datos está dañada y %1. Llame a soporte.").arg(notStored);
        default:
            return QStringLiteral(
                       "Por un error de la base de datos (código %1), %2. Vuelva a intentarlo; si se "
                       "repite, llame a soporte.")
                .arg(database->extendedCode())
                .arg(notStored);
    }
}
