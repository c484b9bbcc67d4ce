/*
 * Paints a text on one or two lines by hand. The height promised to the layout comes from the
 * text's full width, while paintEvent() finds the actual break.
 */
#include "presentation/screens/settings/about/highlight_label.h"

#include "presentation/utils/shell_colors.h"

#include <QPainter>
#include <QTextLayout>

HighlightLabel::HighlightLabel(QString text, QWidget* parent) : QWidget(parent), _text(std::move(text)) {
    QFont f = font();
    f.setPixelSize(14);
    setFont(f);
    // Reads the member, as the parameter has been moved from; the tooltip gives the full text when
    // the second line is cut.
    setToolTip(_text);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

// With a line spacing of 17, a text 500 wide asks for 34 at width 400 and for 17 at width 600.
int HighlightLabel::heightForWidth(int width) const {
    const QFontMetrics metrics(font());
    const int lines = metrics.horizontalAdvance(_text) > width ? 2 : 1;
    return lines * metrics.lineSpacing();
}

QSize HighlightLabel::sizeHint() const {
    const QFontMetrics metrics(font());
    return {qMin(metrics.horizontalAdvance(_text), 400), heightForWidth(400)};
}

void HighlightLabel::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setPen(look::onSurface(this));
    const QFontMetrics metrics(font());
    QTextLayout layout(_text, font());
    layout.beginLayout();
    QTextLine first = layout.createLine();
    if (!first.isValid()) {
        layout.endLayout();
        return;
    }
    // The line is broken when it gets its width, so its length can be read only after this. If 38
    // of 60 characters fit, the other 22 go to the second line, trimmed and elided.
    first.setLineWidth(width());
    const int rest = first.textStart() + first.textLength();
    layout.endLayout();
    p.drawText(QRect(0, 0, width(), metrics.lineSpacing()), Qt::AlignLeft | Qt::AlignTop, _text.mid(0, rest).trimmed());
    if (rest < _text.size())
        p.drawText(QRect(0, metrics.lineSpacing(), width(), metrics.lineSpacing()), Qt::AlignLeft | Qt::AlignTop,
                   metrics.elidedText(_text.mid(rest).trimmed(), Qt::ElideRight, width()));
}

#include "moc_highlight_label.cpp"
