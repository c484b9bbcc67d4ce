/*
 * Turns weights into pixel widths in one pass over the columns.
 */
#include "presentation/widgets/common/weighted_columns.h"

#include <QTableView>
#include <algorithm>
#include <numeric>

void layoutWeightedColumns(QTableView* view, std::span<const int> weights, int minimumWidth, int fixedLast) {
    const int available = std::max(minimumWidth, view->viewport()->width()) - fixedLast;
    const int total = std::accumulate(weights.begin(), weights.end(), 0);
    if (total <= 0) return;
    const int count = int(weights.size());
    int used = 0;
    for (int c = 0; c < count; ++c) {
        // Division rounds down, so the last column takes the rest: 100 pixels at weights 1, 1, 1
        // become 33, 33 and 34.
        const int width = c == count - 1 ? available - used : available * weights[c] / total;
        view->setColumnWidth(c, width);
        used += width;
    }
    if (fixedLast > 0) view->setColumnWidth(count, fixedLast);
}
