/*
 * Reads a past closure with all that its report needs and prints it again. reprint() has read()
 * gather the rows into a ClosureReprintSource, buildMap turn them into the report map, and
 * ClosingPrinterHelper print it. A reading error and an unknown closure each end in a toast and an
 * empty result, before any printing starts.
 */
#include "presentation/screens/settings/printing/helpers/closing_print/closure_reprint_service.h"

#include "core/app_error.h"
#include "core/clock.h"
#include "core/format/money.h"
#include "core/log_sink.h"
#include "presentation/overlays/toast.h"
#include "presentation/providers/register/register_providers.h"
#include "presentation/providers/sales/sales_providers.h"
#include "presentation/providers/settings/print_settings_providers.h"
#include "presentation/providers/users/user_providers.h"

#include <QDebug>
#include <QPointer>
#include <QWidget>
#include <map>
#include <nlohmann/json.hpp>

namespace {

void tell(const QPointer<QWidget>& screen, const QString& text) {
    // The QPointer turns null when the window is destroyed, so a late message is dropped instead
    // of reaching a dead widget.
    if (!screen) return;
    ToastOptions message;
    message.kind = ToastKind::error;
    Toast::showMessage(screen, text, message);
}

// Summed in cents, as the closing sums them.
double paidTotal(const std::vector<PaymentModel>& payments) {
    // Whole cents keep binary fractions from piling up: 0.10 and 0.20 add as 10 + 20 = 30 cents,
    // giving 0.30.
    qint64 cents = 0;
    for (const PaymentModel& payment : payments) cents += Money::toCents(payment.amount);
    return double(cents) / 100.0;
}

}  // namespace

std::optional<ClosureReprintSource> ClosureReprintService::read(qint64 closureId, const ClosureReprintDeps& deps,
                                                                UserLookup users) {
    std::optional<FiscalClosureModel> closure = deps.fiscalClosures->getClosureById(closureId);
    // An empty result means only that the closure does not exist; errors leave as exceptions, and
    // reprint() words the two differently.
    if (!closure) return std::nullopt;
    ClosureReprintSource source;
    source.closure = std::move(*closure);
    source.now = deps.clock->now();
    source.results = deps.closureDetails->getByClosureId(closureId);
    source.movements = deps.cashMovements->getMovementsByClosure(closureId);
    source.settings = deps.closingSettings->loadSettings();
    PaymentRepository& payments = deps.payments.get();
    source.sales = paidTotal(payments.getPaymentsByClosure(closureId));

    if (!users) {
        UserRepository& dao = deps.users.get();
        // The lambda refers to the repository by reference, which is enough because it is used
        // only within this call.
        users = [&dao](qint64 id) -> std::optional<QString> {
            if (auto user = dao.getUserById(id)) return user->username;
            return std::nullopt;
        };
    }
    // Caches the fallback too: if user 7 does not exist, "Cajero #7" is stored and the next shift
    // of that user causes no second lookup.
    std::map<qint64, QString> names;
    WorkShiftRepository& shifts = deps.workShifts.get();
    for (WorkShiftModel& shift : shifts.getShiftsByClosure(closureId)) {
        ReprintShift entry;
        entry.details = shifts.getShiftDetails(shift.id);
        entry.sales = paidTotal(payments.getPaymentsByWorkShift(shift.id));
        auto known = names.find(shift.userId);
        if (known == names.end())
            known =
                names
                    .emplace(shift.userId,
                             users(shift.userId).value_or(QStringLiteral("Cajero #") + QString::number(shift.userId)))
                    .first;
        entry.user = known->second;
        // Moved last, because the steps above still read the shift's id and user id.
        entry.shift = std::move(shift);
        source.shifts.push_back(std::move(entry));
    }
    return source;
}

QCoro::Task<std::optional<ClosingPrintOutcome>> ClosureReprintService::reprint(qint64 closureId, const QWidget* context,
                                                                               ClosureReprintDeps deps) {
    // The cast only drops const, which QPointer<QWidget> and the toast call need.
    const QPointer<QWidget> screen(const_cast<QWidget*>(context));
    std::optional<ClosureReprintSource> source;
    std::optional<QString> failure;
    try {
        source = read(closureId, deps);
    } catch (const std::exception& error) {
        failure = exceptionMessage(error);
    }
    if (failure) {
        LogSink::debug(
            QStringLiteral("❌ [Reimpresión] Error al reimprimir el cierre %1 : %2").arg(closureId).arg(*failure));
        tell(screen, QStringLiteral("Error al reimprimir: ") + *failure);
        co_return std::nullopt;
    }
    if (!source) {
        tell(screen, QString::fromUtf8(kNotFound));
        co_return std::nullopt;
    }
    const ClosingReportData data = closure_reprint::buildMap(*source);
    // printClosing takes the map, settings and outputs by value, so the task works on its own
    // copies and not on the locals here.
    QCoro::Task<ClosingPrintOutcome> printed =
        ClosingPrinterHelper::printClosing(screen.data(), data, source->settings, deps.printOutputs());
    co_return co_await std::move(printed);
}
