/*
 * Lays out a dialog as a side panel next to, or above, a scrolled stage that can be swapped. On
 * show and on each resize of the parent, arrange compares the parent's width with kWideFrom and,
 * when the mode flips, turns the frame, resizes the side panel and has the stage rebuilt.
 * showStage puts in a new view, whose height then feeds sizeHint. openAndWait suspends its caller
 * until the layer finishes, which closeLayer brings about from inside.
 */
#include "presentation/widgets/common/staged_dialog.h"

#include "core/design/theme_controller.h"
#include "presentation/overlays/dialog_host.h"
#include "presentation/utils/shell_colors.h"
#include "presentation/widgets/common/card_lines.h"

#include <qcoro/qcorosignal.h>
#include <QBoxLayout>
#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

StageColumn stageColumn(QWidget* parent) {
    auto* view = new QWidget(parent);
    auto* layout = new QVBoxLayout(view);
    layout->setContentsMargins(28, 26, 28, 22);
    layout->setSpacing(14);
    return {view, layout};
}

QLabel* stageText(const QString& text, QWidget* parent, const char* name, int size, int weight, QColor color) {
    // An invalid colour, not a transparent one, selects the default text colour.
    return wrappedText(text, size, weight, color.isValid() ? color : look::onSurface(parent), parent, name);
}

StagedDialog::StagedDialog(StagedSidePanel* side, const QString& scrollName, StagedDialogSizes sizes, QWidget* parent)
    : SurfacePanel(ThemeController::inForce().dialog.radius, parent), _sizes(sizes), _side(side) {
    _frame = new QBoxLayout(QBoxLayout::LeftToRight, this);
    _frame->setContentsMargins(0, 0, 0, 0);
    _frame->setSpacing(0);
    // The dialog takes over the side panel here, so the caller must not delete it.
    _side->setParent(this);
    _frame->addWidget(_side);
    _scroll = new QScrollArea(this);
    _scroll->setObjectName(scrollName);
    _scroll->setWidgetResizable(true);
    _scroll->setFrameShape(QFrame::NoFrame);
    // The stage gets no sideways scrolling, so its views have to fit the width they are given, as
    // wrapped text does.
    _scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    _scroll->setStyleSheet(QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"));
    _frame->addWidget(_scroll, 1);
}

QCoro::Task<void> StagedDialog::openAndWait(const QWidget* context, std::function<StagedDialog*()> make,
                                            const QString& accessibleName) {
    DialogOptions options;
    options.barrierColor = QColor(0, 0, 0, 140);  // 55 %
    // Neither the barrier nor Escape closes the dialog, so its content must offer a way out
    // through closeLayer.
    options.barrierDismissible = false;
    options.escapeDismissible = false;
    DialogLayer* layer = DialogHost::openOver(context, std::move(make), options);
    if (!layer) co_return;
    layer->setAccessibleName(accessibleName);
    (void)co_await qCoro(layer, &DialogLayer::finished);
}

void StagedDialog::showEvent(QShowEvent* event) {
    SurfacePanel::showEvent(event);
    // Done at show time, when the parent is known. Showing again is harmless: Qt does not install
    // the same filter twice.
    if (parentWidget()) parentWidget()->installEventFilter(this);
    arrange();
}

bool StagedDialog::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parentWidget() && event->type() == QEvent::Resize) arrange();
    return SurfacePanel::eventFilter(watched, event);
}

void StagedDialog::arrange() {
    const QWidget* room = parentWidget() ? parentWidget() : this;
    const bool wide = room->width() >= kWideFrom;
    // With the mode unchanged the stage is kept, along with whatever the user has entered in it.
    // The layout is asked to run again later, since sizeHint also depends on the parent's size.
    if (_arranged && wide == _wide) {
        QCoreApplication::postEvent(this, new QEvent(QEvent::LayoutRequest));
        return;
    }
    _arranged = true;
    _wide = wide;
    _frame->setDirection(wide ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    _side->setWide(wide);
    if (wide) {
        // Both bounds are set in both modes, because a flip would otherwise leave the other mode's
        // fixed width or height in force.
        _side->setMinimumSize(_sizes.sideWidth, 0);
        _side->setMaximumSize(_sizes.sideWidth, QWIDGETSIZE_MAX);
    } else {
        _side->setMinimumSize(0, _sizes.sideHeight);
        _side->setMaximumSize(QWIDGETSIZE_MAX, _sizes.sideHeight);
    }
    // Comes last, so that the new stage is built for the direction and side size just set.
    rebuildStage();
}

QSize StagedDialog::sizeHint() const {
    const QWidget* room = parentWidget();
    const QSize window = room ? room->size() : QSize(1280, 800);
    // Leaves 48 px of the window free in total. For the fallback of 1280 x 800 the width is at
    // most 1232 and the height at most 736; a taller body scrolls.
    const int width = qMin(_wide ? _sizes.wideMaxWidth : _sizes.narrowMaxWidth, window.width() - 48);
    const int bodyWidth = width - (_wide ? _sizes.sideWidth : 0);
    int bodyHeight = 0;
    // Wrapped text grows taller as it gets narrower, so the height is asked for the width left
    // beside the side panel, not for the body's preferred one.
    if (_body) bodyHeight = _body->hasHeightForWidth() ? _body->heightForWidth(bodyWidth) : _body->sizeHint().height();
    // Side by side, the taller of body and minimum counts; stacked, the two heights add up.
    const int height = _wide ? qMax(bodyHeight, _sizes.wideMinHeight) : _sizes.sideHeight + bodyHeight;
    return {width, qMin(height, int(window.height() * 0.92))};
}

void StagedDialog::showStage(QWidget* view, const QString& name, int stage) {
    if (_body) {
        _body->hide();
        _body->deleteLater();  // a button of the old stage may be mid-click
    }
    view->setObjectName(name);
    view->setProperty("stage", stage);
    // Taken out first because setWidget deletes the widget it replaces at once, which would defeat
    // the delayed deletion above.
    _scroll->takeWidget();
    _scroll->setWidget(view);
    _body = view;
}

void StagedDialog::closeLayer() {
    // Finishes the layer with an invalid result, which resumes openAndWait; outside a layer
    // nothing happens.
    if (auto* layer = DialogLayer::of(this)) layer->close(QVariant());
}

#include "moc_staged_dialog.cpp"
