// What the references of the tables cascade and what they refuse.

#include "table_fixture.h"

namespace {

// Extended codes: the low byte of both is 19, the general constraint failure. 787 is 19 + 3 * 256
// and 1299 is 19 + 5 * 256, so the tests can tell which kind of constraint refused a write.
constexpr int kForeignKey = 787;  // SQLITE_CONSTRAINT_FOREIGNKEY
constexpr int kNotNull = 1299;    // SQLITE_CONSTRAINT_NOTNULL

// Seeds one invoice with everything it refers to, three items and two payments. The two counts
// differ, so a test that counts one table in place of the other fails.
class ForeignKeyTest : public TableFixture {
protected:
    void SetUp() override {
        // The base class comes first, because the inserts below use its db. They go from the
        // referred rows to the referring ones: with foreign keys on, the invoice needs its
        // customer, closure and user, and the items and payments need the invoice.
        TableFixture::SetUp();
        customer =
            CustomersTable(db.get()).insert(CustomersCompanion::insert("Consumidor final", "consumer_final", now));
        closure = FiscalClosuresTable(db.get()).insert(FiscalClosuresCompanion::insert(now, "open"));
        user = UsersTable(db.get()).insert(UsersCompanion::insert("admin", "hash"));
        product = ProductsTable(db.get()).insert(ProductsCompanion::insert("Pan", 500));
        method = PaymentMethodsTable(db.get()).insert(PaymentMethodsCompanion::insert("Efectivo"));
        invoice = InvoicesTable(db.get()).insert(InvoicesCompanion::insert(customer, closure, user, now, 1000, 1000));
        for (int i = 0; i < 3; ++i)
            InvoiceItemsTable(db.get()).insert(InvoiceItemsCompanion::insert(invoice, product, 1, 500, 500));
        for (int i = 0; i < 2; ++i) PaymentsTable(db.get()).insert(PaymentsCompanion::insert(invoice, method, 500));
    }

    // Turns a refused write into its extended code, and 0 means it was accepted. Only SqliteError
    // is caught, so values rejected by the check before the insert throw InvalidDataError and fail
    // the test instead of passing for a foreign key.
    int refusal(const std::function<void()>& write) {
        try {
            write();
        } catch (const SqliteError& error) {
            return error.extendedCode();
        }
        return 0;
    }

    // Uses plain SQL, so the answer comes from the constraints of the schema.
    int deleteFrom(const QString& table, qint64 id) {
        return refusal([&] { db->execute("DELETE FROM " + table + " WHERE id = ?", {id}, {table}); });
    }

    QDateTime now = QDateTime::currentDateTime();
    qint64 customer = 0, closure = 0, user = 0, product = 0, method = 0, invoice = 0;
};

}  // namespace

TEST_F(ForeignKeyTest, DeletingAnInvoiceTakesItsItemsAndPayments) {
    // The result counts only the invoice itself; SQLite does not include the rows a cascade
    // removes.
    EXPECT_EQ(InvoicesTable(db.get()).deleteWhere("id = ?", {invoice}), 1);
    EXPECT_EQ(count("invoice_items"), 0);
    EXPECT_EQ(count("payments"), 0);
}

TEST_F(ForeignKeyTest, WithForeignKeysOffTheItemsStay) {
    db->execute("PRAGMA foreign_keys = OFF");
    InvoicesTable(db.get()).deleteWhere("id = ?", {invoice});
    EXPECT_EQ(count("invoice_items"), 3);
}

TEST_F(ForeignKeyTest, ACreditPaymentKeepsItsInvoiceAndTheInvoiceItsLines) {
    CreditPaymentsTable(db.get()).insert(CreditPaymentsCompanion::insert(customer, invoice, method, closure, 100));
    // The credit payment's reference does not cascade, so it stops the delete. A refused statement
    // is undone as a whole, which is why the items and payments that would have cascaded are still
    // 3 and 2.
    EXPECT_EQ(deleteFrom("invoices", invoice), kForeignKey);
    EXPECT_EQ(count("invoices"), 1);
    EXPECT_EQ(count("invoice_items"), 3);
    EXPECT_EQ(count("payments"), 2);
}

// The fixture's rows hold these in place: the items name the product, the invoice names the
// customer, user and closure, and the payments name the method.
TEST_F(ForeignKeyTest, RowsNamedByOthersCannotBeDeleted) {
    EXPECT_EQ(deleteFrom("products", product), kForeignKey);
    EXPECT_EQ(deleteFrom("customers", customer), kForeignKey);
    EXPECT_EQ(deleteFrom("users", user), kForeignKey);
    EXPECT_EQ(deleteFrom("fiscal_closures", closure), kForeignKey);
    // ON DELETE SET NULL meets the NOT NULL of payments.method_id.
    EXPECT_EQ(deleteFrom("payment_methods", method), kNotNull);
    EXPECT_EQ(count("payment_methods"), 1);
    // A method that no payment names can go, so the refusal above is due to the payments and not
    // to the table.
    const qint64 unused = PaymentMethodsTable(db.get()).insert(PaymentMethodsCompanion::insert("Tarjeta"));
    EXPECT_EQ(deleteFrom("payment_methods", unused), 0);
}

// No row has the id 999, so a column that accepts it carries no enforced reference.
TEST_F(ForeignKeyTest, MissingTargetsAreRefused) {
    EXPECT_EQ(
        refusal([&] { InvoiceItemsTable(db.get()).insert(InvoiceItemsCompanion::insert(999, product, 1, 1, 1)); }),
        kForeignKey);
    EXPECT_EQ(
        refusal([&] { StockMovementsTable(db.get()).insert(StockMovementsCompanion::insert(999, "sale", 1, 0, 1)); }),
        kForeignKey);
    auto movement = CashMovementsCompanion::insert(closure, 10, "add");
    // An optional column, so insert() does not take it; once it is given a value, the reference is
    // enforced like that of a required one.
    movement.workShiftId = 999;
    EXPECT_EQ(refusal([&] { CashMovementsTable(db.get()).insert(movement); }), kForeignKey);
    // closure_id carries no reference.
    EXPECT_GT(CashMovementsTable(db.get()).insert(CashMovementsCompanion::insert(999, 10, "add")), 0);
    // Both columns take an id that does not exist, so the ledger can name an invoice or user that
    // is not in the database. Code that follows them must expect to find nothing.
    auto ledger = StockMovementsCompanion::insert(product, "sale", 1, 5, 4);
    ledger.referenceInvoiceId = 999;
    ledger.userId = 999;
    EXPECT_GT(StockMovementsTable(db.get()).insert(ledger), 0);
}

TEST_F(ForeignKeyTest, WorkShiftsTakeTheirDetailsAndKeepTheirClosure) {
    const qint64 shift = WorkShiftsTable(db.get()).insert(WorkShiftsCompanion::insert(closure, user, now));
    for (const char* name : {"Efectivo", "Tarjeta", "SINPE"})
        WorkShiftDetailsTable(db.get()).insert(WorkShiftDetailsCompanion::insert(shift, name));
    EXPECT_EQ(deleteFrom("fiscal_closures", closure), kForeignKey);
    // The cascade runs downwards only: the three details go with their shift, while the closure it
    // refers to stays.
    EXPECT_EQ(WorkShiftsTable(db.get()).deleteWhere("id = ?", {shift}), 1);
    EXPECT_EQ(count("work_shift_details"), 0);
    EXPECT_EQ(count("fiscal_closures"), 1);
}

TEST_F(ForeignKeyTest, AccessLinksCascadeFromRolesAndUsers) {
    const qint64 role = RolesTable(db.get()).insert(RolesCompanion::insert("Vendedor"));
    const qint64 permission =
        PermissionsTable(db.get()).insert(PermissionsCompanion::insert("caja.abrir", "Abrir caja", "Caja"));
    UserRolesTable(db.get()).insert(UserRolesCompanion::insert(user, role));
    RolePermissionsTable(db.get()).insert(RolePermissionsCompanion::insert(role, permission));
    UserPermissionsTable(db.get()).insert(UserPermissionsCompanion::insert(user, permission, false));
    // Deleting the role removes its links to the user and to the permission. The permission itself
    // and the user's own entry for it do not depend on the role and stay until the permission is
    // deleted.
    EXPECT_EQ(RolesTable(db.get()).deleteWhere("id = ?", {role}), 1);
    EXPECT_EQ(count("user_roles"), 0);
    EXPECT_EQ(count("role_permissions"), 0);
    EXPECT_EQ(count("permissions"), 1);
    EXPECT_EQ(count("user_permissions"), 1);
    EXPECT_EQ(PermissionsTable(db.get()).deleteWhere("id = ?", {permission}), 1);
    EXPECT_EQ(count("user_permissions"), 0);
}

TEST_F(ForeignKeyTest, PayrollPeriodsTakeTheirMovementsButEmployeesStay) {
    const qint64 employee = EmployeesTable(db.get()).insert(EmployeesCompanion::insert("Ana"));
    const qint64 period =
        PayrollPeriodsTable(db.get()).insert(PayrollPeriodsCompanion::insert(now, PeriodStatus::active));
    EmployeeMovementsTable(db.get()).insert(
        EmployeeMovementsCompanion::insert(employee, period, 100, MovementType::vale));
    // An employee with movements is held in place, while deleting the period takes the same
    // movement along. The order matters here: after the period is gone nothing would refuse the
    // first delete.
    EXPECT_EQ(deleteFrom("employees", employee), kForeignKey);
    EXPECT_EQ(count("employee_movements"), 1);
    EXPECT_EQ(PayrollPeriodsTable(db.get()).deleteWhere("id = ?", {period}), 1);
    EXPECT_EQ(count("employee_movements"), 0);
}

TEST_F(ForeignKeyTest, ProductionOrdersTakeTheirLines) {
    const qint64 order =
        ProductionOrdersTable(db.get()).insert(ProductionOrdersCompanion::insert("danesa", "1.0.0", 2.25, 2.5));
    ProductionOrderItemsTable(db.get()).insert(
        ProductionOrderItemsCompanion::insert(order, product, 4, "lata", 0.5625));
    // The line for order 999 is refused for its order alone, since the product it names exists.
    EXPECT_EQ(refusal([&] {
                  ProductionOrderItemsTable(db.get()).insert(
                      ProductionOrderItemsCompanion::insert(999, product, 1, "unidad", 1));
              }),
              kForeignKey);
    EXPECT_EQ(deleteFrom("products", product), kForeignKey);
    // Goes through although the order has a line, because that reference cascades; the one to the
    // product refuses instead.
    ProductionOrdersTable(db.get()).deleteWhere("id = ?", {order});
    EXPECT_EQ(count("production_order_items"), 0);
}
