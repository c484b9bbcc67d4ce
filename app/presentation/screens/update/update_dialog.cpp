/*
 * Runs the update dialog from the offer to its end. showIfAvailable gathers what the offer needs
 * from UpdateSteps, then opens the dialog and waits for it to close. The dialog owns an
 * UpdateFlow, whose buttons' actions move it between stages; its changed signal leads to follow,
 * which builds the new stage or refreshes the download in place, and its finished signal closes
 * the layer. The flow must be closed before the dialog goes, which both closeDialog and the
 * destructor see to.
 */
#include "presentation/screens/update/update_dialog.h"

#include "core/app_terminator.h"
#include "core/design/app_theme.h"
#include "core/design/theme_controller.h"
#include "core/log_sink.h"
#include "presentation/overlays/dialog_host.h"
#include "presentation/screens/update/update_dialog_texts.h"
#include "presentation/widgets/common/app_icons.h"
#include "presentation/widgets/common/brand_gradient.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPropertyAnimation>
#include <QScrollArea>

// The coloured panel beside (or above) the stage: two soft circles, the
// stage's icon, the version and the program's name.
class UpdateSidePanel : public StagedSidePanel {
public:
    UpdateSidePanel(QString version, QWidget* parent) : StagedSidePanel(parent), _version(std::move(version)) {
        setObjectName(QStringLiteral("updateSidePanel"));
    }
    // The icon name is also set as a property, so it can be read from outside without access to
    // the private field.
    void present(const QString& icon) {
        _icon = icon;
        setProperty("iconName", icon);
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF area = rect();
        const qreal r = ThemeController::inForce().dialog.radius;
        QPainterPath shape;
        // The shape reaches one radius past the edge that meets the stage, so its two corners
        // there fall outside the clip and stay square. With a radius of 20, a panel 250 wide gets
        // a shape 270 wide.
        shape.addRoundedRect(_wide ? area.adjusted(0, 0, r, 0) : area.adjusted(0, 0, 0, r), r, r);
        p.setClipRect(area);
        // IntersectClip keeps the panel's own rectangle in force; the default operation would
        // replace it with the larger shape.
        p.setClipPath(shape, Qt::IntersectClip);
        p.fillRect(area, brandGradient(area));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 255, 255, 26));
        // The circles scale with the longer side: a panel of 250 by 600 gives 450, so the first
        // circle has a radius of 225 and the second one of 189. Their centres lie near opposite
        // corners, and the clip cuts off the rest.
        const qreal big = qMax(area.width(), area.height()) * 0.75;
        p.drawEllipse(QPointF(area.right() - big * 0.15, area.top() + big * 0.1), big / 2, big / 2);
        p.setBrush(QColor(255, 255, 255, 18));
        p.drawEllipse(QPointF(area.left() + big * 0.05, area.bottom() - big * 0.05), big * 0.42, big * 0.42);

        const int side = _wide ? 72 : 44;
        const QPixmap icon = AppIcons::pixmap(_icon, Qt::white, side, devicePixelRatioF());
        QFont large = font();
        large.setPixelSize(_wide ? 30 : 22);
        large.setWeight(QFont::Bold);
        QFont small = font();
        small.setPixelSize(_wide ? 15 : 13);
        small.setWeight(QFont::Medium);
        const int largeHeight = QFontMetrics(large).height();
        const int smallHeight = QFontMetrics(small).height();
        const int gap = _wide ? 14 : 6;
        // The icon, the version and the name are centred as one block, so this sum must match the
        // steps that advance top below.
        const int total = side + gap + largeHeight + 2 + smallHeight;
        int top = (height() - total) / 2;
        p.drawPixmap((width() - side) / 2, top, icon);
        top += side + gap;
        p.setPen(Qt::white);
        p.setFont(large);
        p.drawText(QRect(8, top, width() - 16, largeHeight), Qt::AlignCenter, QStringLiteral("v") + _version);
        top += largeHeight + 2;
        p.setFont(small);
        p.setPen(QColor(255, 255, 255, 220));
        p.drawText(QRect(8, top, width() - 16, smallHeight), Qt::AlignCenter, QStringLiteral("Tolvano POS"));
    }

private:
    QString _version;
    QString _icon;
};

// The base class is built first and reads the version from offer, which is moved into the flow
// only later in the body. The views read it back through the flow. The services are held by
// reference and must outlive the dialog.
UpdateDialog::UpdateDialog(UpdateSteps& steps, Timers& timers, AppTerminator& terminator, UpdateOffer offer,
                           QWidget* parent)
    : StagedDialog(new UpdateSidePanel(offer.update.version, nullptr), QStringLiteral("updateScroll"),
                   {kWideMaxWidth, kNarrowMaxWidth, kSideWidth, kSideHeight, 340}, parent),
      _side(static_cast<UpdateSidePanel*>(side())) {
    setObjectName(QStringLiteral("updateDialog"));
    // crossFade fills its snapshot with the same choice of colour; if the two differ, the fading
    // stage shows a visible patch.
    setFill([](const AppTheme& theme) { return theme.isDark() ? theme.colorScheme.surface : QColor(Qt::white); });
    _flow = new UpdateFlow(steps, timers, terminator, std::move(offer), this);
    connect(_flow, &UpdateFlow::changed, this, &UpdateDialog::follow);
    connect(_flow, &UpdateFlow::finished, this, &UpdateDialog::closeDialog);

    rebuild(false);
}

// The flow is a child of the dialog, so it still exists here and is deleted later by the QObject
// destructor. After closeDialog this is the second call to close.
UpdateDialog::~UpdateDialog() { _flow->close(); }

QCoro::Task<void> UpdateDialog::showIfAvailable(QWidget* context, UpdateDialogDeps deps,
                                                std::optional<AvailableUpdate> update) {
    // The handles are read after this check, so a start without an update does not reach for the
    // services.
    if (!update || !context) co_return;
    UpdateSteps& steps = deps.updateSteps.get();
    Timers& timers = deps.timers.get();
    AppTerminator& terminator = deps.appTerminator.get();
    QCoro::Task<void> showing = showIfAvailable(context, std::move(update), steps, timers, terminator);
    co_await std::move(showing);
}

QCoro::Task<void> UpdateDialog::showIfAvailable(QWidget* context, std::optional<AvailableUpdate> update,
                                                UpdateSteps& steps, Timers& timers, AppTerminator& terminator) {
    // The widget can be destroyed while the steps below are awaited. The QPointer turns null then,
    // and it is tested again before the dialog opens.
    QPointer<QWidget> screen(context);
    if (!update || !screen) co_return;
    UpdateOffer offer;
    offer.update = *update;
    try {
        QCoro::Task<bool> skipping = steps.canSkip(*update);
        offer.canSkip = co_await std::move(skipping);
        QCoro::Task<int> counting = steps.skipsUsed(update->version);
        const int used = co_await std::move(counting);
        // The steps report how many postponements this version has used; the offer carries how
        // many remain.
        offer.skipsLeft = UpdateOffer::skipsLeftAfter(used);
        QCoro::Task<bool> failing = steps.installFailedBefore(update->version);
        offer.installFailedBefore = co_await std::move(failing);
    } catch (const std::exception& error) {
        LogSink::log(QStringLiteral("⚠️ [Actualización] No se pudo leer el estado de la actualización"), error);
        // Without a readable state the postponement policy cannot be told, so the dialog is not
        // shown this time.
        co_return;
    }
    if (!screen) co_return;
    // The lambda moves offer out and is good for one call. What it captures by reference stays
    // valid because this coroutine's frame lives on until the await below ends.
    QCoro::Task<void> open = openAndWait(
        screen,
        [&steps, &timers, &terminator, &offer] {
            return new UpdateDialog(steps, timers, terminator, std::move(offer));
        },
        QStringLiteral("Actualización"));
    co_await std::move(open);
}

void UpdateDialog::follow() {
    const UpdateStage stage = _flow->state().stage;
    // A new stage needs other widgets and is faded in. Within the same stage only the download has
    // values that change, so its labels and bar are updated without a rebuild.
    if (stage != _shown) {
        rebuild(true);
        return;
    }
    if (stage == UpdateStage::downloading) refreshDownload();
}

void UpdateDialog::crossFade() {
    // The old stage, painted on the dialog's surface, fades out over the new one.
    QWidget* viewport = scroll()->viewport();
    // The pixmap is made in device pixels and then told its ratio, so painting goes on in logical
    // units: at 1.5, a viewport of 400 by 300 gets 600 by 450 pixels.
    QPixmap old(viewport->size() * devicePixelRatioF());
    old.setDevicePixelRatio(devicePixelRatioF());
    old.fill(ThemeController::inForce().isDark() ? ThemeController::inForce().colorScheme.surface : Qt::white);
    // DrawChildren alone leaves out the viewport's own background, so the fill above stays behind
    // the widgets.
    viewport->render(&old, QPoint(), QRegion(), QWidget::DrawChildren);
    auto* ghost = new QLabel(this);
    ghost->setObjectName(QStringLiteral("updateFadingStage"));
    // The ghost lies over the new stage while it fades; clicks must pass through it to the new
    // buttons.
    ghost->setAttribute(Qt::WA_TransparentForMouseEvents);
    ghost->setPixmap(old);
    // The ghost is a child of the dialog, not of the viewport, so the viewport's origin is mapped
    // to dialog coordinates.
    ghost->setGeometry(QRect(viewport->mapTo(this, QPoint()), viewport->size()));
    auto* fade = new QGraphicsOpacityEffect(ghost);
    fade->setOpacity(1.0);
    ghost->setGraphicsEffect(fade);
    ghost->show();
    ghost->raise();
    auto* animation = new QPropertyAnimation(fade, "opacity", ghost);
    animation->setDuration(kFadeMs);
    animation->setStartValue(1.0);
    animation->setEndValue(0.0);
    // The effect and the animation are children of the ghost, so deleting it frees all three.
    connect(animation, &QPropertyAnimation::finished, ghost, &QObject::deleteLater);
    animation->start();
}

void UpdateDialog::rebuild(bool fade) {
    const UpdateStage stage = _flow->state().stage;
    // The snapshot has to be taken before showStage replaces the old content. The first build has
    // no earlier stage, and a hidden dialog has nothing to fade.
    if (fade && body() && isVisible()) crossFade();
    _shown = stage;
    _side->present(update_dialog_texts::stageIcon(stage));
    QWidget* view = nullptr;
    switch (stage) {
        case UpdateStage::offer:
            view = offerView();
            break;
        case UpdateStage::downloading:
            view = downloadingView();
            break;
        case UpdateStage::installing:
            view = installingView();
            break;
        case UpdateStage::error:
            view = errorView();
            break;
    }
    showStage(view, QStringLiteral("updateStage"), int(stage));
    // downloadingView leaves its labels empty, so they are filled at once rather than at the next
    // report.
    if (stage == UpdateStage::downloading) refreshDownload();
    // The layer sizes the dialog again on its own layout request.
    QCoreApplication::postEvent(this, new QEvent(QEvent::LayoutRequest));
}

void UpdateDialog::closeDialog() {
    // The flow is closed before the layer.
    _flow->close();
    closeLayer();
}

#include "moc_update_dialog.cpp"
