/*
 * Replaces the app's database, clock, timers and cloud service with objects the fixture owns, so
 * that what a test reads from the context runs on the test database and on time moved by hand. The
 * constructor installs these overrides and then seeds the payment methods. Tests act through the
 * notifiers that closures() and movements() return and the repository from shifts(), while sale(),
 * movement() and closedClosure() write rows straight to the database. A notifier that has already
 * loaded needs a fresh load to show such rows.
 */
#pragma once
// A seeded shop database file, the register's providers over it on manual
// time, and the recording cloud fake in place of the cloud.

#include "core/manual_timers.h"
#include "core/providers/time_providers.h"
#include "daos/staff_database_test.h"
#include "infrastructure/database/daos/invoice_dao.h"
#include "infrastructure/database/daos/payment_dao.h"
#include "infrastructure/database/daos/payment_method_dao.h"
#include "infrastructure/database/providers/app_database_provider.h"
#include "infrastructure/database/providers/register_dao_providers.h"
#include "presentation/providers/auth/auth_providers.h"
#include "presentation/providers/register/register_providers.h"
#include "presentation/providers/settings/general_settings_providers.h"
#include "support/drive_task.h"
#include "support/fakes/fake_user_accounts.h"
#include "support/fakes/recording_cloud_sync.h"
#include "support/screen_driver.h"

#include <QCoreApplication>
#include <utility>
#include <vector>

class RegisterFixture : public StaffDatabaseTest, protected test_support::ScreenKit {
public:
    // The overrides go in before anything is read from the context, so the first provider built
    // already gets the test objects. The lambdas capture this, which ties the context to the life
    // of the fixture.
    RegisterFixture() {
        context.override(appDatabaseProvider, [this](AppContext&) { return AppContext::borrowed(db); });
        context.override(clockProvider, [this](AppContext&) { return AppContext::borrowed<Clock>(clock); });
        context.override(timersProvider, [this](AppContext&) { return AppContext::borrowed<Timers>(timers); });
        context.override(cloudSyncServiceProvider,
                         [this](AppContext&) { return AppContext::borrowed<CloudSyncService>(cloud); });
        db.paymentMethodDao().seedDefaultMethods();
        // The conditional picks which member to assign: "Efectivo" goes to cash and any other name
        // to card, so with several other methods card keeps the id of the last one listed.
        for (const PaymentMethodModel& method : db.paymentMethodDao().getAllMethods())
            (method.name == QStringLiteral("Efectivo") ? cash : card) = method.id;
    }

    FiscalClosureNotifier& closures() { return context.read(fiscalClosureProvider); }
    CashMovementNotifier& movements() { return context.read(cashMovementProvider); }
    WorkShiftRepository& shifts() { return context.read(workShiftRepositoryProvider); }

    qint64 addUser(const QString& name) {
        // Stores the hash of the same password that logIn() types, so an account made here can
        // also be logged in later.
        return db.users().insert(UsersCompanion::insert(name, FakeUserAccounts::hashOf(QStringLiteral("clave"))));
    }
    // A new account, logged in; returns its id.
    qint64 logIn(const QString& name = QStringLiteral("cajera")) {
        const qint64 id = addUser(name);
        // The login is a task, and drive() runs it on the manual timers.
        test_support::drive(context.read(authProvider).login(name, QStringLiteral("clave")), timers);
        return id;
    }
    void logOut() { context.read(authProvider).logout(); }

    // The id is stored before the switch, so the cloud is never turned on here with the previous
    // id. A failed ASSERT leaves only this helper; the calling test goes on.
    void cloudSync(bool enabled, const QString& businessId) {
        auto& settings = context.read(generalSettingsProvider);
        ASSERT_TRUE(settings.updateCloudBusinessId(businessId).ok());
        ASSERT_TRUE(settings.updateCloudSyncEnabled(enabled).ok());
    }

    qint64 addMethod(const QString& name) {
        PaymentMethodModel method;
        method.name = name;
        return db.paymentMethodDao().insertPaymentMethod(method);
    }
    // Deletes the method the way an older version could, payments left behind.
    void deleteMethodBehindTheirBack(qint64 methodId) {
        deleteBehindTheirBack(QStringLiteral("DELETE FROM payment_methods WHERE id = %1").arg(methodId));
    }
    // A delete the foreign keys would refuse today.
    void deleteBehindTheirBack(const QString& sql) {
        db.connection().execute(QStringLiteral("PRAGMA foreign_keys = OFF"));
        db.connection().execute(sql);
        db.connection().execute(QStringLiteral("PRAGMA foreign_keys = ON"));
    }

    // One sale of the closure paid as given; returns the invoice id.
    qint64 sale(qint64 closureId, const std::vector<std::pair<qint64, double>>& payments,
                std::optional<qint64> shiftId = std::nullopt, qint64 userId = 1) {
        InvoiceModel invoice;
        invoice.customerId = 1;
        invoice.date = clock.now();
        invoice.fiscalCloseId = closureId;
        invoice.userId = userId;
        invoice.workShiftId = shiftId;
        // The total is the sum of the payments: 7000 in cash and 3000 by card make one invoice of
        // 10000 with two payment rows. No payments give a total of 0.
        for (const auto& payment : payments) invoice.total += payment.second;
        invoice.subtotal = invoice.total;
        // The invoice goes in first because each payment row carries its id.
        const qint64 id = db.invoiceDao().insertInvoiceModel(invoice);
        for (const auto& [method, amount] : payments)
            db.paymentDao().insertPayment({0, id, method, amount, std::nullopt, std::nullopt, clock.now(), {}});
        return id;
    }
    // A movement stored directly, signed as given.
    void movement(qint64 closureId, std::optional<qint64> methodId, double amount,
                  std::optional<qint64> shiftId = std::nullopt) {
        // The type follows the sign: -250.5 is stored as "withdraw" with its minus kept, while 0
        // counts as "add".
        CashMovementsCompanion values =
            CashMovementsCompanion::insert(closureId, amount, amount < 0 ? "withdraw" : "add");
        values.methodId = methodId;
        values.workShiftId = shiftId;
        db.cashMovements().insert(values);
    }
    // A closed closure with the given times and balance status.
    qint64 closedClosure(const QDateTime& start, const QDateTime& end, const QString& balance = "ok") {
        FiscalClosuresCompanion values = FiscalClosuresCompanion::insert(start, QStringLiteral("closed"));
        values.endDateTime = end;
        values.balanceStatus = balance;
        return db.fiscalClosures().insert(values);
    }

    ManualClock clock{QDateTime(QDate(2024, 5, 10), QTime(8, 0))};
    // Built from the address of the clock, so the clock has to be declared above it. The context
    // comes after the clock, timers and cloud and is therefore destroyed before the objects it
    // borrows.
    ManualTimers timers{&clock};
    RecordingCloudSync cloud;
    AppContext context;
    qint64 cash = 0;
    qint64 card = 0;
};
