#pragma once
// Pieces shared by the two production tickets (order and recipe): the value
// cell of an ingredient, the settings they print with and where they go.

#include "domain/models/billing_settings_model.h"
#include "domain/models/recipe_ingredient.h"
#include "presentation/screens/settings/printing/helpers/pdf_layout/pdf_blocks.h"
#include "presentation/screens/settings/printing/helpers/print_outputs.h"
#include "presentation/screens/settings/printing/helpers/print_smart.h"

#include <memory>

class BillingSettingsNotifier;

// `quantity` of the ingredient in its unit, "0.054 kg"; " x KG" after it
// when the amount is per kilogram of dough.
QString ingredientTicketQuantity(const RecipeIngredient& ingredient, double quantity, bool perKilo);

// "A gusto", or the quantity text with " Aprox." when approximate; bold 11 pt.
pdf::BlockPtr buildRecipeIngredientValuePdf(const RecipeIngredient& ingredient, const QString& quantity);

// The invoice-printing settings now, or paper "80mm" and printer "None"
// while they are not available.
BillingSettingsModel productionTicketSettings(const BillingSettingsNotifier& settings);

// To the settings' printer through `outputs.printing`, silently; "Ninguna",
// "None", "Sunmi" and an empty name print nothing. The device printer is
// never used.
QCoro::Task<PrintSmartResult> deliverProductionTicket(pdf::PdfDocument document, const BillingSettingsModel& settings,
                                                      const PrintOutputs& outputs);
