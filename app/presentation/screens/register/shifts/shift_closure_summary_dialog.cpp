/*
 * Shows a last summary of the difference before a shift is closed and answers whether to go on.
 * The static show() builds a visibility function from the signed-in user and the settings;
 * refresh() asks it, lets shift_count pick the case, and draws the icon, the texts and either the
 * amount or a button in its place. That button asks for an unlock through the function the caller
 * passed, and a granted one draws the panel again as revealed.
 */
#include "presentation/screens/register/shifts/shift_closure_summary_dialog.h"

#include "core/design/app_tone.h"
#include "presentation/overlays/dialog_host.h"
#include "presentation/providers/auth/auth_providers.h"
#include "presentation/providers/settings/general_settings_providers.h"
#include "presentation/screens/register/closing/confirm_fiscal_closure_dialog.h"
#include "presentation/screens/register/shifts/shift_count.h"
#include "presentation/utils/shell_colors.h"
#include "presentation/widgets/common/app_icons.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

// Starts revealed when the count dialog was already unlocked. Both functions are kept for the
// dialog's life, so what they capture must last as long.
ShiftClosureSummaryDialog::ShiftClosureSummaryDialog(double difference, bool unlocked, Unlock unlock,
                                                     Visibility visibility, QWidget* parent)
    : SurfacePanel(20, parent),
      _difference(difference),
      _revealed(unlocked),
      _unlock(std::move(unlock)),
      _visibility(std::move(visibility)) {
    setObjectName(QStringLiteral("shiftClosureSummaryDialog"));
    setMaximumWidth(kMaxWidth);
    setMinimumWidth(380);
    setShadow(Shadow::elevated);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(28, 26, 28, 22);
    column->setSpacing(12);
    _icon = new QLabel(this);
    _icon->setObjectName(QStringLiteral("shiftSummaryIcon"));
    _icon->setFixedSize(68, 68);
    _icon->setAlignment(Qt::AlignCenter);
    column->addWidget(_icon, 0, Qt::AlignHCenter);
    _title = new QLabel(this);
    _title->setObjectName(QStringLiteral("shiftSummaryTitle"));
    _title->setAlignment(Qt::AlignCenter);
    _title->setWordWrap(true);
    _title->setStyleSheet(QStringLiteral("font-size: 20px; font-weight: 700;"));
    column->addWidget(_title);
    _text = new QLabel(this);
    _text->setObjectName(QStringLiteral("shiftSummaryText"));
    _text->setAlignment(Qt::AlignCenter);
    _text->setWordWrap(true);
    setAppTone(_text, AppTone::muted);
    column->addWidget(_text);

    _hiddenBox = new QPushButton(this);
    _hiddenBox->setObjectName(QStringLiteral("shiftSummaryHidden"));
    _hiddenBox->setCursor(Qt::PointingHandCursor);
    _hiddenBox->setIcon(AppIcons::icon(QStringLiteral("lock"), look::warning(this)));
    _hiddenBox->setMinimumHeight(44);
    _hiddenBox->setStyleSheet(
        QStringLiteral("QPushButton { background: %1; border: none; border-radius: 10px; color: %2; "
                       "font-weight: 700; }")
            .arg(look::withOpacity(look::warning(this), 0.12).name(QColor::HexArgb), look::warning(this).name()));
    connect(_hiddenBox, &QPushButton::clicked, this, [this] { requestUnlock(); });
    column->addWidget(_hiddenBox);
    _amount = new QLabel(this);
    _amount->setObjectName(QStringLiteral("shiftSummaryAmount"));
    _amount->setAlignment(Qt::AlignCenter);
    _amount->setMinimumHeight(44);
    column->addWidget(_amount);

    auto* actions = new QHBoxLayout;
    actions->setSpacing(10);
    auto* review = new QPushButton(QStringLiteral("Revisar"), this);
    review->setObjectName(QStringLiteral("shiftSummaryReview"));
    review->setProperty("appButton", QStringLiteral("outlined"));
    review->setMinimumHeight(46);
    connect(review, &QPushButton::clicked, this, [this] {
        // Going back answers false, which leaves the count open with its figures.
        if (auto* layer = DialogLayer::of(this)) layer->close(false);
    });
    auto* confirm = new QPushButton(QStringLiteral("Confirmar Cierre"), this);
    confirm->setObjectName(QStringLiteral("shiftSummaryConfirm"));
    confirm->setMinimumHeight(46);
    connect(confirm, &QPushButton::clicked, this, [this] {
        if (auto* layer = DialogLayer::of(this)) layer->close(true);
    });
    actions->addWidget(review, 1);
    actions->addWidget(confirm, 1);
    column->addSpacing(6);
    column->addLayout(actions);
    // Focus given to the panel lands on the confirm button.
    setFocusProxy(confirm);
    refresh();
}

// Runs at the end of construction and again after an unlock. The visibility is worked out anew
// each time, so it uses the user and settings of that moment.
void ShiftClosureSummaryDialog::refresh() {
    const shift_count::SummaryCase shown = shift_count::summaryCase(_difference, _visibility(_revealed));
    const QColor tone = closingToneColor(shown.tone, this);
    setProperty("summaryCase", shown.title);
    _icon->setProperty("iconName", shown.icon);
    _icon->setPixmap(AppIcons::pixmap(shown.icon, tone, 34, devicePixelRatioF()));
    // The radius is half of the icon's fixed 68 pixels, so the background is a circle.
    _icon->setStyleSheet(QStringLiteral("background: %1; border-radius: 34px;")
                             .arg(look::withOpacity(tone, 0.12).name(QColor::HexArgb)));
    _title->setText(shown.title);
    // Replaces the whole style sheet from the constructor, so size and weight must be repeated
    // next to the colour.
    _title->setStyleSheet(QStringLiteral("font-size: 20px; font-weight: 700; color: %1;").arg(tone.name()));
    _text->setText(shown.text);
    using Box = shift_count::SummaryCase::Box;
    // The box value decides both this and the amount below, so at most one of them shows.
    _hiddenBox->setVisible(shown.box == Box::resultHidden || shown.box == Box::amountHidden);
    _hiddenBox->setText(shown.box == Box::resultHidden ? QStringLiteral("Resultado oculto")
                                                       : QStringLiteral("Monto Oculto"));
    _amount->setVisible(shown.box == Box::amount);
    _amount->setText(shown.amount);
    _amount->setStyleSheet(QStringLiteral("background: %1; border-radius: 10px; color: %2; font-size: 22px; "
                                          "font-weight: 800;")
                               .arg(look::withOpacity(tone, 0.10).name(QColor::HexArgb), tone.name()));
    updateGeometry();
}

// Does nothing without an unlock function. A refusal leaves the panel as it was and the button can
// be pressed again; once granted, _revealed stays true while the dialog lives.
QCoro::Task<void> ShiftClosureSummaryDialog::requestUnlock() {
    if (!_unlock) co_return;
    QPointer<ShiftClosureSummaryDialog> self(this);
    QCoro::Task<bool> asking = _unlock();
    const bool unlocked = co_await std::move(asking);
    // The dialog may have gone while the question was open, so self is tested before any member is
    // touched.
    if (!self || !unlocked) co_return;
    _revealed = true;
    refresh();
}

// Opens the summary and waits for its answer; ending without one counts as false, so the shift
// stays open.
QCoro::Task<bool> ShiftClosureSummaryDialog::show(QWidget* context, RegisterScreenDeps deps, double difference,
                                                  bool unlocked, Unlock unlock) {
    // Captures deps by value, as the dialog holds this function and calls it again after an
    // unlock. With nobody signed in, the user goes in as none.
    Visibility visibility = [deps](bool revealed) {
        const AuthState& auth = deps.auth.get().state();
        const std::optional<QString> user = auth.user ? std::optional<QString>(auth.user->username) : std::nullopt;
        return closingVisibility(user, deps.generalSettings.get().state().value(), revealed);
    };
    DialogOptions options;
    // A tap outside must not answer; the two buttons do.
    options.barrierDismissible = false;
    QCoro::Task<std::optional<bool>> shown = DialogHost::ask<bool>(
        context,
        [difference, unlocked, &unlock, &visibility] {
            // Both functions are moved out of this coroutine's frame, which stays alive until the
            // answer, so the factory can build only one dialog.
            return new ShiftClosureSummaryDialog(difference, unlocked, std::move(unlock), std::move(visibility));
        },
        options);
    const std::optional<bool> answer = co_await std::move(shown);
    co_return answer.value_or(false);
}

#include "moc_shift_closure_summary_dialog.cpp"
