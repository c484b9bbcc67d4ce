/*
 * Reports the version of the SQLite library in use at run time, which may differ from the headers
 * the program was compiled with.
 */
#include "platform/plugin_registry.h"
#include "platform/sqlite_library.h"

#include <sqlite3.h>

namespace {
class SystemSqlite final : public platform::SqliteLibrary {
public:
    QString version() override { return QString::fromLatin1(sqlite3_libversion()); }
};
}  // namespace

PELMARO_PLUGIN_EXPORT void SqliteLibsPluginRegisterWithRegistrar(platform::PluginRegistrar* registrar) {
    registrar->registry->provide<platform::SqliteLibrary>(std::make_shared<SystemSqlite>());
}
