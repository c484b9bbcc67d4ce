/*
 * Places a fixed set of tiles in a grid and moves them between one and two columns as the width
 * changes. The constructor adopts the tiles and places them once; after that each resize calls
 * place, which touches the grid only when the column count differs.
 */
#include "presentation/screens/production/calibration/two_column_list.h"

#include <QGridLayout>
#include <QResizeEvent>

int TwoColumnList::columnsFor(int width, int tiles) {
    return width >= kTwoColumnsFrom && tiles >= kTwoColumnsFromTiles ? 2 : 1;
}

TwoColumnList::TwoColumnList(std::vector<QWidget*> tiles, QWidget* parent)
    : TwoColumnList(std::move(tiles), Rule{}, parent) {}

TwoColumnList::TwoColumnList(std::vector<QWidget*> tiles, Rule rule, QWidget* parent)
    : QWidget(parent), _tiles(std::move(tiles)), _rule(rule), _grid(new QGridLayout(this)) {
    _grid->setContentsMargins(0, 0, 0, 0);
    _grid->setHorizontalSpacing(_rule.spacing);
    _grid->setVerticalSpacing(_rule.spacing);
    for (QWidget* tile : _tiles) tile->setParent(this);
    place(width());
}

int TwoColumnList::widestTile() const {
    int widest = 0;
    for (const QWidget* tile : _tiles) widest = qMax(widest, tile->minimumSizeHint().width());
    return widest;
}

QSize TwoColumnList::minimumSizeHint() const {
    QSize size = QWidget::minimumSizeHint();
    size.setWidth(widestTile());
    return size;
}

void TwoColumnList::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    place(event->size().width());
}

// With fromWidth 0, a widest tile of 200 and spacing 10, two columns start at 410 px. Tile 3 then
// lands in row 1, column 1. Going back to one column resets the second stretch, or the empty
// column would keep half the width.
void TwoColumnList::place(int width) {
    const int from = _rule.fromWidth > 0 ? _rule.fromWidth : 2 * widestTile() + _rule.spacing;
    const int columns = width >= from && int(_tiles.size()) >= _rule.fromTiles ? 2 : 1;
    if (columns == _columns) return;
    _columns = columns;
    for (QWidget* tile : _tiles) _grid->removeWidget(tile);
    for (int i = 0; i < int(_tiles.size()); ++i) _grid->addWidget(_tiles[std::size_t(i)], i / columns, i % columns);
    for (int c = 0; c < 2; ++c) _grid->setColumnStretch(c, c < columns ? 1 : 0);
}
