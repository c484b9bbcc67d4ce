/*
 * Breaks text into lines and measures them with Qt's text layout on a PDF writer that is never
 * painted on, converting device units to points. Both lines() and naturalWidth() go through
 * laidOut(), which keeps earlier results and calls layOut() only for a key it has not met. The
 * cache lives as long as the Metrics object, so one object should serve a whole layout run.
 */
#include "presentation/screens/settings/printing/helpers/pdf_layout/pdf_metrics.h"

#include <QFontMetricsF>
#include <QTextLayout>
#include <limits>

namespace pdf {

QFont helvetica(const TextStyle& style) {
    const bool ownFace = !style.family.isEmpty();
    QFont font(ownFace ? style.family : QStringLiteral("Helvetica"));
    font.setStyleHint(QFont::SansSerif);
    // QFont does not accept a size of zero or less, so such a size becomes 1.
    font.setPointSizeF(style.size > 0 ? style.size : 1);
    // A family of its own brings its bold face along (the reports' Open Sans).
    font.setWeight(style.bold ? QFont::Bold : QFont::Normal);
    font.setItalic(style.oblique);
    // Outline metrics, the same at every resolution.
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

Metrics::Metrics() {
    // The writer needs an open device to write to. The buffer is declared before the writer in the
    // class, so it is destroyed after it.
    _sink.open(QIODevice::WriteOnly);
    _writer = std::make_unique<QPdfWriter>(&_sink);
    _writer->setResolution(kResolution);
}

Metrics::~Metrics() = default;

// The reference points into the hash, and a later insertion may move the entry. Callers copy the
// lines or finish reading them before asking for another text.
const std::vector<TextLine>& Metrics::laidOut(const QString& text, const TextStyle& style, double width) {
    const LayoutKey key{text, style.size, style.bold, style.oblique, width};
    auto found = _laidOut.find(key);
    if (found == _laidOut.end()) found = _laidOut.insert(key, layOut(text, helvetica(style), width));
    return *found;
}

std::vector<TextLine> Metrics::layOut(const QString& text, const QFont& font, double width) {
    QString prepared = text;
    // QTextLayout breaks a line at this separator, while a plain newline would not start a new
    // one.
    prepared.replace(u'\n', QChar::LineSeparator);
    QTextLayout layout(prepared, font, _writer.get());
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    // A width of 0 or less means no limit, so that only the separators break lines. Otherwise
    // points become device units: 72 points are 1200 units.
    const double limit = width > 0 ? width * kUnitsPerPoint : std::numeric_limits<double>::max() / 4;
    std::vector<TextLine> result;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        // Setting the width is what fills the line, so it must come before its text length and
        // sizes are read.
        line.setLineWidth(limit);
        // Trailing spaces and the separator are cut from the text to be drawn; the width comes
        // from the layout line itself.
        QString part = prepared.mid(line.textStart(), line.textLength());
        while (!part.isEmpty() && (part.back().isSpace() || part.back() == QChar::LineSeparator)) part.chop(1);
        result.push_back({part, line.naturalTextWidth() / kUnitsPerPoint, line.ascent() / kUnitsPerPoint,
                          line.height() / kUnitsPerPoint});
    }
    layout.endLayout();
    // If the layout yields no line, one empty line with the font's own height is returned, so the
    // text still takes up a line.
    if (result.empty()) {
        const QFontMetricsF metrics(font, _writer.get());
        result.push_back({QString(), 0, metrics.ascent() / kUnitsPerPoint, metrics.height() / kUnitsPerPoint});
    }
    return result;
}

std::vector<TextLine> Metrics::lines(const QString& text, const TextStyle& style, double width) {
    if (style.overflow == TextOverflow::wrap) return laidOut(text, style, width);
    std::vector<TextLine> result;
    // Each paragraph is handled alone, because eliding works on a single line. Empty parts are
    // kept, so "a\n\nb" gives three lines.
    for (const QString& paragraph : text.split(u'\n')) {
        QString shown = paragraph;
        if (style.overflow == TextOverflow::ellipsis) {
            const QFontMetricsF metrics(helvetica(style), _writer.get());
            shown = metrics.elidedText(paragraph, Qt::ElideRight, width * kUnitsPerPoint);
        }
        // Width 0 keeps the shown text on one line. Eliding has already fitted it to the width; in
        // clip mode it stays whole, and TextBlock marks it for clipping when it is placed.
        const std::vector<TextLine>& one = laidOut(shown, style, 0);
        result.insert(result.end(), one.begin(), one.end());
    }
    return result;
}

double Metrics::naturalWidth(const QString& text, const TextStyle& style) {
    double widest = 0;
    for (const TextLine& line : laidOut(text, style, 0)) widest = std::max(widest, line.width);
    return widest;
}

}  // namespace pdf
