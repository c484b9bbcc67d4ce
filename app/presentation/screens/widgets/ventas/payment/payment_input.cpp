/*
 * Lays out the amount field with its status line, reports what the user types and draws the state
 * it is handed. Typing leaves through `edited`, and the owner answers by calling display with the
 * text, the amounts and the messages. The _adjusting flag separates the two directions, so text
 * written by display is not reported as an edit.
 */
#include "presentation/screens/widgets/ventas/payment/payment_input.h"

#include "core/design/app_tone.h"
#include "core/design/theme_controller.h"
#include "presentation/screens/widgets/ventas/payment/payment_dialog_model.h"
#include "presentation/utils/shell_colors.h"
#include "presentation/widgets/common/app_icons.h"
#include "presentation/widgets/keyboard/keyboard_floating_field.h"
#include "presentation/widgets/tour/tour_target.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

// The hint only guides on-screen keyboards and no validator is set, so any text can arrive; the
// model judges it. The edit draws no border because the box around it does.
QLineEdit* amountEdit(QWidget* parent) {
    auto* edit = new QLineEdit(parent);
    edit->setPlaceholderText(QStringLiteral("0.00"));
    edit->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    edit->setFrame(false);
    edit->setStyleSheet(
        QStringLiteral("QLineEdit { border: none; background: transparent; font-size: 26px; "
                       "font-weight: 700; }"));
    return edit;
}

}  // namespace

PaymentInput::PaymentInput(const QString& currencySymbol, QWidget* parent) : QWidget(parent) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    auto* caption = new QLabel(QStringLiteral("Paga con:"), this);
    caption->setStyleSheet(QStringLiteral("font-weight: 600; font-size: 14px;"));
    column->addWidget(caption);

    _box = new QFrame(this);
    _box->setObjectName(QStringLiteral("paymentAmountBox"));
    _box->setFixedHeight(60);
    auto* row = new QHBoxLayout(_box);
    row->setContentsMargins(14, 0, 14, 0);
    row->setSpacing(0);
    auto* prefix = new QLabel(currencySymbol + QLatin1Char(' '), _box);
    prefix->setStyleSheet(
        QStringLiteral("font-size: 26px; font-weight: 700; color: %1;").arg(look::muted(this).name()));
    row->addWidget(prefix);
    auto* floating = new KeyboardFloatingField(
        [](QWidget* fieldParent) { return amountEdit(fieldParent); }, QStringLiteral("Paga con"), false,
        [](QWidget* copy) {
            if (auto* edit = qobject_cast<QLineEdit*>(copy)) {
                edit->selectAll();
                // Submitting the copy only hands the focus back.
                QObject::connect(edit, &QLineEdit::returnPressed, edit, [edit] { edit->clearFocus(); });
            }
        },
        _box);
    // The cast relies on the factory above making a QLineEdit; another type would leave _field
    // null.
    _field = qobject_cast<QLineEdit*>(floating->field());
    _field->setObjectName(QStringLiteral("paymentAmountField"));
    row->addWidget(floating, 1);
    column->addWidget(_box);
    TourTarget::mark(_box, QStringLiteral("paymentAmount"));

    auto* statusRow = new QHBoxLayout;
    statusRow->setSpacing(6);
    _statusIcon = new QLabel(this);
    statusRow->addWidget(_statusIcon, 0, Qt::AlignTop);
    _status = new QLabel(this);
    _status->setObjectName(QStringLiteral("paymentAmountStatus"));
    // A long refusal wraps instead of widening the dialog.
    _status->setWordWrap(true);
    statusRow->addWidget(_status, 1);
    column->addLayout(statusRow);

    // textChanged also fires for setText, unlike textEdited, so the flag has to filter out
    // display's own writes.
    connect(_field, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (!_adjusting) emit edited(text);
    });
}

QString PaymentInput::statusText() const { return _status->text(); }

// Needs a callable `money`, which is used for the change and missing amounts. The status is worked
// out first, and a problem then replaces it.
void PaymentInput::display(double remaining, double typed, const QString& text,
                           const std::optional<QString>& adjustMessage, const std::function<QString(double)>& money,
                           const std::optional<QString>& problem) {
    // Writing only on a difference keeps the caret in place while the user types in the middle of
    // the text. When the model has capped 8 000 to 6 000, the texts differ and the caret goes to
    // the end.
    if (_field->text() != text) {
        // Without the flag, an owner passing `edited` on to setAmountText would treat the capped
        // text as a new edit, and updateAmount would clear the adjust message at once.
        _adjusting = true;
        _field->setText(text);
        _field->setCursorPosition(int(text.size()));
        _adjusting = false;
    }
    const auto status = PaymentDialogModel::statusOf(typed, remaining, adjustMessage.has_value());
    QString icon;
    QString message;
    AppTone tone = AppTone::warning;
    switch (status.kind) {
        case PaymentDialogModel::AmountStatus::adjusted:
            icon = QStringLiteral("info");
            // The message has a value here, because statusOf returns `adjusted` only when told
            // that there is one.
            message = *adjustMessage;
            tone = AppTone::warning;
            break;
        case PaymentDialogModel::AmountStatus::enterAmount:
            icon = QStringLiteral("info");
            message = QStringLiteral("Ingrese un monto");
            tone = AppTone::warning;
            break;
        // An exact amount also lands here and shows a change of zero in the success tone.
        case PaymentDialogModel::AmountStatus::change:
            icon = QStringLiteral("check_circle");
            message = QStringLiteral("CAMBIO: ") + money(status.amount);
            tone = AppTone::success;
            break;
        case PaymentDialogModel::AmountStatus::missing:
            icon = QStringLiteral("warning");
            message = QStringLiteral("FALTA: ") + money(status.amount);
            tone = AppTone::error;
            break;
    }
    // Has to follow the switch to override it: 70 000 typed for 12 000 due would otherwise read as
    // change of 58 000. An adjust message takes precedence, since the amount has already been
    // corrected.
    if (problem && !adjustMessage) {
        icon = QStringLiteral("error");
        message = *problem;
        tone = AppTone::error;
    }
    // Drawn anew on each call, so the icon takes the colour of the theme in force, and at the
    // screen's pixel ratio, so it stays sharp when scaled.
    _statusIcon->setPixmap(
        AppIcons::pixmap(icon, appToneColor(ThemeController::inForce(), tone), 18, devicePixelRatioF()));
    _status->setText(message);
    setAppTone(_status, tone);
    _status->setStyleSheet(QStringLiteral("font-weight: 700; font-size: 15px;"));
    const bool adjusted = adjustMessage.has_value();
    // Follows the same precedence as the text: adjustment, then problem, then the plain border.
    // The first two also widen the frame from 1 to 2 pixels.
    const QColor frame = adjusted ? look::warning(this) : problem ? look::error(this) : look::border(this);
    // The selector names the box, because a bare border rule would also reach the widgets inside
    // it. HexArgb keeps the colour's transparency.
    _box->setStyleSheet(QStringLiteral("#paymentAmountBox { border: %1px solid %2; border-radius: 12px; }")
                            .arg(adjusted || problem ? 2 : 1)
                            .arg(frame.name(QColor::HexArgb)));
}

#include "moc_payment_input.cpp"
