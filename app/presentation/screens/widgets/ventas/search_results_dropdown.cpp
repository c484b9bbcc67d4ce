/*
 * Paints and refills the result list under the sales search. `setResults` writes the products into
 * a fixed set of rows and hides the rest, and `setHighlight` moves the tint from one row to
 * another. A row reports a left click with its index, which the dropdown passes to its callback if
 * that row is in use. Each row keeps the full name and the price text, because the name is cut
 * again at each resize and the price pill is coloured again when the highlight changes.
 */
#include "presentation/screens/widgets/ventas/search_results_dropdown.h"

#include "core/design/app_tone.h"
#include "presentation/screens/widgets/ventas/ventas_search_rules.h"
#include "presentation/utils/shell_colors.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

using namespace VentasSearchRules;

namespace {

// Out of stock and low stock share the error colour; the badge's text has to tell them apart.
QColor stockColour(qint64 stock, const QWidget* on) {
    switch (stockLevel(stock)) {
        case StockLevel::out:
        case StockLevel::low:
            return look::error(on);
        case StockLevel::medium:
            return look::warning(on);
        case StockLevel::high:
            break;
    }
    return look::success(on);
}

}  // namespace

PillLabel::PillLabel(QWidget* parent) : QWidget(parent) {
    // With a fixed policy the layout gives the pill exactly its `sizeHint`, so it neither
    // stretches nor shrinks when the row's width changes.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    QFont small = font();
    small.setPixelSize(12);
    setFont(small);
}

void PillLabel::setPill(const QString& text, const QColor& ink, const QColor& fill) {
    const bool resized = text.size() != _text.size();
    _text = text;
    _ink = ink;
    _fill = fill;
    if (resized) updateGeometry();
    update();
}

void PillLabel::setBold(bool bold) {
    QFont changed = font();
    changed.setPixelSize(bold ? 14 : 12);
    changed.setWeight(bold ? QFont::Bold : QFont::DemiBold);
    setFont(changed);
}

QSize PillLabel::sizeHint() const {
    const QFontMetrics metrics(font());
    // The 18 px leave 9 on each side of the text and the 8 px leave 4 above and below: a text 40
    // wide and 15 high gives a pill of 58 by 23.
    return {metrics.horizontalAdvance(_text) + 18, metrics.height() + 8};
}

void PillLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath pill;
    // Half a pixel inwards keeps the smoothed edge inside the widget. A radius of half the height
    // then makes both ends semicircles.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    pill.addRoundedRect(box, box.height() / 2, box.height() / 2);
    painter.fillPath(pill, _fill);
    painter.setPen(_ink);
    painter.drawText(rect(), Qt::AlignCenter, _text);
}

SearchResultRow::SearchResultRow(int index, QWidget* parent) : QFrame(parent), _index(index) {
    setObjectName(QStringLiteral("searchResultRow%1").arg(index));
    setCursor(Qt::PointingHandCursor);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(14, 8, 14, 8);
    row->setSpacing(10);
    _name = new QLabel(this);
    _name->setObjectName(QStringLiteral("searchResultName"));
    _name->setStyleSheet(QStringLiteral("font-size: 15px; font-weight: 600;"));
    // The name ignores its own text width and takes what the other columns leave. A long name
    // therefore cannot widen the row, and cutting the text does not alter the width it was cut
    // for.
    _name->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    _id = new QLabel(this);
    _barcode = new QLabel(this);
    for (QLabel* small : {_id, _barcode}) {
        setAppTone(small, AppTone::muted);
        small->setStyleSheet(QStringLiteral("font-size: 12px;"));
    }
    _stock = new PillLabel(this);
    _stock->setObjectName(QStringLiteral("searchResultStock"));
    _price = new PillLabel(this);
    _price->setObjectName(QStringLiteral("searchResultPrice"));
    _price->setBold(true);
    // Names and barcodes are data: without this, QLabel would render a text that looks like HTML
    // as markup.
    for (QLabel* label : {_name, _id, _barcode}) label->setTextFormat(Qt::PlainText);
    row->addWidget(_name, 1);
    row->addWidget(_id);
    row->addWidget(_barcode);
    row->addWidget(_stock);
    row->addWidget(_price);
    // Gives the price pill its resting colours before the first `fill`.
    setHighlighted(false);
}

void SearchResultRow::fill(const ProductModel& product, bool showStock) {
    _fullName = product.name;
    elide();
    _id->setText(QStringLiteral("#%1").arg(product.id));
    // A barcode of spaces counts as none, so its label is hidden and takes no room in the row.
    const bool hasBarcode = product.barcode && !product.barcode->trimmed().isEmpty();
    _barcode->setText(hasBarcode ? *product.barcode : QString());
    _barcode->setVisible(hasBarcode);
    _stock->setVisible(showStock);
    if (showStock) {
        const QColor colour = stockColour(product.stock, this);
        _stock->setPill(stockText(product.stock), colour, look::withOpacity(colour, 0.12));
    }
    // The text is kept because `setHighlighted` repaints the pill later without having the product
    // at hand.
    _priceText = pricePill(product.price);
    paintPrice();
}

void SearchResultRow::setHighlighted(bool on) {
    _highlighted = on;
    paintPrice();
    update();
}

// A highlighted row shows the price on solid primary; otherwise the text is primary on a 12 % tint
// of it. Both `fill` and `setHighlighted` end here, so new text keeps the current highlight and a
// new highlight keeps the text.
void SearchResultRow::paintPrice() {
    const QColor primary = look::primary(this);
    _price->setPill(_priceText, _highlighted ? look::onPrimary(this) : primary,
                    look::withOpacity(primary, _highlighted ? 1.0 : 0.12));
}

void SearchResultRow::paintEvent(QPaintEvent* event) {
    // The temporary painter ends with this statement, before the base class opens its own; a
    // widget can have only one active painter. The tint lies beneath the labels, which are child
    // widgets and paint later.
    if (_highlighted) QPainter(this).fillRect(rect(), look::withOpacity(look::primary(this), 0.10));
    QFrame::paintEvent(event);
}

void SearchResultRow::mouseReleaseEvent(QMouseEvent* event) {
    QFrame::mouseReleaseEvent(event);
    // Letting go outside the row cancels the click, even if the press began on it.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) emit tapped(_index);
}

void SearchResultRow::resizeEvent(QResizeEvent* event) {
    QFrame::resizeEvent(event);
    elide();
}

void SearchResultRow::elide() {
    // The floor of 40 px leaves a readable start of the name while the label is still very narrow:
    // a width of 10 is cut as if it were 40.
    _name->setText(_name->fontMetrics().elidedText(_fullName, Qt::ElideRight, std::max(40, _name->width())));
    _name->setToolTip(_fullName);
}

SearchResultsDropdown::SearchResultsDropdown(std::function<void(int)> onSelected, QWidget* parent)
    : QFrame(parent), _onSelected(std::move(onSelected)) {
    setObjectName(QStringLiteral("searchResultsDropdown"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(
        QStringLiteral("#searchResultsDropdown { background: %1; border: 1px solid %2; border-radius: 12px; }")
            .arg(look::surface(this).name(), look::border(this).name(QColor::HexArgb)));
    setMaximumHeight(kMaxHeight);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 4, 0, 4);
    column->setSpacing(0);
    for (int i = 0; i < kShownRows; ++i) {
        if (i > 0) {
            // Divider i - 1 sits above row i, so the first row has none and there is one divider
            // fewer than rows.
            auto* divider = new QFrame(this);
            divider->setFixedHeight(1);
            divider->setStyleSheet(QStringLiteral("background: %1;").arg(look::border(this).name(QColor::HexArgb)));
            column->addWidget(divider);
            _dividers.push_back(divider);
        }
        auto* row = new SearchResultRow(i, this);
        connect(row, &SearchResultRow::tapped, this, [this](int index) {
            // The index is fixed when the row is made, so it is checked against the results now
            // shown before the callback gets it.
            if (index < _shown && _onSelected) _onSelected(index);
        });
        row->hide();
        column->addWidget(row);
        _rows.push_back(row);
    }
}

void SearchResultsDropdown::setResults(const std::vector<ProductModel>& shown, bool showStock) {
    // Results beyond the last row are ignored. With 3 results, rows 0 to 2 and dividers 0 and 1
    // are visible. The highlight is left as it was; the caller moves it with `setHighlight`.
    _shown = std::min<int>(int(shown.size()), kShownRows);
    for (int i = 0; i < kShownRows; ++i) {
        SearchResultRow* row = _rows[std::size_t(i)];
        if (i < _shown) row->fill(shown[std::size_t(i)], showStock);
        row->setVisible(i < _shown);
        if (i > 0) _dividers[std::size_t(i - 1)]->setVisible(i < _shown);
    }
    updateGeometry();
}

// Only the row left and the row entered are repainted. A value outside the rows, such as -1,
// clears the tint and is still remembered.
void SearchResultsDropdown::setHighlight(int row) {
    if (row == _highlight) return;
    if (_highlight >= 0 && _highlight < kShownRows) _rows[std::size_t(_highlight)]->setHighlighted(false);
    _highlight = row;
    if (row >= 0 && row < kShownRows) _rows[std::size_t(row)]->setHighlighted(true);
}

QSize SearchResultsDropdown::sizeHint() const {
    const QSize hint = QFrame::sizeHint();
    // The maximum height limits the widget itself; this limits what it asks for, so a parent that
    // sizes it by the hint also stays within 350.
    return {hint.width(), std::min(hint.height(), kMaxHeight)};
}

#include "moc_search_results_dropdown.cpp"
