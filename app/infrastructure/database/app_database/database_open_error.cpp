/*
 * Turns a failed open of the database into an error the user can read: the problem in Spanish, the
 * file's path, the detail and, where there is advice, what to do. explain() sorts a SQLite error
 * by its primary code and builds a DatabaseOpenError; the constructor passes the parts through
 * composed(), which asks nextStep() for the advice. The problem texts double as keys, since
 * nextStep() recognises a problem by its whole text.
 */
#include "infrastructure/database/app_database/database_open_error.h"

#include "infrastructure/database/sqlite/sqlite_error.h"

namespace {

// An empty detail or step leaves out its label too, so no heading stands without text.
std::string composed(const QString& problem, const QString& path, const QString& detail) {
    QString text = problem + QStringLiteral("\nArchivo: ") + path;
    if (!detail.isEmpty()) text += QStringLiteral("\nDetalle: ") + detail;
    const QString step = DatabaseOpenProblem::nextStep(problem);
    if (!step.isEmpty()) text += QStringLiteral("\n\nQué hacer: ") + step;
    return text.toStdString();
}

}  // namespace

// The comparison is by content, so the problem must be one of the DatabaseOpenProblem texts,
// unaltered; any other gives an empty string and the message then has no "Qué hacer" part.
QString DatabaseOpenProblem::nextStep(const QString& problem) {
    if (problem == damaged)
        return QStringLiteral(
            "no borre ni reemplace el archivo. Cierre el programa y llame a soporte: con el archivo y una copia de "
            "seguridad reciente se pueden recuperar los datos.");
    if (problem == empty)
        return QStringLiteral(
            "si tiene una copia de seguridad, mueva este archivo vacío a otra carpeta, abra el programa (empezará "
            "como un negocio nuevo) y restaure la copia en Ajustes, Respaldo. Si no tiene copia, llame a soporte.");
    if (problem == readOnly)
        return QStringLiteral(
            "revise que el disco no esté lleno ni protegido contra escritura y que su usuario pueda modificar el "
            "archivo y su carpeta; luego abra el programa de nuevo.");
    if (problem == folder)
        return QStringLiteral("cambie el nombre de esa carpeta o muévala a otro lugar y abra el programa de nuevo.");
    if (problem == unreadable)
        return QStringLiteral(
            "revise que el disco esté conectado y que su usuario pueda leer el archivo; luego abra el programa de "
            "nuevo. Si sigue igual, llame a soporte.");
    return {};
}

DatabaseOpenError::DatabaseOpenError(const QString& problem, const QString& path, const QString& detail)
    : AppError(composed(problem, path, detail)), _problem(problem), _path(path), _detail(detail) {}

// Rethrowing is the way to learn the type behind an exception_ptr; the pointer must not be null,
// as std::rethrow_exception requires.
std::exception_ptr DatabaseOpenError::explain(std::exception_ptr error, const QString& path) {
    try {
        std::rethrow_exception(error);
    } catch (const SqliteError& sqlite) {
        // SQLite's own English goes to the log with the original error; the
        // screen gets its meaning and its code.
        const auto detail = [&](const char* meaning) {
            return QStringLiteral("%1 (código de SQLite %2)")
                .arg(QString::fromUtf8(meaning))
                .arg(sqlite.extendedCode());
        };
        // SQLite keeps the primary code in the low byte of the extended one, so variants share a
        // case: 1032 (4 × 256 + 8) is handled as 8, while the detail shows 1032.
        switch (sqlite.primaryCode()) {
            case 11:  // SQLITE_CORRUPT
                return std::make_exception_ptr(DatabaseOpenError(DatabaseOpenProblem::damaged, path,
                                                                 detail("el contenido del archivo está dañado")));
            case 26:  // SQLITE_NOTADB
                return std::make_exception_ptr(DatabaseOpenError(DatabaseOpenProblem::damaged, path,
                                                                 detail("el archivo no es una base de datos")));
            case 8:  // SQLITE_READONLY
                return std::make_exception_ptr(
                    DatabaseOpenError(DatabaseOpenProblem::readOnly, path, detail("el archivo no admite escritura")));
            case 14:  // SQLITE_CANTOPEN
                return std::make_exception_ptr(
                    DatabaseOpenError(DatabaseOpenProblem::unreadable, path, detail("el archivo no se pudo abrir")));
            // Codes that say nothing about the file's state, such as 5 (busy), keep their original
            // error.
            default:
                return error;
        }
    } catch (...) {
        return error;
    }
}
