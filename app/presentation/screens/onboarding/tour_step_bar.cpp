/*
 * Builds the bar once from the step and its content, then only moves it and cuts its title anew.
 * place() does all the positioning: the constructor calls it, the filter on the parent calls it on
 * each resize, and the entrance animation calls it with a shrinking offset.
 */
#include "presentation/screens/onboarding/tour_step_bar.h"

#include "presentation/screens/onboarding/tour_geometry.h"
#include "presentation/utils/shell_colors.h"
#include "presentation/widgets/common/app_icons.h"
#include "presentation/widgets/common/text_style.h"

#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
const QString kAccentGradient =
    QStringLiteral("qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 #7C4DFF, stop:1 #536DFE)");
}

TourStepBar::TourStepBar(TourStep step, const TourStepContent& content, std::function<void()> onPressed,
                         QWidget* parent)
    : QFrame(parent), _fullTitle(content.barTitle.value_or(content.title)) {
    setObjectName(QStringLiteral("tourStepBar"));
    setAttribute(Qt::WA_StyledBackground);
    // The id selector keeps the border and background off the child labels, and has to match the
    // object name set above.
    setStyleSheet(QStringLiteral("#tourStepBar { background: %1; border: 1.5px solid %2; border-radius: 16px; }")
                      .arg(look::surface(this).name(), look::primary(this).name()));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(14, 10, 10, 10);
    row->setSpacing(12);
    auto* badge = new QLabel(this);
    badge->setFixedSize(40, 40);
    badge->setAlignment(Qt::AlignCenter);
    badge->setStyleSheet(QStringLiteral("background: %1; border-radius: 20px;").arg(kAccentGradient));
    badge->setPixmap(AppIcons::pixmap(content.icon, Qt::white, 22, devicePixelRatioF()));
    row->addWidget(badge);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    const auto number = tourStepNumber(step);
    _step =
        new QLabel(number ? QStringLiteral("TUTORIAL · PASO %1 DE 5").arg(*number) : QStringLiteral("TUTORIAL"), this);
    _step->setObjectName(QStringLiteral("tourStepBarStep"));
    setTextStyle(_step, 11, 700, AppTone::primary);
    texts->addWidget(_step);
    _title = new QLabel(_fullTitle, this);
    _title->setObjectName(QStringLiteral("tourStepBarTitle"));
    // Lets the layout squeeze the label below the width of its text; place() then cuts the text to
    // fit.
    _title->setMinimumWidth(40);
    setTextStyle(_title, 15, 700, AppTone::onSurface);
    texts->addWidget(_title);
    row->addLayout(texts, 1);
    auto* show = new QPushButton(QStringLiteral("Ver instrucciones"), this);
    show->setObjectName(QStringLiteral("tourShowInstructions"));
    show->setProperty("appButton", QStringLiteral("text"));
    show->setCursor(Qt::PointingHandCursor);
    connect(show, &QPushButton::clicked, this, [onPressed = std::move(onPressed)] {
        if (onPressed) onPressed();
    });
    row->addWidget(show);
    // A child gets no event of its own when the parent is resized, so the bar watches the parent
    // to stay centred at the bottom.
    if (parent) parent->installEventFilter(this);
    place();
}

QString TourStepBar::stepText() const { return _step->text(); }
QString TourStepBar::titleText() const { return _fullTitle; }

bool TourStepBar::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parentWidget() && event->type() == QEvent::Resize) place();
    return QFrame::eventFilter(watched, event);
}

// Fades in while rising from 16 px lower, ease-out cubic.
void TourStepBar::showEvent(QShowEvent* event) {
    QFrame::showEvent(event);
    // _enter stays set after the first show, so showing the bar again does not replay the
    // entrance.
    if (_enter) return;
    auto* fade = new QGraphicsOpacityEffect(this);
    setGraphicsEffect(fade);
    _enter = new QPropertyAnimation(fade, "opacity", this);
    _enter->setDuration(300);
    _enter->setStartValue(0.0);
    _enter->setEndValue(1.0);
    _enter->setEasingCurve(QEasingCurve::OutCubic);
    connect(_enter, &QPropertyAnimation::valueChanged, this,
            [this](const QVariant& value) { place(16 * (1 - value.toDouble())); });
    connect(_enter, &QPropertyAnimation::finished, this, [this] {
        // Removing the effect also deletes it, so the bar is painted directly again once it is
        // opaque.
        setGraphicsEffect(nullptr);
        place();
    });
    _enter->start();
}

void TourStepBar::place(double lower) {
    QWidget* area = parentWidget();
    if (!area) return;
    const int width = int(TourGeometry::stepBarWidth(area->width()));
    const int height = sizeHint().height();
    const int x = (area->width() - width) / 2;
    // In a parent of 1000 by 800, a bar 60 high is 760 wide at x = 120 and rests at y = 800 − 48 −
    // 60 = 692; with lower = 16 it starts at 708.
    const int y = area->height() - int(TourGeometry::kStepBarBottom) - height + int(lower);
    setGeometry(x, y, width, height);
    // Cut from _fullTitle, not from the label's present text, so a wider bar gets the lost words
    // back.
    _title->setText(_title->fontMetrics().elidedText(_fullTitle, Qt::ElideRight, qMax(40, _title->width())));
}

#include "moc_tour_step_bar.cpp"
