/*
 * Builds a row of two equally wide buttons, cancel and confirm, and redraws the confirm button to
 * match the state of the payment. Each button has a layout of child labels as its face, because a
 * push button's own text could not hold a separately styled key badge. display() sets the enabled
 * state, face, text and colour together from four flags, and the constructor calls it once so that
 * the bar starts out disabled. Clicks leave as signals; whether a payment may go ahead is for the
 * caller to decide.
 */
#include "presentation/screens/widgets/ventas/payment/payment_dialog_actions.h"

#include "presentation/utils/shell_colors.h"
#include "presentation/widgets/common/app_icons.h"
#include "presentation/widgets/common/busy_indicator.h"
#include "presentation/widgets/tour/tour_target.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace {

QLabel* keycapBadge(const QString& key, QWidget* parent) {
    auto* badge = new QLabel(key, parent);
    // The mouse passes through the label to the button below, so pressing and hovering work over
    // the text as well.
    badge->setAttribute(Qt::WA_TransparentForMouseEvents);
    badge->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    badge->setStyleSheet(
        QStringLiteral("color: white; font-size: 11px; font-weight: 700; padding: 2px 6px; "
                       "background: rgba(255, 255, 255, 0.25); border-radius: 5px;"));
    return badge;
}

QLabel* faceText(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    label->setStyleSheet(QStringLiteral("color: white; font-size: 15px; font-weight: 700; background: transparent;"));
    return label;
}

// The hover fill has its HSV value divided by 1.08, so a value of 216 becomes 200. name() without
// a format drops the alpha, so the fill is drawn opaque.
QString buttonStyle(const QColor& fill) {
    return QStringLiteral(
               "QPushButton { background: %1; border: none; border-radius: 12px; }"
               "QPushButton:hover { background: %2; }")
        .arg(fill.name(), fill.darker(108).name());
}

}  // namespace

PaymentDialogActions::PaymentDialogActions(QWidget* parent) : QWidget(parent) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);

    _cancel = new QPushButton(this);
    _cancel->setObjectName(QStringLiteral("paymentCancel"));
    // Neither button takes the focus, so after a click the keyboard stays with the field the
    // cashier was typing in.
    _cancel->setFocusPolicy(Qt::NoFocus);
    _cancel->setCursor(Qt::PointingHandCursor);
    _cancel->setMinimumHeight(52);
    _cancel->setStyleSheet(buttonStyle(look::error(this)));
    auto* cancelFace = new QHBoxLayout(_cancel);
    cancelFace->setContentsMargins(12, 0, 12, 0);
    cancelFace->setSpacing(8);
    cancelFace->addStretch();
    cancelFace->addWidget(faceText(QStringLiteral("CANCELAR"), _cancel));
    cancelFace->addWidget(keycapBadge(QStringLiteral("ESC"), _cancel));
    cancelFace->addStretch();
    row->addWidget(_cancel, 1);

    _confirm = new QPushButton(this);
    _confirm->setObjectName(QStringLiteral("paymentConfirm"));
    _confirm->setFocusPolicy(Qt::NoFocus);
    _confirm->setCursor(Qt::PointingHandCursor);
    _confirm->setMinimumHeight(52);
    auto* confirmFace = new QHBoxLayout(_confirm);
    confirmFace->setContentsMargins(12, 0, 12, 0);
    confirmFace->setSpacing(8);
    confirmFace->addStretch();
    // The progress mark, check mark, text and badge share one layout between two stretches. Hidden
    // ones take no room, so whatever display() leaves visible is centred.
    _progress = new BusyIndicator(22, _confirm, QColor(Qt::white));
    confirmFace->addWidget(_progress);
    _done = new QLabel(_confirm);
    _done->setPixmap(AppIcons::pixmap(QStringLiteral("check"), Qt::white, 26, devicePixelRatioF()));
    confirmFace->addWidget(_done);
    _confirmText = faceText(QString(), _confirm);
    _confirmText->setObjectName(QStringLiteral("paymentConfirmText"));
    confirmFace->addWidget(_confirmText);
    _confirmBadge = keycapBadge(QString(), _confirm);
    _confirmBadge->setObjectName(QStringLiteral("paymentConfirmBadge"));
    confirmFace->addWidget(_confirmBadge);
    confirmFace->addStretch();
    row->addWidget(_confirm, 1);
    TourTarget::mark(_confirm, QStringLiteral("paymentConfirm"));

    connect(_cancel, &QPushButton::clicked, this, &PaymentDialogActions::cancelPressed);
    connect(_confirm, &QPushButton::clicked, this, &PaymentDialogActions::confirmPressed);
    display(false, false, false, false);
}

// Success wins over processing: with both set, only the check mark shows. The text and badge
// appear when neither is set.
void PaymentDialogActions::display(bool enabled, bool partial, bool processing, bool success) {
    _confirm->setEnabled(enabled);
    _progress->setVisible(processing && !success);
    _done->setVisible(success);
    const bool text = !processing && !success;
    _confirmText->setVisible(text);
    _confirmBadge->setVisible(text);
    _confirmText->setText(partial ? QStringLiteral("AGREGAR PAGO") : QStringLiteral("CONFIRMAR"));
    _confirmBadge->setText(partial ? QStringLiteral("F3") : QStringLiteral("F2 / Enter"));
    // Only a disabled button that shows its text turns grey, and it has no hover rule. While a
    // sale is processed the button keeps its coloured fill even if disabled, so the white progress
    // mark stands out. HexArgb keeps the alpha of the border colour.
    if (!enabled && text) {
        _confirm->setStyleSheet(QStringLiteral("QPushButton { background: %1; border: none; border-radius: 12px; }")
                                    .arg(look::border(this).name(QColor::HexArgb)));
        return;
    }
    _confirm->setStyleSheet(buttonStyle(partial ? look::primary(this) : look::success(this)));
}

// isHidden() reports an explicit hide, so the answer is right even before the window itself is on
// screen, when isVisible() would be false.
QString PaymentDialogActions::confirmText() const {
    return _confirmText->isHidden() ? QString() : _confirmText->text();
}

QString PaymentDialogActions::confirmBadge() const {
    return _confirmBadge->isHidden() ? QString() : _confirmBadge->text();
}

#include "moc_payment_dialog_actions.cpp"
