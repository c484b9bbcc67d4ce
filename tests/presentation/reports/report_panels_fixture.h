/*
 * Gives panel tests a shown window and a database they can fill, with printing, timers and file
 * dialogs replaced by objects the fixture holds. A test adds its categories and products, opens a
 * panel over them, and reads the result through the static helpers. Exports run as asynchronous
 * tasks, so `idle()` has to come between a click and the checks on its outcome.
 */
#pragma once
// The report panels over a fresh shop file: the real providers, a manual
// clock, the file dialogs fake and an in-memory printing service, with a
// window to show a panel in.

#include "core/manual_timers.h"
#include "infrastructure/database/daos/general_settings_dao.h"
#include "presentation/overlays/toast.h"
#include "presentation/providers/catalogue/catalogue_providers.h"
#include "presentation/providers/platform/file_dialogs_provider.h"
#include "presentation/providers/platform/plugin_registry_provider.h"
#include "presentation/screens/reports/panels/report_card_list.h"
#include "presentation/screens/reports/panels/report_export_bar.h"
#include "presentation/screens/reports/panels/report_result_states.h"
#include "reports_fixture.h"
#include "support/fakes/fake_printing.h"

#include <QLabel>
#include <QVBoxLayout>

class ReportPanelsFixture : public ReportsFixture {
public:
    ReportPanelsFixture() {
        registry.provide<platform::Printing>(printing);
        usePluginRegistry(context, &registry);
        context.override(timersProvider, [this](AppContext&) { return AppContext::borrowed<Timers>(timers); });
        context.override(fileDialogsProvider,
                         [this](AppContext&) { return AppContext::borrowed<platform::FileDialogs>(dialogs); });
        db.generalSettingsDao().ensureInitialized();
        window.resize(1000, 800);
        // A layout built on a widget installs itself there and is owned by it; `open()` relies on
        // finding it.
        new QVBoxLayout(&window);
        window.show();
    }

    template <class P>
    P* open() {
        auto* panel = new P(reportsScreenDeps(context), &window);
        window.layout()->addWidget(panel);
        QCoreApplication::processEvents();
        return panel;
    }

    // Until the bar's buttons stop running.
    static void idle(ReportExportBar* bar) {
        // All three buttons must be at rest, as each output runs on its own.
        waitFor([bar] {
            auto* b = bar->buttons();
            return !b->emailButton()->isRunning() && !b->saveButton()->isRunning() && !b->printButton()->isRunning();
        });
    }

    // Expects the buttons to agree, then answers for all of them. A bar that is enabled but not
    // offered counts as off.
    static bool enabled(ReportExportBar* bar) {
        auto* b = bar->buttons();
        const bool email = b->emailButton()->isEnabled();
        EXPECT_EQ(b->saveButton()->isEnabled(), email);
        EXPECT_EQ(b->printButton()->isEnabled(), email);
        return email && bar->offered();
    }

    // The text a result slot shows when it holds a text.
    static QString shownText(ReportResultSlot* slot) {
        auto* label = qobject_cast<QLabel*>(slot->current());
        // An empty string can also mean that the slot holds something other than a label.
        return label ? label->text() : QString();
    }

    // `isVisibleTo` asks whether a figure would show if `root` did, so hidden ones are skipped
    // even while the root itself is not on screen.
    static QStringList stats(QWidget* root) {
        QStringList out;
        for (MiniStat* stat : root->findChildren<MiniStat*>())
            if (stat->isVisibleTo(root)) out << stat->label() + QStringLiteral("=") + stat->value();
        return out;
    }

    qint64 category(const QString& name) { return db.categories().insert(CategoriesCompanion::insert(name)); }
    // Returns the new row's id. Without a cost the column is left unset, which is different from a
    // cost of 0.
    qint64 productWith(const QString& name, qint64 stock, std::optional<double> cost,
                       std::optional<qint64> categoryId = std::nullopt, double price = 1000.0) {
        ProductsCompanion values = ProductsCompanion::insert(name, price);
        values.stock = stock;
        if (cost) values.cost = *cost;
        if (categoryId) values.categoryId = *categoryId;
        return db.products().insert(values);
    }

    std::shared_ptr<FakePrinting> printing = std::make_shared<FakePrinting>(QStringList{QStringLiteral("Inventario")});
    QWidget window;
    Toast* toast = new Toast(&window, timers);
};
