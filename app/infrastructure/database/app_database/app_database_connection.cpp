#include "infrastructure/database/app_database/app_database_connection.h"

#include "core/app_paths.h"
#include "core/private_files.h"
#include "infrastructure/database/app_database/database_open_error.h"
#include "infrastructure/database/app_database/sqlite_file_header.h"
#include "infrastructure/database/sqlite/sqlite_connection.h"

#include <sqlite3.h>
#include <unistd.h>
#include <QDir>
#include <QFileInfo>
#include <cstdio>
#include <stdexcept>

namespace {

// A new file appears under its name only once SQLite has written its first
// page (in a file of its own beside it), so that an empty file under the
// name always means a lost one, even after a first start that was killed.
void createSetUp(const QString& file) {
    const QString fresh = file + QStringLiteral(".nuevo");
    for (const char* suffix : {"", "-wal", "-shm", "-journal"}) QFile::remove(fresh + QLatin1String(suffix));
    PrivateFiles::createIfMissing(fresh);
    try {
        SqliteConnection setUp(fresh);
    } catch (...) {
        std::rethrow_exception(DatabaseOpenError::explain(std::current_exception(), file));
    }
    if (::rename(QFile::encodeName(fresh).constData(), QFile::encodeName(file).constData()) != 0)
        throw DatabaseOpenError(DatabaseOpenProblem::readOnly, file,
                                QStringLiteral("no se pudo crear el archivo en su carpeta"));
}

}  // namespace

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
    if (!PrivateFiles::ensureFolder(folder))
        throw std::runtime_error(("No se pudo crear la carpeta de la base de datos: " + folder).toStdString());
    if (QFileInfo(file).isDir()) throw DatabaseOpenError(DatabaseOpenProblem::folder, file, {});
    // The journal files beside it need the folder as well as the file.
    const bool exists = QFileInfo::exists(file);
    if ((exists && ::access(QFile::encodeName(file).constData(), W_OK) != 0) ||
        ::access(QFile::encodeName(folder).constData(), W_OK) != 0)
        throw DatabaseOpenError(DatabaseOpenProblem::readOnly, file,
                                QStringLiteral("el archivo o su carpeta no admiten escritura"));

    // Pages that are not in the file yet may wait in the journal beside it.
    const QFileInfo journal(file + QStringLiteral("-wal"));
    // SQLite writes its first page the moment the file is set up, so an empty
    // file was emptied by something else: seeding a new shop over it would
    // hide the loss. A missing file is a first start.
    if (exists && QFileInfo(file).size() == 0 && (!journal.exists() || journal.size() == 0))
        throw DatabaseOpenError(DatabaseOpenProblem::empty, file, {});
    if (exists && (!journal.exists() || journal.size() == 0)) {
        QFile existing(file);
        if (existing.open(QIODevice::ReadOnly)) {
            const QByteArray header = existing.read(SqliteFileHeader::kSize);
            if (const auto problem = SqliteFileHeader::shortFile(header, existing.size()))
                throw DatabaseOpenError(DatabaseOpenProblem::damaged, file, *problem);
        }
    }

    // SQLite makes a new file 0644 and gives its -wal and -shm the file's
    // mode; made 0600 first, all three are the user's alone.
    if (!exists) createSetUp(file);
    for (const QString& suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")})
        PrivateFiles::restrict(file + suffix);

    std::unique_ptr<SqliteConnection> connection;
    try {
        connection = std::make_unique<SqliteConnection>(file);
    } catch (...) {
        std::rethrow_exception(DatabaseOpenError::explain(std::current_exception(), file));
    }
    // SQLite falls back to reading only; a till that cannot save its first
    // sale is refused at the start instead.
    if (sqlite3_db_readonly(connection->handle(), "main") == 1)
        throw DatabaseOpenError(DatabaseOpenProblem::readOnly, file,
                                QStringLiteral("el archivo o su carpeta no admiten escritura"));
    return connection;
}

AppDatabaseConnection openConnection() { return {}; }
