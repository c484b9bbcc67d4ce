// A change of colour mode and style reaches the whole open window at once:
// after it no widget of the shell or of any main page still carries a
// colour of the theme before.

#include "config/navigation/navigation_pages.h"
#include "core/design/app_theme_style.h"
#include "core/design/theme_controller.h"
#include "presentation/layouts/router_view.h"
#include "shell_fixture.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QRegularExpression>
#include <QSet>

using namespace std::chrono_literals;

namespace {

// The named colours of a theme, as style sheets write them (without alpha).
QSet<QString> colorsOf(const AppTheme& theme) {
    const AppSemanticColors semantic = AppSemanticColorsX::semanticColors(theme);
    const ColorScheme& scheme = theme.colorScheme;
    QSet<QString> names;
    for (const QColor& c : {scheme.primary, scheme.surface, scheme.onSurface, semantic.border, semantic.cardSurface,
                            semantic.muted, semantic.subtleFill})
        names.insert(c.name(QColor::HexRgb).mid(1).toLower());
    // Shadows and text on colour are black or white in every theme.
    names.remove(QStringLiteral("000000"));
    names.remove(QStringLiteral("ffffff"));
    return names;
}

// Every widget under `top` whose style sheet names one of `colors`, as
// "objectName (Class): colour".
QStringList stale(const QWidget* top, const QSet<QString>& colors) {
    // "#rrggbb" or "#aarrggbb"
    const QRegularExpression named(
        QStringLiteral("#(?:[0-9a-f]{2})?(%1)\\b").arg(QStringList(colors.values()).join('|')));
    QStringList found;
    QList<const QWidget*> all{top};
    for (QWidget* child : top->findChildren<QWidget*>()) all.push_back(child);
    for (const QWidget* widget : all) {
        if (widget != top && !widget->isVisibleTo(top)) continue;
        const QRegularExpressionMatch match = named.match(widget->styleSheet().toLower());
        if (match.hasMatch())
            found << QStringLiteral("%1 (%2): #%3")
                         .arg(widget->objectName(), QString::fromLatin1(widget->metaObject()->className()),
                              match.captured(1));
    }
    return found;
}

class ShellTheme : public ::testing::Test {
protected:
    ShellTheme() {
        shell.accounts.add("admin", "482913");
        shell.start("/inicio");
        shell.advance(200ms);
        test_support::drive(shell.auth().login("admin", "482913"), shell.timers);
        shell.root->dialogs().closeAll();
        shell.settle();
    }
    void choose(const QString& mode, const QString& style) {
        GeneralSettingsNotifier& general = shell.context.read(generalSettingsProvider);
        ASSERT_TRUE(general.updateThemeMode(mode).ok());
        ASSERT_TRUE(general.updateThemeStyleId(style).ok());
        shell.advance(100ms);
    }

    ShellFixture shell;
};

}  // namespace

TEST_F(ShellTheme, EveryWidgetOfTheShellAndOfEachMainPageTakesTheNewTheme) {
    const struct {
        const char* mode;
        const char* style;
    } changes[] = {{"dark", "naranja"}, {"light", "purpura_clasico"}};
    // One switch per page, the two directions in turn.
    int turn = 0;
    for (const NavigationPage& page : navigationPages()) {
        const auto& change = changes[turn++ % 2];
        SCOPED_TRACE(page.route.toStdString() + " " + change.mode);
        shell.root->router().go(page.route);
        shell.advance(200ms);
        shell.root->dialogs().closeAll();
        shell.settle();
        const AppTheme before = ThemeController::inForce();
        choose(QString::fromLatin1(change.mode), QString::fromLatin1(change.style));
        const AppTheme& after = ThemeController::inForce();
        ASSERT_NE(after.brightness, before.brightness);
        // Only the colours the new theme does not have too.
        const QSet<QString> old = colorsOf(before) - colorsOf(after);
        ASSERT_FALSE(old.isEmpty());
        const RouterView& view = shell.root->routerView();
        ASSERT_NE(view.shellLayout(), nullptr);
        EXPECT_EQ(stale(view.shellLayout(), old), QStringList{});
        EXPECT_EQ(QApplication::palette().color(QPalette::Window), after.screenBackground);
        ASSERT_NE(view.currentPage(), nullptr);
        EXPECT_EQ(shell.path(), page.route);
    }
}
