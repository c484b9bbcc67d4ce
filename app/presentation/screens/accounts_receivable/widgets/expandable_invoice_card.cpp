/*
 * Shows one invoice as a card with a fold-out list of its products. The constructor builds
 * everything, including the hidden details block, and leaves the closed look to setExpanded.
 * Opening the card subscribes it to the notifier that holds this invoice's items; showItems then
 * rebuilds the lines from the notifier's current state, at once and again on each change. The pay
 * button hands the card's own invoice and customer name to the payment dialog.
 */
#include "presentation/screens/accounts_receivable/widgets/expandable_invoice_card.h"

#include "core/design/app_theme.h"
#include "core/design/app_tone.h"
#include "core/format/date_patterns.h"
#include "core/format/format_helper.h"
#include "core/format/locale_format.h"
#include "presentation/overlays/dialog_host.h"
#include "presentation/providers/sales/sales_providers.h"
#include "presentation/screens/accounts_receivable/invoice_payment_dialog.h"
#include "presentation/utils/shell_colors.h"
#include "presentation/widgets/common/app_icons.h"
#include "presentation/widgets/common/async_state_view.h"
#include "presentation/widgets/common/busy_indicator.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayoutItem>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString kColonSign = QStringLiteral("₡");

QLabel* label(const QString& text, const QString& style, QWidget* parent) {
    auto* created = new QLabel(text, parent);
    created->setStyleSheet(style);
    return created;
}

QLabel* label(const QString& text, AppTone tone, const QString& style, QWidget* parent) {
    QLabel* created = label(text, style, parent);
    setAppTone(created, tone);
    return created;
}

// Called once for the empty face and once for the list, since a widget can have only one parent.
QLabel* itemsHeading(QWidget* parent) {
    return label(QStringLiteral("Detalle de productos:"), QStringLiteral("font-weight: 700; font-size: 13px;"), parent);
}

}  // namespace

ExpandableInvoiceCard::ExpandableInvoiceCard(const AccountsReceivableScreenDeps& deps, InvoiceModel invoice,
                                             QString customerName, QWidget* parent)
    : SurfacePanel(14, parent), _deps(deps), _invoice(std::move(invoice)), _customerName(std::move(customerName)) {
    // The parameters have been moved into the members by now, so the body reads _invoice, not
    // invoice.
    setObjectName(QStringLiteral("invoiceCard_%1").arg(_invoice.id));
    setShadow(Shadow::card);
    setBorder([](const AppTheme& theme) { return theme.card.borderColor; });
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 14, 16, 12);
    column->setSpacing(8);

    auto* top = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    left->setSpacing(2);
    left->addWidget(label(QStringLiteral("Factura #%1").arg(_invoice.id),
                          QStringLiteral("font-weight: 700; font-size: 15px;"), this));
    left->addWidget(
        label(LocaleFormat::date(_invoice.date, DatePatterns::kDayTime12), QStringLiteral("font-size: 13px;"), this));
    left->addWidget(label(QStringLiteral("Total original: ") + FormatHelper::plainAmount(_invoice.total, kColonSign),
                          AppTone::muted, QStringLiteral("font-size: 13px;"), this));
    top->addLayout(left, 1);
    auto* right = new QVBoxLayout;
    right->setSpacing(2);
    right->addWidget(label(QStringLiteral("Saldo actual"), AppTone::muted, QStringLiteral("font-size: 12px;"), this), 0,
                     Qt::AlignRight);
    // Set only here, from the invoice given to the constructor; showing a changed balance takes a
    // new card.
    QLabel* balance = label(FormatHelper::plainAmount(_invoice.balance, kColonSign), AppTone::error,
                            QStringLiteral("font-weight: 700; font-size: 17px;"), this);
    balance->setObjectName(QStringLiteral("invoiceCardBalance"));
    right->addWidget(balance, 0, Qt::AlignRight);
    top->addLayout(right);
    column->addLayout(top);

    _details = new QWidget(this);
    auto* detailsColumn = new QVBoxLayout(_details);
    detailsColumn->setContentsMargins(0, 0, 0, 0);
    detailsColumn->setSpacing(6);
    auto* divider = new QFrame(_details);
    divider->setFrameShape(QFrame::HLine);
    setAppTone(divider, AppTone::border);
    detailsColumn->addWidget(divider);
    auto* loading = new QWidget(_details);
    auto* loadingColumn = new QVBoxLayout(loading);
    loadingColumn->setContentsMargins(0, 0, 0, 0);
    loadingColumn->addWidget(new BusyIndicator(24, loading), 0, Qt::AlignCenter);
    QLabel* failed = label({}, AppTone::error, {}, _details);
    failed->setObjectName(QStringLiteral("invoiceCardItemsError"));
    failed->setWordWrap(true);
    auto* empty = new QWidget(_details);
    auto* emptyColumn = new QVBoxLayout(empty);
    emptyColumn->setContentsMargins(0, 0, 0, 0);
    emptyColumn->setSpacing(4);
    emptyColumn->addWidget(itemsHeading(empty));
    QLabel* none = label(QStringLiteral("No hay productos."), AppTone::muted, {}, empty);
    none->setObjectName(QStringLiteral("invoiceCardNoItems"));
    emptyColumn->addWidget(none);
    _items = new QWidget(_details);
    _itemsColumn = new QVBoxLayout(_items);
    _itemsColumn->setContentsMargins(0, 0, 0, 0);
    _itemsColumn->setSpacing(4);
    // The heading must remain the first entry of this layout: showItems clears everything from
    // index 1 on.
    _itemsColumn->addWidget(itemsHeading(_items));
    // The four faces for the item state: spinner, error text, the "no products" block and the
    // lines. showItems tells the view which state to follow.
    _itemsState = new AsyncStateView(
        {.loading = loading, .errorText = failed, .empty = empty, .data = _items, .sizeToShownFace = true}, _details);
    detailsColumn->addWidget(_itemsState);
    _details->hide();
    column->addWidget(_details);

    auto* actions = new QHBoxLayout;
    _toggle = new QPushButton(this);
    _toggle->setObjectName(QStringLiteral("invoiceCardToggle"));
    _toggle->setCursor(Qt::PointingHandCursor);
    _toggle->setFlat(true);
    _toggle->setStyleSheet(QStringLiteral("QPushButton { color: %1; border: none; font-weight: 600; padding: 6px; }")
                               .arg(look::primary(this).name()));
    connect(_toggle, &QPushButton::clicked, this, [this] { setExpanded(!_expanded); });
    actions->addWidget(_toggle);
    actions->addStretch();
    auto* pay = new QPushButton(AppIcons::icon(QStringLiteral("payments"), Qt::white), QStringLiteral("ABONAR"), this);
    pay->setObjectName(QStringLiteral("invoiceCardPay"));
    pay->setCursor(Qt::PointingHandCursor);
    pay->setMinimumHeight(36);
    pay->setStyleSheet(QStringLiteral("QPushButton { color: white; background: %1; border: none; border-radius: 10px; "
                                      "padding: 0 16px; font-weight: 700; }")
                           .arg(look::success(this).name()));
    connect(pay, &QPushButton::clicked, this, &ExpandableInvoiceCard::pressPay);
    actions->addWidget(pay);
    column->addLayout(actions);
    // Has to come last, as it uses _toggle and _details. It gives the button its first text and
    // icon.
    setExpanded(false);
}

// Switches button, border, shadow and details together. Collapsing keeps the subscription, so the
// hidden lines still follow changes.
void ExpandableInvoiceCard::setExpanded(bool expanded) {
    _expanded = expanded;
    _toggle->setText(expanded ? QStringLiteral("Ocultar detalle") : QStringLiteral("Ver detalle"));
    _toggle->setIcon(AppIcons::icon(expanded ? QStringLiteral("visibility_off") : QStringLiteral("visibility"),
                                    look::primary(this)));
    if (expanded) {
        setBorder([](const AppTheme& theme) { return theme.colorScheme.primary; }, 1.5);
        setShadow(Shadow::elevated);
        auto& items = _deps.invoiceItems->of(_invoice.id);
        // Drops the connection of an earlier opening first. Without this each reopening would add
        // another one, and a single change would rebuild the lines several times.
        disconnect(&items, nullptr, this, nullptr);
        connect(&items, &NotifierBase::changed, this, &ExpandableInvoiceCard::showItems);
        // The signal reports only later changes, so the state already there has to be shown by
        // hand.
        showItems();
    } else {
        setBorder([](const AppTheme& theme) { return theme.card.borderColor; });
        setShadow(Shadow::card);
    }
    _details->setVisible(expanded);
}

// Removes the old lines before looking at the state, so none are left behind when the items are
// being loaded again or have failed.
void ExpandableInvoiceCard::showItems() {
    // The heading stays; the lines are built anew.
    while (QLayoutItem* item = _itemsColumn->takeAt(1)) {
        // takeAt gives up only the layout's entry; the line widget is still a child of _items and
        // needs its own deletion. That is deferred to the event loop because this can run inside a
        // signal.
        if (QWidget* widget = item->widget()) widget->deleteLater();
        delete item;
    }
    const std::vector<InvoiceItemWithProduct>* items =
        _itemsState->follow(_deps.invoiceItems->of(_invoice.id).state(), QStringLiteral("Error al cargar: "));
    // Null means there is no list to build from, as while loading or after an error.
    if (!items) return;
    for (const InvoiceItemWithProduct& item : *items) {
        auto* line = new QWidget(_items);
        line->setObjectName(QStringLiteral("invoiceCardItem"));
        auto* row = new QHBoxLayout(line);
        row->setContentsMargins(0, 0, 0, 0);
        // The quantity is filled in first and the name last, so a "%1" inside a product name stays
        // as it is instead of being replaced by the next arg. Three units give "3 x Café".
        row->addWidget(label(QStringLiteral("%1 x %2").arg(item.quantity).arg(item.productName),
                             QStringLiteral("font-size: 13px;"), line),
                       1);
        row->addWidget(
            label(FormatHelper::plainAmount(item.total, kColonSign), QStringLiteral("font-size: 13px;"), line));
        _itemsColumn->addWidget(line);
    }
    // Called once the lines are in place; an empty list selects the "no products" face instead.
    _itemsState->showData(items->empty());
}

// A click beside the dialog does not close it, so a half-typed payment is not lost that way. The
// dialog takes the invoice by value and thus works with the balance this card was built with. Its
// result is not awaited here.
void ExpandableInvoiceCard::pressPay() {
    DialogOptions options;
    options.barrierDismissible = false;
    DialogHost::openOver(
        this, [this] { return new InvoicePaymentDialog(_deps, _invoice, _customerName); }, options);
}

#include "moc_expandable_invoice_card.cpp"
