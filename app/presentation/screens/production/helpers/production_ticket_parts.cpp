/*
 * Turns ingredients into ticket text, picks the settings to print with and passes a finished page
 * to printSmart. The amount text is made first and then given to the value cell, which may add to
 * it or replace it.
 */
#include "presentation/screens/production/helpers/production_ticket_parts.h"

#include "domain/printer_name.h"
#include "domain/production/production_numbers.h"
#include "presentation/providers/settings/billing_settings_notifier.h"

using namespace pdf;

// A blank unit leaves the bare number, without a trailing space.
QString ingredientTicketQuantity(const RecipeIngredient& ingredient, double quantity, bool perKilo) {
    QString text = formatBareQuantity(quantity);
    if (!ingredient.unit.trimmed().isEmpty()) text += QLatin1Char(' ') + ingredient.unit.trimmed();
    return perKilo ? text + QStringLiteral(" x KG") : text;
}

BlockPtr buildRecipeIngredientValuePdf(const RecipeIngredient& ingredient, const QString& quantity) {
    // To taste wins over approximate: with both flags set the cell says "A gusto" and the quantity
    // text is dropped.
    const QString cell = ingredient.toTaste         ? QStringLiteral("A gusto")
                         : ingredient.isApproximate ? quantity + QStringLiteral(" Aprox.")
                                                    : quantity;
    return text(cell, TextStyle{}.sized(11).inBold());
}

// Returns a copy, so later changes to the notifier don't reach a ticket already under way.
BillingSettingsModel productionTicketSettings(const BillingSettingsNotifier& settings) {
    if (settings.state().isData() && settings.state().value()) return *settings.state().value();
    BillingSettingsModel fallback;
    fallback.paperSize = QStringLiteral("80mm");
    fallback.printerName = QStringLiteral("None");
    return fallback;
}

QCoro::Task<PrintSmartResult> deliverProductionTicket(pdf::PdfDocument document, const BillingSettingsModel& settings,
                                                      const PrintOutputs& outputs) {
    PrintSmartOptions options;
    // Never the device printer: these tickets exist only as PDF.
    options.printerName = pdfPrinterName(settings.printerName);
    // Marks the job as an invoice one, whichever production ticket it carries.
    options.setting = PrinterSetting::invoices;
    options.printing = outputs.printing;
    QCoro::Task<PrintSmartResult> printing = printSmart(std::move(document), std::move(options));
    co_return co_await std::move(printing);
}
