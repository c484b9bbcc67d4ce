/*
 * Lays out permission tiles in a grid whose column count follows the width, and reports the user's
 * clicks without acting on them. A tile undoes its own tick and emits `toggled`; the rows pass
 * that to the callback given by the owner, who changes its selection and calls `showSelection` to
 * make the tick appear. Positions come from plain arithmetic and not from a layout, so the height
 * calculation and `placeTiles` must use the same column rule and tile size.
 */
#include "presentation/screens/settings/users/permission_rows.h"

#include "presentation/screens/settings/users/permission_selection.h"
#include "presentation/utils/shell_colors.h"

#include <QCheckBox>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <algorithm>
#include <cmath>

namespace {
constexpr int kTileHeight = 56;
constexpr int kMinColumnWidth = 200;
constexpr int kMaxColumns = 6;
}  // namespace

PermissionTile::PermissionTile(const PermissionModel& permission, const QString& key, QWidget* parent)
    : QFrame(parent), _key(key), _name(permission.name) {
    setObjectName(QStringLiteral("permissionTile"));
    setAttribute(Qt::WA_StyledBackground);
    setCursor(Qt::PointingHandCursor);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(10, 6, 10, 6);
    row->setSpacing(8);
    _check = new QCheckBox(this);
    _check->setObjectName(QStringLiteral("permissionTileCheck"));
    row->addWidget(_check, 0, Qt::AlignVCenter);
    _label = new QLabel(this);
    _label->setObjectName(QStringLiteral("permissionTileName"));
    _label->setWordWrap(true);
    _label->setToolTip(_name);
    row->addWidget(_label, 1);
    // By the time `clicked` arrives the box has already changed, so `on` is the wanted state. The
    // tick is taken back before the signal goes out, because the owner may set the final state
    // during the `emit`; undoing it afterwards would overwrite that answer.
    connect(_check, &QCheckBox::clicked, this, [this](bool on) {
        const bool wanted = on;
        setGranted(!wanted);  // the owner decides; the box only asks
        emit toggled(_key, wanted);
    });
    // Gives the tile its border and its `granted` property even if no selection ever names its
    // key.
    setGranted(false);
}

// `setChecked` does not emit `clicked`, so the owner can call this freely without starting another
// request.
void PermissionTile::setGranted(bool granted) {
    _check->setChecked(granted);
    const QColor border = granted ? look::primary(this) : look::border(this);
    setStyleSheet(QStringLiteral("#permissionTile { background: %1; border: %2px solid %3; border-radius: 10px; }")
                      .arg(look::surface(this).name())
                      .arg(granted ? 2 : 1)
                      .arg(border.name(QColor::HexArgb)));
    setProperty("granted", granted);
}

bool PermissionTile::granted() const { return _check->isChecked(); }

void PermissionTile::mouseReleaseEvent(QMouseEvent* event) {
    // Makes the whole tile act as the box. A release outside the tile cancels, and going through
    // `click()` sends the request down the same path as a click on the box itself.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && isEnabled())
        _check->click();
    QFrame::mouseReleaseEvent(event);
}

void PermissionTile::resizeEvent(QResizeEvent* event) {
    QFrame::resizeEvent(event);
    elide();
}

// At most two lines, the rest cut with an ellipsis.
void PermissionTile::elide() {
    // Starts from the full name each time, not from the label's text, so a tile that grows wider
    // gets its cut words back.
    const QFontMetrics metrics(_label->font());
    const int width = qMax(20, _label->width());
    QString text = _name;
    if (metrics.boundingRect(QRect(0, 0, width, 1000), Qt::TextWordWrap, text).height() > 2 * metrics.lineSpacing()) {
        // Removes one character at a time until the text fits together with the ellipsis, and
        // stops at a single character even if that is still too tall.
        while (text.size() > 1 &&
               metrics.boundingRect(QRect(0, 0, width, 1000), Qt::TextWordWrap, text + QStringLiteral("…")).height() >
                   2 * metrics.lineSpacing())
            text.chop(1);
        text = text.trimmed() + QStringLiteral("…");
    }
    _label->setText(text);
}

PermissionRows::PermissionRows(const std::vector<PermissionModel>& permissions, const QString& module, Toggle onToggle,
                               bool readOnly, QWidget* parent)
    : QWidget(parent), _readOnly(readOnly) {
    setObjectName(QStringLiteral("permissionRows"));
    setProperty("module", module);
    for (const PermissionModel& permission : permissions) {
        auto* tile = new PermissionTile(permission, permissionKey(permission), this);
        // Children of a mouse-transparent widget get no mouse events either, so this covers the
        // box as well; the next line keeps the keyboard out.
        if (readOnly) tile->setAttribute(Qt::WA_TransparentForMouseEvents);
        if (readOnly) tile->checkBox()->setFocusPolicy(Qt::NoFocus);
        connect(tile, &PermissionTile::toggled, this, [this, onToggle](const QString& key, bool granted) {
            if (!_readOnly && onToggle) onToggle(key, granted);
        });
        _tiles.push_back(tile);
    }
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
}

int PermissionRows::columnsFor(int availableWidth) {
    // A width of 600 gives 3 columns and 1500 gives 7, cut to 6. Below 200 the division gives 0,
    // which is raised to 1, so callers can divide by the result.
    return std::clamp(availableWidth / kMinColumnWidth, 1, kMaxColumns);
}

double PermissionRows::tileWidthFor(int availableWidth) {
    // Each column takes an equal share of the width and the tile leaves `kSpacing` of it free, so
    // the last column has a gap at its right too.
    return double(availableWidth) / columnsFor(availableWidth) - kSpacing;
}

void PermissionRows::showSelection(const PermissionSelection& selection) {
    // Tiles whose key is not in the selection keep their state, so the owner can pass the
    // selection of all modules at once.
    for (PermissionTile* tile : _tiles)
        for (const auto& [key, granted] : selection)
            if (key == tile->key()) tile->setGranted(granted);
}

int PermissionRows::heightForWidth(int width) const {
    // Without this the formula below would give a negative height, as zero rows have minus one
    // gap.
    if (_tiles.empty()) return 0;
    const int columns = columnsFor(width);
    // Rounds up: 7 tiles at a width of 600 make 3 columns and (7 + 2) / 3 = 3 rows, so 3 * 56 plus
    // two gaps.
    const int rows = int((_tiles.size() + columns - 1) / columns);
    return rows * kTileHeight + (rows - 1) * kSpacing;
}

QSize PermissionRows::sizeHint() const { return {600, heightForWidth(600)}; }

void PermissionRows::resizeEvent(QResizeEvent*) { placeTiles(); }

void PermissionRows::placeTiles() {
    const int columns = columnsFor(width());
    const double tileWidth = tileWidthFor(width());
    for (std::size_t i = 0; i < _tiles.size(); ++i) {
        const int column = int(i % columns);
        const int row = int(i / columns);
        // The position is computed from the exact width and rounded only at the end, so errors do
        // not add up: at 700 wide the columns start at 0, 233 and 467. The tile's width is rounded
        // down.
        const double x = column * (tileWidth + kSpacing);
        _tiles[i]->setGeometry(int(std::lround(x)), row * (kTileHeight + kSpacing), int(std::floor(tileWidth)),
                               kTileHeight);
    }
}

#include "moc_permission_rows.cpp"
