// The title bar follows the desktop's light or dark choice, also while running.

#include "system_theme.h"
#include "title_bar.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QWidget>

namespace {
void writeChoice(const QByteArray& value) {
    const QString path = GtkThemeSource::settingsPath();
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write("[Settings]\ngtk-application-prefer-dark-theme=" + value + "\n");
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

    QSignalSpy changed(&source, &SystemThemeSource::changed);
    writeChoice("0");
    ASSERT_TRUE(changed.wait(5000));
    EXPECT_FALSE(window.property("darkTitleBar").toBool());

    // An unknown value leaves the bar as it is.
    writeChoice("x");
    changed.wait(5000);
    EXPECT_FALSE(window.property("darkTitleBar").toBool());
}
