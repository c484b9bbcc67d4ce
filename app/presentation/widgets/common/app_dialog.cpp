/*
 * Builds a dialog from its fields and hands the user's answer to a waiting coroutine. confirm()
 * creates the dialog and passes it to present(), which opens it through DialogHost and awaits the
 * result. The buttons, pressed by mouse or by Enter, end in closeWith(), which closes the
 * surrounding DialogLayer with true or false. The fields stay in the dialog because the icon is
 * painted again from them when the palette changes.
 */
#include "presentation/widgets/common/app_dialog.h"

#include "core/design/app_theme.h"
#include "core/design/theme_controller.h"
#include "presentation/overlays/dialog_host.h"
#include "presentation/widgets/common/app_button.h"
#include "presentation/widgets/common/app_icons.h"
#include "presentation/widgets/common/text_style.h"

#include <QAbstractButton>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

AppDialog::AppDialog(Fields fields, QWidget* parent)
    : SurfacePanel(ThemeController::inForce().dialog.radius, parent), _fields(std::move(fields)) {
    setObjectName(QStringLiteral("appDialog"));
    setFill([](const AppTheme& theme) { return theme.dialog.background; });
    // 360 of column plus the margins of 24 on both sides: 408.
    setFixedWidth(kColumnWidth + 48);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);

    auto* column = new QVBoxLayout;
    column->setContentsMargins(24, 24, 24, 24);
    column->setSpacing(0);
    if (!_fields.icon.isNull()) {
        _iconLabel = new QLabel(this);
        _iconLabel->setObjectName(QStringLiteral("appDialogIcon"));
        paintIcon();
        column->addWidget(_iconLabel, 0, Qt::AlignLeft);
        column->addSpacing(16);
    }
    auto* title = new QLabel(_fields.title, this);
    title->setObjectName(QStringLiteral("appDialogTitle"));
    title->setWordWrap(true);
    setTextRole(title, "titleLarge");
    column->addWidget(title);
    column->addSpacing(8);
    auto* message = new QLabel(_fields.message, this);
    message->setObjectName(QStringLiteral("appDialogMessage"));
    message->setWordWrap(true);
    setTextRole(message, "bodyMedium");
    column->addWidget(message);
    // The spacing belongs to the content, so a dialog without one has no gap here. Adding it to
    // the layout makes the dialog its parent.
    if (_fields.content) {
        column->addSpacing(16);
        column->addWidget(_fields.content);
    }
    outer->addLayout(column);

    auto* actions = new QHBoxLayout;
    actions->setContentsMargins(24, 0, 24, 16);
    actions->setSpacing(8);
    // Both buttons have stretch 1 and share the row evenly; without a cancel label the confirm
    // button fills it.
    if (_fields.cancelLabel) {
        auto* cancel = new AppButton(
            *_fields.cancelLabel, [this] { closeWith(false); }, AppButtonVariant::secondary, {}, this);
        cancel->setObjectName(QStringLiteral("appDialogCancel"));
        actions->addWidget(cancel, 1);
    }
    auto* confirm = new AppButton(
        _fields.confirmLabel, [this] { closeWith(true); }, AppButtonVariant::primary, {}, this);
    confirm->setObjectName(QStringLiteral("appDialogConfirm"));
    actions->addWidget(confirm, 1);
    // Focus given to the dialog itself is passed on to the confirm button.
    if (_fields.cancelDiscards) setFocusProxy(confirm);
    outer->addLayout(actions);
}

void AppDialog::changeEvent(QEvent* event) {
    // The icon is a finished pixmap with its colour baked in, so a palette change does not reach
    // it unless it is painted again. Without an icon there is no label to paint on.
    if (event->type() == QEvent::PaletteChange && _iconLabel) paintIcon();
    SurfacePanel::changeEvent(event);
}

// Enter presses the button that has the focus (the only one, or the cancel
// one, on opening), so a cashier on keyboard and scanner answers without the
// mouse; a field of the content keeps its own Enter.
void AppDialog::keyPressEvent(QKeyEvent* event) {
    // A key press arrives here when the focused child left it unhandled. If that child is no
    // button, the cast gives null and the key goes on to the base class, as it does for a disabled
    // button.
    auto* button = qobject_cast<QAbstractButton*>(focusWidget());
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && button && isAncestorOf(button) &&
        button->isEnabled()) {
        // Accepted first, because the click can close the dialog; nothing here touches the dialog
        // after it.
        event->accept();
        button->click();
        return;
    }
    SurfacePanel::keyPressEvent(event);
}

// The icon at 32 inside a circle of its colour at 10 %, 14 of room around it.
void AppDialog::paintIcon() {
    const QColor color = _fields.iconColor.value_or(ThemeController::inForce().colorScheme.primary);
    // 32 of icon and 14 on both sides make 60.
    const int side = 32 + 2 * 14;
    const qreal dpr = devicePixelRatioF();
    // The canvas has device pixels, 120 x 120 at a ratio of 2. With the ratio set on it, the
    // drawing below stays in logical units.
    QPixmap canvas(QSize(side, side) * dpr);
    canvas.setDevicePixelRatio(dpr);
    // A new pixmap has undefined content, and the corners outside the circle are not painted over.
    canvas.fill(Qt::transparent);
    QPainter p(&canvas);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(withOpacity(color, 0.10));
    p.drawEllipse(QRectF(0, 0, side, side));
    p.drawPixmap(14, 14, tintedPixmap(_fields.icon, 32, color, dpr));
    // Painting must end before the pixmap is handed on and copied.
    p.end();
    _iconLabel->setPixmap(canvas);
    _iconLabel->setFixedSize(side, side);
    _iconLabel->setProperty("iconColor", color);
}

void AppDialog::closeWith(bool answer) {
    // A dialog that stands in no layer has nothing to close, and the answer is dropped.
    if (auto* layer = DialogLayer::of(this)) layer->close(answer);
}

QCoro::Task<std::optional<bool>> AppDialog::present(QWidget* context, AppDialog* dialog) {
    QCoro::Task<std::optional<bool>> shown = DialogHost::ask<bool>(context, dialog);
    co_return co_await std::move(shown);
}

// The texts are taken by value: a coroutine can outlive its caller's strings, and references to
// them would dangle.
QCoro::Task<std::optional<bool>> AppDialog::confirm(QWidget* context, QString title, QString message,
                                                    QString confirmLabel, ConfirmOptions options) {
    auto* dialog =
        new AppDialog({std::move(title), std::move(message), std::move(confirmLabel), std::move(options.cancelLabel),
                       std::move(options.icon), options.iconColor, nullptr, options.cancelDiscards});
    co_return co_await present(context, dialog);
}

#include "moc_app_dialog.cpp"
