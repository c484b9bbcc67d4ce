/*
 * Builds a card with a title row that can be tapped and an area beneath it holding a panel made on
 * demand. A tap or key press on the row only calls the tap routine; the card changes state when
 * its owner calls `setOpen`. Opening asks the factory for a panel, puts it in the area and, on a
 * visible card, animates the area's maximum height from zero; closing deletes the panel and hides
 * the area. The chevron is redrawn from `_open`, so the flag has to be set first.
 */
#include "presentation/screens/settings/printing/preview/printing_expandable.h"

#include "core/design/app_theme.h"
#include "core/design/design.h"
#include "core/design/theme_controller.h"
#include "presentation/widgets/common/app_icons.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>
#include <QVariantAnimation>

namespace {
constexpr int kAnimationMs = 250;
constexpr int kIconSize = 22;
}  // namespace

// The title row as a button: it takes focus by Tab or click and runs its own copy of the tap
// routine. The labels inside do not handle the mouse, so a click on them reaches the row too.
class PrintingExpandable::TitleRow : public QWidget {
public:
    TitleRow(std::function<void()> onTap, QWidget* parent) : QWidget(parent), _onTap(std::move(onTap)) {
        setObjectName(QStringLiteral("printingExpandableTitleRow"));
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::StrongFocus);
    }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override {
        // Acts on release, and only inside the row, so a press dragged off the row before letting
        // go does nothing.
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) tap();
    }
    void keyPressEvent(QKeyEvent* event) override {
        if (event->key() == Qt::Key_Space || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
            tap();
            return;
        }
        // Other keys go to the base class, which leaves them ignored so that a parent can still
        // handle them, for instance to scroll.
        QWidget::keyPressEvent(event);
    }

private:
    void tap() {
        if (_onTap) _onTap();
    }
    std::function<void()> _onTap;
};

PrintingExpandable::PrintingExpandable(const QString& icon, const QString& title, bool open,
                                       std::function<void()> onTap, PanelFactory panel, QWidget* parent)
    : QFrame(parent), _onTap(std::move(onTap)), _factory(std::move(panel)) {
    setObjectName(QStringLiteral("printingExpandable"));
    const AppTheme& theme = ThemeController::inForce();
    // The object name in the selector keeps background and border on the card itself; without it
    // the labels and the panel would inherit them.
    setStyleSheet(
        QStringLiteral("#printingExpandable { background: %1; border: 1px solid %2; border-radius: %3px; }")
            .arg(theme.card.color.name(QColor::HexArgb), theme.colorScheme.outlineVariant.name(QColor::HexArgb))
            .arg(Design::ir(12)));

    auto* layout = new QVBoxLayout(this);
    // One pixel on each side keeps the row and the tinted area from painting over the border.
    layout->setContentsMargins(1, 1, 1, 1);
    layout->setSpacing(0);

    // The row gets the member, not the parameter: `onTap` was already moved from in the
    // initializer list.
    auto* row = new TitleRow(_onTap, this);
    auto* rowLayout = new QHBoxLayout(row);
    rowLayout->setContentsMargins(Design::iw(16), Design::ih(14), Design::iw(16), Design::ih(14));
    rowLayout->setSpacing(Design::iw(12));
    auto* iconLabel = new QLabel(row);
    iconLabel->setObjectName(QStringLiteral("printingExpandableIcon"));
    iconLabel->setPixmap(AppIcons::pixmap(icon, theme.colorScheme.primary, kIconSize, devicePixelRatioF()));
    rowLayout->addWidget(iconLabel);
    auto* titleLabel = new QLabel(row);
    titleLabel->setObjectName(QStringLiteral("printingExpandableTitle"));
    titleLabel->setTextFormat(Qt::PlainText);
    titleLabel->setText(title);
    QFont bold = titleLabel->font();
    bold.setBold(true);
    titleLabel->setFont(bold);
    rowLayout->addWidget(titleLabel, 1);
    _chevron = new QLabel(row);
    _chevron->setObjectName(QStringLiteral("printingExpandableChevron"));
    rowLayout->addWidget(_chevron);
    layout->addWidget(row);

    _area = new QWidget(this);
    _area->setObjectName(QStringLiteral("printingExpandableArea"));
    _area->setAutoFillBackground(true);
    QPalette palette = _area->palette();
    palette.setColor(QPalette::Window, withOpacity(theme.colorScheme.primary, 0.04));
    _area->setPalette(palette);
    auto* areaLayout = new QVBoxLayout(_area);
    areaLayout->setContentsMargins(Design::iw(16), Design::ih(12), Design::iw(16), Design::ih(16));
    _area->hide();
    layout->addWidget(_area);

    _reveal = new QVariantAnimation(this);
    _reveal->setDuration(kAnimationMs);
    _reveal->setEasingCurve(QEasingCurve::OutCubic);
    connect(_reveal, &QVariantAnimation::valueChanged, _area,
            [this](const QVariant& value) { _area->setMaximumHeight(value.toInt()); });
    // Lifts the height limit after the reveal, so a panel that grows later is not cut off at the
    // height measured when it opened.
    connect(_reveal, &QVariantAnimation::finished, _area, [this] { _area->setMaximumHeight(QWIDGETSIZE_MAX); });

    setOpen(open);
    // `setOpen(false)` on a new card returns at once, since nothing changes, so a card that starts
    // closed gets its first chevron here.
    updateChevron();
}

void PrintingExpandable::setOpen(bool open) {
    // Does nothing only when flag and panel both agree with `open`. If the factory gave no panel,
    // `_open` is true while `_panel` is null, and another `setOpen(true)` asks the factory again.
    if (open == _open && (open == (_panel != nullptr))) return;
    _open = open;
    updateChevron();
    if (!open) {
        _reveal->stop();
        // The panel goes at once, not on a later event loop pass, so a pointer taken from
        // `panel()` must not be used after closing.
        delete _panel;
        _panel = nullptr;
        _area->hide();
        return;
    }
    _panel = _factory ? _factory() : nullptr;
    if (_panel) {
        _panel->setParent(_area);
        _area->layout()->addWidget(_panel);
    }
    _area->show();
    // A card not on screen yet, as during construction, opens at full height without animation.
    if (isVisible()) {
        _reveal->setStartValue(0);
        // Measured after the panel joined the layout, so the hint includes it; the lower bound of
        // 1 keeps the end above the start value.
        _reveal->setEndValue(std::max(1, _area->sizeHint().height()));
        _reveal->start();
    }
}

void PrintingExpandable::updateChevron() {
    const AppTheme& theme = ThemeController::inForce();
    _chevron->setPixmap(AppIcons::pixmap(_open ? QStringLiteral("expand_less") : QStringLiteral("expand_more"),
                                         theme.colorScheme.onSurfaceVariant, kIconSize, devicePixelRatioF()));
    _chevron->setProperty("pointsUp", _open);
}
