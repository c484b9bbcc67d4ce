/*
 * Shows a grid of tappable cards whose backgrounds are painted by hand, so that they can rise
 * smoothly under the pointer. Enter and leave events start an animation that moves the lift
 * between 0 and 1; each new value repaints the card, where the lift sets the offset, shadow, tint
 * and border. The child widgets stay still while the painted card moves behind them. The grid
 * turns each option into a card and leaves the placing to its layout.
 */
#include "presentation/screens/production/widgets/production_options_grid.h"

#include "core/design/app_semantic_colors.h"
#include "core/design/app_theme.h"
#include "core/design/app_tone.h"
#include "core/design/theme_controller.h"
#include "presentation/utils/shell_colors.h"
#include "presentation/widgets/common/app_icons.h"
#include "presentation/widgets/common/extent_grid_layout.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>
#include <QVariantAnimation>

namespace {
// How far the painted card travels; the top margin and the painted rectangle both allow for it.
constexpr int kLiftPx = 3;

// Wraps its text over two lines at most; what does not fit ends in an ellipsis.
class TwoLineLabel : public QLabel {
public:
    TwoLineLabel(QString text, int pixelSize, QWidget* parent) : QLabel(parent), _full(std::move(text)) {
        QFont small = font();
        small.setPixelSize(pixelSize);
        setFont(small);
        // The ignored width lets the layout make the label narrower than its text, and the fixed
        // height reserves two lines, so setting a new text in resizeEvent does not alter the
        // label's size.
        setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
        setFixedHeight(fontMetrics().lineSpacing() * 2 + 2);
        setAlignment(Qt::AlignLeft | Qt::AlignTop);
        setToolTip(_full);
    }
    QString fullText() const { return _full; }

protected:
    // Fills the first line word by word, then puts all remaining words on the second and elides
    // them. It starts from the full text each time, so a wider label gets its words back.
    void resizeEvent(QResizeEvent* event) override {
        QLabel::resizeEvent(event);
        const QFontMetrics metrics = fontMetrics();
        const QStringList words = _full.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        QString first;
        int used = 0;
        for (; used < words.size(); ++used) {
            const QString longer = first.isEmpty() ? words[used] : first + QLatin1Char(' ') + words[used];
            // A first word wider than the label is still taken, so the first line is not left
            // empty while words remain.
            if (metrics.horizontalAdvance(longer) > width() && !first.isEmpty()) break;
            first = longer;
        }
        const QString rest = words.mid(used).join(QLatin1Char(' '));
        setText(rest.isEmpty() ? first : first + QLatin1Char('\n') + metrics.elidedText(rest, Qt::ElideRight, width()));
    }

private:
    QString _full;
};

QColor mix(const QColor& base, const QColor& tint, double amount) {
    return QColor::fromRgbF(float(base.redF() + (tint.redF() - base.redF()) * amount),
                            float(base.greenF() + (tint.greenF() - base.greenF()) * amount),
                            float(base.blueF() + (tint.blueF() - base.blueF()) * amount), base.alphaF());
}
}  // namespace

ProductionOptionCard::ProductionOptionCard(ProductionOption option, QWidget* parent)
    : QWidget(parent), _option(std::move(option)) {
    setObjectName(_option.objectName.isEmpty() ? QStringLiteral("productionOption") : _option.objectName);
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_Hover);
    _animation = new QVariantAnimation(this);
    _animation->setDuration(200);
    connect(_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        _lift = value.toDouble();
        update();
    });

    auto* row = new QHBoxLayout(this);
    // At rest the card is painted from 4 pixels below the top to 1 above the bottom, so margins of
    // 15 and 12 leave 11 inside it on both sides.
    row->setContentsMargins(16, 12 + kLiftPx, 12, 12);
    row->setSpacing(12);
    auto* badge = new QLabel(this);
    badge->setPixmap(AppIcons::pixmap(_option.icon, _option.color, 26, devicePixelRatioF()));
    badge->setFixedSize(48, 48);
    badge->setAlignment(Qt::AlignCenter);
    badge->setStyleSheet(QStringLiteral("background: %1; border-radius: 14px;")
                             .arg(look::withOpacity(_option.color, 0.14).name(QColor::HexArgb)));
    row->addWidget(badge, 0, Qt::AlignVCenter);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(4);
    texts->addStretch(1);
    auto* title = new QLabel(_option.title, this);
    title->setObjectName(QStringLiteral("productionOptionTitle"));
    title->setStyleSheet(QStringLiteral("font-size: 17px; font-weight: 700;"));
    auto* description = new TwoLineLabel(_option.description, 13, this);
    description->setObjectName(QStringLiteral("productionOptionDescription"));
    setAppTone(description, AppTone::muted);
    texts->addWidget(title);
    texts->addWidget(description);
    texts->addStretch(1);
    row->addLayout(texts, 1);
    auto* chevron = new QLabel(this);
    chevron->setPixmap(AppIcons::pixmap(QStringLiteral("chevron_right"), look::muted(this), 22, devicePixelRatioF()));
    row->addWidget(chevron, 0, Qt::AlignVCenter);
}

void ProductionOptionCard::hover(bool on) {
    _hovered = on;
    _animation->stop();
    // Starting from the current lift lets a pointer that leaves halfway through the rise turn the
    // card back without a jump.
    _animation->setStartValue(_lift);
    _animation->setEndValue(on ? 1.0 : 0.0);
    _animation->start();
}

void ProductionOptionCard::enterEvent(QEnterEvent* event) {
    QWidget::enterEvent(event);
    hover(true);
}

void ProductionOptionCard::leaveEvent(QEvent* event) {
    QWidget::leaveEvent(event);
    hover(false);
}

void ProductionOptionCard::mouseReleaseEvent(QMouseEvent* event) {
    QWidget::mouseReleaseEvent(event);
    // A release outside the card does not count as a tap, and an option without an onTap does
    // nothing.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && _option.onTap)
        _option.onTap();
}

void ProductionOptionCard::paintEvent(QPaintEvent*) {
    const AppTheme& theme = ThemeController::inForce();
    const AppSemanticColors colors = AppSemanticColorsX::semanticColors(theme);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Lifted: the card rises by a few pixels over a soft shadow.
    const QRectF card = QRectF(rect()).adjusted(1, 1 + kLiftPx * (1 - _lift), -1, -1 - kLiftPx * _lift);
    // Both edges move together, so the height stays the same: the top and bottom insets are 4 and
    // 1 at lift 0, and 1 and 4 at lift 1. The shadow is shifted down by the same distance the card
    // has risen, so it stays at the resting place and inside the widget.
    if (_lift > 0) {
        QPainterPath shadow;
        shadow.addRoundedRect(card.translated(0, kLiftPx * _lift), 16, 16);
        p.fillPath(shadow, look::withOpacity(theme.card.shadowColor, 0.25 * _lift));
    }
    QPainterPath path;
    path.addRoundedRect(card, 16, 16);
    p.fillPath(path, mix(colors.cardSurface, _option.color, 0.08 * _lift));
    p.setPen(QPen(_lift > 0 ? mix(colors.border, _option.color, 0.6 * _lift) : colors.border, 1));
    p.drawPath(path);
}

ProductionOptionsGrid::ProductionOptionsGrid(std::vector<ProductionOption> options, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("productionOptionsGrid"));
    _grid = new ExtentGridLayout(380, 16, this);
    _grid->setAspectRatio(_ratio);
    for (ProductionOption& option : options) _grid->addWidget(new ProductionOptionCard(std::move(option), this));
}

void ProductionOptionsGrid::setAspectRatio(double ratio) {
    _ratio = ratio;
    _grid->setAspectRatio(ratio);
    // A new ratio can change the height the grid needs, so the parent layout is told to ask again.
    updateGeometry();
}

QList<ProductionOptionCard*> ProductionOptionsGrid::cards() const {
    // Searches the direct children instead of keeping a second list of cards in step with the
    // layout.
    return findChildren<ProductionOptionCard*>(QString(), Qt::FindDirectChildrenOnly);
}

#include "moc_production_options_grid.cpp"
