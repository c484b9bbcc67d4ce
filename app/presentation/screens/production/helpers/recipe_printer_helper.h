#pragma once
// A recipe as a roll ticket on the invoice printer: name, version line,
// ingredients with their amounts as stored, the steps and the observations.
// It reports nothing on screen.

#include "domain/models/recipe.h"
#include "presentation/screens/production/helpers/production_ticket_parts.h"

class RecipePrinterHelper {
public:
    static pdf::PdfDocument buildTicket(const Recipe& recipe, const BillingSettingsModel& settings);
    static QCoro::Task<PrintSmartResult> printRecipe(Recipe recipe, BillingSettingsModel settings,
                                                     PrintOutputs outputs = {});
};
