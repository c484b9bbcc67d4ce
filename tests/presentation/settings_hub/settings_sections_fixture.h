#pragma once
// A settings section in a window with a dialog host and a toast on manual
// time, over a database of its own.

#include "core/manual_timers.h"
#include "core/providers/app_context.h"
#include "core/providers/time_providers.h"
#include "core/state/async_value.h"
#include "core/state/state_notifier.h"
#include "infrastructure/database/providers/app_database_provider.h"
#include "presentation/overlays/dialog_host.h"
#include "presentation/overlays/toast.h"
#include "presentation/utils/animation_speed.h"
#include "support/database_fixture.h"
#include "support/screen_driver.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QVBoxLayout>
#include <memory>

// Puts a settings notifier in a state of the test's choosing (back to
// loading, or failed without a record), as the start-up or a broken file would.
template <class Model>
void publishState(StateNotifier<AsyncValue<Model>>& notifier, AsyncValue<Model> state) {
    struct Opener : StateNotifier<AsyncValue<Model>> {
        static void set(StateNotifier<AsyncValue<Model>>& target, AsyncValue<Model> next) {
            (target.*&Opener::publish)(std::move(next));
        }
    };
    Opener::set(notifier, std::move(state));
}

class SettingsSectionsTest : public DatabaseFixture, protected test_support::ScreenKit {
protected:
    void SetUp() override {
        // Every transition ends at once; tests that watch one run it by hand.
        AnimationSpeed::setFactor(0);
        database = open();
        context.override(appDatabaseProvider, [this](AppContext&) { return AppContext::borrowed(*database); });
        context.override(clockProvider, [this](AppContext&) { return AppContext::borrowed<Clock>(clock); });
        context.override(timersProvider, [this](AppContext&) { return AppContext::borrowed<Timers>(timers); });
        window = std::make_unique<QWidget>();
        new QVBoxLayout(window.get());
        window->layout()->setContentsMargins(0, 0, 0, 0);
        host = new DialogHost(nullptr, window.get());
        toast = new Toast(window.get(), timers);
        window->resize(1000, 800);
    }
    void TearDown() override {
        window.reset();
        settle();
        AnimationSpeed::setFactor(1);
    }

    template <class Section>
    Section* show(Section* section) {
        window->layout()->addWidget(section);
        window->show();
        host->raise();
        toast->raise();
        settle();
        return section;
    }
    template <class T>
    T* find(const char* name) const {
        return test_support::named<T>(window.get(), name);
    }
    template <class T>
    T* inDialog(const char* name) const {
        return test_support::inTopDialog<T>(host, name);
    }
    void click(QAbstractButton* button) {
        ASSERT_NE(button, nullptr);
        button->click();
        settle();
    }
    QString toastText() const { return toast->isVisible() ? toast->text() : QString(); }
    // Makes every write to `table` fail.
    void refuseWrites(const QString& table) {
        database->connection().execute(QStringLiteral("CREATE TRIGGER refuse_update BEFORE UPDATE ON %1 BEGIN "
                                                      "SELECT RAISE(ABORT, 'disco lleno'); END")
                                           .arg(table));
        database->connection().execute(QStringLiteral("CREATE TRIGGER refuse_insert BEFORE INSERT ON %1 BEGIN "
                                                      "SELECT RAISE(ABORT, 'disco lleno'); END")
                                           .arg(table));
    }

    std::unique_ptr<AppDatabase> database;
    ManualClock clock{QDateTime(QDate(2026, 3, 2), QTime(9, 0))};
    ManualTimers timers{&clock};
    AppContext context;
    std::unique_ptr<QWidget> window;
    DialogHost* host = nullptr;
    Toast* toast = nullptr;
};
