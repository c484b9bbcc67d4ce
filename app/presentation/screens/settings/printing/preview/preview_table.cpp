/*
 * Lays out rows of labels whose column widths follow shares, and paints bands and lines behind
 * them. Each row has its own horizontal layout, so columns line up because applyShares gives the
 * rows the same stretches. setColumnVisible updates the shared _shown flags and then the existing
 * rows, while addRow reads those flags for new ones. paintEvent works from the current geometry of
 * the rows that are not hidden.
 */
#include "presentation/screens/settings/printing/preview/preview_table.h"

#include "presentation/screens/settings/printing/preview/preview_parts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>

namespace print_preview {

namespace {
const QColor kBand(0xEE, 0xEE, 0xEE);
const QColor kTableLine(0xCC, 0xCC, 0xCC);
}  // namespace

PreviewTable::PreviewTable(std::vector<Column> columns, Lines lines, bool positionalShares, QWidget* parent)
    : QWidget(parent),
      _columns(std::move(columns)),
      _shown(_columns.size(), true),
      _lines(lines),
      _positional(positionalShares) {
    auto* layout = new QVBoxLayout(this);
    // The one-pixel margin and spacing leave gaps between the rows where paintEvent draws its
    // lines.
    layout->setContentsMargins(1, 1, 1, 1);
    layout->setSpacing(1);
}

// Needs at least one font and no more texts than columns, or the checked at() calls throw. Missing
// fonts repeat the last one given; missing alignments fall back to the column's own.
std::vector<QLabel*> PreviewTable::addRow(const QString& objectName, const QStringList& texts,
                                          const std::vector<QFont>& fonts, bool title,
                                          const std::vector<Qt::Alignment>& alignments) {
    Row row;
    row.title = title;
    row.widget = new QWidget(this);
    row.widget->setObjectName(objectName);
    auto* layout = new QHBoxLayout(row.widget);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    for (qsizetype i = 0; i < texts.size(); ++i) {
        const auto column = static_cast<size_t>(i);
        QLabel* cell = label(row.widget, "previewCell", texts[i], fonts.at(std::min(column, fonts.size() - 1)));
        // Replaces the placeholder name with row name and index, such as "a4DetailLineCell0".
        cell->setObjectName(QStringLiteral("%1Cell%2").arg(objectName).arg(i));
        const Qt::Alignment alignment = column < alignments.size() ? alignments[column] : _columns.at(column).alignment;
        cell->setAlignment(alignment | Qt::AlignVCenter);
        cell->setContentsMargins(8, 6, 8, 6);
        // Ignoring the text's own width leaves the stretches to set the cell width; otherwise a
        // long product name would shift the columns of its row.
        cell->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        cell->setVisible(_shown.at(column));
        layout->addWidget(cell);
        row.cells.push_back(cell);
    }
    static_cast<QVBoxLayout*>(this->layout())->addWidget(row.widget);
    applyShares(row);
    _rows.push_back(row);
    return row.cells;
}

void PreviewTable::setColumnVisible(int column, bool visible) {
    const auto index = static_cast<size_t>(column);
    // The checked access also rejects a negative column, which becomes a huge index after the
    // cast.
    if (_shown.at(index) == visible) return;
    _shown[index] = visible;
    for (const Row& row : _rows) {
        row.cells.at(index)->setVisible(visible);
        applyShares(row);
    }
    update();
}

// With shares 4, 1.5, 2, 2 and the second column hidden, positional mode gives 4, 1.5, 2, while
// the other mode keeps each column's own share and gives 4, 2, 2.
std::vector<double> PreviewTable::shownShares() const {
    std::vector<double> shares;
    size_t position = 0;
    for (size_t i = 0; i < _columns.size(); ++i) {
        if (!_shown[i]) continue;
        shares.push_back(_columns[_positional ? position : i].share);
        ++position;
    }
    return shares;
}

void PreviewTable::applyShares(const Row& row) {
    auto* layout = static_cast<QHBoxLayout*>(row.widget->layout());
    const std::vector<double> shares = shownShares();
    size_t position = 0;
    for (size_t i = 0; i < row.cells.size(); ++i) {
        // Stretches are integers, so shares are scaled by 100: 1.5 becomes 150. A hidden cell gets
        // 0 and does not advance the position.
        const int stretch = _shown[i] ? qRound(shares.at(position++) * 100) : 0;
        layout->setStretch(static_cast<int>(i), stretch);
    }
}

void PreviewTable::paintEvent(QPaintEvent*) {
    if (_lines == Lines::none) return;
    QPainter painter(this);
    // isHidden reports an explicit hide, so rows still count as shown when only a parent is not on
    // screen yet.
    std::vector<const Row*> shown;
    for (const Row& row : _rows)
        if (!row.widget->isHidden()) shown.push_back(&row);
    for (const Row* row : shown)
        if (row->title) painter.fillRect(row->widget->geometry(), kBand);
    painter.setPen(QPen(kTableLine, 1));
    for (const Row* row : shown) {
        const QRect r = row->widget->geometry();
        // QRect's bottom is the last pixel inside the row, so adding 1 puts the line in the gap
        // below it.
        painter.drawLine(0, r.bottom() + 1, width() - 1, r.bottom() + 1);
    }
    if (_lines != Lines::grid || shown.empty()) return;
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    const Row* first = shown.front();
    std::vector<const QLabel*> cells;
    for (const QLabel* cell : first->cells)
        if (!cell->isHidden()) cells.push_back(cell);
    // Stops before the last shown cell, whose right edge is the outer frame. The first shown row
    // sets the positions for the full height, which works because rows share their stretches.
    for (size_t i = 0; i + 1 < cells.size(); ++i) {
        const int x = first->widget->x() + cells[i]->geometry().right() + 1;
        painter.drawLine(x, 0, x, height() - 1);
    }
}

}  // namespace print_preview
