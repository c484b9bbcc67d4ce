// The title bar follows the desktop's light or dark choice, also while running.

#include "title_bar.h"
#include "desktop_choice.h"
#include "system_theme.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QTest>
#include <QWidget>

namespace {
bool darkWithin(const QWidget& window, bool dark, int ms = 15000) {
    for (int waited = 0; waited < ms; waited += 10) {
        if (window.property("darkTitleBar").toBool() == dark) return true;
        QTest::qWait(10);
    }
    return false;
}
}  // namespace

TEST(TitleBar, ReadsTheDesktopChoice) {
    const struct {
        QByteArray stored;
        std::optional<bool> light;
    } cases[] = {{"1", false}, {"true", false}, {"0", true}, {"false", true}, {"quizas", std::nullopt}};
    for (const auto& c : cases) {
        writeChoice(c.stored);
        GtkThemeSource source;
        EXPECT_EQ(source.appsUseLightTheme(), c.light) << c.stored.constData();
    }
    QFile::remove(GtkThemeSource::settingsPath());
    EXPECT_EQ(GtkThemeSource().appsUseLightTheme(), std::nullopt);
}

TEST(TitleBar, FollowsAChangeWhileRunning) {
    writeChoice("1");
    GtkThemeSource source;
    QWidget window;
    QObject::connect(&source, &SystemThemeSource::changed, &window, [&] { applyTitleBarTheme(&window, source); });
    applyTitleBarTheme(&window, source);
    EXPECT_TRUE(window.property("darkTitleBar").toBool());

    writeChoice("0");
    EXPECT_TRUE(darkWithin(window, false));

    // An unknown value leaves the bar as it is.
    writeChoice("x");
    QTest::qWait(200);
    EXPECT_FALSE(window.property("darkTitleBar").toBool());
    writeChoice("1");
    EXPECT_TRUE(darkWithin(window, true));
}
