/*
 * Wraps a content widget in a panel that slides and fades in inside a dialog layer. The options'
 * width rule sets the sheet's size through sizeHint, while one progress value from 0 to 1 drives
 * both the panel's offset and its opacity. The first show starts the animation, and each resize
 * places the panel again at the current progress. A result given to close travels through the
 * layer's finished signal to whoever awaits present.
 */
#include "presentation/widgets/common/side_sheet.h"

#include "presentation/overlays/dialog_host.h"
#include "presentation/utils/shell_colors.h"

#include <qcoro/qcorosignal.h>
#include <QGraphicsOpacityEffect>
#include <QVBoxLayout>
#include <QVariantAnimation>
#include <cmath>

std::function<int(int)> SideSheetOptions::fixedWidth(int width) {
    return [width](int) { return width; };
}

std::function<int(int)> SideSheetOptions::responsive(int width, int breakpoint, double fraction) {
    // The breakpoint itself counts as narrow: with 480, 550 and 0.9, a 551 px window gives 480,
    // but a 550 px one gives 495.
    return [=](int windowWidth) { return windowWidth > breakpoint ? width : int(std::lround(windowWidth * fraction)); };
}

SideSheet::SideSheet(QWidget* content, SideSheetOptions options, QWidget* parent)
    : QWidget(parent), _content(content), _options(std::move(options)) {
    setObjectName(QStringLiteral("sideSheet"));
    _panel = new QFrame(this);
    _panel->setObjectName(QStringLiteral("sideSheetPanel"));
    _panel->setAttribute(Qt::WA_StyledBackground);
    _panel->setStyleSheet(QStringLiteral("#sideSheetPanel { background: %1; border-top-left-radius: %2px; "
                                         "border-bottom-left-radius: %2px; border-left: 1px solid %3; }")
                              .arg(look::surface(this).name())
                              .arg(kCornerRadius)
                              .arg(look::border(this).name(QColor::HexArgb)));
    auto* layout = new QVBoxLayout(_panel);
    layout->setContentsMargins(0, 0, 0, 0);
    // The layout makes the content a child of the panel, so it is moved, faded and deleted with
    // it.
    layout->addWidget(_content);
    _fade = new QGraphicsOpacityEffect(_panel);
    _fade->setOpacity(0.0);
    _panel->setGraphicsEffect(_fade);
    _animation = new QVariantAnimation(this);
    _animation->setStartValue(0.0);
    _animation->setEndValue(1.0);
    _animation->setDuration(int(_options.slide.count()));
    _animation->setEasingCurve(QEasingCurve::OutCubic);
    connect(_animation, &QVariantAnimation::valueChanged, this,
            [this](const QVariant& v) { placePanel(v.toDouble()); });
    setFocusProxy(_content);
}

QSize SideSheet::sizeHint() const {
    // Without a parent the rule is asked for a window of width 0: a fixed width still answers in
    // full, a fractional one gives 0.
    const int windowWidth = parentWidget() ? parentWidget()->width() : 0;
    const int height = parentWidget() ? parentWidget()->height() : 0;
    return {qMax(0, _options.width(windowWidth)), height};
}

void SideSheet::resizeEvent(QResizeEvent*) { placePanel(_progress); }

void SideSheet::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Runs only for a sheet that has not moved yet. Hiding and showing it again after the slide
    // finds progress at 1 and does not replay it.
    if (_animation->state() == QAbstractAnimation::Stopped && _progress == 0.0) _animation->start();
}

void SideSheet::placePanel(double progress) {
    _progress = progress;
    // The panel keeps its full size and is only shifted, so the content is not laid out anew at
    // each step. For a width of 480, progress 0.25 gives an offset of 360; the sheet clips the
    // rest.
    const int offset = int(std::lround((1.0 - progress) * width()));
    _panel->setGeometry(offset, 0, width(), height());
    _fade->setOpacity(progress);
    // A fully shown panel needs no effect; it would only cost every repaint.
    _fade->setEnabled(progress < 1.0);
}

DialogLayer* SideSheet::open(QWidget* context, QWidget* content, SideSheetOptions options) {
    DialogOptions layer;
    // An opacity of 0.2 becomes alpha 51.
    layer.barrierColor = QColor(0, 0, 0, int(std::lround(255 * options.barrierOpacity)));
    layer.alignment = Qt::AlignRight | Qt::AlignVCenter;
    layer.margin = 0;
    // Without a host the content goes with the unused builder.
    return DialogHost::openOver(
        context,
        [owned = std::unique_ptr<QWidget>(content), &options]() mutable {
            // This can run once only, as it gives the content away and moves the options out. The
            // options are captured by reference, so it must run before open returns.
            return new SideSheet(owned.release(), std::move(options));
        },
        layer);
}

QCoro::Task<QVariant> SideSheet::present(QWidget* context, QWidget* content, SideSheetOptions options) {
    DialogLayer* layer = open(context, content, std::move(options));
    // The content is already gone at this point, so a caller cannot try again with the same
    // widget.
    if (!layer) co_return QVariant();
    const QVariant result = co_await qCoro(layer, &DialogLayer::finished);
    co_return result;
}

void SideSheet::close(const QWidget* widget, const QVariant& result) {
    if (auto* layer = DialogLayer::of(widget)) layer->close(result);
}

#include "moc_side_sheet.cpp"
