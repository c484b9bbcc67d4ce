/*
 * Paints the coloured left side of the wizard: an icon and a caption for the current step over a
 * gradient, with a row of pills marking the progress. setPage swaps icon, caption and gradient at
 * once and lets only the pills glide. The pills hold no state of their own: they read the panel's
 * animation and its previous and current page whenever they paint. The page number indexes the
 * table of looks unchecked, so it must lie between 0 and kSteps - 1.
 */
#include "presentation/screens/setup/setup_wizard_side_panel.h"

#include "core/design/design.h"
#include "presentation/utils/shell_colors.h"
#include "presentation/widgets/common/app_icons.h"
#include "presentation/widgets/common/text_style.h"

#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>
#include <array>

namespace {

struct StepLook {
    const char* caption;
    const char* icon;
};

// Indexed by page, so the order must match the steps in SetupWizardDialog. The captions hold
// accented letters and are read as UTF-8, whereas the icon names are read as Latin-1.
const std::array<StepLook, SetupWizardSidePanel::kSteps> kLooks{{
    {"Configura tu negocio", "storefront"},
    {"Seguridad del admin", "lock"},
    {"Ajustes de impresión", "print"},
    {"¡Todo listo!", "check_circle"},
}};

std::pair<QColor, QColor> gradientFor(int page, const QWidget* widget) {
    const QColor primary = look::primary(widget);
    switch (page) {
        case 1:
            // Adding 330 and wrapping turns the hue back by 30 degrees without going below zero:
            // 210 becomes 180, and 10 becomes 340.
            return {primary.darker(115), QColor::fromHsl((primary.hslHue() + 330) % 360, 150, 90)};
        case 2:
            // Here the hue goes forward by 20 degrees, and the wrap takes 350 to 10.
            return {QColor::fromHsl((primary.hslHue() + 20) % 360, 140, 110), primary.darker(140)};
        case 3: {
            const QColor success = look::success(widget);
            return {success.lighter(110), success.darker(135)};
        }
        default:
            return {primary.lighter(115), primary.darker(130)};
    }
}

// The row of pills, drawn from the animation's progress between two pages.
class Pills : public QWidget {
public:
    // Keeps references to the panel's own members, so a later setPage is seen without being passed
    // on. The ints must be members, not temporaries.
    Pills(const QVariantAnimation& move, const int& from, const int& to, QWidget* parent)
        : QWidget(parent), _move(move), _from(from), _to(to) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // A stopped animation counts as arrived, so the first painting, before any move, already
        // shows the current page in full.
        const double t = _move.state() == QAbstractAnimation::Running ? _move.currentValue().toDouble() : 1.0;
        const double small = Design::w(10), wide = Design::w(16), gap = Design::w(6), height = Design::h(6);
        double widths[SetupWizardSidePanel::kSteps];
        double total = 0;
        for (int i = 0; i < SetupWizardSidePanel::kSteps; ++i) {
            const double was = i == _from ? 1.0 : 0.0, now = i == _to ? 1.0 : 0.0;
            // A pill's share of the extra width runs from its old to its new value. Moving from
            // page 0 to 1 at t = 0.25, pill 0 has 0.75 and pill 1 has 0.25; unscaled that is 14.5
            // and 11.5 wide. The two always add up to 26, so the centred row keeps its total width
            // and does not wobble.
            const double share = was + (now - was) * t;
            widths[i] = small + (wide - small) * share;
            total += widths[i];
        }
        total += gap * (SetupWizardSidePanel::kSteps - 1);
        double x = (width() - total) / 2;
        for (int i = 0; i < SetupWizardSidePanel::kSteps; ++i) {
            const double was = i == _from ? 1.0 : 0.4, now = i == _to ? 1.0 : 0.4;
            QColor white(Qt::white);
            // The opacity moves the same way between 0.4 and 1: at t = 0.25 the pill being left is
            // at 0.85 and the next one at 0.55.
            white.setAlphaF(was + (now - was) * t);
            p.setPen(Qt::NoPen);
            p.setBrush(white);
            p.drawRoundedRect(QRectF(x, (this->height() - height) / 2, widths[i], height), height / 2, height / 2);
            x += widths[i] + gap;
        }
    }

private:
    const QVariantAnimation& _move;
    const int& _from;
    const int& _to;
};

}  // namespace

SetupWizardSidePanel::SetupWizardSidePanel(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("setupWizardSidePanel"));
    auto* column = new QVBoxLayout(this);
    column->addStretch();
    _icon = new QLabel(this);
    _icon->setAlignment(Qt::AlignCenter);
    column->addWidget(_icon);
    _caption = new QLabel(this);
    _caption->setObjectName(QStringLiteral("setupWizardCaption"));
    _caption->setAlignment(Qt::AlignCenter);
    _caption->setWordWrap(true);
    column->addWidget(_caption);
    _pills = new Pills(_pillMove, _previous, _page, this);
    column->addWidget(_pills);
    column->addStretch();
    _pillMove.setDuration(250);
    _pillMove.setStartValue(0.0);
    _pillMove.setEndValue(1.0);
    connect(&_pillMove, &QVariantAnimation::valueChanged, _pills, [this] { _pills->update(); });
    // One more repaint after the end, when the stopped state makes the pills draw their final
    // places.
    connect(&_pillMove, &QVariantAnimation::finished, _pills, [this] { _pills->update(); });
    // Must come last, as it uses the labels, the pills and the layout made above.
    applyScale();
}

QString SetupWizardSidePanel::caption() const { return _caption->text(); }

void SetupWizardSidePanel::setPage(int page) {
    if (page == _page) return;
    // The old page has to be saved before it is overwritten, since the pills move from `_previous`
    // to `_page`.
    _previous = _page;
    _page = page;
    applyScale();
    update();
    // start() does nothing on a running animation, so it is stopped first; a quick second step
    // then begins again from 0.
    _pillMove.stop();
    _pillMove.start();
}

void SetupWizardSidePanel::applyScale() {
    const StepLook& step = kLooks[size_t(_page)];
    _icon->setPixmap(AppIcons::pixmap(QLatin1String(step.icon), Qt::white, Design::iw(72), devicePixelRatioF()));
    _caption->setText(QString::fromUtf8(step.caption));
    // The caption shrinks with the window scale but never below 12.
    setTextStyle(_caption, std::max(12, Design::iw(22)), 700, Qt::white);
    layout()->setContentsMargins(Design::iw(24), Design::ih(24), Design::iw(24), Design::ih(24));
    layout()->setSpacing(Design::ih(16));
    _pills->setFixedHeight(Design::ih(14));
}

void SetupWizardSidePanel::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const auto [top, bottom] = gradientFor(_page, this);
    QLinearGradient gradient(rect().topLeft(), rect().bottomRight());
    gradient.setColorAt(0, top);
    gradient.setColorAt(1, bottom);
    // Rounded on the panel's outer corners only.
    const double radius = Design::r(20);
    QPainterPath path;
    // The shape is made one radius wider than the panel and then clipped to it. With a width of
    // 280 and a radius of 20 the right-hand curves lie between 280 and 300 and are cut away,
    // leaving a straight edge towards the pages.
    path.addRoundedRect(QRectF(rect()).adjusted(0, 0, radius, 0), radius, radius);
    p.setClipRect(rect());
    p.fillPath(path, gradient);
}

#include "moc_setup_wizard_side_panel.cpp"
