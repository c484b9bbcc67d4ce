/*
 * Gives the receivables tests their data and their way through the dialogs. A test opens the
 * register, creates a customer and a credit sale, and then pays through openPayment() and
 * confirm(), or payThroughDialog() for both at once. Results are read back with balanceOf(),
 * rows() and the receipts list. Without an open register closureId() falls back to 1, so sales
 * should be created after opening one.
 */
#pragma once
// The sales fixture with credit sales to named customers, the receivables
// state over the worker connection and a recording receipt printer.

#include "infrastructure/database/daos/customer_dao.h"
#include "infrastructure/database/daos/fiscal_closure_dao.h"
#include "presentation/overlays/toast.h"
#include "presentation/providers/receivables/receivables_providers.h"
#include "presentation/sales/sales_fixture.h"
#include "presentation/screens/accounts_receivable/debtor_details_dialog.h"
#include "presentation/screens/accounts_receivable/invoice_payment_dialog.h"
#include "presentation/screens/settings/printing/helpers/payment_pdf/payment_receipt_printer.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <vector>

class RecordingReceiptPrinter final : public PaymentReceiptPrinter {
public:
    // Finishes without waiting for anything, so a payment's print step cannot delay a test. The
    // receipt is taken by value and therefore lives in the coroutine until it is moved into the
    // list.
    QCoro::Task<void> print(PaymentReceipt receipt) override {
        // The print's own message, where the real printer says it.
        if (!saying.isEmpty() && receipt.context) Toast::showMessage(receipt.context, saying, ToastKind::success);
        receipts.push_back(std::move(receipt));
        co_return;
    }
    std::vector<PaymentReceipt> receipts;
    QString saying;
};

class ReceivablesTest : public SalesTest {
protected:
    // Replaces the printer for the whole context, so the dialogs print into this fixture's
    // receipts member, where the tests look.
    ReceivablesTest() {
        context.override(paymentReceiptPrinterProvider,
                         [this](AppContext&) { return AppContext::borrowed<PaymentReceiptPrinter>(receipts); });
    }

    qint64 customer(const QString& name) {
        return db.customerDao().insertClient(
            CustomersCompanion::insert(name, QStringLiteral("Cédula Fisica"), clock.now()));
    }
    // A credit sale in the open register, its advance (when any) stored as
    // the checkout stores it.
    qint64 creditSale(qint64 customerId, double total, double advance = 0.0) {
        InvoiceModel invoice;
        invoice.customerId = customerId;
        invoice.date = clock.now();
        invoice.total = total;
        invoice.subtotal = total;
        invoice.userId = 1;
        invoice.fiscalCloseId = closureId();
        // Inserted as an ordinary invoice first; the credit flag and balance are then written by
        // SQL. With a total of 1000 and an advance of 100 the balance starts at 900. No product
        // lines and no cash movement are stored.
        const qint64 id = db.invoiceDao().insertInvoiceModel(invoice);
        db.connection().execute(QStringLiteral("UPDATE invoices SET is_credit = 1, balance = ? WHERE id = ?"),
                                {total - advance, id}, {QStringLiteral("invoices")});
        if (advance > 0.0) {
            CreditPaymentsCompanion values =
                CreditPaymentsCompanion::insert(customerId, id, cash, closureId(), advance);
            values.date = clock.now();
            values.note = QStringLiteral("Prima / Adelanto inicial");
            db.creditPayments().insert(values);
        }
        return id;
    }
    qint64 closureId() {
        const auto open = db.fiscalClosureDao().getOpenClosure();
        return open ? open->id : 1;
    }
    double balanceOf(qint64 invoiceId) {
        // Stays -1 when the invoice does not exist, so a missing row cannot pass for a paid one.
        double balance = -1;
        db.connection().query(QStringLiteral("SELECT balance FROM invoices WHERE id = ?"), {invoiceId},
                              [&](const ResultRow& row) { balance = row.statement().realAt(0); });
        return balance;
    }
    qint64 rows(const char* table) {
        // A table name cannot be bound as a parameter, so it is put into the text; pass plain
        // table names.
        return number(db.connection(), QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(table)));
    }
    InvoiceModel invoiceModel(qint64 invoiceId) {
        InvoiceModel invoice = InvoiceDao::modelOf(db.invoiceDao().getInvoiceById(invoiceId).value());
        // The balance is read from the table at this moment. A dialog built from this model keeps
        // that copy, which is what the test for stale invoices relies on.
        invoice.balance = balanceOf(invoiceId);
        return invoice;
    }

    ReceivablesNotifier& receivables() { return context.read(receivablesProvider); }
    // Lets the worker's read after the last commit publish.
    void waitForReceivables() {
        // Reading the provider once makes sure there is a state to wait on. settle() comes before
        // the wait because a notifier that is not busy yet would end it at once.
        receivables();
        settle();
        test_support::advanceUntil(timers, [&] { return !receivables().isBusy(); });
        settle();
    }

    InvoicePaymentDialog* openPayment(qint64 invoiceId, const QString& name = QStringLiteral("Ana Mora")) {
        // Widgets report isVisible() as false until their window is shown, and several tests check
        // it.
        window->show();
        auto* dialog = new InvoicePaymentDialog(accountsReceivableScreenDeps(context), invoiceModel(invoiceId), name);
        DialogOptions options;
        options.barrierDismissible = false;
        host->open(dialog, options);
        host->raise();
        toast->raise();
        settle();
        return dialog;
    }
    // Types the amount, picks the method (0: none) and confirms.
    void confirm(InvoicePaymentDialog* dialog, const QString& amount, qint64 methodId) {
        dialog->amountField()->setText(amount);
        // findData() gives -1 for an id that is not offered, so an unknown method also leaves the
        // box without a choice.
        dialog->methodBox()->setCurrentIndex(methodId ? dialog->methodBox()->findData(methodId) : -1);
        settle();
        // ASSERT needs a function returning void, and on failure it leaves just this helper, not
        // the test that called it.
        ASSERT_TRUE(dialog->confirmButton()->isEnabled()) << amount.toStdString();
        dialog->confirmButton()->click();
        settle();
    }
    // A payment through a dialog of its own, which closes.
    void payThroughDialog(qint64 invoiceId, const QString& amount, qint64 methodId) {
        InvoicePaymentDialog* dialog = openPayment(invoiceId);
        confirm(dialog, amount, methodId);
        // A refused payment leaves its dialog open, so the toast text in the failure message tells
        // why.
        ASSERT_EQ(host->count(), 0) << toastText().toStdString();
    }

    RecordingReceiptPrinter receipts;
};
