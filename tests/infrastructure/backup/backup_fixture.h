/*
 * Gives the backup tests a filled database, a worker on the same file, a manual clock with timers
 * tied to it, and an empty temporary folder. The constructor opens the database first, builds the
 * worker from its path and shared bus, then replaces the contents of the backed-up tables with
 * fixed rows. Tests pass coroutine tasks to await(), which drives them with the manual timers and
 * returns their result. Expected file names, moments and bytes in the tests follow from these rows
 * and the clock's start, so a change to either has to be carried over to them.
 */
#pragma once
// A database file holding one fixed row of every column kind (and an empty
// table), a worker connection over it and a manual clock, for the backup.

#include "core/manual_timers.h"
#include "infrastructure/database/worker/database_worker.h"
#include "support/database_fixture.h"
#include "support/drive_task.h"

#include <QFile>
#include <QTemporaryDir>
#include <memory>

// The tables a backup carries.
inline const char* const kBackedUpTables[] = {"categories",
                                              "products",
                                              "customers",
                                              "stock_movements",
                                              "payment_methods",
                                              "invoices",
                                              "invoice_items",
                                              "payments",
                                              "credit_payments",
                                              "fiscal_closures",
                                              "fiscal_closure_details",
                                              "cash_movements",
                                              "accumulated_invoices",
                                              "work_shifts",
                                              "work_shift_details",
                                              "billing_settings",
                                              "closing_settings_table",
                                              "general_settings_table",
                                              "users",
                                              "roles",
                                              "permissions",
                                              "role_permissions",
                                              "user_roles",
                                              "user_permissions",
                                              "employees",
                                              "payroll_periods",
                                              "employee_movements"};

class BackupFixture : public DatabaseFixture {
protected:
    BackupFixture() {
        database = open();
        // Needs the open database, since the worker shares its bus.
        worker = std::make_unique<DatabaseWorker>(path(), database->connection().sharedBus());
        fill(*raw());
    }
    ~BackupFixture() override {
        // The worker holds the database's bus, so it goes first. Resetting it here also ends it
        // before the clock and timers, which plain member order would destroy earlier.
        worker.reset();
        database.reset();
    }

    template <class T>
    T await(QCoro::Task<T> task) {
        return test_support::drive(std::move(task), timers);
    }
    void await(QCoro::Task<void> task) { test_support::drive(std::move(task), timers); }

    static QByteArray bytesOf(const QString& file) {
        QFile read(file);
        // A file that cannot be opened reads as empty. Two unreadable files would therefore
        // compare equal, so a test comparing contents should first check that one side is not
        // empty.
        return read.open(QIODevice::ReadOnly) ? read.readAll() : QByteArray();
    }

    // Every backed-up table emptied, then one known row each where it shows a
    // kind of value; credit_payments stays empty.
    static void fill(SqliteConnection& c) {
        // The rows below use fixed ids starting at 1, so a row already in a table could collide
        // with them and would also show up in the exported file.
        for (const char* table : kBackedUpTables) c.execute(QStringLiteral("DELETE FROM ") + QLatin1String(table));
        // Not one of the backed-up tables, so the loop above does not reach it.
        c.execute(QStringLiteral("DELETE FROM auto_backup_settings_table"));
        // The INSERTs without a column list give a value for every column in table order, so
        // adding a column to such a table means adding a value here. Invoices come before their
        // items and payments, which refer to them by id. Moments are whole seconds, and the export
        // writes them in milliseconds: 1741392342 becomes 1741392342000. The char(10) puts a real
        // line break into a text, which the file must show as an escaped \n.
        const char* rows[] = {
            "INSERT INTO categories VALUES (1, 'Panadería', NULL)",
            "INSERT INTO products VALUES (1, 'Pan de ñame 🍞', NULL, 1, '7501', 1500.0, 0.25, 12, NULL, 13.0, 1, "
            "0)",
            "INSERT INTO customers VALUES (1, 'Cliente General', NULL, '8888-0000', NULL, NULL, 'general', "
            "1741392342)",
            "INSERT INTO users VALUES (1, 'admin', '$2b$10$abcdefghijklmnopqrstuuv', 1, 1741392000)",
            "INSERT INTO roles VALUES (1, 'Administrador', 'Todo')",
            "INSERT INTO permissions VALUES (1, 'ventas.crear', 'Crear ventas', 'ventas')",
            "INSERT INTO role_permissions VALUES (1, 1)",
            "INSERT INTO user_roles VALUES (1, 1)",
            "INSERT INTO user_permissions VALUES (1, 1, 0)",
            "INSERT INTO payment_methods VALUES (1, 'Efectivo', 1, 1)",
            "INSERT INTO fiscal_closures VALUES (1, 1741392000, NULL, 20000.0, 0.0, 0.0, 'open', NULL, 'ok')",
            "INSERT INTO work_shifts VALUES (1, 1, 1, 1741392000, NULL, 20000.0, NULL, NULL, 'open', NULL)",
            "INSERT INTO invoices VALUES (1, 1, 1, 1, 1741392342, 1327.43, 172.57, 1500.0, 0, 1, 1, 0.0, "
            "'active')",
            "INSERT INTO invoice_items VALUES (1, 1, 1, 1, 1500.0, 1500.0)",
            "INSERT INTO payments VALUES (1, 1, 1, 1500.0, 2000.0, 500.0, 1741392342, NULL)",
            "INSERT INTO stock_movements VALUES (1, 1, 'sale', -1, 13, 12, 1, 1, 'Venta \"1\"', 1741392342)",
            "INSERT INTO fiscal_closure_details VALUES (1, 1, 'Efectivo', 1500.0, 1500.0, 0.0, NULL, 1741392342)",
            "INSERT INTO cash_movements VALUES (1, 1, 1, 1, 2500.5, 'withdraw', 'Harina' || char(10) || 'de trigo', "
            "1741392342, 1, 1)",
            "INSERT INTO accumulated_invoices VALUES (1, 1, 350.75, 'Factura Café', 1, 1741392342)",
            "INSERT INTO work_shift_details VALUES (1, 1, 'Efectivo', 1500.0, 1400.0, -100.0, 1741392342)",
            "INSERT INTO billing_settings (id, auto_print, business_name, updated_at) VALUES (1, 1, 'Panadería "
            "Ñandú', 1741392342)",
            "INSERT INTO closing_settings_table (id, auto_print, email_closure_report_enabled) VALUES (1, 0, 1)",
            "INSERT INTO general_settings_table (id, is_first_setup_completed, block_closing_exit, business_name, "
            "currency_code) VALUES (1, 1, 0, 'Panadería Ñandú', 'CRC')",
            "INSERT INTO employees VALUES (1, 'María Peña', NULL, NULL, NULL, 'Panadera', 350000.0, 1735711200, "
            "NULL, 1, 1735711200)",
            "INSERT INTO payroll_periods VALUES (1, 'Febrero', 1738389600, 1740808800, 1, 175000.0, NULL, 'sent', "
            "1740808800, NULL, NULL, NULL)",
            "INSERT INTO employee_movements VALUES (1, 1, 1, 25000.0, 0, 'Vale', 'admin', 1739000000)",
        };
        // The literals are UTF-8; read as Latin-1, the ñ and the emoji would turn into several
        // characters each.
        for (const char* row : rows) c.execute(QString::fromUtf8(row));
    }

    std::unique_ptr<AppDatabase> database;
    std::unique_ptr<DatabaseWorker> worker;
    // The minute gives the file name its 20250307_1805, while the backup's metadata keeps the
    // moment down to the 481 milliseconds. There are 18 seconds left before the name changes.
    ManualClock clock{QDateTime(QDate(2025, 3, 7), QTime(18, 5, 42, 481))};
    // Takes the clock's address, so the clock has to be declared above it.
    ManualTimers timers{&clock};
    // A new directory for each test, removed with its contents when the fixture is destroyed.
    QTemporaryDir folder;
};
