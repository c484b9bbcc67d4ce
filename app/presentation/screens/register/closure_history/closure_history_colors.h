/*
 * Maps the two tone enums of the closure views onto the app's theme roles, and a role onto a
 * colour. toneColor picks the appTone overload that fits its argument, so both enums share one
 * path to a colour. That colour belongs to the theme in force at the call and does not follow a
 * later change.
 */
#pragma once
// The theme roles and colours of the closure history's tones.

#include "core/design/app_theme.h"
#include "core/design/app_tone.h"
#include "core/design/theme_controller.h"
#include "presentation/screens/register/closure_history/closure_history_view.h"
#include "presentation/screens/register/closure_history/previous_closure_rules.h"

class QWidget;

inline AppTone appTone(ClosureHistoryView::Tone tone) {
    switch (tone) {
        case ClosureHistoryView::Tone::error:
            return AppTone::error;
        case ClosureHistoryView::Tone::warning:
            return AppTone::warning;
        case ClosureHistoryView::Tone::success:
            break;
    }
    return AppTone::success;
}

inline AppTone appTone(PreviousClosureRules::Tone tone) {
    switch (tone) {
        case PreviousClosureRules::Tone::error:
            return AppTone::error;
        case PreviousClosureRules::Tone::warning:
            return AppTone::warning;
        case PreviousClosureRules::Tone::success:
            return AppTone::success;
        case PreviousClosureRules::Tone::normal:
            break;
    }
    // Reached by normal through its break: ordinary text colour, where the overload above ends in
    // success.
    return AppTone::onSurface;
}

// For what a style sheet cannot colour: icons, tinted backgrounds.
template <typename Tone>
QColor toneColor(Tone tone, const QWidget*) {
    return appToneColor(ThemeController::inForce(), appTone(tone));
}
