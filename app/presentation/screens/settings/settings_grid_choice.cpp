/*
 * Tries two to six columns, skips those with tiles that are too narrow, and keeps the best score.
 */
#include "presentation/screens/settings/settings_grid_choice.h"

#include <algorithm>

SettingsGridChoice chooseSettingsGrid(QSizeF available, int tiles) {
    const double width = available.width() - 2 * SettingsGridChoice::kMargin;
    const double height = available.height() - 2 * SettingsGridChoice::kMargin;
    SettingsGridChoice best;
    best.gap = width >= 700 ? 18 : 12;
    double bestScore = -1;
    for (int k = 2; k <= 6; ++k) {
        const int rows = (tiles + k - 1) / k;
        const double w = (width - (k - 1) * best.gap) / k;
        if (w < SettingsGridChoice::kMinTileWidth) continue;
        const double room = rows > 0 ? (height - (rows - 1) * best.gap) / rows : height;
        const double h = std::min(std::max(room, SettingsGridChoice::kMinTileHeight), 1.05 * w);
        const bool fits = room >= SettingsGridChoice::kMinTileHeight;
        // Rows that do not fit score 58, so any fitting count wins. For 11 tiles in 816 × 616,
        // three columns score 1136.5, four 1186.5 and five 1145.6: four win. Ties keep fewer
        // columns.
        const double score = std::min(w, h) + (fits ? 1000 : 0);
        if (score > bestScore) {
            bestScore = score;
            best.columns = k;
            best.tileWidth = w;
            best.tileHeight = h;
            best.fits = fits;
        }
    }
    return best;
}
