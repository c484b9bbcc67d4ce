#include "infrastructure/database/app_database/database_open_error.h"

#include "infrastructure/database/sqlite/sqlite_error.h"

namespace {

std::string composed(const QString& problem, const QString& path, const QString& detail) {
    QString text = problem + QStringLiteral("\nArchivo: ") + path;
    if (!detail.isEmpty()) text += QStringLiteral("\nDetalle: ") + detail;
    return text.toStdString();
}

}  // namespace

DatabaseOpenError::DatabaseOpenError(const QString& problem, const QString& path, const QString& detail)
    : std::runtime_error(composed(problem, path, detail)), _problem(problem), _path(path), _detail(detail) {}

std::exception_ptr DatabaseOpenError::explain(std::exception_ptr error, const QString& path) {
    try {
        std::rethrow_exception(error);
    } catch (const SqliteError& sqlite) {
        switch (sqlite.primaryCode()) {
            case 11:  // SQLITE_CORRUPT
            case 26:  // SQLITE_NOTADB
                return std::make_exception_ptr(DatabaseOpenError(DatabaseOpenProblem::damaged, path, sqlite.message()));
            case 8:  // SQLITE_READONLY
                return std::make_exception_ptr(
                    DatabaseOpenError(DatabaseOpenProblem::readOnly, path, sqlite.message()));
            case 14:  // SQLITE_CANTOPEN
                return std::make_exception_ptr(
                    DatabaseOpenError(DatabaseOpenProblem::unreadable, path, sqlite.message()));
            default:
                return error;
        }
    } catch (...) {
        return error;
    }
}
