#pragma once
// One closed period in the payroll history: dates and total, whether its
// report went out by e-mail and to the printer, and the buttons to print or
// send it again from the stored snapshot.

#include "domain/models/payroll_period_model.h"
#include "presentation/screens/payroll/payroll_screen_deps.h"

#include <qcoro/qcorotask.h>
#include <QFrame>

class ProgressButton;
class FlowLayout;
class ProviderRef;
class QLabel;

class PayrollPeriodCard : public QFrame {
    Q_OBJECT
public:
    PayrollPeriodCard(const PayrollScreenDeps& deps, PayrollPeriodModel period, QWidget* parent = nullptr);
    ~PayrollPeriodCard() override;

    const PayrollPeriodModel& period() const { return _period; }
    // A newer row of the same period: the chips and the send label follow it.
    void setPeriod(PayrollPeriodModel period);
    bool isBusy() const { return _reprinting || _sending; }

private:
    QCoro::Task<void> _reprint();
    QCoro::Task<void> _resendEmail();
    void rebuild();
    void updateBusy();
    // Printing and resending show every salary: the key, or the
    // administrator's password.
    QCoro::Task<bool> mayDeliver();
    void _showResult(const QString& message, bool isError);

    PayrollScreenDeps _deps;
    PayrollPeriodModel _period;
    ProviderRef* _ref;
    QLabel* _title;
    QLabel* _dates;
    QLabel* _total;
    QWidget* _chips;
    FlowLayout* _chipRow;
    QLabel* _legacy;
    ProgressButton* _reprintButton;
    ProgressButton* _sendButton;
    bool _reprinting = false;
    bool _sending = false;
};
