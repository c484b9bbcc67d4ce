/*
 * Takes a sale from the press to its completion: the right to sell, the payment dialog, the
 * processing, a short pause and the callback. The dialog and completion steps are static and take
 * their context and dependencies as arguments, so the cart panel's F2 road can share them. The
 * button's look is derived afresh from the cart, the total, the session and the sale unlock
 * whenever one of them signals a change.
 */
#include "presentation/screens/widgets/ventas/checkout_button.h"

#include "core/delay.h"
#include "core/format/format_helper.h"
#include "core/providers/time_providers.h"
#include "presentation/providers/auth/auth_providers.h"
#include "presentation/providers/sales/checkout_providers.h"
#include "presentation/screens/widgets/ventas/checkout_processor.h"
#include "presentation/screens/widgets/ventas/payment/payment_dialog.h"
#include "presentation/screens/widgets/ventas/sale_unlock_flow.h"
#include "presentation/utils/shell_colors.h"
#include "presentation/widgets/common/app_icons.h"
#include "presentation/widgets/common/text_style.h"
#include "presentation/widgets/tour/tour_target.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>

CheckoutButton::CheckoutButton(const VentasScreenDeps& deps, std::function<void()> onSaleComplete,
                               std::function<bool()> isFront, QWidget* parent)
    : QPushButton(parent), _deps(deps), _onSaleComplete(std::move(onSaleComplete)), _isFront(std::move(isFront)) {
    setObjectName(QStringLiteral("checkoutButton"));
    setFixedHeight(60);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::NoFocus);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(16, 0, 16, 0);
    row->setSpacing(10);
    _icon = new QLabel(this);
    _label = new QLabel(this);
    _label->setObjectName(QStringLiteral("checkoutButtonLabel"));
    _badge = new QLabel(QStringLiteral("F2"), this);
    _badge->setObjectName(QStringLiteral("checkoutShortcutBadge"));
    // The labels lie on top of the button; presses must pass through them to reach it.
    for (QLabel* label : {_icon, _label, _badge}) label->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->addStretch(1);
    row->addWidget(_icon);
    row->addWidget(_label);
    row->addWidget(_badge);
    row->addStretch(1);
    TourTarget::mark(this, QStringLiteral("checkout"), [this] { return !_deps.cart->state().empty(); });
    connect(this, &QPushButton::clicked, this, [this] { press(); });
    for (NotifierBase* source : std::initializer_list<NotifierBase*>{&deps.cartTotal.get(), &deps.cart.get(),
                                                                     &deps.auth.get(), &deps.saleUnlock.get()})
        connect(source, &NotifierBase::changed, this, [this] { refresh(); });
    refresh();
}

QString CheckoutButton::labelFor(double total) { return FormatHelper::plainAmount(total, QStringLiteral("COBRAR ₡")); }

QString CheckoutButton::labelText() const { return _label->text(); }

// Empty outranks locked: an empty cart gives a disabled, faded button without icon or badge. With
// lines in it, a missing right to sell turns it grey with a padlock but leaves it enabled, since
// the press is what asks for the password.
void CheckoutButton::refresh() {
    const bool empty = _deps.cart.get().state().empty();
    _locked = !SalePermission::allows(_deps.auth->state(), _deps.saleUnlock.get());
    setEnabled(!empty);
    const QColor muted = look::muted(this);
    const QColor fill = empty ? look::withOpacity(muted, 0.18) : _locked ? muted : look::success(this);
    const QColor ink = empty ? muted : QColor(Qt::white);
    setStyleSheet(QStringLiteral("QPushButton { background: %1; border: none; border-radius: 14px; }")
                      .arg(fill.name(QColor::HexArgb)));
    _label->setText(empty ? QStringLiteral("CARRITO VACÍO") : labelFor(_deps.cartTotal.get().state()));
    // Kept for `fitLabel`, which restyles the label on a resize without going through here.
    _ink = ink;
    fitLabel();
    const QString icon = _locked ? QStringLiteral("lock") : QStringLiteral("point_of_sale");
    _icon->setPixmap(AppIcons::pixmap(icon, ink, 24, devicePixelRatioF()));
    _icon->setVisible(!empty);
    _badge->setVisible(!empty);
    _badge->setStyleSheet(QStringLiteral("color: white; background: %1; border-radius: 6px; padding: 2px 7px; "
                                         "font-size: 11px; font-weight: 800;")
                              .arg(QColor(255, 255, 255, 64).name(QColor::HexArgb)));
}

// Starts from the width less both margins. At 300 px that leaves 268, and 234 beside the icon with
// its spacing; the badge takes its own width and 10 more.
void CheckoutButton::fitLabel() {
    // The amount is never clipped: a narrow button writes it smaller.
    int room = width() - 32;
    // Asks about visibility relative to the button, as a plain `isVisible` would be false until
    // the window is shown.
    if (_icon->isVisibleTo(this)) room -= 24 + 10;
    if (_badge->isVisibleTo(this)) room -= _badge->sizeHint().width() + 10;
    int pixels = kLabelPixels;
    QFont font = _label->font();
    font.setWeight(QFont::ExtraBold);
    // Tries 19 px down to 12 and stops at the first that fits; if none does, 11 is used.
    for (; pixels > 11; --pixels) {
        font.setPixelSize(pixels);
        if (QFontMetrics(font).horizontalAdvance(_label->text()) <= room) break;
    }
    setTextStyle(_label, pixels, 800, _ink);
}

void CheckoutButton::resizeEvent(QResizeEvent* event) {
    QPushButton::resizeEvent(event);
    fitLabel();
}

QCoro::Task<void> CheckoutButton::press() {
    if (_deps.cart.get().state().empty()) co_return;
    QPointer<CheckoutButton> self(this);
    // Copies for the coroutine, as the button may be destroyed while a dialog waits; `self` tells
    // whether it was.
    const VentasScreenDeps deps = _deps;
    const std::function<bool()> isFront = _isFront;
    const std::function<void()> onSaleComplete = _onSaleComplete;
    auto unlocking = requestSaleUnlock(this, deps);
    const bool allowed = co_await std::move(unlocking);
    if (!allowed || !self) co_return;
    auto opening = openPaymentDialog(this, deps, isFront);
    const std::optional<PaymentResult> result = co_await std::move(opening);
    // A dialog that was closed still gives a result, so `confirmed` has to be checked as well.
    if (!result || !result->confirmed || !self) co_return;
    auto completing = complete(this, deps, *result, onSaleComplete);
    co_await std::move(completing);
}

QCoro::Task<std::optional<PaymentResult>> CheckoutButton::openPaymentDialog(QWidget* context, VentasScreenDeps deps,
                                                                            std::function<bool()> isFront) {
    // Without an `isFront` the screen counts as being in front. The processing check keeps a
    // second payment from starting while one is being stored.
    if ((isFront && !isFront()) || CheckoutProcessor::isProcessing()) co_return std::nullopt;
    auto showing = showPaymentDialog(context, std::move(deps));
    PaymentResult result = co_await std::move(showing);
    co_return result;
}

// The arguments are taken by value so that they last through both waits. An error thrown by the
// processing skips the pause and the callback.
QCoro::Task<void> CheckoutButton::complete(QWidget* context, VentasScreenDeps deps, PaymentResult result,
                                           std::function<void()> onSaleComplete) {
    QPointer<QWidget> screen(context);
    auto processing = CheckoutProcessor::processPaymentResult(context, std::move(result), deps);
    co_await std::move(processing);
    co_await delay(deps.timers.get(), kSaleCompleteDelay);
    // The screen may have been left meanwhile.
    if (screen && onSaleComplete) onSaleComplete();
}

#include "moc_checkout_button.cpp"
