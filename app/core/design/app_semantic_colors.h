#pragma once
// Six colours every screen needs that the colour scheme has no role for.
//
//   const AppSemanticColors c = AppSemanticColorsX::semanticColors();  // theme in force
//   painter.setPen(c.success);
//   (a widget's text takes its colour by role instead: setAppTone, app_tone.h)
//
//   success     money coming in, done, valid, granted
//   warning     pending, inactive, credit, under review, low stock
//   muted       secondary text, captions, hints, inactive icons
//   cardSurface cards, fields, dialogs, chips, outlined buttons
//   border      card borders, dividers, field and chip outlines (translucent)
//   subtleFill  faint fills: badges, placeholders, empty-state circles (translucent)

#include <QColor>

struct AppSemanticColors {
    QColor success;
    QColor warning;
    QColor muted;
    QColor cardSurface;
    QColor border;
    QColor subtleFill;

    static const AppSemanticColors& light();
    static const AppSemanticColors& dark();

    // Each colour moved linearly from this set's (t = 0) to the other's
    // (t = 1); this set unchanged when there is no other.
    AppSemanticColors lerp(const AppSemanticColors* other, double t) const;

    bool operator==(const AppSemanticColors&) const = default;
};
