#pragma once
// Units and styles of the PDF layout kit. Every length is in points
// (1/72 inch); `mm()` converts from millimetres. Text is Helvetica (regular,
// bold, oblique) unless a style names a face loaded from the assets, which
// has one weight: bold text is then drawn with that face as it is.
// Characters a face lacks (the colón sign) are drawn from a fallback face by
// the writer.

#include <QColor>
#include <QFont>
#include <QString>

namespace pdf {

constexpr double kPointsPerMm = 72.0 / 25.4;
constexpr double mm(double millimetres) { return millimetres * kPointsPerMm; }

// A4 portrait, 595.28 × 841.89 pt.
constexpr double kA4Width = 595.28;
constexpr double kA4Height = 841.89;

enum class TextAlign { left, center, right };

// What a text does when it is wider than its space: wrap onto more lines,
// end in "…" on one line, or stay on one line cut at the edge.
enum class TextOverflow { wrap, ellipsis, clip };

struct TextStyle {
    double size = 10;
    bool bold = false;
    bool oblique = false;
    QColor color = Qt::black;
    TextAlign align = TextAlign::left;
    TextOverflow overflow = TextOverflow::wrap;
    // A family registered from the assets; empty: Helvetica.
    QString family{};

    // Small builders for one-line styles: TextStyle{}.sized(12).inBold().aligned(TextAlign::right).
    TextStyle sized(double points) const {
        return with([&](TextStyle& s) { s.size = points; });
    }
    TextStyle inBold(bool on = true) const {
        return with([&](TextStyle& s) { s.bold = on; });
    }
    TextStyle inOblique(bool on = true) const {
        return with([&](TextStyle& s) { s.oblique = on; });
    }
    TextStyle coloured(const QColor& c) const {
        return with([&](TextStyle& s) { s.color = c; });
    }
    TextStyle aligned(TextAlign a) const {
        return with([&](TextStyle& s) { s.align = a; });
    }
    TextStyle overflowing(TextOverflow o) const {
        return with([&](TextStyle& s) { s.overflow = o; });
    }
    TextStyle inFamily(const QString& f) const {
        return with([&](TextStyle& s) { s.family = f; });
    }

    bool operator==(const TextStyle&) const = default;

private:
    template <class F>
    TextStyle with(F change) const {
        TextStyle copy = *this;
        change(copy);
        return copy;
    }
};

// The face of `style` (Helvetica unless it names a family) at its size in points.
QFont helvetica(const TextStyle& style);

struct Insets {
    double left = 0;
    double top = 0;
    double right = 0;
    double bottom = 0;

    static constexpr Insets all(double v) { return {v, v, v, v}; }
    static constexpr Insets symmetric(double horizontal, double vertical) {
        return {horizontal, vertical, horizontal, vertical};
    }
    constexpr double horizontal() const { return left + right; }
    constexpr double vertical() const { return top + bottom; }
    bool operator==(const Insets&) const = default;
};

// A straight line across its block, centred in a band of `band` points.
struct RuleStyle {
    double thickness = 1;
    QColor color = Qt::black;
    double band = 16;
    bool dashed = false;
    double dash = 3;  // length of each dash, when dashed
    double gap = 3;   // space between dashes, when dashed

    static RuleStyle solid(double thickness, const QColor& color, double band = 16) {
        return {thickness, color, band, false, 3, 3};
    }
    static RuleStyle dashes(double thickness, const QColor& color, double band = 16, double dash = 3, double gap = 3) {
        return {thickness, color, band, true, dash, gap};
    }
};

}  // namespace pdf
