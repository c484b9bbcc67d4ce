/*
 * Lays out the order ticket and the recipe ticket as PDF documents and checks them by reading back
 * the texts and rules placed on the first page. Small builders supply the settings, the recipe and
 * the items, and lookup helpers find a text by its content so that a test can check its position,
 * size or neighbour. Positions are in points, 72 to the inch, with millimetre margins converted by
 * mm(). The last test drives the printing calls themselves against a fake printer.
 */
#include "presentation/screens/production/helpers/production_order_printer_helper.h"
#include "presentation/screens/production/helpers/recipe_printer_helper.h"
#include "support/database_fixture.h"
#include "support/drive_task.h"
#include "support/fakes/fake_printing.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

using namespace pdf;

namespace {

// The default printer is the one the fake printing service knows, so a test has to name another
// one to get a refusal.
BillingSettingsModel settings(const QString& paper, const QString& printer = QStringLiteral("Cocina")) {
    BillingSettingsModel s;
    s.paperSize = paper;
    s.printerName = printer;
    return s;
}

ProductionMassTypeCalibration danesa() {
    ProductionMassTypeCalibration mass;
    mass.id = QStringLiteral("danesa");
    mass.name = QStringLiteral("Pasta danesa");
    return mass;
}

// The three ingredients cover the three ways an amount is printed: a plain figure, a figure marked
// as approximate, and one to taste whose stored 3 ml is not shown. The scale mode decides whether
// amounts are multiplied on the order ticket.
Recipe recipe(const QString& scaleMode) {
    Recipe r;
    r.name = QStringLiteral("Danesa base");
    r.type = QStringLiteral("masa");
    r.scaleMode = scaleMode;
    r.version = 1;
    r.updatedAt = QDateTime(QDate(2026, 3, 5), QTime(10, 0));
    r.ingredients = {{QStringLiteral("Mantequilla"), 0.5, QStringLiteral("g"), false, false},
                     {QStringLiteral("Harina"), 250, QStringLiteral("g"), true, false},
                     {QStringLiteral("Vainilla"), 3, QStringLiteral("ml"), false, true}};
    r.instructions = {QStringLiteral("Laminar"), QStringLiteral("Reposar")};
    return r;
}

// The items cover a breakdown written inline, no breakdown and a breakdown in a column, chosen by
// the last flag. The lower-case "croissant" shows that names are capitalised on paper, and 1500
// that thousands get a separator.
std::vector<ProductionPrintItem> items() {
    return {{QStringLiteral("croissant"), 12, QStringLiteral("lata"),
             SubProductBreakdown{{QStringLiteral("jamón"), 8}, {QStringLiteral("queso"), 4}}, true},
            {QStringLiteral("Rosca"), 2.5, QStringLiteral("unidad"), std::nullopt, true},
            {QStringLiteral("Palitos"), 1500, QStringLiteral("unidad"),
             SubProductBreakdown{{QStringLiteral("Canela"), 1500}}, false}};
}

// Day, month and hour are single digits, which shows that the date is printed unpadded and the
// time padded: 5/1/2026 07:05.
const QDateTime kPrinted(QDate(2026, 1, 5), QTime(7, 5));

// The dough is fixed at 12 kg, so per-kilo amounts on this ticket are the stored ones times 12.
PdfDocument orderTicket(const QString& paper, std::optional<Recipe> withRecipe = std::nullopt) {
    return ProductionOrderPrinterHelper::buildTicket(settings(paper), items(), withRecipe, danesa(), 12, kPrinted);
}

// Returns a copy, so the texts remain usable when the document was a temporary.
std::vector<LaidText> texts(const PdfDocument& doc) { return doc.pages().at(0).texts(); }

// Matches the whole text and returns a reference into the given vector, so the caller must keep
// that vector in a variable while using the result. A missing text throws, which fails the test
// with the text in the message.
const LaidText& find(const std::vector<LaidText>& all, const QString& text) {
    for (const LaidText& t : all)
        if (t.text == text) return t;
    throw std::runtime_error("not laid out: " + text.toStdString());
}

// The first line of a text that may wrap on narrow paper.
const LaidText& starting(const std::vector<LaidText>& all, const QString& text) {
    for (const LaidText& t : all)
        if (t.text.startsWith(text)) return t;
    throw std::runtime_error("not laid out: " + text.toStdString());
}

// Serves the checks that a text is absent, where find would throw.
bool has(const std::vector<LaidText>& all, const QString& text) {
    return std::any_of(all.begin(), all.end(), [&](const LaidText& t) { return t.text == text; });
}

// The text on the same row right of `label` (the value cell may be larger).
QString beside(const std::vector<LaidText>& all, const QString& label) {
    const LaidText& l = find(all, label);
    // Two texts count as one row when their tops differ by less than half a point. The first match
    // in layout order is returned, not the nearest, and the 0.01 allows for rounding where two
    // cells touch.
    for (const LaidText& t : all)
        if (std::abs(t.rect.top() - l.rect.top()) < 0.5 && t.rect.left() > l.rect.right() - 0.01) return t.text;
    return QStringLiteral("<none>");
}

// Widths are the paper width in points: 58 mm / 25.4 × 72 is 164.41. A name that is not recognised
// falls back to the 80 mm layout, and since names are matched by case, "58MM" does too.
TEST(ProductionOrderTicket, PaperWidthsMarginsAndSizes) {
    const struct {
        const char* paper;
        double width, left, right, title, body, small;
    } cases[] = {{"44mm", 124.72, mm(2), mm(2), 10, 7, 6},     {"58mm", 164.41, mm(2), mm(2), 13, 9, 8},
                 {"80mm", 226.77, mm(6.5), mm(6.5), 13, 9, 8}, {"A4", 226.77, mm(6.5), mm(6.5), 13, 9, 8},
                 {"58MM", 226.77, mm(6.5), mm(6.5), 13, 9, 8}, {"", 226.77, mm(6.5), mm(6.5), 13, 9, 8}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.paper);
        const PdfDocument doc = orderTicket(QString::fromLatin1(c.paper));
        ASSERT_EQ(doc.pageCount(), 1);
        EXPECT_NEAR(doc.pages()[0].size.width(), c.width, 0.01);
        const auto all = texts(doc);
        // Looked up by its beginning because the full title may be split over two lines on 44 mm
        // paper.
        const LaidText& title = starting(all, QStringLiteral("Producción -"));
        EXPECT_NEAR(title.rect.left(), c.left, 0.01);
        // The top margin is 2 mm on all papers, even where the side margins are 6.5 mm.
        EXPECT_NEAR(title.rect.top(), mm(2), 0.5);
        EXPECT_EQ(title.style.size, c.title);
        EXPECT_TRUE(title.style.bold);
        const LaidText& line = find(all, QStringLiteral("· Croissant"));
        EXPECT_EQ(line.style.size, c.body);
        const LaidText& quantity = find(all, QStringLiteral("12 lata"));
        // Quantities are aligned to the right margin. On 80 mm paper that is 226.77 minus 18.43,
        // or about 208.3 points.
        EXPECT_NEAR(quantity.rect.right(), c.width - c.right, 0.5);
        EXPECT_EQ(find(all, QStringLiteral("5/1/2026 07:05")).style.size, c.small);
    }
}

TEST(ProductionOrderTicket, ContentInOrderWithBothBreakdownForms) {
    const PdfDocument doc = orderTicket(QStringLiteral("80mm"));
    const auto all = texts(doc);
    QStringList order;
    for (const LaidText& t : all) order << t.text;
    // Comparing the complete list also catches extra texts. The inline form wraps its quantity in
    // brackets, "(8)", while the column form prints the bare "1,500".
    EXPECT_EQ(order, (QStringList{"Producción - Pasta danesa", "5/1/2026 07:05", "Productos", "· Croissant", "12 lata",
                                  "- Jamón", "(8)", "- Queso", "(4)", "· Rosca", "2.5 unidad", "· Palitos",
                                  "1,500 unidad", "- Canela", "1,500", "Masa recomendada", "12.00 kg"}));
    // Inline: the bold quantity right after the name; in a column: at the right edge.
    const LaidText& ham = find(all, QStringLiteral("- Jamón"));
    const LaidText& hamQty = find(all, QStringLiteral("(8)"));
    EXPECT_TRUE(hamQty.style.bold);
    // The two bounds together place the quantity after the name with a gap of less than 4 points.
    EXPECT_GT(hamQty.rect.left(), ham.rect.right());
    EXPECT_LT(hamQty.rect.left(), ham.rect.right() + 4);  // one blank apart
    // Sub-products are indented 10 points from the left margin.
    EXPECT_NEAR(ham.rect.left(), mm(6.5) + 10, 0.01);
    // The exact match matters here, because "1,500 unidad" of the parent item is on the same page.
    EXPECT_NEAR(find(all, QStringLiteral("1,500")).rect.right(), 226.77 - mm(6.5), 0.5);
    EXPECT_EQ(beside(all, QStringLiteral("Masa recomendada")), QStringLiteral("12.00 kg"));
    // One very light rule between the two sub-products of the croissant, none after the last.
    int veryLight = 0;
    // The rules are told apart by thickness. Two sub-products give one rule and the single one
    // under "Palitos" gives none, so the total is 1.
    for (const LaidLine& l : doc.pages()[0].lines())
        if (l.thickness == 0.25) ++veryLight;
    EXPECT_EQ(veryLight, 1);
    EXPECT_FALSE(has(all, QStringLiteral("Procedimiento")));
}

// A "porKilo" recipe is multiplied by the mass of the dough and a "personalizada" one is printed
// as stored. At 12 kg, 0.5 g becomes 6 g and 250 g becomes 3,000 g; in the second mode they stay
// 0.5 g and 250 g.
TEST(ProductionOrderTicket, TheRecipeScaledToTheDough) {
    const auto perKilo = texts(orderTicket(QStringLiteral("80mm"), recipe(QStringLiteral("porKilo"))));
    EXPECT_TRUE(has(perKilo, QStringLiteral("Receta: Danesa base")));
    EXPECT_EQ(beside(perKilo, QStringLiteral("· Mantequilla")), QStringLiteral("6 g"));
    EXPECT_EQ(beside(perKilo, QStringLiteral("· Harina")), QStringLiteral("3,000 g Aprox."));
    EXPECT_EQ(beside(perKilo, QStringLiteral("· Vainilla")), QStringLiteral("A gusto"));
    // The amounts of the recipe are set larger than the 9 point body text on this paper.
    EXPECT_EQ(find(perKilo, QStringLiteral("6 g")).style.size, 11);
    EXPECT_LT(find(perKilo, QStringLiteral("Procedimiento")).rect.top(),
              find(perKilo, QStringLiteral("1. Laminar")).rect.top());
    EXPECT_TRUE(has(perKilo, QStringLiteral("2. Reposar")));

    const auto custom = texts(orderTicket(QStringLiteral("80mm"), recipe(QStringLiteral("personalizada"))));
    EXPECT_EQ(beside(custom, QStringLiteral("· Mantequilla")), QStringLiteral("0.5 g"));
    EXPECT_EQ(beside(custom, QStringLiteral("· Harina")), QStringLiteral("250 g Aprox."));

    // Small doses on a 4.5 kg batch keep their two significant digits.
    Recipe doses = recipe(QStringLiteral("porKilo"));
    // Traced at 4.5 kg: 0.012 gives 0.054, 0.008 gives 0.036 and 250 gives 1,125. Rounding to two
    // decimals would turn the first two into 0.05 and 0.04.
    doses.ingredients = {{QStringLiteral("Sal"), 0.012, QStringLiteral("kg"), false, false},
                         {QStringLiteral("Levadura"), 0.008, QStringLiteral("kg"), false, false},
                         {QStringLiteral("Azúcar"), 250, QStringLiteral("g"), false, false}};
    // Calls the builder directly because orderTicket has the 12 kg built in.
    const auto batch =
        texts(ProductionOrderPrinterHelper::buildTicket(settings("80mm"), items(), doses, danesa(), 4.5, kPrinted));
    EXPECT_EQ(beside(batch, QStringLiteral("· Sal")), QStringLiteral("0.054 kg"));
    EXPECT_EQ(beside(batch, QStringLiteral("· Levadura")), QStringLiteral("0.036 kg"));
    EXPECT_EQ(beside(batch, QStringLiteral("· Azúcar")), QStringLiteral("1,125 g"));

    Recipe noSteps = recipe(QStringLiteral("porKilo"));
    noSteps.instructions.clear();
    // On the order ticket the heading disappears when there are no steps. The recipe ticket keeps
    // it.
    EXPECT_FALSE(has(texts(orderTicket(QStringLiteral("80mm"), noSteps)), QStringLiteral("Procedimiento")));
}

// The recipe ticket has its own paper table: 44 mm is not known here and gets the 80 mm layout,
// the wide side margin is 4 mm, and the top margin is 4 mm on all papers.
TEST(RecipeTicket, PaperMarginsAndContent) {
    const struct {
        const char* paper;
        double width, side;
    } cases[] = {{"58mm", 164.41, mm(2)}, {"80mm", 226.77, mm(4)}, {"44mm", 226.77, mm(4)}, {"A4", 226.77, mm(4)}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.paper);
        const PdfDocument doc =
            RecipePrinterHelper::buildTicket(recipe(QStringLiteral("porKilo")), settings(QString::fromLatin1(c.paper)));
        ASSERT_EQ(doc.pageCount(), 1);
        EXPECT_NEAR(doc.pages()[0].size.width(), c.width, 0.01);
        const auto all = texts(doc);
        const LaidText& name = find(all, QStringLiteral("Danesa base"));
        EXPECT_NEAR(name.rect.left(), c.side, 0.01);
        EXPECT_NEAR(name.rect.top(), mm(4), 0.5);
        EXPECT_EQ(name.style.size, 14);
        EXPECT_NEAR(find(all, QStringLiteral("0.5 g x KG")).rect.right(), c.width - c.side, 0.5);
    }
    // Checks the full sequence once, on one paper. The header line joins the version, the date of
    // the last update and the scale mode.
    const auto all = texts(RecipePrinterHelper::buildTicket(recipe(QStringLiteral("porKilo")), settings("80mm")));
    QStringList order;
    for (const LaidText& t : all) order << t.text;
    // Amounts as stored, in their unit: a per-kilo recipe is not scaled.
    EXPECT_EQ(order, (QStringList{"Danesa base", "Version 1 - 5/3/2026 - Por kilo", "Ingredientes", "Mantequilla",
                                  "0.5 g x KG", "Harina", "250 g x KG Aprox.", "Vainilla", "A gusto", "Procedimiento",
                                  "1. Laminar", "2. Reposar"}));
    EXPECT_EQ(find(all, QStringLiteral("Version 1 - 5/3/2026 - Por kilo")).style.color, QColor(97, 97, 97));
}

// Starts from a recipe with no ingredients and no steps, so the texts and rules that remain belong
// to the fixed frame of the ticket.
TEST(RecipeTicket, ObservationsOnlyWhenThereAreSome) {
    Recipe r = recipe(QStringLiteral("personalizada"));
    r.instructions.clear();
    r.ingredients.clear();
    const PdfDocument bare = RecipePrinterHelper::buildTicket(r, settings("80mm"));
    auto all = texts(bare);
    EXPECT_TRUE(has(all, QStringLiteral("Ingredientes")));
    EXPECT_TRUE(has(all, QStringLiteral("Procedimiento")));
    EXPECT_FALSE(has(all, QStringLiteral("Observaciones")));
    EXPECT_TRUE(has(all, QStringLiteral("Version 1 - 5/3/2026 - Personalizada")));
    // The bare ticket has two rules for its two sections. The observations section below brings
    // one more, so counting them shows whether the section was laid out.
    EXPECT_EQ(bare.pages()[0].lines().size(), 2u);
    // The field now holds a value, but an empty one. It has to be treated like a missing value, or
    // the heading would stand above nothing.
    r.observations = QString();
    EXPECT_FALSE(has(texts(RecipePrinterHelper::buildTicket(r, settings("80mm"))), QStringLiteral("Observaciones")));

    r.observations = QStringLiteral("Usar mantequilla fría");
    const PdfDocument noted = RecipePrinterHelper::buildTicket(r, settings("80mm"));
    all = texts(noted);
    EXPECT_LT(find(all, QStringLiteral("Observaciones")).rect.top(),
              find(all, QStringLiteral("Usar mantequilla fría")).rect.top());
    EXPECT_EQ(noted.pages()[0].lines().size(), 3u);
}

// Some printer names, the empty one among them, stand for no printer at all. Both helpers must
// then report noPrinter without reaching the printing service.
TEST(ProductionTickets, PlaceholderPrintersPrintNothing) {
    ManualTimers timers;
    auto printing = std::make_shared<FakePrinting>(QStringList{QStringLiteral("Cocina")});
    PrintOutputs context;
    context.printing = printing;
    for (const char* name : {"Ninguna", "None", "Sunmi", ""}) {
        SCOPED_TRACE(name);
        // Printing is a coroutine, so drive runs it to its end with the manual timers and hands
        // back the result.
        const PrintSmartResult order =
            test_support::drive(ProductionOrderPrinterHelper::printOrder(settings("80mm", QString::fromLatin1(name)),
                                                                         items(), std::nullopt, danesa(), 12, context),
                                timers);
        EXPECT_EQ(order.outcome, PrintOutcome::noPrinter);
        const PrintSmartResult ticket = test_support::drive(
            RecipePrinterHelper::printRecipe(recipe("porKilo"), settings("58mm", QString::fromLatin1(name)), context),
            timers);
        EXPECT_EQ(ticket.outcome, PrintOutcome::noPrinter);
    }
    // Counted after the loop, so it covers all eight attempts: four names with two tickets each.
    EXPECT_EQ(printing->calls(), 0);

    // The same call with a real printer name goes through, which shows that the refusals above
    // came from the name alone.
    const PrintSmartResult sent =
        test_support::drive(RecipePrinterHelper::printRecipe(recipe("porKilo"), settings("58mm"), context), timers);
    EXPECT_EQ(sent.outcome, PrintOutcome::sent);
    ASSERT_EQ(printing->sent().size(), 1u);
    EXPECT_EQ(printing->sent()[0].printer, QStringLiteral("Cocina"));
    // A PDF file starts with these four characters, so the printer received the finished document.
    EXPECT_TRUE(printing->sent()[0].bytes.startsWith("%PDF"));
}

}  // namespace
