#include "presentation/screens/production/history/production_history_grid.h"

#include "core/design/app_semantic_colors.h"
#include "core/design/app_theme.h"
#include "domain/production/production_labels.h"
#include "presentation/screens/production/history/production_history_texts.h"
#include "presentation/utils/shell_colors.h"
#include "presentation/widgets/common/app_icons.h"
#include "presentation/widgets/common/extent_grid_layout.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

using namespace production_history;

namespace {

QColor toneColor(StatusTone tone, const QWidget* widget) {
    switch (tone) {
        case StatusTone::success:
            return look::success(widget);
        case StatusTone::warning:
            return look::warning(widget);
        case StatusTone::error:
            return look::error(widget);
        case StatusTone::muted:
            break;
    }
    return look::muted(widget);
}

QLabel* line(const QString& text, const QString& style, QWidget* parent, const char* name = nullptr) {
    auto* label = new QLabel(text, parent);
    label->setStyleSheet(style);
    label->setTextFormat(Qt::PlainText);
    if (name) label->setObjectName(QLatin1String(name));
    return label;
}

// A one-line label that cuts its text with an ellipsis at whatever width it gets.
class ElidedLabel : public QLabel {
public:
    ElidedLabel(QString text, QWidget* parent) : QLabel(parent), _full(std::move(text)) {
        setTextFormat(Qt::PlainText);
        setMinimumWidth(40);
        setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        setToolTip(_full);
    }
    QString fullText() const { return _full; }

protected:
    void resizeEvent(QResizeEvent* event) override {
        QLabel::resizeEvent(event);
        setText(fontMetrics().elidedText(_full, Qt::ElideRight, width()));
    }

private:
    QString _full;
};

}  // namespace

ProductionHistoryCard::ProductionHistoryCard(const ProductionOrderWithItems& order, bool even,
                                             const production_orders::ProductNames& names, const Clock& clock,
                                             OrderTapped onTap, QWidget* parent)
    : SurfacePanel(14, parent), _order(order), _even(even), _onTap(std::move(onTap)) {
    setObjectName(QStringLiteral("productionHistoryCard"));
    setCursor(Qt::PointingHandCursor);
    setFixedHeight(kHeight);
    if (even)
        setFill([](const AppTheme& theme) { return AppSemanticColorsX::semanticColors(theme).cardSurface; });
    else
        setFill([](const AppTheme& theme) { return theme.screenBackground; });
    setBorder([](const AppTheme& theme) { return AppSemanticColorsX::semanticColors(theme).border; });
    const ProductionOrder& row = order.order;
    const QString muted = QStringLiteral("color: %1; font-size: 12px;").arg(look::muted(this).name());

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 12, 16, 12);
    column->setSpacing(6);
    auto* top = new QHBoxLayout;
    top->setSpacing(8);
    auto* massType = new ElidedLabel(massTypeDisplayName(row.massTypeId), this);
    massType->setObjectName(QStringLiteral("historyCardMassType"));
    massType->setStyleSheet(QStringLiteral("font-size: 15px; font-weight: 700;"));
    top->addWidget(massType, 1);
    top->addWidget(line(formatProductionDateLabel(row.createdAt, clock), muted, this, "historyCardDate"));
    column->addLayout(top);

    // The middle lines share what is left and are cut at the card's edge.
    auto* middle = new QWidget(this);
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
    const QString more = moreItemsText(order);
    if (!more.isEmpty())
        lines->addWidget(line(more, muted + QStringLiteral(" font-style: italic;"), middle, "historyCardMore"));
    auto* figures = new QHBoxLayout;
    figures->setSpacing(12);
    figures->addWidget(line(calculatedText(row), muted, middle, "historyCardCalculated"));
    figures->addWidget(
        line(recommendedText(row),
             QStringLiteral("color: %1; font-size: 12px; font-weight: 600;").arg(look::primary(this).name()), middle,
             "historyCardRecommended"));
    figures->addStretch(1);
    lines->addSpacing(4);
    lines->addLayout(figures);
    const QString notes = notesText(row);
    if (!notes.isEmpty()) {
        auto* note = new ElidedLabel(notes, middle);
        note->setObjectName(QStringLiteral("historyCardNotes"));
        note->setStyleSheet(muted + QStringLiteral(" font-style: italic;"));
        lines->addWidget(note);
    }
    lines->addStretch(1);
    column->addWidget(middle, 1);

    const HistoryStatus status = historyStatus(row);
    const QColor color = toneColor(status.tone, this);
    auto* statusRow = new QHBoxLayout;
    statusRow->setSpacing(6);
    auto* icon = new QLabel(this);
    icon->setObjectName(QStringLiteral("historyCardStatusIcon"));
    icon->setProperty("iconName", status.icon);
    icon->setPixmap(AppIcons::pixmap(status.icon, color, 18, devicePixelRatioF()));
    statusRow->addWidget(icon);
    statusRow->addWidget(line(status.text,
                              QStringLiteral("color: %1; font-size: 13px; font-weight: 600;").arg(color.name()), this,
                              "historyCardStatus"));
    statusRow->addStretch(1);
    column->addLayout(statusRow);
}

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
    grid->setCellHeight(ProductionHistoryCard::kHeight);
    for (std::size_t i = 0; i < orders.size(); ++i)
        grid->addWidget(new ProductionHistoryCard(orders[i], i % 2 == 0, names, clock, onTap, this));
}

QList<ProductionHistoryCard*> ProductionHistoryGrid::cards() const {
    return findChildren<ProductionHistoryCard*>(QString(), Qt::FindDirectChildrenOnly);
}

#include "moc_production_history_grid.cpp"
