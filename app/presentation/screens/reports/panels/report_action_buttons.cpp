/*
 * Provides a row of three equally stretched buttons that start asynchronous report actions. A
 * button without an action is disabled for good. A click starts the action through run, which
 * ignores further clicks until it ends; the busy look is separate and follows setBusy alone.
 * Buttons paint themselves, so shape, label and spinner share the same measures.
 */
#include "presentation/screens/reports/panels/report_action_buttons.h"

#include "core/design/app_theme.h"
#include "core/design/theme_controller.h"
#include "presentation/widgets/common/app_icons.h"
#include "presentation/widgets/common/busy_indicator.h"

#include <QHBoxLayout>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <algorithm>

namespace report_buttons {

ActionBarButton::ActionBarButton(const QString& label, const QString& materialIcon, bool filled, ReportAction action,
                                 QWidget* parent)
    : QAbstractButton(parent), _icon(materialIcon), _filled(filled), _action(std::move(action)) {
    setText(label);
    // Tests the member, because the parameter has already been moved from.
    setEnabled(bool(_action));
    setCursor(_action ? Qt::PointingHandCursor : Qt::ArrowCursor);
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    QFont bold = font();
    bold.setPixelSize(13);
    bold.setWeight(QFont::Bold);
    setFont(bold);
    connect(this, &QAbstractButton::clicked, this, &ActionBarButton::run);
}

QSize ActionBarButton::sizeHint() const { return {140, ReportActionButtons::kHeight}; }
QSize ActionBarButton::minimumSizeHint() const { return {48, ReportActionButtons::kHeight}; }

// Starts the action and returns without waiting for it. The flag is set before the start because
// an action may finish at once; set afterwards, it would stay true and block the button.
void ActionBarButton::run() {
    if (!_action || _running) return;
    _running = true;
    // Button and action are parameters, not captures: parameters are copied into the coroutine,
    // while captures would die with the temporary lambda at the first suspension. The QPointer
    // turns null if the button is deleted while the action runs.
    [](QPointer<ActionBarButton> self, ReportAction action) -> QCoro::Task<void> {
        try {
            QCoro::Task<void> running = action();
            co_await std::move(running);
        } catch (...) {
            // The outputs report to the user themselves.
        }
        if (self) self->_running = false;
    }(QPointer<ActionBarButton>(this), _action);
}

void ActionBarButton::setBusy(bool busy) {
    if (busy == _busy) return;
    _busy = busy;
    // The spinner is made on first use and then only hidden and shown, so it keeps the colour of
    // the theme in force at that time.
    if (busy && !_spinner) {
        const AppTheme& theme = ThemeController::inForce();
        _spinner = new BusyIndicator(18, this, _filled ? theme.colorScheme.onPrimary : theme.colorScheme.primary);
        _spinner->setObjectName(QStringLiteral("actionBarButtonBusy"));
        // Clicks on the spinner go through to the button beneath.
        _spinner->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    if (_spinner) {
        placeSpinner();
        _spinner->setVisible(busy);
    }
    update();
}

void ActionBarButton::resizeEvent(QResizeEvent* event) {
    QAbstractButton::resizeEvent(event);
    placeSpinner();
}

void ActionBarButton::placeSpinner() {
    if (!_spinner) return;
    // The 2 matches the painted shape, which ends 3 pixels above the bottom but starts 1 below the
    // top. At height 48 an 18-pixel spinner sits at 14, so its centre is 23, the same as the
    // shape's.
    _spinner->move((width() - _spinner->width()) / 2, (height() - 2 - _spinner->height()) / 2);
}

void ActionBarButton::paintEvent(QPaintEvent*) {
    const AppTheme& theme = ThemeController::inForce();
    const AppSemanticColors colors = AppSemanticColorsX::semanticColors(theme);
    const QColor primary = theme.colorScheme.primary;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Leaves room for the outline and, below, for the shadow drawn 2 pixels lower. At height 48
    // the shape spans 1 to 45 and the shadow ends at 47, inside the widget.
    const QRectF area = QRectF(rect()).adjusted(1, 1, -1, -3);
    QPainterPath shape;
    shape.addRoundedRect(area, 12, 12);
    QColor foreground;
    if (_filled) {
        const bool on = isEnabled();
        // Shadow under the button: primary-tinted when it can print.
        QPainterPath shadow;
        shadow.addRoundedRect(area.translated(0, 2), 12, 12);
        painter.fillPath(shadow, on ? withOpacity(primary, 0.25) : withOpacity(theme.colorScheme.shadow, 0.06));
        QLinearGradient fill(area.topLeft(), area.bottomRight());
        const QColor base = on ? primary : withOpacity(colors.muted, 0.5);
        fill.setColorAt(0, base);
        fill.setColorAt(1, on ? base.darker(115) : withOpacity(colors.muted, 0.4));
        painter.fillPath(shape, fill);
        if (!on) painter.strokePath(shape, QPen(colors.border, 1));
        foreground = theme.colorScheme.onPrimary;
    } else if (!isEnabled()) {
        // A button that does nothing never looks as if it would.
        painter.fillPath(shape, withOpacity(colors.muted, 0.08));
        painter.strokePath(shape, QPen(colors.border, 1));
        foreground = colors.muted;
    } else {
        painter.fillPath(shape, withOpacity(primary, isDown() ? 0.14 : 0.06));
        painter.strokePath(shape, QPen(primary, 1.5));
        foreground = primary;
    }
    if (hasFocus()) painter.strokePath(shape, QPen(withOpacity(primary, 0.5), 2));
    // The background is still painted when busy; icon and label are left out to make room for the
    // spinner.
    if (_busy) return;

    const int iconSize = 20;
    const QFontMetrics metrics(font());
    // Takes off 12 pixels of padding on each side, the icon and the gap. A width of 140 leaves 88
    // for the text; a 60-pixel label then makes 88 of content, starting at 26. Very narrow buttons
    // would give a negative room, hence the floor of 0.
    const int room = width() - 24 - iconSize - 8;
    const QString label = metrics.elidedText(text(), Qt::ElideRight, std::max(0, room));
    const int contentWidth = iconSize + 8 + metrics.horizontalAdvance(label);
    const int x = std::max(12, (width() - contentWidth) / 2);
    const int middle = int(area.center().y());
    painter.drawPixmap(QRect(x, middle - iconSize / 2, iconSize, iconSize),
                       AppIcons::pixmap(_icon, foreground, iconSize, devicePixelRatioF()));
    painter.setPen(foreground);
    // The box runs from 0 to just past the shape's bottom, 46 at height 48, so the text centres on
    // 23 like the icon.
    painter.drawText(QRect(x + iconSize + 8, 0, width() - x - iconSize - 8, int(area.bottom()) + 1),
                     Qt::AlignVCenter | Qt::AlignLeft, label);
}

}  // namespace report_buttons

// Each action is moved into its button, and an empty one leaves that button disabled. Only the
// print button is filled.
ReportActionButtons::ReportActionButtons(ReportAction email, ReportAction save, ReportAction print, QWidget* parent)
    : QWidget(parent) {
    using report_buttons::ActionBarButton;
    setObjectName(QStringLiteral("reportActionButtons"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(kGap);
    _email = new ActionBarButton(QStringLiteral("CORREO"), QStringLiteral("email"), false, std::move(email), this);
    _email->setObjectName(QStringLiteral("reportEmailButton"));
    _save = new ActionBarButton(QStringLiteral("EXPORTAR"), QStringLiteral("save"), false, std::move(save), this);
    _save->setObjectName(QStringLiteral("reportSaveButton"));
    _print = new ActionBarButton(QStringLiteral("IMPRIMIR"), QStringLiteral("print"), true, std::move(print), this);
    _print->setObjectName(QStringLiteral("reportPrintButton"));
    for (ActionBarButton* button : {_email, _save, _print}) {
        button->setFixedHeight(kHeight);
        // Equal stretch shares the width evenly among the three buttons.
        layout->addWidget(button, 1);
    }
}

#include "moc_report_action_buttons.cpp"
