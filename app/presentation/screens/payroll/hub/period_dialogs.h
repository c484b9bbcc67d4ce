#pragma once
// The two confirmations of the period card: opening a period with today's
// date, and closing it with the choice to e-mail and to print the report.
// Neither can be dismissed from outside; while it works both its buttons
// are disabled.

#include "presentation/screens/payroll/payroll_screen_deps.h"
#include "presentation/widgets/common/surface_panel.h"

#include <qcoro/qcorotask.h>

class ProgressButton;
class QCheckBox;
class QPushButton;

class OpenPeriodDialog : public SurfacePanel {
    Q_OBJECT
public:
    static constexpr int kMaxWidth = 400;

    OpenPeriodDialog(const PayrollScreenDeps& deps, QString dayText, QWidget* parent = nullptr);

    bool isProcessing() const { return _processing; }
    QString dayText() const { return _dayText; }
    QCoro::Task<void> confirm();

private:
    void setProcessing(bool processing);

    PayrollScreenDeps _deps;
    QString _dayText;
    bool _processing = false;
    QPushButton* _cancel;
    ProgressButton* _confirm;
};

class ClosePeriodDialog : public SurfacePanel {
    Q_OBJECT
public:
    static constexpr int kMaxWidth = 420;

    ClosePeriodDialog(const PayrollScreenDeps& deps, bool mayPrint, QWidget* parent = nullptr);

    bool isProcessing() const { return _processing; }
    QCoro::Task<void> confirm();

private:
    void setProcessing(bool processing);

    PayrollScreenDeps _deps;
    bool _mayPrint;
    bool _processing = false;
    QCheckBox* _email;
    QCheckBox* _print;
    QPushButton* _cancel;
    ProgressButton* _confirm;
};

// Show the dialogs over the window of `context` and end when they close.
QCoro::Task<void> showOpenPeriodDialog(QWidget* context, PayrollScreenDeps deps);
QCoro::Task<void> showClosePeriodDialog(QWidget* context, PayrollScreenDeps deps, bool mayPrint);
