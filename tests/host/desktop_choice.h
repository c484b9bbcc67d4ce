#pragma once
// Writes the desktop's light-or-dark choice into the test's GTK settings file.

#include "system_theme.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

inline void writeChoice(const QByteArray& value) {
    const QString path = GtkThemeSource::settingsPath();
    QDir().mkpath(QFileInfo(path).absolutePath());
    // Replaced whole, as settings tools do, so no half-written file is seen.
    QSaveFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[Settings]\ngtk-application-prefer-dark-theme=" + value + "\n");
    ASSERT_TRUE(file.commit());
}
