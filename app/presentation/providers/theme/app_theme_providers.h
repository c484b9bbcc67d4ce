#pragma once
// The theme bundle the application root applies.

#include "core/providers/app_context.h"
#include "presentation/providers/theme/app_theme_notifier.h"

extern const Provider<AppThemeNotifier> appThemeProvider;
