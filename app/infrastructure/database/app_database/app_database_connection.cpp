#include "infrastructure/database/app_database/app_database_connection.h"

#include "core/app_paths.h"
#include "infrastructure/database/sqlite/sqlite_connection.h"

#include <QDir>
#include <QFileInfo>
#include <stdexcept>

AppDatabaseConnection AppDatabaseConnection::atPath(const QString& file) {
    AppDatabaseConnection connection;
    connection._file = file;
    return connection;
}

QString AppDatabaseConnection::filePath() const {
    return _file.isEmpty() ? AppPaths::documents() + QStringLiteral("/app_database.sqlite") : _file;
}

std::unique_ptr<SqliteConnection> AppDatabaseConnection::open() const {
    const QString file = filePath();
    const QString folder = QFileInfo(file).absolutePath();
    if (!QDir().mkpath(folder))
        throw std::runtime_error(("No se pudo crear la carpeta de la base de datos: " + folder).toStdString());
    return std::make_unique<SqliteConnection>(file);
}

AppDatabaseConnection openConnection() { return {}; }
