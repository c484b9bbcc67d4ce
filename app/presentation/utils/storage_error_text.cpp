/*
 * Turns an exception from a write into the sentence shown to the user. An exception that is no
 * StorageError goes through exceptionMessage, and `notStored` is then unused. A StorageError is
 * sorted by its fault: five faults have their own sentence, the rest share one that carries the
 * database code.
 */
#include "presentation/utils/storage_error_text.h"

#include "core/app_error.h"
#include "core/storage_error.h"

QString storageErrorText(const std::exception& error, const QString& notStored) {
    // The pointer form of the cast gives null for another exception type instead of throwing.
    const auto* storage = dynamic_cast<const StorageError*>(&error);
    if (!storage) return exceptionMessage(error);
    switch (storage->fault()) {
        case StorageError::Fault::diskFull:
            // With "la venta no se guardó" this reads "El disco está lleno y la venta no se
            // guardó. Libere espacio...", so the clause starts in lower case and has no full stop.
            return QStringLiteral("El disco está lleno y %1. Libere espacio en el disco y vuelva a intentarlo.")
                .arg(notStored);
        case StorageError::Fault::diskFailure:
            return QStringLiteral("No se pudo escribir en el disco y %1. Revise el disco y vuelva a intentarlo.")
                .arg(notStored);
        case StorageError::Fault::readOnly:
            return QStringLiteral(
                       "La base de datos no admite escritura y %1. Revise los permisos del archivo y reinicie el "
                       "programa.")
                .arg(notStored);
        case StorageError::Fault::busy:
            return QStringLiteral("La base de datos está ocupada y %1. Vuelva a intentarlo.").arg(notStored);
        case StorageError::Fault::damaged:
            return QStringLiteral("La base de datos está dañada y %1. Llame a soporte.").arg(notStored);
        // These faults leave the switch for the general sentence below, and so does a value
        // without a case.
        case StorageError::Fault::keyTaken:
        case StorageError::Fault::referenceRefused:
        case StorageError::Fault::other:
            break;
    }
    // The first arg fills the lowest marker, so the code must come before the clause.
    return QStringLiteral(
               "Por un error de la base de datos (código %1), %2. Vuelva a intentarlo; si se "
               "repite, llame a soporte.")
        .arg(storage->code())
        .arg(notStored);
}
