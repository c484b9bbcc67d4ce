#pragma once
// The one active payroll period, or none: opened and closed here.

#include "core/state/state_notifier.h"
#include "domain/models/payroll_period_model.h"
#include "presentation/providers/employees/payroll_report_service.h"

#include <qcoro/qcorotask.h>
#include <QString>
#include <optional>

class AppContext;
class PayrollPeriodsRepository;
class QWidget;

class CurrentPeriodNotifier final : public StateNotifier<std::optional<PayrollPeriodModel>> {
public:
    // Starts with none and looks for the active period at once; a failed
    // first look is logged and leaves none.
    CurrentPeriodNotifier(PayrollPeriodsRepository& repository, AppContext& context);

    void checkActivePeriod();
    // Opens one only when none is active; the state becomes the new period.
    void openPeriod(const std::optional<QString>& name);
    // Stores the live report as the period's snapshot with the end date and
    // total in one update, publishes that none is active, then e-mails and
    // prints it as asked, in that order. None when no period was active or
    // the closing could not be stored (the period then stays active); once
    // stored, it always answers with what each delivery did.
    QCoro::Task<std::optional<PayrollCloseResult>> closePeriod(const QWidget* context, bool print, bool email);

private:
    PayrollPeriodsRepository& _repository;
    AppContext& _context;
};
