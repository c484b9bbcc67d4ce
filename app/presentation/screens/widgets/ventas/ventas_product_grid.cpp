/*
 * Shows the active favourite products as hand-painted tiles, or a message in their place. Changes
 * in the products or the general settings, and a search turning blank or filled, lead to
 * `rebuild`, which remakes the tiles if their content differs and picks the page. `placeTiles`
 * computes each position from the viewport's width. A tapped tile reaches `tap`, which adds the
 * product to the cart or opens the quantity dialog; a flag shared by all grids refuses further
 * taps while that dialog is open.
 */
#include "presentation/screens/widgets/ventas/ventas_product_grid.h"

#include "core/design/app_tone.h"
#include "presentation/providers/catalogue/catalogue_providers.h"
#include "presentation/providers/sales/checkout_providers.h"
#include "presentation/providers/settings/general_settings_providers.h"
#include "presentation/providers/settings/print_settings_providers.h"
#include "presentation/screens/widgets/ventas/checkout_processor.h"
#include "presentation/screens/widgets/ventas/quantity_dialog.h"
#include "presentation/utils/currency_format.h"
#include "presentation/utils/shell_colors.h"
#include "presentation/widgets/common/app_icons.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QRegularExpression>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

// The equal stretches above and below centre the message vertically. An empty `icon` leaves the
// text alone on the page.
QWidget* centredMessage(const QString& name, const QString& text, const QString& icon, QWidget* parent) {
    auto* page = new QWidget(parent);
    page->setObjectName(name);
    auto* column = new QVBoxLayout(page);
    column->addStretch(1);
    if (!icon.isEmpty()) {
        auto* picture = new QLabel(page);
        picture->setAlignment(Qt::AlignCenter);
        picture->setPixmap(AppIcons::pixmap(icon, look::muted(parent), 48, parent->devicePixelRatioF()));
        column->addWidget(picture);
    }
    auto* label = new QLabel(text, page);
    label->setObjectName(name + QStringLiteral("Text"));
    label->setAlignment(Qt::AlignCenter);
    setAppTone(label, AppTone::muted);
    label->setStyleSheet(QStringLiteral("font-size: 15px;"));
    column->addWidget(label);
    column->addStretch(1);
    return page;
}

}  // namespace

VentasProductGrid::VentasProductGrid(const VentasScreenDeps& deps, Callbacks callbacks, QWidget* parent)
    : QWidget(parent), _deps(deps), _callbacks(std::move(callbacks)) {
    setObjectName(QStringLiteral("ventasProductGrid"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    _pages = new QStackedWidget(this);
    layout->addWidget(_pages);
    _scroll = new QScrollArea(_pages);
    _scroll->setObjectName(QStringLiteral("favouritesScroll"));
    _scroll->setFrameShape(QFrame::NoFrame);
    _scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // `placeTiles` sets the canvas size itself; a resizable widget would have its size overruled
    // by the scroll area.
    _scroll->setWidgetResizable(false);
    _scroll->viewport()->setAutoFillBackground(false);
    // The viewport also narrows when the vertical scroll bar appears, without a resize of the
    // grid, so it is watched separately.
    _scroll->viewport()->installEventFilter(this);
    _canvas = new QWidget;
    _canvas->setObjectName(QStringLiteral("favouritesCanvas"));
    // The screen's own background shows between the tiles.
    _scroll->setStyleSheet(QStringLiteral("QScrollArea, #favouritesCanvas { background: transparent; }"));
    _scroll->setWidget(_canvas);
    _pages->addWidget(_scroll);
    // The order of the pages matters, as `rebuild` selects them by index: 0 the tiles, 1 this
    // message, 2 the empty one.
    _pages->addWidget(centredMessage(QStringLiteral("favouritesFiltered"),
                                     QStringLiteral("Resultados filtrados en la lista"), QStringLiteral("search"),
                                     _pages));
    _pages->addWidget(centredMessage(QStringLiteral("favouritesEmpty"), QStringLiteral("No hay productos favoritos"),
                                     QString(), _pages));

    connect(&deps.products.get(), &NotifierBase::changed, this, [this] { rebuild(); });
    connect(&deps.generalSettings.get(), &NotifierBase::changed, this, [this] { rebuild(); });
    rebuild();
}

// At least 2 and at most 8 columns, whatever the width; in between, as many whole tile widths as
// fit.
int VentasProductGrid::columnsFor(int width) { return std::clamp(width / kTileWidth, 2, 8); }

bool VentasProductGrid::isNumericName(const QString& name) {
    // Accepts a sign, one decimal point or comma and blanks around: "12", "-3", "1,5", "5." and
    // ".5" match, while "7UP" and "1.000,00" do not.
    static const QRegularExpression number(QStringLiteral("^\\s*[-+]?(\\d+([.,]\\d*)?|[.,]\\d+)\\s*$"));
    return number.match(name).hasMatch();
}

// Keeps the order of the product list, and returns copies that do not depend on the notifier's
// list staying unchanged.
std::vector<ProductModel> VentasProductGrid::favouritesOf(const std::vector<ProductModel>& products) {
    std::vector<ProductModel> favourites;
    for (const ProductModel& product : products)
        if (product.isActive && product.isFavorite) favourites.push_back(product);
    return favourites;
}

bool VentasProductGrid::marksOutOfStock(const GeneralSettingsModel* settings) {
    // Settings that have not arrived (null) mark nothing, and neither does an inventory that lets
    // sold-out products be sold.
    return settings && settings->enableInventory && settings->blockSaleWhenOutOfStock;
}

bool VentasProductGrid::dialogOpen() { return _dialogOpen; }

void VentasProductGrid::setSearchText(const QString& text) {
    if (text == _search) return;
    const bool wasBlank = _search.trimmed().isEmpty();
    _search = text;
    // Only the step between blank and filled changes the page: "a" to "ab" does nothing, while
    // clearing the text brings the tiles back.
    if (wasBlank != text.trimmed().isEmpty()) rebuild();
}

void VentasProductGrid::rebuild() {
    if (!_search.trimmed().isEmpty()) {
        // The tiles are not brought up to date behind the message. Clearing the search calls
        // `rebuild` again, which then picks up whatever changed meanwhile.
        _pages->setCurrentIndex(1);
        return;
    }
    Content content;
    content.favourites = favouritesOf(_deps.products.get().state());
    content.marking = marksOutOfStock(_deps.generalSettings.get().state().value());
    // Prices are compared as formatted text, so a settings change that alters the currency format
    // is a difference even when no product changed.
    for (const ProductModel& product : content.favourites)
        content.prices << formatCurrencyRead(_deps.generalSettings.get(), product.price);
    if (content != _shown || (_tiles.empty() && !content.favourites.empty())) {
        // A rebuild could be reached from a tile's own click, so the tile is deleted only once
        // control is back in the event loop.
        for (FavouriteTile* tile : _tiles) tile->deleteLater();
        _tiles.clear();
        for (std::size_t i = 0; i < content.favourites.size(); ++i) {
            const ProductModel& product = content.favourites[i];
            // A product is faded only when marking is on; a stock of 0 or below then counts as
            // sold out.
            auto* tile = new FavouriteTile(product, content.prices[qsizetype(i)], content.marking && product.stock <= 0,
                                           _canvas);
            connect(tile, &FavouriteTile::tapped, this, [this, tile] { tap(tile->product()); });
            tile->show();
            _tiles.push_back(tile);
        }
        placeTiles();
    }
    _pages->setCurrentIndex(content.favourites.empty() ? 2 : 0);
    // Moved last, because the line above still reads `content`.
    _shown = std::move(content);
}

void VentasProductGrid::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    placeTiles();
}

bool VentasProductGrid::eventFilter(QObject* watched, QEvent* event) {
    // The columns follow the width the scroll area leaves for the tiles.
    if (watched == _scroll->viewport() && event->type() == QEvent::Resize) placeTiles();
    return QWidget::eventFilter(watched, event);
}

void VentasProductGrid::placeTiles() {
    const int width = _scroll->viewport()->width();
    _columns = columnsFor(width);
    // The margins and the gaps between columns are taken off before dividing. The width stays
    // fractional so that rounding does not add up across the columns.
    const double tileWidth = double(width - 2 * kMargin - (_columns - 1) * kGap) / _columns;
    const int tileHeight = int(tileWidth / kTileAspect);
    for (std::size_t i = 0; i < _tiles.size(); ++i) {
        const int row = int(i) / _columns;
        const int column = int(i) % _columns;
        _tiles[i]->setGeometry(kMargin + int(column * (tileWidth + kGap)), kMargin + row * (tileHeight + kGap),
                               int(tileWidth), tileHeight);
    }
    // Rounds up: 7 tiles in 3 columns give (7 + 2) / 3 = 3 rows. No tiles give 0 rows, and the
    // canvas keeps just its margins.
    const int rows = (int(_tiles.size()) + _columns - 1) / _columns;
    _canvas->resize(width, 2 * kMargin + rows * tileHeight + std::max(0, rows - 1) * kGap);
}

void VentasProductGrid::tap(const ProductModel& product) {
    if (_dialogOpen) return;
    if (!canSellProduct(this, _deps, product)) return;
    // Settings still loading add one unit at once: the grid does not wait.
    const BillingSettingsModel* billing = _deps.billingSettings.get().state().value();
    // Without the dialog the focus goes back at once; with it, the same callback is handed over to
    // run on closing.
    if (!billing || !billing->showQuantityDialog) {
        _deps.cart.get().addProduct(product);
        if (_callbacks.restoreFocus) _callbacks.restoreFocus();
        return;
    }
    // Raised before the callback and the dialog, so a tap arriving during either stops at the
    // first line of this method.
    _dialogOpen = true;
    if (_callbacks.prepareForDialog) _callbacks.prepareForDialog(true);
    // The lambda captures nothing on purpose: a coroutine's parameters live in its frame, while
    // captures would die with the temporary lambda at its first suspension. The product is taken
    // by value for the same reason, since its tile may be replaced while the dialog is open.
    [](QWidget* context, const VentasScreenDeps& deps, ProductModel chosen, std::function<void()> onClosed,
       QuantityDialog::CodeRead onCodeRead) -> QCoro::Task<void> {
        // The destructor lowers the flag however the coroutine ends, by an exception too;
        // otherwise the grids would refuse all later taps.
        struct Lowered {
            ~Lowered() { _dialogOpen = false; }
        } lowered;
        auto shown = showQuantityDialog(context, deps, std::move(chosen), std::move(onClosed), std::move(onCodeRead));
        co_await std::move(shown);
    }(this, _deps, product, _callbacks.restoreFocus, _callbacks.keepRead);
}

// Whether the name is a number is settled once here, because every repaint needs it and the
// product of a tile never changes.
FavouriteTile::FavouriteTile(const ProductModel& product, const QString& price, bool outOfStock, QWidget* parent)
    : QWidget(parent),
      _product(product),
      _price(price),
      _outOfStock(outOfStock),
      _numeric(VentasProductGrid::isNumericName(product.name)) {
    setObjectName(QStringLiteral("favouriteTile_%1").arg(product.id));
    setCursor(Qt::PointingHandCursor);
    setToolTip(product.name);
}

void FavouriteTile::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (_outOfStock) painter.setOpacity(0.5);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath card;
    card.addRoundedRect(box, 12, 12);
    painter.fillPath(card, _hovered ? look::withOpacity(look::primary(this), 0.06) : look::surface(this));
    painter.setPen(QPen(look::border(this), 1));
    painter.drawPath(card);

    // A quarter of the height, but at least 28 px for the price: a tile 160 high gets 40, one 100
    // high gets 28.
    const int band = std::max(28, height() / 4);
    const QRectF priceBand(box.left(), box.bottom() - band, box.width(), band);
    painter.save();
    // The clip keeps the band inside the card's rounded bottom corners. The restore below lifts it
    // again for the texts.
    painter.setClipPath(card);
    painter.fillRect(priceBand, look::withOpacity(look::primary(this), 0.10));
    painter.restore();

    QFont nameFont = font();
    const QRect nameBox = rect().adjusted(8, 8, -8, -band - 4);
    int lines = 6;
    if (_numeric) {
        // Grows with the tile between 20 and 40 px: a height of 140 gives 35, one of 200 stays at
        // 40.
        nameFont.setPixelSize(std::clamp(height() / 4, 20, 40));
        nameFont.setWeight(QFont::Black);
        lines = 2;
    } else {
        nameFont.setPixelSize(14);
    }
    painter.setFont(nameFont);
    painter.setPen(_numeric ? look::primary(this) : look::onSurface(this));
    // Elide on the last line that fits, at most `lines` lines.
    const QFontMetrics metrics(nameFont);
    // At least one line is drawn even if the box is too low for it. A box 60 high with lines of 17
    // takes 3.
    const int fitting = std::max(1, std::min(lines, nameBox.height() / metrics.lineSpacing()));
    QStringList shown;
    QString rest = _product.name;
    for (int i = 0; i < fitting && !rest.isEmpty(); ++i) {
        if (i == fitting - 1) {
            shown << metrics.elidedText(rest, Qt::ElideRight, nameBox.width());
            break;
        }
        // Starts from the whole rest and goes back one space at a time until it fits: "Pan de
        // leche" is tried whole, then as "Pan de", then as "Pan". A single word that is too wide
        // loses one letter at a time.
        int cut = int(rest.size());
        while (cut > 0 && metrics.horizontalAdvance(rest.left(cut)) > nameBox.width()) {
            const int space = int(rest.lastIndexOf(QLatin1Char(' '), cut - 1));
            cut = space > 0 ? space : cut - 1;
        }
        // Takes at least one character per line, so the rest always gets shorter.
        if (cut <= 0) cut = 1;
        shown << rest.left(cut).trimmed();
        rest = rest.mid(cut).trimmed();
    }
    const int textHeight = int(shown.size()) * metrics.lineSpacing();
    QRect textBox = nameBox;
    // Centres the block by lowering its top: 34 px of text in a box of 100 start 33 px down. Text
    // higher than the box starts at its top.
    textBox.setTop(nameBox.top() + std::max(0, (nameBox.height() - textHeight) / 2));
    painter.drawText(textBox, Qt::AlignHCenter | Qt::AlignTop, shown.join(QLatin1Char('\n')));

    QFont priceFont = font();
    priceFont.setPixelSize(14);
    priceFont.setWeight(QFont::Bold);
    painter.setFont(priceFont);
    painter.setPen(look::primary(this));
    painter.drawText(priceBand, Qt::AlignCenter, _price);

    if (_outOfStock) {
        // The fading ends here so that the badge stands out at full strength over the pale tile.
        painter.setOpacity(1.0);
        QFont badgeFont = font();
        badgeFont.setPixelSize(10);
        badgeFont.setWeight(QFont::Bold);
        painter.setFont(badgeFont);
        const QString text = QStringLiteral("SIN STOCK");
        // The badge is as wide as its text plus 6 px on each side, and is placed from the right
        // edge so that it stays in the corner at any tile width.
        const int w = QFontMetrics(badgeFont).horizontalAdvance(text) + 12;
        const QRectF badge(width() - w - 6, 6, w, 18);
        QPainterPath pill;
        pill.addRoundedRect(badge, 9, 9);
        painter.fillPath(pill, look::error(this));
        painter.setPen(look::onError(this));
        painter.drawText(badge, Qt::AlignCenter, text);
    }
}

void FavouriteTile::mouseReleaseEvent(QMouseEvent* event) {
    QWidget::mouseReleaseEvent(event);
    // The tap counts on release, and only inside the tile, so sliding off before letting go
    // cancels it.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) emit tapped();
}

void FavouriteTile::enterEvent(QEnterEvent* event) {
    QWidget::enterEvent(event);
    // `paintEvent` reads this flag for the card's fill, so the change needs a repaint to be seen.
    _hovered = true;
    update();
}

void FavouriteTile::leaveEvent(QEvent* event) {
    QWidget::leaveEvent(event);
    _hovered = false;
    update();
}

#include "moc_ventas_product_grid.cpp"
