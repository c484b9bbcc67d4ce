#pragma once
// The roll ticket of a production order: what to bake, the recommended
// dough and the mass type's recipe scaled to it. One page as long as its
// content, on the invoice printer; it reports nothing on screen.

#include "domain/models/recipe.h"
#include "domain/production/production_calibration.h"
#include "domain/production/sub_product_breakdown.h"
#include "presentation/screens/production/helpers/production_ticket_parts.h"

#include <optional>
#include <vector>

struct ProductionPrintItem {
    QString name;
    double quantity = 0;
    QString unit;  // "lata" or "unidad"
    std::optional<SubProductBreakdown> subProductBreakdown{};
    // True: each sub-product's quantity in brackets after its name; false:
    // in a column at the right.
    bool subProductQtyInline = true;
};

class ProductionOrderPrinterHelper {
public:
    static pdf::PdfDocument buildTicket(const BillingSettingsModel& settings,
                                        const std::vector<ProductionPrintItem>& items,
                                        const std::optional<Recipe>& recipe,
                                        const ProductionMassTypeCalibration& massType, double recommendedKg,
                                        const QDateTime& printedAt);

    // Builds the ticket and waits until printSmart has it; callers need not
    // look at the answer.
    static QCoro::Task<PrintSmartResult> printOrder(BillingSettingsModel settings,
                                                    std::vector<ProductionPrintItem> items,
                                                    std::optional<Recipe> recipe,
                                                    ProductionMassTypeCalibration massType, double recommendedKg,
                                                    PrintOutputs outputs = {});
};
