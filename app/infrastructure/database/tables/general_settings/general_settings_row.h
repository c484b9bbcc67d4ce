/*
 * Describes the single settings row and builds its row type and change set, with defaults chosen
 * so that the row can be created without any value from the caller.
 */
#pragma once
// The installation's general settings, kept in the row with id 1. The
// on/off flags are whole numbers without a CHECK: only 1 counts as on.

#include "infrastructure/database/schema/row_types.h"

// The key is a plain key part with default 1, not an auto-increment key, so an insert that names
// no id aims at row 1 instead of adding a further row. The flags do not share one sense: 0 in a
// hide column leaves the data visible, while 0 in show_current_sale_data does not ask for it to be
// shown. Optional columns keep "not set" apart from a real value, so a NULL
// low_stock_alert_threshold differs from a threshold of 0. A new column here needs a default or an
// optional type, or the empty insert() below no longer describes a complete row.
#define GENERAL_SETTINGS_COLUMNS(C)                                                           \
    C(qint64, id, "id", spec().keyPart().defaultsTo(1))                                       \
    C(qint64, isFirstSetupCompleted, "is_first_setup_completed", spec().defaultsTo(0))        \
    C(Opt<QString>, businessEmail, "business_email", spec())                                  \
    C(Opt<QString>, businessName, "business_name", spec())                                    \
    C(qint64, blockClosingExit, "block_closing_exit", spec().defaultsTo(0))                   \
    C(qint64, isClosingInProcess, "is_closing_in_process", spec().defaultsTo(0))              \
    C(qint64, showCurrentSaleData, "show_current_sale_data", spec().defaultsTo(0))            \
    C(qint64, hideCurrentBoxData, "hide_current_box_data", spec().defaultsTo(0))              \
    C(qint64, hideCashInMovements, "hide_cash_in_movements", spec().defaultsTo(0))            \
    C(qint64, hideCashInClosing, "hide_cash_in_closing", spec().defaultsTo(0))                \
    C(qint64, hideClosingIndicator, "hide_closing_indicator", spec().defaultsTo(0))           \
    C(qint64, personalExpenseEnabled, "personal_expense_enabled", spec().defaultsTo(0))       \
    C(qint64, accumulatedInvoiceEnabled, "accumulated_invoice_enabled", spec().defaultsTo(0)) \
    C(qint64, onboardingTourStatus, "onboarding_tour_status", spec().defaultsTo(0))           \
    C(qint64, onboardingTourStep, "onboarding_tour_step", spec().defaultsTo(0))               \
    C(qint64, enableShifts, "enable_shifts", spec().defaultsTo(0))                            \
    C(qint64, enableInventory, "enable_inventory", spec().defaultsTo(0))                      \
    C(Opt<qint64>, lowStockAlertThreshold, "low_stock_alert_threshold", spec())               \
    C(qint64, blockSaleWhenOutOfStock, "block_sale_when_out_of_stock", spec().defaultsTo(0))  \
    C(Opt<QString>, inventoryPrinterName, "inventory_printer_name", spec())                   \
    C(Opt<QString>, inventoryPrinterMacAddress, "inventory_printer_mac_address", spec())      \
    C(QString, inventoryPaperSize, "inventory_paper_size", spec().defaultsTo("A4"))           \
    C(Opt<QString>, cloudBusinessId, "cloud_business_id", spec())                             \
    C(qint64, cloudSyncEnabled, "cloud_sync_enabled", spec().defaultsTo(0))                   \
    C(Opt<QString>, clientId, "client_id", spec())                                            \
    C(QString, currencyCode, "currency_code", spec().defaultsTo("CRC"))                       \
    C(QString, themeMode, "theme_mode", spec().defaultsTo("light"))                           \
    C(QString, themeStyleId, "theme_style_id", spec().defaultsTo("purpura_clasico"))          \
    C(qint64, keyboardFloatingFieldsEnabled, "keyboard_floating_fields_enabled", spec().defaultsTo(0))

// insert() takes no arguments because each column is either optional or has a default. An
// untouched change set therefore stands for id 1, flags at 0, paper size "A4", currency "CRC" and
// theme mode "light".
TOLVANO_ROW_TYPES(
    GeneralSettingsTableData, GeneralSettingsTableCompanion, GENERAL_SETTINGS_COLUMNS,
    static GeneralSettingsTableCompanion insert() { return {}; })
