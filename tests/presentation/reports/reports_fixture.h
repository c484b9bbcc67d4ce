/*
 * Gives report tests a provider container that reads the test's own database and manual clock,
 * along with the seller and the open closure that each stored invoice refers to. A test first
 * creates products, then passes their ids to sell(), which writes the invoice and its single line
 * and touches neither stock nor movements. Reports answer asynchronously, so results are collected
 * by running the event loop through waitFor() or settled() before anything is checked.
 */
#pragma once
// A fresh shop database file with the report providers over it, on a manual
// clock; sales are stored straight into the tables.

#include "core/clock.h"
#include "core/manual_timers.h"
#include "core/providers/time_providers.h"
#include "daos/staff_database_test.h"
#include "infrastructure/database/daos/invoice_dao.h"
#include "infrastructure/database/providers/app_database_provider.h"
#include "platform/plugin_registry.h"
#include "presentation/providers/reports/reports_providers.h"
#include "support/fakes/fake_file_dialogs.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

class ReportsFixture : public StaffDatabaseTest {
public:
    ReportsFixture() {
        context.override(appDatabaseProvider, [this](AppContext&) { return AppContext::borrowed(db); });
        context.override(clockProvider, [this](AppContext&) { return AppContext::borrowed<Clock>(clock); });
        sellerId = db.users().insert(
            UsersCompanion::insert(QStringLiteral("vendedor"),
                                   QStringLiteral("$2a$10$abcdefghijklmnopqrstuuabcdefghijklmnopqrstuvwxyz01234")));
        closureId = db.fiscalClosures().insert(
            FiscalClosuresCompanion::insert(QDateTime(QDate(2026, 1, 1), QTime(7, 0)), QStringLiteral("open")));
    }

    qint64 productNamed(const QString& name, double price = 1000.0, qint64 stock = 0) {
        ProductsCompanion values = ProductsCompanion::insert(name, price);
        values.stock = stock;
        return db.products().insert(values);
    }
    // One sale of `quantity` units of `product` at its price.
    qint64 sell(const QDateTime& at, qint64 product, qint64 quantity, bool voided = false) {
        // The price is read from the stored row, so the product must exist already. Two units at
        // 1000 give a line and an invoice total of 2000.
        const double price = db.products().selectSingle("WHERE id = ?", {product})->price;
        const double total = price * double(quantity);
        const qint64 id = db.invoices().insert(InvoicesCompanion::insert(1, closureId, sellerId, at, total, total));
        db.invoiceItems().insert(InvoiceItemsCompanion::insert(id, product, quantity, price, total));
        // Voiding goes through the DAO after the normal insert, so the invoice and its line stay
        // in the tables.
        if (voided) InvoiceDao(db).voidInvoice(id);
        return id;
    }

    // Lets the worker answer and the answers be delivered.
    template <class Done>
    static void waitFor(Done done, int ms = 10000) {
        // Running out of time is not reported here: the function simply returns, and the caller's
        // own checks must notice that the condition never came true.
        QElapsedTimer waited;
        waited.start();
        while (!done() && waited.elapsed() < ms) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            QThread::usleep(200);
        }
        // One more pass delivers events that were queued while the condition was turning true.
        QCoreApplication::processEvents();
    }
    template <class N>
    static void settled(const N& notifier) {
        // A failed query also counts as settled, since only the loading state is waited out.
        waitFor([&] { return !notifier.state().isLoading(); });
    }

    // 10:00 on 14 March 2026 (February had 28 days).
    ManualClock clock{QDateTime(QDate(2026, 3, 14), QTime(10, 0))};
    // What the container borrows outlives it.
    ManualTimers timers{&clock};
    platform::PluginRegistry registry;
    FakeFileDialogs dialogs;
    AppContext context;
    qint64 sellerId = 0;
    qint64 closureId = 0;
};
