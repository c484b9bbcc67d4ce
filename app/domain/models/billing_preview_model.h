#pragma once
// The receipt design: the design part of the billing_settings row.

#include <QString>
#include <nlohmann/json_fwd.hpp>
#include <optional>

#include "domain/printer_name.h"

struct BillingPreviewModel {
    bool autoPrint = false;
    QString paperSize = QStringLiteral("80mm");
    QString printerName = kNoPrinterName;
    QString businessName;
    QString phone;
    QString address;
    QString alignment = QStringLiteral("center");  // "left", "right", otherwise centred
    bool showColumnHeaders = false;
    bool showQuantity = true;
    bool showUnitPrice = true;
    bool showSubtotal = true;
    bool showIva = true;
    bool showDiscount = true;
    bool showCustomer = true;  // not stored; always printed
    bool showUser = true;      // not stored; always printed
    QString footerMessage = QStringLiteral("¡GRACIAS POR SU COMPRA!");

    bool operator==(const BillingPreviewModel&) const = default;

    // An absent value keeps the field; autoPrint, paperSize, printerName and
    // showIva are kept, and the customer and seller always show.
    struct Changes {
        std::optional<QString> address{};
        std::optional<QString> alignment{};
        std::optional<QString> businessName{};
        std::optional<QString> footerMessage{};
        std::optional<QString> phone{};
        std::optional<bool> showColumnHeaders{};
        std::optional<bool> showDiscount{};
        std::optional<bool> showQuantity{};
        std::optional<bool> showSubtotal{};
        std::optional<bool> showUnitPrice{};
    };
    BillingPreviewModel copyWith(const Changes& changes) const;

    nlohmann::ordered_json toJson() const;
};
