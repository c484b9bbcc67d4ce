#pragma once
class QWidget;
class SystemThemeSource;

// Makes the window's title bar dark or light after the system's choice; an
// unknown choice changes nothing. The state is kept in the window's
// "darkTitleBar" property; on X11 the window manager is told through the
// _GTK_THEME_VARIANT property.
void applyTitleBarTheme(QWidget* window, const SystemThemeSource& source);
