/*
 * Turns a sale, its JSON lines and its payments into the texts and amounts that the invoice
 * layouts print. The JSON is read through valueAt, which gives null for an absent key, and
 * variantOf and textOf convert what was found, the first for calculating and the second for
 * printing. headingOf and linesToPrint each fall back to the sample invoice by themselves when
 * there is no sale.
 */
#include "presentation/screens/settings/printing/helpers/billing_pdf/billing_content.h"

#include "core/format/date_patterns.h"
#include "core/format/format_helper.h"
#include "core/format/money.h"

#include <cmath>
#include <nlohmann/json.hpp>

using nlohmann::ordered_json;

namespace billing {

// The optional is tested first because reading through an empty one is undefined; the sample
// therefore never counts as voided.
bool isVoidedSale(const BillingDocumentInput& input) { return input.invoice && input.invoice->isVoided(); }

pdf::BlockPtr voidedMark(double size) {
    const QColor red{0xC6, 0x28, 0x28};
    return pdf::box(pdf::text(QString::fromUtf8(kVoidedMark),
                              pdf::TextStyle{}.sized(size).inBold().coloured(red).aligned(pdf::TextAlign::center)),
                    {.borderColor = red, .borderWidth = 1.5, .radius = 3, .padding = pdf::Insets::all(3)});
}

Paper paperOf(const QString& paperSize) {
    // Only this comparison ignores case: "58MM" matches nothing below and ends as the 80 mm roll.
    if (paperSize.toLower() == QLatin1String("a4")) return Paper::a4;
    if (paperSize == QLatin1String("58mm")) return Paper::roll58;
    if (paperSize == QLatin1String("44mm")) return Paper::roll44;
    return Paper::roll80;
}

Align alignmentOf(const QString& alignment) {
    if (alignment == QLatin1String("left")) return Align::left;
    if (alignment == QLatin1String("right")) return Align::right;
    return Align::center;
}

pdf::TextAlign textAlign(Align align) {
    switch (align) {
        case Align::left:
            return pdf::TextAlign::left;
        case Align::right:
            return pdf::TextAlign::right;
        case Align::center:
            break;
    }
    return pdf::TextAlign::center;
}

const ordered_json& valueAt(const ordered_json& map, const char* key) {
    // A shared null that outlives the call, since a reference is returned. For a key that is
    // found, the reference points into `map`, which the caller must keep alive while using it.
    static const ordered_json none;
    if (!map.is_object()) return none;
    const auto found = map.find(key);
    return found == map.end() ? none : *found;
}

QVariant variantOf(const ordered_json& value) {
    // Tested before is_number, which is true for integers as well and would turn them into
    // doubles.
    if (value.is_number_integer()) return QVariant(value.get<qint64>());
    if (value.is_number()) return QVariant(value.get<double>());
    if (value.is_string()) return QVariant(QString::fromStdString(value.get<std::string>()));
    return {};
}

QString textOf(const ordered_json& value) {
    if (value.is_string()) return QString::fromStdString(value.get<std::string>());
    if (value.is_number_integer()) return QString::number(value.get<qint64>());
    if (value.is_number()) {
        const double v = value.get<double>();
        // A whole double prints like an integer, 2.0 as "2", while 2.5 goes on to the general
        // form. The finite and 1e15 tests guard the cast, which is undefined for NaN, infinity or
        // values beyond qint64.
        if (std::isfinite(v) && v == std::trunc(v) && std::fabs(v) < 1e15) return QString::number(qint64(v));
        return QString::number(v, 'g', 15);
    }
    return {};
}

QString paymentMethodsText(const std::vector<ordered_json>& payments) {
    if (payments.empty()) return QStringLiteral("Efectivo");
    QStringList names;
    for (const ordered_json& payment : payments) {
        // An absent key, a stored null and a payment that is no object all arrive here as null.
        const ordered_json& method = valueAt(payment, "method");
        names << (method.is_null() ? QStringLiteral("N/A") : textOf(method));
    }
    return names.join(QStringLiteral(" + "));
}

Heading headingOf(const std::optional<InvoiceModel>& invoice) {
    if (!invoice) {
        return {QStringLiteral("000123"),
                QStringLiteral("30/10/2025"),
                QStringLiteral("30/10/2025 10:32 AM"),
                QStringLiteral("Consumidor final"),
                QStringLiteral("Administrador"),
                15.85,
                2.06,
                17.41};
    }
    const QDateTime local = invoice->date.toLocalTime();
    // Falls back only for an unset name; an empty stored name stays empty.
    const auto nameOr = [](const std::optional<QString>& name, const char* fallback) {
        return name ? *name : QString::fromUtf8(fallback);
    };
    Heading heading{QString::number(invoice->id),
                    local.toString(DatePatterns::kDay),
                    local.toString(DatePatterns::kDayTime),
                    nameOr(invoice->customerName, "Consumidor final"),
                    nameOr(invoice->userName, "Administrador"),
                    invoice->subtotal,
                    invoice->tax.value_or(0.0),
                    invoice->total};
    if (invoice->isCredit) {
        heading.owed = invoice->balance;
        // Subtracted in whole cents so that no binary remainder creeps in: a total of 20.10 with
        // 5.05 owed gives 2010 - 505 = 1505, so 15.05 paid.
        heading.advance = double(Money::toCents(invoice->total) - Money::toCents(invoice->balance)) / 100.0;
    }
    return heading;
}

Line lineOf(const ordered_json& line, const QString& symbol, double absentQuantity) {
    const ordered_json& quantity = valueAt(line, "quantity");
    const ordered_json& price = valueAt(line, "price");
    const ordered_json& total = valueAt(line, "total");
    const double count = quantity.is_null() ? absentQuantity : FormatHelper::amountOf(variantOf(quantity));
    const QVariant unit = price.is_null() ? QVariant(0.0) : variantOf(price);
    // A stored total wins even where it differs from quantity times price. Without one, 3 at 1.25
    // gives 3.75.
    const QVariant amount = total.is_null() ? QVariant(count * FormatHelper::amountOf(unit)) : variantOf(total);
    // The assumed quantity passes through textOf as a JSON number, so 1.0 prints as "1" and 0.0 as
    // "0".
    return {textOf(valueAt(line, "name")), quantity.is_null() ? textOf(ordered_json(absentQuantity)) : textOf(quantity),
            FormatHelper::money(unit, symbol), FormatHelper::money(amount, symbol)};
}

std::vector<ordered_json> sampleLines() {
    const auto line = [](const char* name, int quantity, double price, double total) {
        return ordered_json{{"name", name}, {"quantity", quantity}, {"price", price}, {"total", total}};
    };
    return {line("Pan dulce", 2, 1.50, 3.00), line("Empanada de piña", 3, 1.25, 3.75), line("Quesillo", 1, 3.00, 3.00),
            line("Refresco natural", 2, 1.75, 3.50)};
}

std::vector<ordered_json> linesToPrint(const BillingDocumentInput& input) {
    // Given lines come first, even without a sale, in which case they appear under the sample's
    // heading.
    if (!input.items.empty()) return input.items;
    if (!input.invoice) return sampleLines();
    return {};
}

}  // namespace billing
