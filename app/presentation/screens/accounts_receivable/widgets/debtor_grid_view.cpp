/*
 * Shows a list of debtors as cards and emits the clicked one's Debtor. The model holds the rows
 * and one flag for the whole list, active, which decides colours, icon and the amount shown. The
 * view sizes the cells from its viewport and tracks the hovered row, and the delegate asks both
 * back while painting. One shared animation ties hover to painting: a new hovered row restarts it,
 * each tick repaints the viewport, and the delegate reads the scale for its row.
 */
#include "presentation/screens/accounts_receivable/widgets/debtor_grid_view.h"

#include "core/design/app_radius.h"
#include "core/design/app_theme.h"
#include "core/format/format_helper.h"
#include "presentation/utils/shell_colors.h"
#include "presentation/widgets/common/app_icons.h"

#include "presentation/widgets/common/card_grid.h"

#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QVariantAnimation>
#include <algorithm>

namespace {

constexpr int kPadding = 16;
constexpr int kAvatar = 48;
constexpr int kBadgeHeight = 22;
// Must stay above 1.0: the delegate recognises a hovered card by a scale greater than that.
constexpr qreal kHoverScale = 1.03;

}  // namespace

// The reset makes the view drop its old indexes, and the modelReset handler clears the hovered
// row, which could otherwise end up on another debtor or past the end.
void DebtorGridModel::setDebtors(std::vector<Debtor> debtors, bool active) {
    beginResetModel();
    _debtors = std::move(debtors);
    _active = active;
    endResetModel();
}

int DebtorGridModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(_debtors.size()); }

// The bounds check covers only this path; the delegate and the click handler read the Debtor
// through debtorAt, which expects a valid row.
QVariant DebtorGridModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount()) return {};
    const Debtor& debtor = _debtors[std::size_t(index.row())];
    if (role == Qt::DisplayRole) return debtor.name;
    if (role == Qt::UserRole) return debtor.customerId;
    return {};
}

DebtorGridView::DebtorGridView(QWidget* parent) : QListView(parent) {
    setObjectName(QStringLiteral("debtorGrid"));
    _model = new DebtorGridModel(this);
    setModel(_model);
    setItemDelegate(new DebtorCardDelegate(this));
    setUpCardGrid(this);
    viewport()->setCursor(Qt::PointingHandCursor);
    // One animation is enough because at most one row is hovered. A card that is left does not
    // shrink gradually: scaleOf no longer matches it and gives 1.0 at once.
    _grow = new QVariantAnimation(this);
    _grow->setDuration(200);
    _grow->setStartValue(1.0);
    _grow->setEndValue(kHoverScale);
    connect(_grow, &QVariantAnimation::valueChanged, viewport(), [this] { viewport()->update(); });
    connect(_model, &QAbstractItemModel::modelReset, this, [this] { setHovered(-1); });
    layoutGrid();
}

int DebtorGridView::columns() const { return DebtorGrouping::columnsFor(viewport()->width()); }

QString DebtorGridView::badgeText(int invoiceCount) {
    return invoiceCount == 1 ? QStringLiteral("1 factura") : QStringLiteral("%1 facturas").arg(invoiceCount);
}

// For an inactive list the amount is forced to 0, whatever debtor.amount holds.
QString DebtorGridView::debtText(const Debtor& debtor, bool active) {
    return QStringLiteral("Deuda: ") + FormatHelper::plainAmount(active ? debtor.amount : 0.0, QStringLiteral("₡"));
}

// " maría" gives "M"; a name of nothing but spaces gives "?".
QString DebtorGridView::initialOf(const QString& name) {
    const QString trimmed = name.trimmed();
    return trimmed.isEmpty() ? QStringLiteral("?") : trimmed.left(1).toUpper();
}

// The second test keeps row -1, an invalid index, from matching the "nothing hovered" value.
qreal DebtorGridView::scaleOf(int row) const {
    return row == _hovered && _hovered >= 0 ? _grow->currentValue().toReal() : 1.0;
}

bool DebtorGridView::viewportEvent(QEvent* event) {
    switch (event->type()) {
        case QEvent::Resize:
            layoutGrid();
            break;
        case QEvent::MouseMove: {
            const QModelIndex index = indexAt(static_cast<QMouseEvent*>(event)->position().toPoint());
            // indexAt answers for the whole cell, gap included, so the card's own rectangle is
            // tested as well; the pointer between two cards hovers neither.
            const bool onCard = index.isValid() &&
                                cardRect(index.row()).contains(static_cast<QMouseEvent*>(event)->position().toPoint());
            setHovered(onCard ? index.row() : -1);
            break;
        }
        case QEvent::Leave:
            setHovered(-1);
            break;
        default:
            break;
    }
    return QListView::viewportEvent(event);
}

// The early return keeps movements inside one card from restarting the growth. The explicit update
// is needed when leaving a card, as the stopped animation sends no further tick to repaint it.
void DebtorGridView::setHovered(int row) {
    if (row == _hovered) return;
    _hovered = row;
    _grow->stop();
    if (row >= 0) _grow->start();
    viewport()->update();
}

// The height follows from the card, not from the cell. With 1000 px and 4 columns the cell is 250,
// the card 234 wide and int(187.2) = 187 high, so the grid step is 250 x 203. The lower limits
// keep the sizes positive before the viewport has a real width.
void DebtorGridView::layoutGrid() {
    const int width = std::max(viewport()->width(), 2);
    const int cell = std::max(1, width / DebtorGrouping::columnsFor(width));
    const int cardWidth = std::max(1, cell - kSpacing);
    const QSize grid(cell, int(qreal(cardWidth) / 1.25) + kSpacing);
    // Setting the grid size makes the list arrange its items again, so an unchanged size is
    // skipped.
    if (gridSize() != grid) setGridSize(grid);
}

// In viewport coordinates, so it moves with scrolling. The inset must stay the same as in the
// delegate's paint, or clicks and hover would miss the drawn card.
QRect DebtorGridView::cardRect(int row) const {
    const int half = kSpacing / 2;
    return visualRect(_model->index(row)).adjusted(half, half, -half, -half);
}

// A left release on a card is used up here; releases in the gaps or with other buttons go on to
// QListView. The emitted reference points into the model's vector and is good only until the next
// setDebtors.
void DebtorGridView::mouseReleaseEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    const QModelIndex index = indexAt(at);
    if (event->button() == Qt::LeftButton && index.isValid() && cardRect(index.row()).contains(at)) {
        event->accept();
        emit debtorPressed(_model->debtorAt(index.row()));
        return;
    }
    QListView::mouseReleaseEvent(event);
}

DebtorCardDelegate::DebtorCardDelegate(DebtorGridView* grid) : QStyledItemDelegate(grid), _grid(grid) {}

// The item fills its whole grid cell; paint takes the gap off again.
QSize DebtorCardDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const { return _grid->gridSize(); }

void DebtorCardDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    const QWidget* widget = option.widget;
    const AppSemanticColors semantic = AppSemanticColorsX::semanticColors();
    const DebtorGridModel* model = _grid->debtors();
    const Debtor& debtor = model->debtorAt(index.row());
    const bool active = model->active();
    const int half = DebtorGridView::kSpacing / 2;
    const QRect card = option.rect.adjusted(half, half, -half, -half);
    const qreal scale = _grid->scaleOf(index.row());
    const bool hovered = scale > 1.0;
    const qreal dpr = painter->device()->devicePixelRatioF();
    const QColor tone = active ? look::warning(widget) : look::success(widget);
    const QColor primary = look::primary(widget);

    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    // Scaling around the card's centre makes it grow evenly on all sides. A 234 px card reaches
    // about 241, some 3.5 px per side, which fits in its 8 px half of the gap.
    painter->translate(QPointF(card.center()));
    painter->scale(scale, scale);
    painter->translate(-QPointF(card.center()));
    if (hovered) {
        painter->setPen(Qt::NoPen);
        painter->setBrush(look::withOpacity(Qt::black, 0.06));
        painter->drawRoundedRect(QRectF(card).translated(0, 4), AppRadius::brCard(), AppRadius::brCard());
    }
    painter->setPen(QPen(hovered ? look::withOpacity(primary, 0.6) : semantic.border, hovered ? 1.5 : 1.0));
    painter->setBrush(semantic.cardSurface);
    // The half-pixel inset puts a 1 px border on pixel centres, so antialiasing does not smear it
    // over two rows.
    painter->drawRoundedRect(QRectF(card).adjusted(0.5, 0.5, -0.5, -0.5), AppRadius::brCard(), AppRadius::brCard());

    const int inner = card.width() - 2 * kPadding;
    int y = card.top() + kPadding;
    const QRect avatar(card.left() + kPadding, y, kAvatar, kAvatar);
    painter->setPen(Qt::NoPen);
    painter->setBrush(look::withOpacity(primary, 0.12));
    painter->drawEllipse(avatar);
    QFont initial = option.font;
    initial.setPixelSize(20);
    initial.setBold(true);
    painter->setFont(initial);
    painter->setPen(primary);
    painter->drawText(avatar, Qt::AlignCenter, DebtorGridView::initialOf(debtor.name));

    QFont badgeFont = option.font;
    badgeFont.setPixelSize(12);
    badgeFont.setWeight(QFont::DemiBold);
    const QString badge = DebtorGridView::badgeText(debtor.invoiceCount);
    const int badgeWidth = QFontMetrics(badgeFont).horizontalAdvance(badge) + 20;
    // QRect::right() is left + width - 1, hence the + 1 that leaves exactly kPadding at the right
    // edge.
    const QRect badgeBox(card.right() - kPadding - badgeWidth + 1, y + (kAvatar - kBadgeHeight) / 2, badgeWidth,
                         kBadgeHeight);
    painter->setPen(Qt::NoPen);
    painter->setBrush(look::withOpacity(tone, 0.15));
    painter->drawRoundedRect(badgeBox, kBadgeHeight / 2, kBadgeHeight / 2);
    painter->setFont(badgeFont);
    painter->setPen(tone);
    painter->drawText(badgeBox, Qt::AlignCenter, badge);

    // The name and the debt sit at the card's foot.
    QFont nameFont = option.font;
    nameFont.setPixelSize(16);
    nameFont.setBold(true);
    QFont debtFont = option.font;
    debtFont.setPixelSize(14);
    debtFont.setWeight(QFont::DemiBold);
    const int nameHeight = QFontMetrics(nameFont).height();
    const int debtHeight = std::max(20, QFontMetrics(debtFont).height());
    // Measured up from the card's bottom, but at least 8 below the avatar when the card is low.
    // For a card at top 0, 187 high, with both texts 20 high: 186 - 16 - 20 - 6 - 20 = 124,
    // against 63 + 8 = 71, so 124 wins.
    y = std::max(avatar.bottom() + 8, card.bottom() - kPadding - debtHeight - 6 - nameHeight);
    painter->setFont(nameFont);
    painter->setPen(look::onSurface(widget));
    painter->drawText(QRect(card.left() + kPadding, y, inner, nameHeight), Qt::AlignLeft | Qt::AlignVCenter,
                      QFontMetrics(nameFont).elidedText(debtor.name, Qt::ElideRight, inner));
    y += nameHeight + 6;

    const QColor debtColour = active ? look::error(widget) : look::success(widget);
    const QString icon = active ? QStringLiteral("money_off") : QStringLiteral("check_circle");
    painter->drawPixmap(QRect(card.left() + kPadding, y + (debtHeight - 18) / 2, 18, 18),
                        AppIcons::pixmap(icon, debtColour, 18, dpr));
    painter->setFont(debtFont);
    painter->setPen(debtColour);
    // 24 is the 18 px icon plus a 6 px gap.
    painter->drawText(QRect(card.left() + kPadding + 24, y, inner - 24, debtHeight), Qt::AlignLeft | Qt::AlignVCenter,
                      DebtorGridView::debtText(debtor, active));
    painter->restore();
}

#include "moc_debtor_grid_view.cpp"
