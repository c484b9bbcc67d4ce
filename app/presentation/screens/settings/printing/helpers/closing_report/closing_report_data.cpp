/*
 * Reads values out of a closing's data map under shared rules and supplies the sample map for a
 * test print. The keyed readers go through isPresent, so a missing key and a null value are
 * treated alike. textOr and listOf throw ClosingReportError on a value of another kind, while the
 * amount readers turn whatever is not a number into 0.
 */
#include "presentation/screens/settings/printing/helpers/closing_report/closing_report_data.h"

#include "core/format/format_helper.h"

#include <nlohmann/json.hpp>

using nlohmann::ordered_json;

namespace closing_report {

ClosingReportData sampleData() {
    // Has no shiftsList, so buildClosingPreviewPdf lays the sample out without shifts.
    ClosingReportData data = ClosingReportData::object();
    data["closingNumber"] = "00123";
    data["date"] = "30/10/2025";
    data["openTime"] = "08:00 AM";
    data["closeTime"] = "06:00 PM";
    data["userOpen"] = "Admin";
    data["userClose"] = "Admin";
    data["openingAmount"] = "25000.00";
    data["totalSales"] = "150000.00";
    data["totalReported"] = "150000.00";
    data["difference"] = "0.00";
    data["withdrawals"] = "2000.00";
    data["additions"] = "5000.00";
    data["paymentMethods"] = ordered_json::array({
        {{"name", "Efectivo"}, {"amount", "50000.00"}},
        {{"name", "Tarjeta"}, {"amount", "80000.00"}},
        {{"name", "Sinpe Móvil"}, {"amount", "20000.00"}},
    });
    data["observations"] = "Cierre de prueba generado desde configuración.";
    return data;
}

QString valueText(const ordered_json& value) {
    if (value.is_null()) return {};
    // Read directly because dump() would put JSON quotes around the text.
    if (value.is_string()) return QString::fromStdString(value.get_ref<const std::string&>());
    return QString::fromStdString(value.dump());
}

bool isPresent(const ordered_json& map, const char* key) {
    // The callers use map.at(key) right after this check, and at() throws on anything but an
    // object or on a missing key.
    if (!map.is_object()) return false;
    auto it = map.find(key);
    return it != map.end() && !it->is_null();
}

QString anyTextOr(const ordered_json& map, const char* key, const QString& fallback) {
    return isPresent(map, key) ? valueText(map.at(key)) : fallback;
}

QString textOr(const ordered_json& map, const char* key, const QString& fallback) {
    if (!isPresent(map, key)) return fallback;
    const ordered_json& value = map.at(key);
    if (!value.is_string())
        throw ClosingReportError(QStringLiteral("El dato «%1» del cierre debe ser un texto.").arg(key));
    return valueText(value);
}

const ordered_json* listOf(const ordered_json& map, const char* key) {
    if (!isPresent(map, key)) return nullptr;
    const ordered_json& value = map.at(key);
    if (!value.is_array())
        throw ClosingReportError(QStringLiteral("El dato «%1» del cierre debe ser una lista.").arg(key));
    // Points into the map, so it is valid only while the map lives and is not changed.
    return &value;
}

double amount(const ordered_json& value) {
    const QString text = value.is_null() ? QStringLiteral("0") : valueText(value).trimmed();
    bool ok = false;
    const double parsed = text.toDouble(&ok);
    return ok ? parsed : 0.0;
}

double amountAt(const ordered_json& map, const char* key) { return isPresent(map, key) ? amount(map.at(key)) : 0.0; }

QString money(double value) { return FormatHelper::money(value); }

QString moneyRaw(const ordered_json& value) { return money(amount(value)); }

}  // namespace closing_report
