/*
 * Collects what is stored about one shift, turns it into the closing report's data map and hands
 * that to the report output. printShiftReport() fills a ShiftReportSource from the repositories,
 * and shift_report::data() computes the map from it without reading anything else. Sums are kept
 * in whole cents and become text only when they enter the map. Errors raised on the way are
 * gathered in one place, logged and shown if the screen still exists.
 */
#include "presentation/screens/register/shifts/work_shift_printer_service.h"

#include "core/app_error.h"
#include "core/clock.h"
#include "core/format/date_patterns.h"
#include "core/format/locale_format.h"
#include "core/format/money.h"
#include "core/log_sink.h"
#include "core/providers/time_providers.h"
#include "presentation/overlays/toast.h"
#include "presentation/providers/register/register_providers.h"
#include "presentation/providers/settings/print_settings_providers.h"
#include "presentation/providers/users/user_providers.h"
#include "presentation/screens/register/closing/closing_computation.h"
#include "presentation/screens/register/shifts/shift_report_output.h"

#include <QDebug>
#include <QPointer>
#include <QWidget>
#include <cmath>
#include <nlohmann/json.hpp>

using nlohmann::ordered_json;

namespace {

std::string s(const QString& text) { return text.toStdString(); }
std::string amount(double value) { return s(closing::amountText(value)); }
std::string at(const QDateTime& moment, const QString& pattern) { return s(LocaleFormat::date(moment, pattern)); }
// Accepts both spellings of the type in upper or lower case; a movement of another type is counted
// as a withdrawal.
bool isAddition(const CashMovementModel& movement) {
    const QString type = movement.type.toLower();
    return type == QLatin1String("add") || type == QLatin1String("ingreso");
}

}  // namespace

namespace shift_report {

ClosingReportData data(const ShiftReportSource& source) {
    const WorkShiftModel& shift = source.shift;
    qint64 additions = 0;
    qint64 withdrawals = 0;
    ordered_json movements = ordered_json::array();
    for (const CashMovementModel& movement : source.movements) {
        // The source holds the movements of the whole closure, which can span several shifts, so
        // those of other shifts must not reach the totals or the list.
        if (movement.workShiftId != shift.id) continue;
        // The direction comes from the type alone, so a withdrawal stored as -500 and one stored
        // as 500 both add 500 to the withdrawals.
        const double size = std::abs(movement.amount);
        const bool added = isAddition(movement);
        (added ? additions : withdrawals) += Money::toCents(size);
        const QString detail = movement.description.value_or(QString()).trimmed();
        movements.push_back({{"type", added ? "Ingreso" : "Retiro"},
                             {"detail", s(detail.isEmpty() ? QStringLiteral("Movimiento") : detail)},
                             {"amount", amount(size)}});
    }
    qint64 expectedCents = 0;
    qint64 reportedCents = 0;
    ordered_json methods = ordered_json::array();
    for (const WorkShiftDetailModel& line : source.details) {
        // Adding integers keeps many small amounts from drifting as a sum of doubles would.
        expectedCents += Money::toCents(line.expectedAmount);
        reportedCents += Money::toCents(line.countedAmount);
        methods.push_back({{"name", s(line.paymentMethod)},
                           {"expected", amount(line.expectedAmount)},
                           {"amount", amount(line.countedAmount)}});
    }
    // Sales are not read but worked back from expected = opening + sales + additions -
    // withdrawals. With 155,000 expected, 50,000 at opening, 10,000 added and 5,000 withdrawn,
    // they are 155,000 - 50,000 - 10,000 + 5,000 = 100,000.
    const qint64 salesCents = expectedCents - Money::toCents(shift.openingAmount) - additions + withdrawals;

    ClosingReportData map = ClosingReportData::object();
    map["reportTitle"] = kTitle;
    map["closingNumber"] = std::to_string(shift.id);
    map["date"] = at(shift.endTime.value_or(source.now), DatePatterns::kDay);
    map["userOpen"] = s(source.user);
    map["userClose"] = s(source.user);
    map["openTime"] = at(shift.startTime, DatePatterns::kTime12);
    // A shift without an end time prints an empty closing time, although its date falls back to
    // the source's `now`.
    map["closeTime"] = shift.endTime ? at(*shift.endTime, DatePatterns::kTime12) : std::string();
    map["openingAmount"] = amount(shift.openingAmount);
    map["totalSales"] = amount(double(salesCents) / 100.0);
    map["expectedAdjusted"] = amount(double(expectedCents) / 100.0);
    map["totalReported"] = amount(double(reportedCents) / 100.0);
    // The difference is the one stored with the shift, not total reported minus expected computed
    // again.
    map["difference"] = amount(shift.difference);
    map["withdrawals"] = amount(double(withdrawals) / 100.0);
    map["additions"] = amount(double(additions) / 100.0);
    map["paymentMethods"] = std::move(methods);
    map["observations"] = s(shift.observations.value_or(QString()));
    map["movementsList"] = std::move(movements);
    return map;
}

}  // namespace shift_report

QCoro::Task<void> WorkShiftPrinterService::printShiftReport(QWidget* context, RegisterScreenDeps deps, qint64 shiftId,
                                                            PrintOutputs outputs) {
    // Becomes null when the widget is destroyed, which both the choice of printing path and the
    // error toast below rely on.
    const QPointer<QWidget> screen(context);
    std::optional<QString> failure;
    try {
        WorkShiftRepository& shifts = deps.workShiftRepository.get();
        const std::optional<WorkShiftModel> shift = shifts.getShiftById(shiftId);
        // An unknown shift ends the report without a log entry or a message.
        if (!shift) co_return;
        ShiftReportSource source;
        source.shift = *shift;
        source.details = shifts.getShiftDetails(shiftId);
        const std::optional<UserModel> owner = deps.userRepository.get().getUserById(shift->userId);
        source.user = owner ? owner->username : QStringLiteral("Desconocido");
        const ClosingPreviewModel settings = deps.closingSettingsRepository.get().loadSettings();
        // Read through the repository: a failed read must fail the report, not
        // print a shift without its movements.
        source.movements = deps.cashMovementRepository.get().getMovementsByClosure(shift->fiscalClosureId);
        source.now = deps.clock.get().now();
        ClosingReportData data = shift_report::data(source);
        // Checked after the reads, so a failed read is reported even when automatic printing is
        // off.
        if (!settings.autoPrint) co_return;
        // Only errors thrown while printing starts arrive in the catch below; start() returns
        // nothing that would tell of later ones.
        deps.shiftReportOutput.get().start(screen.data(), std::move(data), settings, std::move(outputs));
    } catch (const std::exception& error) {
        failure = exceptionMessage(error);
    }
    if (!failure) co_return;
    LogSink::debug(QStringLiteral("❌ Error imprimiendo turno: ") + *failure);
    LogSink::log(QStringLiteral("❌ Error imprimiendo turno #%1").arg(shiftId), failure);
    if (screen) Toast::showMessage(screen, QStringLiteral("Error al imprimir: ") + *failure, ToastKind::error);
}
