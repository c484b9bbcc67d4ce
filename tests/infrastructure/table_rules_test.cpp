// Rules particular to single tables: keys, defaults, flags and modes.

#include "table_fixture.h"

// Without AUTOINCREMENT, SQLite gives a new row the highest id in the table plus one, so deleting
// the last row frees its number. With it, used ids are remembered even after the row is gone.
TEST_F(TableFixture, KeysWithoutAutoIncrementReuseTheLastId) {
    CustomersTable customers(db.get());
    const QDateTime now = QDateTime::currentDateTime();
    EXPECT_EQ(customers.insert(CustomersCompanion::insert("A", "consumer_final", now)), 1);
    auto fifth = CustomersCompanion::insert("B", "Pasaporte", now);
    // An explicit id moves the numbering: after 5 the next row gets 6, and 2 to 4 stay unused.
    fifth.id = 5;
    customers.insert(fifth);
    EXPECT_EQ(customers.insert(CustomersCompanion::insert("C", "Pasaporte", now)), 6);
    // The highest id is now 5 again, so the next insert takes 6 a second time.
    customers.deleteWhere("id = ?", {6});
    EXPECT_EQ(customers.insert(CustomersCompanion::insert("D", "Pasaporte", now)), 6);

    AccumulatedInvoicesTable accumulated(db.get());
    accumulated.insert(AccumulatedInvoicesCompanion::insert(1, 10));
    accumulated.deleteWhere("id = ?", {1});
    EXPECT_EQ(accumulated.insert(AccumulatedInvoicesCompanion::insert(1, 10)), 2) << "AUTOINCREMENT never reuses";
}

TEST_F(TableFixture, SettingsRowsTakeTheirDefaults) {
    GeneralSettingsTable general(db.get());
    // Nothing is given, so every column relies on its default. A second insert makes a second row,
    // as the table does not limit itself to one.
    EXPECT_EQ(general.insert(GeneralSettingsTableCompanion::insert()), 1);
    EXPECT_EQ(general.insert(GeneralSettingsTableCompanion::insert()), 2);
    const GeneralSettingsTableData row = *general.selectSingle("WHERE id = 1");
    // Fields not named here are compared too, so the remaining column defaults must equal those of
    // the struct.
    EXPECT_EQ(row, (GeneralSettingsTableData{.id = 1,
                                             .inventoryPaperSize = "A4",
                                             .currencyCode = "CRC",
                                             .themeMode = "light",
                                             .themeStyleId = "purpura_clasico"}));
    // Written as raw SQL to store a 2, which shows that the flag is read back as a number and not
    // squeezed into true or false.
    db->execute("UPDATE general_settings_table SET enable_shifts = 2 WHERE id = 1", {}, {"general_settings_table"});
    EXPECT_EQ(general.selectSingle("WHERE id = 1")->enableShifts, 2);

    ClosingSettingsTable closing(db.get());
    closing.insert(ClosingSettingsTableCompanion::insert());
    const auto closingRow = *closing.selectSingle();
    EXPECT_EQ(closingRow.businessName, "Tolvano POS");
    EXPECT_EQ(closingRow.address, "");
    EXPECT_TRUE(closingRow.showObservations);
    EXPECT_FALSE(closingRow.emailClosureReportEnabled);

    BillingSettingsTable billing(db.get());
    billing.insert(BillingSettingsCompanion::insert());
    const auto billingRow = *billing.selectSingle();
    EXPECT_EQ(billingRow.footerMessage, "¡GRACIAS POR SU COMPRA!");
    EXPECT_EQ(billingRow.phone, std::nullopt);
    EXPECT_TRUE(billingRow.showQuantityDialog);
    // The default is the moment of insertion, so the check allows five seconds either way.
    EXPECT_LE(std::abs(billingRow.updatedAt.secsTo(QDateTime::currentDateTime())), 5);
}

TEST_F(TableFixture, AutoBackupRowOneIsGivenExplicitly) {
    AutoBackupSettingsTable backup(db.get());
    EXPECT_EQ(backup.insert(AutoBackupSettingsTableCompanion{.id = 1}), 1);
    // Id 1 is taken, and a plain insert does not overwrite.
    EXPECT_THROW(backup.insert(AutoBackupSettingsTableCompanion{.id = 1}), SqliteError);
    EXPECT_EQ(backup.insert(AutoBackupSettingsTableCompanion{}), 2);
    EXPECT_EQ(*backup.selectSingle("WHERE id = 1"), (AutoBackupSettingsTableData{.id = 1}));
    // Only two columns are named; `groups` must keep its empty default.
    backup.update({.enabled = 1, .folderPath = "/respaldos"}, "id = ?", {1});
    const auto row = *backup.selectSingle("WHERE id = 1");
    EXPECT_EQ(row.enabled, 1);
    EXPECT_EQ(row.groups, "");
    EXPECT_EQ(row.folderPath, "/respaldos");
}

// The default is CURRENT_DATE, which SQLite takes in UTC. A row made on 15 December holds 15
// December 00:00 UTC, which reads as 14 December 18:00 at UTC-6, so the test needs that local
// zone.
TEST_F(TableFixture, TodayIsMidnightUtcReadAsTheEveningBefore) {
    EmployeesTable employees(db.get());
    const qint64 id = employees.insert(EmployeesCompanion::insert("Ana"));
    const Employee employee = *employees.selectSingle("WHERE id = ?", {id});
    // The expected value is worked out by SQLite itself, so both sides use the same idea of today.
    const qint64 today =
        std::get<qint64>(db->queryValue("SELECT CAST(strftime('%s', CURRENT_DATE) AS INTEGER)").storage());
    EXPECT_EQ(employee.createdAt.toSecsSinceEpoch(), today);
    EXPECT_EQ(employee.createdAt.time(), QTime(18, 0)) << "UTC-6";
    EXPECT_EQ(employee.baseSalary, 0.0);
    EXPECT_TRUE(employee.isActive);
}

TEST_F(TableFixture, ModesAndWholeRowWrites) {
    UsersTable(db.get()).insert(UsersCompanion::insert("admin", "hash"));
    RolesTable(db.get()).insert(RolesCompanion::insert("Administrador"));
    UserRolesTable links(db.get());
    links.insert(UserRolesCompanion::insert(1, 1));
    // The same user and role pair is a duplicate key, so the default mode throws.
    EXPECT_THROW(links.insert(UserRolesCompanion::insert(1, 1)), SqliteError);
    // The ignoring mode returns 0 instead of a row id, and that is how a caller learns that
    // nothing was written.
    EXPECT_EQ(links.insert(UserRolesCompanion::insert(1, 1), InsertMode::insertOrIgnore), 0);
    EXPECT_EQ(count("user_roles"), 1);

    PaymentMethodsTable methods(db.get());
    const qint64 id = methods.insert(PaymentMethodsCompanion::insert("Efectivo"));
    EXPECT_EQ(*methods.selectSingle(),
              (PaymentMethod{.id = id, .name = "Efectivo", .isActive = true, .acceptsChange = false}));
    EXPECT_TRUE(methods.replace(PaymentMethod{.id = id, .name = "Cash", .isActive = false, .acceptsChange = true}));
    // No row has id 99, so replace returns false and does not insert one.
    EXPECT_FALSE(methods.replace(PaymentMethod{.id = 99, .name = "x"}));
    EXPECT_EQ(methods.selectSingle()->name, "Cash");
    // Unlike an update, this mode deletes the clashing row and inserts a new one. Columns left out
    // return to their defaults: `isActive` goes from false to true and `acceptsChange` from true
    // to false.
    methods.insert(PaymentMethodsCompanion{.id = id, .name = "Tarjeta"}, InsertMode::insertOrReplace);
    EXPECT_EQ(*methods.selectSingle(),
              (PaymentMethod{.id = id, .name = "Tarjeta", .isActive = true, .acceptsChange = false}));
    methods.insert(PaymentMethodsCompanion::insert("Otro"));
    // There are now two rows, and selectSingle throws rather than pick one.
    EXPECT_THROW(methods.selectSingle(), std::runtime_error);

    // A backup restore writes rows whole, ids included, in one batch.
    ProductsTable products(db.get());
    products.insertAll(std::vector<Product>{{.id = 10, .name = "Pan", .price = 1, .isActive = true},
                                            {.id = 20, .name = "Queque", .price = 2, .tax = 0.13}});
    // Fields left out of the struct are written with the struct's own values, so the row must read
    // back equal to it.
    EXPECT_EQ(products.select("ORDER BY id").at(1), (Product{.id = 20, .name = "Queque", .price = 2, .tax = 0.13}));

    AccumulatedInvoicesTable accumulated(db.get());
    auto values = AccumulatedInvoicesCompanion::insert(4, 2500);
    values.description = "Factura vieja";
    // Returns the row as stored, including the creation time that the caller did not supply.
    const AccumulatedInvoice stored = accumulated.insertReturning(values);
    EXPECT_EQ(stored.closureId, 4);
    EXPECT_EQ(stored.description, "Factura vieja");
    EXPECT_TRUE(stored.createdAt.isValid());
}

TEST_F(TableFixture, UpdatesWriteOnlyThePresentFields) {
    CashMovementsTable movements(db.get());
    auto values = CashMovementsCompanion::insert(1, -500, "withdraw");
    values.description = "Almuerzo";
    const qint64 id = movements.insert(values);
    // Read back before the update, so the later comparison covers every column and shows that only
    // the flag changed.
    const CashMovement before = *movements.selectSingle();
    EXPECT_FALSE(before.isPersonalExpense);
    EXPECT_EQ(before.methodId, std::nullopt);
    EXPECT_EQ(movements.update({.isPersonalExpense = true}, "id = ?", {id}), 1);
    CashMovement expected = before;
    expected.isPersonalExpense = true;
    EXPECT_EQ(*movements.selectSingle(), expected);

    ProductsTable products(db.get());
    products.insert(ProductsCompanion::insert("Pan", 500));
    // The sum is done by SQLite on the stored value: the default 0 plus 3 gives 3. The empty
    // condition applies it to the whole table.
    products.update({.stock = FieldValue<qint64>::expression("stock + 3")}, "");
    EXPECT_EQ(products.selectSingle()->stock, 3);
    // With no field present there is nothing to set, so the call reports 0 rows although row 1
    // exists.
    EXPECT_EQ(products.update({}, "id = 1"), 0);
}

TEST_F(TableFixture, ColumnRulesLeftToTheDatabase) {
    // The enumeration is not checked before writing; SQLite's NOT NULL refuses it.
    PayrollPeriodsTable periods(db.get());
    try {
        // `status` is left out on purpose; the companion accepts that, and the error comes only
        // from the database.
        periods.insert(PayrollPeriodsCompanion{.startDate = QDateTime::currentDateTime()});
        FAIL() << "status is NOT NULL";
    } catch (const SqliteError& error) {
        // SQLite's extended code for a NOT NULL violation, which tells it apart from other
        // constraint failures such as a duplicate key.
        EXPECT_EQ(error.extendedCode(), 1299);
    }
    ProductionCalibrationsTable calibrations(db.get());
    calibrations.insert(ProductionCalibrationsCompanion::insert("1.0.0", "{}", "seed"));
    calibrations.insert(
        ProductionCalibrationsCompanion{.version = "1.0.1", .calibrationJson = "{}", .source = "manual_edit"});
    // Sorted by id, so the seed is row 0 and the manual edit row 1; without an ORDER BY, SQLite
    // promises no order.
    const auto rows = calibrations.select("ORDER BY id");
    EXPECT_TRUE(rows.at(0).isActive);
    EXPECT_FALSE(rows.at(1).isActive);
}
