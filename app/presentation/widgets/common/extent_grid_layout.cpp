/*
 * Arranges items in a grid of equal cells whose column count comes from the available width. One
 * routine, arrange(), both measures and places: heightForWidth() runs it without moving anything
 * and setGeometry() runs it to position the items. Hidden widgets take up no cell.
 */
#include "presentation/widgets/common/extent_grid_layout.h"

#include <QWidget>
#include <cmath>

ExtentGridLayout::ExtentGridLayout(int maxCellWidth, int gap, QWidget* parent)
    : QLayout(parent), _maxCellWidth(maxCellWidth), _gap(gap) {
    setContentsMargins(0, 0, 0, 0);
}

// A layout owns its items, so they are deleted here; the widgets they wrap belong to their parent
// widget.
ExtentGridLayout::~ExtentGridLayout() {
    while (QLayoutItem* item = takeAt(0)) delete item;
}

// Height and aspect ratio exclude each other, so each setter clears the other's value.
void ExtentGridLayout::setCellHeight(int height) {
    _cellHeight = height;
    _aspectRatio = 0;
    invalidate();
}

void ExtentGridLayout::setAspectRatio(double ratio) {
    _aspectRatio = ratio;
    _cellHeight = 0;
    invalidate();
}

void ExtentGridLayout::setColumnRule(std::function<int(int width)> rule) {
    _columnRule = std::move(rule);
    invalidate();
}

void ExtentGridLayout::addItem(QLayoutItem* item) { _items.append(item); }

QLayoutItem* ExtentGridLayout::takeAt(int index) {
    if (index < 0 || index >= _items.size()) return nullptr;
    return _items.takeAt(index);
}

int ExtentGridLayout::columnsFor(int width) const {
    if (width <= 0) return 1;
    if (_columnRule) return std::max(1, _columnRule(width));
    // Rounding up keeps cells within the maximum. With maximum 200, gap 10 and width 500, 510 /
    // 210 is about 2.4 and gives 3 columns; cellWidthFor() then yields (500 - 20) / 3 = 160, where
    // two columns would have needed 245.
    return std::max(1, int(std::ceil(double(width + _gap) / double(_maxCellWidth + _gap))));
}

int ExtentGridLayout::cellWidthFor(int width) const {
    const int columns = columnsFor(width);
    return std::max(1, (width - (columns - 1) * _gap) / columns);
}

int ExtentGridLayout::cellHeightFor(int cellWidth) const {
    if (_aspectRatio > 0) return int(std::round(cellWidth / _aspectRatio));
    return _cellHeight;
}

// isHidden() is true only for widgets hidden themselves, so items still count while the page
// around them is not yet shown.
int ExtentGridLayout::shownCount() const {
    int shown = 0;
    for (const QLayoutItem* item : _items)
        if (!item->widget() || !item->widget()->isHidden()) ++shown;
    return shown;
}

// Only a modest width is demanded, so the page can shrink; the real height comes from
// heightForWidth().
QSize ExtentGridLayout::minimumSize() const {
    const QMargins margins = contentsMargins();
    const int width = std::min(_maxCellWidth, 160);
    return QSize(width + margins.left() + margins.right(), margins.top() + margins.bottom());
}

void ExtentGridLayout::setGeometry(const QRect& rect) {
    QLayout::setGeometry(rect);
    arrange(rect, true);
}

int ExtentGridLayout::arrange(const QRect& rect, bool place) const {
    const QRect area = rect.marginsRemoved(contentsMargins());
    const QMargins margins = contentsMargins();
    const int shown = shownCount();
    if (shown == 0) return margins.top() + margins.bottom();
    const int columns = columnsFor(area.width());
    const int cellWidth = cellWidthFor(area.width());
    const int cellHeight = cellHeightFor(cellWidth);
    int index = 0;
    for (QLayoutItem* item : _items) {
        if (item->widget() && item->widget()->isHidden()) continue;
        if (place) {
            // Position follows the index among shown items: with 3 columns, index 4 lands in
            // column 1 of row 1.
            const int x = area.x() + (index % columns) * (cellWidth + _gap);
            const int y = area.y() + (index / columns) * (cellHeight + _gap);
            item->setGeometry(QRect(x, y, cellWidth, cellHeight));
        }
        ++index;
    }
    // Division rounded up: 7 items in 3 columns give (7 + 2) / 3 = 3 rows.
    const int rows = (shown + columns - 1) / columns;
    return rows * cellHeight + (rows - 1) * _gap + margins.top() + margins.bottom();
}
