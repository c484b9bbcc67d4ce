#include "presentation/overlays/toast.h"

#include "core/design/app_theme.h"
#include "core/design/theme_controller.h"
#include "presentation/overlays/dialog_host.h"
#include "presentation/widgets/common/text_style.h"

#include <QEvent>
#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>

Toast::Toast(QWidget* parent) : SurfacePanel(12, parent) {
    setObjectName(QStringLiteral("toast"));
    setProperty(DialogHost::kAboveDialogsProperty, true);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(18, 12, 18, 12);
    layout->setSpacing(10);
    _icon = new QLabel(this);
    _icon->setObjectName(QStringLiteral("toastIcon"));
    _icon->hide();
    layout->addWidget(_icon);
    _label = new QLabel(this);
    _label->setObjectName(QStringLiteral("toastText"));
    _label->setWordWrap(true);
    layout->addWidget(_label);
    auto* shadow = new QGraphicsDropShadowEffect(this);
    shadow->setBlurRadius(16);
    shadow->setOffset(0, 4);
    shadow->setColor(QColor(0, 0, 0, 60));
    setGraphicsEffect(shadow);
    _timer.setSingleShot(true);
    connect(&_timer, &QTimer::timeout, this, &QWidget::hide);
    if (parent) parent->installEventFilter(this);
    hide();
}

void Toast::present(const QString& text, ToastKind kind, int width, const QIcon& icon) {
    static const char* kinds[] = {"info", "success", "error", "warning"};
    setProperty("kind", QString::fromLatin1(kinds[int(kind)]));
    // Inverse surface for news, the success and error colours for outcomes.
    setFill([kind](const AppTheme& theme) {
        if (kind == ToastKind::success) return AppSemanticColorsX::semanticColors(theme).success;
        if (kind == ToastKind::error) return theme.colorScheme.error;
        if (kind == ToastKind::warning) return AppSemanticColorsX::semanticColors(theme).warning;
        return theme.colorScheme.inverseSurface;
    });
    const AppTheme& theme = ThemeController::inForce();
    setTextStyle(_label, 14, 500,
                 kind == ToastKind::error                                   ? theme.colorScheme.onError
                 : kind == ToastKind::success || kind == ToastKind::warning ? QColor(Qt::white)
                                                                            : theme.colorScheme.onInverseSurface);
    _icon->setVisible(!icon.isNull());
    if (!icon.isNull()) _icon->setPixmap(icon.pixmap(18, 18, QIcon::Normal));
    _label->setText(text);
    _width = width;
    place();
    show();
    raise();
    _timer.start(kShownMs);
}

bool Toast::showMessage(const QWidget* context, const QString& text, ToastKind kind, int width, const QIcon& icon) {
    for (auto* w = context; w; w = w->parentWidget())
        if (auto* toast = w->findChild<Toast*>(QString(), Qt::FindDirectChildrenOnly)) {
            toast->present(text, kind, width, icon);
            return true;
        }
    return false;
}

bool Toast::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parentWidget() && event->type() == QEvent::Resize && !isHidden()) place();
    return QWidget::eventFilter(watched, event);
}

void Toast::place() {
    auto* parent = parentWidget();
    if (!parent) return;
    const int room = qMax(120, parent->width() - 48);
    const int w = _width > 0 ? qMin(_width, room) : qMin(sizeHint().width(), qMin(room, 560));
    const int h = heightForWidth(w) > 0 ? heightForWidth(w) : sizeHint().height();
    setGeometry((parent->width() - w) / 2, parent->height() - h - 32, w, h);
}
