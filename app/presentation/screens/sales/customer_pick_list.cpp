/*
 * Feeds a flat list of customers to a view and paints its rows. The model holds the customers, the
 * selected row and a flag for one extra trailing row; the delegate reads them back through the
 * custom roles and does not touch the model's members. The selection is the model's own number,
 * apart from Qt's selection model, and changes through setSelected().
 */
#include "presentation/screens/sales/customer_pick_list.h"

#include "core/design/app_theme.h"
#include "presentation/utils/shell_colors.h"
#include "presentation/widgets/common/app_icons.h"

#include <QPainter>

// _selected is left alone, so a caller that passes a shorter list has to set a valid row
// afterwards.
void CustomerPickModel::setCustomers(std::vector<CustomerModel> customers, bool more) {
    beginResetModel();
    _customers = std::move(customers);
    _more = more;
    endResetModel();
}

void CustomerPickModel::setSelected(int row) {
    if (row == _selected) return;
    const int before = _selected;
    _selected = row;
    // The old row may no longer exist. With row 8 selected and the list cut to 3 customers,
    // setSelected(0) repaints row 0 and emits nothing for row 8.
    if (before >= 0 && before < rowCount()) emit dataChanged(index(before), index(before));
    if (row >= 0 && row < rowCount()) emit dataChanged(index(row), index(row));
}

// A list has no children, hence 0 for a valid parent. With 50 customers and more to come the count
// is 51.
int CustomerPickModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(_customers.size()) + (_more ? 1 : 0);
}

// An empty e-mail or phone counts as missing and falls through to the next choice.
QString CustomerPickModel::contactOf(const CustomerModel& customer) {
    if (customer.email && !customer.email->isEmpty()) return *customer.email;
    if (customer.phone && !customer.phone->isEmpty()) return *customer.phone;
    return QStringLiteral("Sin contacto");
}

QVariant CustomerPickModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount()) return {};
    // The row equal to the customer count passes the range check just when _more is set. It has no
    // customer behind it, so it must return before _customers is indexed.
    const bool more = index.row() == int(_customers.size());
    if (role == kMoreRole) return more;
    if (more) return {};
    const CustomerModel& customer = _customers[std::size_t(index.row())];
    if (role == Qt::DisplayRole) return customer.name;
    if (role == kContactRole) return contactOf(customer);
    if (role == kSelectedRole) return index.row() == _selected;
    return {};
}

QSize CustomerPickDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const {
    return {option.rect.width(), CustomerPickModel::kRowHeight};
}

void CustomerPickDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                 const QModelIndex& index) const {
    if (index.data(CustomerPickModel::kMoreRole).toBool()) return;  // the view shows an indicator there
    const QWidget* widget = option.widget;
    const AppSemanticColors semantic = AppSemanticColorsX::semanticColors();
    const QColor primary = look::primary(widget);
    const bool selected = index.data(CustomerPickModel::kSelectedRole).toBool();
    const qreal dpr = painter->device()->devicePixelRatioF();
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    // The inset of 4 px makes a card 68 px high in a 76 px row and leaves 8 px between neighbours.
    const QRect row = option.rect.adjusted(4, 4, -4, -4);
    if (selected) {
        painter->setPen(QPen(primary, 1.5));
        painter->setBrush(look::withOpacity(primary, 0.12));
        // Half of the 1.5 px pen, so the outline stays inside the card.
        painter->drawRoundedRect(QRectF(row).adjusted(0.75, 0.75, -0.75, -0.75), 12, 12);
    }

    const QRect avatar(row.left() + 12, row.center().y() - 20, 40, 40);
    painter->setPen(Qt::NoPen);
    painter->setBrush(selected ? primary : semantic.subtleFill);
    painter->drawEllipse(avatar);
    painter->drawPixmap(
        avatar.adjusted(9, 9, -9, -9),
        AppIcons::pixmap(QStringLiteral("person"), selected ? look::onPrimary(widget) : semantic.muted, 22, dpr));

    const int left = avatar.right() + 14;
    // A selected row gives up 44 px for the return symbol, which starts 34 px from the edge; that
    // leaves about 10 px between text and symbol.
    const int right = row.right() - (selected ? 44 : 12);
    QFont name = option.font;
    name.setPixelSize(15);
    name.setBold(selected);
    name.setWeight(selected ? QFont::Bold : QFont::Medium);
    painter->setFont(name);
    painter->setPen(selected ? primary : look::onSurface(widget));
    const QFontMetrics nameMetrics(name);
    const QRect nameBox(left, row.center().y() - nameMetrics.height() - 1, right - left, nameMetrics.height());
    painter->drawText(nameBox, Qt::AlignLeft | Qt::AlignVCenter,
                      nameMetrics.elidedText(index.data().toString(), Qt::ElideRight, nameBox.width()));

    QFont small = option.font;
    small.setPixelSize(13);
    painter->setFont(small);
    painter->setPen(semantic.muted);
    const QFontMetrics smallMetrics(small);
    const QRect contactBox(left, row.center().y() + 2, right - left, smallMetrics.height());
    painter->drawText(contactBox, Qt::AlignLeft | Qt::AlignVCenter,
                      smallMetrics.elidedText(index.data(CustomerPickModel::kContactRole).toString(), Qt::ElideRight,
                                              contactBox.width()));

    if (selected)
        painter->drawPixmap(QRect(row.right() - 34, row.center().y() - 11, 22, 22),
                            AppIcons::pixmap(QStringLiteral("keyboard_return"), primary, 22, dpr));
    // The view uses one painter for its rows, so pen, brush and font must not leak into the next.
    painter->restore();
}

#include "moc_customer_pick_list.cpp"
