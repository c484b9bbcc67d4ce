/*
 * Builds a recipe's ticket from top to bottom as a list of blocks and sends it through the
 * delivery shared with the order ticket. Amounts are not multiplied by any dough weight here; a
 * per-kilogram recipe marks them with a suffix instead. Printing first builds the whole page, then
 * awaits its delivery.
 */
#include "presentation/screens/production/helpers/recipe_printer_helper.h"

using namespace pdf;

namespace {
const QColor kVersionGrey(97, 97, 97);

BlockPtr line() { return rule(RuleStyle::solid(0.5, Qt::black, 0.5)); }
}  // namespace

// Only "58mm" selects the narrow roll and its 2 mm side margins; other values print on 80 mm with
// 4 mm. The font sizes are the same on both.
PdfDocument RecipePrinterHelper::buildTicket(const Recipe& recipe, const BillingSettingsModel& settings) {
    const bool narrow = settings.paperSize == QLatin1String("58mm");
    const double side = narrow ? mm(2) : mm(4);
    const Insets margins{side, mm(4), side, mm(6)};

    // Converted to local time before the date is taken, since near midnight the stored time may
    // fall on another day. Day and month are not padded: version 3 of 5 March 2024, per kilogram,
    // reads "Version 3 - 5/3/2024 - Por kilo".
    const QDate updated = recipe.updatedAt.toLocalTime().date();
    const QString versionLine =
        QStringLiteral("Version %1 - %2/%3/%4 - %5")
            .arg(recipe.version)
            .arg(updated.day())
            .arg(updated.month())
            .arg(updated.year(), 4, 10, QLatin1Char('0'))
            .arg(recipe.scaleMode == QLatin1String("porKilo") ? QStringLiteral("Por kilo")
                                                              : QStringLiteral("Personalizada"));

    std::vector<BlockPtr> blocks{
        text(recipe.name, TextStyle{}.sized(14).inBold()),
        space(3),
        text(versionLine, TextStyle{}.sized(8).coloured(kVersionGrey)),
        space(12),
        line(),
        text(QStringLiteral("Ingredientes"), TextStyle{}.sized(11).inBold()),
        space(8),
    };
    const bool perKilo = recipe.scaleMode == QLatin1String("porKilo");
    for (const RecipeIngredient& ingredient : recipe.ingredients) {
        // The stored quantity goes in as it is. With "porKilo" a 0.054 kg ingredient reads "0.054
        // kg x KG".
        const QString amount = ingredientTicketQuantity(ingredient, ingredient.quantity, perKilo);
        blocks.push_back(padded(row({RowItem::flex(1, text(ingredient.name, TextStyle{}.sized(11))),
                                     RowItem::natural(buildRecipeIngredientValuePdf(ingredient, amount))},
                                    4),
                                Insets{0, 5, 0, 5}));
    }
    blocks.push_back(space(10));
    blocks.push_back(line());
    // This heading is printed even when the recipe has no steps.
    blocks.push_back(text(QStringLiteral("Procedimiento"), TextStyle{}.sized(10).inBold()));
    blocks.push_back(space(4));
    for (qsizetype i = 0; i < recipe.instructions.size(); ++i)
        blocks.push_back(
            padded(text(QString::number(i + 1) + QStringLiteral(". ") + recipe.instructions[i], TextStyle{}.sized(9)),
                   Insets{0, 0, 0, 3}));
    // Absent and empty observations both leave out the whole section, including its rule and
    // heading.
    if (recipe.observations && !recipe.observations->isEmpty()) {
        blocks.push_back(space(10));
        blocks.push_back(line());
        blocks.push_back(text(QStringLiteral("Observaciones"), TextStyle{}.sized(10).inBold()));
        blocks.push_back(space(4));
        blocks.push_back(text(*recipe.observations, TextStyle{}.sized(9)));
    }
    return PdfDocument::roll(narrow ? RollWidth::mm58 : RollWidth::mm80, column(std::move(blocks)), margins)
        .setTitle(recipe.name);
}

// Recipe and settings are copies owned by the coroutine, so they last until the awaited delivery
// ends.
QCoro::Task<PrintSmartResult> RecipePrinterHelper::printRecipe(Recipe recipe, BillingSettingsModel settings,
                                                               PrintOutputs outputs) {
    PdfDocument ticket = buildTicket(recipe, settings);
    QCoro::Task<PrintSmartResult> delivery = deliverProductionTicket(std::move(ticket), settings, outputs);
    co_return co_await std::move(delivery);
}
