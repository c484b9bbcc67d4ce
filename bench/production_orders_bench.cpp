// Production orders: one rebuild of the new-order dialog's figures for a
// 60-line order (beside the plain sum of the same pairs), the recipe book
// read through its store (beside the raw row read) and the order ticket's PDF
// with the linked recipe.
//
// A recipe book of 20 recipes × 10 ingredients and a calibration of 4 mass
// types × 300 products, both built here; the shop's history plays no part.

#include "core/format/real_text.h"
#include "domain/production/production_numbers.h"
#include "infrastructure/database/app_database.h"
#include "infrastructure/domain/repositories/production/recipe_repository.h"
#include "presentation/screens/production/helpers/production_order_printer_helper.h"
#include "presentation/screens/production/orders/new_production_order_rules.h"
#include "support/raw_sql.h"

#include <benchmark/benchmark.h>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <ctime>

using namespace production_orders;

namespace {

constexpr int kMassTypes = 4;
constexpr int kProductsPerMass = 300;
constexpr int kRecipes = 20;
constexpr int kIngredientsPerRecipe = 10;
constexpr int kOrderLines = 60;

struct Book {
    QTemporaryDir dir;
    std::unique_ptr<AppDatabase> db;
    std::unique_ptr<RecipeRepository> recipes;
    ProductionCalibration calibration;
    std::vector<Recipe> loaded;
    SelectedItems lines;
};

QString massId(int index) { return QStringLiteral("masa%1").arg(index); }

Book& book() {
    static Book b = [] {
        Book made;
        made.db = std::make_unique<AppDatabase>(
            AppDatabaseConnection::atPath(made.dir.filePath(QStringLiteral("recipes.sqlite"))));
        made.recipes = std::make_unique<RecipeRepository>(*made.db);
        for (int r = 0; r < kRecipes; ++r) {
            Recipe recipe;
            recipe.name = QStringLiteral("Receta %1").arg(r, 2, 10, QLatin1Char('0'));
            recipe.type = QStringLiteral("masa");
            recipe.scaleMode = r % 2 ? QStringLiteral("porKilo") : QStringLiteral("personalizada");
            recipe.massTypeId = massId(r % kMassTypes);
            for (int i = 0; i < kIngredientsPerRecipe; ++i)
                recipe.ingredients.push_back({QStringLiteral("Ingrediente %1 de la receta").arg(i), 0.05 * (i + 1),
                                              QStringLiteral("g"), i % 3 == 0, i == 9});
            recipe.instructions = {QStringLiteral("Mezclar los secos."), QStringLiteral("Amasar 10 minutos."),
                                   QStringLiteral("Reposar en frío.")};
            recipe.createdAt = recipe.updatedAt = QDateTime(QDate(2026, 1, 5), QTime(8, 0));
            made.recipes->createRecipe(recipe);
        }
        made.loaded = made.recipes->getAllRecipes();
        made.calibration.calibrationVersion = QStringLiteral("1.0.0");
        for (int m = 0; m < kMassTypes; ++m) {
            ProductionMassTypeCalibration mass;
            mass.id = massId(m);
            mass.name = QStringLiteral("Masa %1").arg(m);
            for (int p = 1; p <= kProductsPerMass; ++p) {
                ProductionCoefficient coefficient;
                coefficient.productId = p;
                coefficient.coefficientKg = 0.05 + 0.001 * p;
                coefficient.unit = p % 4 ? QStringLiteral("unidad") : QStringLiteral("lata");
                if (p % 10 == 0) coefficient.subProducts = {QStringLiteral("jamón"), QStringLiteral("queso")};
                mass.products.push_back(coefficient);
            }
            made.calibration.massTypes.push_back(mass);
        }
        // The order's lines spread over the mass type, the last ones the deepest to look up.
        const ProductionMassTypeCalibration& danesa = made.calibration.massTypes[1];
        for (int l = 0; l < kOrderLines; ++l) {
            const ProductionCoefficient& c = danesa.products[std::size_t(l * 5 % kProductsPerMass)];
            SelectedProductionItem line{c.productId, QStringLiteral("Producto %1").arg(c.productId), c, 2.0 + l % 7,
                                        std::nullopt};
            if (c.hasSubProducts()) line.breakdown = SubProductBreakdown{{c.subProducts[0], 1}, {c.subProducts[1], 1}};
            made.lines.push_back(line);
        }
        return made;
    }();
    return b;
}

// What the dialog does on every change: the calculation, the linked recipe
// and the ticket's lines with the recipe scaled to the recommended dough.
void BM_RebuildOrderFigures(benchmark::State& state) {
    Book& b = book();
    const QString mass = massId(1);
    for (auto _ : state) {
        const auto calculation = calculateOrder(&b.calibration, mass, b.lines);
        const Recipe* linked = nullptr;
        for (const Recipe& recipe : b.loaded)
            if (recipe.massTypeId == mass) {
                linked = &recipe;
                break;
            }
        std::vector<ProductionPrintItem> items = ticketItems(b.lines);
        QStringList scaled;
        for (const RecipeIngredient& ingredient : linked->ingredients)
            scaled << formatBareQuantity(ingredient.quantity * calculation->recommendedKg);
        benchmark::DoNotOptimize(items);
        benchmark::DoNotOptimize(scaled);
        benchmark::DoNotOptimize(recommendedText(calculation));
    }
    state.counters["lines"] = kOrderLines;
}
BENCHMARK(BM_RebuildOrderFigures)->Unit(benchmark::kMicrosecond);

// The yardstick: quantity × coefficient over the same pairs, read from a flat list.
void BM_PlainSumOfPairs(benchmark::State& state) {
    Book& b = book();
    std::vector<std::pair<double, double>> pairs;
    for (const SelectedProductionItem& line : b.lines)
        pairs.emplace_back(line.quantity, *line.coefficient.coefficientKg);
    for (auto _ : state) {
        double total = 0;
        for (const auto& [quantity, kg] : pairs) total += quantity * kg;
        benchmark::DoNotOptimize(total);
    }
}
BENCHMARK(BM_PlainSumOfPairs)->Unit(benchmark::kMicrosecond);

void BM_RecipeBookThroughTheStore(benchmark::State& state) {
    Book& b = book();
    for (auto _ : state) benchmark::DoNotOptimize(b.recipes->getAllRecipes());
    state.counters["ingredients"] = kRecipes * kIngredientsPerRecipe;
}
BENCHMARK(BM_RecipeBookThroughTheStore)->Unit(benchmark::kMicrosecond);

void BM_RecipeBookRawRows(benchmark::State& state) {
    Book& b = book();
    RawQuery query(b.db->connection().handle(), QStringLiteral("SELECT * FROM recipes ORDER BY name"));
    for (auto _ : state) benchmark::DoNotOptimize(query.rows({}));
}
BENCHMARK(BM_RecipeBookRawRows)->Unit(benchmark::kMicrosecond);

// The raw rows with their two JSON columns read as the store reads them:
// what is left between this and the store is the store's own work.
void BM_RecipeBookRawRowsDecoded(benchmark::State& state) {
    Book& b = book();
    RawQuery query(b.db->connection().handle(),
                   QStringLiteral("SELECT ingredients_json, instructions_json FROM recipes ORDER BY name"));
    for (auto _ : state) {
        std::size_t read = 0;
        for (const auto& row : query.rows({})) {
            read += std::size_t(parseRecipeIngredients(std::get<QString>(row[0])).size());
            read += std::size_t(parseRecipeInstructions(std::get<QString>(row[1])).size());
        }
        benchmark::DoNotOptimize(read);
    }
}
BENCHMARK(BM_RecipeBookRawRowsDecoded)->Unit(benchmark::kMicrosecond);

void BM_OrderTicketPdf(benchmark::State& state) {
    Book& b = book();
    const ProductionMassTypeCalibration& mass = b.calibration.massTypes[1];
    const auto calculation = calculateOrder(&b.calibration, mass.id, b.lines);
    std::optional<Recipe> recipe;
    for (const Recipe& r : b.loaded)
        if (r.massTypeId == mass.id && r.scaleMode == QLatin1String("porKilo")) recipe = r;
    BillingSettingsModel settings;
    settings.paperSize = QStringLiteral("80mm");
    const std::vector<ProductionPrintItem> items = ticketItems(b.lines);
    const QDateTime printed(QDate(2026, 1, 5), QTime(7, 0));
    for (auto _ : state) {
        const pdf::PdfDocument ticket = ProductionOrderPrinterHelper::buildTicket(settings, items, recipe, mass,
                                                                                  calculation->recommendedKg, printed);
        benchmark::DoNotOptimize(ticket.toPdf());
    }
}
BENCHMARK(BM_OrderTicketPdf)->Unit(benchmark::kMillisecond);

}  // namespace

// The PDF writer measures text with the application's fonts; the zone is
// pinned as in the tests, or every local date-time reads the zone file again.
int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("TZ", "America/Costa_Rica");
    tzset();
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
