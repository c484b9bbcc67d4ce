#pragma once
// Pieces shared by the two production tickets (order and recipe): the value
// cell of an ingredient, the settings they print with and where they go.

#include "domain/models/billing_settings_model.h"
#include "domain/models/recipe_ingredient.h"
#include "presentation/screens/settings/printing/helpers/pdf_layout/pdf_blocks.h"
#include "presentation/screens/settings/printing/helpers/print_smart.h"

#include <memory>

class BillingSettingsNotifier;
class Clock;
namespace platform {
class Printing;
}

// "A gusto", or the quantity text with " Aprox." when approximate; bold 11 pt.
pdf::BlockPtr buildRecipeIngredientValuePdf(const RecipeIngredient& ingredient, const QString& quantity);

// The invoice-printing settings now, or paper "80mm" and printer "None"
// while they are not available.
BillingSettingsModel productionTicketSettings(const BillingSettingsNotifier& settings);

// What a ticket needs beyond its content: the clock of the date line and,
// for tests, the printing service (none: the run's).
struct ProductionTicketContext {
    const Clock* clock = nullptr;  // none: the machine's
    std::shared_ptr<platform::Printing> printing{};
};

// To the settings' printer, silently; "Ninguna", "None", "Sunmi" and an
// empty name print nothing.
QCoro::Task<PrintSmartResult> deliverProductionTicket(pdf::PdfDocument document, const BillingSettingsModel& settings,
                                                      const ProductionTicketContext& context);
