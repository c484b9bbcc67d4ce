#pragma once
// Shares a table's viewport width among its columns by weight, never below a
// minimum width (the table scrolls sideways instead); the last weighted
// column takes what rounding leaves. A `fixedLast` width gives one more
// column after them exactly that width, at the right edge.

#include <span>

class QTableView;

void layoutWeightedColumns(QTableView* view, std::span<const int> weights, int minimumWidth, int fixedLast = 0);
