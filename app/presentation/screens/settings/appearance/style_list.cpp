/*
 * Paints the style tiles and places them in one or two columns. The list works out a single
 * preview brightness from the mode and builds one tile per style; each tile keeps its selected
 * flag for life, so a new choice shows only once the list is built again. A click has two effects:
 * the tile restores its own checked state, and the list hands the style's id to the callback. The
 * width decides both the height the list asks for and the placing of the tiles, so the two
 * calculations must agree on tiles per row.
 */
#include "presentation/screens/settings/appearance/style_list.h"

#include "core/design/app_theme.h"
#include "presentation/utils/shell_colors.h"
#include "presentation/widgets/common/app_icons.h"

#include <QPainter>
#include <QPainterPath>
#include <cmath>

namespace {
constexpr double kPreviewWidth = 52;
constexpr double kMark = 22;
}  // namespace

// The tile keeps a reference to `style`, not a copy, so that object must live at least as long as
// the tile.
StyleTile::StyleTile(const AppThemeStyle& style, bool selected, AppBrightness preview, QWidget* parent)
    : QPushButton(style.label, parent), _style(style), _selected(selected), _preview(preview) {
    setObjectName(QStringLiteral("styleTile_") + style.id);
    setCheckable(true);
    setChecked(selected);
    // The mark follows the stored choice, not the tap.
    connect(this, &QAbstractButton::clicked, this, [this] { setChecked(_selected); });
    setCursor(Qt::PointingHandCursor);
    setMinimumHeight(StyleList::kTileHeight);
}

QColor StyleTile::previewSurface() const { return _style.colorScheme(_preview).surface; }

// The room between the preview and the mark. The left edge is 12 + 52 + 12 = 76, and the box ends
// 46 before the right edge, 10 short of the mark. A 220 wide tile leaves 98 for the text; a very
// narrow one gets 0, not a negative width.
QRectF StyleTile::_labelBox() const {
    const double left = 12 + kPreviewWidth + 12;
    return QRectF(left, 0, std::max(0.0, width() - left - kMark - 24), height());
}

// Size and weight must match the font set in paintEvent, or the text would be cut for a different
// width than it is drawn with. Bold text runs wider, so the chosen tile may be cut earlier.
QString StyleTile::shownLabel() const {
    QFont f = font();
    f.setPixelSize(14);
    f.setWeight(_selected ? QFont::Bold : QFont::Medium);
    return QFontMetrics(f).elidedText(_style.label, Qt::ElideRight, int(_labelBox().width()));
}

void StyleTile::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor primary = look::primary(this);
    const AppSemanticColors colors = AppSemanticColorsX::semanticColors();
    // The inset of 2 leaves room for the 2 wide outline and for the shadow, which is moved down by
    // 2 and so ends exactly at the widget's bottom edge.
    const QRectF frame = QRectF(rect()).adjusted(2, 2, -2, -2);
    // The stronger shadow of the chosen tile: a soft offset outline.
    if (_selected) {
        QPainterPath shadow;
        shadow.addRoundedRect(frame.translated(0, 2), 14, 14);
        p.fillPath(shadow, look::withOpacity(primary, 0.18));
    }
    QPainterPath card;
    card.addRoundedRect(frame, 14, 14);
    p.fillPath(card, colors.cardSurface);
    p.setPen(QPen(_selected ? primary : colors.border, _selected ? 2 : 1));
    p.drawPath(card);

    const ColorScheme scheme = _style.colorScheme(_preview);
    const QRectF preview(12, (height() - 36) / 2.0, kPreviewWidth, 36);
    QPainterPath box;
    box.addRoundedRect(preview, 8, 8);
    p.fillPath(box, scheme.surface);
    p.setPen(QPen(colors.border, 1));
    p.drawPath(box);
    QPainterPath bar;
    bar.addRoundedRect(QRectF(preview.left() + 8, preview.top() + 8, 28, 6), 3, 3);
    p.fillPath(bar, scheme.primary);
    // Without this the dots would get the outline pen still set from the preview box.
    p.setPen(Qt::NoPen);
    p.setBrush(scheme.primary);
    p.drawEllipse(QRectF(preview.left() + 8, preview.bottom() - 16, 9, 9));
    p.setBrush(scheme.secondary);
    p.drawEllipse(QRectF(preview.left() + 21, preview.bottom() - 16, 9, 9));

    QFont f = font();
    f.setPixelSize(14);
    f.setWeight(_selected ? QFont::Bold : QFont::Medium);
    p.setFont(f);
    p.setPen(_selected ? primary : look::onSurface(this));
    p.drawText(_labelBox(), Qt::AlignLeft | Qt::AlignVCenter, shownLabel());

    const QRectF mark(width() - 14 - kMark, (height() - kMark) / 2.0, kMark, kMark);
    if (_selected) {
        p.setBrush(primary);
        p.setPen(Qt::NoPen);
        p.drawEllipse(mark);
        const int glyph = 16;
        p.drawPixmap(QPointF(mark.center().x() - glyph / 2.0, mark.center().y() - glyph / 2.0),
                     AppIcons::pixmap(QStringLiteral("check"), Qt::white, glyph, devicePixelRatioF()));
    } else {
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(colors.border, 2));
        // A pen is centred on its path, so the 2 wide ring is drawn 1 further in to stay within
        // the mark's square.
        p.drawEllipse(mark.adjusted(1, 1, -1, -1));
    }
}

StyleList::StyleList(const QString& mode, const QString& currentId, bool systemDark, Changed onChanged, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("styleList"));
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    const AppBrightness preview = previewBrightness(mode, systemDark);
    for (const AppThemeStyle& style : AppThemeStyle::all()) {
        auto* tile = new StyleTile(style, style.id == currentId, preview, this);
        // The id is captured by value because `style` is only the loop's reference. The tile
        // connected its own reset first and Qt runs slots in connection order, so the checked
        // state is already restored when the callback runs. An empty callback is skipped.
        connect(tile, &QAbstractButton::clicked, this, [onChanged, id = style.id] {
            if (onChanged) onChanged(id);
        });
        _tiles.push_back(tile);
    }
}

AppBrightness StyleList::previewBrightness(const QString& mode, bool systemDark) {
    if (mode == QLatin1String("dark")) return AppBrightness::dark;
    if (mode == QLatin1String("system")) return systemDark ? AppBrightness::dark : AppBrightness::light;
    return AppBrightness::light;
}

double StyleList::tileWidth(double width) { return width >= kTwoAcrossFrom ? (width - kGap) / 2 : width; }

// Rows are rounded up: seven tiles two across make (7 + 1) / 2 = 4 rows, so 4 * 64 + 3 * 12 = 292.
// With no tiles both terms are 0.
int StyleList::heightForWidth(int width) const {
    const int perRow = width >= kTwoAcrossFrom ? 2 : 1;
    const int rows = (int(_tiles.size()) + perRow - 1) / perRow;
    return rows * kTileHeight + std::max(0, rows - 1) * kGap;
}

void StyleList::resizeEvent(QResizeEvent*) { _place(); }

// Uses the same width limit as heightForWidth. At 420 wide a tile is 204, so the second column
// starts at 216 and ends at 420; the third tile opens row 1 at y = 64 + 12 = 76.
void StyleList::_place() {
    const double w = tileWidth(width());
    const int perRow = width() >= kTwoAcrossFrom ? 2 : 1;
    for (std::size_t i = 0; i < _tiles.size(); ++i) {
        const int row = int(i) / perRow;
        const int col = int(i) % perRow;
        _tiles[i]->setGeometry(int(std::lround(col * (w + kGap))), row * (kTileHeight + kGap), int(std::lround(w)),
                               kTileHeight);
    }
}

#include "moc_style_list.cpp"
