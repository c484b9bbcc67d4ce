/*
 * Turns a short description of a sale into one run of CheckoutProcessor. pay() builds a
 * PaymentResult from the cart's total at that moment, so the cart must be filled first; checkout()
 * drives the returned task on the fixture's timers and settles the window. What came of it is then
 * read from the database, the toast, saveErrorText() and the captured log.
 */
#pragma once
// The checkout over a shop file: a seller with "ventas.crear" logged in, an
// open register, products at known prices and stock, a page in the window as
// the sales screen, and the log captured.

#include "core/log_sink.h"
#include "infrastructure/database/daos/customer_dao.h"
#include "infrastructure/database/tables/billing/customer_rows.h"
#include "presentation/providers/sales/checkout_providers.h"
#include "presentation/sales/sales_fixture.h"
#include "presentation/screens/ventas/ventas_screen_deps.h"
#include "presentation/screens/widgets/ventas/checkout_processor.h"

#include <QLabel>
#include <QStringList>

class CheckoutTest : public SalesTest {
protected:
    // Set in the constructor, so lines logged during SetUp() are captured too. An entry's error
    // follows its message after " | ", which leaves the start of the line as loggedLine() expects
    // it.
    CheckoutTest() {
        _previousLog = LogSink::setTarget([this](const LogEntry& entry) {
            logged << (entry.error ? entry.message + QStringLiteral(" | ") + *entry.error : entry.message);
        });
    }
    // The target above holds `this`; left in place, it would write to `logged` after the fixture
    // is gone.
    ~CheckoutTest() override { LogSink::setTarget(std::move(_previousLog)); }

    void SetUp() override {
        account(QStringLiteral("cajera"), {QStringLiteral("ventas.crear")});
        login(QStringLiteral("cajera"));
        closure = openRegister();
        storedProduct(7, QStringLiteral("Pan"), 20, 1500.0);
        storedProduct(8, QStringLiteral("Queque"), 5, 3000.0);
        storedProduct(9, QStringLiteral("Leche"), 2, 1.10);
        context.read(paymentMethodProvider);
        context.read(billingSettingsProvider);
        context.read(billingPreviewProvider);
        settle();
        page = new QWidget;
        window->layout()->addWidget(page);
        window->show();
        // raise() lifts a widget above its siblings, and the page has just joined the window. The
        // toast goes last, so it ends above the host.
        host->raise();
        toast->raise();
        settle();
    }

    ProductModel product(qint64 id) { return context.read(productRepositoryProvider).getProductById(id).value(); }
    void add(qint64 id, qint64 quantity = 1) { cart().addProductMultiple(product(id), quantity); }
    CartNotifier& cart() { return context.read(cartProvider); }
    double total() { return context.read(cartTotalProvider).state(); }

    qint64 customer(qint64 id, const QString& name) {
        CustomerModel model;
        model.id = id;
        model.name = name;
        model.customerType = QStringLiteral("regular");
        model.createdAt = clock.now();
        return db.customerDao().insertClient(customerCompanion(model));
    }

    // printReceipt is an explicit false, which wins over automatic printing; a test about receipts
    // sets it again on the result.
    static PaymentResult confirmed(std::vector<PaymentEntry> entries) {
        PaymentResult result;
        result.confirmed = true;
        result.payments = std::move(entries);
        result.printReceipt = false;
        return result;
    }
    // A negative `received` means none was given and leaves the entry as paid() made it.
    // inCash(12000, 15000) records 15000 received and 3000 change.
    PaymentEntry inCash(double amount, double received = -1.0) const {
        PaymentEntry entry = PaymentEntry::paid(cash, QStringLiteral("Efectivo"), amount);
        if (received >= 0.0) {
            entry.receivedAmount = received;
            entry.changeGiven = received - amount;
        }
        return entry;
    }
    PaymentEntry byCard(double amount) const { return PaymentEntry::paid(card, QStringLiteral("Tarjeta"), amount); }
    // The entries add up to `total` whatever the advance: -100 on 3000 gives -100 in cash and 3100
    // on credit, and 3000.01 leaves -0.01 on credit. An advance of zero adds no cash entry.
    PaymentResult onCredit(qint64 customerId, double advance, double total) const {
        std::vector<PaymentEntry> entries;
        if (advance != 0.0) entries.push_back(inCash(advance));
        entries.push_back(PaymentEntry::credit(total - advance));
        PaymentResult result = confirmed(entries);
        result.customerId = customerId;
        return result;
    }

public:
    // The results the tables name, over the cart's total.
    enum class Pay {
        cash,
        cashWithChange,
        split,
        creditWithAdvance,
        creditWithoutAdvance,
        creditToDefault,
        advanceAboveTotal,
        negativeAdvance
    };
    // Who is at the till.
    enum class Session { seller, administratorSession, nobody, withoutTheRight };

protected:
    PaymentResult pay(Pay how) {
        const double t = total();
        switch (how) {
            case Pay::cash:
                return confirmed({inCash(t)});
            case Pay::cashWithChange:
                return confirmed({inCash(t, t + 3000.0)});
            case Pay::split:
                // Needs a cart above 5000, or nothing is left for the card.
                return confirmed({inCash(5000.0), byCard(t - 5000.0)});
            case Pay::creditWithAdvance:
                return onCredit(42, 5000.0, t);
            case Pay::creditWithoutAdvance:
                return onCredit(42, 0.0, t);
            case Pay::creditToDefault:
                return onCredit(1, 0.0, t);
            case Pay::advanceAboveTotal:
                return onCredit(42, t + 0.01, t);
            case Pay::negativeAdvance:
                return onCredit(42, -100.0, t);
        }
        return {};
    }
    // Void because ASSERT_TRUE returns from the function it stands in; after a failure here the
    // calling test still goes on.
    void session(Session who) {
        switch (who) {
            case Session::seller:
                break;
            case Session::administratorSession:
                ASSERT_TRUE(test_support::drive(context.read(authProvider).startAdminSession(), timers));
                break;
            case Session::nobody:
                context.read(authProvider).logout();
                break;
            case Session::withoutTheRight:
                account(QStringLiteral("mirón"));
                login(QStringLiteral("mirón"));
                break;
        }
    }

    // A null `on` means the page, so a screen that is gone cannot be passed through here.
    void checkout(PaymentResult result, QWidget* on = nullptr) {
        test_support::drive(
            CheckoutProcessor::processPaymentResult(on ? on : page, std::move(result), ventasScreenDeps(context)),
            timers);
        settle();
    }
    bool loggedLine(const QString& start) const {
        for (const QString& line : logged)
            if (line.startsWith(start)) return true;
        return false;
    }
    // Empty unless the save error is the top dialog, so checking that a word is absent needs a
    // check beside it that another is present.
    QString saveErrorText() const {
        QWidget* top = topDialog();
        if (!top || top->objectName() != QLatin1String("checkoutSaveError")) return {};
        QStringList texts;
        for (auto* label : top->findChildren<QLabel*>()) texts << label->text();
        return texts.join(u'|');
    }

    qint64 closure = 0;
    // Belongs to the window once the layout takes it in. A test that deletes it must not use this
    // pointer afterwards.
    QWidget* page = nullptr;
    QStringList logged;

private:
    LogTarget _previousLog;
};
