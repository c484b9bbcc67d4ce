/*
 * Supplies the option lists of the payroll hub and draws them as a grid of cards. A grid creates
 * one card per option, and each card watches the session to decide whether it is open or locked.
 * rebuild() applies that decision to icon, texts and cursor, while hovering drives an animated
 * lift value that paintEvent() turns into position, shadow and border. A click goes to the
 * option's route or shows a denial. The compact setting flows from the grid down to its cards.
 */
#include "presentation/screens/payroll/hub/planilla_options.h"

#include "config/router/app_router.h"
#include "core/design/app_tone.h"
#include "core/design/theme_controller.h"
#include "core/providers/provider_ref.h"
#include "presentation/app_root.h"
#include "presentation/providers/auth/auth_providers.h"
#include "presentation/screens/payroll/financial/financial_widgets.h"
#include "presentation/utils/shell_colors.h"
#include "presentation/widgets/common/app_icons.h"
#include "presentation/widgets/common/extent_grid_layout.h"
#include "presentation/widgets/common/text_style.h"

#include <QEasingCurve>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>
#include <QVariantAnimation>

// Built on the first call and kept for the life of the program, so the returned reference stays
// valid.
const std::vector<PlanillaOption>& settingsOptions() {
    static const std::vector<PlanillaOption> options{
        {QStringLiteral("Empleados"), QStringLiteral("Administrar lista de colaboradores, puestos y datos personales."),
         QStringLiteral("people_outline"), QStringLiteral("/planilla/empleados"), QStringLiteral("empleados.crear")},
    };
    return options;
}

// The history entry uses the same key as closing a period, so whoever may close one can also see
// the closed ones.
const std::vector<PlanillaOption>& financeOptions() {
    static const std::vector<PlanillaOption> options{
        {QStringLiteral("Control de gastos personal"),
         QStringLiteral("Registrar vales, adelantos y ver historial de deuda."), QStringLiteral("money_off"),
         QStringLiteral("/planilla/vales"), QStringLiteral("gastos.registrarvale")},
        {QStringLiteral("Historial de planillas"),
         QStringLiteral("Ver periodos cerrados, reimprimir el reporte o reenviar el correo."),
         QStringLiteral("history"), QStringLiteral("/planilla/historial"), QStringLiteral("planilla.cerrarperiodo")},
    };
    return options;
}

SectionTitle::SectionTitle(const QString& title, QWidget* parent) : QLabel(title.toUpper(), parent) {
    setObjectName(QStringLiteral("sectionTitle"));
    QFont small = font();
    small.setPixelSize(12);
    small.setBold(true);
    small.setLetterSpacing(QFont::AbsoluteSpacing, 1.2);
    setFont(small);
    setAppTone(this, AppTone::muted);
}

namespace {
// How far a card rises under the pointer. The layout margin and the painting both use it, so they
// stay in step.
constexpr int kLiftPx = 3;

// At most two lines, the second cut with an ellipsis.
QString twoLines(const QFontMetrics& metrics, const QString& text, int width) {
    // Words are added to the first line while they fit. At width 100, with words of 40 and spaces
    // of 5, two words take 85 and the third would need 130, so it starts the second line.
    const QStringList words = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    QString first;
    int used = 0;
    for (; used < words.size(); ++used) {
        const QString longer = first.isEmpty() ? words[used] : first + QLatin1Char(' ') + words[used];
        // The first word is accepted even when it is too wide, so the first line is never left
        // empty.
        if (metrics.horizontalAdvance(longer) > width && !first.isEmpty()) break;
        first = longer;
    }
    const QString rest = words.mid(used).join(QLatin1Char(' '));
    // All remaining words go on the second line, where the ellipsis is applied. A text without
    // words gives an empty string.
    return rest.isEmpty() ? first : first + QLatin1Char('\n') + metrics.elidedText(rest, Qt::ElideRight, width);
}
}  // namespace

PlanillaOptionCard::PlanillaOptionCard(const PayrollScreenDeps& deps, PlanillaOption option, QWidget* parent)
    : QWidget(parent), _deps(deps), _option(std::move(option)), _ref(new ProviderRef(this, [this] { rebuild(); })) {
    setObjectName(QStringLiteral("planillaOption:") + _option.route);
    setAttribute(Qt::WA_Hover);
    _animation = new QVariantAnimation(this);
    _animation->setDuration(200);
    _animation->setEasingCurve(QEasingCurve::OutCubic);
    // The lift runs from 0 at rest to 1 fully raised, and each step repaints the card.
    connect(_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        _lift = value.toDouble();
        update();
    });
    auto* row = new QHBoxLayout(this);
    // The extra 3 pixels on top centre the content in the resting card, which is painted from 4
    // pixels below the top edge to 1 above the bottom: 11 pixels remain on either side.
    row->setContentsMargins(18, 12 + kLiftPx, 14, 12);
    row->setSpacing(14);
    _icon = new QLabel(this);
    _icon->setObjectName(QStringLiteral("planillaOptionIcon"));
    _icon->setFixedSize(48, 48);
    _icon->setAlignment(Qt::AlignCenter);
    row->addWidget(_icon, 0, Qt::AlignVCenter);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(4);
    texts->addStretch(1);
    _title = new QLabel(this);
    _title->setObjectName(QStringLiteral("planillaOptionTitle"));
    // The text width must not influence the layout, because the text is itself cut to the width
    // the layout gives. The subtitle follows the same rule.
    _title->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    _subtitle = new QLabel(this);
    _subtitle->setObjectName(QStringLiteral("planillaOptionSubtitle"));
    _subtitle->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    _subtitle->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    texts->addWidget(_title);
    texts->addWidget(_subtitle);
    texts->addStretch(1);
    row->addLayout(texts, 1);
    _chevron = new QLabel(this);
    _chevron->setObjectName(QStringLiteral("planillaOptionChevron"));
    row->addWidget(_chevron, 0, Qt::AlignVCenter);
    rebuild();
}

// Removed before the child widgets go, as its callback calls rebuild() on them.
PlanillaOptionCard::~PlanillaOptionCard() { delete _ref; }

// Chosen by route, so renaming the advances route in the list without changing it here would lose
// the warning colour.
QColor PlanillaOptionCard::accent() const {
    return _option.route == QLatin1String("/planilla/vales") ? look::warning(this) : look::primary(this);
}

void PlanillaOptionCard::setCompact(bool compact) {
    _compact = compact;
    rebuild();
}

void PlanillaOptionCard::rebuild() {
    _allowed = _ref->watch(_deps.auth).state().can(_option.permissionKey);
    // When the permission is lost under the pointer, the lift is reset here, because hover()
    // ignores a locked card and the later leave event would not lower it.
    if (!_allowed && _hovered) {
        _hovered = false;
        _animation->stop();
        _lift = 0;
    }
    setCursor(_allowed ? Qt::PointingHandCursor : Qt::ArrowCursor);
    const QColor tint = _allowed ? accent() : look::muted(this);
    _icon->setPixmap(AppIcons::pixmap(_allowed ? _option.icon : QStringLiteral("lock"), tint, 26, devicePixelRatioF()));
    _icon->setStyleSheet(QStringLiteral("background: %1; border-radius: 14px;")
                             .arg(look::withOpacity(tint, 0.14).name(QColor::HexArgb)));
    setTextStyle(_title, _compact ? 15 : 17, QFont::Bold, _allowed ? AppTone::onSurface : AppTone::muted);
    setTextStyle(_subtitle, _compact ? 12 : 13, QFont::Normal, AppTone::muted);
    const QString subtitle = _allowed ? _option.subtitle : QString::fromUtf8(kLockedSubtitle);
    // Room for two lines plus 2 pixels: a line spacing of 16 gives 34. It must follow the text
    // style, which sets the font being measured.
    _subtitle->setMaximumHeight(_subtitle->fontMetrics().lineSpacing() * 2 + 2);
    elideTitle();
    _title->setToolTip(_option.title);
    // The whole subtitle is kept as a property because the label itself holds only the cut
    // version; elideTitle() reads it again at each new width.
    _subtitle->setProperty("fullText", subtitle);
    _subtitle->setToolTip(subtitle);
    elideTitle();
    _chevron->setVisible(_allowed);
    // The hover state is respected here too, so a rebuild while the pointer is over the card keeps
    // the accent colour.
    _chevron->setPixmap(AppIcons::pixmap(QStringLiteral("chevron_right"), _hovered ? accent() : look::muted(this), 22,
                                         devicePixelRatioF()));
    update();
}

// Cuts both the title and the subtitle. Before the first layout the width can be 0, so 10000 is
// used to leave the text whole until resizeEvent() cuts it to the real width.
void PlanillaOptionCard::elideTitle() {
    const int room = _title->width() > 0 ? _title->width() : 10000;
    _title->setText(_title->fontMetrics().elidedText(_option.title, Qt::ElideRight, room));
    const int lines = _subtitle->width() > 0 ? _subtitle->width() : 10000;
    _subtitle->setText(twoLines(_subtitle->fontMetrics(), _subtitle->property("fullText").toString(), lines));
}

void PlanillaOptionCard::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    elideTitle();
}

void PlanillaOptionCard::hover(bool on) {
    if (!_allowed) return;  // the locked look ignores the pointer
    _hovered = on;
    _animation->stop();
    // Starts from the current lift, so leaving halfway up, say at 0.6, goes down from 0.6 without
    // a jump. The running animation is stopped before its values change.
    _animation->setStartValue(_lift);
    _animation->setEndValue(on ? 1.0 : 0.0);
    _animation->start();
    _chevron->setPixmap(
        AppIcons::pixmap(QStringLiteral("chevron_right"), on ? accent() : look::muted(this), 22, devicePixelRatioF()));
}

void PlanillaOptionCard::enterEvent(QEnterEvent* event) {
    QWidget::enterEvent(event);
    hover(true);
}

void PlanillaOptionCard::leaveEvent(QEvent* event) {
    QWidget::leaveEvent(event);
    hover(false);
}

void PlanillaOptionCard::mouseReleaseEvent(QMouseEvent* event) {
    QWidget::mouseReleaseEvent(event);
    // Releasing outside the card cancels the click, as with an ordinary button.
    if (event->button() != Qt::LeftButton || !rect().contains(event->position().toPoint())) return;
    if (!_allowed) {
        financial::showDenied(this, QString::fromUtf8(kDenied));
        return;
    }
    // Without an application root above the card the click does nothing. Changing the route is the
    // last step, so no member is read after it.
    if (AppRoot* root = AppRoot::of(this)) root->router().go(_option.route);
}

void PlanillaOptionCard::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const double lift = _allowed ? _lift : 0;
    // The card keeps its height and only moves: at lift 0 it spans from 4 to height minus 1, at
    // lift 1 from 1 to height minus 4.
    const QRectF card = QRectF(rect()).adjusted(1, 1 + kLiftPx * (1 - lift), -1, -1 - kLiftPx * lift);
    if (lift > 0) {
        QPainterPath shadow;
        // The shadow is shifted down by as much as the card has risen, so its lower edge stays at
        // height minus 1, inside the widget.
        shadow.addRoundedRect(card.translated(0, kLiftPx * lift), 16, 16);
        p.fillPath(shadow, look::withOpacity(ThemeController::inForce().card.shadowColor, 0.25 * lift));
    }
    QPainterPath path;
    path.addRoundedRect(card, 16, 16);
    if (_allowed) {
        p.fillPath(path, look::surface(this));
        // Tint and border grow with the lift: the tint from 0 to 8%, the border from 30% to 70% of
        // the accent, with the plain border colour at rest.
        p.fillPath(path, look::withOpacity(accent(), 0.08 * lift));
        p.setPen(QPen(lift > 0 ? look::withOpacity(accent(), 0.3 + 0.4 * lift) : look::border(this), 1));
    } else {
        p.fillPath(path, look::border(this));
        p.setPen(QPen(look::border(this), 1));
    }
    p.drawPath(path);
}

OptionsGrid::OptionsGrid(const PayrollScreenDeps& deps, const std::vector<PlanillaOption>& options, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("optionsGrid"));
    _grid = new ExtentGridLayout(380, 16, this);
    _grid->setAspectRatio(2.0);
    // The grid is the parent of its cards, which is how cards() finds them later.
    for (const PlanillaOption& option : options) _grid->addWidget(new PlanillaOptionCard(deps, option, this));
}

// Changes the cell proportions and the card fonts together, then announces the new geometry to the
// surrounding layout.
void OptionsGrid::setCompact(bool compact) {
    _compact = compact;
    _grid->setAspectRatio(compact ? 2.4 : 2.0);
    for (PlanillaOptionCard* card : cards()) card->setCompact(compact);
    updateGeometry();
}

// Repeats the two ratios given to the layout in setCompact() and the constructor; a change has to
// be made in all three places.
double OptionsGrid::aspectRatio() const { return _compact ? 2.4 : 2.0; }

// Read from the direct children on each call, so there is no second list to keep up to date.
QList<PlanillaOptionCard*> OptionsGrid::cards() const {
    return findChildren<PlanillaOptionCard*>(QString(), Qt::FindDirectChildrenOnly);
}

#include "moc_planilla_options.cpp"
