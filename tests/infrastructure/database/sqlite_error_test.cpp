// SQLite's result codes as the faults the layers above tell apart; the store's
// own words stay apart from the code and statement of the technical text.

#include "infrastructure/database/sqlite/sqlite_error.h"

#include "support/qstring_printer.h"

#include <gtest/gtest.h>

namespace {

using Fault = StorageError::Fault;

TEST(SqliteError, EachResultCodeNamesItsFault) {
    struct Case {
        int code;
        Fault fault;
    };
    // The low byte of an extended code is its primary code: 10 | (4 << 8) is 1034, still primary
    // 10. The codes 275, 787, 1555 and 2067 all have 19 in the low byte, yet they expect different
    // faults, so constraint failures have to be told apart by the whole number. A bare 19 says too
    // little and stays other.
    const Case cases[] = {
        {13, Fault::diskFull},
        {10 | (4 << 8), Fault::diskFailure},
        {8, Fault::readOnly},
        {5, Fault::busy},
        {6, Fault::busy},
        {11, Fault::damaged},
        {26, Fault::damaged},
        {1555, Fault::keyTaken},
        {787, Fault::referenceRefused},
        {2067, Fault::other},
        {275, Fault::other},
        {19, Fault::other},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        const SqliteError error(c.code, QStringLiteral("constraint failed"), QStringLiteral("INSERT INTO x"));
        EXPECT_EQ(error.fault(), c.fault);
        EXPECT_EQ(error.code(), c.code);
    }
}

TEST(SqliteError, TheMessageIsTheStoresOwnWords) {
    const SqliteError error(787, QStringLiteral("FOREIGN KEY constraint failed"), QStringLiteral("DELETE FROM c"));
    // Read through the base class, as a layer that knows only StorageError would: message()
    // carries the bare text, while what() adds code and statement.
    const StorageError& storage = error;
    EXPECT_EQ(storage.message(), QStringLiteral("FOREIGN KEY constraint failed"));
    EXPECT_STREQ(storage.what(),
                 "SqliteException(787): FOREIGN KEY constraint failed\n  Causing statement: DELETE FROM c");
}

}  // namespace
