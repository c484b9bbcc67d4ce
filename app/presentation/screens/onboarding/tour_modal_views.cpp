/*
 * Builds the widget trees that fill the tour card's main area, one function per kind of view. Each
 * returns a new widget owned by the given parent, with its callbacks moved into its buttons, and
 * keeps no state here. The celebration and the skip confirmation share a vertically centred frame
 * from centred, while the instructions put their text in a scroll area above a fixed button row.
 * Object names are set throughout so that style sheets and lookups can find the parts.
 */
#include "presentation/screens/onboarding/tour_modal_views.h"

#include "presentation/screens/onboarding/tour_growing_icon.h"
#include "presentation/utils/shell_colors.h"
#include "presentation/widgets/common/app_button.h"
#include "presentation/widgets/common/app_icons.h"
#include "presentation/widgets/common/text_style.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

namespace TourModalViews {
namespace {

// Word wrap makes the label's height depend on its width, so long texts grow downwards instead of
// widening the view.
QLabel* text(const QString& value, const char* name, int size, int weight, AppTone color, QWidget* parent) {
    auto* label = new QLabel(value, parent);
    label->setObjectName(QLatin1String(name));
    label->setWordWrap(true);
    setTextStyle(label, size, weight, color);
    return label;
}

// A button filled with `color` in place of the theme's primary.
void fill(QWidget* button, const QColor& color) {
    // darker(110) divides the colour's brightness by 1.1 for the hover state, so a value of 220
    // becomes 200.
    button->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: white; border: none; }"
                                         "QPushButton:hover { background: %2; }")
                              .arg(color.name(), color.darker(110).name()));
}

// A small circle with the item's number, or a check on the welcome step.
QLabel* itemBadge(TourStep step, int number, QWidget* parent) {
    const QColor primary = look::primary(parent);
    auto* badge = new QLabel(parent);
    badge->setObjectName(QStringLiteral("tourItemBadge"));
    // The fixed 26 px square and the 13 px corner radius together make the circle; changing one
    // means changing the other.
    badge->setFixedSize(26, 26);
    badge->setAlignment(Qt::AlignCenter);
    // HexArgb keeps the 14 % alpha in the colour string; the plain name() drops it and would give
    // a solid disc that hides the mark of the same colour.
    badge->setStyleSheet(QStringLiteral("background: %1; color: %2; border-radius: 13px; font-weight: 700;")
                             .arg(look::withOpacity(primary, 0.14).name(QColor::HexArgb), primary.name()));
    if (step == TourStep::welcome)
        badge->setPixmap(AppIcons::pixmap(QStringLiteral("check"), primary, 16, badge->devicePixelRatioF()));
    else
        badge->setText(QString::number(number));
    return badge;
}

// Adds only the upper stretch: callers append their widgets and then a closing stretch, and the
// two together centre the content. Callers also cast the layout to QVBoxLayout, so its type must
// stay the same.
QWidget* centred(const char* name, QWidget* parent) {
    auto* view = new QWidget(parent);
    view->setObjectName(QLatin1String(name));
    auto* column = new QVBoxLayout(view);
    column->setContentsMargins(48, 40, 48, 40);
    column->setSpacing(14);
    column->addStretch();
    return view;
}

}  // namespace

QWidget* content(TourStep step, const TourStepContent& content, std::function<void()> onPrimary, QWidget* parent) {
    auto* view = new QWidget(parent);
    view->setObjectName(QStringLiteral("tourContentView"));
    auto* outer = new QVBoxLayout(view);
    // Room at the top right for the exit button.
    outer->setContentsMargins(40, 64, 40, 28);
    outer->setSpacing(16);

    // Made without a parent because setWidget below hands it to the scroll area, which then owns
    // it.
    auto* inner = new QWidget;
    inner->setObjectName(QStringLiteral("tourContentColumn"));
    inner->setAttribute(Qt::WA_NoSystemBackground);
    auto* column = new QVBoxLayout(inner);
    // The 8 px on the right keep the text clear of the vertical scroll bar.
    column->setContentsMargins(0, 0, 8, 0);
    column->setSpacing(12);
    if (const QString label = tourStepLabel(step); !label.isEmpty())
        column->addWidget(text(label, "tourStepLabel", 12, 800, AppTone::primary, inner));
    column->addWidget(text(content.title, "tourTitle", 26, 800, AppTone::onSurface, inner));
    column->addWidget(text(content.body, "tourBody", 15, 400, AppTone::muted, inner));
    if (!content.items.isEmpty()) {
        // The welcome step lists its items without a heading.
        if (step != TourStep::welcome) {
            column->addSpacing(6);
            column->addWidget(text(content.itemsTitle, "tourItemsTitle", 16, 700, AppTone::onSurface, inner));
        }
        // Raised before use, so the first badge shows 1. The welcome step counts too, but its
        // badges show a check instead.
        int number = 0;
        for (const QString& item : content.items) {
            auto* row = new QHBoxLayout;
            row->setSpacing(12);
            // Top alignment keeps the badge beside the first line when the item's text wraps.
            row->addWidget(itemBadge(step, ++number, inner), 0, Qt::AlignTop);
            auto* itemText = text(item, "tourItem", 15, 500, AppTone::onSurface, inner);
            row->addWidget(itemText, 1);
            column->addLayout(row);
        }
    }
    // Takes up the spare height, so short content stays at the top instead of spreading out.
    column->addStretch();
    auto* scroll = new QScrollArea(view);
    scroll->setObjectName(QStringLiteral("tourContentScroll"));
    scroll->setWidget(inner);
    // The column follows the viewport's width, which makes the labels wrap; with the horizontal
    // bar off, wider content would have no way to be scrolled to.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The transparent backgrounds let the card's own fill show through, in light and dark themes
    // alike.
    scroll->setStyleSheet(QStringLiteral("QScrollArea, #tourContentColumn { background: transparent; }"));
    scroll->viewport()->setAutoFillBackground(false);
    outer->addWidget(scroll, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    // The button belongs to the view and not to the scrolled column, so it stays in sight however
    // long the text is.
    auto* primaryButton = new AppButton(content.buttonLabel, std::move(onPrimary), AppButtonVariant::primary, {}, view);
    primaryButton->setObjectName(QStringLiteral("tourPrimaryButton"));
    primaryButton->setMinimumWidth(180);
    // The last step's button takes the success colour in place of the primary one.
    if (step == TourStep::done) fill(primaryButton, look::success(view));
    buttons->addWidget(primaryButton);
    outer->addLayout(buttons);
    return view;
}

QWidget* celebration(Timers& timers, TourStep step, QWidget* parent) {
    QWidget* view = centred("tourCelebrationView", parent);
    // Valid because centred installs a QVBoxLayout.
    auto* column = static_cast<QVBoxLayout*>(view->layout());
    auto* icon = new TourGrowingIcon(timers, 0.3, std::chrono::milliseconds(700), view);
    icon->setObjectName(QStringLiteral("tourCelebrationIcon"));
    icon->setIcon(QStringLiteral("check_circle"), look::success(view), 112);
    // The growth starts while the view is being built, so it runs alongside the modal's
    // cross-fade.
    icon->restart();
    column->addWidget(icon, 0, Qt::AlignHCenter);
    auto* title = text(QStringLiteral("¡Muy bien!"), "tourCelebrationTitle", 30, 800, AppTone::onSurface, view);
    title->setAlignment(Qt::AlignCenter);
    column->addWidget(title);
    // After the closure step there is no next step to announce, so the text differs.
    auto* message = text(step == TourStep::closure ? QStringLiteral("Completaste el último paso.")
                                                   : QStringLiteral("Paso completado. Vamos con el siguiente…"),
                         "tourCelebrationText", 16, 500, AppTone::muted, view);
    message->setAlignment(Qt::AlignCenter);
    column->addWidget(message);
    // Closes the pair of stretches begun in centred; without it the content would sink to the
    // bottom.
    column->addStretch();
    return view;
}

QWidget* skipConfirm(std::function<void()> onContinue, std::function<void()> onSkip, QWidget* parent) {
    QWidget* view = centred("tourSkipView", parent);
    auto* column = static_cast<QVBoxLayout*>(view->layout());
    auto* icon = new QLabel(view);
    icon->setObjectName(QStringLiteral("tourSkipIcon"));
    // Rendered for the screen's pixel ratio, so that the 88 px icon stays sharp on high-density
    // displays.
    icon->setPixmap(AppIcons::pixmap(QStringLiteral("help"), look::warning(view), 88, view->devicePixelRatioF()));
    icon->setAlignment(Qt::AlignCenter);
    column->addWidget(icon);
    auto* title = text(QStringLiteral("¿Saltar el tutorial?"), "tourSkipTitle", 26, 800, AppTone::onSurface, view);
    title->setAlignment(Qt::AlignCenter);
    column->addWidget(title);
    auto* message = text(QStringLiteral("No se volverá a mostrar. Puedes seguir usando el sistema con normalidad."),
                         "tourSkipText", 15, 400, AppTone::muted, view);
    message->setAlignment(Qt::AlignCenter);
    column->addWidget(message);
    column->addSpacing(12);
    auto* row = new QHBoxLayout;
    row->setSpacing(12);
    // Continuing has the secondary style and skipping the error colour, which marks skipping as
    // the drastic choice. The equal stretch factors below share the row's width between them.
    auto* keep = new AppButton(QStringLiteral("Seguir con el tutorial"), std::move(onContinue),
                               AppButtonVariant::secondary, {}, view);
    keep->setObjectName(QStringLiteral("tourContinueButton"));
    auto* skip = new AppButton(QStringLiteral("Sí, saltar"), std::move(onSkip), AppButtonVariant::primary, {}, view);
    skip->setObjectName(QStringLiteral("tourSkipButton"));
    fill(skip, look::error(view));
    row->addWidget(keep, 1);
    row->addWidget(skip, 1);
    column->addLayout(row);
    column->addStretch();
    return view;
}

}  // namespace TourModalViews
