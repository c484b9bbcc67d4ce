/*
 * Turns text, gaps, columns, rows, rules and boxes into immutable blocks, handed to callers as
 * shared pointers to the abstract Block. Layout runs down the tree in two passes: measure()
 * answers the height a block needs at a given width, and place() appends its items to the page at
 * a given point. A parent derives its children's widths with the same helper in both passes, so
 * heights and positions agree as long as the same width is passed to each. The Metrics object
 * handed along is the only state that changes during measuring. Columns are the one block here
 * that can be cut between pages.
 */
#include "presentation/screens/settings/printing/helpers/pdf_layout/pdf_blocks.h"

#include "presentation/screens/settings/printing/helpers/pdf_layout/pdf_metrics.h"

#include <algorithm>
#include <numeric>

namespace pdf {

namespace {

// A paragraph whose height and items both come from Metrics::lines(). measure() and place() must
// be given the same width, or the text may wrap into a different number of lines than the space
// reserved for it.
class TextBlock final : public Block {
public:
    TextBlock(QString content, TextStyle style) : _content(std::move(content)), _style(std::move(style)) {}

    double measure(Metrics& metrics, double width) const override {
        double height = 0;
        for (const TextLine& line : metrics.lines(_content, _style, width)) height += line.height;
        return height;
    }
    double naturalWidth(Metrics& metrics) const override { return metrics.naturalWidth(_content, _style); }
    void place(Metrics& metrics, QPointF at, double width, LaidPage& page) const override {
        double y = at.y();
        const bool clipped = _style.overflow == TextOverflow::clip;
        for (const TextLine& line : metrics.lines(_content, _style, width)) {
            double x = at.x();
            // Negative when an unwrapped line is wider than its space. Such a line stays at the
            // left edge whatever its alignment, so clipping cuts its right end. With a width of
            // 100 and a line of 60, room is 40: centred text moves by 20, right-aligned text by
            // 40.
            const double room = width - line.width;
            if (room > 0 && _style.align == TextAlign::center) x += room / 2;
            if (room > 0 && _style.align == TextAlign::right) x += room;
            LaidText laid;
            laid.rect = QRectF(x, y, line.width, line.height);
            // Line tops and baselines differ by the ascent, so both are stored: the rectangle
            // starts at the top and the baseline is measured down from it.
            laid.baseline = y + line.ascent;
            laid.text = line.text;
            laid.style = _style;
            // The slack keeps a line that exactly fills its width from being marked as clipped
            // through rounding.
            laid.clipped = clipped && line.width > width + kSlack;
            laid.clip = QRectF(at.x(), y, width, line.height);
            // Blank lines add no item, but y still advances below, so an empty paragraph keeps its
            // height.
            if (!laid.text.isEmpty()) page.items.emplace_back(std::move(laid));
            y += line.height;
        }
    }

private:
    QString _content;
    TextStyle _style;
};

// Takes up room without adding items to the page. A width of 0 reads as "no natural width", so a
// column that is not stretched gives it the full width.
class SpaceBlock final : public Block {
public:
    SpaceBlock(double height, double width) : _height(height), _width(width) {}
    double measure(Metrics&, double) const override { return _height; }
    double naturalWidth(Metrics&) const override { return _width; }
    void place(Metrics&, QPointF, double, LaidPage&) const override {}

private:
    double _height;
    double _width;
};

// Stacks children by adding up their heights. Every method goes through childWidth(), because a
// child's height depends on its width and the sums must match between measuring, placing and
// splitting.
class ColumnBlock final : public Block {
public:
    ColumnBlock(std::vector<BlockPtr> children, CrossAlign align) : _children(std::move(children)), _align(align) {
        // Null children are dropped once here, so the loops below can dereference each one and
        // callers can pass null for a part that is absent.
        std::erase(_children, nullptr);
    }

    double measure(Metrics& metrics, double width) const override {
        double height = 0;
        for (const BlockPtr& child : _children) height += child->measure(metrics, childWidth(metrics, *child, width));
        return height;
    }
    double naturalWidth(Metrics& metrics) const override {
        double widest = 0;
        for (const BlockPtr& child : _children) widest = std::max(widest, child->naturalWidth(metrics));
        return widest;
    }
    void place(Metrics& metrics, QPointF at, double width, LaidPage& page) const override {
        double y = at.y();
        for (const BlockPtr& child : _children) {
            const double w = childWidth(metrics, *child, width);
            double x = at.x();
            // With a column of 300 and a child of 100, centring moves the child by 100 and end
            // alignment by 200.
            if (_align == CrossAlign::center) x += (width - w) / 2;
            if (_align == CrossAlign::end) x += width - w;
            child->place(metrics, QPointF(x, y), w, page);
            y += child->measure(metrics, w);
        }
    }
    // Walks down the children until one passes the height, then cuts there. For a height of 100
    // and children of 40, 50 and 30, the first two use 90 and the third would reach 120, so it is
    // asked to split in the remaining 10. If it cannot, the head is {40, 50} and the tail is {30}.
    Split split(Metrics& metrics, double width, double height) const override {
        double used = 0;
        for (std::size_t i = 0; i < _children.size(); ++i) {
            const BlockPtr& child = _children[i];
            const double w = childWidth(metrics, *child, width);
            const double h = child->measure(metrics, w);
            // The slack lets children that exactly fill the height stay, even when their summed
            // heights overshoot by a rounding error.
            if (used + h <= height + kSlack) {
                used += h;
                continue;
            }
            std::vector<BlockPtr> head(_children.begin(), _children.begin() + i);
            std::vector<BlockPtr> tail;
            // Only a stretched child can be cut: the others keep their own width.
            const Split inner = w == width ? child->split(metrics, w, height - used) : Split{};
            // The cut child goes into both halves: its head ends this column and its tail opens
            // the next one.
            if (inner.head) {
                head.push_back(inner.head);
                tail.push_back(inner.tail);
            } else {
                tail.push_back(child);
            }
            // The first child neither fits nor splits, so there is nothing to leave on this page.
            // Answering null lets the caller move the whole column on, where an empty head would
            // bring it no further.
            if (head.empty()) return {};
            tail.insert(tail.end(), _children.begin() + i + 1, _children.end());
            // Both halves keep the alignment, and the tail is a full column again, so it can be
            // split once more on the following page.
            return {std::make_shared<ColumnBlock>(std::move(head), _align),
                    std::make_shared<ColumnBlock>(std::move(tail), _align)};
        }
        return {};  // it all fits
    }

private:
    // Width a child is measured and placed at. A natural width of 0 means the child takes what it
    // is given, as a rule does, so it gets the full width. A child wider than the column is held
    // to the column's width.
    double childWidth(Metrics& metrics, const Block& child, double width) const {
        if (_align == CrossAlign::stretch) return width;
        const double natural = child.naturalWidth(metrics);
        return natural > 0 ? std::min(natural, width) : width;
    }

    std::vector<BlockPtr> _children;
    CrossAlign _align;
};

// Sets items side by side. itemWidths() settles all widths first, and the heights follow from
// them, since each item is measured at its own width.
class RowBlock final : public Block {
public:
    RowBlock(std::vector<RowItem> items, double gap, RowAlign align)
        : _items(std::move(items)), _gap(gap), _align(align) {
        // Items without a block are removed along with their gap and their weight, so the others
        // widen to fill the space. equalColumns() swaps in an empty space to avoid this.
        std::erase_if(_items, [](const RowItem& item) { return !item.block; });
    }

    double measure(Metrics& metrics, double width) const override {
        const std::vector<double> widths = itemWidths(metrics, width);
        double tallest = 0;
        for (std::size_t i = 0; i < _items.size(); ++i)
            tallest = std::max(tallest, _items[i].block->measure(metrics, widths[i]));
        return tallest;
    }
    // Flex items count with their own natural width here, since there is no given width to share
    // out yet. Gaps lie only between items, hence one fewer than the items; the empty case is
    // tested first because size() - 1 would wrap around on an unsigned zero.
    double naturalWidth(Metrics& metrics) const override {
        double total = _items.empty() ? 0 : _gap * double(_items.size() - 1);
        for (const RowItem& item : _items)
            total += item.kind == RowItem::Kind::fixed ? item.value : item.block->naturalWidth(metrics);
        return total;
    }
    void place(Metrics& metrics, QPointF at, double width, LaidPage& page) const override {
        const std::vector<double> widths = itemWidths(metrics, width);
        const double tallest = measure(metrics, width);
        double x = at.x();
        for (std::size_t i = 0; i < _items.size(); ++i) {
            double y = at.y();
            if (_align != RowAlign::top) {
                // Space left under this item compared with the tallest one. In a row 40 tall, an
                // item of 10 has 30 to spare: it moves down by 15 when centred and by 30 at the
                // bottom.
                const double room = tallest - _items[i].block->measure(metrics, widths[i]);
                y += _align == RowAlign::center ? room / 2 : room;
            }
            _items[i].block->place(metrics, QPointF(x, y), widths[i], page);
            x += widths[i] + _gap;
        }
    }

private:
    // Two passes: fixed and natural items take their widths in order, then flex items share the
    // rest. For a width of 220, a gap of 10 and items fixed 50, flex 1 and flex 2, the gaps leave
    // 200 and the fixed item leaves 150, so the flex items get 50 and 100.
    std::vector<double> itemWidths(Metrics& metrics, double width) const {
        std::vector<double> widths(_items.size(), 0);
        double left = width - (_items.empty() ? 0 : _gap * double(_items.size() - 1));
        double weights = 0;
        for (std::size_t i = 0; i < _items.size(); ++i) {
            const RowItem& item = _items[i];
            if (item.kind == RowItem::Kind::flex) {
                weights += std::max(0.0, item.value);
                continue;
            }
            const double wanted = item.kind == RowItem::Kind::fixed ? item.value : item.block->naturalWidth(metrics);
            // Earlier items have priority: a later one gets at most what is left, down to 0. The
            // inner max keeps the upper bound from going below the lower one when the gaps alone
            // exceed the width, which std::clamp does not allow.
            widths[i] = std::clamp(wanted, 0.0, std::max(0.0, left));
            left -= widths[i];
        }
        // Skipping this when no weight is positive avoids dividing by zero; the flex items then
        // keep width 0.
        if (weights > 0)
            for (std::size_t i = 0; i < _items.size(); ++i)
                if (_items[i].kind == RowItem::Kind::flex)
                    widths[i] = std::max(0.0, left) * std::max(0.0, _items[i].value) / weights;
        return widths;
    }

    std::vector<RowItem> _items;
    double _gap;
    RowAlign _align;
};

// Has no natural width of its own, so it stretches over whatever width its parent gives.
class RuleBlock final : public Block {
public:
    explicit RuleBlock(RuleStyle style) : _style(std::move(style)) {}
    double measure(Metrics&, double) const override { return std::max(_style.band, _style.thickness); }
    void place(Metrics&, QPointF at, double width, LaidPage& page) const override {
        // The line runs through the middle of the height that measure() reports: a band of 10 with
        // a thickness of 0.5 puts it 5 below the top.
        const double y = at.y() + std::max(_style.band, _style.thickness) / 2;
        page.items.emplace_back(LaidLine{QLineF(at.x(), y, at.x() + width, y), _style.thickness, _style.color,
                                         _style.dashed, _style.dash, _style.gap});
    }

private:
    RuleStyle _style;
};

// Wraps an optional child in padding and a border. The outer width covers both, and the child is
// measured and placed at the inner width that remains.
class BoxBlock final : public Block {
public:
    BoxBlock(BlockPtr child, BoxStyle style) : _child(std::move(child)), _style(std::move(style)) {}

    double measure(Metrics& metrics, double width) const override {
        const double inner = innerWidth(metrics, width);
        return (_child ? _child->measure(metrics, inner) : 0) + _style.padding.vertical() + 2 * border();
    }
    double naturalWidth(Metrics& metrics) const override {
        if (_style.width > 0) return _style.width;
        const double child = _child ? _child->naturalWidth(metrics) : 0;
        // A child that takes any width makes the box do the same. Adding the padding to 0 would
        // instead shrink the box to its padding alone.
        return child > 0 ? child + _style.padding.horizontal() + 2 * border() : 0;
    }
    void place(Metrics& metrics, QPointF at, double width, LaidPage& page) const override {
        const double outer = outerWidth(width);
        double x = at.x();
        if (_style.align == TextAlign::center) x += (width - outer) / 2;
        if (_style.align == TextAlign::right) x += width - outer;
        // Passes the given width, not the outer one, because measure() applies the box's own width
        // itself.
        const QRectF rect(x, at.y(), outer, measure(metrics, width));
        // A box with neither fill nor border adds no item, which is how padded() gives pure
        // spacing. The box item goes in ahead of the child's items.
        if (_style.fill.isValid() || border() > 0)
            page.items.emplace_back(LaidBox{rect, _style.fill, _style.borderColor, border(), _style.radius});
        if (_child)
            _child->place(metrics, QPointF(x + border() + _style.padding.left, at.y() + border() + _style.padding.top),
                          innerWidth(metrics, width), page);
    }

private:
    double border() const { return std::max(0.0, _style.borderWidth); }
    double outerWidth(double width) const { return _style.width > 0 ? std::min(_style.width, width) : width; }
    // An outer width of 200 with padding of 12 and a border of 0.5 on each side leaves 200 - 24 -
    // 1 = 175. Padding larger than the box leaves 0, never a negative width.
    double innerWidth(Metrics&, double width) const {
        return std::max(0.0, outerWidth(width) - _style.padding.horizontal() - 2 * border());
    }

    BlockPtr _child;
    BoxStyle _style;
};

}  // namespace

BlockPtr text(QString content, TextStyle style) {
    return std::make_shared<TextBlock>(std::move(content), std::move(style));
}

BlockPtr space(double height, double width) { return std::make_shared<SpaceBlock>(height, width); }

BlockPtr column(std::vector<BlockPtr> children, CrossAlign align) {
    return std::make_shared<ColumnBlock>(std::move(children), align);
}

BlockPtr row(std::vector<RowItem> items, double gap, RowAlign align) {
    return std::make_shared<RowBlock>(std::move(items), gap, align);
}

BlockPtr equalColumns(std::vector<BlockPtr> children, double gap) {
    std::vector<RowItem> items;
    items.reserve(children.size());
    // A null child becomes an empty space so that its column survives: with three children, one of
    // them null, the other two still get a third each.
    for (BlockPtr& child : children) items.push_back(RowItem::flex(1, child ? std::move(child) : space(0)));
    return row(std::move(items), gap);
}

BlockPtr rule(RuleStyle style) { return std::make_shared<RuleBlock>(std::move(style)); }

BlockPtr box(BlockPtr child, BoxStyle style) { return std::make_shared<BoxBlock>(std::move(child), std::move(style)); }

BlockPtr padded(BlockPtr child, Insets padding) {
    BoxStyle style;
    style.padding = padding;
    return box(std::move(child), style);
}

BlockPtr _infoField(const QString& label, const QString& value, const QColor& color, const QString& family) {
    const TextStyle base = TextStyle{}.inFamily(family);
    return column({text(label, base.sized(9).inBold().coloured(color)), space(2), text(value, base.sized(12).inBold())},
                  CrossAlign::stretch);
}

// The fields share the box's inner width equally, with no gap between them, so a long value wraps
// inside its own share. The block cannot split and moves to the next page whole.
BlockPtr infoBox(const std::vector<std::pair<QString, QString>>& fields, const InfoBoxLook& look) {
    std::vector<BlockPtr> cells;
    for (const auto& [label, value] : fields) cells.push_back(_infoField(label, value, look.label, look.family));
    return box(equalColumns(std::move(cells)), {.fill = look.fill,
                                                .borderColor = look.border,
                                                .borderWidth = look.borderWidth,
                                                .radius = 6,
                                                .padding = Insets::all(12)});
}

// Appends to the caller's list, so it belongs after the report's own content has been added.
void addReportEnd(std::vector<BlockPtr>& blocks) {
    blocks.push_back(space(10));
    blocks.push_back(text(QStringLiteral("*** FIN REPORTE ***"), TextStyle{}.sized(8).aligned(TextAlign::center)));
    blocks.push_back(text(QStringLiteral("."), TextStyle{}.sized(1).coloured(Qt::white).aligned(TextAlign::center)));
}

}  // namespace pdf
