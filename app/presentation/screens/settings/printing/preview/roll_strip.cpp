/*
 * Shows a white strip of fixed width, centred in a vertical scroll view, and keeps its text in
 * step with the roll's scale. Subclasses fill `stripLayout()` and register labels through
 * `scaledLine` or `keepScaled`; `setRoll` then refits those fonts and the width. After other
 * changes to the content they call `relayout` themselves.
 */
#include "presentation/screens/settings/printing/preview/roll_strip.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QScroller>
#include <QVBoxLayout>

namespace print_preview {

namespace {
constexpr int kRoom = 12;  // around the strip
}

RollStrip::RollStrip(QWidget* parent) : QWidget(parent), _scroll(new QScrollArea(this)), _strip(new QWidget) {
    _strip->setObjectName(QStringLiteral("previewStrip"));
    _strip->setAutoFillBackground(true);
    QPalette palette = _strip->palette();
    palette.setColor(QPalette::Window, Qt::white);
    _strip->setPalette(palette);
    _stripLayout = new QVBoxLayout(_strip);
    _stripLayout->setContentsMargins(16, 20, 16, 24);
    _stripLayout->setSpacing(2);

    auto* holder = new QWidget;
    holder->setAttribute(Qt::WA_TranslucentBackground);
    auto* centred = new QHBoxLayout(holder);
    centred->setContentsMargins(0, kRoom, 0, kRoom);
    centred->addStretch();
    centred->addWidget(_strip, 0, Qt::AlignTop);
    centred->addStretch();

    _scroll->setObjectName(QStringLiteral("previewStripScroll"));
    _scroll->setFrameShape(QFrame::NoFrame);
    _scroll->setWidgetResizable(true);
    _scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    _scroll->setWidget(holder);
    _scroll->viewport()->setAutoFillBackground(false);
    // Has to follow `setWidget`, which turns the holder's background filling on.
    holder->setAutoFillBackground(false);
    QScroller::grabGesture(_scroll->viewport(), QScroller::LeftMouseButtonGesture);
    QScroller::grabGesture(_scroll->viewport(), QScroller::TouchGesture);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(_scroll);
}

void RollStrip::setStripWidth(int width) {
    // The minimum width is checked too, because an unfixed strip may happen to have the wanted
    // width already.
    if (_strip->width() == width && _strip->minimumWidth() == width) return;
    _strip->setFixedWidth(width);
    relayout();
}

// A strip 300 wide with a content height of 500 asks for 324 by 524.
QSize RollStrip::sizeHint() const { return {_strip->width() + 2 * kRoom, _strip->sizeHint().height() + 2 * kRoom}; }

int RollStrip::heightForWidth(int) const { return sizeHint().height(); }

void RollStrip::relayout() {
    // Delivers pending layout requests first, so nested blocks have settled before the strip is
    // measured.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    _stripLayout->activate();
    _strip->adjustSize();
    updateGeometry();
}

QLabel* RollStrip::scaledLine(QWidget* parent, const char* objectName, const QString& text, double size, int weight,
                              const QColor& color, bool italic) {
    QLabel* line = label(parent, objectName, text, courier(size * _scale, weight, italic), color);
    keepScaled(line, size, weight, italic);
    return line;
}

void RollStrip::keepScaled(QLabel* label, double size, int weight, bool italic) {
    // The pointer is not owned and never dropped from the list, so the label must still exist at
    // each later `setRoll`.
    _lines.push_back({label, size, weight, italic});
}

void RollStrip::setRoll(const RollGeometry& geometry) {
    _scale = geometry.scale;
    // Sizes start from the stored base, so repeated changes do not add up: a size 10 line at scale
    // 0.9 gets 9, and 10 again at 1.0. Fonts come before the width, so its relayout measures the
    // new text.
    for (const ScaledLine& line : _lines) line.label->setFont(courier(line.size * _scale, line.weight, line.italic));
    setStripWidth(geometry.width);
}

}  // namespace print_preview
