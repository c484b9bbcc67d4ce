// The check made before every insert and update, with its exact messages.

#include "table_fixture.h"

namespace {

// Both texts are compared in full, so any change in the wording of the check shows up here.
const QString kRequired = "This value was required, but isn't present";
const QString kNotNullText =
    "This column is not nullable and doesn't have a default value. Null fields thus can't be inserted.";

// The check is stored as a function so that it runs inside the loop, under the trace that names
// its case. An empty expected list means the values pass.
struct CheckCase {
    const char* name;
    std::function<std::vector<FieldFailure>()> check;
    std::vector<FieldFailure> expected;
};

QString repeat(int n) { return QString(n, u'a'); }

}  // namespace

// validate() is called on the table classes without a connection, so these cases need no database.
// Its second argument is true for an insert, where a missing required field is a failure, and
// false for an update, where a missing field is simply left unchanged.
TEST(InsertCheck, CasesOfTheCommonForm) {
    // Failures are listed field by field under the names used in code, such as customerId, not the
    // column names. Limits are inclusive: 3 and 50 pass for a username, 2 and 51 do not. Length is
    // counted in UTF-16 units, so 49 letters and an emoji make 51 and fail, while 48 and an emoji
    // make 50 and pass.
    const std::vector<CheckCase> cases = {
        {"product without name and price",
         [] { return ProductsTable::validate(ProductsCompanion{}, true); },
         {{"name", kRequired}, {"price", kRequired}}},
        {"update with absent required fields passes",
         [] { return InvoicesTable::validate(InvoicesCompanion{.isSynced = true}, false); },
         {}},
        {"same change set as insert misses six fields",
         [] { return InvoicesTable::validate(InvoicesCompanion{.isSynced = true}, true); },
         {{"customerId", kRequired},
          {"fiscalCloseId", kRequired},
          {"userId", kRequired},
          {"date", kRequired},
          {"subtotal", kRequired},
          {"total", kRequired}}},
        {"present null of a non-null column fails on update",
         [] { return CategoriesTable::validate(CategoriesCompanion{.name = std::nullopt}, false); },
         {{"name", kNotNullText}}},
        {"present null of a nullable column passes",
         [] { return CategoriesTable::validate(CategoriesCompanion{.name = "x", .description = std::nullopt}, true); },
         {}},
        {"username of 2 is too short",
         [] { return UsersTable::validate(UsersCompanion::insert("ab", "h"), true); },
         {{"username", "Must at least be 3 characters long."}}},
        {"username of 3 and of 50 pass",
         [] {
             // Joins the failures of both limits into one list, which is empty only when both
             // pass.
             auto f = UsersTable::validate(UsersCompanion::insert("abc", "h"), true);
             auto g = UsersTable::validate(UsersCompanion::insert(repeat(50), "h"), true);
             f.insert(f.end(), g.begin(), g.end());
             return f;
         },
         {}},
        {"username of 51 is too long",
         [] { return UsersTable::validate(UsersCompanion::insert(repeat(51), "h"), true); },
         {{"username", "Must at most be 50 characters long."}}},
        {"empty stock movement type",
         [] { return StockMovementsTable::validate(StockMovementsCompanion::insert(1, "", 1, 0, 1), true); },
         {{"type", "Must at least be 1 characters long."}}},
        {"note of 151 characters",
         [] {
             // note is optional and not a parameter of insert(), so it is set afterwards; at 151
             // it is one past the limit.
             auto values = FiscalClosureDetailsCompanion::insert(1, "Efectivo");
             values.note = repeat(151);
             return FiscalClosureDetailsTable::validate(values, true);
         },
         {{"note", "Must at most be 150 characters long."}}},
        {"an emoji counts two units: 49 letters and one emoji exceed 50",
         [] { return UsersTable::validate(UsersCompanion::insert(repeat(49) + "😀", "h"), true); },
         {{"username", "Must at most be 50 characters long."}}},
        {"48 letters and one emoji make exactly 50",
         [] { return UsersTable::validate(UsersCompanion::insert(repeat(48) + "😀", "h"), true); },
         {}},
        {"an SQL expression is never examined",
         [] {
             // The expression yields a single character, below the minimum of three, but only
             // SQLite can evaluate it, so the check lets it through.
             return UsersTable::validate(
                 UsersCompanion{.username = FieldValue<QString>::expression("'x'"), .passwordHash = "h"}, true);
         },
         {}},
        {"enumerations are not examined, even when absent",
         [] {
             // Only the start date is given. The status is an enumeration, and its absence is not
             // reported here even for an insert.
             return PayrollPeriodsTable::validate(PayrollPeriodsCompanion{.startDate = QDateTime::currentDateTime()},
                                                  true);
         },
         {}},
        {"nothing is required of the settings rows",
         [] { return GeneralSettingsTable::validate(GeneralSettingsTableCompanion::insert(), true); },
         {}},
        {"a link row needs both keys",
         [] { return UserRolesTable::validate(UserRolesCompanion{.userId = 1}, true); },
         {{"roleId", kRequired}}},
        {"a whole row is checked with its nulls left out",
         [] { return EmployeesTable::validate(Employee{.id = 1, .name = ""}, true); },
         {{"name", "Must at least be 1 characters long."}}},
    };
    for (const CheckCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Compares whole lists, so an extra failure, a missing one or another order fails the
        // case.
        EXPECT_EQ(c.check(), c.expected);
    }
}

// Goes through the real insert and update, to show that the check runs before the database is
// touched and that its failures are gathered into one error.
TEST_F(TableFixture, RefusedInsertNamesEveryFieldAndWritesNothing) {
    InvoicesTable invoices(db.get());
    try {
        // The same change set as in the cases above, which as an insert lacks six required fields;
        // all six have to be named, not just the first.
        invoices.insert(InvoicesCompanion{.isSynced = true});
        FAIL() << "the insert must be refused";
    } catch (const InvalidDataError& error) {
        // The message opens with the whole change set, absent fields included, followed by one
        // bullet for each failure and a final line break. It is compared as a standard string,
        // which GoogleTest prints readably.
        EXPECT_EQ(error.message().toStdString(),
                  "Sorry, InvoicesCompanion(id: Value.absent(), customerId: Value.absent(), fiscalCloseId: "
                  "Value.absent(), userId: Value.absent(), date: Value.absent(), subtotal: Value.absent(), tax: "
                  "Value.absent(), total: Value.absent(), isSynced: Value(true), workShiftId: Value.absent(), "
                  "isCredit: Value.absent(), balance: Value.absent(), status: Value.absent()) cannot be used for "
                  "that because: \n"
                  "• customerId: This value was required, but isn't present\n"
                  "• fiscalCloseId: This value was required, but isn't present\n"
                  "• userId: This value was required, but isn't present\n"
                  "• date: This value was required, but isn't present\n"
                  "• subtotal: This value was required, but isn't present\n"
                  "• total: This value was required, but isn't present\n");
    }
    EXPECT_EQ(count("invoices"), 0);

    UsersTable users(db.get());
    // The table has no row with id 1, so the error can come only from the check; the statement
    // itself would match nothing and change nothing.
    EXPECT_THROW(users.update(UsersCompanion{.username = "ab"}, "id = ?", {1}), InvalidDataError);
    try {
        // No FAIL follows this insert: if it were accepted, the count of users below would be 1
        // and the test would fail there.
        users.insert(UsersCompanion::insert("ab", "hash"));
    } catch (const InvalidDataError& error) {
        EXPECT_TRUE(error.message().endsWith("because: \n• username: Must at least be 3 characters long.\n"));
    }
    EXPECT_EQ(count("users"), 0);
}
