/*
 * Shows the cart and carries a sale from F2 to the checkout. The cart notifier is the only source
 * of truth: the buttons of a card change the notifier, its signal runs `refresh`, and that
 * creates, drops or reorders cards and hands each its line again. A card in turn passes the number
 * to its animated label, which moves only when the number differs. The F2 road asks for the right
 * to sell, shows the payment dialog and completes the sale through the checkout button's static
 * methods, checking after the waits that the panel still exists.
 */
#include "presentation/screens/widgets/ventas/cart_panel.h"

#include "core/design/app_tone.h"
#include "presentation/overlays/toast.h"
#include "presentation/providers/sales/checkout_providers.h"
#include "presentation/providers/settings/general_settings_providers.h"
#include "presentation/screens/widgets/ventas/checkout_button.h"
#include "presentation/screens/widgets/ventas/checkout_processor.h"
#include "presentation/screens/widgets/ventas/sale_unlock_flow.h"
#include "presentation/utils/currency_format.h"
#include "presentation/utils/shell_colors.h"
#include "presentation/widgets/common/app_icons.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QScrollArea>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <QVariantAnimation>

namespace {

QFrame* divider(QWidget* parent) {
    auto* line = new QFrame(parent);
    line->setFixedHeight(1);
    // HexArgb keeps the border colour's transparency, which a plain `name()` would drop.
    line->setStyleSheet(QStringLiteral("background: %1;").arg(look::border(parent).name(QColor::HexArgb)));
    return line;
}

// A radius of 20 on a 40 by 40 button makes a circle. Without a focus policy, a press leaves the
// keyboard focus where it was.
QToolButton* roundButton(const QString& icon, const QString& name, const QColor& colour, QWidget* parent) {
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setIcon(AppIcons::icon(icon, Qt::white));
    button->setIconSize(QSize(20, 20));
    button->setFixedSize(40, 40);
    button->setCursor(Qt::PointingHandCursor);
    button->setFocusPolicy(Qt::NoFocus);
    button->setStyleSheet(
        QStringLiteral("QToolButton { border: none; border-radius: 20px; background: %1; }").arg(colour.name()));
    return button;
}

}  // namespace

// One animation from 0 to 1 serves both ways: it runs forward to grow and backward to shrink, 150
// ms each. The first number is only styled at rest, so a new card does not bounce.
AnimatedQuantity::AnimatedQuantity(qint64 quantity, QWidget* parent)
    : QLabel(parent), _quantity(quantity), _animation(new QVariantAnimation(this)) {
    setObjectName(QStringLiteral("cartLineQuantity"));
    setAlignment(Qt::AlignCenter);
    setFixedSize(36, 36);
    _animation->setDuration(150);
    _animation->setStartValue(0.0);
    _animation->setEndValue(1.0);
    _animation->setEasingCurve(QEasingCurve::OutCubic);
    connect(_animation, &QVariantAnimation::valueChanged, this,
            [this](const QVariant& value) { apply(value.toDouble()); });
    connect(_animation, &QVariantAnimation::finished, this, [this] {
        // Forward to 1.5 times, then back again.
        if (_animation->direction() == QAbstractAnimation::Forward) {
            _animation->setDirection(QAbstractAnimation::Backward);
            _animation->start();
        }
    });
    setText(QString::number(quantity));
    apply(0.0);
}

// The same number returns early, which matters because `refresh` sends every line again whenever
// any of them changes.
void AnimatedQuantity::setQuantity(qint64 quantity) {
    if (quantity == _quantity) return;
    _quantity = quantity;
    setText(QString::number(quantity));
    // Stopping midway emits no `finished`, so the backward half is not started by mistake. The
    // direction may still be backward from the last run and has to be reset before starting.
    _animation->stop();
    _animation->setDirection(QAbstractAnimation::Forward);
    _animation->start();
}

bool AnimatedQuantity::isAnimating() const { return _animation->state() == QAbstractAnimation::Running; }

// `progress` is 0 at rest and 1 at the peak. At 0.5 the font is int(15 * 1.25) = 18 px, at 1 it is
// 22 px, and a colour channel going from 20 to 220 stands at 120 halfway. The border keeps the
// primary colour throughout.
void AnimatedQuantity::apply(double progress) {
    const QColor rest = look::onSurface(this);
    const QColor primary = look::primary(this);
    const auto mix = [progress](int a, int b) { return int(a + (b - a) * progress); };
    const QColor ink(mix(rest.red(), primary.red()), mix(rest.green(), primary.green()),
                     mix(rest.blue(), primary.blue()));
    setStyleSheet(QStringLiteral("QLabel { color: %1; font-size: %2px; font-weight: 800; border: 2px solid %3; "
                                 "border-radius: 18px; }")
                      .arg(ink.name())
                      .arg(int(15 * (1.0 + 0.5 * progress)))
                      .arg(primary.name()));
}

CartLineCard::CartLineCard(const VentasScreenDeps& deps, const CartItem& line, QWidget* parent)
    : QFrame(parent), _deps(deps), _productId(line.product.id) {
    setObjectName(QStringLiteral("cartLine_%1").arg(line.product.id));
    setAttribute(Qt::WA_StyledBackground);
    // The selector names this card by its product id, so the border and background do not spread
    // to the labels inside, which are frames too.
    setStyleSheet(QStringLiteral("#%1 { background: %2; border: 1px solid %3; border-radius: 12px; }")
                      .arg(objectName(), look::surface(this).name(), look::border(this).name(QColor::HexArgb)));
    // The name and the amount over the whole width, the buttons under them:
    // a narrow cart still shows the name on two lines and every button whole.
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(12, 10, 10, 10);
    column->setSpacing(6);
    auto* texts = new QHBoxLayout;
    texts->setSpacing(8);
    _name = new QLabel(this);
    _name->setObjectName(QStringLiteral("cartLineName"));
    _name->setWordWrap(true);
    // Plain text shows a name holding markup literally, and so matches what `showName` measures.
    _name->setTextFormat(Qt::PlainText);
    // The text's own width must not count in the layout: the card decides how wide the name is,
    // and `showName` cuts the text to that.
    _name->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    _name->setStyleSheet(QStringLiteral("font-size: 14px; font-weight: 600;"));
    _amount = new QLabel(this);
    _amount->setObjectName(QStringLiteral("cartLineAmount"));
    setAppTone(_amount, AppTone::success);
    _amount->setStyleSheet(QStringLiteral("font-weight: 700;"));
    _amount->setAlignment(Qt::AlignRight | Qt::AlignTop);
    texts->addWidget(_name, 1);
    texts->addWidget(_amount, 0, Qt::AlignTop);
    column->addLayout(texts);
    auto* row = new QHBoxLayout;
    row->setSpacing(8);
    row->addStretch(1);
    column->addLayout(row);

    auto* minus = roundButton(QStringLiteral("remove"), QStringLiteral("cartLineMinus"), look::error(this), this);
    _quantity = new AnimatedQuantity(line.cant, this);
    auto* plus = roundButton(QStringLiteral("add"), QStringLiteral("cartLinePlus"), look::success(this), this);
    auto* remove = roundButton(QStringLiteral("delete"), QStringLiteral("cartLineRemove"), look::muted(this), this);
    for (QWidget* control : std::initializer_list<QWidget*>{minus, _quantity, plus, remove}) row->addWidget(control);

    // The handlers outlive this call, so they own a copy; `line` is only a reference to the
    // caller's item.
    const ProductModel product = line.product;
    // The buttons never touch the label: the new number comes back through the cart's signal and
    // `setLine`.
    connect(minus, &QToolButton::clicked, this, [this, product] { _deps.cart->removeProduct(product); });
    connect(plus, &QToolButton::clicked, this, [this, product] {
        // One more must still fit in the stock, with what the cart holds.
        if (canSellProduct(this, _deps, product)) _deps.cart->addProduct(product);
    });
    connect(remove, &QToolButton::clicked, this, [this, product] { _deps.cart->removeProductCompletely(product); });
    // Last, because it fills the labels created above.
    setLine(line);
}

void CartLineCard::showName() {
    // Two lines at most, the rest cut; measured again whenever the width changes.
    const QFontMetrics metrics(_name->font());
    // The floor of 80 px keeps a label with hardly any width from reducing the name to nothing.
    const int width = std::max(80, _name->width());
    QString shown = _fullName;
    const auto lines = [&](const QString& text) {
        // Wrapped height over line spacing gives the line count: 54 px at a spacing of 18 are
        // three lines. The 10000 is just room enough not to limit the height.
        return metrics.boundingRect(QRect(0, 0, width, 10000), Qt::TextWordWrap, text).height() /
               std::max(1, metrics.lineSpacing());
    };
    if (lines(shown) > 2) {
        // Twice the width is a first guess, as if both lines were filled to the end. Wrapping at
        // words wastes room, so the loop then drops the last character and the old ellipsis and
        // adds a new one: "Café mol…" becomes "Café mo…".
        QString cut = metrics.elidedText(shown, Qt::ElideRight, 2 * width);
        while (cut.size() > 1 && lines(cut) > 2) cut = cut.left(cut.size() - 2) + QChar(0x2026);
        shown = cut;
    }
    _name->setText(shown);
}

// Each new width starts from the full name again, so a cut name grows back when the card widens.
void CartLineCard::resizeEvent(QResizeEvent* event) {
    QFrame::resizeEvent(event);
    showName();
}

// The full name is stored before `showName` reads it, and stays whole in the tooltip when the
// label shows it cut.
void CartLineCard::setLine(const CartItem& line) {
    _fullName = line.product.name;
    showName();
    _name->setToolTip(line.product.name);
    _amount->setText(formatCurrencyRead(_deps.generalSettings.get(), line.total()));
    _quantity->setQuantity(line.cant);
}

CartPanel::CartPanel(const VentasScreenDeps& deps, std::function<void()> onSaleComplete, std::function<bool()> isFront,
                     QWidget* parent)
    : QWidget(parent), _deps(deps), _onSaleComplete(std::move(onSaleComplete)), _isFront(std::move(isFront)) {
    setObjectName(QStringLiteral("cartPanel"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 14, 16, 16);
    column->setSpacing(0);
    auto* title = new QLabel(QStringLiteral("Carrito"), this);
    title->setObjectName(QStringLiteral("cartTitle"));
    title->setAlignment(Qt::AlignCenter);
    title->setStyleSheet(QStringLiteral("font-size: 20px; font-weight: 800;"));
    column->addWidget(title);
    column->addSpacing(10);
    column->addWidget(divider(this));
    column->addSpacing(12);

    // The order of the two pages matters: `refresh` picks 0 for the empty text and 1 for the
    // lines.
    _pages = new QStackedWidget(this);
    auto* empty = new QLabel(QStringLiteral("Tu carrito está vacío"), _pages);
    empty->setObjectName(QStringLiteral("cartEmpty"));
    empty->setAlignment(Qt::AlignCenter);
    setAppTone(empty, AppTone::muted);
    empty->setStyleSheet(QStringLiteral("font-style: italic; font-size: 15px;"));
    auto* scroll = new QScrollArea(_pages);
    scroll->setObjectName(QStringLiteral("cartLines"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    _list = new QWidget;
    _list->setObjectName(QStringLiteral("cartLinesList"));
    _listColumn = new QVBoxLayout(_list);
    _listColumn->setContentsMargins(0, 0, 4, 0);
    _listColumn->setSpacing(12);
    // The stretch stays last and pushes the cards to the top; `refresh` inserts them in front of
    // it.
    _listColumn->addStretch(1);
    scroll->setWidget(_list);
    scroll->viewport()->setAutoFillBackground(false);
    _list->setAutoFillBackground(false);
    _pages->addWidget(empty);
    _pages->addWidget(scroll);
    column->addWidget(_pages, 1);

    column->addWidget(divider(this));
    column->addSpacing(10);
    auto* totalRow = new QHBoxLayout;
    auto* caption = new QLabel(QStringLiteral("Total:"), this);
    caption->setStyleSheet(QStringLiteral("font-size: 18px; font-weight: 700;"));
    _total = new QLabel(this);
    _total->setObjectName(QStringLiteral("cartTotal"));
    setAppTone(_total, AppTone::primary);
    _total->setStyleSheet(QStringLiteral("font-size: 22px; font-weight: 800;"));
    totalRow->addWidget(caption);
    totalRow->addStretch(1);
    totalRow->addWidget(_total);
    column->addLayout(totalRow);
    column->addSpacing(16);
    // Takes the members, not the parameters: those were moved from in the initialiser list and may
    // be empty by now.
    _button = new CheckoutButton(deps, _onSaleComplete, _isFront, this);
    column->addWidget(_button);

    connect(&deps.cart.get(), &NotifierBase::changed, this, [this] { refresh(); });
    // The amounts are formatted with the general settings, so a change there rewrites them even
    // when the cart is the same.
    connect(&deps.generalSettings.get(), &NotifierBase::changed, this, [this] { refresh(); });
    refresh();
}

// Follows `_order`, since the map is sorted by product id and not as the cart is. The lookup
// relies on `refresh` keeping a card for each id in `_order`.
std::vector<CartLineCard*> CartPanel::lines() const {
    std::vector<CartLineCard*> cards;
    for (qint64 id : _order) cards.push_back(_cards.at(id));
    return cards;
}

// Two steps: the cards are matched to the lines only when the ids or their order changed, then the
// contents are written in any case. From {7, 3} to {7, 9}, card 3 goes, card 9 is made and card 7
// stays; a mere change of quantity skips the first step.
void CartPanel::refresh() {
    const std::vector<CartItem>& cart = _deps.cart.get().state();
    std::vector<qint64> order;
    for (const CartItem& line : cart) order.push_back(line.product.id);
    if (order != _order) {
        // Cards of lines still there keep their state (and their animation).
        for (auto it = _cards.begin(); it != _cards.end();) {
            if (std::find(order.begin(), order.end(), it->first) == order.end()) {
                // Deleted later, because the press that removed the line may come from this card's
                // own button, whose handler is still running.
                it->second->deleteLater();
                it = _cards.erase(it);
            } else {
                ++it;
            }
        }
        for (const CartItem& line : cart)
            if (!_cards.count(line.product.id)) _cards[line.product.id] = new CartLineCard(_deps, line, _list);
        for (std::size_t i = 0; i < order.size(); ++i) {
            // Taking the card out and putting it back at its index settles the positions from the
            // top down, whatever the order before.
            CartLineCard* card = _cards.at(order[i]);
            _listColumn->removeWidget(card);
            _listColumn->insertWidget(int(i), card);
            // A child created under a parent already on screen starts hidden.
            card->show();
        }
        _order = order;
    }
    for (const CartItem& line : cart) _cards.at(line.product.id)->setLine(line);
    _pages->setCurrentIndex(cart.empty() ? 0 : 1);
    _total->setText(formatCurrencyRead(_deps.generalSettings.get(), _deps.cartTotal.get().state()));
}

// On an empty cart `onDialogClosed` is not called; beyond that check it runs once, whether or not
// a dialog opened, unless a wait throws.
QCoro::Task<void> CartPanel::openPaymentDialogOnly(std::function<void()> onDialogClosed) {
    // This copy and the ones below live in the coroutine, so they remain usable if the panel is
    // destroyed during a wait.
    const VentasScreenDeps deps = _deps;
    if (deps.cart.get().state().empty()) {
        ToastOptions options;
        options.kind = ToastKind::error;
        options.duration = kEmptyMessage;
        Toast::showMessage(this, QString::fromUtf8(CheckoutProcessor::kEmptyCart), options);
        co_return;
    }
    QPointer<CartPanel> self(this);
    const std::function<bool()> isFront = _isFront;
    const std::function<void()> onSaleComplete = _onSaleComplete;
    auto unlocking = requestSaleUnlock(this, deps);
    const bool allowed = co_await std::move(unlocking);
    std::optional<PaymentResult> result;
    // The panel may be gone after the password wait, and `this` must not serve as the dialog's
    // context then.
    if (allowed && self) {
        auto opening = CheckoutButton::openPaymentDialog(this, deps, isFront);
        result = co_await std::move(opening);
    }
    // Before the checkout, so the caller learns that the dialog has closed without waiting for the
    // sale to be stored.
    if (onDialogClosed) onDialogClosed();
    // No result means refused, not in front or a checkout already running; an unconfirmed one
    // means the dialog ended without a sale. Neither goes further.
    if (!result || !result->confirmed || !self) co_return;
    auto completing = CheckoutButton::complete(this, deps, *result, onSaleComplete);
    co_await std::move(completing);
}

#include "moc_cart_panel.cpp"
