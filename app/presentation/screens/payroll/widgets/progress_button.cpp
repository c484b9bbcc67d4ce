/*
 * Swaps a button's label and icon for a centred indicator while work runs, and builds the style
 * sheets for filled and outlined buttons. The label and icon are kept in members, so they can be
 * restored when the work ends.
 */
#include "presentation/screens/payroll/widgets/progress_button.h"

#include "presentation/utils/shell_colors.h"
#include "presentation/widgets/common/busy_indicator.h"

ProgressButton::ProgressButton(const QIcon& icon, const QString& text, QWidget* parent, const QColor& indicator)
    : QPushButton(icon, text, parent), _label(text), _icon(icon) {
    setCursor(Qt::PointingHandCursor);
    setMinimumHeight(40);
    _indicator = new BusyIndicator(18, this, indicator);
    _indicator->hide();
}

// Changes the look only; blocking further clicks by disabling the button is up to the caller.
void ProgressButton::setBusy(bool busy) {
    _busy = busy;
    setText(busy ? QString() : _label);
    setIcon(busy ? QIcon() : _icon);
    _indicator->setVisible(busy);
}

void ProgressButton::setLabel(const QString& label) {
    _label = label;
    // While busy the new label is only stored; setBusy(false) brings it up.
    if (!_busy) setText(label);
}

void ProgressButton::resizeEvent(QResizeEvent* event) {
    QPushButton::resizeEvent(event);
    // No layout holds the indicator, so it is centred by hand: in a button 200 wide, an 18 wide
    // indicator starts at x = 91.
    _indicator->move((width() - _indicator->width()) / 2, (height() - _indicator->height()) / 2);
}

QString filledButtonStyle(const QColor& color) {
    // Translucent colours are written as HexArgb because the plain name() drops the alpha.
    return QStringLiteral(
               "QPushButton { background: %1; color: white; border: none; border-radius: 10px; padding: 0 18px; "
               "font-weight: 600; } QPushButton:disabled { background: %2; color: %3; }")
        .arg(color.name(), look::withOpacity(color, 0.45).name(QColor::HexArgb),
             look::withOpacity(Qt::white, 0.85).name(QColor::HexArgb));
}

QString outlinedButtonStyle(const QColor& color) {
    return QStringLiteral(
               "QPushButton { background: transparent; color: %1; border: 1px solid %2; border-radius: 10px; "
               "padding: 0 18px; font-weight: 600; } QPushButton:hover { background: %3; } "
               "QPushButton:disabled { color: %4; border-color: %4; }")
        .arg(color.name(), look::withOpacity(color, 0.5).name(QColor::HexArgb),
             look::withOpacity(color, 0.08).name(QColor::HexArgb), look::withOpacity(color, 0.4).name(QColor::HexArgb));
}

#include "moc_progress_button.cpp"
