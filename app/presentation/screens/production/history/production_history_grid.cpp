/*
 * Draws each order as a fixed-height card and lays the cards out in a grid. A card has three
 * parts: mass type and date at the top, a middle block that gives way when space is short, and the
 * status at the bottom. Its texts are worked out once in the constructor from the order, the
 * product names and the clock, so a change in any of them needs a new card. A tap travels from the
 * card's mouse release to the handler that was given to the grid.
 */
#include "presentation/screens/production/history/production_history_grid.h"

#include "core/design/app_semantic_colors.h"
#include "core/design/app_theme.h"
#include "core/design/app_tone.h"
#include "core/design/theme_controller.h"
#include "domain/production/production_labels.h"
#include "presentation/screens/production/history/production_history_texts.h"
#include "presentation/widgets/common/app_icons.h"
#include "presentation/widgets/common/extent_grid_layout.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

using namespace production_history;

namespace {

// There is no default case, so a compiler that checks switches can point out a tone added later.
// Muted leaves the switch and shares the final return.
AppTone roleOf(StatusTone tone) {
    switch (tone) {
        case StatusTone::success:
            return AppTone::success;
        case StatusTone::warning:
            return AppTone::warning;
        case StatusTone::error:
            return AppTone::error;
        case StatusTone::muted:
            break;
    }
    return AppTone::muted;
}

// Plain text keeps names and notes that contain markup characters from being read as rich text.
// Without a name the label gets no object name.
QLabel* line(const QString& text, AppTone tone, const QString& style, QWidget* parent, const char* name = nullptr) {
    auto* label = new QLabel(text, parent);
    setAppTone(label, tone);
    label->setStyleSheet(style);
    label->setTextFormat(Qt::PlainText);
    if (name) label->setObjectName(QLatin1String(name));
    return label;
}

// A one-line label that cuts its text with an ellipsis at whatever width it gets.
class ElidedLabel : public QLabel {
public:
    // The label starts without text; the first resize fills it in. The whole text stays available
    // as the tooltip.
    ElidedLabel(QString text, QWidget* parent) : QLabel(parent), _full(std::move(text)) {
        setTextFormat(Qt::PlainText);
        setMinimumWidth(40);
        // With the width ignored, the text's length has no say in the layout. Otherwise each cut
        // would change the size hint and could set off another resize.
        setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        setToolTip(_full);
    }
    QString fullText() const { return _full; }

protected:
    void resizeEvent(QResizeEvent* event) override {
        QLabel::resizeEvent(event);
        // Cut from the full text and not from the one on show, so a label that grows gets its lost
        // characters back.
        setText(fontMetrics().elidedText(_full, Qt::ElideRight, width()));
    }

private:
    QString _full;
};

}  // namespace

// The names and the clock are used only while building and are not kept, so the caller may pass a
// temporary for the names. The order and the tap handler are kept as copies.
ProductionHistoryCard::ProductionHistoryCard(const ProductionOrderWithItems& order, bool even,
                                             const production_orders::ProductNames& names, const Clock& clock,
                                             OrderTapped onTap, QWidget* parent)
    : SurfacePanel(14, parent), _order(order), _even(even), _onTap(std::move(onTap)) {
    setObjectName(QStringLiteral("productionHistoryCard"));
    setCursor(Qt::PointingHandCursor);
    setFixedHeight(kHeight);
    // The fill is given as a function of the theme and not as a fixed colour. Even cards use the
    // card surface, odd ones the screen background.
    if (even)
        setFill([](const AppTheme& theme) { return AppSemanticColorsX::semanticColors(theme).cardSurface; });
    else
        setFill([](const AppTheme& theme) { return theme.screenBackground; });
    setBorder([](const AppTheme& theme) { return AppSemanticColorsX::semanticColors(theme).border; });
    const ProductionOrder& row = order.order;
    const QString small = QStringLiteral("font-size: 12px;");

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 12, 16, 12);
    column->setSpacing(6);
    auto* top = new QHBoxLayout;
    top->setSpacing(8);
    auto* massType = new ElidedLabel(massTypeDisplayName(row.massTypeId), this);
    massType->setObjectName(QStringLiteral("historyCardMassType"));
    massType->setStyleSheet(QStringLiteral("font-size: 15px; font-weight: 700;"));
    top->addWidget(massType, 1);
    top->addWidget(
        line(formatProductionDateLabel(row.createdAt, clock), AppTone::muted, small, this, "historyCardDate"));
    column->addLayout(top);

    // The middle lines share what is left and are cut at the card's edge.
    auto* middle = new QWidget(this);
    // Ignoring the height hint lets this block shrink below its contents, so that long item lists
    // don't squeeze the date or the status. Of the card's 230, the margins take 24 and the two
    // gaps 12, which leaves at most 194 for the three parts.
    middle->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Ignored);
    auto* lines = new QVBoxLayout(middle);
    lines->setContentsMargins(0, 0, 0, 0);
    lines->setSpacing(2);
    for (const QString& text : itemLines(order, names)) {
        auto* item = new ElidedLabel(text, middle);
        item->setObjectName(QStringLiteral("historyCardItem"));
        item->setStyleSheet(QStringLiteral("font-size: 13px;"));
        lines->addWidget(item);
    }
    // Empty when there is nothing further to mention, and then no line is added.
    const QString more = moreItemsText(order);
    if (!more.isEmpty())
        lines->addWidget(
            line(more, AppTone::muted, small + QStringLiteral(" font-style: italic;"), middle, "historyCardMore"));
    auto* figures = new QHBoxLayout;
    figures->setSpacing(12);
    figures->addWidget(line(calculatedText(row), AppTone::muted, small, middle, "historyCardCalculated"));
    figures->addWidget(line(recommendedText(row), AppTone::primary,
                            QStringLiteral("font-size: 12px; font-weight: 600;"), middle, "historyCardRecommended"));
    figures->addStretch(1);
    lines->addSpacing(4);
    lines->addLayout(figures);
    const QString notes = notesText(row);
    if (!notes.isEmpty()) {
        auto* note = new ElidedLabel(notes, middle);
        note->setObjectName(QStringLiteral("historyCardNotes"));
        setAppTone(note, AppTone::muted);
        note->setStyleSheet(small + QStringLiteral(" font-style: italic;"));
        lines->addWidget(note);
    }
    // Takes up the spare height, so a card with few items keeps its lines together at the top.
    lines->addStretch(1);
    column->addWidget(middle, 1);

    const HistoryStatus status = historyStatus(row);
    const AppTone tone = roleOf(status.tone);
    const QColor color = appToneColor(ThemeController::inForce(), tone);
    auto* statusRow = new QHBoxLayout;
    statusRow->setSpacing(6);
    auto* icon = new QLabel(this);
    icon->setObjectName(QStringLiteral("historyCardStatusIcon"));
    // The pixmap can't tell which icon it shows, so the name is kept beside it as a property.
    icon->setProperty("iconName", status.icon);
    // Drawn for the screen's pixel ratio, so the 18-pixel icon stays sharp on scaled displays.
    icon->setPixmap(AppIcons::pixmap(status.icon, color, 18, devicePixelRatioF()));
    statusRow->addWidget(icon);
    statusRow->addWidget(
        line(status.text, tone, QStringLiteral("font-size: 13px; font-weight: 600;"), this, "historyCardStatus"));
    statusRow->addStretch(1);
    column->addLayout(statusRow);
}

// Acts on release, and only with the left button inside the card: pressing, dragging off and
// letting go opens nothing. A card without a handler ignores the tap.
void ProductionHistoryCard::mouseReleaseEvent(QMouseEvent* event) {
    SurfacePanel::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && _onTap) _onTap(_order);
}

ProductionHistoryGrid::ProductionHistoryGrid(const std::vector<ProductionOrderWithItems>& orders,
                                             const production_orders::ProductNames& names, const Clock& clock,
                                             OrderTapped onTap, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("productionHistoryGrid"));
    auto* grid = new ExtentGridLayout(420, 16, this);
    // The cell height is the card's own fixed height, so the two must stay equal.
    grid->setCellHeight(ProductionHistoryCard::kHeight);
    // Even and odd follow the position in the list, not the column: the first card is even, the
    // second odd, and so on.
    for (std::size_t i = 0; i < orders.size(); ++i)
        grid->addWidget(new ProductionHistoryCard(orders[i], i % 2 == 0, names, clock, onTap, this));
}

// Looks only at direct children, which is why the cards are created with the grid as parent.
QList<ProductionHistoryCard*> ProductionHistoryGrid::cards() const {
    return findChildren<ProductionHistoryCard*>(QString(), Qt::FindDirectChildrenOnly);
}

#include "moc_production_history_grid.cpp"
