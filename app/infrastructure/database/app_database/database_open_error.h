#pragma once
// Why the database file cannot be used, told in Spanish with the file's
// path; SQLite's own text goes along as the detail.

#include "core/app_error.h"

#include <QString>
#include <exception>
#include <stdexcept>

class DatabaseOpenError : public AppError {
public:
    DatabaseOpenError(const QString& problem, const QString& path, const QString& detail);

    const QString& problem() const { return _problem; }
    const QString& path() const { return _path; }
    const QString& detail() const { return _detail; }

    // An error of the open as the user is told it: a damaged, unreadable or
    // read-only file becomes a DatabaseOpenError; anything else is returned
    // unchanged.
    static std::exception_ptr explain(std::exception_ptr error, const QString& path);

private:
    QString _problem;
    QString _path;
    QString _detail;
};

namespace DatabaseOpenProblem {
inline const QString damaged =
    QStringLiteral("La base de datos no se puede abrir: el archivo está dañado o no es una base de datos.");
inline const QString readOnly =
    QStringLiteral("La base de datos es de solo lectura: no se pueden guardar ventas ni cambios.");
inline const QString folder =
    QStringLiteral("La base de datos no se puede abrir: en su lugar hay una carpeta, no un archivo.");
inline const QString unreadable = QStringLiteral("La base de datos no se puede abrir: el archivo no se puede leer.");
inline const QString empty = QStringLiteral(
    "La base de datos está vacía (0 bytes): su contenido se perdió fuera del programa. No se creó un negocio nuevo "
    "encima.");

// What the user can do about each problem, shown after it.
QString nextStep(const QString& problem);
}  // namespace DatabaseOpenProblem
