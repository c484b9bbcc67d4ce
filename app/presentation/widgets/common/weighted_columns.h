#pragma once
// Shares a table's viewport width among its columns by weight, never below a
// minimum width (the table scrolls sideways instead); the last column takes
// what rounding leaves.

#include <span>

class QTableView;

void layoutWeightedColumns(QTableView* view, std::span<const int> weights, int minimumWidth);
