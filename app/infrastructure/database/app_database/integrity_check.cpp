/*
 * Runs SQLite's quick check and returns its lines about damage, or an empty list when the whole
 * answer is the single line "ok". A check that the damage itself interrupts counts as a finding,
 * while other SQLite errors go on to the caller. The user's message names the file but not the
 * lines found.
 */
#include "infrastructure/database/app_database/integrity_check.h"

#include "infrastructure/database/sqlite/sqlite_connection.h"
#include "infrastructure/database/sqlite/sqlite_error.h"

namespace integrity_check {

QStringList problems(SqliteConnection& connection) {
    QStringList lines;
    try {
        // At most this many lines: a badly damaged file could list thousands.
        connection.query(QStringLiteral("PRAGMA quick_check(20)"), {},
                         [&](const ResultRow& row) { lines << row.statement().textAt(0); });
    } catch (const SqliteError& error) {
        // Damage bad enough stops the check itself.
        if (error.primaryCode() != 11 && error.primaryCode() != 26) throw;  // SQLITE_CORRUPT, SQLITE_NOTADB
        // Lines read before the interruption stay in the list ahead of this one.
        lines << error.message();
    }
    if (lines == QStringList{QStringLiteral("ok")}) return {};
    return lines;
}

QString userText(const QString& databasePath) {
    return QStringLiteral(
               "La base de datos tiene partes dañadas: algunas ventas, productos u otros datos pueden faltar o "
               "estar mal.\n\nQué hacer: no borre ni reemplace el archivo. Haga ahora una copia de seguridad en "
               "Ajustes, Respaldo, cierre el programa y llame a soporte; si tiene una copia de seguridad de antes "
               "del daño, soporte le ayudará a restaurarla.\n\nArchivo: %1")
        .arg(databasePath);
}

}  // namespace integrity_check
