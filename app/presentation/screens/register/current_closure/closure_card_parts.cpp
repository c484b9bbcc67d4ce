/*
 * Draws small fixed widgets for the register card: a tappable tinted box, a bordered row with an
 * amount, and a notice that stands in for hidden amounts. Each takes its colours, sizes and texts
 * while it is built and offers no way to change them, so a new amount or theme needs a new widget.
 * The only behaviour is the box's tap, which runs the callback handed to its constructor.
 */
#include "presentation/screens/register/current_closure/closure_card_parts.h"

#include "core/design/app_tone.h"
#include "presentation/utils/shell_colors.h"
#include "presentation/widgets/common/app_icons.h"
#include "presentation/widgets/common/text_style.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>

ClosureActionBox::ClosureActionBox(const QColor& colour, const QString& icon, const QString& label,
                                   std::function<void()> onTap, bool compact, QWidget* parent)
    : QFrame(parent), _label(label), _onTap(std::move(onTap)) {
    setObjectName(QStringLiteral("closureActionBox"));
    setCursor(Qt::PointingHandCursor);
    setFixedHeight(compact ? 44 : 54);
    // The rule selects by class name because the card gives its boxes other object names after
    // construction; an id selector would then stop matching. HexArgb keeps the alpha of the tints,
    // which a plain name() would drop.
    setStyleSheet(QStringLiteral("ClosureActionBox { background: %1; border: 1px solid %2; border-radius: 12px; }")
                      .arg(look::withOpacity(colour, 0.10).name(QColor::HexArgb),
                           look::withOpacity(colour, 0.35).name(QColor::HexArgb)));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(12, 0, 12, 0);
    row->setSpacing(8);
    row->addStretch();
    auto* glyph = new QLabel(this);
    glyph->setObjectName(QStringLiteral("closureActionIcon"));
    glyph->setProperty("iconName", icon);
    glyph->setPixmap(AppIcons::pixmap(icon, colour, compact ? 18 : 22, devicePixelRatioF()));
    row->addWidget(glyph);
    auto* text = new QLabel(label, this);
    setTextStyle(text, compact ? 13 : 15, 700, colour);
    row->addWidget(text);
    row->addStretch();
}

// Acts on release, and only inside the box, so a press that is dragged off before letting go does
// nothing. The callback runs last and nothing of the box is used after it.
void ClosureActionBox::mouseReleaseEvent(QMouseEvent* event) {
    QFrame::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && _onTap) _onTap();
}

ClosureFieldItem::ClosureFieldItem(const QString& icon, const QString& label, const QString& value,
                                   ClosureFieldStyle style, QWidget* parent)
    : QFrame(parent), _label(label), _value(value) {
    setObjectName(QStringLiteral("closureFieldItem"));
    // A given value colour wins over the highlight: a highlighted row with its own colour takes
    // that colour, one without it the warning colour, and a plain row stays muted.
    const QColor accent = style.valueColour   ? *style.valueColour
                          : style.highlighted ? look::warning(this)
                                              : look::muted(this);
    const QColor border = style.highlighted || style.valueColour ? look::withOpacity(accent, 0.45) : look::border(this);
    // A given background replaces the fill even on a highlighted row. Without one, only the
    // highlight tints the row; a value colour alone changes the border but leaves the fill
    // transparent.
    const QColor fill = style.background    ? *style.background
                        : style.highlighted ? look::withOpacity(accent, 0.06)
                                            : QColor(Qt::transparent);
    setStyleSheet(QStringLiteral("#closureFieldItem { background: %1; border: 1px solid %2; border-radius: 10px; }")
                      .arg(fill.name(QColor::HexArgb), border.name(QColor::HexArgb)));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(12, style.compact ? 6 : 10, 12, style.compact ? 6 : 10);
    row->setSpacing(8);
    auto* glyph = new QLabel(this);
    glyph->setPixmap(AppIcons::pixmap(icon, accent, style.compact ? 16 : 20, devicePixelRatioF()));
    row->addWidget(glyph);
    auto* name = new QLabel(label, this);
    name->setStyleSheet(QStringLiteral("font-size: %1px;").arg(style.compact ? 12 : 14));
    // The stretch gives the label all spare width, which pushes the value to the right edge.
    row->addWidget(name, 1);
    auto* amount = new QLabel(value, this);
    amount->setObjectName(QStringLiteral("closureFieldValue"));
    amount->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    const int size = style.highlighted ? (style.compact ? 16 : 18) : (style.compact ? 13 : 15);
    // The colour part is added only when a value colour is given; otherwise the text keeps its
    // inherited colour, even in a highlighted row. A highlighted, non-compact row without a colour
    // gets "font-size: 18px; font-weight: 800;".
    amount->setStyleSheet(
        QStringLiteral("font-size: %1px; font-weight: %2;%3")
            .arg(size)
            .arg(style.highlighted ? 800 : 600)
            .arg(style.valueColour ? QStringLiteral(" color: %1;").arg(style.valueColour->name()) : QString()));
    row->addWidget(amount);
}

// `parent` must not be null, as its pixel ratio is read for the icon. It owns the box, but the
// caller still has to add the box to a layout.
QWidget* hiddenInfoPlaceholder(const QString& text, bool compact, QWidget* parent) {
    const QColor warning = look::warning(parent);
    auto* box = new QFrame(parent);
    box->setObjectName(QStringLiteral("hiddenInfoPlaceholder"));
    box->setStyleSheet(QStringLiteral("#hiddenInfoPlaceholder { background: %1; border: 1px solid %2; "
                                      "border-radius: 12px; }")
                           .arg(look::withOpacity(warning, 0.08).name(QColor::HexArgb),
                                look::withOpacity(warning, 0.35).name(QColor::HexArgb)));
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(14, compact ? 10 : 16, 14, compact ? 10 : 16);
    row->addStretch();
    auto* glyph = new QLabel(box);
    glyph->setPixmap(
        AppIcons::pixmap(QStringLiteral("visibility_off"), warning, compact ? 18 : 22, parent->devicePixelRatioF()));
    row->addWidget(glyph);
    auto* label = new QLabel(text, box);
    label->setObjectName(QStringLiteral("hiddenInfoText"));
    setAppTone(label, AppTone::warning);
    label->setStyleSheet(QStringLiteral("font-weight: 600;"));
    row->addWidget(label);
    row->addStretch();
    return box;
}

#include "moc_closure_card_parts.cpp"
