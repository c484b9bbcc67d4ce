// The row reader, the JSON forms, the text forms, equality and hash.

#include "table_fixture.h"

#include <nlohmann/json.hpp>

namespace {

// Builds the value in local time, so the texts expected from toString are the same in any time
// zone.
QDateTime local(int y, int mo, int d, int h, int mi, int s = 0, int ms = 0) {
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s, ms));
}

}  // namespace

TEST(RowForms, TextForms) {
    const Category category{.id = 3, .name = "Panes", .description = std::nullopt};
    EXPECT_EQ(category.toString(), "Category(id: 3, name: Panes, description: null)");

    // A companion tells three states apart: a field left out is absent, one set to nullopt is a
    // present null, and any other is a present value. Here id is the first, description the second
    // and name the third.
    const CategoriesCompanion values{.name = "Panes", .description = std::nullopt};
    EXPECT_EQ(values.toString(),
              "CategoriesCompanion(id: Value.absent(), name: Value(Panes), description: Value(null))");

    // Fields left out show their defaults: nullopt prints as null and the totals as 0.0. A real
    // always prints with a decimal part, so 1500 becomes 1500.0.
    const FiscalClosure closure{.id = 1,
                                .startDateTime = local(2024, 1, 5, 13, 45),
                                .openingAmount = 1500,
                                .status = "open",
                                .balanceStatus = "ok"};
    EXPECT_EQ(closure.toString(),
              "FiscalClosure(id: 1, startDateTime: 2024-01-05 13:45:00.000, endDateTime: null, openingAmount: 1500.0, "
              "totalCash: 0.0, totalCard: 0.0, status: open, observations: null, balanceStatus: ok)");

    // Milliseconds are padded to three digits, so 42 prints as .042, and an enumeration prints
    // with its type name in front.
    const EmployeeMovement movement{.id = 2,
                                    .employeeId = 1,
                                    .periodId = 1,
                                    .amount = 0.1,
                                    .type = MovementType::pagoNomina,
                                    .transactionDate = local(2024, 6, 13, 9, 5, 7, 42)};
    EXPECT_EQ(movement.toString(),
              "EmployeeMovement(id: 2, employeeId: 1, periodId: 1, amount: 0.1, type: MovementType.pagoNomina, "
              "note: null, authorizedBy: null, transactionDate: 2024-06-13 09:05:07.042)");

    // insert marks the values it is given as present and leaves the rest, here rowid, absent.
    EXPECT_EQ(UserRolesCompanion::insert(1, 2).toString(),
              "UserRolesCompanion(userId: Value(1), roleId: Value(2), rowid: Value.absent())");
    const PaymentMethodsCompanion flags{.isActive = true, .acceptsChange = false};
    EXPECT_EQ(flags.toString(),
              "PaymentMethodsCompanion(id: Value.absent(), name: Value.absent(), isActive: Value(true), "
              "acceptsChange: Value(false))");
    // An expression is SQL text to be worked out by the database, and it prints bare inside
    // Value(). copyWith replaces only the fields present in its argument, so name is added and the
    // stock expression survives.
    const ProductsCompanion expression{.stock = FieldValue<qint64>::expression("stock - 1")};
    EXPECT_EQ(expression.copyWith({.name = "Pan"}).toString(),
              "ProductsCompanion(id: Value.absent(), name: Value(Pan), description: Value.absent(), categoryId: "
              "Value.absent(), barcode: Value.absent(), price: Value.absent(), cost: Value.absent(), stock: "
              "Value(stock - 1), lowStockThreshold: Value.absent(), tax: Value.absent(), isActive: Value.absent(), "
              "isFavorite: Value.absent())");
}

TEST(RowForms, JsonFormKeepsColumnOrderAndEveryKey) {
    const Invoice invoice{.id = 7,
                          .customerId = 1,
                          .fiscalCloseId = 2,
                          .userId = 3,
                          .date = QDateTime::fromSecsSinceEpoch(1704483900),
                          .subtotal = 1500,
                          .total = 1500,
                          .status = "active"};
    // Dates are written in milliseconds, so the 1704483900 seconds above become 1704483900000.
    // Null columns keep their key with a null value, and whole reals keep their .0, which holds
    // them apart from integers.
    EXPECT_EQ(invoice.toJson().dump(),
              R"({"id":7,"customerId":1,"fiscalCloseId":2,"userId":3,"date":1704483900000,"subtotal":1500.0,)"
              R"("tax":null,"total":1500.0,"isSynced":false,"workShiftId":null,"isCredit":false,"balance":0.0,)"
              R"("status":"active"})");
    EXPECT_EQ(Invoice::fromJson(invoice.toJson()), invoice);

    // The flags of this table are integer columns and are written as 0, unlike the boolean
    // isSynced of the invoice above, which is written as false.
    const AutoBackupSettingsTableData backup{.id = 1};
    EXPECT_EQ(backup.toJson().dump(),
              R"({"id":1,"enabled":0,"folderPath":null,"onClosure":0,"onExit":0,"groups":"","lastRunAt":null})");

    const PayrollPeriod period{.id = 1, .startDate = QDateTime::fromSecsSinceEpoch(10), .status = PeriodStatus::closed};
    // An enumeration is written as its number, not its name: closed becomes 1, and fromJson turns
    // 1 back into closed.
    EXPECT_EQ(period.toJson()["status"], 1);
    EXPECT_EQ(PayrollPeriod::fromJson(period.toJson()), period);
}

TEST(RowForms, FromJsonAcceptsAndRefuses) {
    const Json product = Json::parse(R"({"id":1,"name":"Pan","price":5,"cost":2,"tax":null,"stock":0,)"
                                     R"("isActive":true,"isFavorite":false})");
    // The whole numbers 5 and 2 are accepted for real columns, since widening loses nothing. The
    // opposite case, 1.5 for an integer id, is refused further down.
    const Product read = Product::fromJson(product);
    EXPECT_EQ(read.price, 5.0);
    EXPECT_EQ(read.cost, 2.0);
    EXPECT_EQ(read.description, std::nullopt) << "a missing key counts as null";

    const Json settings = GeneralSettingsTableData{.id = 1,
                                                   .inventoryPaperSize = "A4",
                                                   .currencyCode = "CRC",
                                                   .themeMode = "light",
                                                   .themeStyleId = "purpura_clasico"}
                              .toJson();
    // Compares the JSON on both sides, so every key has to come back with the same value.
    EXPECT_EQ(GeneralSettingsTableData::fromJson(settings).toJson(), settings);

    // Both helpers take the JSON by value and return the changed copy, so each case starts from
    // the same intact settings or billing object.
    auto with = [](Json json, const char* key, Json value) {
        json[key] = std::move(value);
        return json;
    };
    auto without = [](Json json, const char* key) {
        json.erase(key);
        return json;
    };
    const Json billing = BillingSetting{.id = 1,
                                        .paperSize = "80mm",
                                        .printerName = "Ninguna",
                                        .alignment = "center",
                                        .footerMessage = "x",
                                        .updatedAt = QDateTime::fromSecsSinceEpoch(0)}
                             .toJson();
    struct Case {
        const char* name;
        std::function<void()> read;
        bool refused;
    };
    // Each refused case has a close neighbour that is accepted. A missing key counts as null, so
    // only a column that may be null can do without it: phone can, footerMessage cannot. An
    // integer flag takes 1 but not true, and a boolean takes true but not 1. A date may be a
    // number or ISO text, but not a boolean or a word. Status 2 stands for no payroll status.
    const std::vector<Case> cases = {
        {"flag given as true",
         [&] { GeneralSettingsTableData::fromJson(with(settings, "isFirstSetupCompleted", true)); }, true},
        {"flag given as 1", [&] { GeneralSettingsTableData::fromJson(with(settings, "isFirstSetupCompleted", 1)); },
         false},
        {"missing non-null text", [&] { GeneralSettingsTableData::fromJson(without(settings, "themeMode")); }, true},
        {"missing nullable text", [&] { GeneralSettingsTableData::fromJson(without(settings, "clientId")); }, false},
        {"boolean given as 1", [&] { BillingSetting::fromJson(with(billing, "autoPrint", 1)); }, true},
        {"date-time as ISO text", [&] { BillingSetting::fromJson(with(billing, "updatedAt", "2024-01-05T13:45:00")); },
         false},
        {"date-time as true", [&] { BillingSetting::fromJson(with(billing, "updatedAt", true)); }, true},
        {"date-time as an unreadable text", [&] { BillingSetting::fromJson(with(billing, "updatedAt", "ayer")); },
         true},
        {"missing footer", [&] { BillingSetting::fromJson(without(billing, "footerMessage")); }, true},
        {"missing phone", [&] { BillingSetting::fromJson(without(billing, "phone")); }, false},
        {"whole number given as real", [&] { BillingSetting::fromJson(with(billing, "id", 1.5)); }, true},
        {"text given as number", [&] { BillingSetting::fromJson(with(billing, "paperSize", 80)); }, true},
        {"enumeration out of range",
         [&] { PayrollPeriod::fromJson(Json::parse(R"({"id":1,"startDate":0,"status":2,"totalAmount":0})")); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Only a JsonTypeError counts as a refusal; an exception of another type fails the case as
        // well.
        if (c.refused)
            EXPECT_THROW(c.read(), JsonTypeError);
        else
            EXPECT_NO_THROW(c.read());
    }
    // The Z marks the text as UTC, and 19:45 UTC equals 13:45 local only where local time is six
    // hours behind. This check therefore depends on the time zone the tests run in.
    EXPECT_EQ(BillingSetting::fromJson(with(billing, "updatedAt", "2024-01-05T19:45:00Z")).updatedAt,
              local(2024, 1, 5, 13, 45));
}

TEST(RowForms, EqualityAndHashCoverEveryField) {
    const ProductionOrderRow a{.id = 1,
                               .createdAt = local(2024, 6, 13, 10, 0),
                               .massTypeId = "danesa",
                               .calibrationVersion = "1.0.0",
                               .calculatedKg = 2.5,
                               .recommendedKg = 3.0};
    ProductionOrderRow b = a;
    // The copy has to give the same hash as well, since equal rows with different hashes would get
    // lost in a hash container.
    EXPECT_EQ(a, b);
    EXPECT_EQ(a.hash(), b.hash());
    b.notes = "x";
    EXPECT_NE(a, b);
    EXPECT_NE(a.hash(), b.hash());
    ProductionOrderRow nan = a;
    // Reals are compared by value, and NaN differs even from itself. Comparing the raw bytes, or
    // returning early for the same object, would break this.
    nan.calculatedKg = std::nan("");
    EXPECT_NE(nan, nan) << "a NaN is never equal";
}

TEST_F(TableFixture, ReaderConvertsByKindAndDropsMilliseconds) {
    ProductsTable products(db.get());
    const qint64 id = products.insert(ProductsCompanion::insert("Pan", 1500));
    // Only name and price were given, so the row read back shows what the other columns hold by
    // themselves: stock 0, active, and not a favourite.
    const Product product = *products.selectSingle("WHERE id = ?", {id});
    EXPECT_EQ(product,
              (Product{.id = id, .name = "Pan", .price = 1500, .stock = 0, .isActive = true, .isFavorite = false}));

    InvoicesTable invoices(db.get());
    // The invoice below points to a customer, a closure and a user that this test does not insert,
    // so the keys must not be enforced.
    db->execute("PRAGMA foreign_keys = OFF");
    const qint64 invoiceId =
        invoices.insert(InvoicesCompanion::insert(1, 1, 1, local(2024, 1, 5, 13, 45, 12, 999), 10, 10));
    const Invoice invoice = *invoices.selectSingle("WHERE id = ?", {invoiceId});
    // The time is stored in whole seconds and cut, not rounded: 12.999 seconds come back as 12,
    // not 13.
    EXPECT_EQ(invoice.date, local(2024, 1, 5, 13, 45, 12));
    // The JSON form is in milliseconds, so a value without a fraction of a second divides evenly
    // by 1000.
    EXPECT_EQ(invoice.toJson()["date"].get<qint64>() % 1000, 0);
    EXPECT_EQ(invoice.status, "active");
    EXPECT_EQ(invoice.balance, 0.0);

    // Values computed by a query: any non-zero boolean is true, a real
    // whole number is truncated, a stored integer widens to a real.
    db->query("SELECT 5 AS id, 'x' AS name, 7 AS price, 2.9 AS stock, 2 AS is_active, 0 AS is_favorite", {},
              [](const ResultRow& row) {
                  // The query returns no column for nullable fields such as description, and the
                  // row can still be read. The stock of 2.9 becomes 2, not 3, and is_active = 2
                  // counts as true.
                  const Product p = ProductsTable::read(row);
                  EXPECT_TRUE(p.isActive);
                  EXPECT_EQ(p.stock, 2);
                  EXPECT_EQ(p.price, 7.0);
              });
    // A null in a column that may not be null is an error and does not become an empty text. The
    // exception is thrown inside the callback and has to come out through query.
    EXPECT_THROW(db->query("SELECT 1 AS id, NULL AS name, 1 AS price, 0 AS stock, 1 AS is_active, 0 AS is_favorite", {},
                           [](const ResultRow& row) { ProductsTable::read(row); }),
                 RowReadError);
}

TEST_F(TableFixture, JoinedRowsAreReadByPrefix) {
    // The payment names invoice 1, which this test does not insert.
    db->execute("PRAGMA foreign_keys = OFF");
    PaymentMethodsTable methods(db.get());
    PaymentsTable payments(db.get());
    const qint64 cash = methods.insert(PaymentMethodsCompanion{.name = "Efectivo", .acceptsChange = true});
    payments.insert(PaymentsCompanion::insert(1, cash, 2500));
    // The same short name has to appear in the alias, in the FROM clause and as the prefix given
    // to read. It keeps the columns of both tables apart in one result row, even where they share
    // a name.
    const PaymentsTable p = payments.createAlias("p");
    const PaymentMethodsTable m = methods.createAlias("m");
    // The checks sit inside the callback, so a join that finds nothing would pass without this
    // count.
    int rows = 0;
    db->query("SELECT " + p.selectColumns() + ", " + m.selectColumns() +
                  " FROM payments p JOIN payment_methods m ON m.id = p.method_id",
              {}, [&](const ResultRow& row) {
                  ++rows;
                  EXPECT_EQ(PaymentsTable::read(row, "p").amount, 2500.0);
                  EXPECT_EQ(PaymentMethodsTable::read(row, "m").name, "Efectivo");
                  EXPECT_TRUE(PaymentMethodsTable::read(row, "m").acceptsChange);
              });
    EXPECT_EQ(rows, 1);
}

TEST_F(TableFixture, StoredEnumerationOutsideTheListCannotBeRead) {
    // Plain SQL is used because the typed MovementType-like enumerations offer no value for 2; the
    // reader has to refuse the stored number instead of turning it into some status.
    db->execute("INSERT INTO payroll_periods (start_date, status) VALUES (0, 2)");
    EXPECT_THROW(PayrollPeriodsTable(db.get()).select(), RowReadError);
}
