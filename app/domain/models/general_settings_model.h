/*
 * Carries the settings as a plain value whose member initializers are the defaults. An edit fills
 * a Changes with just the fields to alter and passes it to copyWith, which returns a new object;
 * fromData makes one from a stored row. Code holding an older copy doesn't see later edits, so the
 * result has to be passed on.
 */
#pragma once
// The business-wide options of the installation: the one row (id 1) of
// general_settings_table as the rest of the program sees it, flags as booleans.

#include <QString>
#include <optional>

// A forward declaration is enough for the reference fromData takes, so users of this header don't
// pull in the table's definition.
struct GeneralSettingsTableData;

struct GeneralSettingsModel {
    qint64 id = 1;
    bool isFirstSetupCompleted = false;
    // No value and an empty string are different states here. For this field, `businessName`,
    // `cloudBusinessId` and `clientId`, copyWith can replace the value but not go back to none, as
    // Changes has no switch for them.
    std::optional<QString> businessEmail;
    std::optional<QString> businessName;
    bool blockClosingExit = false;
    bool isClosingInProcess = false;
    bool showCurrentSaleData = false;
    bool hideCurrentBoxData = false;
    bool hideCashInMovements = false;
    bool hideCashInClosing = false;
    bool hideClosingIndicator = false;
    bool personalExpenseEnabled = false;
    bool accumulatedInvoiceEnabled = false;
    qint64 onboardingTourStatus = 0;
    qint64 onboardingTourStep = 0;
    bool enableShifts = false;
    bool enableInventory = false;
    // No value is not the same as 0, and copyWith can go back to it through
    // `clearLowStockAlertThreshold`.
    std::optional<qint64> lowStockAlertThreshold;
    bool blockSaleWhenOutOfStock = false;
    std::optional<QString> inventoryPrinterName;
    std::optional<QString> inventoryPrinterMacAddress;
    QString inventoryPaperSize = QStringLiteral("A4");
    std::optional<QString> cloudBusinessId;
    bool cloudSyncEnabled = false;
    std::optional<QString> clientId;
    QString currencyCode = QStringLiteral("CRC");
    QString themeMode = QStringLiteral("light");
    QString themeStyleId = QStringLiteral("purpura_clasico");
    bool keyboardFloatingFieldsEnabled = false;

    // A value given wins; one not given keeps the field. The clear switches act
    // first and win over a value given for the same field. `id` never changes.
    struct Changes {
        // Three states: empty keeps the flag, while true and false both set it, so a flag can also
        // be switched off.
        std::optional<bool> accumulatedInvoiceEnabled{};
        std::optional<bool> blockClosingExit{};
        std::optional<bool> blockSaleWhenOutOfStock{};
        std::optional<QString> businessEmail{};
        std::optional<QString> businessName{};
        // The switches start off, so a default-built Changes gives back an equal copy.
        bool clearInventoryPrinterMacAddress = false;
        bool clearInventoryPrinterName = false;
        bool clearLowStockAlertThreshold = false;
        std::optional<QString> clientId{};
        std::optional<QString> cloudBusinessId{};
        std::optional<bool> cloudSyncEnabled{};
        std::optional<QString> currencyCode{};
        std::optional<bool> enableInventory{};
        std::optional<bool> enableShifts{};
        std::optional<bool> hideCashInClosing{};
        std::optional<bool> hideCashInMovements{};
        std::optional<bool> hideClosingIndicator{};
        std::optional<bool> hideCurrentBoxData{};
        std::optional<QString> inventoryPaperSize{};
        std::optional<QString> inventoryPrinterMacAddress{};
        std::optional<QString> inventoryPrinterName{};
        std::optional<bool> isClosingInProcess{};
        std::optional<bool> isFirstSetupCompleted{};
        std::optional<bool> keyboardFloatingFieldsEnabled{};
        std::optional<qint64> lowStockAlertThreshold{};
        std::optional<qint64> onboardingTourStatus{};
        std::optional<qint64> onboardingTourStep{};
        std::optional<bool> personalExpenseEnabled{};
        std::optional<bool> showCurrentSaleData{};
        std::optional<QString> themeMode{};
        std::optional<QString> themeStyleId{};
    };
    GeneralSettingsModel copyWith(const Changes& changes) const;

    // Each flag column is true only when it holds 1.
    static GeneralSettingsModel fromData(const GeneralSettingsTableData& row);
};
