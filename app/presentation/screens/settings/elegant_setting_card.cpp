/*
 * Paints a button by hand as a tile that reacts to the mouse. Entering or leaving runs three
 * tweens toward on or off, each tween change asks for a repaint, and paintEvent reads the tween
 * values of that moment. Layout is worked out from the two flags whenever it is needed, so font,
 * wrapping and drawing follow setLayoutFlags without further calls. A click runs the item's action
 * or, without one, emits its route. Locked items are stopped at hover, at click and again while
 * painting.
 */
#include "presentation/screens/settings/elegant_setting_card.h"

#include "core/design/app_theme.h"
#include "presentation/utils/animation_speed.h"
#include "presentation/utils/shell_colors.h"
#include "presentation/utils/tween.h"
#include "presentation/widgets/common/app_icons.h"

#include <QEasingCurve>
#include <QPainter>
#include <QPainterPath>
#include <QTextLayout>
#include <algorithm>

namespace {

// The owner is also the connection's context, so the lambda is dropped with the owner and never
// updates a destroyed tile.
Tween* tween(int milliseconds, QWidget* owner) {
    auto* value = new Tween(milliseconds, owner);
    QObject::connect(value, &Tween::changed, owner, [owner] { owner->update(); });
    return value;
}

// Blends each channel in a straight line, alpha included: t 0 gives from, t 1 gives to, and alpha
// 1.0 toward 0.6 at t 0.5 gives 0.8.
QColor mix(const QColor& from, const QColor& to, double t) {
    return QColor::fromRgbF(float(from.redF() + (to.redF() - from.redF()) * t),
                            float(from.greenF() + (to.greenF() - from.greenF()) * t),
                            float(from.blueF() + (to.blueF() - from.blueF()) * t),
                            float(from.alphaF() + (to.alphaF() - from.alphaF()) * t));
}

constexpr int kGap = 10;
constexpr int kBarHeight = 4;

}  // namespace

// The item is moved into _item, so the body must read _item; the parameter is already emptied.
ElegantSettingCard::ElegantSettingCard(SettingItem item, bool compact, bool dense, QWidget* parent)
    : QAbstractButton(parent), _item(std::move(item)), _compact(compact), _dense(dense) {
    setObjectName(QStringLiteral("settingTile_") + _item.title);
    setText(_item.title);
    setCursor(_item.locked ? Qt::ArrowCursor : Qt::PointingHandCursor);
    if (_item.lockMessage) setToolTip(*_item.lockMessage);
    _controller = tween(kGrowMs, this);
    _frame = tween(kFrameMs, this);
    _glow = tween(kAccentMs, this);
    connect(this, &QAbstractButton::clicked, this, &ElegantSettingCard::_activate);
}

void ElegantSettingCard::setLayoutFlags(bool compact, bool dense) {
    _compact = compact;
    _dense = dense;
    update();
}

// Dense wins when both flags are set; compact counts only without it.
ElegantSettingCard::Layout ElegantSettingCard::layoutKind() const {
    if (_dense) return Layout::dense;
    return _compact ? Layout::compact : Layout::regular;
}

// The easing makes most of the growth come early: at half progress OutCubic gives 0.875, so the
// scale is already 1.035.
double ElegantSettingCard::scale() const {
    return 1.0 + (kGrownScale - 1.0) * QEasingCurve(QEasingCurve::OutCubic).valueForProgress(_controller->value());
}

// A locked tile returns before _hovered changes, so hovered() stays false for it and no tween
// starts.
void ElegantSettingCard::onHover(bool inside) {
    if (_item.locked) return;
    _hovered = inside;
    _controller->runToward(inside);
    _frame->runToward(inside);
    _glow->runToward(inside);
    update();
}

void ElegantSettingCard::enterEvent(QEnterEvent* event) {
    QAbstractButton::enterEvent(event);
    onHover(true);
}

void ElegantSettingCard::leaveEvent(QEvent* event) {
    QAbstractButton::leaveEvent(event);
    onHover(false);
}

// An action takes precedence over a route; an item with neither does nothing when clicked.
void ElegantSettingCard::_activate() {
    if (_item.locked) return;
    if (_item.action)
        _item.action();
    else if (!_item.route.isEmpty())
        emit navigate(_item.route);
}

QColor ElegantSettingCard::_accent() const {
    return _item.locked ? AppSemanticColorsX::semanticColors().muted : _item.accent;
}

// The values are the circle's diameter, the icon's size and the title's font size, all in pixels.
ElegantSettingCard::Metrics ElegantSettingCard::_metrics() const {
    switch (layoutKind()) {
        case Layout::dense:
            return {36, 20, 13};
        case Layout::compact:
            return {46, 24, 14};
        case Layout::regular:
            break;
    }
    return {68, 34, 16};
}

QFont ElegantSettingCard::_titleFont() const {
    QFont f = font();
    f.setPixelSize(_metrics().fontPx);
    f.setWeight(QFont::DemiBold);
    return f;
}

QStringList ElegantSettingCard::wrapTitle(const QString& text, const QFont& font, double width, int maxLines) {
    QStringList lines;
    // A tile not yet given a usable size yields no lines instead of wrapping into a negative
    // width.
    if (width <= 0) return lines;
    QTextLayout layout(text, font);
    QTextOption option;
    // Words stay whole where they can; one wider than the line is broken inside instead of running
    // out of it.
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    for (;;) {
        QTextLine line = layout.createLine();
        if (!line.isValid()) break;
        // The width must be set before the line's start and length are read, since it decides how
        // much text the line takes.
        line.setLineWidth(width);
        // With two lines allowed, the first is kept as wrapped and the second takes all the
        // remaining text, so the ellipsis stands for everything that was cut.
        if (lines.size() == maxLines - 1) {
            // The rest on the last line, cut when it does not fit.
            const QString rest = text.mid(line.textStart());
            lines << QFontMetrics(font).elidedText(rest, Qt::ElideRight, int(width));
            break;
        }
        lines << text.mid(line.textStart(), line.textLength()).trimmed();
    }
    layout.endLayout();
    return lines;
}

QStringList ElegantSettingCard::titleLines() const {
    const Metrics m = _metrics();
    const double inset = width() * (kGrownScale - 1) / 2 + 1;
    // The width follows the inset frame, not the widget. At 200 pixels the inset is 5: a dense row
    // leaves 200 - 10 - 12 - 36 - 12 - 10 = 120 for the title, a column 200 - 10 - 20 = 170.
    const double textWidth =
        layoutKind() == Layout::dense ? width() - 2 * inset - 12 - m.badge - 12 - 10 : width() - 2 * inset - 20;
    return wrapTitle(_item.title, _titleFont(), textWidth);
}

// Room for two title lines is counted even when the title has one, so the shrink does not depend
// on the title's length. A regular tile with 20 pixel lines needs 68 + 10 + 40 + 12 + 16 = 146.
double ElegantSettingCard::_columnHeight() const {
    const Metrics m = _metrics();
    const double lineHeight = QFontMetricsF(_titleFont()).lineSpacing();
    double h = m.badge + kGap + 2 * lineHeight;
    if (showsUnderline()) h += 8 + kBarHeight;
    return h + 16;
}

double ElegantSettingCard::columnFit() const {
    if (layoutKind() == Layout::dense) return 1;
    // The share the growth will need is taken off first. A tile 120 high has 115.2 of room, so a
    // column of 146 shrinks to about 0.79.
    const double room = height() - height() * (kGrownScale - 1);
    return std::min(1.0, room / _columnHeight());
}

void ElegantSettingCard::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const AppSemanticColors colors = AppSemanticColorsX::semanticColors();
    const QColor accent = _accent();
    const double frameT = _item.locked ? 0 : _frame->value();
    const double glowT = _item.locked ? 0 : _glow->value();
    if (_item.locked) p.setOpacity(0.5);

    // The growth happens inside the widget: the frame rests a little inset.
    const double s = _item.locked ? 1.0 : scale();
    // Moving the centre to the origin and back makes the scaling grow evenly on all sides instead
    // of away from the top left corner.
    const QPointF centre = QRectF(rect()).center();
    p.translate(centre);
    p.scale(s, s);
    p.translate(-centre);
    // Half the growth plus one pixel on each side keeps the grown frame within the widget's width:
    // 200 leaves a frame of 190, which grows to 197.6. titleLines uses the same inset and must
    // change with it.
    const double inset = width() * (kGrownScale - 1) / 2 + 1;
    const QRectF frame = QRectF(rect()).adjusted(inset, inset, -inset, -inset);

    QPainterPath shape;
    shape.addRoundedRect(frame, 18, 18);
    const QColor shadow = look::withOpacity(Qt::black, 0.04 + 0.06 * frameT);
    // Three stacked layers make a soft edge: they lie 1, 2 and 3 pixels down at rest and 2, 4 and
    // 6 when hovered. They come before the surface, which then covers their inner part.
    for (int i = 1; i <= 3; ++i) {
        QPainterPath layer;
        layer.addRoundedRect(frame.translated(0, i * (1 + frameT)), 18, 18);
        p.fillPath(layer, shadow);
    }
    p.fillPath(shape, mix(colors.cardSurface, mix(colors.cardSurface, accent, 0.07), frameT));
    p.setPen(QPen(mix(colors.border, look::withOpacity(accent, 0.6), frameT), 1));
    p.drawPath(shape);

    const Metrics m = _metrics();
    const QString icon = _item.locked ? QStringLiteral("lock") : _item.icon;
    const QFont titleFont = _titleFont();
    const QStringList lines = titleLines();
    const double lineHeight = QFontMetricsF(titleFont).lineSpacing();
    p.setFont(titleFont);

    auto circle = [&](const QRectF& round) {
        // The halo reaches up to 4 pixels outside the circle; dense rows leave it out.
        if (glowT > 0 && layoutKind() != Layout::dense) {
            QPainterPath halo;
            halo.addEllipse(round.adjusted(-4 * glowT, -4 * glowT, 4 * glowT, 4 * glowT));
            p.fillPath(halo, look::withOpacity(accent, 0.08 * glowT));
        }
        QPainterPath path;
        path.addEllipse(round);
        p.fillPath(path, look::withOpacity(accent, 0.12 + 0.10 * glowT));
        p.drawPixmap(QPointF(round.center().x() - m.glyph / 2.0, round.center().y() - m.glyph / 2.0),
                     AppIcons::pixmap(icon, accent, m.glyph, devicePixelRatioF()));
    };

    if (layoutKind() == Layout::dense) {
        const QRectF round(frame.left() + 12, frame.center().y() - m.badge / 2.0, m.badge, m.badge);
        circle(round);
        const double left = round.right() + 10;
        // The block of lines is centred on the row, whether the title takes one line or two.
        const double top = frame.center().y() - lines.size() * lineHeight / 2.0;
        p.setPen(look::onSurface(this));
        for (int i = 0; i < lines.size(); ++i)
            p.drawText(QRectF(left, top + i * lineHeight, frame.right() - left - 10, lineHeight),
                       Qt::AlignLeft | Qt::AlignVCenter, lines[i]);
        return;
    }

    // The column at the tile's full width, shrunk (never grown) to fit.
    const double fit = columnFit();
    // The 16 pixels of padding count for the fit but not for placing, so the drawn content itself
    // is centred.
    const double height = _columnHeight() - 16;
    p.translate(centre);
    // This scale multiplies the hover scale already set. The frame is painted before it, so only
    // the icon, title and bar shrink.
    p.scale(fit, fit);
    p.translate(-centre);
    double y = centre.y() - height / 2.0;
    circle(QRectF(centre.x() - m.badge / 2.0, y, m.badge, m.badge));
    y += m.badge + kGap;
    p.setPen(look::onSurface(this));
    // A single line sits in the middle of the two-line space, 10 pixels lower when lines are 20
    // high; the bar below stays in the same place either way.
    const double textTop = y + (2 - lines.size()) * lineHeight / 2.0;
    for (int i = 0; i < lines.size(); ++i)
        p.drawText(QRectF(frame.left() + 10, textTop + i * lineHeight, frame.width() - 20, lineHeight),
                   Qt::AlignHCenter | Qt::AlignVCenter, lines[i]);
    if (showsUnderline()) {
        y += 2 * lineHeight + 8;
        // The bar widens from 28 to 48 pixels around the centre while its opacity rises from 0.55
        // to 1.
        const double barWidth = 28 + 20 * glowT;
        QPainterPath bar;
        bar.addRoundedRect(QRectF(centre.x() - barWidth / 2, y, barWidth, kBarHeight), 2, 2);
        p.fillPath(bar, look::withOpacity(accent, 0.55 + 0.45 * glowT));
    }
}

#include "moc_elegant_setting_card.cpp"
