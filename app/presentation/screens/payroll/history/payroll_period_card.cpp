/*
 * Draws one closed period and runs its two deliveries, printing and e-mail, as coroutines started
 * by the buttons. The widgets are built once; rebuild() refills them whenever the period is
 * replaced or the watched settings change. Both deliveries take the same path: refuse if busy, ask
 * mayDeliver(), raise a busy flag, build the report from _period, await the service, lower the
 * flag and show a toast. The card can be destroyed during any of those waits, so each coroutine
 * holds a QPointer to it and checks that before touching members again.
 */
#include "presentation/screens/payroll/history/payroll_period_card.h"

#include "core/design/app_tone.h"
#include "core/log_sink.h"
#include "core/providers/provider_ref.h"
#include "presentation/overlays/toast.h"
#include "presentation/providers/auth/auth_providers.h"
#include "presentation/providers/employees/payroll_providers.h"
#include "presentation/providers/settings/general_settings_providers.h"
#include "presentation/screens/payroll/financial/financial_widgets.h"
#include "presentation/screens/payroll/history/period_chips.h"
#include "presentation/screens/payroll/widgets/progress_button.h"
#include "presentation/screens/widgets/security/admin_unlock_dialog.h"
#include "presentation/utils/currency_format.h"
#include "presentation/utils/shell_colors.h"
#include "presentation/widgets/common/app_icons.h"
#include "presentation/widgets/common/flow_layout.h"
#include "presentation/widgets/common/text_style.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

namespace {

QColor toneColor(period_chips::Tone tone, const QWidget* widget) {
    switch (tone) {
        case period_chips::Tone::success:
            return look::success(widget);
        case period_chips::Tone::error:
            return look::error(widget);
        case period_chips::Tone::muted:
            // Leaves the switch for the final return, which also covers a value outside the enum.
            break;
    }
    return look::muted(widget);
}

QWidget* statusChip(const period_chips::Chip& chip, const QString& objectName, QWidget* parent) {
    QWidget* box = financial::pill(chip.icon, chip.label, toneColor(chip.tone, parent), objectName, parent);
    if (!chip.toolTip.isEmpty()) box->setToolTip(chip.toolTip);
    return box;
}

}  // namespace

PayrollPeriodCard::PayrollPeriodCard(const PayrollScreenDeps& deps, PayrollPeriodModel period, QWidget* parent)
    : QFrame(parent), _deps(deps), _period(std::move(period)), _ref(new ProviderRef(this, [this] { rebuild(); })) {
    setObjectName(QStringLiteral("payrollPeriodCard"));
    setAttribute(Qt::WA_StyledBackground);
    // The id selector keeps the background and border off the labels inside, which are QFrames
    // too. The border is written as HexArgb because the plain name() would drop its alpha.
    setStyleSheet(QStringLiteral("#payrollPeriodCard { background: %1; border: 1px solid %2; border-radius: 14px; }")
                      .arg(look::surface(this).name(), look::border(this).name(QColor::HexArgb)));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(20, 16, 20, 14);
    column->setSpacing(12);

    auto* header = new QHBoxLayout;
    header->setSpacing(14);
    auto* icon = new QLabel(this);
    icon->setPixmap(AppIcons::pixmap(QStringLiteral("receipt_long"), look::primary(this), 26, devicePixelRatioF()));
    icon->setFixedSize(44, 44);
    icon->setAlignment(Qt::AlignCenter);
    icon->setStyleSheet(QStringLiteral("background: %1; border-radius: 12px;")
                            .arg(look::withOpacity(look::primary(this), 0.1).name(QColor::HexArgb)));
    header->addWidget(icon, 0, Qt::AlignTop);
    auto* names = new QVBoxLayout;
    names->setSpacing(2);
    _title = new QLabel(this);
    _title->setObjectName(QStringLiteral("periodCardTitle"));
    setTextStyle(_title, 16, QFont::Bold, AppTone::onSurface);
    _dates = new QLabel(this);
    _dates->setObjectName(QStringLiteral("periodCardDates"));
    setTextStyle(_dates, 13, QFont::Normal, AppTone::muted);
    names->addWidget(_title);
    names->addWidget(_dates);
    header->addLayout(names, 1);
    auto* totals = new QVBoxLayout;
    totals->setSpacing(2);
    auto* totalCaption = new QLabel(QStringLiteral("Total"), this);
    totalCaption->setAlignment(Qt::AlignRight);
    setTextStyle(totalCaption, 12, QFont::Normal, AppTone::muted);
    _total = new QLabel(this);
    _total->setObjectName(QStringLiteral("periodCardTotal"));
    _total->setAlignment(Qt::AlignRight);
    setTextStyle(_total, 18, QFont::Bold, AppTone::onSurface);
    totals->addWidget(totalCaption);
    totals->addWidget(_total);
    header->addLayout(totals);
    column->addLayout(header);

    _chips = new QWidget(this);
    _chipRow = new FlowLayout(_chips, 8);
    _chipRow->setContentsMargins(0, 0, 0, 0);
    column->addWidget(_chips);
    _legacy =
        new QLabel(QStringLiteral("Cerrado antes del historial: el reporte se arma con los salarios actuales."), this);
    _legacy->setObjectName(QStringLiteral("periodCardLegacy"));
    _legacy->setWordWrap(true);
    setTextStyle(_legacy, 12, QFont::Normal, AppTone::muted);
    column->addWidget(_legacy);

    auto* divider = new QFrame(this);
    divider->setFrameShape(QFrame::HLine);
    setAppTone(divider, AppTone::border);
    column->addWidget(divider);
    auto* actions = new QHBoxLayout;
    actions->setSpacing(10);
    actions->addStretch(1);
    _reprintButton = new ProgressButton(AppIcons::icon(QStringLiteral("print"), look::primary(this)),
                                        QStringLiteral("Reimprimir"), this, look::primary(this));
    _reprintButton->setObjectName(QStringLiteral("periodCardReprint"));
    _reprintButton->setStyleSheet(outlinedButtonStyle(look::primary(this)));
    // The click handler returns at the first real wait and the coroutine goes on by itself. It
    // handles its own result and standard exceptions, so the callback has nothing to do.
    connect(_reprintButton, &QPushButton::clicked, this, [this] { QCoro::connect(_reprint(), this, [] {}); });
    _sendButton =
        new ProgressButton(AppIcons::icon(QStringLiteral("send"), Qt::white), QStringLiteral("Enviar correo"), this);
    _sendButton->setObjectName(QStringLiteral("periodCardSend"));
    _sendButton->setStyleSheet(filledButtonStyle(look::primary(this)));
    connect(_sendButton, &QPushButton::clicked, this, [this] { QCoro::connect(_resendEmail(), this, [] {}); });
    actions->addWidget(_reprintButton);
    actions->addWidget(_sendButton);
    column->addLayout(actions);
    // Comes last because it writes to the labels, chips and buttons made above; it also makes the
    // first watch() on the settings.
    rebuild();
}

// Ends the callback into rebuild() while the labels and _period it uses still exist.
PayrollPeriodCard::~PayrollPeriodCard() { delete _ref; }

// May arrive while a delivery is running. The busy flags are not part of the period, so the
// buttons stay disabled, and the running report was already built from the earlier row.
void PayrollPeriodCard::setPeriod(PayrollPeriodModel period) {
    _period = std::move(period);
    rebuild();
}

void PayrollPeriodCard::rebuild() {
    _title->setText(period_chips::title(_period));
    _dates->setText(period_chips::dates(_period));
    // Watching, rather than reading once, makes a change in the general settings run rebuild()
    // again and reformat the total.
    _total->setText(formatCurrencyRead(_ref->watch(_deps.generalSettings), _period.totalAmount));
    // The chips are made anew each time, so the old ones must be cleared first or they would pile
    // up in the row.
    financial::clearLayout(_chipRow);
    _chipRow->addWidget(statusChip(period_chips::emailChip(_period), QStringLiteral("periodEmailChip"), _chips));
    _chipRow->addWidget(statusChip(period_chips::printChip(_period), QStringLiteral("periodPrintChip"), _chips));
    _legacy->setVisible(!_period.reportJson.has_value());
    // Any stored status counts as an earlier attempt, even a failed one: with "failed" the chip
    // says "Correo no enviado" and the button "Reenviar correo".
    _sendButton->setLabel(_period.emailStatus ? QStringLiteral("Reenviar correo") : QStringLiteral("Enviar correo"));
    updateBusy();
}

// Either delivery disables both buttons, but only the one at work shows as busy. While _sending is
// true, the print button is disabled without the busy look.
void PayrollPeriodCard::updateBusy() {
    _reprintButton->setEnabled(!isBusy());
    _sendButton->setEnabled(!isBusy());
    _reprintButton->setBusy(_reprinting);
    _sendButton->setBusy(_sending);
}

// Someone whose session has the key passes without a dialog; otherwise the answer of the unlock
// dialog decides. After the wait only locals are read, since the card may be gone, and a destroyed
// card counts as a refusal.
QCoro::Task<bool> PayrollPeriodCard::mayDeliver() {
    if (_deps.auth.get().state().can(QStringLiteral("planilla.imprimirreporte"))) co_return true;
    QPointer<PayrollPeriodCard> self(this);
    QCoro::Task<bool> asking = AdminUnlockDialog::show(this, _deps.authRepository.get());
    const bool accepted = co_await std::move(asking);
    co_return accepted&& self;
}

QCoro::Task<void> PayrollPeriodCard::_reprint() {
    if (isBusy()) co_return;
    QPointer<PayrollPeriodCard> self(this);
    QCoro::Task<bool> asking = mayDeliver();
    const bool allowed = co_await std::move(asking);
    // isBusy() is asked again because the flag is raised only after permission: another click made
    // during the wait would also have passed the first check. self must be tested before it, as
    // isBusy() reads members.
    if (!allowed || !self || isBusy()) co_return;
    _reprinting = true;
    updateBusy();
    // Empty means success; a string is the error text to show. The toast below takes both its
    // message and its kind from this.
    std::optional<QString> outcome;
    try {
        PayrollReportService& service = _deps.payrollReport.get();
        // The report is built inside the try, so a failure to build it ends in the same message
        // and cleanup as a failure while printing.
        PayrollReportData data = service.forClosedPeriod(_period);
        QCoro::Task<std::optional<QString>> printing = service.printReport(std::move(data), this, true);
        outcome = co_await std::move(printing);
    } catch (const std::exception& error) {
        LogSink::log(QStringLiteral("❌ [Planilla] No se pudo reimprimir el reporte"), error);
        outcome = QStringLiteral("No se pudo armar el reporte.");
    }
    // The card may have been destroyed during the printing, so nothing of it is touched before
    // this check. Past it, the flag is lowered after success and after a caught exception alike.
    if (!self) co_return;
    _reprinting = false;
    updateBusy();
    _showResult(outcome.value_or(QStringLiteral("Reporte enviado a imprimir")), outcome.has_value());
}

// Takes the same steps as _reprint(), with _sending as its flag. The shared isBusy() check keeps
// one card from printing and sending at the same time.
QCoro::Task<void> PayrollPeriodCard::_resendEmail() {
    if (isBusy()) co_return;
    QPointer<PayrollPeriodCard> self(this);
    QCoro::Task<bool> asking = mayDeliver();
    const bool allowed = co_await std::move(asking);
    // Both flags may have changed during the permission wait, so a reprint that began meanwhile
    // stops this one.
    if (!allowed || !self || isBusy()) co_return;
    _sending = true;
    updateBusy();
    std::optional<QString> outcome;
    try {
        PayrollReportService& service = _deps.payrollReport.get();
        PayrollReportData data = service.forClosedPeriod(_period);
        QCoro::Task<std::optional<QString>> sending = service.sendEmail(std::move(data), true);
        outcome = co_await std::move(sending);
    } catch (const std::exception& error) {
        LogSink::log(QStringLiteral("❌ [Planilla] No se pudo reenviar el reporte"), error);
        outcome = QStringLiteral("No se pudo armar el reporte.");
    }
    if (!self) co_return;
    _sending = false;
    updateBusy();
    _showResult(outcome.value_or(QStringLiteral("Correo enviado correctamente")), outcome.has_value());
}

void PayrollPeriodCard::_showResult(const QString& message, bool isError) {
    // Earlier messages go first, so the outcome of the latest delivery does not queue behind them.
    Toast::clearMessages(this);
    ToastOptions options;
    options.kind = isError ? ToastKind::error : ToastKind::success;
    options.icon = AppIcons::icon(isError ? QStringLiteral("error") : QStringLiteral("check_circle"), Qt::white);
    Toast::showMessage(this, message, options);
}

#include "moc_payroll_period_card.cpp"
