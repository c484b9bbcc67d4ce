// The title bar follows the desktop's light or dark choice, also while running.

#include "title_bar.h"
#include "desktop_choice.h"
#include "system_theme.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTest>
#include <QWidget>

namespace {
// Polls the property every 10 ms; QTest::qWait also runs the event loop, without which a queued
// change signal would not arrive. A property that was never set converts to false, so waiting for
// false proves something only after the bar has been dark.
bool darkWithin(const QWidget& window, bool dark, int ms = 15000) {
    for (int waited = 0; waited < ms; waited += 10) {
        if (window.property("darkTitleBar").toBool() == dark) return true;
        QTest::qWait(10);
    }
    return false;
}
}  // namespace

TEST(TitleBar, ReadsTheDesktopChoice) {
    // The optional has three outcomes: "1" or "true" gives false, "0" or "false" gives true, and
    // an unreadable value gives nullopt, which is not the same answer as light.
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
    // The connection reacts to later changes, so the starting state has to be applied by hand in
    // the next statement.
    QObject::connect(&source, &SystemThemeSource::changed, &window, [&] { applyTitleBarTheme(&window, source); });
    applyTitleBarTheme(&window, source);
    EXPECT_TRUE(window.property("darkTitleBar").toBool());

    writeChoice("0");
    EXPECT_TRUE(darkWithin(window, false));

    // An unknown value leaves the bar as it is.
    writeChoice("x");
    // Nothing observable is expected, so the test waits a fixed time in which a wrong update could
    // show.
    QTest::qWait(200);
    EXPECT_FALSE(window.property("darkTitleBar").toBool());
    writeChoice("1");
    EXPECT_TRUE(darkWithin(window, true));
}

TEST(TitleBar, ReadsTheChoiceFromTheSettingsText) {
    const struct {
        QByteArray text;
        std::optional<bool> light;
    } cases[] = {
        {"[Settings]\ngtk-application-prefer-dark-theme=1\n", false},
        {"[Settings]\r\n  gtk-application-prefer-dark-theme = TRUE \r\n", false},
        {"# a comment\n[Settings]\ngtk-theme-name=Adwaita\ngtk-application-prefer-dark-theme=0", true},
        {"[Other]\ngtk-application-prefer-dark-theme=1\n[Settings]\n", std::nullopt},
        {"[Settings]\n#gtk-application-prefer-dark-theme=1\n", std::nullopt},
        {"[Settings]\ngtk-application-prefer-dark-theme\n", std::nullopt},
        {"", std::nullopt},
        {QByteArray("[Settings]\0gtk-application-prefer-dark-theme=1", 46), std::nullopt},
    };
    // The last case passes its length, 46, because the constructor would otherwise stop at the NUL
    // after "[Settings]" and drop the 35 characters that follow it.
    for (const auto& c : cases) EXPECT_EQ(gtkPrefersLight(c.text), c.light) << c.text.constData();
}

// A tool can replace "1" by "0" within one tick of the file system's clock:
// same size, same time. The new choice must still be read.
TEST(TitleBar, ReadsAReplacementOfTheSameSizeAndTime) {
    writeChoice("1");
    GtkThemeSource source;
    ASSERT_EQ(source.appsUseLightTheme(), false);
    const QString path = GtkThemeSource::settingsPath();
    const QDateTime stamp = QFileInfo(path).lastModified();

    writeChoice("0");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    // Puts the first write's time back on the second, so neither size nor time tells the two
    // contents apart.
    ASSERT_TRUE(file.setFileTime(stamp, QFileDevice::FileModificationTime));
    file.close();
    EXPECT_EQ(source.appsUseLightTheme(), true);
}

// The settings folder may come only after the program started.
TEST(TitleBar, FollowsTheSettingsFolderCreatedWhileRunning) {
    // The folder must be gone before the source is built, so that the source starts with nothing
    // to read. The second write checks that following goes on once the folder exists.
    QDir(QFileInfo(GtkThemeSource::settingsPath()).absolutePath()).removeRecursively();
    GtkThemeSource source;
    QWidget window;
    QObject::connect(&source, &SystemThemeSource::changed, &window, [&] { applyTitleBarTheme(&window, source); });
    writeChoice("1");
    EXPECT_TRUE(darkWithin(window, true));
    writeChoice("0");
    EXPECT_TRUE(darkWithin(window, false));
}
