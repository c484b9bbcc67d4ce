/*
 * Builds the widgets the setup pages have in common. The page frame puts a scrolling column above
 * a fixed button bar and hands back both for the step to fill, while the small factories return
 * styled labels and fields owned by the given parent. The message box and the busy button keep
 * their own state: one shows or hides itself with its message, the other swaps its label and icon
 * for a spinner and back.
 */
#include "presentation/screens/setup/steps/setup_step_parts.h"

#include "core/design/app_theme.h"
#include "presentation/utils/shell_colors.h"
#include "presentation/widgets/common/app_icons.h"
#include "presentation/widgets/common/busy_indicator.h"
#include "presentation/widgets/common/text_style.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QVBoxLayout>

// Installs a layout on `step`, so `step` must not have one yet. The scroll area gets stretch 1 and
// the bar none, which gives spare height to the content and leaves the buttons at their natural
// height.
SetupStepFrame buildSetupStepFrame(QWidget* step) {
    auto* outer = new QVBoxLayout(step);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    auto* scroll = new QScrollArea(step);
    scroll->setObjectName(QStringLiteral("setupStepScroll"));
    // Lets the body follow the viewport's width, which word-wrapped labels need in order to wrap
    // instead of widening the page.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->viewport()->setAutoFillBackground(false);  // the panel's rounded corners show through
    outer->addWidget(scroll, 1);
    auto* body = new QWidget(scroll);
    body->setAutoFillBackground(false);
    scroll->setWidget(body);
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(32, 28, 32, 12);
    column->setSpacing(10);
    auto* bar = new QHBoxLayout;
    bar->setContentsMargins(32, 8, 32, 24);
    outer->addLayout(bar);
    return {body, column, bar};
}

QLabel* setupTitle(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setWordWrap(true);
    setTextStyle(label, 22, 700, AppTone::onSurface);
    return label;
}

QLabel* setupSubtitle(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setWordWrap(true);
    setTextStyle(label, 14, 400, AppTone::muted);
    return label;
}

QLabel* setupCaption(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    setTextStyle(label, 13, 600, AppTone::onSurface);
    return label;
}

QLineEdit* setupField(const QString& placeholder, const QString& iconName, const char* objectName, QWidget* parent) {
    auto* field = new QLineEdit(parent);
    field->setObjectName(QLatin1String(objectName));
    field->setPlaceholderText(placeholder);
    field->setMinimumHeight(44);
    // The icon's colour is taken from `parent` once, here; a later theme change does not recolour
    // it.
    field->addAction(AppIcons::icon(iconName, look::muted(parent)), QLineEdit::LeadingPosition);
    return field;
}

SetupMessageBox::SetupMessageBox(Kind kind, const char* objectName, QWidget* parent) : QFrame(parent) {
    setObjectName(QLatin1String(objectName));
    const QColor color = kind == Kind::error ? look::error(parent) : AppSemanticColorsX::semanticColors().warning;
    setAttribute(Qt::WA_StyledBackground);
    // The rule is bound to the object name, so the tint stays off the icon and text labels inside.
    // HexArgb keeps the alpha that a plain `name()` would drop.
    setStyleSheet(QStringLiteral("#%1 { background: %2; border-radius: 10px; }")
                      .arg(QLatin1String(objectName), look::withOpacity(color, 0.10).name(QColor::HexArgb)));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(12, 10, 12, 10);
    row->setSpacing(10);
    auto* icon = new QLabel(this);
    icon->setPixmap(
        AppIcons::pixmap(kind == Kind::error ? QStringLiteral("error_outline") : QStringLiteral("warning_amber"), color,
                         20, devicePixelRatioF()));
    row->addWidget(icon, 0, Qt::AlignTop);
    _text = new QLabel(this);
    _text->setObjectName(QLatin1String(objectName) + QStringLiteral("Text"));
    _text->setWordWrap(true);
    setTextStyle(_text, 13, 500, kind == Kind::error ? AppTone::error : AppTone::warning);
    row->addWidget(_text, 1);
    hide();
}

// No message clears the text and hides the box; a message that is present but empty still shows
// it.
void SetupMessageBox::setMessage(const std::optional<QString>& message) {
    _text->setText(message.value_or(QString()));
    setVisible(message.has_value());
}

// Asks `isHidden`, not `isVisible`, so a message set while the page itself is not on screen is
// still reported.
QString SetupMessageBox::message() const { return isHidden() ? QString() : _text->text(); }

BusyButton::BusyButton(const QString& label, std::function<void()> onPressed, AppButtonVariant variant,
                       const QIcon& icon, QWidget* parent)
    : AppButton(label, std::move(onPressed), variant, icon, parent), _label(label), _icon(icon) {
    _indicator = new BusyIndicator(20, this);
    _indicator->hide();
}

// The indicator is in no layout, so it is centred by hand: in a button 200 wide, an indicator 20
// wide goes to x = 90. Ending the busy state enables the button, so a caller with another reason
// to disable it must do that afterwards.
void BusyButton::setBusy(bool busy) {
    _busy = busy;
    setText(busy ? QString() : _label);
    setIcon(busy ? QIcon() : _icon);
    _indicator->setVisible(busy);
    setEnabled(!busy);
    if (busy) _indicator->move((width() - _indicator->width()) / 2, (height() - _indicator->height()) / 2);
}

// While busy the new label is only stored; `setBusy(false)` puts it on the button.
void BusyButton::setLabel(const QString& label) {
    _label = label;
    if (!_busy) setText(label);
}

void BusyButton::resizeEvent(QResizeEvent* event) {
    AppButton::resizeEvent(event);
    _indicator->move((width() - _indicator->width()) / 2, (height() - _indicator->height()) / 2);
}

#include "moc_setup_step_parts.cpp"
