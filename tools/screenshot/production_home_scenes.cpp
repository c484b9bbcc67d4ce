// The production home, its order history and the recipes over a small
// bakery in a file of its own: catalogue, calibration, orders and recipes.

#include "scenes.h"

#include "infrastructure/database/app_database.h"
#include "infrastructure/database/providers/app_database_provider.h"
#include "presentation/app_scope.h"
#include "presentation/overlays/dialog_host.h"
#include "presentation/overlays/toast.h"
#include "presentation/providers/catalogue/catalogue_providers.h"
#include "presentation/providers/production/production_providers.h"
#include "presentation/screens/production/history/production_history_screen.h"
#include "presentation/screens/production/production_screen.h"
#include "presentation/screens/production/recipes/recipe_form_dialog.h"
#include "presentation/screens/production/recipes/recipe_ingredient_dialog.h"
#include "presentation/screens/production/recipes/recipe_screen.h"

#include <QLayout>
#include <QPointer>
#include <QTemporaryDir>
#include <QTimer>

namespace {

// Pictures the production screens over one small bakery that is seeded on first use and then
// shared by the scenes. The build steps place a screen in the window with its dialog host and
// toast, and remember it in a file-wide pointer. The two dialog scenes then wait a moment before
// opening their dialog on that screen, and count as ready once the host holds one. Orders are
// written straight into the tables, while recipes go through their notifier. The small builders
// for ingredients and recipes keep that seed data readable.
RecipeIngredient ingredient(const char* name, double quantity, const char* unit, bool approximate = false,
                            bool toTaste = false) {
    RecipeIngredient i;
    i.name = QString::fromUtf8(name);
    i.quantity = quantity;
    i.unit = QString::fromLatin1(unit);
    i.isApproximate = approximate;
    i.toTaste = toTaste;
    return i;
}

// The names are decoded as UTF-8 because they may carry accents, while type and mode are plain
// ASCII keys. One clock reading serves both dates, so a new recipe never looks edited.
Recipe recipe(const char* name, const char* type, const char* mode, QList<RecipeIngredient> ingredients,
              QStringList steps = {}) {
    Recipe r;
    r.name = QString::fromUtf8(name);
    r.type = QString::fromLatin1(type);
    r.scaleMode = QString::fromLatin1(mode);
    r.ingredients = std::move(ingredients);
    r.instructions = std::move(steps);
    r.createdAt = r.updatedAt = QDateTime::currentDateTime();
    return r;
}

AppContext& bakeryContext() {
    static AppContext context;
    static bool made = false;
    if (made) return context;
    // Set before the seeding, so a call made while the data is being written would get the context
    // back instead of seeding a second time.
    made = true;
    // The folder is declared before the database because statics are destroyed in reverse order:
    // the database goes first, and the folder is deleted only after that.
    static QTemporaryDir dir;
    static AppDatabase database(AppDatabaseConnection::atPath(dir.filePath(QStringLiteral("production.sqlite"))));
    context.override(appDatabaseProvider, [](AppContext&) { return AppContext::borrowed(database); });
    AppScope::set(&context);
    // Keeps the ids in the order of the names, so position 0 is Croissant and 1 is baguette. The
    // orders below refer to products by these positions.
    std::vector<qint64> ids;
    for (const char* name : {"Croissant", "baguette", "Pan dulce", "Rosca de canela", "Trenza", "Bonete"})
        ids.push_back(database.products().insert(ProductsCompanion::insert(QString::fromUtf8(name), 900.0)));
    struct Order {
        const char* massType;
        int daysAgo;
        // An empty string stands for an order without a result yet, and the column is then left
        // unset. The notes work the same way.
        const char* result;
        std::optional<double> leftover;
        const char* notes;
        // One quantity per product, by position: {12, 8} means 12 of Croissant and 8 of baguette.
        std::vector<double> quantities;
    };
    const std::vector<Order> orders{
        {"salada", 6, "justa", std::nullopt, "", {12, 8}},
        {"dulce", 3, "falto", std::nullopt, "", {20, 4, 6}},
        {"danesa", 2, "sobro", 1.25, "Sobró por el feriado", {24, 12}},
        {"baguette", 1, "justa", std::nullopt, "", {30}},
        {"danesa", 0, "", std::nullopt, "Pedido del hotel, entregar antes de las 7", {3, 2.5, 10, 6, 4, 8}},
    };
    for (const Order& order : orders) {
        ProductionOrdersCompanion values =
            ProductionOrdersCompanion::insert(QString::fromLatin1(order.massType), QStringLiteral("1.0.3"), 6.125, 6.5);
        // Set by hand to spread the orders over the past week. With daysAgo 6 the order dates from
        // six days back at the same time of day, and with 0 from now.
        values.createdAt = QDateTime::currentDateTime().addDays(-order.daysAgo);
        // Tests the first character, which is the terminator for an empty string, so "" writes
        // nothing rather than an empty text.
        if (*order.result) values.result = QString::fromLatin1(order.result);
        if (order.leftover) values.leftoverKg = *order.leftover;
        if (*order.notes) values.notes = QString::fromUtf8(order.notes);
        // The order goes in before its items, because they need its new id.
        const qint64 id = database.productionOrders().insert(values);
        // The remainder keeps the index valid if an order gets more quantities than there are
        // products: a seventh would go to Croissant again. The longest order now has six, so no
        // product repeats.
        for (std::size_t i = 0; i < order.quantities.size(); ++i)
            database.productionOrderItems().insert(ProductionOrderItemsCompanion::insert(
                id, ids[i % ids.size()], order.quantities[i], QStringLiteral("unidad"), 0.07));
    }
    RecipeNotifier& recipes = context.read(recipeNotifierProvider);
    // Covers the special ingredients: salt is to taste, so its quantity is 0, and the yeast is
    // approximate. The recipe form scene looks this recipe up by its exact name.
    recipes.save(recipe("Masa danesa", "masa", "porKilo",
                        {ingredient("Harina", 1000, "g"), ingredient("Mantequilla", 500, "g"),
                         ingredient("Azúcar", 80, "g"), ingredient("Sal", 0, "g", false, true),
                         ingredient("Levadura", 20, "g", true), ingredient("Huevos", 3, "unidad")},
                        {QStringLiteral("Mezclar harina, azúcar y sal."),
                         QStringLiteral("Agregar la levadura disuelta en agua tibia y amasar 10 minutos."),
                         QStringLiteral("Laminar con la mantequilla en tres vueltas sencillas.")}));
    recipes.save(recipe("Pan dulce de la casa", "producto", "personalizada",
                        {ingredient("Harina", 2, "kg"), ingredient("Leche", 500, "ml"), ingredient("Pasas", 250, "g"),
                         ingredient("Canela", 0, "g", false, true)}));
    // Has neither ingredients nor steps, so the recipe screen also gets an empty recipe to show.
    recipes.save(recipe("Baguette tradicional", "masa", "personalizada", {}));
    context.read(productsProvider);
    // The orders were inserted past the providers, so the list of recent orders is invalidated to
    // make it read the tables again.
    context.read(recentProductionOrdersProvider).invalidate();
    return context;
}

// Turns null when the screen is destroyed, which dialogShown checks before it looks for a host.
QPointer<QWidget> shown;

// Works for any screen whose constructor takes the production dependencies and a parent. Calling
// bakeryContext() here is what seeds the bakery before the first screen is built.
template <class Page>
Page* place(QWidget& window) {
    auto* page = new Page(productionScreenDeps(bakeryContext()), &window);
    window.layout()->addWidget(page);
    new DialogHost(nullptr, &window);
    new Toast(&window);
    shown = page;
    return page;
}

bool dialogShown() {
    auto* host = shown ? DialogHost::of(shown) : nullptr;
    return host && host->count() > 0;
}

// Gives the screen 200 ms to load before a dialog is opened on it. The window is the timer's
// context object, so the step is dropped if the window is destroyed first.
void later(QWidget& window, std::function<void()> step) { QTimer::singleShot(200, &window, std::move(step)); }

}  // namespace

std::vector<Scene> productionHomeScenes() {
    return {
        {QStringLiteral("production:home"), QStringLiteral("the production home, 1280x800"),
         [](QWidget& window) {
             // Sized before the screen is built, so it is laid out at this width from the start.
             // The compact scene keeps the window as it was given, and that is the only difference
             // between the two.
             window.resize(1280, 800);
             place<ProductionScreen>(window);
         }},
        {QStringLiteral("production:home-compact"), QStringLiteral("the production home below 800 px, compact"),
         [](QWidget& window) { place<ProductionScreen>(window); }},
        {QStringLiteral("production:history"), QStringLiteral("the order history"),
         [](QWidget& window) { place<ProductionHistoryScreen>(window); }},
        {QStringLiteral("production:recipes"), QStringLiteral("the recipe screen"),
         [](QWidget& window) { place<RecipeScreen>(window); }},
        {QStringLiteral("production:recipe-form"), QStringLiteral("the recipe form on a stored recipe"),
         [](QWidget& window) {
             window.resize(1280, 860);
             place<RecipeScreen>(window);
             later(window, [] {
                 const auto& list = bakeryContext().read(recipesProvider).state();
                 // The recipes must have loaded by now, since the value is dereferenced; the delay
                 // is there for that. If no recipe has the name, no dialog opens and the scene
                 // never becomes ready.
                 for (const Recipe& r : *list.value())
                     if (r.name == QLatin1String("Masa danesa"))
                         QCoro::connect(showRecipeFormDialog(shown, productionScreenDeps(bakeryContext()), r),
                                        shown.data(), [](const std::optional<Recipe>&) {});
             });
         },
         dialogShown},
        {QStringLiteral("production:recipe-ingredient"), QStringLiteral("the ingredient dialog in a custom recipe"),
         [](QWidget& window) {
             place<RecipeScreen>(window);
             later(window, [] {
                 // The ingredient is made here and not taken from the bakery, with the approximate
                 // mark set. The result handler is empty because the dialog is only shown, not
                 // answered.
                 QCoro::connect(showRecipeIngredientDialog(shown, ingredient("Leche", 500, "ml", true),
                                                           QStringLiteral("personalizada")),
                                shown.data(), [](const std::optional<RecipeIngredient>&) {});
             });
         },
         dialogShown},
    };
}
