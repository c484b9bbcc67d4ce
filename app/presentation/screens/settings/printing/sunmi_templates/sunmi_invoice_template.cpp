/*
 * Prints a sale invoice on the built-in receipt printer, one awaited command after another.
 * printInvoice takes the layout choices from the design, the customer and totals from the invoice,
 * and the product rows from loosely typed JSON lines that may use either of two sets of key names.
 * The small helpers at the top turn sizes, weights and alignments into device styles and columns.
 * Nothing is caught here, so an exception ends the ticket where it stands and reaches whoever
 * awaits the task.
 */
#include "presentation/screens/settings/printing/sunmi_templates/sunmi_invoice_template.h"

#include "core/format/date_patterns.h"
#include "core/format/format_helper.h"
#include "core/format/locale_format.h"
#include "infrastructure/services/printing/sunmi_printer_service.h"
#include "presentation/screens/settings/printing/helpers/billing_pdf/billing_content.h"

#include <nlohmann/json.hpp>

using nlohmann::ordered_json;
using platform::DeviceAlignment;
using platform::DeviceColumn;
using platform::DeviceTextStyle;

namespace {

DeviceTextStyle styled(int size, DeviceAlignment alignment = DeviceAlignment::left, bool bold = false) {
    DeviceTextStyle style;
    style.fontSize = size;
    style.alignment = alignment;
    style.bold = bold;
    return style;
}

// The weight is the column's share of the row, so title and data cells of the same column need the
// same value.
DeviceColumn cell(QString text, int weight, DeviceAlignment alignment, bool bold = false, int size = 24) {
    return DeviceColumn{std::move(text), weight, styled(size, alignment, bold)};
}

// The match is exact and case-sensitive; an empty or unknown value, "Right" included, gives
// centre.
DeviceAlignment headerAlignment(const QString& alignment) {
    if (alignment == QLatin1String("right")) return DeviceAlignment::right;
    if (alignment == QLatin1String("left")) return DeviceAlignment::left;
    return DeviceAlignment::center;
}

// The value under the first key the line has.
const ordered_json& either(const ordered_json& line, const char* first, const char* second) {
    // A key that holds an explicit null counts as absent, so the second key is tried. The result
    // can still be null, and callers have to test for it before converting.
    const ordered_json& value = billing::valueAt(line, first);
    return value.is_null() ? billing::valueAt(line, second) : value;
}

}  // namespace

QString SunmiInvoiceTemplate::_getPaymentMethodsString(const std::vector<ordered_json>& payments) {
    return billing::paymentMethodsText(payments);
}

// Items, design and payments are taken by value, so references into them stay valid across each
// co_await. The printer is a reference and must outlive the task.
QCoro::Task<void> SunmiInvoiceTemplate::printInvoice(SunmiPrinterService& printer, QString currencySymbol,
                                                     InvoiceModel invoice, std::vector<ordered_json> items,
                                                     BillingPreviewModel design, std::vector<ordered_json> payments) {
    platform::DevicePrinter& device = printer.device();
    // Applies to the business lines and the invoice number only; the sale details are on the left
    // and the footer is centred whatever the design says.
    const DeviceAlignment header = headerAlignment(design.alignment);
    const DeviceTextStyle plain = styled(24);

    co_await device.initialise();
    co_await device.printText(design.businessName.isEmpty() ? QStringLiteral("TU NEGOCIO") : design.businessName,
                              styled(34, header, true));
    if (!design.phone.isEmpty()) co_await device.printText(QStringLiteral("Tel: ") + design.phone, styled(24, header));
    if (!design.address.isEmpty()) co_await device.printText(design.address, styled(24, header));
    co_await device.printText(QStringLiteral("Factura N° ") + QString::number(invoice.id), styled(28, header, true));
    co_await device.printSeparator();

    co_await device.printText(
        QStringLiteral("Fecha: ") + LocaleFormat::date(invoice.date.toLocalTime(), DatePatterns::kDayTime12), plain);
    // The default name replaces a missing customer only; a name that is present but empty is
    // printed as it is.
    co_await device.printText(
        QStringLiteral("Cliente: ") + invoice.customerName.value_or(QStringLiteral("Consumidor final")), plain);
    co_await device.printText(QStringLiteral("Cajero: ") + invoice.userName.value_or(QStringLiteral("Administrador")),
                              plain);
    co_await device.printText(QStringLiteral("Pago: ") + _getPaymentMethodsString(payments),
                              styled(24, DeviceAlignment::left, true));
    co_await device.printSeparator();

    if (design.showColumnHeaders) {
        // Columns are added under the same flags and in the same order as in the item loop below.
        // Changing one without the other would put titles over the wrong values.
        std::vector<DeviceColumn> columns{cell(QStringLiteral("Producto"), 5, DeviceAlignment::left, true)};
        if (design.showQuantity) columns.push_back(cell(QStringLiteral("Cant"), 2, DeviceAlignment::center, true));
        if (design.showUnitPrice) columns.push_back(cell(QStringLiteral("Precio"), 3, DeviceAlignment::center, true));
        columns.push_back(cell(QStringLiteral("Total"), 3, DeviceAlignment::right, true));
        co_await device.printRow(std::move(columns));
    }
    // An invoice without lines still gets its titles and totals, with a notice in place of the
    // rows.
    if (items.empty())
        co_await device.printText(QString::fromUtf8(billing::kNoLines), styled(24, DeviceAlignment::center));
    for (const ordered_json& line : items) {
        const ordered_json& name = either(line, "prod", "name");
        const ordered_json& quantity = either(line, "cant", "quantity");
        const ordered_json& price = either(line, "precio", "price");
        const ordered_json& total = billing::valueAt(line, "total");
        // A missing quantity counts as 1 and a missing price as 0.
        const double count = quantity.is_null() ? 1.0 : FormatHelper::amountOf(billing::variantOf(quantity));
        const double unit = price.is_null() ? 0.0 : FormatHelper::amountOf(billing::variantOf(price));
        // The line's own total takes precedence. With "cant" 3, "precio" 2.50 and no total the
        // amount is 7.50; with a total of 7 it is 7, even though the product differs.
        const double amount = total.is_null() ? count * unit : FormatHelper::amountOf(billing::variantOf(total));
        std::vector<DeviceColumn> columns{
            cell(name.is_null() ? QStringLiteral("Producto") : billing::textOf(name), 5, DeviceAlignment::left)};
        // Shows the stored quantity as text and not the converted count, which serves only to work
        // out the amount.
        if (design.showQuantity)
            columns.push_back(
                cell(quantity.is_null() ? QStringLiteral("1") : billing::textOf(quantity), 2, DeviceAlignment::center));
        if (design.showUnitPrice)
            columns.push_back(cell(FormatHelper::money(unit, currencySymbol), 3, DeviceAlignment::center));
        columns.push_back(cell(FormatHelper::money(amount, currencySymbol), 3, DeviceAlignment::right));
        co_await device.printRow(std::move(columns));
    }
    co_await device.printSeparator();

    // Rows are built first: GCC 12 miscompiles braced lists inside co_await.
    const auto pair = [&](const QString& label, double amount) {
        // Two halves of weight 6 each. The lambda captures by reference, which holds because it is
        // called only while this coroutine's frame exists.
        return std::vector<DeviceColumn>{cell(label, 6, DeviceAlignment::left),
                                         cell(FormatHelper::money(amount, currencySymbol), 6, DeviceAlignment::right)};
    };
    if (design.showSubtotal) {
        std::vector<DeviceColumn> subtotal = pair(QStringLiteral("Subtotal:"), invoice.subtotal);
        co_await device.printRow(std::move(subtotal));
    }
    if (design.showIva) {
        // The percentage is fixed label text; the amount is the tax stored in the invoice, or 0 if
        // it has none.
        std::vector<DeviceColumn> tax = pair(QStringLiteral("IVA (13%):"), invoice.tax.value_or(0.0));
        co_await device.printRow(std::move(tax));
    }
    // Printed under any design. The larger size 30 is matched by a wider amount column, 7 against
    // 5, to leave room for long figures.
    std::vector<DeviceColumn> total{
        cell(QStringLiteral("TOTAL:"), 5, DeviceAlignment::left, true, 30),
        cell(FormatHelper::money(invoice.total, currencySymbol), 7, DeviceAlignment::right, true, 30)};
    co_await device.printRow(std::move(total));
    const billing::Heading heading = billing::headingOf(invoice);
    // Only owed is tested but both values are dereferenced, so headingOf must supply an advance
    // whenever it supplies an amount owed.
    if (heading.owed) {
        std::vector<DeviceColumn> advance = pair(QStringLiteral("Abono:"), *heading.advance);
        co_await device.printRow(std::move(advance));
        std::vector<DeviceColumn> owed = pair(QStringLiteral("Saldo:"), *heading.owed);
        co_await device.printRow(std::move(owed));
    }
    co_await device.printSeparator();

    // An empty footer is left out here, whereas the on-screen ticket preview puts a default
    // thank-you text in its place.
    if (!design.footerMessage.isEmpty())
        co_await device.printText(design.footerMessage, styled(24, DeviceAlignment::center));
    co_await device.printText(QString::fromUtf8(billing::kGeneratedBy), styled(24, DeviceAlignment::center, true));
    co_await printer.finishAndCut();
}
