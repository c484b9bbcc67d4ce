/*
 * Builds the sales header card and keeps it in step with four notifiers: next invoice number,
 * selected customer, last change and general settings. A change in one of them leads to `refresh`,
 * which rewrites all the labels from the current states. Choosing or resetting a customer only
 * sets the customer notifier and never touches the labels directly. Both actions hand the keyboard
 * focus back through the `restoreFocus` callback after a short wait, and both check first that the
 * header still exists.
 */
#include "presentation/screens/widgets/ventas/ventas_header.h"

#include "core/delay.h"
#include "core/providers/time_providers.h"
#include "presentation/overlays/toast.h"
#include "presentation/providers/sales/checkout_providers.h"
#include "presentation/providers/sales/sales_providers.h"
#include "presentation/providers/settings/general_settings_providers.h"
#include "presentation/screens/sales/select_customer_dialog.h"
#include "presentation/utils/currency_format.h"
#include "presentation/utils/shell_colors.h"
#include "presentation/widgets/common/app_icons.h"
#include "presentation/widgets/common/status_chip.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The pixmap is rendered for the parent's pixel ratio so that the icon stays sharp on scaled
// displays.
QLabel* iconLabel(const QString& icon, const QColor& colour, int size, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setPixmap(AppIcons::pixmap(icon, colour, size, parent->devicePixelRatioF()));
    return label;
}

}  // namespace

VentasHeader::VentasHeader(const VentasScreenDeps& deps, std::function<void()> restoreFocus, QWidget* parent)
    : QWidget(parent), _deps(deps), _restoreFocus(std::move(restoreFocus)) {
    setObjectName(QStringLiteral("ventasHeader"));
    // A plain QWidget subclass does not paint its style sheet background without this attribute.
    setAttribute(Qt::WA_StyledBackground);
    // The selector names this object, so the border and the fill do not spread to the labels and
    // buttons inside. `HexArgb` keeps the border colour's alpha, which the plain `name()` drops.
    setStyleSheet(QStringLiteral("#ventasHeader { background: %1; border: 1px solid %2; border-radius: 14px; }")
                      .arg(look::surface(this).name(), look::border(this).name(QColor::HexArgb)));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 12, 16, 12);
    column->setSpacing(10);

    auto* first = new QHBoxLayout;
    first->setSpacing(8);
    first->addWidget(iconLabel(QStringLiteral("receipt_long"), look::primary(this), 24, this));
    _invoice = new QLabel(this);
    _invoice->setObjectName(QStringLiteral("ventasInvoiceNumber"));
    _invoice->setStyleSheet(QStringLiteral("font-size: 20px; font-weight: 800;"));
    first->addWidget(_invoice);
    first->addStretch(1);
    _change = new QLabel(this);
    _change->setObjectName(QStringLiteral("ventasLastChange"));
    const QColor success = look::success(this);
    setChipLook(_change, {.ink = success, .fill = look::withOpacity(success, 0.12), .paddingY = 4});
    first->addWidget(_change);
    column->addLayout(first);

    auto* box = new QFrame(this);
    box->setObjectName(QStringLiteral("ventasCustomerBox"));
    box->setStyleSheet(QStringLiteral("#ventasCustomerBox { border: 1px solid %1; border-radius: 10px; }")
                           .arg(look::border(this).name(QColor::HexArgb)));
    auto* second = new QHBoxLayout(box);
    second->setContentsMargins(10, 4, 6, 4);
    second->setSpacing(8);
    second->addWidget(iconLabel(QStringLiteral("person"), look::muted(this), 22, box));
    _customer = new QLabel(box);
    _customer->setObjectName(QStringLiteral("ventasCustomerName"));
    _customer->setCursor(Qt::PointingHandCursor);
    // The customer's name is shown literally; QLabel would otherwise render a name that looks like
    // HTML as markup.
    _customer->setTextFormat(Qt::PlainText);
    _customer->setStyleSheet(QStringLiteral("text-decoration: underline; font-size: 15px;"));
    // Ignoring the text's width lets a long name be cut instead of widening the card. It also
    // means that writing the cut text does not change the width it was measured against.
    _customer->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    // QLabel has no click signal and does not report its resizes, so `eventFilter` watches for
    // both.
    _customer->installEventFilter(this);
    second->addWidget(_customer, 1);
    _reset = new QToolButton(box);
    _reset->setObjectName(QStringLiteral("ventasCustomerReset"));
    _reset->setIcon(AppIcons::icon(QStringLiteral("close"), Qt::white));
    _reset->setIconSize(QSize(14, 14));
    _reset->setFixedSize(22, 22);
    // Without a focus policy, a click here does not pull the keyboard focus away from the field
    // that has it. The same holds for the change button.
    _reset->setFocusPolicy(Qt::NoFocus);
    _reset->setCursor(Qt::PointingHandCursor);
    _reset->setToolTip(QStringLiteral("Restablecer a Consumidor final"));
    _reset->setStyleSheet(QStringLiteral("QToolButton { border: none; border-radius: 11px; background: %1; }")
                              .arg(look::error(this).name()));
    connect(_reset, &QToolButton::clicked, this, &VentasHeader::resetCustomer);
    second->addWidget(_reset);
    second->addStretch(0);
    _choose = new QPushButton(QStringLiteral("Cambiar"), box);
    _choose->setObjectName(QStringLiteral("ventasCustomerChange"));
    _choose->setIcon(AppIcons::icon(QStringLiteral("swap_horiz"), look::primary(this)));
    _choose->setFocusPolicy(Qt::NoFocus);
    _choose->setCursor(Qt::PointingHandCursor);
    _choose->setProperty("appButton", QStringLiteral("text"));
    // The returned task is not kept: a QCoro task starts at once and runs on after its handle is
    // gone.
    connect(_choose, &QPushButton::clicked, this, [this] { openSelectCustomerDialog(); });
    second->addWidget(_choose);
    column->addWidget(box);

    // One slot serves all four sources, since `refresh` reads every state anyway. Using `this` as
    // the context drops the connections when the header is destroyed.
    for (NotifierBase* source :
         std::initializer_list<NotifierBase*>{&deps.nextInvoiceNumber.get(), &deps.selectedCustomer.get(),
                                              &deps.lastChange.get(), &deps.generalSettings.get()})
        connect(source, &NotifierBase::changed, this, [this] { refresh(); });
    // The connections report only later changes, so the present states are shown here.
    refresh();
}

QString VentasHeader::invoiceNumberText(qint64 next) {
    // Padding never cuts: 1234567 has seven digits and gives "#1234567".
    return QStringLiteral("#") + QString::number(next).rightJustified(6, QLatin1Char('0'));
}

void VentasHeader::refresh() {
    const qint64 next = _deps.nextInvoiceNumber.get().state();
    // The number arrives with the first read of the store; 0 means not yet.
    _invoice->setText(QStringLiteral("Factura ") + (next > 0 ? invoiceNumberText(next) : QStringLiteral("...")));
    const std::optional<double>& change = _deps.lastChange.get().state();
    // A change of 0 is still a value and is shown; only the absence of one hides the badge.
    _change->setVisible(change.has_value());
    if (change)
        _change->setText(QStringLiteral("Vuelto anterior: ") +
                         formatCurrencyRead(_deps.generalSettings.get(), *change));
    const std::optional<CustomerModel>& chosen = _deps.selectedCustomer.get().state();
    // The uncut name is stored so that each resize can cut it afresh, and so that widening the
    // card brings the letters back.
    _customerName = chosen ? chosen->name : QStringLiteral("Consumidor final");
    _customer->setToolTip(_customerName);
    elideCustomer();
    // The cross is hidden both when no customer is chosen and when the chosen one has id 1; a
    // customer with id 5 shows it.
    _reset->setVisible(chosen && chosen->id != 1);
}

void VentasHeader::elideCustomer() {
    const QString full = QStringLiteral("Cliente: ") + _customerName;
    const int width = _customer->width();
    // At 40 px or less the cut would leave almost nothing but the dots, so the full text is set
    // and the label clips it.
    _customer->setText(width > 40 ? _customer->fontMetrics().elidedText(full, Qt::ElideRight, width) : full);
}

bool VentasHeader::eventFilter(QObject* watched, QEvent* event) {
    if (watched == _customer && event->type() == QEvent::MouseButtonRelease) openSelectCustomerDialog();
    if (watched == _customer && event->type() == QEvent::Resize) elideCustomer();
    // The event is passed on in both cases, so the label still does its own handling of the
    // release and the resize.
    return QWidget::eventFilter(watched, event);
}

QCoro::Task<void> VentasHeader::openSelectCustomerDialog() {
    QPointer<VentasHeader> self(this);
    // The header may be destroyed while the dialog is open. After the waits the coroutine uses
    // this copy, and reaches the header only through `self`.
    const VentasScreenDeps deps = _deps;
    auto choosing = showSelectCustomerDialog(this, deps);
    const std::optional<CustomerModel> chosen = co_await std::move(choosing);
    // A cancelled dialog returns nothing and leaves the current customer alone, so it does not
    // count as a reset. The focus is restored in either case.
    if (chosen) deps.selectedCustomer.get().set(chosen);
    co_await delay(deps.timers.get(), kAfterChoice);
    if (self && self->_restoreFocus) self->_restoreFocus();
}

void VentasHeader::resetCustomer() {
    // Setting no customer is what brings back the default name: the notifier's change runs
    // `refresh`, which also hides the cross.
    _deps.selectedCustomer.get().set(std::nullopt);
    ToastOptions options;
    options.kind = ToastKind::error;
    options.duration = kResetMessage;
    Toast::showMessage(this, QStringLiteral("Cliente restablecido a Consumidor Final"), options);
    QPointer<VentasHeader> self(this);
    // The focus returns after 100 ms while the message stays for 2 s, so the cashier need not wait
    // for it to go. The callback holds only the guarded pointer, because the timer may fire after
    // the header is gone.
    _deps.timers.get().singleShot(kAfterReset, [self] {
        if (self && self->_restoreFocus) self->_restoreFocus();
    });
}

#include "moc_ventas_header.cpp"
