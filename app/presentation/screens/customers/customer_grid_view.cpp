/*
 * Draws customers as cards in a grid whose column count follows the width. The edit and delete
 * buttons are not widgets: the delegate paints them and the view's mouse handler tests clicks
 * against the same static rectangle functions, so what is seen and what reacts stay together. The
 * model passes name, type and id to the delegate through roles, while the grid supplies the cell
 * size and the permissions.
 */
#include "presentation/screens/customers/customer_grid_view.h"

#include "core/design/app_radius.h"
#include "core/design/app_theme.h"
#include "presentation/utils/shell_colors.h"
#include "presentation/widgets/common/app_icons.h"

#include "presentation/widgets/common/card_grid.h"

#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTextLayout>
#include <algorithm>

namespace {

constexpr int kPadding = 14;
constexpr int kAvatar = 44;
constexpr int kNameSize = 15;
constexpr int kTypeHeight = 20;

// At most two lines of `text` in `width`, the second cut with an ellipsis.
QStringList twoLines(const QString& text, const QFont& font, int width) {
    QTextLayout layout(text, font);
    QTextOption wrap;
    wrap.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(wrap);
    layout.beginLayout();
    QStringList lines;
    while (lines.size() < 2) {
        QTextLine line = layout.createLine();
        if (!line.isValid()) break;
        line.setLineWidth(width);
        if (lines.size() == 1) {
            // Takes all the remaining text, not just what the layout would fit on this line, so
            // that eliding notices when there is more.
            lines << QFontMetrics(font).elidedText(text.mid(line.textStart()), Qt::ElideRight, width);
            break;
        }
        lines << text.mid(line.textStart(), line.textLength()).trimmed();
    }
    layout.endLayout();
    return lines;
}

QFont nameFont(const QFont& base) {
    QFont font = base;
    font.setPixelSize(kNameSize);
    font.setBold(true);
    return font;
}

}  // namespace

void CustomerGridModel::setCustomers(std::vector<CustomerModel> customers) {
    // The reset makes views drop their old indexes and read all rows again.
    beginResetModel();
    _customers = std::move(customers);
    endResetModel();
}

int CustomerGridModel::rowCount(const QModelIndex& parent) const {
    // The list is flat: an item has no children, so a valid parent has no rows.
    return parent.isValid() ? 0 : int(_customers.size());
}

QVariant CustomerGridModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount()) return {};
    const CustomerModel& customer = _customers[std::size_t(index.row())];
    if (role == Qt::DisplayRole) return customer.name;
    // The delegate's paint reads the type and the id by these same role numbers, so both places
    // have to change together.
    if (role == Qt::UserRole) return customer.customerType;
    if (role == Qt::UserRole + 1) return customer.id;
    return {};
}

CustomerGridView::CustomerGridView(std::function<bool()> mayEdit, std::function<bool()> mayDelete, QWidget* parent)
    : QListView(parent), _mayEdit(std::move(mayEdit)), _mayDelete(std::move(mayDelete)) {
    setObjectName(QStringLiteral("customerGrid"));
    _model = new CustomerGridModel(this);
    setModel(_model);
    setItemDelegate(new CustomerCardDelegate(this));
    setUpCardGrid(this);
    layoutGrid();
}

// Rounding down keeps a column at least kColumnWidth wide, except where the minimum of 2 applies;
// beyond 6 columns the cards grow wider instead.
int CustomerGridView::columnsFor(int availableWidth) { return std::clamp(availableWidth / kColumnWidth, 2, 6); }

int CustomerGridView::columns() const { return columnsFor(viewport()->width()); }

// The customer with id 1 gets no buttons. The delegate's paint makes the same test on the id role
// with its own literal, so the two must agree or clicks would hit buttons nobody sees.
bool CustomerGridView::hasButtons(const CustomerModel& customer) { return customer.id != 1; }

bool CustomerGridView::viewportEvent(QEvent* event) {
    // The columns follow the width the cards really have.
    if (event->type() == QEvent::Resize) layoutGrid();
    return QListView::viewportEvent(event);
}

void CustomerGridView::layoutGrid() {
    // A viewport without width yet still gives both of the minimum two columns one pixel.
    const int width = std::max(viewport()->width(), 2);
    // The remainder stays unused: 1000 pixels in 3 columns make cells of 333 and leave 1 over.
    const int cell = std::max(1, width / columnsFor(width));
    const QSize grid(cell, kCardHeight + kSpacing);
    // Setting the grid size makes the view lay out again, so an unchanged cell, as when only the
    // height changes, is left alone.
    if (gridSize() != grid) setGridSize(grid);
}

QRect CustomerGridView::cardIn(const QRect& cell) {
    // Neighbouring cards each give up half, which adds up to the spacing between them; the outer
    // edge gets only one half.
    const int half = kSpacing / 2;
    return cell.adjusted(half, half, -half, -half);
}

QRect CustomerGridView::editIn(const QRect& card) {
    // QRect::bottom() is the last row inside the card, hence the + 1: exactly kPadding rows stay
    // free below the button.
    const int y = card.bottom() - kPadding - kButton + 1;
    return QRect(card.center().x() - kButton - 6, y, kButton, kButton);
}

// Edit ends 6 pixels left of the card's middle and delete starts 6 right of it, a gap of 12.
QRect CustomerGridView::deleteIn(const QRect& card) { return editIn(card).translated(kButton + 12, 0); }

// These three are in viewport coordinates, so a result holds only until the next scroll or layout.
QRect CustomerGridView::cardRect(int row) const { return cardIn(visualRect(_model->index(row))); }
QRect CustomerGridView::editRect(int row) const { return editIn(cardRect(row)); }
QRect CustomerGridView::deleteRect(int row) const { return deleteIn(cardRect(row)); }

void CustomerGridView::mouseReleaseEvent(QMouseEvent* event) {
    const QModelIndex index = indexAt(event->position().toPoint());
    if (event->button() == Qt::LeftButton && index.isValid()) {
        // A copy, so the signal's argument stays valid even if a receiver replaces the model's
        // customers while handling it.
        const CustomerModel customer = _model->customerAt(index.row());
        const QRect card = cardIn(visualRect(index));
        const QPoint at = event->position().toPoint();
        // A hit on a button returns before the base class sees the release, so it does not count
        // as a click on the card too.
        if (hasButtons(customer) && editIn(card).contains(at)) {
            event->accept();
            emit editPressed(customer);
            return;
        }
        if (hasButtons(customer) && deleteIn(card).contains(at)) {
            event->accept();
            emit deletePressed(customer);
            return;
        }
    }
    QListView::mouseReleaseEvent(event);
}

CustomerCardDelegate::CustomerCardDelegate(CustomerGridView* grid) : QStyledItemDelegate(grid), _grid(grid) {}

QSize CustomerCardDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const {
    // Asks for the whole cell; cardIn then cuts the gap between the cards out of it.
    return _grid->gridSize();
}

void CustomerCardDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                 const QModelIndex& index) const {
    const QWidget* widget = option.widget;
    const AppSemanticColors semantic = AppSemanticColorsX::semanticColors();
    const QRect card = CustomerGridView::cardIn(option.rect);
    const qreal dpr = painter->device()->devicePixelRatioF();
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(QPen(semantic.border, 1));
    painter->setBrush(semantic.cardSurface);
    // The half pixel inset puts the 1 pixel pen on whole pixels; on the edge itself antialiasing
    // would smear it over two.
    painter->drawRoundedRect(QRectF(card).adjusted(0.5, 0.5, -0.5, -0.5), AppRadius::brCard(), AppRadius::brCard());

    const QColor primary = look::primary(widget);
    const bool buttons = index.data(Qt::UserRole + 1).toLongLong() != 1;
    const QFont name = nameFont(option.font);
    const int textWidth = card.width() - 2 * kPadding;
    const QStringList lines = twoLines(index.data().toString(), name, textWidth);
    const int lineHeight = QFontMetrics(name).height();
    // The buttons sit at the card's foot; a card without them centres its text.
    const int block = kAvatar + 8 + int(lines.size()) * lineHeight + 6 + kTypeHeight;
    int y = card.top() + (buttons ? kPadding : std::max(kPadding, (card.height() - block) / 2));

    const QRect avatar(card.center().x() - kAvatar / 2, y, kAvatar, kAvatar);
    painter->setPen(Qt::NoPen);
    painter->setBrush(look::withOpacity(primary, 0.12));
    painter->drawEllipse(avatar);
    // The inset of 10 leaves 24 of the avatar's 44 pixels, the icon's own size, so it is not
    // scaled.
    painter->drawPixmap(avatar.adjusted(10, 10, -10, -10),
                        AppIcons::pixmap(QStringLiteral("person"), primary, 24, dpr));
    y += kAvatar + 8;

    painter->setFont(name);
    painter->setPen(look::onSurface(widget));
    for (const QString& line : lines) {
        painter->drawText(QRect(card.left() + kPadding, y, textWidth, lineHeight), Qt::AlignHCenter | Qt::AlignVCenter,
                          line);
        y += lineHeight;
    }
    y += 6;

    QFont small = option.font;
    small.setPixelSize(11);
    small.setWeight(QFont::DemiBold);
    painter->setFont(small);
    const QString type =
        QFontMetrics(small).elidedText(index.data(Qt::UserRole).toString(), Qt::ElideRight, textWidth - 16);
    const int typeWidth = QFontMetrics(small).horizontalAdvance(type) + 16;
    const QRect pill(card.center().x() - typeWidth / 2, y, typeWidth, kTypeHeight);
    painter->setPen(Qt::NoPen);
    painter->setBrush(semantic.subtleFill);
    painter->drawRoundedRect(pill, kTypeHeight / 2, kTypeHeight / 2);
    painter->setPen(semantic.muted);
    painter->drawText(pill, Qt::AlignCenter, type);

    if (buttons) {
        auto button = [&](const QRect& box, const QString& icon, const QColor& color) {
            painter->setPen(Qt::NoPen);
            painter->setBrush(look::withOpacity(color, 0.12));
            painter->drawEllipse(box);
            painter->drawPixmap(box.adjusted(8, 8, -8, -8), AppIcons::pixmap(icon, color, 20, dpr));
        };
        // A missing permission changes only icon and colour. mouseReleaseEvent emits the press
        // either way, so the signal's receiver decides what follows.
        const bool mayEdit = _grid->mayEdit();
        const bool mayDelete = _grid->mayDelete();
        button(CustomerGridView::editIn(card), mayEdit ? QStringLiteral("edit") : QStringLiteral("lock"),
               mayEdit ? primary : semantic.muted);
        button(CustomerGridView::deleteIn(card), mayDelete ? QStringLiteral("delete") : QStringLiteral("lock"),
               mayDelete ? look::error(widget) : semantic.muted);
    }
    // Undoes pen, brush, font and render hint, since the view paints its other items with the same
    // painter.
    painter->restore();
}

#include "moc_customer_grid_view.cpp"
