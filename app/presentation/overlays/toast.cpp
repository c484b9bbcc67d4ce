/*
 * Shows one short message over a window and hides it when its time is up. The static calls climb
 * from any widget to the nearest toast and hand it the message; present sets colours, text and
 * side widgets, then place measures them and sets the geometry. One timer handle serves all
 * messages, so a new message cancels the timer of the one before.
 */
#include "presentation/overlays/toast.h"

#include "core/design/app_theme.h"
#include "core/design/theme_controller.h"
#include "presentation/overlays/dialog_host.h"
#include "presentation/widgets/common/busy_indicator.h"
#include "presentation/widgets/common/text_style.h"

#include <QEvent>
#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QPointer>

QColor Toast::foregroundFor(ToastKind kind, const AppTheme& theme) {
    switch (kind) {
        case ToastKind::error:
            return theme.colorScheme.onError;
        case ToastKind::success:
        case ToastKind::warning:
            return QColor(Qt::white);
        case ToastKind::info:
            break;
    }
    return theme.colorScheme.onInverseSurface;
}

Toast::Toast(QWidget* parent, Timers& timers) : SurfacePanel(12, parent), _timers(timers) {
    setObjectName(QStringLiteral("toast"));
    setProperty(DialogHost::kAboveDialogsProperty, true);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(18, 12, 18, 12);
    layout->setSpacing(10);
    _icon = new QLabel(this);
    _icon->setObjectName(QStringLiteral("toastIcon"));
    // Both side widgets start hidden, and present shows those a message asks for; place counts
    // only the ones not hidden.
    _icon->hide();
    layout->addWidget(_icon, 0, Qt::AlignVCenter);
    _progress = new BusyIndicator(18, this);
    _progress->setObjectName(QStringLiteral("toastProgress"));
    _progress->hide();
    layout->addWidget(_progress, 0, Qt::AlignVCenter);
    _label = new QLabel(this);
    _label->setObjectName(QStringLiteral("toastText"));
    _label->setWordWrap(true);
    layout->addWidget(_label, 1);
    auto* shadow = new QGraphicsDropShadowEffect(this);
    shadow->setBlurRadius(16);
    shadow->setOffset(0, 4);
    shadow->setColor(QColor(0, 0, 0, 60));
    setGraphicsEffect(shadow);
    // The toast is not in a layout of its parent, so it must follow the parent's resizes itself.
    if (parent) parent->installEventFilter(this);
    hide();
}

Toast::~Toast() { _hideTimer.cancel(); }

QColor Toast::backgroundFor(ToastKind kind, const AppTheme& theme) {
    switch (kind) {
        case ToastKind::success:
            return AppSemanticColorsX::semanticColors(theme).success;
        case ToastKind::error:
            return theme.colorScheme.error;
        case ToastKind::warning:
            return AppSemanticColorsX::semanticColors(theme).warning;
        case ToastKind::info:
            break;
    }
    return theme.colorScheme.inverseSurface;
}

QColor Toast::background() const { return backgroundFor(_kind, ThemeController::inForce()); }

void Toast::present(const QString& text, ToastKind kind, int width, const QIcon& icon) {
    ToastOptions options;
    options.kind = kind;
    options.width = width;
    options.icon = icon;
    present(text, options);
}

void Toast::present(const QString& text, const ToastOptions& options) {
    // Indexed by the enum's value, so the order must stay that of ToastKind: info, success, error,
    // warning.
    static const char* kinds[] = {"info", "success", "error", "warning"};
    _kind = options.kind;
    setProperty("kind", QString::fromLatin1(kinds[int(_kind)]));
    const ToastKind kind = _kind;
    // The function captures the kind by value, so it depends on neither the toast nor a later
    // message. The text colour, by contrast, is worked out once for the theme in force now.
    setFill([kind](const AppTheme& theme) { return backgroundFor(kind, theme); });
    const AppTheme& theme = ThemeController::inForce();
    const QColor foreground = foregroundFor(kind, theme);
    setTextStyle(_label, 14, 500, foreground);
    _label->setText(text);
    if (!options.icon.isNull()) _icon->setPixmap(options.icon.pixmap(18, 18, QIcon::Normal));
    _icon->setVisible(!options.icon.isNull());
    _progress->setVisible(options.progress);
    _width = options.width;
    _top = options.top;
    _label->setAlignment(_top ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignVCenter);
    // Comes after the text, icon and indicator are set, because the size is measured from them.
    place();
    show();
    raise();
    // Otherwise the earlier message's timer would hide this one too soon.
    _hideTimer.cancel();
    QPointer<Toast> self(this);
    _hideTimer = _timers.singleShot(options.duration, [self] {
        if (self) self->hide();
    });
}

void Toast::clear() {
    _hideTimer.cancel();
    hide();
}

Toast* Toast::of(const QWidget* context) {
    // Only direct children are searched on each level, so a toast deeper in a neighbouring branch
    // is not taken.
    for (auto* w = context; w; w = w->parentWidget())
        if (auto* toast = w->findChild<Toast*>(QString(), Qt::FindDirectChildrenOnly)) return toast;
    return nullptr;
}

bool Toast::showMessage(const QWidget* context, const QString& text, ToastKind kind, int width, const QIcon& icon) {
    ToastOptions options;
    options.kind = kind;
    options.width = width;
    options.icon = icon;
    return showMessage(context, text, options);
}

bool Toast::showMessage(const QWidget* context, const QString& text, const ToastOptions& options) {
    Toast* toast = of(context);
    if (!toast) return false;
    toast->present(text, options);
    return true;
}

bool Toast::clearMessages(const QWidget* context) {
    Toast* toast = of(context);
    if (!toast) return false;
    toast->clear();
    return true;
}

bool Toast::eventFilter(QObject* watched, QEvent* event) {
    // A hidden toast needs no new place, since present works it out again before showing.
    if (watched == parentWidget() && event->type() == QEvent::Resize && !isHidden()) place();
    return QWidget::eventFilter(watched, event);
}

void Toast::place() {
    auto* parent = parentWidget();
    if (!parent) return;
    // Leaves 24 px on each side: a parent 800 wide gives 752. Below 168 the floor of 120 holds
    // instead.
    const int room = qMax(120, parent->width() - 48);
    // A wrapped label's own hint is narrow: the text would break into three
    // lines where one or two fit. Its width on one line is what it asks for.
    const QMargins margins = layout()->contentsMargins();
    int natural = margins.left() + margins.right() + _label->fontMetrics().horizontalAdvance(_label->text()) + 2;
    // A visible side widget 18 wide adds 28, its width and the layout's spacing of 10.
    for (const QWidget* side : {static_cast<QWidget*>(_icon), static_cast<QWidget*>(_progress)})
        if (!side->isHidden()) natural += side->sizeHint().width() + layout()->spacing();
    // A width that was asked for is limited only by the room, while the text's own is also held to
    // kMaxWidth: with 752 of room, a text needing 900 gets 720 and wraps.
    const int w = _width > 0 ? qMin(_width, room) : qMin(natural, qMin(room, kMaxWidth));
    // The height depends on how the text wraps at this width; the size hint serves when the layout
    // gives no such height.
    const int h = heightForWidth(w) > 0 ? heightForWidth(w) : sizeHint().height();
    // At the top, a toast 50 high starts at 80 and ends at 130; one 150 high starts at 0 and
    // reaches below that edge. At the bottom, 32 px stay free under it.
    const int y = _top ? qMax(0, kTopBottomEdge - h) : parent->height() - h - 32;
    setGeometry((parent->width() - w) / 2, y, w, h);
}

#include "moc_toast.cpp"
