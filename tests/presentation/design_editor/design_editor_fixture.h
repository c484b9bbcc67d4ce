/*
 * Puts counting, optionally slow stores behind the two design store providers and gives tests the
 * handles to work the editor. A save from the editor passes through the store's save function,
 * which numbers it and then either writes at once or waits on `timers`. Late saves move on as
 * manual time does, so `finishSaves()` has to run before the stored designs are read back.
 */
#pragma once
// The print design editor in a window with a dialog host and a toast, over a
// database of its own. The stores of both designs count their saves and can
// be made late: each save then waits on manual time, the first ones longest,
// so that saves not kept in order would also finish out of order.

#include "core/delay.h"
#include "platform/plugin_registry.h"
#include "presentation/providers/platform/plugin_registry_provider.h"
#include "presentation/providers/settings/print_design_store_providers.h"
#include "presentation/providers/settings/print_settings_providers.h"
#include "presentation/screens/settings/printing/design/print_design_panel.h"
#include "presentation/screens/settings/printing/design/printing_design_options.h"
#include "presentation/screens/settings/printing/design/printing_design_section.h"
#include "presentation/screens/settings/printing/preview/printing_expandable.h"
#include "presentation/screens/settings/printing/preview/printing_preview_section.h"
#include "presentation/settings_hub/settings_sections_fixture.h"
#include "support/fakes/fake_printing.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <chrono>

namespace design_editor_test {

using namespace std::chrono_literals;

// How long the n-th save (from 0) waits when saves are late.
inline std::chrono::milliseconds lateness(int n) {
    // The waits repeat after five saves: save 0 takes 90 ms, save 1 takes 10 ms, and save 5 takes
    // 90 ms again.
    static const std::chrono::milliseconds cycle[] = {90ms, 10ms, 40ms, 70ms, 20ms};
    return cycle[n % 5];
}

template <class Notifier, class Model>
QCoro::Task<Result<void>> saveLate(Notifier& notifier, Timers& timers, std::chrono::milliseconds wait, Model record) {
    // The record is taken by value because the caller is gone by the time the wait ends. The
    // notifier and the timers are held by reference and must outlive the wait. Nothing is written
    // before this point has passed.
    co_await delay(timers, wait);
    co_return notifier.save(record);
}

class DesignEditorTest : public SettingsSectionsTest {
protected:
    void SetUp() override {
        SettingsSectionsTest::SetUp();
        registry.provide<platform::Printing>(printing);
        usePluginRegistry(context, &registry);
        // Both overrides are set before an editor is opened, so the editor finds these stores from
        // the start.
        context.override(billingDesignStoreProvider, [this](AppContext& c) {
            return store<BillingPreviewNotifier, BillingPreviewModel>(c.read(billingPreviewProvider));
        });
        context.override(closingDesignStoreProvider, [this](AppContext& c) {
            return store<ClosingSettingsNotifier, ClosingPreviewModel>(c.read(closingSettingsProvider));
        });
        window->resize(1280, 850);
    }

    template <class Notifier, class Model>
    std::shared_ptr<PrintDesignStore> store(Notifier& notifier) {
        // The lambda returns a task but is no coroutine itself, so a waiting save does not depend
        // on its captures. The store does keep the notifier by reference and so must not outlive
        // it.
        PrintDesignStore::SaveFunction<Model> save = [this, &notifier](Model record) -> QCoro::Task<Result<void>> {
            // The number is taken when a save starts, not when it finishes, so `saves` also counts
            // those still waiting.
            const int n = saves++;
            if (late) return saveLate(notifier, timers, lateness(n), std::move(record));
            return storedDesign(notifier.save(record));
        };
        return std::make_shared<PrintDesignStore>(notifier, std::move(save));
    }

    PrintingDesignSection* openEditor(const QString& kind) {
        editor = show(new PrintingDesignSection(settingsPagesDeps(context), kind));
        // Set up right after the editor is shown, so close requests are counted from the first
        // tap. Opening another editor replaces the spy.
        closes = std::make_unique<QSignalSpy>(editor, &PrintingDesignSection::closeRequested);
        return editor;
    }
    // Closes the editor as the host does.
    void closeEditor() {
        // Deletion waits for the event loop, which the `settle()` below runs.
        editor->deleteLater();
        editor = nullptr;
        settle();
    }
    PrintDesignStore& storeOf(const QString& kind) {
        // Any kind other than "billing" gives the closing store.
        return context.read(kind == QLatin1String("billing") ? billingDesignStoreProvider : closingDesignStoreProvider);
    }

    void tap(PrintingDesignOptions::Panel panel) {
        ASSERT_NE(editor->options(), nullptr);
        editor->options()->toggle(panel);
        settle();
    }
    PrintDesignPanel* openPanel(PrintingDesignOptions::Panel panel) {
        // Toggling an open panel would close it, so this leaves it as it is, whereas `tap`
        // switches it either way.
        if (!editor->options()->isOpen(panel)) editor->options()->toggle(panel);
        settle();
        return editor->options()->openPanel();
    }
    template <class T = QWidget>
    T* part(const QString& name) const {
        return editor->findChild<T*>(name);
    }
    QCheckBox* box(const QString& flag) const { return part<QCheckBox>(QStringLiteral("designOption_") + flag); }

    // Moves manual time on until every save has completed.
    void finishSaves() {
        // The limit of 400 steps is 4 seconds of manual time, so a save that never completes ends
        // the loop instead of hanging the test.
        for (int i = 0; i < 400 && (storeOf("billing").pending() > 0 || storeOf("closing").pending() > 0); ++i) {
            timers.advance(10ms);
            settle();
        }
    }

    // Loads from the repository, so a test sees what was really written and not what the notifier
    // holds.
    BillingPreviewModel storedInvoice() { return context.read(billingPreviewRepositoryProvider).load(); }
    ClosingPreviewModel storedClosing() { return context.read(closingSettingsRepositoryProvider).loadSettings(); }
    template <class Model>
    static const Model& as(const PrintDesignRecord& record) {
        return std::get<Model>(record);
    }

    std::shared_ptr<FakePrinting> printing = std::make_shared<FakePrinting>(QStringList{"Caja", "Reportes"});
    platform::PluginRegistry registry;
    // Looked at when a save starts: switching it does not change saves already waiting.
    bool late = false;
    // Shared by both stores, so billing and closing saves draw their waits from one sequence.
    int saves = 0;
    PrintingDesignSection* editor = nullptr;
    std::unique_ptr<QSignalSpy> closes;
};

}  // namespace design_editor_test
