/*
 * Base for the production order tests: it replaces file dialogs and printing with fakes and offers
 * helpers to build calibrations, load the catalogue and read provider state. The constructor
 * installs the fakes before it shows the window, so that later screens get them through the
 * context. Helpers that change data end by letting pending work settle, except sql() and
 * useTicketPrinter(), whose callers do that themselves where needed.
 */
#pragma once
// The order dialogs over a seeded database file, in a window with a dialog
// host and a toast, printing into memory, on manual time.

#include "platform/plugin_registry.h"
#include "presentation/providers/catalogue/catalogue_providers.h"
#include "presentation/providers/platform/file_dialogs_provider.h"
#include "presentation/providers/platform/plugin_registry_provider.h"
#include "presentation/providers/production/production_providers.h"
#include "presentation/providers/settings/print_settings_providers.h"
#include "presentation/users/users_screens_fixture.h"
#include "support/fakes/fake_file_dialogs.h"
#include "support/fakes/fake_printing.h"

#include <gtest/gtest.h>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

class ProductionOrdersTest : public UsersScreensTest {
protected:
    ProductionOrdersTest() {
        // The provider hands out the same object that the test holds, so a test can prepare it and
        // look at it afterwards.
        context.override(fileDialogsProvider, [this](AppContext&) { return dialogs; });
        registry.provide<platform::Printing>(printing);
        usePluginRegistry(context, &registry);
        window->show();
        host->raise();
        // Raised after the host, so that toasts lie above open dialogs.
        toast->raise();
        settle();
    }

    // An empty weight stays empty and does not become 0, so a product can be listed without a
    // coefficient.
    static ProductionCoefficient coefficient(qint64 productId, std::optional<double> kg,
                                             const QString& unit = QStringLiteral("unidad"),
                                             QStringList subProducts = {}) {
        ProductionCoefficient c;
        c.productId = productId;
        c.coefficientKg = kg;
        c.unit = unit;
        c.subProducts = std::move(subProducts);
        return c;
    }
    static ProductionMassTypeCalibration massType(const QString& id, const QString& name,
                                                  std::vector<ProductionCoefficient> products, double step = 0.5) {
        ProductionMassTypeCalibration mass;
        mass.id = id;
        mass.name = name;
        mass.roundingStepKg = step;
        mass.products = std::move(products);
        return mass;
    }
    // Stores the calibration as the active version.
    void activate(std::vector<ProductionMassTypeCalibration> massTypes,
                  const QString& version = QStringLiteral("1.0.4")) {
        ProductionCalibration calibration;
        calibration.calibrationVersion = version;
        // Dated by the test clock, so the version's time does not depend on when the test runs.
        calibration.createdAt = clock.now();
        calibration.massTypes = std::move(massTypes);
        context.read(productionCalibrationNotifierProvider).applyNewVersion(calibration, QStringLiteral("manual_edit"));
        settle();
    }
    void loadCatalogue() {
        context.read(productsProvider).loadProducts();
        settle();
    }
    // The statement is not searched for table names, so the caller gives the one it touches.
    // Clearing two tables therefore takes two calls.
    void sql(const QString& statement, const QString& table) {
        db.connection().execute(statement, {}, TableSet{table});
    }
    // Lets the event loop and the printing worker finish what they started.
    template <class Done>
    void waitFor(Done done) {
        // The condition is passed along with ten seconds as the time to advance at most. Nothing
        // is returned, so a test still has to check the outcome itself.
        test_support::advanceUntil(timers, done, std::chrono::seconds(10));
        settle();
    }
    // Returns a copy that later reloads do not change. It is also empty while the provider has no
    // value, so an empty list alone does not prove that there are no orders.
    std::vector<ProductionOrderWithItems> recentOrders() {
        const auto& state = context.read(recentProductionOrdersProvider).state();
        return state.value() ? *state.value() : std::vector<ProductionOrderWithItems>{};
    }
    void useTicketPrinter(const QString& name) {
        // The settings must already be loaded, since the value is read without a check. Copying
        // them first keeps every field but the printer name.
        BillingSettingsModel settings = *context.read(billingSettingsProvider).state().value();
        settings.printerName = name;
        // A failed ASSERT leaves only this helper; the calling test goes on.
        ASSERT_TRUE(context.read(billingSettingsProvider).saveSettings(settings).ok());
    }

    template <class W>
    W* in(const char* name) {
        return inDialog<W>(name);
    }
    // The marker keeps a missing label apart from one with empty text, and gives a readable
    // failure instead of a null access.
    QString textOf(const char* name) {
        auto* label = in<QLabel>(name);
        return label ? label->text() : QStringLiteral("<none>");
    }

    std::shared_ptr<FakeFileDialogs> dialogs = std::make_shared<FakeFileDialogs>();
    platform::PluginRegistry registry;
    std::shared_ptr<FakePrinting> printing = std::make_shared<FakePrinting>(QStringList{QStringLiteral("Cocina")});
};
