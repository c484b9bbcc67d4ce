#pragma once
// One debtor's credit: the invoices that still owe, each as an
// ExpandableInvoiceCard, and the payment history (advances included),
// newest first, from which any receipt is printed again telling that
// payment's own story. Follows the receivables state: after a payment the
// card shows the new balance, a paid-off invoice leaves and the history is
// read again, and the pill says what the pending invoices still owe.

#include "domain/receivables/debt_payment.h"
#include "presentation/screens/accounts_receivable/accounts_receivable_screen_deps.h"
#include "presentation/widgets/common/surface_panel.h"

#include <qcoro/qcorotask.h>
#include <optional>
#include <vector>

class ExpandableInvoiceCard;
class QPushButton;
class QStackedWidget;
class QVBoxLayout;

class DebtorDetailsDialog : public SurfacePanel {
    Q_OBJECT
public:
    DebtorDetailsDialog(const AccountsReceivableScreenDeps& deps, qint64 customerId, QString displayName, double amount,
                        QWidget* parent = nullptr);

    void selectTab(int tab);
    int selectedTab() const { return _tab; }
    std::vector<ExpandableInvoiceCard*> invoiceCards() const;
    // The history as last read; none while it loads or after a failure.
    const std::optional<std::vector<CreditPaymentEntry>>& history() const { return _history; }
    // Prints the receipt of the history's entry `index` again.
    QCoro::Task<void> reprint(int index);

    QSize sizeHint() const override { return {600, 700}; }

private:
    // `followBalance`: the pill takes the pending balances, once a payment
    // may have lowered them; at opening it shows the amount handed in.
    void rebuildPending(bool followBalance);
    QCoro::Task<void> loadHistory();
    void showHistory();

    AccountsReceivableScreenDeps _deps;
    qint64 _customerId;
    QString _displayName;
    double _amount;
    class QLabel* _total;
    int _tab = 0;
    QPushButton* _pendingTab;
    QPushButton* _historyTab;
    QStackedWidget* _pages;
    QWidget* _pendingList;
    QVBoxLayout* _pendingColumn;
    QStackedWidget* _historyPages;
    QVBoxLayout* _historyColumn;
    std::optional<std::vector<CreditPaymentEntry>> _history;
    bool _historyLoading = false;
    bool _historyAgain = false;
};
