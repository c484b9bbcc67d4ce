// The single-row settings tables: a second row is refused with a clear
// message, and two first reads from two connections store one row.

#include "core/app_error.h"
#include "infrastructure/database/daos/billing_preview_dao.h"
#include "infrastructure/database/daos/billing_settings_dao.h"
#include "infrastructure/database/daos/closing_settings_dao.h"

#include "dao_test_database.h"

#include <functional>
#include <latch>
#include <thread>

namespace {
class SingleRowSettingsTest : public DaoTestDatabase {};

// The table name serves for counting and for the expected message, the function for the read to
// try.
struct Reader {
    const char* table;
    std::function<void(AppDatabase&)> read;
};

// Two readers share billing_settings, so both ways into that table are held to the one-row rule.
const Reader kReaders[] = {
    {"billing_settings", [](AppDatabase& db) { BillingSettingsDao(db).getSettingsModel(); }},
    {"billing_settings", [](AppDatabase& db) { BillingPreviewDao(db).getPreview(); }},
    {"closing_settings_table", [](AppDatabase& db) { ClosingSettingsDao(db).getSettings(); }},
};
}  // namespace

TEST_F(SingleRowSettingsTest, TwoStoredRowsFailEveryReadAndSaveWithoutWriting) {
    connection().execute(QStringLiteral("INSERT INTO billing_settings DEFAULT VALUES"));
    connection().execute(QStringLiteral("INSERT INTO billing_settings DEFAULT VALUES"));
    connection().execute(QStringLiteral("INSERT INTO closing_settings_table DEFAULT VALUES"));
    connection().execute(QStringLiteral("INSERT INTO closing_settings_table DEFAULT VALUES"));
    for (const Reader& reader : kReaders) {
        // A try block instead of EXPECT_THROW, because the text of the message is compared as
        // well.
        try {
            reader.read(db());
            ADD_FAILURE() << reader.table;
        } catch (const std::runtime_error& error) {
            EXPECT_EQ(exceptionMessage(error),
                      QStringLiteral("La tabla %1 tiene más de una fila y solo debe tener una.").arg(reader.table));
        }
    }
    EXPECT_THROW(ClosingSettingsDao(db()).saveSettings({}), std::runtime_error);
    EXPECT_THROW(BillingSettingsDao(db()).saveSettingsModel({}), std::runtime_error);
    // Still two rows in each table: no failed call removed the extra row or added another.
    EXPECT_EQ(rowCount("billing_settings"), 2);
    EXPECT_EQ(rowCount("closing_settings_table"), 2);
}

TEST_F(SingleRowSettingsTest, TwoConnectionsReadingFirstStoreOneRow) {
    for (const Reader& reader : kReaders) {
        // The threads may miss each other in a given round, so the race is run ten times per
        // reader.
        for (int round = 0; round < 10; ++round) {
            // An empty table makes both reads of the round first reads.
            connection().execute(QStringLiteral("DELETE FROM ") + reader.table);
            std::latch start(2);
            auto race = [&] {
                // Each thread opens its own connection before it waits at the latch, so that the
                // time spent opening does not pull the two reads apart.
                AppDatabase own(AppDatabaseConnection::atPath(path()));
                start.arrive_and_wait();
                reader.read(own);
            };
            std::thread a(race), b(race);
            // Both threads must end before the count, and before start, which they hold by
            // reference, goes out of scope.
            a.join();
            b.join();
            ASSERT_EQ(rowCount(reader.table), 1) << reader.table << " round " << round;
        }
    }
}
