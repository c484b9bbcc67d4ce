/*
 * Supplies the steps that sales tests are built from: opening the register, storing products,
 * selling, voiding and switching settings. sell() goes through the invoice provider and adds the
 * item rows directly in the database, while the recording members catch what would go to the cloud
 * or the printer. Work runs on manual time, so the helpers that open, sell or void settle before
 * they return and a test sees the finished state.
 */
#pragma once
// A shop database file with the sales state over it: an open register, the
// two default payment methods, a window with dialog host and toast, the
// recording cloud and invoice printer, on manual time.

#include "infrastructure/database/daos/invoice_dao.h"
#include "infrastructure/database/daos/invoice_item_dao.h"
#include "infrastructure/database/daos/payment_method_dao.h"
#include "infrastructure/database/daos/products_dao.h"
#include "presentation/app_scope.h"
#include "presentation/providers/catalogue/catalogue_providers.h"
#include "presentation/providers/register/register_providers.h"
#include "presentation/providers/sales/sales_providers.h"
#include "presentation/providers/settings/general_settings_providers.h"
#include "presentation/providers/settings/print_settings_providers.h"
#include "presentation/sales/recording_invoice_printer.h"
#include "presentation/users/users_screens_fixture.h"
#include "support/fakes/recording_cloud_sync.h"

#include <QVariantMap>
#include <utility>
#include <vector>

class SalesTest : public UsersScreensTest {
protected:
    SalesTest() {
        // The overrides stand before a test body reads its first provider. The context only
        // borrows the fakes; the fixture owns them, so tests can inspect them directly.
        context.override(cloudSyncServiceProvider,
                         [this](AppContext&) { return AppContext::borrowed<CloudSyncService>(cloud); });
        context.override(invoicePrinterProvider,
                         [this](AppContext&) { return AppContext::borrowed<InvoicePrinter>(printer); });
        AppScope::set(&context);
        db.paymentMethodDao().seedDefaultMethods();
        // The ids are looked up rather than assumed. The conditional chooses which member is
        // assigned: Efectivo sets cash and every other name sets card, which with the two defaults
        // means Tarjeta.
        for (const PaymentMethodModel& method : db.paymentMethodDao().getAllMethods())
            (method.name == QStringLiteral("Efectivo") ? cash : card) = method.id;
    }
    // The context goes away with the fixture, so the global scope must not keep pointing at it.
    ~SalesTest() override { AppScope::set(nullptr); }

    qint64 openRegister(double opening = 10000.0) {
        const qint64 id = context.read(fiscalClosureProvider).openClosure(opening);
        settle();
        return id;
    }
    // A failed ASSERT leaves only this helper; the calling test goes on.
    void inventory(bool on) { ASSERT_TRUE(context.read(generalSettingsProvider).updateEnableInventory(on).ok()); }
    // Stores a business id before touching the switch, so this helper does not turn sync on
    // without one.
    void cloudSync(bool on) {
        auto& settings = context.read(generalSettingsProvider);
        ASSERT_TRUE(settings.updateCloudBusinessId(QStringLiteral("panaderia-sol")).ok());
        ASSERT_TRUE(settings.updateCloudSyncEnabled(on).ok());
    }
    // Reads the table itself, so the answer does not depend on what a provider has cached.
    qint64 stockOf(qint64 productId) {
        return number(db.connection(), QStringLiteral("SELECT stock FROM products WHERE id = %1").arg(productId));
    }
    // The caller picks the id, so a test can name the product in its sell() lines and its SQL. The
    // default price of 1000 matches what sell() charges per unit.
    qint64 storedProduct(qint64 id, const QString& name, qint64 stock = 20, double price = 1000.0) {
        ProductsCompanion values = ProductsCompanion::insert(name, price);
        values.id = id;
        values.stock = stock;
        return db.productsDao().addProduct(values);
    }
    static QVariantMap paid(qint64 methodId, double amount) {
        return {{QStringLiteral("methodId"), methodId}, {QStringLiteral("amount"), amount}};
    }

    // A sale through the store with its lines (product, quantity) at 1000
    // each (no lines: worth its payments), paid as given; returns its id.
    qint64 sell(const std::vector<std::pair<qint64, qint64>>& lines, QVariantList payments, qint64 userId = 1,
                bool credit = false) {
        InvoiceModel invoice;
        invoice.customerId = 1;
        invoice.date = clock.now();
        // Each unit counts 1000 whatever price the product is stored with: {{7, 2}, {8, 1}} gives
        // 2000 + 1000 = 3000.
        for (const auto& line : lines) invoice.total += 1000.0 * double(line.second);
        // Without lines the sale is worth what was paid.
        if (lines.empty())
            for (const QVariant& payment : payments) invoice.total += payment.toMap().value("amount").toDouble();
        invoice.subtotal = invoice.total;
        const qint64 id = context.read(invoiceProvider).addInvoice(invoice, payments, userId);
        // The items need the id of the invoice, so they can only be written after it.
        for (const auto& [productId, quantity] : lines)
            db.invoiceItemDao().insertItemModel({0, id, productId, quantity, 1000.0, 1000.0 * double(quantity)});
        // The sale becomes a credit sale after the fact, with its whole total as open balance
        // whatever the payments say.
        if (credit)
            db.connection().execute(QStringLiteral("UPDATE invoices SET is_credit = 1, balance = ? WHERE id = ?"),
                                    {invoice.total, id}, {QStringLiteral("invoices")});
        settle();
        return id;
    }
    // Expects the invoice to exist: the value is taken without a check.
    QString status(qint64 invoiceId) { return db.invoiceDao().getInvoiceById(invoiceId).value().status; }
    // Waits for the worker's list reload, once the post-commit work has
    // started it.
    void waitForList() {
        settle();
        // The settle before this matters: until the reload has started, isLoading may still be
        // false and the wait would end at once.
        test_support::advanceUntil(timers, [&] { return !context.read(invoiceProvider).state().isLoading; });
        settle();
    }
    void voidSale(qint64 invoiceId, std::optional<qint64> userId = 1) {
        test_support::drive(context.read(invoiceProvider).voidInvoiceWithReversal(invoiceId, userId), timers);
        settle();
    }

    RecordingCloudSync cloud;
    RecordingInvoicePrinter printer;
    // Ids of the two seeded methods, filled in by the constructor; 0 means that no such row was
    // found.
    qint64 cash = 0;
    qint64 card = 0;
};
