#pragma once
// The customers on a fresh database file through the real providers and
// session, in a window with a dialog host and a toast, on manual time.

#include "infrastructure/database/daos/customer_dao.h"
#include "presentation/providers/customers/customer_providers.h"
#include "presentation/users/users_screens_fixture.h"

#include <QLineEdit>
#include <QPushButton>

class CustomersTest : public UsersScreensTest {
protected:
    // A stored customer; empty texts store none.
    qint64 stored(qint64 id, const QString& name, const QString& email = {}, const QString& phone = {},
                  const QString& identification = {}) {
        CustomersCompanion values = CustomersCompanion::insert(name, QStringLiteral("Cédula Fisica"),
                                                               QDateTime(QDate(2025, 1, 2), QTime(8, 0)));
        values.id = id;
        if (!email.isEmpty()) values.email = email;
        if (!phone.isEmpty()) values.phone = phone;
        if (!identification.isEmpty()) values.identification = identification;
        return db.customerDao().insertClient(values);
    }
    // Customers 2 .. `total` named "Cliente 002" and so on: `total` with the default one.
    void fill(int total) {
        for (int id = 2; id <= total; ++id) stored(id, QStringLiteral("Cliente %1").arg(id, 3, 10, QChar(u'0')));
    }
    // A sale to `customerId`, which the foreign keys then protect.
    void saleTo(qint64 customerId) {
        const qint64 closure = db.fiscalClosures().insert(
            FiscalClosuresCompanion::insert(QDateTime(QDate(2025, 3, 1), QTime(7, 0)), QStringLiteral("open")));
        const qint64 admin = number(db.connection(), QStringLiteral("SELECT id FROM users WHERE username = 'admin'"));
        db.invoices().insert(InvoicesCompanion::insert(customerId, closure, admin,
                                                       QDateTime(QDate(2025, 3, 1), QTime(9, 0)), 1000.0, 1000.0));
    }
    static std::vector<qint64> ids(const std::vector<CustomerModel>& customers) {
        std::vector<qint64> out;
        for (const CustomerModel& customer : customers) out.push_back(customer.id);
        return out;
    }
    void type(QLineEdit* into, const QString& text) {
        ASSERT_NE(into, nullptr);
        into->clear();
        into->insert(text);
        settle();
    }
    // Answers the confirmation dialog on top.
    void answer(bool confirm) {
        click(inDialog<QPushButton>(confirm ? "appDialogConfirm" : "appDialogCancel"));
        settle();
    }
};
