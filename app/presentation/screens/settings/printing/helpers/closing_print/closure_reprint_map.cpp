/*
 * Rebuilds the report map of a past closure from its stored rows. buildMap goes once over the
 * result lines and once over the movements, gathering list entries and totals together, then adds
 * the shift entries and fills in the remaining keys. Amounts become texts through decimalText, and
 * the same formatter goes to closingShiftEntry, so the figures inside the shifts are written like
 * those around them.
 */
#include "presentation/screens/settings/printing/helpers/closing_print/closure_reprint_map.h"

#include "core/format/date_patterns.h"
#include "core/format/format_helper.h"
#include "core/format/locale_format.h"
#include "presentation/screens/settings/printing/helpers/closing_print/closing_shift_entry.h"

#include <cmath>
#include <nlohmann/json.hpp>

using nlohmann::ordered_json;

namespace closure_reprint {

namespace {

std::string s(const QString& text) { return text.toStdString(); }
std::string amount(double value) { return decimalText(value).toStdString(); }
QString at(const QDateTime& moment, const QString& pattern) { return LocaleFormat::date(moment, pattern); }

}  // namespace

QString decimalText(double value) { return FormatHelper::plainAmount(value); }

// Compares whole words and case, so the caller lowercases the type first, as buildMap does.
QString movementKind(const QString& type) {
    if (type == QLatin1String("add") || type == QLatin1String("ingreso")) return QStringLiteral("Ingreso");
    if (type == QLatin1String("withdraw") || type == QLatin1String("retiro") || type == QLatin1String("gasto"))
        return QStringLiteral("Retiro");
    return {};
}

ClosingReportData buildMap(const ClosureReprintSource& source) {
    const FiscalClosureModel& closure = source.closure;
    const QDateTime end = closure.endDateTime.value_or(source.now);

    // Both totals come from the result lines themselves, so they agree with the listed methods.
    // Lines of 100.00 and 50.00 expected, with 100.00 and 45.00 counted, give 150.00, 145.00 and a
    // difference of -5.00.
    double expected = 0;
    double counted = 0;
    ordered_json methods = ordered_json::array();
    for (const FiscalClosureDetailModel& line : source.results) {
        expected += line.expectedAmount;
        counted += line.countedAmount;
        methods.push_back({{"name", s(line.paymentMethod)},
                           {"amount", amount(line.countedAmount)},
                           {"expected", amount(line.expectedAmount)}});
    }

    // As the closing stores them: positive sums of the magnitudes.
    double additions = 0;
    double withdrawals = 0;
    ordered_json movements = ordered_json::array();
    for (const CashMovementModel& movement : source.movements) {
        // As the closing lists them: a movement of no known kind changed no
        // expected amount.
        const QString kind = movementKind(movement.type.toLower());
        if (kind.isEmpty()) continue;
        if (kind == QLatin1String("Ingreso")) additions += std::abs(movement.amount);
        if (kind == QLatin1String("Retiro")) withdrawals += std::abs(movement.amount);
        movements.push_back({{"type", s(kind)},
                             {"detail", s(closingMovementDetail(movement))},
                             {"amount", amount(std::abs(movement.amount))}});
    }

    // What the closure was decides the layout, never today's settings.
    ordered_json shifts = ordered_json::array();
    // Without a counted shift the list stays empty, and buildClosingPreviewPdf then picks the
    // layout without shifts. The shifts receive the unfiltered movements, and closingShiftEntry
    // books an unknown kind as a withdrawal, so their sums can differ from the closure's totals
    // above.
    if (closedWithShifts(source.shifts))
        for (const ReprintShift& shift : source.shifts)
            shifts.push_back(closingShiftEntry(shift, source.movements, amount));
    // Asked of all the shifts, even when shiftsList stays empty: a shift without a count still
    // names who opened the register.
    const QString openedBy = openingUser(source.shifts);

    const ClosingPreviewModel& settings = source.settings;
    ClosingReportData data = ClosingReportData::object();
    data["closingNumber"] = std::to_string(closure.id);
    data["date"] = s(at(closure.startDateTime, DatePatterns::kDay));
    data["userOpen"] = openedBy.isEmpty() ? std::string("admin") : s(openedBy);
    data["userClose"] = "admin";
    data["openTime"] = s(at(closure.startDateTime, DatePatterns::kTime12));
    data["closeTime"] = s(at(end, DatePatterns::kTime12));
    data["openingAmount"] = amount(closure.openingAmount);
    data["totalSales"] = amount(source.sales);
    data["expectedAdjusted"] = amount(expected);
    data["totalReported"] = amount(counted);
    // Counted minus expected, so a shortage is negative and a surplus positive.
    data["difference"] = amount(counted - expected);
    data["withdrawals"] = amount(withdrawals);
    data["additions"] = amount(additions);
    data["paymentMethods"] = std::move(methods);
    data["observations"] = s(closure.observations.value_or(QString()));
    data["movementsList"] = std::move(movements);
    data["shiftsList"] = std::move(shifts);
    // Replaces the default title that the layouts use when the map has none.
    data["reportTitle"] = kTitle;
    data["businessName"] = settings.businessName.isEmpty() ? std::string("TU NEGOCIO") : s(settings.businessName);
    data["address"] = s(settings.address);
    data["phone"] = s(settings.phone);
    return data;
}

}  // namespace closure_reprint
