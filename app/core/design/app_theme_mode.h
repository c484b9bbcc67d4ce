#pragma once
// Light or dark, and which of the two the application follows.

#include <QString>

enum class AppBrightness { light, dark };

enum class AppThemeMode { light, dark, system };

// The stored mode text: exactly "dark" or "system"; anything else is light.
AppThemeMode themeModeFromText(const QString& text);
