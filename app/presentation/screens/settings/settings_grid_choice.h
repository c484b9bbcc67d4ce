#pragma once
// How many columns the settings tiles take in the area they have, and how
// big each tile is: among the column counts whose rows all get room, the one
// whose tiles have the largest smaller side.

#include <QSizeF>

struct SettingsGridChoice {
    static constexpr double kMargin = 8;
    static constexpr double kMinTileHeight = 58;
    static constexpr double kMinTileWidth = 140;

    int columns = 3;
    double tileWidth = 0;
    double tileHeight = kMinTileHeight;
    double gap = 12;
    bool fits = false;  // false: the grid scrolls

    bool compact() const { return tileHeight < 170 || tileWidth < 170; }
    bool dense() const { return tileHeight < 100; }
};

// `available` is the grid's whole area, margins included.
SettingsGridChoice chooseSettingsGrid(QSizeF available, int tiles);
