/*
 * Describes the options of the cash report as one column list: printer and paper, the business
 * heading, a switch for each section and the emailing of the report. The row type and companion
 * are generated from it here, and the table in its own header. Because the defaults describe a
 * complete report, an empty companion is enough to create the row.
 */
#pragma once
// Cash report settings: meant to hold one row, found as the only one.

#include "infrastructure/database/schema/row_types.h"

// Every show_ switch starts on, while automatic printing and the emailed report start off and have
// to be chosen. Address and phone are required texts that default to empty, unlike the same two
// columns of the billing settings, which may be NULL; the printer's MAC address is the one
// optional column here.
#define CLOSING_SETTINGS_COLUMNS(C)                                                           \
    C(qint64, id, "id", autoIncrementKey())                                                   \
    C(bool, autoPrint, "auto_print", spec().defaultsTo(false))                                \
    C(QString, paperSize, "paper_size", spec().defaultsTo("80mm"))                            \
    C(QString, printerName, "printer_name", spec().defaultsTo("Ninguna"))                     \
    C(Opt<QString>, printerMacAddress, "printer_mac_address", spec())                         \
    C(QString, businessName, "business_name", spec().defaultsTo("Tolvano POS"))               \
    C(QString, address, "address", spec().defaultsTo(""))                                     \
    C(QString, phone, "phone", spec().defaultsTo(""))                                         \
    C(bool, showClosingNumber, "show_closing_number", spec().defaultsTo(true))                \
    C(bool, showOpenCloseTime, "show_open_close_time", spec().defaultsTo(true))               \
    C(bool, showUsers, "show_users", spec().defaultsTo(true))                                 \
    C(bool, showTotalSales, "show_total_sales", spec().defaultsTo(true))                      \
    C(bool, showTotalReported, "show_total_reported", spec().defaultsTo(true))                \
    C(bool, showOpeningAmount, "show_opening_amount", spec().defaultsTo(true))                \
    C(bool, showWithdrawals, "show_withdrawals", spec().defaultsTo(true))                     \
    C(bool, showAdditions, "show_additions", spec().defaultsTo(true))                         \
    C(bool, showDifference, "show_difference", spec().defaultsTo(true))                       \
    C(bool, showMovementsDetail, "show_movements_detail", spec().defaultsTo(true))            \
    C(bool, showPaymentMethodsDetail, "show_payment_methods_detail", spec().defaultsTo(true)) \
    C(bool, showObservations, "show_observations", spec().defaultsTo(true))                   \
    C(bool, emailClosureReportEnabled, "email_closure_report_enabled", spec().defaultsTo(false))

// A column added without a default and not optional would need to become an argument of insert().
TOLVANO_ROW_TYPES(
    ClosingSettingsTableData, ClosingSettingsTableCompanion, CLOSING_SETTINGS_COLUMNS,
    static ClosingSettingsTableCompanion insert() { return {}; })
