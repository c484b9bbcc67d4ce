/*
 * Lays out the order ticket as one vertical list of blocks, wraps that list in a roll page and
 * hands the page on for printing. The blocks go down in reading order: title and time, products
 * with their sub-products, recommended dough, then the recipe if there is one. The small builders
 * append to the same list or return one block for it, so the order of the calls is the order on
 * paper. Paper width is settled first, because fonts and margins depend on it. Printing reads the
 * clock, builds the page and awaits its delivery.
 */
#include "presentation/screens/production/helpers/production_order_printer_helper.h"

#include "core/clock.h"
#include "core/format/date_patterns.h"
#include "domain/production/production_numbers.h"

using namespace pdf;

namespace {

// Filled by position in buildTicket, so the order of the fields matters: {10, 8, 7, 6} gives title
// 10, section 8, body 7 and small 6.
struct TicketFonts {
    double title;
    double section;
    double body;
    double small;
};

const QColor kMidGrey(0x75, 0x75, 0x75);
const QColor kLightGrey(0xBD, 0xBD, 0xBD);
const QColor kVeryLightGrey(0xE6, 0xE6, 0xE6);

// The match is exact. An empty or unknown size falls through to the 80 mm roll.
RollWidth widthFor(const QString& paperSize) {
    if (paperSize == QLatin1String("44mm")) return RollWidth::mm44;
    if (paperSize == QLatin1String("58mm")) return RollWidth::mm58;
    return RollWidth::mm80;
}

BlockPtr line(double thickness, const QColor& color) { return rule(RuleStyle::solid(thickness, color, thickness)); }

// Two shapes for one sub-product: the bold amount in brackets right after the name, or pushed to
// the right edge by a flexible name. Only the bracketed shape capitalises the name. Its gap grows
// with the font: 8 pt gives 2.24, 6 pt gives 1.68.
BlockPtr subProductLine(const QString& name, double quantity, bool inlineQuantity, const TicketFonts& fonts) {
    const TextStyle small = TextStyle{}.sized(fonts.small);
    const QString amount = formatBareQuantity(quantity);
    BlockPtr content = inlineQuantity
                           // The kit drops a trailing blank, so the blank is the gap.
                           ? row({RowItem::natural(text(QStringLiteral("- ") + capitalizeFirst(name), small)),
                                  RowItem::natural(text(QLatin1Char('(') + amount + QLatin1Char(')'), small.inBold()))},
                                 fonts.small * 0.28)
                           : row({RowItem::flex(1, text(QStringLiteral("- ") + name, small)),
                                  RowItem::natural(text(amount, small.inBold()))},
                                 4);
    return padded(content, Insets{10, 0, 0, 0});
}

// Appends the product row, its sub-products if it has any, and a closing rule. Three sub-products
// therefore give two very light rules between them and one light rule at the end.
void addItem(std::vector<BlockPtr>& blocks, const ProductionPrintItem& item, const TicketFonts& fonts) {
    const TextStyle body = TextStyle{}.sized(fonts.body);
    blocks.push_back(
        padded(row({RowItem::flex(1, text(QStringLiteral("· ") + capitalizeFirst(item.name), body)),
                    RowItem::natural(text(formatBareQuantity(item.quantity) + QLatin1Char(' ') + item.unit, body))},
                   4),
               Insets{0, 1, 0, 1}));
    // An unset breakdown and an empty one print the same: just the product row and its closing
    // rule.
    if (item.subProductBreakdown) {
        bool first = true;
        for (const auto& [name, quantity] : *item.subProductBreakdown) {
            if (!first) blocks.push_back(line(0.25, kVeryLightGrey));
            first = false;
            blocks.push_back(subProductLine(name, quantity, item.subProductQtyInline, fonts));
        }
    }
    blocks.push_back(line(0.3, kLightGrey));
}

// The two rules have equal flex, so they share the width left by the dot and keep it in the
// middle.
BlockPtr dottedRule() {
    return row({RowItem::flex(1, line(0.3, kLightGrey)), RowItem::natural(text(QStringLiteral("·"))),
                RowItem::flex(1, line(0.3, kLightGrey))},
               4, RowAlign::center);
}

// Appends to the list the caller is building, so it must run after the blocks that stand above the
// recipe.
void addRecipe(std::vector<BlockPtr>& blocks, const Recipe& recipe, double recommendedKg, const TicketFonts& fonts) {
    blocks.push_back(space(10));
    blocks.push_back(dottedRule());
    blocks.push_back(text(QStringLiteral("Receta: ") + recipe.name, TextStyle{}.sized(fonts.section + 1).inBold()));
    blocks.push_back(space(8));
    const bool perKilo = recipe.scaleMode == QLatin1String("porKilo");
    for (const RecipeIngredient& ingredient : recipe.ingredients) {
        // A "porKilo" recipe stores amounts per kilogram of dough: 0.054 with 12.5 kg recommended
        // prints 0.675. In any other mode the stored amount is printed unscaled.
        const double quantity = perKilo ? ingredient.quantity * recommendedKg : ingredient.quantity;
        // The last argument is false even for a "porKilo" recipe, because the amount is already
        // multiplied out and " x KG" after it would be untrue. A to-taste ingredient needs no
        // amount, as its value cell ignores it.
        const QString amount = ingredient.toTaste ? QString() : ingredientTicketQuantity(ingredient, quantity, false);
        blocks.push_back(
            row({RowItem::flex(1, text(QStringLiteral("· ") + ingredient.name, TextStyle{}.sized(fonts.body + 1))),
                 RowItem::natural(buildRecipeIngredientValuePdf(ingredient, amount))},
                4));
        blocks.push_back(line(0.3, kLightGrey));
    }
    // Without steps the ticket ends at the ingredients, with no "Procedimiento" heading.
    if (recipe.instructions.isEmpty()) return;
    blocks.push_back(space(8));
    blocks.push_back(text(QStringLiteral("Procedimiento"), TextStyle{}.sized(fonts.section).inBold()));
    blocks.push_back(space(4));
    for (qsizetype i = 0; i < recipe.instructions.size(); ++i)
        blocks.push_back(padded(
            text(QString::number(i + 1) + QStringLiteral(". ") + recipe.instructions[i], TextStyle{}.sized(fonts.body)),
            Insets{0, 0, 0, 3}));
}

}  // namespace

// The time comes in as an argument, so the page does not depend on when it is built. The dough
// total is rounded to two decimals for display only; the recipe is scaled with the unrounded
// value.
PdfDocument ProductionOrderPrinterHelper::buildTicket(const BillingSettingsModel& settings,
                                                      const std::vector<ProductionPrintItem>& items,
                                                      const std::optional<Recipe>& recipe,
                                                      const ProductionMassTypeCalibration& massType,
                                                      double recommendedKg, const QDateTime& printedAt) {
    const RollWidth width = widthFor(settings.paperSize);
    const bool narrow = width == RollWidth::mm44;
    // Only the 44 mm roll gets the smaller fonts; 58 mm and 80 mm share the larger set.
    const TicketFonts fonts = narrow ? TicketFonts{10, 8, 7, 6} : TicketFonts{13, 10, 9, 8};
    const Insets margins = width == RollWidth::mm80 ? Insets{mm(6.5), mm(2), mm(6.5), mm(2)} : Insets::all(mm(2));

    std::vector<BlockPtr> blocks;
    blocks.push_back(text(QStringLiteral("Producción - ") + massType.name, TextStyle{}.sized(fonts.title).inBold()));
    blocks.push_back(
        text(printedAt.toString(DatePatterns::kNumericDayTime), TextStyle{}.sized(fonts.small).coloured(kMidGrey)));
    blocks.push_back(space(8));
    blocks.push_back(line(0.5, Qt::black));
    blocks.push_back(text(QStringLiteral("Productos"), TextStyle{}.sized(fonts.section).inBold()));
    blocks.push_back(space(4));
    for (const ProductionPrintItem& item : items) addItem(blocks, item, fonts);
    blocks.push_back(space(8));
    blocks.push_back(line(0.5, Qt::black));
    const TextStyle total = TextStyle{}.sized(fonts.section).inBold();
    blocks.push_back(
        row({RowItem::flex(1, text(QStringLiteral("Masa recomendada"), total)),
             RowItem::natural(text(QString::number(recommendedKg, 'f', 2) + QStringLiteral(" kg"), total))},
            4));
    if (recipe) addRecipe(blocks, *recipe, recommendedKg, fonts);
    return PdfDocument::roll(width, column(std::move(blocks)), margins)
        .setTitle(QStringLiteral("Producción - ") + massType.name);
}

// The arguments are taken by value, so the coroutine's frame holds its own copies until the
// delivery has ended, whatever the caller does with its originals.
QCoro::Task<PrintSmartResult> ProductionOrderPrinterHelper::printOrder(BillingSettingsModel settings,
                                                                       std::vector<ProductionPrintItem> items,
                                                                       std::optional<Recipe> recipe,
                                                                       ProductionMassTypeCalibration massType,
                                                                       double recommendedKg, PrintOutputs outputs) {
    const Clock& clock = outputs.clockOrSystem();
    PdfDocument ticket = buildTicket(settings, items, recipe, massType, recommendedKg, clock.now());
    QCoro::Task<PrintSmartResult> delivery = deliverProductionTicket(std::move(ticket), settings, outputs);
    co_return co_await std::move(delivery);
}
