/*
 * Draws one selectable row whose look is rebuilt in full by each display() call from the selection
 * and the recorded amount. The label's tooltip holds the whole name, and elide() cuts the visible
 * text from it on each display() and each resize. A left click only emits tapped(): the row does
 * not select itself, so the look changes when display() is called again.
 */
#include "presentation/screens/widgets/ventas/payment/payment_option_button.h"

#include "core/design/app_tone.h"
#include "presentation/utils/shell_colors.h"
#include "presentation/widgets/common/app_icons.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

PaymentOptionButton::PaymentOptionButton(const QString& label, QWidget* parent) : QFrame(parent) {
    setFixedHeight(60);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::NoFocus);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(14, 6, 12, 6);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    _label = new QLabel(this);
    _label->setText(label);
    _label->setToolTip(label);
    _label->setMinimumWidth(40);
    // Ignored takes the name's own length out of the layout, so a long name is cut instead of
    // widening the row, and eliding cannot set off another resize.
    _label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    _label->installEventFilter(this);
    texts->addWidget(_label);
    _recorded = new QLabel(this);
    setAppTone(_recorded, AppTone::success);
    _recorded->setStyleSheet(QStringLiteral("font-size: 12px; font-weight: 600;"));
    texts->addWidget(_recorded);
    row->addLayout(texts, 1);
    _check = new QLabel(this);
    _check->setFixedSize(24, 24);
    row->addWidget(_check);
    display(false, 0.0, {});
}

void PaymentOptionButton::display(bool selected, double recorded, const QString& recordedText) {
    _selected = selected;
    const bool paid = recorded > 0.0;
    const QColor primary = look::primary(this);
    const QColor success = look::success(this);
    _label->setStyleSheet(selected ? QStringLiteral("font-size: 15px; font-weight: 700; color: %1;").arg(primary.name())
                                   : QStringLiteral("font-size: 15px;"));
    // Runs after the style sheet because bold text is wider: the cut has to be measured with the
    // new font.
    elide();
    _recorded->setVisible(paid);
    _recorded->setText(paid ? QStringLiteral("Abonado: ") + recordedText : QString());
    if (selected)
        _check->setPixmap(AppIcons::pixmap(QStringLiteral("check_circle"), primary, 22, devicePixelRatioF()));
    else if (paid)
        _check->setPixmap(AppIcons::pixmap(QStringLiteral("check_circle_outline"), success, 22, devicePixelRatioF()));
    else
        _check->clear();
    // Selected wins over paid: a selected option with 50 recorded gets the 3 px primary border,
    // and the 2 px success one only once it is deselected.
    const QColor border = selected ? primary : paid ? success : look::border(this);
    const QColor fill = selected ? look::withOpacity(primary, 0.08) : QColor(Qt::transparent);
    setObjectName(objectName().isEmpty() ? QStringLiteral("paymentOption") : objectName());
    // The type selector keeps the border off the child labels, and HexArgb keeps the fill's 0.08
    // opacity, which a plain name() would drop.
    setStyleSheet(QStringLiteral("PaymentOptionButton { border: %1px solid %2; border-radius: 12px; background: %3; }")
                      .arg(selected ? 3
                           : paid   ? 2
                                    : 1)
                      .arg(border.name(QColor::HexArgb), fill.name(QColor::HexArgb)));
}

void PaymentOptionButton::elide() {
    // The label's width is known once laid out; until then the whole name shows.
    _label->ensurePolished();
    const int room = _label->width();
    const QString full = _label->toolTip();
    _label->setText(room > 0 ? QFontMetrics(_label->font()).elidedText(full, Qt::ElideRight, room) : full);
}

bool PaymentOptionButton::eventFilter(QObject* watched, QEvent* event) {
    if (watched == _label && event->type() == QEvent::Resize) elide();
    return QFrame::eventFilter(watched, event);
}

QString PaymentOptionButton::label() const { return _label->toolTip(); }

// isHidden() tells what display() asked for even while the row itself is not on screen, where
// isVisible() would be false.
QString PaymentOptionButton::recordedText() const { return _recorded->isHidden() ? QString() : _recorded->text(); }

void PaymentOptionButton::mouseReleaseEvent(QMouseEvent* event) {
    // A press dragged off the row and released outside does not count as a tap.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) emit tapped();
    QFrame::mouseReleaseEvent(event);
}

#include "moc_payment_option_button.cpp"
