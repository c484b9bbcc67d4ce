#pragma once
// The SQLite native library the database layer runs on.

#include <QString>

namespace platform {

class SqliteLibrary {
public:
    static constexpr const char* kInterfaceName = "sqlite_libs";
    virtual ~SqliteLibrary() = default;
    virtual QString version() = 0;
};

}  // namespace platform
