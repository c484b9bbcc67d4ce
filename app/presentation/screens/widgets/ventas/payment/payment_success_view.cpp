/*
 * Paints a rounded success panel with a check and two centred texts, and animates its arrival and
 * departure. enter() makes the view opaque and runs the scale animation, whose every step redraws
 * the check at a new size. fadeOut() then drives the shared opacity effect down to 0, once per
 * enter().
 */
#include "presentation/screens/widgets/ventas/payment/payment_success_view.h"

#include "presentation/utils/readable_ink.h"
#include "presentation/utils/shell_colors.h"
#include "presentation/widgets/common/app_icons.h"

#include <QEasingCurve>
#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPropertyAnimation>
#include <QVBoxLayout>
#include <QVariantAnimation>

namespace {
constexpr int kIconSize = 110;
}

PaymentSuccessView::PaymentSuccessView(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("paymentSuccess"));
    auto* column = new QVBoxLayout(this);
    column->addStretch();
    _icon = new QLabel(this);
    _icon->setAlignment(Qt::AlignCenter);
    // The fixed 130 px box keeps the texts still while the check grows. It also leaves room for
    // OutBack, which overshoots to about 1.07 of the size, near 118 px, before settling at 110.
    _icon->setFixedSize(kIconSize + 20, kIconSize + 20);
    column->addWidget(_icon, 0, Qt::AlignHCenter);
    // The success colour of the dark theme is a pale green: white on it is unreadable.
    _ink = look::readableOn(look::success(this));
    const QColor& ink = _ink;
    auto* title = new QLabel(QStringLiteral("¡Venta Completada!"), this);
    title->setObjectName(QStringLiteral("paymentSuccessTitle"));
    title->setAlignment(Qt::AlignCenter);
    title->setStyleSheet(QStringLiteral("color: %1; font-size: 28px; font-weight: 800;").arg(ink.name()));
    column->addWidget(title);
    auto* below = new QLabel(QStringLiteral("Procesando factura..."), this);
    below->setObjectName(QStringLiteral("paymentSuccessNote"));
    below->setAlignment(Qt::AlignCenter);
    below->setStyleSheet(QStringLiteral("color: %1; font-size: 16px;").arg(ink.name()));
    column->addWidget(below);
    column->addStretch();

    _opacity = new QGraphicsOpacityEffect(this);
    _opacity->setOpacity(1.0);
    // The effect covers the painted background and the child labels together, so one opacity value
    // fades the whole view.
    setGraphicsEffect(_opacity);
    _scale = new QVariantAnimation(this);
    _scale->setDuration(400);
    _scale->setStartValue(0.3);
    _scale->setEndValue(1.0);
    _scale->setEasingCurve(QEasingCurve::OutBack);
    connect(_scale, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        // The first step, at 0.3, gives a check of about 33 px; the floor of 1 keeps the pixmap
        // from being empty.
        const int size = qMax(1, int(kIconSize * value.toDouble()));
        _icon->setPixmap(AppIcons::pixmap(QStringLiteral("check_circle"), _ink, size, devicePixelRatioF()));
    });
    _icon->setPixmap(AppIcons::pixmap(QStringLiteral("check_circle"), _ink, kIconSize, devicePixelRatioF()));
}

void PaymentSuccessView::enter() {
    _fading = false;
    _opacity->setOpacity(1.0);
    _scale->start();
}

void PaymentSuccessView::fadeOut() {
    // A second call would start another fade from 1.0 and make the view flash back; only enter()
    // clears the flag.
    if (_fading) return;
    _fading = true;
    auto* fade = new QPropertyAnimation(_opacity, "opacity", this);
    fade->setDuration(300);
    fade->setStartValue(1.0);
    fade->setEndValue(0.0);
    fade->start(QAbstractAnimation::DeleteWhenStopped);
}

void PaymentSuccessView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()), 20, 20);
    painter.fillPath(shape, look::success(this));
}

#include "moc_payment_success_view.cpp"
