#pragma once
// The colour roles a widget's text (or a divider's line) takes from the theme.
// A widget names its role; the application style sheet says what the role
// looks like, so the widget follows every new theme without a sheet of its own.
//
//   setAppTone(caption, AppTone::muted);        // QWidget[appTone="muted"] { color: ... }
//   appToneColor(theme, AppTone::error);        // the colour the role has in a theme
//
//   muted      secondary text, captions, hints, empty states
//   error      failures, amounts owed, destructive actions
//   success    done, valid, money coming in
//   warning    pending, edited, low stock
//   primary    links and highlighted values
//   secondary  the theme's second accent
//   onSurface  ordinary text where a parent set another colour
//   border     divider lines (translucent)

#include <QColor>

#include <array>

class QWidget;
struct AppTheme;

enum class AppTone { muted, error, success, warning, primary, secondary, onSurface, border };

struct AppToneName {
    const char* name;
    AppTone tone;
};
// Every role with the name the style sheet matches, in declaration order.
const std::array<AppToneName, 8>& appTones();

QColor appToneColor(const AppTheme& theme, AppTone tone);

// Sets the role's property and, on a widget already polished, polishes it
// again so that the new colour shows.
void setAppTone(QWidget* widget, AppTone tone);
// Takes the role away: the widget shows the colour its parents give it again.
void clearAppTone(QWidget* widget);
