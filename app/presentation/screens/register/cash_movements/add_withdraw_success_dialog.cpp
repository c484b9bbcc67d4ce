/*
 * Shows the result of a stored set of cash movements and prints a voucher for each on request.
 * show opens the panel through DialogHost and waits for its answer, which finish delivers by
 * closing the surrounding layer. The print button starts a coroutine that locks the panel through
 * _busy, prints one voucher after another and then closes it. That coroutine may outlive the
 * panel, so it takes what it needs from the members before it first suspends and checks a QPointer
 * at the end.
 */
#include "presentation/screens/register/cash_movements/add_withdraw_success_dialog.h"

#include "core/app_error.h"
#include "core/format/format_helper.h"
#include "core/format/money.h"
#include "core/log_sink.h"
#include "core/providers/time_providers.h"
#include "core/timer_wait.h"
#include "presentation/overlays/dialog_host.h"
#include "presentation/screens/settings/printing/helpers/movement_pdf/movement_voucher_printer.h"
#include "presentation/utils/currency_format.h"
#include "presentation/utils/shell_colors.h"
#include "presentation/widgets/common/app_button.h"
#include "presentation/widgets/common/app_icons.h"
#include "presentation/widgets/common/busy_indicator.h"
#include "presentation/widgets/common/text_style.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>
#include <chrono>

using namespace std::chrono_literals;

AddWithdrawSuccessDialog::AddWithdrawSuccessDialog(const RegisterScreenDeps& deps, bool isAdd,
                                                   std::vector<CashMovementModel> movements, QWidget* parent)
    : SurfacePanel(20, parent), _deps(deps), _movements(std::move(movements)) {
    setObjectName(QStringLiteral("addWithdrawSuccess"));
    setFixedWidth(kWidth);
    setShadow(Shadow::elevated);
    // Green for money going in, red for money going out; the icon takes this colour, while the
    // texts use the matching tone.
    const QColor mode = isAdd ? look::success(this) : look::error(this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 24, 24, 20);
    column->setSpacing(12);

    auto* icon = new QLabel(this);
    icon->setPixmap(AppIcons::pixmap(isAdd ? QStringLiteral("check_circle") : QStringLiteral("remove_circle"), mode, 64,
                                     devicePixelRatioF()));
    column->addWidget(icon, 0, Qt::AlignHCenter);
    auto* title = new QLabel(isAdd ? QStringLiteral("¡Ingreso Exitoso!") : QStringLiteral("¡Retiro Exitoso!"), this);
    title->setObjectName(QStringLiteral("addWithdrawSuccessTitle"));
    setTextStyle(title, 20, QFont::Bold, isAdd ? AppTone::success : AppTone::error);
    column->addWidget(title, 0, Qt::AlignHCenter);
    // Without movements there is no total to show, and print does nothing either.
    if (!_movements.empty()) {
        // Summed in whole cents so that no binary fractions pile up: 0.10 and 0.20 add as 10 and
        // 20 and show as 0.30. Stored withdrawals are negative, and so is their total.
        qint64 cents = 0;
        for (const CashMovementModel& movement : _movements) cents += Money::toCents(movement.amount);
        auto* amount = new QLabel(
            FormatHelper::plainAmount(double(cents) / 100.0, currencySymbolRead(_deps.generalSettings.get())), this);
        amount->setObjectName(QStringLiteral("addWithdrawSuccessAmount"));
        setTextStyle(amount, 26, QFont::Bold, isAdd ? AppTone::success : AppTone::error);
        column->addWidget(amount, 0, Qt::AlignHCenter);
    }

    auto* box = new SurfacePanel(12, this);
    box->setFill([](const AppTheme&) { return QColor(0, 0, 0, 0x0D); });
    auto* boxRow = new QHBoxLayout(box);
    boxRow->setContentsMargins(14, 12, 14, 12);
    boxRow->setSpacing(10);
    auto* printer = new QLabel(box);
    printer->setPixmap(AppIcons::pixmap(QStringLiteral("print"), look::muted(this), 24, devicePixelRatioF()));
    boxRow->addWidget(printer);
    auto* question = new QLabel(QStringLiteral("¿Desea imprimir el comprobante?"), box);
    question->setWordWrap(true);
    setTextStyle(question, 14, QFont::Medium, AppTone::onSurface);
    boxRow->addWidget(question, 1);
    column->addWidget(box);

    auto* actions = new QHBoxLayout;
    actions->setSpacing(10);
    _close = new AppButton(
        QStringLiteral("Cerrar"), [this] { finish(false); }, AppButtonVariant::secondary, {}, this);
    _close->setObjectName(QStringLiteral("addWithdrawSuccessClose"));
    // The click drops the task that print returns; a QCoro coroutine still runs on to its end.
    _print = new AppButton(
        QStringLiteral("IMPRIMIR"), [this] { print(); }, AppButtonVariant::primary,
        AppIcons::icon(QStringLiteral("print"), look::onPrimary(this)), this);
    _print->setObjectName(QStringLiteral("addWithdrawSuccessPrint"));
    // A child of the button and in no layout, so print has to place it by hand.
    _printing = new BusyIndicator(22, _print, look::onPrimary(this));
    _printing->hide();
    actions->addWidget(_close, 1);
    actions->addWidget(_print, 1);
    column->addLayout(actions);
}

// Does nothing when the panel is not inside a dialog layer.
void AddWithdrawSuccessDialog::finish(bool printed) {
    if (auto* layer = DialogLayer::of(this)) layer->close(printed);
}

QCoro::Task<void> AddWithdrawSuccessDialog::print() {
    // _busy is never reset, because a started print always ends in closing the panel. Until then
    // it turns away a second start.
    if (_movements.empty() || _busy) co_return;
    QPointer<AddWithdrawSuccessDialog> self(this);
    _busy = true;
    _close->setEnabled(false);
    _print->setEnabled(false);
    _print->setText({});
    _print->setIcon({});
    // Centred only now, when the button has its final size: a width of 120 and a spinner of 22
    // give an x of 49.
    _printing->move((_print->width() - _printing->width()) / 2, (_print->height() - _printing->height()) / 2);
    _printing->show();
    Timers& timers = _deps.timers.get();
    // The vouchers and a short pause run side by side; both end first.
    QCoro::Task<void> pause = waitFor(timers, 1500ms);
    MovementVoucherPrinter& printer = _deps.movementVoucherPrinter.get();
    // Loops over a copy, since _movements goes away with the panel if that is destroyed during an
    // await.
    for (const CashMovementModel& movement : std::vector<CashMovementModel>(_movements)) {
        try {
            QCoro::Task<void> printed = printer.printMovement(movement);
            co_await std::move(printed);
        } catch (const std::exception& error) {
            LogSink::debug("⚠️ Error imprimiendo (continuamos): " + exceptionMessage(error));
        }
    }
    co_await std::move(pause);
    // The panel may have been destroyed during the awaits, and calling finish on it would then use
    // freed memory.
    if (self) finish(true);
}

void AddWithdrawSuccessDialog::keyPressEvent(QKeyEvent* event) {
    // Escape is "Cerrar", except while the voucher prints.
    if (event->key() == Qt::Key_Escape) {
        if (!_busy) finish(false);
        // The event stays accepted, so Escape does not travel on to a parent widget, even while
        // printing.
        return;
    }
    SurfacePanel::keyPressEvent(event);
}

// The parameters are taken by value because they must last in the coroutine's frame until the
// answer arrives; the builder below refers to them there. It moves the movements out, so it can
// serve for one panel only.
QCoro::Task<bool> AddWithdrawSuccessDialog::show(QWidget* context, RegisterScreenDeps deps, bool isAdd,
                                                 std::vector<CashMovementModel> movements) {
    DialogOptions options;
    options.barrierDismissible = false;
    // Leaves Escape to keyPressEvent, which can refuse it while a voucher prints.
    options.escapeDismissible = false;
    QCoro::Task<std::optional<bool>> shown = DialogHost::ask<bool>(
        context, [&deps, isAdd, &movements] { return new AddWithdrawSuccessDialog(deps, isAdd, std::move(movements)); },
        options);
    const std::optional<bool> answer = co_await std::move(shown);
    // A dialog that ends without an answer counts as not printed.
    co_return answer.value_or(false);
}

#include "moc_add_withdraw_success_dialog.cpp"
