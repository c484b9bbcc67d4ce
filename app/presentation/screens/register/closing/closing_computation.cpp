/*
 * Turns the payments, cash movements, shifts and counts of one closure into result rows, totals
 * and the data map for the report. compute() does the main work: it gathers sums per method first,
 * then walks the methods once to compare expected with reported, and fills the map last from the
 * finished totals. cloudReport() builds on that result, so it needs compute() to have run.
 * Recorded money is summed in whole cents, while counted amounts stay doubles.
 */
#include "presentation/screens/register/closing/closing_computation.h"

#include "core/format/date_patterns.h"
#include "core/format/format_helper.h"
#include "core/format/locale_format.h"
#include "core/format/money.h"

#include <cmath>
#include <map>
#include <nlohmann/json.hpp>

using nlohmann::ordered_json;

namespace closing {

namespace {

// Counted amounts are summed as doubles, so a balanced closing can be off by a tiny fraction; this
// margin absorbs it and is still far below a cent.
constexpr double kZeroDifference = 1e-6;

std::string s(const QString& text) { return text.toStdString(); }
std::string amount(double value) { return s(amountText(value)); }
std::string at(const QDateTime& moment, const QString& pattern) { return s(LocaleFormat::date(moment, pattern)); }
double fromCents(qint64 cents) { return double(cents) / 100.0; }

// Expects text already in lower case: "Ingreso" as such would not match, which is why compute()
// lowers the type first.
bool isAddition(const QString& lowerType) {
    return lowerType == QLatin1String("add") || lowerType == QLatin1String("ingreso");
}
bool isWithdrawal(const QString& lowerType) {
    return lowerType == QLatin1String("withdraw") || lowerType == QLatin1String("retiro") ||
           lowerType == QLatin1String("gasto");
}

}  // namespace

QString amountText(double value) { return FormatHelper::plainAmount(value); }

double countValue(const QString& text) {
    QString cleaned = text;
    cleaned.remove(u',');
    bool ok = false;
    // "1,250.50" reads as 1250.5; empty text, "abc" and a number too large for a double all end as
    // 0.
    const double value = cleaned.toDouble(&ok);
    return ok && std::isfinite(value) ? value : 0.0;
}

bool hasCountAboveMax(const ClosingCounts& counts) {
    for (QString text : counts) {
        text.remove(u',');
        // An overflow reads as infinite, which is above too.
        if (Money::isAboveMax(text.trimmed().toDouble())) return true;
    }
    return false;
}

QString balanceStatusOf(double difference) {
    if (std::abs(difference) < kZeroDifference) return QStringLiteral("ok");
    return difference > 0 ? QStringLiteral("sobrante") : QStringLiteral("faltante");
}

// For each method, expected is its payments plus additions less withdrawals. totalSales sums the
// payments alone, so a movement shifts the expected total but never the sales.
ClosingResult compute(const ClosingSource& source) {
    ClosingResult result;

    // Sums per method in whole cents, so 1250.35 + 10.10 is 1260.45 exactly.
    std::map<qint64, qint64> paidCents;
    qint64 salesCents = 0;
    for (const PaymentModel& payment : source.payments) {
        const qint64 cents = Money::toCents(payment.amount);
        paidCents[payment.methodId] += cents;
        salesCents += cents;
    }

    std::map<qint64, qint64> adjustmentCents;
    qint64 additions = 0;
    qint64 withdrawals = 0;
    qint64 personal = 0;
    ordered_json movementsList = ordered_json::array();
    for (const CashMovementModel& movement : source.movements) {
        // Without a method there is no expected amount to adjust, so the movement is left out of
        // the sums and of the printed list alike.
        if (!movement.methodId) continue;
        // The direction comes from the type alone: a withdrawal stored as 50 or as -50 takes 50
        // off either way.
        const qint64 size = Money::toCents(std::abs(movement.amount));
        const QString type = movement.type.toLower();
        QString kind;
        if (isAddition(type)) {
            adjustmentCents[*movement.methodId] += size;
            additions += size;
            kind = QStringLiteral("Ingreso");
        } else if (isWithdrawal(type)) {
            adjustmentCents[*movement.methodId] -= size;
            withdrawals += size;
            // Personal expenses are a part of the withdrawals, not an amount on top: 80 withdrawn
            // with 30 of it personal gives 80 and 30.
            if (movement.isPersonalExpense) personal += size;
            kind = QStringLiteral("Retiro");
        } else {
            // Leaving before the list is extended keeps the printed movements in step with the
            // sums.
            continue;
        }
        movementsList.push_back(
            {{"type", s(kind)}, {"detail", s(closingMovementDetail(movement))}, {"amount", amount(fromCents(size))}});
    }

    ordered_json shiftsList = ordered_json::array();
    std::map<QString, double> shiftCounts;
    double countedShiftFloats = 0.0;
    if (source.shiftsEnabled) {
        for (const ClosingShiftSource& shift : source.shifts) {
            // Keyed by method name, since that is what the shift's detail lines carry; the same
            // method counted in several shifts adds up.
            for (const WorkShiftDetailModel& line : shift.details)
                shiftCounts[line.paymentMethod] += line.countedAmount;
            // A shift without detail lines added nothing to the counts, so taking its float off as
            // well would push the cash below what was counted.
            if (!shift.details.empty()) countedShiftFloats += shift.shift.openingAmount;
        }
    }
    // The report lists the shifts by what the closure was, the rule its
    // reprint follows too.
    if (closedWithShifts(source.shifts))
        for (const ClosingShiftSource& shift : source.shifts)
            shiftsList.push_back(closingShiftEntry(shift, source.movements, amount));
    // Typed counts win over the shifts as a whole: with even one typed entry, the methods left out
    // are read as "0" and not filled from the shifts.
    const bool fromShifts = source.counts.isEmpty() && source.shiftsEnabled;

    qint64 expectedCents = 0;
    double reportedTotal = 0.0;
    ordered_json methods = ordered_json::array();
    const QString note = source.observation.value_or(QString());
    for (const PaymentMethodModel& method : source.methods) {
        // A method without payments or movements starts at 0 here, as operator[] adds the missing
        // key. Payments of 500, an addition of 100 and a withdrawal of 50 make 550 expected.
        const qint64 methodCents = paidCents[method.id] + adjustmentCents[method.id];
        const double expected = fromCents(methodCents);
        double reported = 0.0;
        // Two counted shifts with floats of 100 each and cash counts of 600 and 400 report 1000 -
        // 200 = 800 in cash.
        if (fromShifts) {
            const auto counted = shiftCounts.find(method.name);
            reported = counted == shiftCounts.end() ? 0.0 : counted->second;
            // Each shift's count holds the float it started with; the closure's
            // expected amounts never do.
            if (method.name == QLatin1String(kCashMethod)) reported -= countedShiftFloats;
        } else {
            reported = countValue(source.counts.value(method.name, QStringLiteral("0")));
        }
        expectedCents += methodCents;
        reportedTotal += reported;

        FiscalClosureDetailModel row;
        row.closureId = source.closureId;
        row.paymentMethod = method.name;
        row.expectedAmount = expected;
        row.countedAmount = reported;
        row.difference = reported - expected;
        row.note = note;
        row.createdAt = source.closingTime;
        result.rows.push_back(std::move(row));
        methods.push_back({{"name", s(method.name)}, {"expected", amount(expected)}, {"amount", amount(reported)}});
    }

    result.totalSales = fromCents(salesCents);
    result.expectedTotal = fromCents(expectedCents);
    result.reportedTotal = reportedTotal;
    // Taken over the totals, so methods can offset each other: cash 20 short and card 20 over give
    // 0 and "ok", while each row keeps its own difference.
    result.difference = reportedTotal - result.expectedTotal;
    result.additions = fromCents(additions);
    result.withdrawals = fromCents(withdrawals);
    result.personalExpenses = fromCents(personal);
    result.balanceStatus = balanceStatusOf(result.difference);

    // A reference into the result, so the map is filled in place and returned with it.
    ClosingReportData& data = result.data;
    data = ClosingReportData::object();
    data["closingNumber"] = std::to_string(source.closureId);
    data["date"] = at(source.closingTime, DatePatterns::kDay);
    const QString openedBy = openingUser(source.shifts);
    data["userOpen"] = s(openedBy.isEmpty() ? QString::fromLatin1(kUnknownUser) : openedBy);
    data["userClose"] = s(source.closedBy.isEmpty() ? QString::fromLatin1(kUnknownUser) : source.closedBy);
    data["openTime"] = at(source.startTime, DatePatterns::kTime12Unpadded);
    data["closeTime"] = at(source.closingTime, DatePatterns::kTime12Unpadded);
    data["openingAmount"] = amount(source.openingAmount);
    data["totalSales"] = amount(result.totalSales);
    data["expectedAdjusted"] = amount(result.expectedTotal);
    data["totalReported"] = amount(result.reportedTotal);
    data["difference"] = amount(result.difference);
    data["withdrawals"] = amount(result.withdrawals);
    data["additions"] = amount(result.additions);
    data["paymentMethods"] = std::move(methods);
    data["observations"] = s(note);
    data["movementsList"] = std::move(movementsList);
    data["shiftsList"] = std::move(shiftsList);
    data["reportTitle"] = kReportTitle;
    return result;
}

ClosingReportData cloudReport(const ClosingResult& result, const ClosingSource& source, const QString& businessName,
                              const std::vector<AccumulatedInvoiceModel>& accumulated) {
    // Works on a copy, so the extra keys set below do not reach the map the documents print.
    ClosingReportData report = result.data;
    qint64 accumulatedCents = 0;
    ordered_json list = ordered_json::array();
    for (const AccumulatedInvoiceModel& invoice : accumulated) {
        // Summed in cents like the payments, so the total matches the listed amounts without drift
        // from adding doubles.
        accumulatedCents += Money::toCents(invoice.amount);
        list.push_back({{"amount", amount(invoice.amount)},
                        {"description", s(invoice.description.value_or(QString()))},
                        {"at", s(LocaleFormat::isoText(invoice.createdAt))}});
    }
    report["businessName"] = s(businessName);
    report["balanceStatus"] = s(result.balanceStatus);
    report["openedAt"] = s(LocaleFormat::isoText(source.startTime));
    report["closedAt"] = s(LocaleFormat::isoText(source.closingTime));
    report["shiftsEnabled"] = source.shiftsEnabled;
    report["personalExpenses"] = amount(result.personalExpenses);
    report["accumulatedInvoices"] = amount(fromCents(accumulatedCents));
    report["accumulatedInvoicesList"] = std::move(list);
    return report;
}

QString reportFileName(qint64 closureId) {
    return QStringLiteral("reporte_cierre_%1.pdf").arg(closureId, 3, 10, QLatin1Char('0'));
}

}  // namespace closing
