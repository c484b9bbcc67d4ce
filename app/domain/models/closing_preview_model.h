#pragma once
// How the cash-closing report is printed, what it shows and whether it is
// e-mailed: the whole closing_settings_table row.

#include <QString>
#include <nlohmann/json_fwd.hpp>
#include <optional>

#include "domain/printer_name.h"

struct ClosingPreviewModel {
    bool autoPrint = false;
    QString paperSize = QStringLiteral("80mm");
    QString printerName = kNoPrinterName;  // also the payroll and custom report printer
    std::optional<QString> printerMacAddress;
    QString businessName;
    QString address;
    QString phone;
    bool showClosingNumber = true;
    bool showOpenCloseTime = true;
    bool showUsers = true;
    bool showTotalSales = true;
    bool showTotalReported = true;
    bool showOpeningAmount = true;
    bool showWithdrawals = true;
    bool showAdditions = true;
    bool showDifference = true;
    bool showMovementsDetail = true;
    bool showPaymentMethodsDetail = true;
    bool showObservations = true;
    bool emailClosureReportEnabled = false;

    bool operator==(const ClosingPreviewModel&) const = default;

    // An absent value keeps the field, so the printer address cannot be
    // cleared by copying (editors store an empty text); showObservations is
    // always kept.
    struct Changes {
        std::optional<bool> autoPrint{};
        std::optional<QString> paperSize{};
        std::optional<QString> printerName{};
        std::optional<QString> printerMacAddress{};
        std::optional<QString> businessName{};
        std::optional<QString> address{};
        std::optional<QString> phone{};
        std::optional<bool> showClosingNumber{};
        std::optional<bool> showOpenCloseTime{};
        std::optional<bool> showUsers{};
        std::optional<bool> showTotalSales{};
        std::optional<bool> showTotalReported{};
        std::optional<bool> showOpeningAmount{};
        std::optional<bool> showWithdrawals{};
        std::optional<bool> showAdditions{};
        std::optional<bool> showDifference{};
        std::optional<bool> showMovementsDetail{};
        std::optional<bool> showPaymentMethodsDetail{};
        std::optional<bool> emailClosureReportEnabled{};
    };
    ClosingPreviewModel copyWith(const Changes& changes) const;

    nlohmann::ordered_json toJson() const;
};
