// The calibration editor over a sample calibration in a file of its own:
// the screen with an unsaved edit, the mass-type detail in two columns and,
// in a narrow window, in one, the coefficient dialog and the differences.

#include "scenes.h"

#include "infrastructure/database/app_database.h"
#include "infrastructure/database/providers/app_database_provider.h"
#include "presentation/app_scope.h"
#include "presentation/overlays/dialog_host.h"
#include "presentation/overlays/toast.h"
#include "presentation/providers/catalogue/catalogue_providers.h"
#include "presentation/providers/production/production_providers.h"
#include "presentation/screens/production/calibration/calibration_coefficient_dialog.h"
#include "presentation/screens/production/calibration/calibration_diff_dialog.h"
#include "presentation/screens/production/calibration/calibration_screen.h"

#include <QLayout>
#include <QPointer>
#include <QTemporaryDir>
#include <QTimer>
#include <memory>

namespace {

// Builds sample coefficients, stores them as one calibration in a temporary database and shows the
// editor over it in five states. The database is seeded once and shared, while each scene makes
// its own screen through editor, which also records it in shown. Edits go from coefficientOf,
// which hands out a copy, back into the draft through updateCoefficient. Steps that open a dialog
// are put off with later, and those scenes carry dialogShown as the check that the dialog is up.
ProductionCoefficient entry(qint64 id, std::optional<double> kg, const char* unit,
                            ProductionCoefficientStatus status = ProductionCoefficientStatus::validated,
                            QStringList subProducts = {}) {
    ProductionCoefficient coefficient;
    coefficient.productId = id;
    coefficient.coefficientKg = kg;
    coefficient.unit = QString::fromLatin1(unit);
    coefficient.status = status;
    // Follows from the unit at this moment only: "lata" gives true and "unidad" gives false.
    // Changing the unit of a finished coefficient leaves this flag as it was.
    coefficient.allowFraction = QLatin1String(unit) == QLatin1String("lata");
    coefficient.subProducts = std::move(subProducts);
    return coefficient;
}

// A context over a fresh file with a small bakery catalogue and calibration 1.0.3.
AppContext& calibrationContext() {
    static AppContext context;
    static bool made = false;
    if (made) return context;
    made = true;
    // Declared before the database so that it is destroyed after it: statics go in reverse order,
    // and the folder is deleted only once the database using it is gone.
    static QTemporaryDir dir;
    static AppDatabase database(AppDatabaseConnection::atPath(dir.filePath(QStringLiteral("calibration.sqlite"))));
    context.override(appDatabaseProvider, [](AppContext&) { return AppContext::borrowed(database); });
    AppScope::set(&context);
    const char* names[] = {"Manita queso", "Francés",      "Bonete",    "Trenza",          "Pastel cebolla", "Berlina",
                           "Dona grande",  "Dona pequeña", "Croissant", "Rosca de canela", "Baguette",       "Lagarto"};
    // Ids are kept in the order of the names, so ids[n] belongs to names[n]: ids[0] is "Manita
    // queso", ids[8] is "Croissant". A name inserted in the middle would shift the products used
    // by the mass types below.
    std::vector<qint64> ids;
    for (const char* name : names)
        ids.push_back(database.products().insert(ProductsCompanion::insert(QString::fromUtf8(name), 900.0)));
    ProductionCalibration calibration;
    calibration.calibrationVersion = QStringLiteral("1.0.3");
    calibration.createdAt = QDateTime::currentDateTime();
    // The id is plain ASCII and read as Latin-1, but the name goes through UTF-8 because the
    // source text may hold accents. The 0.5 is the same for the four mass types.
    const auto type = [](const char* id, const char* name, std::vector<ProductionCoefficient> products) {
        return ProductionMassTypeCalibration{QString::fromLatin1(id), QString::fromUtf8(name), 0.5,
                                             std::move(products)};
    };
    using S = ProductionCoefficientStatus;
    // The twelve products are spread as 8, 2, 2 and 0, so the last mass type shows an empty list.
    // Two entries have no coefficient at all (std::nullopt), which is different from a coefficient
    // of zero. The scenes address products by their position here, for example 1 and 3 in
    // "salada", so reordering an initializer changes what they edit.
    calibration.massTypes = {
        type("salada", "Masa salada",
             {entry(ids[0], 0.5625, "lata"), entry(ids[1], 0.65, "lata", S::needsReview),
              entry(ids[2], 0.6, "lata", S::testing), entry(ids[3], 0.19, "unidad"), entry(ids[4], 0.1, "unidad"),
              entry(ids[5], 0.09, "unidad"), entry(ids[6], 0.077, "unidad"),
              entry(ids[7], std::nullopt, "unidad", S::initial)}),
        type("danesa", "Pasta danesa",
             {entry(ids[8], 0.08, "unidad", S::initial, {QStringLiteral("Jamón y queso"), QStringLiteral("Chocolate")}),
              entry(ids[9], std::nullopt, "lata", S::needsReview)}),
        type("baguette", "Baguette", {entry(ids[10], 0.2, "unidad"), entry(ids[11], 0.24, "unidad")}),
        type("dulce", "Masa dulce", {}),
    };
    context.read(productionCalibrationNotifierProvider).applyNewVersion(calibration, QStringLiteral("imported"));
    context.read(productsProvider);
    return context;
}

// The screen made last. A QPointer turns null when the screen is destroyed, which dialogShown
// relies on, and being at namespace scope it can be used by lambdas that capture nothing.
QPointer<CalibrationScreen> shown;

// Seeds the context before the screen is built on it and sets shown before returning, so
// coefficientOf can be called right after this.
CalibrationScreen* editor(QWidget& window) {
    AppContext& context = calibrationContext();
    auto* screen = new CalibrationScreen(productionScreenDeps(context), &window);
    window.layout()->addWidget(screen);
    new DialogHost(nullptr, &window);
    new Toast(&window);
    shown = screen;
    return screen;
}

// The product's coefficient in the shown working copy.
ProductionCoefficient coefficientOf(const char* massType, int index) {
    // Needs a live screen, an existing mass type and an index within its products, as none of the
    // three is checked here. The result is a copy: changing it does nothing to the draft until it
    // is passed to updateCoefficient.
    return shown->draft().working()->massType(QString::fromLatin1(massType))->products[std::size_t(index)];
}

// Runs the step from the event loop 200 ms on, after the scene's setup has returned. The window is
// the timer's context object, so the step is dropped if the window is destroyed first.
void later(QWidget& window, std::function<void()> step) { QTimer::singleShot(200, &window, std::move(step)); }

// Gives false before an editor exists and after it is gone, so it can be polled at any moment.
bool dialogShown() {
    auto* host = shown ? DialogHost::of(shown) : nullptr;
    return host && host->count() > 0;
}

}  // namespace

std::vector<Scene> calibrationScenes() {
    return {
        {QStringLiteral("calibration:screen"), QStringLiteral("the calibration editor with an unsaved edit"),
         [](QWidget& window) {
             CalibrationScreen* screen = editor(window);
             ProductionCoefficient edited = coefficientOf("baguette", 0);
             // The seeded value is 0.2, so the draft now differs from the stored calibration by
             // 0.01 kg in one product.
             edited.coefficientKg = 0.21;
             screen->updateCoefficient(QStringLiteral("baguette"), edited);
         }},
        {QStringLiteral("calibration:detail"), QStringLiteral("a mass type's detail, two columns"),
         [](QWidget& window) {
             editor(window);
             later(window, [] { shown->openMassTypeDetail(QStringLiteral("salada")); });
         },
         dialogShown},
        {QStringLiteral("calibration:detail-narrow"), QStringLiteral("the same detail in a narrow window, one column"),
         [](QWidget& window) {
             window.resize(400, 720);
             // An explicit minimum size takes the place of the widget's own minimum hint, so the
             // layout can squeeze the screen into the 400 px window instead of forcing the window
             // wider.
             editor(window)->setMinimumSize(1, 1);
             later(window, [] { shown->openMassTypeDetail(QStringLiteral("salada")); });
         },
         dialogShown},
        {QStringLiteral("calibration:coefficient"), QStringLiteral("the coefficient dialog with sub-products"),
         [](QWidget& window) {
             editor(window);
             // The coefficient is read when the timer fires, so it comes from the working copy as
             // it stands then.
             later(window, [] { shown->editCoefficient(QStringLiteral("danesa"), coefficientOf("danesa", 0)); });
         },
         dialogShown},
        {QStringLiteral("calibration:diff"), QStringLiteral("the differences before a save"),
         [](QWidget& window) {
             CalibrationScreen* screen = editor(window);
             // Three kinds of change for the list of differences: Francés goes from 0.65 to 0.7
             // kg, Trenza from "unidad" to "lata", and Croissant from two sub-products to three.
             // Each edit starts from a fresh copy, so the other fields keep their seeded values.
             ProductionCoefficient frances = coefficientOf("salada", 1);
             frances.coefficientKg = 0.7;
             screen->updateCoefficient(QStringLiteral("salada"), frances);
             ProductionCoefficient trenza = coefficientOf("salada", 3);
             trenza.unit = QStringLiteral("lata");
             screen->updateCoefficient(QStringLiteral("salada"), trenza);
             ProductionCoefficient croissant = coefficientOf("danesa", 0);
             croissant.subProducts = {QStringLiteral("Jamón y queso"), QStringLiteral("Chocolate"),
                                      QStringLiteral("Pollo")};
             screen->updateCoefficient(QStringLiteral("danesa"), croissant);
             // Saving comes last, with the three edits already in the draft; a save before them
             // would have no differences to show.
             later(window, [] { shown->saveDraft(); });
         },
         dialogShown},
    };
}
