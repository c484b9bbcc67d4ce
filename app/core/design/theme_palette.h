#pragma once
// The application palette of a theme, for the widgets the style sheet does
// not reach and for those that paint with palette roles.

#include <QPalette>

struct AppTheme;

QPalette themePalette(const AppTheme& theme);
