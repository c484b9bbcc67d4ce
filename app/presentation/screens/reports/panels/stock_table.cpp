/*
 * Fills a read-only table once, in the constructor, from the stock rows it is given; it keeps no
 * reference to them, so new data needs a new table. The state cell carries its text in the display
 * role and the low-stock flag in the user role, and the delegate set on that column reads both to
 * draw the pill. The table's height is fixed from the row count, which is why it can do without a
 * vertical scroll bar. The table's own colours are read at construction, the pill's at each paint.
 */
#include "presentation/screens/reports/panels/stock_table.h"

#include "core/design/app_theme.h"
#include "core/design/theme_controller.h"
#include "presentation/screens/reports/panels/report_table_exports.h"

#include <QApplication>
#include <QHeaderView>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>
#include <QScroller>
#include <QStyledItemDelegate>

namespace {

// Has to match the place of "Estado" in the headers and of the state text in `cells`: the delegate
// and the user-role flag are both attached by this index.
constexpr int kStateColumn = 5;
// Used for the row sections and again for the table's total height; the two have to agree, or rows
// would be cut off or leave a gap.
constexpr int kRowHeight = 40;

// "Bajo stock" or "OK" as a rounded pill in its colour.
class StatePillDelegate final : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // The colour comes from the flag in the user role and not from the text, so the wording can
    // change without touching the delegate.
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        const AppSemanticColors colors = AppSemanticColorsX::semanticColors();
        const bool low = index.data(Qt::UserRole).toBool();
        const QColor tone = low ? colors.warning : colors.success;
        const QString text = index.data(Qt::DisplayRole).toString();
        // The cell as every other one (its row line included), without its
        // text: the pill takes the text's place.
        QStyleOptionViewItem cell(option);
        // initStyleOption() copies the text from the model into the option, so the text can only
        // be cleared after it.
        initStyleOption(&cell, index);
        cell.text.clear();
        QStyle* style = option.widget ? option.widget->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &cell, painter, option.widget);
        // The view uses the same painter for the other cells, so the hint, font and pen set here
        // are undone by the restore() below.
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        QFont font = option.font;
        font.setPixelSize(11);
        font.setBold(true);
        // The 20 is 10 pixels of room at each end of the text. The pill is 22 high, so a corner
        // radius of 11 makes its ends half circles.
        const double width = QFontMetricsF(font).horizontalAdvance(text) + 20;
        const QRectF pill(option.rect.left() + 8, option.rect.center().y() - 11, width, 22);
        QPainterPath shape;
        shape.addRoundedRect(pill, 11, 11);
        painter->fillPath(shape, withOpacity(tone, 0.14));
        painter->setFont(font);
        painter->setPen(tone);
        painter->drawText(pill, Qt::AlignCenter, text);
        painter->restore();
    }
};

}  // namespace

StockTable::StockTable(const std::vector<InventoryStockItemModel>& items, QWidget* parent)
    : QTableWidget(int(items.size()), 6, parent) {
    setObjectName(QStringLiteral("stockTable"));
    const AppSemanticColors colors = AppSemanticColorsX::semanticColors();
    setHorizontalHeaderLabels({QStringLiteral("Producto"), QStringLiteral("Categoría"), QStringLiteral("Stock"),
                               QStringLiteral("Costo"), QStringLiteral("Valor"), QStringLiteral("Estado")});
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(kRowHeight);
    horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    horizontalHeader()->setStretchLastSection(true);
    horizontalHeader()->setMinimumSectionSize(90);
    horizontalHeader()->setHighlightSections(false);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::NoSelection);
    setFocusPolicy(Qt::NoFocus);
    setShowGrid(false);
    // All rows fit in the fixed height set at the end, so there is nothing to scroll vertically.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    // The view does not take ownership of a delegate; the table as its parent is what deletes it.
    setItemDelegateForColumn(kStateColumn, new StatePillDelegate(this));
    // Colours are written with their alpha (HexArgb), since the plain name() would drop it and
    // make translucent ones opaque. The bottom border of the items stands in for the grid switched
    // off above.
    setStyleSheet(QStringLiteral("QTableWidget { background: %1; border: 1px solid %2; border-radius: 10px; } "
                                 "QTableWidget::item { border-bottom: 1px solid %2; padding: 0 8px; } "
                                 "QHeaderView::section { background: %3; border: none; border-bottom: 1px solid %2; "
                                 "padding: 8px; font-weight: 600; }")
                      .arg(colors.cardSurface.name(QColor::HexArgb), colors.border.name(QColor::HexArgb),
                           colors.subtleFill.name(QColor::HexArgb)));
    for (int row = 0; row < int(items.size()); ++row) {
        const InventoryStockItemModel& item = items[std::size_t(row)];
        // A missing cost counts as zero, so both cost and value read "0.00". With a cost of 12.5
        // and a stock of 4 the cells read "12.50" and "50.00".
        const double cost = item.cost.value_or(0.0);
        const QStringList cells{item.productName,
                                item.categoryName.value_or(QStringLiteral("—")),
                                plainCount(item.stock),
                                shownAmount(cost),
                                shownAmount(cost * double(item.stock)),
                                item.isLowStock ? QStringLiteral("Bajo stock") : QStringLiteral("OK")};
        for (int column = 0; column < cells.size(); ++column) {
            auto* cell = new QTableWidgetItem(cells[column]);
            // Stock, cost and value are the numeric columns, aligned right so that their digits
            // line up.
            if (column >= 2 && column <= 4) cell->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            if (column == kStateColumn) cell->setData(Qt::UserRole, item.isLowStock);
            setItem(row, column, cell);
        }
    }
    // The gestures go on the viewport because that is the widget of a scroll area that receives
    // the mouse and touch events.
    QScroller::grabGesture(viewport(), QScroller::LeftMouseButtonGesture);
    QScroller::grabGesture(viewport(), QScroller::TouchGesture);
    // As tall as the rows and the header (and the sideways scroll bar).
    const int height = horizontalHeader()->sizeHint().height() + int(items.size()) * kRowHeight + 2 +
                       horizontalScrollBar()->sizeHint().height();
    // The 2 covers the one-pixel border above and below. Ten rows take 402 pixels, plus the header
    // and the sideways scroll bar, whose height is reserved even when it is not showing.
    setFixedHeight(height);
}

#include "moc_stock_table.cpp"
