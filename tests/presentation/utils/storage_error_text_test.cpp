// A failed write told in Spanish: what was not stored and what to do, never
// SQLite's own English.

#include "presentation/utils/storage_error_text.h"

#include "infrastructure/database/sqlite/sqlite_error.h"
#include "support/qstring_printer.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// Six storage faults are told by their code alone; the closing check passes an exception that is
// not a SqliteError and expects its own words back, without the sale clause.
TEST(StorageErrorText, EachStorageFaultSaysWhatWasNotStored) {
    const QString sale = QStringLiteral("la venta no se guardó");
    struct Case {
        int code;
        QString expected;
    };
    // The second code is an extended one: 10 | (4 << 8) is 1034, and its low byte, 1034 & 0xFF, is
    // still 10, so the text must follow the primary code. Code 19 stands for the codes without a
    // text of their own and shows its number.
    const Case cases[] = {
        {13, QStringLiteral("El disco está lleno y la venta no se guardó. Libere espacio en el disco y vuelva a "
                            "intentarlo.")},
        {10 | (4 << 8), QStringLiteral("No se pudo escribir en el disco y la venta no se guardó. Revise el disco y "
                                       "vuelva a intentarlo.")},
        {8, QStringLiteral("La base de datos no admite escritura y la venta no se guardó. Revise los permisos del "
                           "archivo y reinicie el programa.")},
        {5, QStringLiteral("La base de datos está ocupada y la venta no se guardó. Vuelva a intentarlo.")},
        {11, QStringLiteral("La base de datos está dañada y la venta no se guardó. Llame a soporte.")},
        {19, QStringLiteral("Por un error de la base de datos (código 19), la venta no se guardó. Vuelva a "
                            "intentarlo; si se repite, llame a soporte.")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        // The same English message goes with each code, so a text that leaned on the message and
        // not on the code would fail here.
        EXPECT_EQ(storageErrorText(SqliteError(c.code, QStringLiteral("database or disk is full")), sale), c.expected);
    }
    // Our own errors already speak Spanish.
    EXPECT_EQ(storageErrorText(std::runtime_error("No hay una caja abierta."), sale),
              QStringLiteral("No hay una caja abierta."));
}

}  // namespace
