#pragma once
// Corner radii, in logical pixels, the same on all four corners.
//
//   QStringLiteral("border-radius: %1px").arg(AppRadius::brCard())

struct AppRadius {
    static constexpr int brSm() { return 8; }         // chips, small badges
    static constexpr int brButtonSm() { return 10; }  // buttons
    static constexpr int brControl() { return 12; }   // input fields, tiles
    static constexpr int brCard() { return 16; }      // cards
    static constexpr int brSheet() { return 24; }     // dialogs, sheets
};
