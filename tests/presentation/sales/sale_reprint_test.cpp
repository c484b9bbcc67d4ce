/*
 * Sells through the fixture, reprints the stored invoice and checks the job that reaches the
 * recording printer. reprint() drives the service to its end and settles, so the job or the error
 * toast is there when it returns. The cases cover a product and a payment method that are gone, a
 * known and an unknown currency, and an invoice id that does not exist.
 */
#include "presentation/providers/settings/general_settings_providers.h"
#include "presentation/sales/sales_fixture.h"
#include "presentation/screens/home/home_screen_deps.h"
#include "presentation/screens/widgets/home/invoice_reprint_service.h"

#include <gtest/gtest.h>

namespace {

class SaleReprintTest : public SalesTest {
protected:
    void SetUp() override {
        openRegister();
        // These reads start the providers' first loads, and settle() finishes them before the test
        // body runs.
        context.read(billingSettingsProvider);
        context.read(billingPreviewProvider);
        context.read(paymentMethodProvider);
        settle();
        // Adding the page to the layout makes it a child of the window, which then owns and
        // deletes it.
        page = new QWidget;
        window->layout()->addWidget(page);
        window->show();
        settle();
    }
    void reprint(qint64 id) {
        test_support::drive(InvoiceReprintService::reprint(page, id, homeScreenDeps(context)), timers);
        settle();
    }
    // Needs at least one job, since back() on an empty vector is undefined; the tests assert the
    // size first. The reference holds only until another job is added.
    const InvoicePrintJob& lastJob() { return printer.jobs.back(); }

    QWidget* page = nullptr;
};

TEST_F(SaleReprintTest, LinesPaymentsAndCurrencyAsThePrinterGetsThem) {
    storedProduct(7, QStringLiteral("Pan"));
    storedProduct(8, QStringLiteral("Queque"));
    const qint64 transfer =
        db.paymentMethodDao().insertPaymentMethod({0, QStringLiteral("Transferencia"), true, false});
    // Two Pan and one Queque at 1000 make 3000, covered by 2000 in cash and 1000 by transfer.
    const qint64 id = sell({{7, 2}, {8, 1}}, {paid(cash, 2000.0), paid(transfer, 1000.0)});
    // Deleted the way an older version could: the rows stay behind.
    db.connection().execute(QStringLiteral("PRAGMA foreign_keys = OFF"));
    db.connection().execute(QStringLiteral("DELETE FROM products WHERE id = 8"));
    db.connection().execute(QStringLiteral("DELETE FROM payment_methods WHERE id = %1").arg(transfer));
    // SQLite keeps this setting per connection, so enforcement is switched back on for the rest of
    // the test.
    db.connection().execute(QStringLiteral("PRAGMA foreign_keys = ON"));
    // The DELETE went past the provider, so its list is reloaded to forget the transfer method.
    context.read(paymentMethodProvider).loadMethods();
    ASSERT_TRUE(context.read(generalSettingsProvider).updateCurrencyCode(QStringLiteral("XYZ")).ok());

    // Never shown on the dashboard: the payments are not cached.
    ASSERT_EQ(context.read(paymentProvider).state().of(id), nullptr);
    reprint(id);

    ASSERT_EQ(printer.jobs.size(), 1u);
    const InvoicePrintJob& job = lastJob();
    // XYZ has no symbol of its own, so the job falls back to the colón sign.
    EXPECT_EQ(job.currencySymbol, QStringLiteral("₡"));
    EXPECT_EQ(job.invoice.id, id);
    ASSERT_EQ(job.items.size(), 2u);
    // Comparing the dumped text also pins the key order and the number format: the quantity is an
    // integer, the amounts carry a decimal.
    EXPECT_EQ(job.items[0].dump(), R"({"name":"Pan","quantity":2,"price":1000.0,"total":2000.0})");
    // The line of the deleted product is still printed, under a placeholder name.
    EXPECT_EQ(job.items[1]["name"], "Desconocido");
    ASSERT_EQ(job.payments.size(), 2u);
    EXPECT_EQ(job.payments[0].dump(), R"({"method":"Efectivo","amount":2000.0})");
    // The transfer's method no longer exists, so its payment appears under the cash name with its
    // own amount of 1000.
    EXPECT_EQ(job.payments[1].dump(), R"({"method":"Efectivo","amount":1000.0})");
}

TEST_F(SaleReprintTest, AKnownCurrencyGivesItsSymbolAndAMissingSaleIsReported) {
    ASSERT_TRUE(context.read(generalSettingsProvider).updateCurrencyCode(QStringLiteral("USD")).ok());
    const qint64 id = sell({}, {paid(card, 5.0)});
    reprint(id);
    ASSERT_EQ(printer.jobs.size(), 1u);
    EXPECT_EQ(lastJob().currencySymbol, QStringLiteral("$"));
    EXPECT_EQ(lastJob().payments.front()["method"], "Tarjeta");

    reprint(9999);
    // The count is still 1: an unknown invoice sends nothing to the printer and shows the error
    // toast instead.
    EXPECT_EQ(printer.jobs.size(), 1u);
    EXPECT_EQ(toastText(), QStringLiteral("No se encontró la factura."));
    EXPECT_EQ(toast->kind(), ToastKind::error);
}

}  // namespace
