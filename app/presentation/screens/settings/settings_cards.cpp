/*
 * Builds the cards of the settings pages and the accordion that opens and closes them. A click on
 * a card's head changes nothing in the card itself: it leaves as headerClicked, CardAccordion
 * changes its flags, and _apply hands them back through setExpanded. That call starts the reveal
 * panel and the arrow's tween together, and the tween's value then drives both the arrow's angle
 * and the border colour. The accordion's flags decide what is open, so an expandable card reacts
 * to clicks only after something handles its signal, as attach does.
 */
#include "presentation/screens/settings/settings_cards.h"

#include "core/design/app_theme.h"
#include "presentation/screens/settings/reveal_panel.h"
#include "presentation/utils/shell_colors.h"
#include "presentation/utils/tween.h"
#include "presentation/widgets/common/app_icons.h"
#include "presentation/widgets/common/card_lines.h"
#include "presentation/widgets/common/text_style.h"

#include <QEasingCurve>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QTransform>
#include <QVBoxLayout>

namespace {

constexpr int kRadius = 16;
constexpr int kBadge = 44;

// Blends each channel linearly, alpha included: an alpha going from 1.0 to 0.35 is 0.675 at t =
// 0.5. `t` is not clamped, so callers keep it between 0 and 1.
QColor mix(const QColor& from, const QColor& to, double t) {
    return QColor::fromRgbF(float(from.redF() + (to.redF() - from.redF()) * t),
                            float(from.greenF() + (to.greenF() - from.greenF()) * t),
                            float(from.blueF() + (to.blueF() - from.blueF()) * t),
                            float(from.alphaF() + (to.alphaF() - from.alphaF()) * t));
}

QLabel* iconBadge(QWidget* parent, const QString& icon, const QColor& accent) {
    auto* badge = new QLabel(parent);
    badge->setFixedSize(kBadge, kBadge);
    badge->setAlignment(Qt::AlignCenter);
    badge->setPixmap(AppIcons::pixmap(icon, accent, 24, parent->devicePixelRatioF()));
    // HexArgb keeps the alpha in the colour's name; the default form drops it, and the badge would
    // be solid accent with the icon lost in it.
    badge->setStyleSheet(QStringLiteral("background: %1; border-radius: 12px;")
                             .arg(look::withOpacity(accent, 0.12).name(QColor::HexArgb)));
    return badge;
}

// The icon, the title over the subtitle, and `trailing` at the right end.
void fillHead(QWidget* head, const QString& icon, const QColor& accent, const QString& title, const QString& subtitle,
              QWidget* trailing) {
    auto* line = new QHBoxLayout(head);
    line->setContentsMargins(16, 14, 16, 14);
    line->setSpacing(14);
    line->addWidget(iconBadge(head, icon, accent), 0, Qt::AlignVCenter);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(wrappedText(title, 16, 700, AppTone::onSurface, head, "settingsCardTitle"));
    texts->addWidget(wrappedText(subtitle, 13, 400, AppTone::muted, head));
    // The stretch of 1 gives the texts all the spare width, which pushes `trailing` to the right
    // end.
    line->addLayout(texts, 1);
    line->addWidget(trailing, 0, Qt::AlignVCenter);
}

void paintFrame(QWidget* card, const QColor& border) {
    QPainter p(card);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath frame;
    // Half a pixel of inset keeps the 1 wide pen, which is centred on the path, inside the widget:
    // on a 300 wide card the path runs from 0.5 to 299.5 and the line covers 0 to 1 and 299 to
    // 300.
    frame.addRoundedRect(QRectF(card->rect()).adjusted(0.5, 0.5, -0.5, -0.5), kRadius, kRadius);
    p.fillPath(frame, AppSemanticColorsX::semanticColors().cardSurface);
    p.setPen(QPen(border, 1));
    p.drawPath(frame);
}

}  // namespace

SettingsCardHeader::SettingsCardHeader(QWidget* parent) : QAbstractButton(parent) {
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
}

// `body` must not be null and belongs to the card from here on, through the widget that holds the
// divider and the body. The panel and the tween both start in the state `expanded` names, so they
// agree from the first paint.
ExpandableSettingsCard::ExpandableSettingsCard(const SettingsCardSpec& spec, QWidget* body, bool expanded,
                                               QWidget* parent)
    : QFrame(parent), _accent(spec.accent), _expanded(expanded), _body(body) {
    setObjectName(spec.name);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    _header = new SettingsCardHeader(this);
    _header->setObjectName(spec.name + QStringLiteral("Header"));
    // Not drawn, since the header paints nothing and labels show the title; it gives the button a
    // text that code and accessibility tools can read.
    _header->setText(spec.title);
    _arrow = new QLabel(_header);
    // The fixed size keeps the head still during the turn: a square icon of 26 needs about 37 when
    // rotated by 45 degrees, and the label would otherwise ask for that room.
    _arrow->setFixedSize(28, 28);
    _arrow->setAlignment(Qt::AlignCenter);
    fillHead(_header, spec.icon, spec.accent, spec.title, spec.subtitle, _arrow);
    column->addWidget(_header);

    auto* inside = new QWidget;
    auto* rows = new QVBoxLayout(inside);
    rows->setContentsMargins(16, 0, 16, 16);
    rows->setSpacing(12);
    rows->addWidget(dividerLine(inside));
    body->setParent(inside);
    rows->addWidget(body);
    _reveal = new RevealPanel(inside, kAnimationMs, expanded, this);
    column->addWidget(_reveal);

    _turn = new Tween(kAnimationMs, this, expanded ? 1 : 0);
    auto paintArrow = [this] {
        QTransform turn;
        // The curve is applied here to the tween's plain value: 0.25 gives 4 × 0.25³ = 0.0625, so
        // 11.25 degrees, 0.5 gives 90, and 1 gives 180, the arrow pointing up.
        turn.rotate(180 * QEasingCurve(QEasingCurve::InOutCubic).valueForProgress(_turn->value()));
        const QPixmap down = AppIcons::pixmap(QStringLiteral("expand_more"), AppSemanticColorsX::semanticColors().muted,
                                              26, devicePixelRatioF());
        _arrow->setPixmap(down.transformed(turn, Qt::SmoothTransformation));
        // The border takes its colour from the same tween value, so the card has to repaint along
        // with the arrow.
        update();
    };
    connect(_turn, &Tween::changed, this, paintArrow);
    // The connection covers later changes only; this call draws the first arrow.
    paintArrow();
    connect(_header, &QAbstractButton::clicked, this, &ExpandableSettingsCard::headerClicked);
}

bool ExpandableSettingsCard::bodyShown() const { return _reveal->revealed(); }

// The accordion calls this on each attached card after any change, so the early return leaves the
// cards whose state stays the same alone. isExpanded() gives the new state at once, while the
// animation is still running.
void ExpandableSettingsCard::setExpanded(bool expanded) {
    if (expanded == _expanded) return;
    _expanded = expanded;
    _reveal->setRevealed(expanded);
    _turn->runToward(expanded);
}

void ExpandableSettingsCard::paintEvent(QPaintEvent*) {
    const QColor rest = AppSemanticColorsX::semanticColors().border;
    // Uses the tween's value without the arrow's easing: 0 is the theme's border, 1 the accent at
    // 0.35 opacity.
    paintFrame(this, mix(rest, look::withOpacity(_accent, 0.35), _turn->value()));
}

SimpleSettingsCard::SimpleSettingsCard(const QString& name, const QString& subtitle, QWidget* parent)
    : QAbstractButton(parent) {
    setObjectName(name);
    setText(QStringLiteral("Diseño de impresión"));
    setCursor(Qt::PointingHandCursor);
    auto* arrow = new QLabel(this);
    arrow->setFixedSize(28, 28);
    arrow->setAlignment(Qt::AlignCenter);
    arrow->setPixmap(AppIcons::pixmap(QStringLiteral("arrow_forward_ios"), AppSemanticColorsX::semanticColors().muted,
                                      18, devicePixelRatioF()));
    // The title label takes its words from text(), so setText has to come first; paintEvent draws
    // only the frame.
    fillHead(this, QStringLiteral("design_services"), settings_colors::kTeal, text(), subtitle, arrow);
}

void SimpleSettingsCard::paintEvent(QPaintEvent*) { paintFrame(this, AppSemanticColorsX::semanticColors().border); }

// Starts with every flag closed and every card slot null. Indexes are not checked later, so
// `cards` must cover each index passed to attach, toggle or isOpen.
CardAccordion::CardAccordion(int cards, QObject* parent)
    : QObject(parent), _open(std::size_t(cards), false), _cards(std::size_t(cards)) {}

void CardAccordion::open(int index) {
    // Rewrites every flag, so at most one stays true: with three cards, open(1) leaves false,
    // true, false. An index that matches no card closes them all.
    for (std::size_t i = 0; i < _open.size(); ++i) _open[i] = int(i) == index;
    _apply();
}

// Can be called again for the same index with a new card, which then takes over the flag the old
// one had. Attach each card only once: a second connection would make one click toggle twice and
// end where it began.
void CardAccordion::attach(int index, ExpandableSettingsCard* card) {
    _cards[std::size_t(index)] = card;
    card->setExpanded(_open[std::size_t(index)]);
    connect(card, &ExpandableSettingsCard::headerClicked, this, [this, index] { toggle(index); });
}

// Opening goes through open() so that the other cards close; closing clears only this flag, which
// may leave the page with no card open.
void CardAccordion::toggle(int index) {
    const bool now = !_open[std::size_t(index)];
    if (now)
        open(index);
    else {
        _open[std::size_t(index)] = false;
        _apply();
    }
}

void CardAccordion::_apply() {
    // A slot is null before attach and again once its card is destroyed, because QPointer clears
    // itself.
    for (std::size_t i = 0; i < _cards.size(); ++i)
        if (_cards[i]) _cards[i]->setExpanded(_open[i]);
}

QScrollArea* settingsCardsColumn(QWidget* parent, QVBoxLayout*& cards) {
    auto* scroll = new QScrollArea(parent);
    scroll->setObjectName(QStringLiteral("settingsCardsScroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    auto* body = new QWidget;
    body->setObjectName(QStringLiteral("settingsCardsBody"));
    // Hands the layout back to the caller; it belongs to the body, so the pointer is good only as
    // long as the scroll area keeps that widget.
    cards = new QVBoxLayout(body);
    cards->setContentsMargins(24, 20, 24, 24);
    cards->setSpacing(14);
    auto* heading =
        wrappedText(QStringLiteral("Ajustes disponibles"), 14, 600, AppTone::muted, body, "settingsCardsHeading");
    cards->addWidget(heading);
    // The scroll area takes ownership of the body here, after its layout is in place, which
    // QScrollArea needs in order to size it.
    scroll->setWidget(body);
    return scroll;
}

#include "moc_settings_cards.cpp"
