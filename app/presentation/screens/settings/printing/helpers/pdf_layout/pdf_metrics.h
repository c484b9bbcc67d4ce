#pragma once
// Text measurement on the PDF writer itself (QFontMetricsF/QTextLayout on a
// QPdfWriter of the resolution the document is painted at), so that what was
// measured is what gets drawn. Results are in points.

#include "presentation/screens/settings/printing/helpers/pdf_layout/pdf_style.h"

#include <QBuffer>
#include <QHash>
#include <QPdfWriter>
#include <QString>
#include <memory>
#include <vector>

namespace pdf {

// Dots per inch the kit measures and paints at.
constexpr int kResolution = 1200;
// Device units per point at that resolution.
constexpr double kUnitsPerPoint = kResolution / 72.0;
// Lengths within this of each other count as equal (sums of doubles).
constexpr double kSlack = 1e-6;

struct TextLine {
    QString text;
    double width = 0;   // the glyphs' own width
    double ascent = 0;  // from the line's top to its baseline
    double height = 0;
};

class Metrics {
public:
    Metrics();
    ~Metrics();
    Metrics(const Metrics&) = delete;
    Metrics& operator=(const Metrics&) = delete;

    // `text` broken into lines for `width` as its style says: wrapped, or
    // one line elided or left whole (clipped when painted). "\n" starts a
    // new line in every mode. An empty text is one empty line.
    std::vector<TextLine> lines(const QString& text, const TextStyle& style, double width);
    // The widest of the text's lines when nothing wraps.
    double naturalWidth(const QString& text, const TextStyle& style);

    QPaintDevice* device() { return _writer.get(); }

private:
    // What a text lays out into depends only on these; a document measures
    // the same cell several times (measure, split, place), so each is laid
    // out once.
    struct LayoutKey {
        QString text;
        double size;
        bool bold;
        bool oblique;
        double width;
        bool operator==(const LayoutKey&) const = default;
    };
    friend size_t qHash(const LayoutKey& key, size_t seed) {
        return qHashMulti(seed, key.text, key.size, key.bold, key.oblique, key.width);
    }

    const std::vector<TextLine>& laidOut(const QString& text, const TextStyle& style, double width);
    std::vector<TextLine> layOut(const QString& text, const QFont& font, double width);

    QBuffer _sink;
    std::unique_ptr<QPdfWriter> _writer;
    QHash<LayoutKey, std::vector<TextLine>> _laidOut;
};

}  // namespace pdf
