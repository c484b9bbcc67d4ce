/*
 * Runs the seeding steps again on databases whose rows were changed by hand, and checks what is
 * restored and what is left alone. Opening a new file seeds it once; after that the tests call
 * initializeSeedData(), seedDefaultCustomers() or the calibration seeding directly, since
 * reopening a current file would not run them. The default roles get their exact grants back,
 * while the shop's own roles, accounts and role assignments are kept. Rows are recognised by their
 * names, so their ids may differ from those of a fresh file.
 */
#include "core/installation_settings.h"
#include "core/password_hasher.h"
#include "infrastructure/database/app_database/app_database_migrations.h"
#include "infrastructure/database/daos/production_calibrations_dao.h"
#include "support/database_fixture.h"

#include <gtest/gtest.h>

#include <QFile>
#include <nlohmann/json.hpp>

using AppDatabaseSeeds = DatabaseFixture;

namespace {
// Flattens the seeded tables into one list for comparing before and after. Grants are sorted by
// their ids, because restored ones are inserted later and would otherwise come out in another
// order.
QStringList snapshot(SqliteConnection& db) {
    QStringList all;
    for (const char* sql : {"SELECT * FROM roles ORDER BY id", "SELECT * FROM permissions ORDER BY id",
                            "SELECT role_id, permission_id FROM role_permissions ORDER BY role_id, permission_id",
                            "SELECT * FROM users ORDER BY id", "SELECT * FROM user_roles ORDER BY user_id",
                            "SELECT * FROM customers ORDER BY id"})
        all << DatabaseFixture::rows(db, sql);
    return all;
}
}  // namespace

TEST_F(AppDatabaseSeeds, RunningAgainChangesNothingButTheDefaultGrants) {
    auto database = open();
    SqliteConnection& db = database->connection();
    const QStringList seeded = snapshot(db);

    // A role of the shop's own, and grants changed by hand on two default roles.
    db.execute("INSERT INTO roles (name, description) VALUES ('Cajero', NULL)");
    // The new role gets id 4, after the three default ones. Its two grants must survive, since
    // seeding resets the default roles only.
    db.execute("INSERT INTO role_permissions VALUES (4, 1), (4, 15)");
    db.execute("DELETE FROM role_permissions WHERE role_id = 2 AND permission_id = 15");
    // Role 2 has lost permission 15 and gained 19, so it still counts 11. The count alone would
    // not notice a missed reset; the final snapshot does.
    db.execute("INSERT INTO role_permissions VALUES (2, 19)");
    db.execute("DELETE FROM role_permissions WHERE role_id = 1");
    // The default customer now differs in name and type. Seeding must not take it for missing and
    // add a second one, which would show up in the final snapshot.
    db.execute("UPDATE customers SET name = 'Contado', customer_type = 'otro' WHERE id = 1");

    // Two runs show that the result of the first is stable under the second.
    for (int run = 0; run < 2; ++run) {
        database->initializeSeedData();
        database->seedDefaultCustomers();
    }
    EXPECT_EQ(rows(db, "SELECT role_id, COUNT(*) FROM role_permissions GROUP BY role_id ORDER BY role_id"),
              QStringList({"1|35", "2|11", "3|35", "4|2"}));
    // Undoes the deliberate changes that seeding was meant to keep. Deleting the role removes its
    // grants by cascade, so what remains must equal the first snapshot.
    db.execute("DELETE FROM roles WHERE name = 'Cajero'");
    db.execute("UPDATE customers SET name = 'Consumidor final', customer_type = 'consumer_final' WHERE id = 1");
    EXPECT_EQ(snapshot(db), seeded);
}

// Takes away most of the seed rows and checks that the gaps are filled around the survivors,
// without duplicates and without relying on the original ids.
TEST_F(AppDatabaseSeeds, MissingRowsAreAddedBackAroundWhatExists) {
    auto database = open();
    SqliteConnection& db = database->connection();
    // Only "Vendedor" and a capitalised "Admin" are left; foreign keys cascade.
    db.execute("DELETE FROM permissions");
    db.execute("DELETE FROM roles WHERE name <> 'Vendedor'");
    db.execute("UPDATE users SET username = 'Admin'");
    db.execute("DELETE FROM customers");

    testing::internal::CaptureStdout();
    database->initializeSeedData();
    database->seedDefaultCustomers();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");

    // Ids are not reused: with 1 and 3 deleted, the restored roles become 4 and 5. Grants and the
    // administrator's role must therefore be resolved by name, since a fixed id 1 would point to
    // no role.
    EXPECT_EQ(rows(db, "SELECT id, name FROM roles ORDER BY id"),
              QStringList({"2|Vendedor", "4|Administrador", "5|Supervisor"}));
    EXPECT_EQ(number(db, "SELECT COUNT(*) FROM permissions"), 35);
    EXPECT_EQ(rows(db, "SELECT role_id, COUNT(*) FROM role_permissions GROUP BY role_id ORDER BY role_id"),
              QStringList({"2|11", "4|35", "5|35"}));
    // User names are unique regardless of case: "Admin" keeps the place of
    // "admin", and no second account with the initial password appears; left
    // without a role, it gets the administrator's back.
    EXPECT_EQ(rows(db,
                   "SELECT u.id, u.username, ur.role_id FROM users u LEFT JOIN user_roles ur ON ur.user_id = u.id "
                   "ORDER BY u.id"),
              QStringList({"1|Admin|4"}));
    EXPECT_EQ(rows(db, "SELECT id, name FROM customers"), QStringList({"1|Consumidor final"}));
}

TEST_F(AppDatabaseSeeds, TheInstallationsPasswordIsUsedWhenConfigured) {
    {
        // The settings must be written before open(), because the password is read and hashed
        // while the first open seeds the account.
        QFile file(InstallationSettings::filePath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(R"({"initialAdminPassword":"908172"})");
    }
    auto database = open();
    const QString hash = rows(database->connection(), "SELECT password_hash FROM users").value(0);
    EXPECT_TRUE(PasswordHasher::verify("908172", hash));
    EXPECT_EQ(InstallationSettings::initialAdminPassword(), "908172");
}

TEST_F(AppDatabaseSeeds, TheCalibrationIsSeededOnlyWithoutAnActiveOne) {
    auto database = open();
    SqliteConnection& db = database->connection();
    // The first name differs in case, accented letter included, and in outer spaces, yet must
    // match. "Bonete" exists twice, with ids 2 and 3, and the lower id is expected in the
    // document.
    db.execute("INSERT INTO products (name, price) VALUES ('  FRANCÉS ', 100), ('Bonete', 200), ('Bonete', 300)");

    testing::internal::CaptureStdout();
    AppDatabaseMigrations::seedInitialProductionCalibration(*database);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(number(db, "SELECT COUNT(*) FROM production_calibrations"), 1);

    // With no active calibration left, the next call adds one. The old row stays as inactive
    // history, giving "1|0" and "2|1".
    db.execute("UPDATE production_calibrations SET is_active = 0");
    testing::internal::CaptureStdout();
    AppDatabaseMigrations::seedInitialProductionCalibration(*database);
    const std::string console = testing::internal::GetCapturedStdout();
    // Three fewer than the 26 reported for an empty catalogue: three entries found a product, two
    // of them in the mass type checked below.
    EXPECT_NE(console.find("Calibración inicial: 23 producto(s)"), std::string::npos) << console;
    EXPECT_EQ(rows(db, "SELECT id, is_active FROM production_calibrations ORDER BY id"), QStringList({"1|0", "2|1"}));

    const auto active = database->productionCalibrationsDao().getActiveCalibration();
    ASSERT_TRUE(active.has_value());
    const auto document = nlohmann::ordered_json::parse(active->calibrationJson.toStdString());
    EXPECT_EQ(document["massTypes"][1]["products"].dump(),
              R"([{"productId":1,"coefficientKg":0.65,"unit":"lata","allowFraction":true,"status":"needs_review",)"
              R"("notes":"Pendiente de validación: 650 g vs 700 g (MD secciones 10 y 32)."},)"
              R"({"productId":2,"coefficientKg":0.6,"unit":"lata","allowFraction":false,"status":"testing",)"
              R"("notes":"Seguir validando (MD sección 32)."}])");

    // Two active versions are an error, and nothing is added.
    db.execute("UPDATE production_calibrations SET is_active = 1");
    // The ambiguity must surface as an exception before anything is written, so the count stays at
    // 2.
    EXPECT_ANY_THROW(AppDatabaseMigrations::seedInitialProductionCalibration(*database));
    EXPECT_EQ(number(db, "SELECT COUNT(*) FROM production_calibrations"), 2);
}

// The account and its role are checked separately, so an existing account does not hide a missing
// role. The repair must leave the account itself as it was.
TEST_F(AppDatabaseSeeds, TheAdministratorsRoleIsMadeSureOfAsWellAsTheAccount) {
    auto database = open();
    SqliteConnection& db = database->connection();
    const QString hash = rows(db, "SELECT password_hash FROM users").value(0);
    const QString roles = "SELECT user_id, role_id FROM user_roles ORDER BY role_id";

    // As a start killed between the account and its role would leave it.
    db.execute("DELETE FROM user_roles");
    database->initializeSeedData();
    EXPECT_EQ(rows(db, roles), QStringList({"1|1"}));
    // The same hash as before shows that the password was not set again.
    EXPECT_EQ(rows(db, "SELECT password_hash FROM users"), QStringList({hash}));

    // A role the shop gave it stays the only one.
    db.execute("UPDATE user_roles SET role_id = 3");
    database->initializeSeedData();
    EXPECT_EQ(rows(db, roles), QStringList({"1|3"}));
}
