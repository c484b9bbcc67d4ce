/*
 * Checks that the application theme follows the general settings and, in system mode, the desktop.
 * AppThemeNotifier turns the settings state into a style id, a mode and a light and a dark theme;
 * AppRoot carries that into the theme returned by ThemeController::inForce(). The AppThemeProvider
 * tests use the notifier alone, while the AppRootTheme tests build a root and look at the theme in
 * force. Since that theme is shared static state, what an earlier test left there can still be
 * present when the next one starts. A settings state is declared before the notifier or root that
 * follows it, so it outlives them.
 */
#include "core/design/theme_controller.h"
#include "platform/plugin_registry.h"
#include "platform/system_appearance.h"
#include "presentation/app_scope.h"
#include "presentation/providers/theme/app_theme_providers.h"
#include "root_fixture.h"
#include "support/qstring_printer.h"

#include <gtest/gtest.h>

namespace {

using SettingsState = StateHolder<AsyncValue<GeneralSettingsModel>>;

// Both values are raw texts, so a test can pass ids and modes that the application does not know.
// All other fields keep their defaults, which makes two models built from the same arguments a
// fair base for changing one unrelated field.
GeneralSettingsModel settings(const QString& styleId, const QString& mode) {
    GeneralSettingsModel model;
    model.themeStyleId = styleId;
    model.themeMode = mode;
    return model;
}

struct FakeAppearance final : platform::SystemAppearance {
    bool dark = false;
    platform::ChangeListeners listeners;
    bool isDark() const override { return dark; }
    platform::Subscription subscribe(std::function<void()> onChange) override {
        return listeners.add(std::move(onChange));
    }
    // The flag is set before the listeners run, so a listener that asks isDark() gets the new
    // value. They are notified even when the value stays the same, which lets a test send a notice
    // that changes nothing.
    void change(bool toDark) {
        dark = toDark;
        listeners.notify();
    }
};

// The root over a context whose theme follows `state`, with a fake desktop.
struct ThemedRoot {
    // The plugin, the provider override and the global scope are all in place before AppRoot is
    // built, because the tests expect the right theme as soon as the constructor returns. The
    // override captures the state by reference, so the caller's state has to outlive this object.
    explicit ThemedRoot(SettingsState& state) {
        registry.provide<platform::SystemAppearance>(appearance);
        context.override(appThemeProvider, [&state](AppContext&) { return std::make_shared<AppThemeNotifier>(state); });
        AppScope::set(&context);
        AppRootOptions options;
        options.access = &access;
        options.registry = &registry;
        options.routes = &plainPages;
        root = std::make_unique<AppRoot>(std::move(options));
    }
    // The root goes first, while AppScope still points to a live context. Left to the members' own
    // destruction it would go after the scope was cleared. Clearing the scope then keeps later
    // tests from reaching a destroyed context.
    ~ThemedRoot() {
        root.reset();
        AppScope::set(nullptr);
    }
    ThemeController& theme() const { return root->theme(); }

    // Shared with the registry, so a test can still call change() on the very object the root was
    // given.
    std::shared_ptr<FakeAppearance> appearance = std::make_shared<FakeAppearance>();
    platform::PluginRegistry registry;
    AppContext context;
    FixedPermissionCheck access;
    std::vector<RouteDef> plainPages{
        {"/splash", RoutePlacement::topLevel, [](const RouteLocation&) { return new QWidget; }}};
    std::unique_ptr<AppRoot> root;
};

// Expected primary colours of the styles with the matching ids; the first is also the default.
// QColor ignores the alpha byte of such a number, so six digits give an opaque colour.
const QColor kClasico(0x7B61FF), kGrafito(0x4A5568), kMenta(0x16A085);

}  // namespace

// Style and mode fall back separately. An unknown id, or a known one in capitals, gives
// purpura_clasico but keeps a valid mode: "PURPURA_MENTA" with "dark" is the classic style in
// dark. An unknown mode text gives light but keeps the style. With no record at all, both defaults
// apply.
TEST(AppThemeProvider, StyleAndModeComeFromTheSettingsTexts) {
    const struct {
        AsyncValue<GeneralSettingsModel> state;
        QString styleId;
        AppThemeMode mode;
    } cases[] = {
        {AsyncValue<GeneralSettingsModel>::loading(), "purpura_clasico", AppThemeMode::light},
        {AsyncValue<GeneralSettingsModel>::error("no such table"), "purpura_clasico", AppThemeMode::light},
        {AsyncValue<GeneralSettingsModel>::data(settings("purpura_grafito", "dark")), "purpura_grafito",
         AppThemeMode::dark},
        {AsyncValue<GeneralSettingsModel>::data(settings("purpura_menta", "system")), "purpura_menta",
         AppThemeMode::system},
        {AsyncValue<GeneralSettingsModel>::data(settings("PURPURA_MENTA", "dark")), "purpura_clasico",
         AppThemeMode::dark},
        {AsyncValue<GeneralSettingsModel>::data(settings("purpura_otro_v9", "light")), "purpura_clasico",
         AppThemeMode::light},
        {AsyncValue<GeneralSettingsModel>::data(settings("purpura_rosa", "Dark")), "purpura_rosa", AppThemeMode::light},
        {AsyncValue<GeneralSettingsModel>::data(settings("purpura_rosa", "")), "purpura_rosa", AppThemeMode::light},
        {AsyncValue<GeneralSettingsModel>::data(settings("purpura_rosa", "System")), "purpura_rosa",
         AppThemeMode::light},
        // A failed write keeps the last record, and so its look.
        {AsyncValue<GeneralSettingsModel>::error("disk I/O error", settings("purpura_cielo", "dark")), "purpura_cielo",
         AppThemeMode::dark},
    };
    for (const auto& c : cases) {
        // The state is complete before the notifier exists, so this covers its first reading, not
        // its reaction to a change.
        SettingsState state(c.state);
        AppThemeNotifier theme(state);
        EXPECT_EQ(theme.state().styleId, c.styleId);
        EXPECT_EQ(theme.state().mode, c.mode) << c.styleId.toStdString();
        // Both themes are built, whatever the mode.
        EXPECT_FALSE(theme.state().lightTheme.isDark());
        EXPECT_TRUE(theme.state().darkTheme.isDark());
        EXPECT_EQ(theme.state().lightTheme.colorScheme.primary, AppThemeStyle::byId(c.styleId).primary);
    }
}

// The first record names the look already shown while loading, and the second differs only in the
// business name, so neither emits changed. The new style and the new mode then emit once each,
// which makes two.
TEST(AppThemeProvider, RebuildsOnlyWhenStyleOrModeChange) {
    SettingsState state(AsyncValue<GeneralSettingsModel>::loading());
    AppThemeNotifier theme(state);
    int rebuilds = 0;
    QObject::connect(&theme, &NotifierBase::changed, [&] { ++rebuilds; });

    GeneralSettingsModel stored = settings("purpura_clasico", "light");
    state.set(AsyncValue<GeneralSettingsModel>::data(stored));  // arrives as the default look
    stored.businessName = QString("Panadería Sol");
    state.set(AsyncValue<GeneralSettingsModel>::data(stored));
    EXPECT_EQ(rebuilds, 0);

    stored.themeStyleId = "purpura_menta";
    state.set(AsyncValue<GeneralSettingsModel>::data(stored));
    stored.themeMode = "dark";
    state.set(AsyncValue<GeneralSettingsModel>::data(stored));
    EXPECT_EQ(rebuilds, 2);
    EXPECT_EQ(theme.state().styleId, "purpura_menta");
    EXPECT_EQ(theme.state().mode, AppThemeMode::dark);
}

TEST(AppRootTheme, WithoutSettingsTheRootComesUpInTheDefaultStyleAndLight) {
    ThemeController other;
    other.apply("purpura_grafito", "dark");  // whatever was in force before
    RootFixture fixture;
    EXPECT_EQ(ThemeController::inForce().colorScheme.primary, kClasico);
    EXPECT_FALSE(ThemeController::inForce().isDark());
}

// The generation count shows how often the style sheet was really rebuilt: 1 for the root's start,
// 2 after grafito in dark, and still 2 when only the currency differs.
TEST(AppRootTheme, FollowsEachNewStyleAndModeOfTheSettings) {
    SettingsState state(AsyncValue<GeneralSettingsModel>::loading());
    ThemedRoot fixture(state);
    EXPECT_EQ(ThemeController::inForce().colorScheme.primary, kClasico);
    EXPECT_EQ(fixture.theme().styleSheetGenerations(), 1);

    state.set(AsyncValue<GeneralSettingsModel>::data(settings("purpura_grafito", "dark")));
    EXPECT_EQ(ThemeController::inForce().colorScheme.primary, kGrafito);
    EXPECT_TRUE(ThemeController::inForce().isDark());
    EXPECT_EQ(ThemeController::inForce().screenBackground, QColor(0x121214));

    GeneralSettingsModel same = settings("purpura_grafito", "dark");
    same.currencyCode = "USD";
    state.set(AsyncValue<GeneralSettingsModel>::data(same));
    EXPECT_EQ(fixture.theme().styleSheetGenerations(), 2);
}

// Generations by step: 1 at the start in light, 2 when the desktop turns dark, 3 for the fixed
// light mode, 4 on the return to system. The repeated notice and the desktop changes during the
// fixed mode add none.
TEST(AppRootTheme, SystemModeFollowsTheDesktopWhileItLasts) {
    SettingsState state(AsyncValue<GeneralSettingsModel>::data(settings("purpura_menta", "system")));
    ThemedRoot fixture(state);
    EXPECT_FALSE(ThemeController::inForce().isDark());

    fixture.appearance->change(true);
    EXPECT_TRUE(ThemeController::inForce().isDark());
    EXPECT_EQ(ThemeController::inForce().colorScheme.primary, kMenta);
    fixture.appearance->change(true);  // a notice without a real change
    EXPECT_EQ(fixture.theme().styleSheetGenerations(), 2);

    // A fixed mode ignores the desktop.
    state.set(AsyncValue<GeneralSettingsModel>::data(settings("purpura_menta", "light")));
    EXPECT_FALSE(ThemeController::inForce().isDark());
    // The pair leaves the desktop dark again, and the return to system mode below depends on that.
    fixture.appearance->change(false);
    fixture.appearance->change(true);
    EXPECT_FALSE(ThemeController::inForce().isDark());
    EXPECT_EQ(fixture.theme().styleSheetGenerations(), 3);

    // Back to system: the desktop is dark now.
    state.set(AsyncValue<GeneralSettingsModel>::data(settings("purpura_menta", "system")));
    EXPECT_TRUE(ThemeController::inForce().isDark());
    EXPECT_EQ(fixture.theme().styleSheetGenerations(), 4);
}
