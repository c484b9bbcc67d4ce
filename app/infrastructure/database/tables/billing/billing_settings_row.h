/*
 * Describes the single row of invoice printing options as one column list, from which the row
 * type, its companion and, in the table header, the table itself are all generated. A change to a
 * column is therefore made in the list alone. Code that creates the row starts from an empty
 * companion and sets just the values that differ from the defaults.
 */
#pragma once
// Invoice printing settings: meant to hold one row, found as the only one.

#include "infrastructure/database/schema/row_types.h"

// Each entry gives the C++ type, the member, the stored column name and the column's rules. A //
// comment between the entries would swallow the rest of the list, because the backslashes join the
// lines first.
#define BILLING_SETTINGS_COLUMNS(C)                                                           \
    C(qint64, id, "id", autoIncrementKey())                                                   \
    C(bool, autoPrint, "auto_print", spec().defaultsTo(false))                                \
    C(bool, showQuantityDialog, "show_quantity_dialog", spec().defaultsTo(true))              \
    C(bool, enableCreditSales, "enable_credit_sales", spec().defaultsTo(false))               \
    C(QString, paperSize, "paper_size", spec().defaultsTo("80mm"))                            \
    C(QString, printerName, "printer_name", spec().defaultsTo("Ninguna"))                     \
    C(Opt<QString>, printerMacAddress, "printer_mac_address", spec())                         \
    C(QString, businessName, "business_name", spec().defaultsTo(""))                          \
    C(Opt<QString>, phone, "phone", spec())                                                   \
    C(Opt<QString>, address, "address", spec())                                               \
    C(QString, alignment, "alignment", spec().defaultsTo("center"))                           \
    C(bool, showColumnHeaders, "show_column_headers", spec().defaultsTo(false))               \
    C(bool, showQuantity, "show_quantity", spec().defaultsTo(true))                           \
    C(bool, showUnitPrice, "show_unit_price", spec().defaultsTo(true))                        \
    C(bool, showSubtotal, "show_subtotal", spec().defaultsTo(true))                           \
    C(bool, showIva, "show_iva", spec().defaultsTo(true))                                     \
    C(bool, showDiscount, "show_discount", spec().defaultsTo(true))                           \
    C(QString, footerMessage, "footer_message", spec().defaultsTo("¡GRACIAS POR SU COMPRA!")) \
    C(Opt<QString>, templateJson, "template_json", spec())                                    \
    C(QDateTime, updatedAt, "updated_at", spec().defaultsToNow())

// insert() can do without arguments because every column is either optional, generated or has a
// default; a new required column without a default would break that.
TOLVANO_ROW_TYPES(
    BillingSetting, BillingSettingsCompanion, BILLING_SETTINGS_COLUMNS,
    static BillingSettingsCompanion insert() { return {}; })
