/*
 * Lets the user search products by text, toggle them in a suggestion list and remove them again
 * through chips. The field never changes the chosen ids on a click: toggleProduct sends a changed
 * copy to the callback, and the owner passes the accepted ids back through setChosen, which
 * redraws the list and the chips. Typing, the clear action and a change in the products end in the
 * same rebuild. Whether suggestions may show is kept in _open, apart from the text, and the
 * product notifier is used by reference, so it must outlive the field.
 */
#include "presentation/screens/reports/panels/product_multi_search_field.h"

#include "core/design/app_theme.h"
#include "core/design/theme_controller.h"
#include "presentation/providers/catalogue/catalogue_providers.h"
#include "presentation/widgets/common/app_icons.h"
#include "presentation/widgets/common/flow_layout.h"

#include <QAction>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// Labels draw their text with the WindowText role; the rest of the widget's palette is kept.
void colour(QWidget* widget, const QColor& color) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, color);
    widget->setPalette(palette);
}

bool contains(const std::vector<qint64>& ids, qint64 id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); }

// One suggestion: the tick or the plus, the name, the barcode at the right.
QWidget* suggestionRow(const ProductModel& product, bool chosen) {
    const AppTheme& theme = ThemeController::inForce();
    const AppSemanticColors colors = AppSemanticColorsX::semanticColors(theme);
    auto* row = new QWidget;
    row->setObjectName(QStringLiteral("productSuggestion"));
    // The style names the row's object, so the tint stays on the row and isn't taken over by the
    // labels inside it.
    if (chosen)
        row->setStyleSheet(QStringLiteral("#productSuggestion { background: %1; }")
                               .arg(withOpacity(theme.colorScheme.primary, 0.08).name(QColor::HexArgb)));
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(12, 8, 12, 8);
    layout->setSpacing(10);
    auto* icon = new QLabel(row);
    icon->setPixmap(
        chosen
            ? AppIcons::pixmap(QStringLiteral("check_circle"), theme.colorScheme.primary, 20, row->devicePixelRatioF())
            : AppIcons::pixmap(QStringLiteral("add_circle_outline"), colors.muted, 20, row->devicePixelRatioF()));
    layout->addWidget(icon);
    auto* name = new QLabel(row);
    name->setObjectName(QStringLiteral("productSuggestionName"));
    name->setText(product.name);
    name->setMinimumWidth(40);
    // The width of the name is ignored as a hint, so a long name can't push the barcode out of the
    // row; it takes the space left over, and the tooltip has it in full.
    name->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    name->setToolTip(product.name);
    colour(name, theme.colorScheme.onSurface);
    layout->addWidget(name, 1);
    const QString barcode = product.barcode.value_or(QString()).trimmed();
    // A missing or blank barcode gets no label.
    if (!barcode.isEmpty()) {
        auto* code = new QLabel(barcode, row);
        colour(code, colors.muted);
        layout->addWidget(code);
    }
    return row;
}

}  // namespace

ProductMultiSearchField::ProductMultiSearchField(ProductsNotifier& products, std::vector<qint64> chosen,
                                                 Changed onChanged, const QString& hint, QWidget* parent)
    : QWidget(parent), _products(products), _chosen(std::move(chosen)), _onChanged(std::move(onChanged)) {
    setObjectName(QStringLiteral("productMultiSearchField"));
    const AppTheme& theme = ThemeController::inForce();
    const AppSemanticColors colors = AppSemanticColorsX::semanticColors(theme);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);

    _input = new QLineEdit(this);
    _input->setObjectName(QStringLiteral("productSearchInput"));
    _input->setPlaceholderText(hint);
    _input->setMinimumHeight(44);
    _input->setStyleSheet(QStringLiteral("QLineEdit { background: %1; border: 1px solid %2; border-radius: 10px; "
                                         "padding: 0 8px; } QLineEdit:focus { border-color: %3; }")
                              .arg(colors.cardSurface.name(QColor::HexArgb), colors.border.name(QColor::HexArgb),
                                   theme.colorScheme.primary.name()));
    _input->addAction(AppIcons::icon(QStringLiteral("search"), colors.muted), QLineEdit::LeadingPosition);
    _clear = _input->addAction(AppIcons::icon(QStringLiteral("close"), colors.muted), QLineEdit::TrailingPosition);
    _clear->setToolTip(QStringLiteral("Limpiar"));
    _input->installEventFilter(this);
    column->addWidget(_input);

    _list = new QListWidget(this);
    _list->setObjectName(QStringLiteral("productSuggestions"));
    _list->setSelectionMode(QAbstractItemView::NoSelection);
    _list->setFocusPolicy(Qt::NoFocus);
    _list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    _list->setStyleSheet(QStringLiteral("QListWidget { background: %1; border: 1px solid %2; border-radius: 10px; } "
                                        "QListWidget::item { border-bottom: 1px solid %2; }")
                             .arg(colors.cardSurface.name(QColor::HexArgb), colors.border.name(QColor::HexArgb)));
    column->addWidget(_list);

    _chips = new QWidget(this);
    _chips->setObjectName(QStringLiteral("productChips"));
    new FlowLayout(_chips, 8);
    column->addWidget(_chips);

    // Any change of the text opens the suggestions again, including changes made from code.
    connect(_input, &QLineEdit::textChanged, this, [this] {
        _open = true;
        rebuild();
    });
    connect(_clear, &QAction::triggered, this, [this] {
        _input->clear();
        // Must follow clear(): clearing emits textChanged, whose handler sets _open to true.
        _open = false;
        rebuild();
    });
    connect(_list, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        // Only the id is kept, as the item may be deleted by a rebuild before the timer fires. The
        // product is then looked up afresh, and one that has gone meanwhile toggles nothing.
        const qint64 id = item->data(Qt::UserRole).toLongLong();
        // After the click is done with its item: the toggle rebuilds the list.
        QTimer::singleShot(0, this, [this, id] {
            for (const ProductModel& product : _products.state())
                if (product.id == id) {
                    toggleProduct(product);
                    return;
                }
        });
    });
    connect(&_products, &NotifierBase::changed, this, &ProductMultiSearchField::rebuild);
    rebuild();
}

// Doesn't call the callback, so an owner may call it while answering one. The comparison includes
// the order: {3, 7} after {7, 3} counts as a change and redraws.
void ProductMultiSearchField::setChosen(std::vector<qint64> chosen) {
    if (chosen == _chosen) return;
    _chosen = std::move(chosen);
    rebuild();
}

std::vector<ProductModel> ProductMultiSearchField::hits() const {
    const QString query = _input->text().trimmed();
    // A blank query suggests nothing rather than the whole catalogue.
    if (query.isEmpty()) return {};
    std::vector<ProductModel> found = _products.search(query);
    if (found.size() > std::size_t(kMaxHits)) found.resize(std::size_t(kMaxHits));
    return found;
}

// Chips follow the order of the products, not the order of choice. With {9, 4, 12} chosen and only
// 4 and 9 among the products, the chips are those two; 12 stays chosen without a chip and gets one
// if its product appears.
std::vector<ProductModel> ProductMultiSearchField::chips() const {
    std::vector<ProductModel> shown;
    for (const ProductModel& product : _products.state())
        if (contains(_chosen, product.id)) shown.push_back(product);
    return shown;
}

// Serves the suggestions and the chips' remove buttons alike. From {4, 9}, toggling 9 sends {4}
// and toggling 12 sends {4, 9, 12}; _chosen itself stays as it was until setChosen.
void ProductMultiSearchField::toggleProduct(const ProductModel& product) {
    std::vector<qint64> next = _chosen;
    const auto found = std::find(next.begin(), next.end(), product.id);
    if (found != next.end())
        next.erase(found);
    else
        next.push_back(product.id);
    if (_onChanged) _onChanged(std::move(next));
}

bool ProductMultiSearchField::eventFilter(QObject* watched, QEvent* event) {
    // After the clear action has closed the list, a click in the input opens it again. The press
    // is passed on, so the cursor is still placed, and the chips don't depend on _open and are
    // left alone.
    if (watched == _input && event->type() == QEvent::MouseButtonPress && !_open) {
        _open = true;
        rebuildSuggestions();
    }
    return QWidget::eventFilter(watched, event);
}

void ProductMultiSearchField::rebuild() {
    // The clear action shows only while there is something other than blanks to clear.
    _clear->setVisible(!_input->text().trimmed().isEmpty());
    rebuildSuggestions();
    rebuildChips();
}

void ProductMultiSearchField::rebuildSuggestions() {
    _list->clear();
    const std::vector<ProductModel> found = _open ? hits() : std::vector<ProductModel>{};
    // Starts with the list's top and bottom borders; each row then adds its own height and one
    // pixel for its separator. Three rows of 36 make 2 + 3 × 37 = 113.
    int height = 2;
    for (const ProductModel& product : found) {
        auto* item = new QListWidgetItem(_list);
        item->setData(Qt::UserRole, product.id);
        item->setData(Qt::AccessibleTextRole, product.name);
        QWidget* row = suggestionRow(product, contains(_chosen, product.id));
        // An item doesn't take its size from the widget placed on it, so the height is given here.
        // The width is left at 0 because the row follows the width of the list.
        item->setSizeHint(QSize(0, row->sizeHint().height()));
        _list->setItemWidget(item, row);
        height += row->sizeHint().height() + 1;
    }
    // Past the maximum height the list scrolls instead of growing.
    _list->setFixedHeight(std::min(height, kMaxListHeight));
    _list->setVisible(!found.empty());
}

void ProductMultiSearchField::rebuildChips() {
    QLayout* flow = _chips->layout();
    // takeAt gives up the layout item, which is deleted at once, but its widget is only hidden and
    // deleted later: a click on a chip's remove button can lead here while that button is still
    // sending its signal.
    while (QLayoutItem* item = flow->takeAt(0)) {
        if (QWidget* widget = item->widget()) {
            widget->hide();
            widget->deleteLater();
        }
        delete item;
    }
    const AppTheme& theme = ThemeController::inForce();
    const AppSemanticColors colors = AppSemanticColorsX::semanticColors(theme);
    for (const ProductModel& product : chips()) {
        auto* chip = new QFrame(_chips);
        chip->setObjectName(QStringLiteral("productChip"));
        chip->setStyleSheet(
            QStringLiteral("#productChip { background: %1; border: 1px solid %2; border-radius: 16px; }")
                .arg(withOpacity(theme.colorScheme.primary, 0.08).name(QColor::HexArgb),
                     withOpacity(theme.colorScheme.primary, 0.35).name(QColor::HexArgb)));
        auto* layout = new QHBoxLayout(chip);
        layout->setContentsMargins(12, 4, 4, 4);
        layout->setSpacing(4);
        auto* name = new QLabel(product.name, chip);
        colour(name, theme.colorScheme.onSurface);
        layout->addWidget(name);
        auto* remove = new QToolButton(chip);
        remove->setObjectName(QStringLiteral("productChipRemove"));
        remove->setAutoRaise(true);
        remove->setIcon(AppIcons::icon(QStringLiteral("cancel"), colors.muted));
        remove->setToolTip(QStringLiteral("Quitar"));
        remove->setCursor(Qt::PointingHandCursor);
        // The loop runs over a temporary list that is gone after the last chip, so the handler
        // needs a copy of its own.
        const ProductModel removed = product;
        connect(remove, &QToolButton::clicked, this, [this, removed] { toggleProduct(removed); });
        layout->addWidget(remove);
        flow->addWidget(chip);
    }
    // An empty chip area is hidden, so it takes no room in the column.
    _chips->setVisible(flow->count() > 0);
}

#include "moc_product_multi_search_field.cpp"
