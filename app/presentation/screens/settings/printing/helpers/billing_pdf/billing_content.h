#pragma once
// What both invoice layouts read from a sale, its line and payment maps and
// the design, with the sample invoice the design editor shows when no sale
// is given.

#include "domain/models/billing_preview_model.h"
#include "domain/models/invoice_model.h"
#include "presentation/screens/settings/printing/helpers/pdf_layout/pdf_blocks.h"

#include <QString>
#include <QVariant>
#include <nlohmann/json.hpp>
#include <optional>
#include <vector>

// The invoice a document shows. Without `invoice` the sample invoice is laid
// out; with one, its own values (and "Sin productos" for an empty line list).
struct BillingDocumentInput {
    QString currencySymbol{};
    std::optional<InvoiceModel> invoice{};
    // "name", "quantity", "price", "total" per line.
    std::vector<nlohmann::ordered_json> items{};
    // "method", "amount" per payment.
    std::vector<nlohmann::ordered_json> payments{};
};

namespace billing {

enum class Paper { a4, roll80, roll58, roll44 };

// "A4" in any case is the sheet; exactly "58mm" and "44mm" their rolls;
// anything else the 80 mm roll.
Paper paperOf(const QString& paperSize);

enum class Align { left, center, right };
// "left", "right", anything else centred.
Align alignmentOf(const QString& alignment);
// The document layout's alignment for a stored one.
pdf::TextAlign textAlign(Align align);

// The methods' names in order joined with " + " ("N/A" for a payment without
// one); "Efectivo" without payments.
QString paymentMethodsText(const std::vector<nlohmann::ordered_json>& payments);

// The sale's header and totals, or the sample's without a sale.
struct Heading {
    QString number;
    QString dateA4;    // dd/MM/yyyy
    QString dateRoll;  // dd/MM/yyyy HH:mm
    QString customer;
    QString cashier;
    double subtotal = 0;
    double tax = 0;
    double total = 0;
    // A credit sale: what has been paid on it and what it still owes.
    std::optional<double> advance{};
    std::optional<double> owed{};
};
Heading headingOf(const std::optional<InvoiceModel>& invoice);

// One line as the documents print it.
struct Line {
    QString name;
    QString quantity;
    QString price;   // money text
    QString amount;  // the stored line total, else quantity × price
};
// `absentQuantity` stands in for a line without a quantity: the roll shows 0,
// A4 counts 1.
Line lineOf(const nlohmann::ordered_json& line, const QString& symbol, double absentQuantity);

// The lines to print: the given ones, the sample's when there is neither a
// sale nor a line, none for a sale without lines.
std::vector<nlohmann::ordered_json> linesToPrint(const BillingDocumentInput& input);
std::vector<nlohmann::ordered_json> sampleLines();

// A map value as a QVariant FormatHelper reads: numbers and texts; invalid
// for anything else.
QVariant variantOf(const nlohmann::ordered_json& value);
// A map value as text: texts as they are, whole numbers without decimals,
// other numbers in their shortest form; empty for anything else.
QString textOf(const nlohmann::ordered_json& value);
// The value under `key`, or null when the map has none (or is no map).
const nlohmann::ordered_json& valueAt(const nlohmann::ordered_json& map, const char* key);

// A reprint of a voided sale: marked so that it cannot pass as a valid receipt.
bool isVoidedSale(const BillingDocumentInput& input);
inline constexpr const char* kVoidedMark = "ANULADA";
// "ANULADA" in red, bold, `size` pt, centred in a red frame across the width.
pdf::BlockPtr voidedMark(double size);

inline constexpr const char* kNoLines = "Sin productos";
inline constexpr const char* kGeneratedBy = "Factura generada por Tolvano POS";
inline constexpr const char* kDefaultFooter = "¡Gracias por su compra!";

}  // namespace billing
