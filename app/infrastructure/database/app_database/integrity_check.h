#pragma once
// SQLite's quick check of the whole file: damaged pages that the normal open
// does not notice. It reads every page (seconds on a shop of some years), so
// it runs on the worker connection once the program is in use.

#include <QString>
#include <QStringList>

class SqliteConnection;

namespace integrity_check {

// SQLite's lines about the damage; empty when the file is whole.
QStringList problems(SqliteConnection& connection);

// What the user is told about them, with what to do.
QString userText(const QString& databasePath);

}  // namespace integrity_check
