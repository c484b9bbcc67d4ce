#pragma once
// The theme colours of the closure history's tones.

#include "presentation/screens/register/closure_history/closure_history_view.h"
#include "presentation/screens/register/closure_history/previous_closure_rules.h"
#include "presentation/utils/shell_colors.h"

inline QColor toneColor(ClosureHistoryView::Tone tone, const QWidget* widget) {
    switch (tone) {
        case ClosureHistoryView::Tone::error:
            return look::error(widget);
        case ClosureHistoryView::Tone::warning:
            return look::warning(widget);
        case ClosureHistoryView::Tone::success:
            break;
    }
    return look::success(widget);
}

inline QColor toneColor(PreviousClosureRules::Tone tone, const QWidget* widget) {
    switch (tone) {
        case PreviousClosureRules::Tone::error:
            return look::error(widget);
        case PreviousClosureRules::Tone::warning:
            return look::warning(widget);
        case PreviousClosureRules::Tone::success:
            return look::success(widget);
        case PreviousClosureRules::Tone::normal:
            break;
    }
    return look::onSurface(widget);
}
