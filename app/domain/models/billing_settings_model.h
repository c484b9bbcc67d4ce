#pragma once
// How sale invoices are printed: the printing part of the billing_settings row.

#include <QString>
#include <nlohmann/json_fwd.hpp>
#include <optional>

#include "domain/printer_name.h"

struct BillingSettingsModel {
    bool autoPrint = false;
    QString paperSize = QStringLiteral("80mm");
    QString printerName = kNoPrinterName;
    std::optional<QString> printerMacAddress;
    std::optional<QString> templateJson;  // carried through unchanged, read nowhere here
    bool showQuantityDialog = true;
    bool enableCreditSales = false;

    bool operator==(const BillingSettingsModel&) const = default;

    // An absent value keeps the field; templateJson is always kept.
    struct Changes {
        std::optional<bool> autoPrint{};
        std::optional<bool> enableCreditSales{};
        std::optional<QString> paperSize{};
        std::optional<QString> printerMacAddress{};
        std::optional<QString> printerName{};
        std::optional<bool> showQuantityDialog{};
    };
    BillingSettingsModel copyWith(const Changes& changes) const;

    // The booleans are written as 1 and 0, as the stored design expects.
    nlohmann::ordered_json toJson() const;
};
