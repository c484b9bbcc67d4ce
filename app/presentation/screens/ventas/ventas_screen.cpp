#include "presentation/screens/ventas/ventas_screen.h"

#include "config/router/app_router.h"
#include "core/app_error.h"
#include "core/log_sink.h"
#include "core/providers/time_providers.h"
#include "presentation/app_root.h"
#include "presentation/layouts/router_view.h"
#include "presentation/overlays/dialog_host.h"
#include "presentation/providers/catalogue/catalogue_providers.h"
#include "presentation/providers/sales/checkout_providers.h"
#include "presentation/providers/sales/sales_providers.h"
#include "presentation/providers/settings/general_settings_providers.h"
#include "presentation/screens/settings/printing/helpers/billing_pdf/billing_printer_helper.h"
#include "presentation/screens/widgets/ventas/cart_panel.h"
#include "presentation/screens/widgets/ventas/checkout_processor.h"
#include "presentation/screens/widgets/ventas/payment/payment_dialog.h"
#include "presentation/screens/widgets/ventas/quantity_dialog.h"
#include "presentation/screens/widgets/ventas/sale_key_buffer.h"
#include "presentation/screens/widgets/ventas/ventas_header.h"
#include "presentation/screens/widgets/ventas/ventas_product_grid.h"
#include "presentation/screens/widgets/ventas/ventas_search_bar.h"
#include "presentation/screens/widgets/ventas/ventas_search_section.h"
#include "presentation/screens/widgets/ventas/ventas_top_bar.h"
#include "presentation/utils/shell_colors.h"
#include "presentation/widgets/common/app_dialog.h"

#include <QApplication>
#include <QDebug>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

namespace {

constexpr int kWideBody = 1024;

bool modifierOnly(int key) {
    return key == Qt::Key_Shift || key == Qt::Key_Control || key == Qt::Key_Alt || key == Qt::Key_Meta ||
           key == Qt::Key_AltGr;
}

bool plainPress(const QKeyEvent* key) {
    const Qt::KeyboardModifiers held = key->modifiers() & ~Qt::KeypadModifier;
    return !key->isAutoRepeat() && held == Qt::NoModifier;
}

// `tint` at `opacity` laid over `base`, as one opaque colour.
QColor tintOver(const QColor& base, const QColor& tint, double opacity) {
    const auto mix = [opacity](int below, int above) { return qRound(below * (1 - opacity) + above * opacity); };
    return QColor(mix(base.red(), tint.red()), mix(base.green(), tint.green()), mix(base.blue(), tint.blue()));
}

}  // namespace

VentasScreen::VentasScreen(const VentasScreenDeps& deps, QWidget* parent) : QWidget(parent), _deps(deps) {
    setObjectName(QStringLiteral("VentasScreen"));
    // The screen itself is the root focus node, where keys wait for a dialog.
    setProperty("focusLabel", QStringLiteral("VentasRoot"));
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_StyledBackground);
    // Opaque: the window itself is see-through since the splash, so a faint
    // tint alone would leave the columns black or show the desktop.
    setStyleSheet(QStringLiteral("#VentasScreen { background: %1; }")
                      .arg(tintOver(look::surface(this), look::primary(this), 0.03).name()));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    _topBar = new VentasTopBar(
        deps, [this] { goHome(); }, this);
    column->addWidget(_topBar);

    _body = new QWidget(this);
    _split = new QHBoxLayout(_body);
    _split->setContentsMargins(0, 0, 0, 0);
    _split->setSpacing(0);
    _left = new QWidget(_body);
    _left->setObjectName(QStringLiteral("ventasLeftColumn"));
    auto* left = new QVBoxLayout(_left);
    left->setContentsMargins(12, 12, 12, 12);
    left->setSpacing(12);
    const auto restore = [this] { restoreSearchFocusFromRoot(); };
    const auto prepare = [this](bool captureKeys) { prepareForDialog(captureKeys); };
    const auto front = [this] { return isFrontRoute(); };
    const auto keep = [this](const QString& code) { keepCode(code); };
    _header = new VentasHeader(deps, restore, _left);
    left->addWidget(_header);
    _search = new VentasSearchSection(deps, {restore, prepare, front, keep}, _left);
    left->addWidget(_search);
    _grid = new VentasProductGrid(deps, {restore, prepare, keep}, _left);
    left->addWidget(_grid, 1);
    auto* divider = new QFrame(_body);
    divider->setFixedWidth(1);
    divider->setStyleSheet(QStringLiteral("background: %1;").arg(look::border(this).name(QColor::HexArgb)));
    _cart = new CartPanel(
        deps,
        [this] {
            LogSink::log(QStringLiteral("🔙 [VentasScreen] Callback 'onSaleComplete'"));
            restoreSearchFocusFromRoot();
        },
        front, _body);
    _cart->setAttribute(Qt::WA_StyledBackground);
    _cart->setStyleSheet(QStringLiteral("#cartPanel { background: %1; }").arg(look::surface(this).name()));
    _split->addWidget(_left, 7);
    _split->addWidget(divider);
    _split->addWidget(_cart, 3);
    column->addWidget(_body, 1);

    auto& query = deps.searchQuery.get();
    connect(&query, &NotifierBase::changed, this, [this, &query] { _grid->setSearchText(query.state()); });
    _grid->setSearchText(query.state());
    connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        if (state == Qt::ApplicationActive) resyncKeyboard();
    });
    // Every key of the window passes here first, wherever the focus is.
    qApp->installEventFilter(this);
}

VentasScreen::~VentasScreen() {
    // Leaving the screen ends an administrator's unlock of selling.
    _deps.saleUnlock.get().endVisit();
}

std::pair<int, int> VentasScreen::widthSplit(int bodyWidth) {
    return bodyWidth >= kWideBody ? std::pair{7, 3} : std::pair{6, 4};
}

void VentasScreen::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const auto [left, right] = widthSplit(_body->width() > 0 ? _body->width() : width());
    _split->setStretch(0, left);
    _split->setStretch(2, right);
}

void VentasScreen::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (_appeared) return;
    _appeared = true;
    setFocus(Qt::OtherFocusReason);
    // After the first frame.
    QTimer::singleShot(0, this, [this] { startUp(); });
}

QCoro::Task<void> VentasScreen::startUp() {
    LogSink::debug(QStringLiteral("🕓 [VentasScreen] Iniciando pantalla de ventas..."));
    LogSink::log(QStringLiteral("🖥️ [VentasScreen] Inicializando pantalla..."));
    const VentasScreenDeps& deps = _deps;
    deps.saleUnlock.get().endVisit();
    deps.paymentMethods.get().loadMethods();
    deps.cart.get().clearCart();
    deps.selectedCustomer.get().set(std::nullopt);
    deps.topMessage.get().set(std::nullopt);
    _started = true;
    try {
        // Not awaited: the first receipt only prints faster for it.
        BillingPrinterHelper::warmUp();
    } catch (const std::exception& error) {
        LogSink::debug(QStringLiteral("⚠️ Error leve al calentar impresora: ") + exceptionMessage(error));
    }
    restoreSearchFocusFromRoot();
    co_return;
}

bool VentasScreen::isFrontRoute() const {
    if (const DialogHost* host = DialogHost::of(this); host && host->count() > 0) return false;
    const AppRoot* root = AppRoot::of(this);
    if (!root) return true;
    const QWidget* page = root->routerView().currentPage();
    return !page || page == this || page->isAncestorOf(this);
}

void VentasScreen::prepareForDialog(bool captureKeys) {
    _search->bar()->cancelPendingFocus();
    setFocus(Qt::OtherFocusReason);
    if (captureKeys) SaleKeyBuffer::start(_deps.timers.get());
}

void VentasScreen::restoreSearchFocusFromRoot() {
    resyncKeyboard();
    if (!_keptReads.isEmpty() || !_carried.isEmpty()) QTimer::singleShot(0, this, [this] { addKeptRead(); });
    try {
        const GeneralSettingsModel* settings = _deps.generalSettings.get().state().value();
        if (settings && settings->keyboardFloatingFieldsEnabled) {
            // The on-screen keyboard opens only when the cashier picks the field.
            if (isFrontRoute() && !hasFocus()) setFocus(Qt::OtherFocusReason);
            return;
        }
        _search->bar()->requestFocusExternally();
    } catch (const std::exception& error) {
        LogSink::log(QStringLiteral("🔥 CRASH: Error al restaurar foco"), error);
    }
}

void VentasScreen::resyncKeyboard() {
    // Qt keeps no record of held keys of its own that could go stale while
    // a dialog had the focus: nothing to resynchronise here.
}

QCoro::Task<void> VentasScreen::openCheckout() {
    LogSink::debug(QStringLiteral("⚡ F2 detectado → abrir modal de pago"));
    if (!isFrontRoute()) co_return;
    QPointer<VentasScreen> self(this);
    CartPanel* cart = _cart;
    if (_deps.cart.get().state().empty()) {
        auto telling = cart->openPaymentDialogOnly();
        co_await std::move(telling);
        co_return;
    }
    prepareForDialog(true);
    auto paying = cart->openPaymentDialogOnly([self] {
        SaleKeyBuffer::stop();
        if (self) self->restoreSearchFocusFromRoot();
    });
    co_await std::move(paying);
}

void VentasScreen::goHome() {
    if (AppRoot* root = AppRoot::of(this)) root->router().go(QStringLiteral("/inicio"));
}

bool VentasScreen::catchesRead(const QString& code) const {
    const DialogHost* host = DialogHost::of(this);
    const DialogLayer* top = host ? host->top() : nullptr;
    if (!top) return isFrontRoute();
    QWidget* content = top->content();
    // A read is never a quantity or an amount paid; one while the sale is
    // being stored belongs to the next sale.
    if (qobject_cast<QuantityDialog*>(content) || content->objectName() == QLatin1String("quantityConfirm"))
        return true;
    const auto* payment = qobject_cast<PaymentDialogContainer*>(content);
    if (!payment) return false;
    if (isConfirmingSale()) return true;
    // While the amount is typed, only what looks like one of the shop's codes
    // is a read: an amount typed at a scanner's pace ("10000.00") is the amount.
    const ProductsNotifier::Codes& codes = _deps.products.get().codes();
    const bool digits = std::all_of(code.begin(), code.end(), [](QChar c) { return c.isDigit(); });
    return codes.codes.contains(code) || (digits && QuantityDialog::splitCode(code, codes));
}

bool VentasScreen::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonRelease && isVisible()) {
        // A click on a control that takes no focus leaves it on the screen or
        // a list of it, where typing and slow reads would go nowhere.
        const auto* target = qobject_cast<QWidget*>(watched);
        QWidget* focus = window()->focusWidget();
        const bool nowhere = focus == this || (focus && isAncestorOf(focus) && !qobject_cast<QLineEdit*>(focus));
        if (target && target->window() == window() && nowhere && isFrontRoute() && !SaleKeyBuffer::isActive())
            restoreSearchFocusFromRoot();
        return QWidget::eventFilter(watched, event);
    }
    if (event->type() != QEvent::KeyPress || !isVisible()) return QWidget::eventFilter(watched, event);
    // A key travels up from the focus widget: only its first stop counts.
    // The window's own focus widget, which is where the window hands its
    // keys even when Qt counts no window active.
    QWidget* focus = window()->focusWidget();
    const auto* target = qobject_cast<QWidget*>(watched);
    if (!target || target != (focus ? focus : window()) || target->window() != window())
        return QWidget::eventFilter(watched, event);
    const auto* key = static_cast<const QKeyEvent*>(event);
    const auto ms = qint64(key->timestamp());
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
        const std::optional<ScanBurst::Read> read = _burst.enter(ms);
        // Enter typed by hand while the sale is confirmed confirms nothing more.
        if (!read) return isConfirmingSale() || QWidget::eventFilter(watched, event);
        // A read into the search is the read alone, whatever the field held before it.
        if (focus == _search->bar()->field() && isFrontRoute() && !_search->isBusy()) {
            _search->submitRead(read->code);
            return true;
        }
        if (!catchesRead(read->code)) return QWidget::eventFilter(watched, event);
        keepRead(*read);
        return true;
    }
    const QString text = key->text();
    const bool printable = !text.isEmpty() && text.front().isPrint();
    if (printable && isConfirmingSale()) {
        // Typed while the sale is confirmed: the start of the next sale's search.
        _burst.character(text, ms);
        _carried.append(text);
        return true;
    }
    if (printable) {
        if (_burst.character(text, ms)) {
            _runField = qobject_cast<QLineEdit*>(watched);
            _beforeRun = _runField ? _runField->text() : QString();
        }
    } else if (!modifierOnly(key->key()))
        _burst.clear();
    return QWidget::eventFilter(watched, event);
}

bool VentasScreen::isConfirmingSale() const {
    const DialogHost* host = DialogHost::of(this);
    const DialogLayer* top = host ? host->top() : nullptr;
    const auto* payment = top ? qobject_cast<PaymentDialogContainer*>(top->content()) : nullptr;
    return payment && (payment->model().isProcessing() || payment->model().isSuccess());
}

void VentasScreen::keepRead(const ScanBurst::Read& read) {
    LogSink::debug(QStringLiteral("🔖 [VentasScreen] Lectura del escáner en espera: ") + read.code);
    SaleKeyBuffer::dropFrom(read.startMs);
    // A read replaces what was typed before it, as it does in the search.
    _carried.clear();
    const DialogHost* host = DialogHost::of(this);
    DialogLayer* top = host ? host->top() : nullptr;
    if (auto* dialog = top ? qobject_cast<QuantityDialog*>(top->content()) : nullptr)
        dialog->keepTypedBefore(read.startMs);
    else if (top && _runField && top->isAncestorOf(_runField))
        _runField->setText(_beforeRun);
    keepCode(read.code);
}

void VentasScreen::keepCode(const QString& code) {
    _keptReads.append(code);
    addKeptRead();
}

void VentasScreen::addKeptRead() {
    // Not while a dialog is on its way (the key buffer runs) or a sale is stored.
    if (!isFrontRoute() || SaleKeyBuffer::isActive() || _search->isBusy()) return;
    if (_keptReads.isEmpty()) {
        // After the reads, as they were typed after them.
        if (!_carried.isEmpty()) _search->bar()->field()->insert(std::exchange(_carried, QString()));
        return;
    }
    if (CheckoutProcessor::isProcessing()) return;
    // Each read is added or refused on its own; the next follows when the focus is back.
    _search->submitRead(_keptReads.takeFirst());
}

QCoro::Task<void> VentasScreen::leaveAsked() {
    // Escape also closes the screen's dialogs: a press too many must not lose a cart.
    if (_deps.cart.get().state().empty()) {
        goHome();
        co_return;
    }
    QPointer<VentasScreen> self(this);
    auto asking = AppDialog::confirm(this, QStringLiteral("Venta en curso"),
                                     QStringLiteral("¿Salir y descartar la venta en curso?"), QStringLiteral("Salir"));
    const std::optional<bool> answer = co_await std::move(asking);
    if (!self) co_return;
    if (answer == true)
        goHome();
    else
        restoreSearchFocusFromRoot();
}

void VentasScreen::keyPressEvent(QKeyEvent* event) {
    // Keys reaching the screen itself wait for the dialog being opened.
    if (hasFocus() && SaleKeyBuffer::handle(event)) {
        event->accept();
        return;
    }
    if (plainPress(event)) {
        if (event->key() == Qt::Key_Escape && isFrontRoute()) {
            LogSink::debug(QStringLiteral("🔙 ESC presionado - Navegando a inicio"));
            leaveAsked();
            event->accept();
            return;
        }
        if (event->key() == Qt::Key_F2) {
            openCheckout();
            event->accept();
            return;
        }
    }
    QWidget::keyPressEvent(event);
}

#include "moc_ventas_screen.cpp"
