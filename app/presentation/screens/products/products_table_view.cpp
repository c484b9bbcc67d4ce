/*
 * Shows products in a table whose badges and buttons are painted, and runs the edit and the delete
 * of a row. setProducts fills the model and picks the table or the empty page; the delegate paints
 * from the model and turns a release over a button into a queued pressEdit or pressDelete, which
 * check the permission before a dialog opens. Changes go to the products notifier and the list is
 * not read again here, so the owner calls setProducts to show them. Two free functions translate
 * between a product and the form's map.
 */
#include "presentation/screens/products/products_table_view.h"

#include "core/design/app_theme.h"
#include "core/design/app_tone.h"
#include "core/providers/app_context.h"
#include "domain/models/product_in_use_exception.h"
#include "presentation/overlays/toast.h"
#include "presentation/providers/auth/auth_providers.h"
#include "presentation/providers/catalogue/catalogue_providers.h"
#include "presentation/screens/products/product_modal.h"
#include "presentation/utils/currency_format.h"
#include "presentation/utils/shell_colors.h"
#include "presentation/widgets/common/app_dialog.h"
#include "presentation/widgets/common/app_icons.h"
#include "presentation/widgets/common/permission_gate.h"
#include "presentation/widgets/common/weighted_columns.h"

#include <qcoro/qcorotask.h>
#include <QHeaderView>
#include <QHelpEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableView>
#include <QToolTip>
#include <QVBoxLayout>

namespace {

// Shares in the order of Column, 11 in all: of 1100 pixels the name takes 400 and the id 100. A
// column added to the enum without a weight here would get 0.
constexpr int kWeights[ProductTableModel::columnCount_] = {1, 4, 2, 2, 2};
constexpr int kRowHeight = 52;

// The warning case leaves the switch for the last return, so every path gives a colour. Success
// and warning come from the semantic colours, the error from the widget's own look.
QColor badgeColor(ProductTableModel::Badge badge, const QWidget* widget) {
    const AppSemanticColors semantic = AppSemanticColorsX::semanticColors();
    switch (badge) {
        case ProductTableModel::Badge::success:
            return semantic.success;
        case ProductTableModel::Badge::error:
            return look::error(widget);
        case ProductTableModel::Badge::warning:
            break;
    }
    return semantic.warning;
}

}  // namespace

// An empty formatPrice is accepted: data() then shows the bare number.
ProductTableModel::ProductTableModel(std::function<QString(double)> formatPrice, QObject* parent)
    : QAbstractTableModel(parent), _formatPrice(std::move(formatPrice)) {}

// Replaces the whole list as a reset, which invalidates every index a view holds. The move has to
// stay between begin and end, or a view could ask for rows that are already gone.
void ProductTableModel::setProducts(std::vector<ProductModel> products) {
    beginResetModel();
    _products = std::move(products);
    endResetModel();
}

// The table is flat, so a valid parent has no rows; Qt expects 0 there.
int ProductTableModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(_products.size());
}

int ProductTableModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : columnCount_; }

QVariant ProductTableModel::data(const QModelIndex& index, int role) const {
    // Guards the vector access below. The column needs no check, since an unknown one ends in the
    // default case.
    if (!index.isValid() || index.row() >= rowCount()) return {};
    const ProductModel& product = _products[std::size_t(index.row())];
    // The id is given for whichever column is asked, the actions column included.
    if (role == kProductRole) return product.id;
    if (role == Qt::DisplayRole) {
        switch (index.column()) {
            case idColumn:
                return QString::number(product.id);
            case nameColumn:
                return product.name;
            case priceColumn:
                return _formatPrice ? _formatPrice(product.price) : QString::number(product.price);
            case stockColumn:
                // Handed over as a number, not as formatted text: the delegate reads it back with
                // toLongLong to choose the badge.
                return product.stock;
            default:
                return {};
        }
    }
    if (role == Qt::TextAlignmentRole) return int(Qt::AlignLeft | Qt::AlignVCenter);
    return {};
}

QVariant ProductTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal) return {};
    // In the order of Column. The guard below compares with columnCount_, so a new column needs
    // its caption here too or the read runs past the array.
    static const char* captions[] = {"#", "PRODUCTO", "PRECIO", "STOCK", "ACCIONES"};
    if (role == Qt::DisplayRole && section >= 0 && section < columnCount_)
        return QString::fromLatin1(captions[section]);
    // The actions caption is set to the right because the buttons are placed from the cell's right
    // edge.
    if (role == Qt::TextAlignmentRole)
        return int((section == actionsColumn ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    return {};
}

// 6 is success, while 5 and 1 are warning. A negative stock such as -2 is neither above 5 nor
// exactly 0, so it is a warning as well.
ProductTableModel::Badge ProductTableModel::badgeFor(qint64 stock) {
    if (stock > 5) return Badge::success;
    if (stock == 0) return Badge::error;
    return Badge::warning;
}

// The table is also the QObject parent, so it deletes the delegate; the view takes no ownership of
// it.
ProductRowDelegate::ProductRowDelegate(ProductsTableView* table) : QStyledItemDelegate(table), _table(table) {}

// Ends 12 pixels before the right edge, centred in height. A cell at (500, 0) of 160 by 52 has
// right() 659 and its centre at y 25, so the box starts at (615, 9).
QRect ProductRowDelegate::deleteIn(const QRect& cell) {
    const int size = ProductsTableView::kButton;
    return QRect(cell.right() - 12 - size, cell.center().y() - size / 2, size, size);
}

// One button and a gap of 8 to the left of delete: 615 becomes 575. Painting, clicks, tooltips and
// editRect take their boxes from these two functions, so a change here moves them together.
QRect ProductRowDelegate::editIn(const QRect& cell) {
    return deleteIn(cell).translated(-(ProductsTableView::kButton + 8), 0);
}

// Draws the cell entirely by itself without calling the base class, so the style's selection and
// hover looks do not appear. The painter is shared between cells, hence the save and the restore
// around the changed font, pen and brush.
void ProductRowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    const QWidget* widget = option.widget;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    const QColor stripe = index.row() % 2 ? look::withOpacity(look::muted(widget), 0.06) : look::surface(widget);
    painter->fillRect(option.rect, stripe);
    painter->setPen(look::withOpacity(look::border(widget), 0.6));
    painter->drawLine(option.rect.bottomLeft(), option.rect.bottomRight());

    if (index.column() == ProductTableModel::stockColumn) {
        const qint64 stock = index.data().toLongLong();
        const QColor color = badgeColor(ProductTableModel::badgeFor(stock), widget);
        // The bold font must be on the painter before the number is measured, or the box would be
        // sized for the thinner text.
        QFont bold = option.font;
        bold.setBold(true);
        painter->setFont(bold);
        const QString text = QString::number(stock);
        // Padding of 20 with a floor of 36: a text 9 wide would give 29 and gets 36, one 30 wide
        // gets 50.
        const int width = std::max(36, painter->fontMetrics().horizontalAdvance(text) + 20);
        const QRect box(option.rect.left() + 12, option.rect.center().y() - 13, width, 26);
        painter->setPen(Qt::NoPen);
        painter->setBrush(look::withOpacity(color, 0.15));
        painter->drawRoundedRect(box, 8, 8);
        painter->setPen(color);
        painter->drawText(box, Qt::AlignCenter, text);
    } else if (index.column() == ProductTableModel::actionsColumn) {
        const bool mayEdit = _table->mayEdit();
        const bool mayDelete = _table->mayDelete();
        // The inset of 7 on each side leaves 18 of the 32 pixels, the size asked of the icon, so
        // it is not scaled. The device's pixel ratio keeps it sharp on dense screens.
        auto button = [&](const QRect& box, const QString& icon, const QColor& color) {
            painter->setPen(Qt::NoPen);
            painter->setBrush(look::withOpacity(color, 0.12));
            painter->drawRoundedRect(box, 8, 8);
            painter->drawPixmap(box.adjusted(7, 7, -7, -7),
                                AppIcons::pixmap(icon, color, 18, painter->device()->devicePixelRatioF()));
        };
        // Without the permission the button turns into a muted lock but still takes clicks;
        // pressEdit and pressDelete then show the denial.
        button(editIn(option.rect), mayEdit ? QStringLiteral("edit") : QStringLiteral("lock"),
               mayEdit ? look::primary(widget) : look::muted(widget));
        button(deleteIn(option.rect), mayDelete ? QStringLiteral("delete") : QStringLiteral("lock"),
               mayDelete ? look::error(widget) : look::muted(widget));
    } else {
        painter->setPen(look::onSurface(widget));
        const QRect text = option.rect.adjusted(12, 0, -8, 0);
        // Shortened to the cell less 20 pixels of margin, so a long name ends in an ellipsis
        // instead of running into the price.
        const QString shown = painter->fontMetrics().elidedText(index.data().toString(), Qt::ElideRight, text.width());
        painter->drawText(text, Qt::AlignLeft | Qt::AlignVCenter, shown);
    }
    painter->restore();
}

// The buttons are not widgets, so the click is matched against the same boxes that paint() draws.
// It acts on the release, and other events or places return false to leave them to the view.
bool ProductRowDelegate::editorEvent(QEvent* event, QAbstractItemModel*, const QStyleOptionViewItem& option,
                                     const QModelIndex& index) {
    if (event->type() != QEvent::MouseButtonRelease || index.column() != ProductTableModel::actionsColumn) return false;
    const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
    const int row = index.row();
    if (editIn(option.rect).contains(at)) {
        // Queued so that the view finishes this event before a modal opens. The row number is
        // carried rather than the index, which a model reset in between would invalidate, and the
        // QPointer covers a table destroyed before the call runs.
        QMetaObject::invokeMethod(
            _table,
            [table = QPointer(_table), row] {
                if (table) table->pressEdit(row);
            },
            Qt::QueuedConnection);
        return true;
    }
    if (deleteIn(option.rect).contains(at)) {
        // Handed over in the same way as the edit. The boxes do not overlap, so the order of the
        // two tests does not matter.
        QMetaObject::invokeMethod(
            _table,
            [table = QPointer(_table), row] {
                if (table) table->pressDelete(row);
            },
            Qt::QueuedConnection);
        return true;
    }
    return false;
}

// Gives the painted buttons their tooltips, which tell whether the action is permitted. Elsewhere
// in the cell the tip stays empty and the base class handles the event.
bool ProductRowDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                                   const QModelIndex& index) {
    if (event->type() == QEvent::ToolTip && index.column() == ProductTableModel::actionsColumn) {
        QString tip;
        if (editIn(option.rect).contains(event->pos()))
            tip = _table->mayEdit() ? QStringLiteral("Editar") : QStringLiteral("Sin permiso");
        else if (deleteIn(option.rect).contains(event->pos()))
            tip = _table->mayDelete() ? QStringLiteral("Eliminar") : QStringLiteral("Sin permiso");
        if (!tip.isEmpty()) {
            QToolTip::showText(event->globalPos(), tip, view);
            return true;
        }
    }
    return QStyledItemDelegate::helpEvent(event, view, option, index);
}

ProductsTableView::ProductsTableView(const ProductsScreenDeps& deps, QWidget* parent) : QWidget(parent), _deps(deps) {
    setObjectName(QStringLiteral("ProductsTableView"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    _states = new QStackedWidget(this);
    column->addWidget(_states);

    // The formatter holds its own copy of the handle and reads the settings for each price, so a
    // changed currency format shows when the cells are next painted, without refilling the model.
    _model = new ProductTableModel(
        [settings = _deps.generalSettings](double price) { return formatCurrencyRead(settings.get(), price); }, this);
    _view = new QTableView(_states);
    _view->setObjectName(QStringLiteral("productsTableView"));
    _view->setModel(_model);
    _view->setItemDelegate(new ProductRowDelegate(this));
    _view->verticalHeader()->hide();
    _view->verticalHeader()->setDefaultSectionSize(kRowHeight);
    _view->setShowGrid(false);
    _view->setSelectionMode(QAbstractItemView::NoSelection);
    _view->setFocusPolicy(Qt::NoFocus);
    _view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    _view->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    _view->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    // Kept visible so that the viewport, and with it the column widths, does not jump when the
    // list grows past the window.
    _view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    _view->setMouseTracking(true);
    _view->setFrameShape(QFrame::NoFrame);
    QHeaderView* header = _view->horizontalHeader();
    // Users cannot drag the sections; the widths come from layoutColumns alone.
    header->setSectionResizeMode(QHeaderView::Fixed);
    header->setHighlightSections(false);
    header->setFixedHeight(40);
    // HexArgb keeps the transparency of the border colour, which plain name() would drop.
    header->setStyleSheet(QStringLiteral("QHeaderView::section { border: none; border-bottom: 1px solid %1; "
                                         "background: transparent; color: %2; font-size: 11px; font-weight: 800; "
                                         "letter-spacing: 1px; padding: 0 12px; }")
                              .arg(look::border(this).name(QColor::HexArgb), look::muted(this).name()));
    // The order of adding counts: the table is page 0 and the empty notice page 1, the numbers
    // setProducts uses.
    _states->addWidget(_view);

    auto* empty = new QWidget(_states);
    empty->setObjectName(QStringLiteral("productsEmpty"));
    auto* emptyColumn = new QVBoxLayout(empty);
    emptyColumn->addStretch();
    auto* icon = new QLabel(empty);
    icon->setPixmap(AppIcons::pixmap(QStringLiteral("inbox"), look::muted(this), 56, devicePixelRatioF()));
    icon->setAlignment(Qt::AlignCenter);
    emptyColumn->addWidget(icon);
    auto* text = new QLabel(QStringLiteral("No hay productos registrados"), empty);
    text->setObjectName(QStringLiteral("productsEmptyText"));
    text->setAlignment(Qt::AlignCenter);
    setAppTone(text, AppTone::muted);
    text->setStyleSheet(QStringLiteral("font-size: 15px;"));
    emptyColumn->addWidget(text);
    emptyColumn->addStretch();
    _states->addWidget(empty);

    _view->viewport()->installEventFilter(this);
    // The permissions are read while painting, so repainting the viewport is enough to swap icons
    // and locks when the session changes. qOverload picks the update() without arguments.
    connect(&_deps.auth.get(), &NotifierBase::changed, _view->viewport(), qOverload<>(&QWidget::update));
}

void ProductsTableView::setProducts(std::vector<ProductModel> products) {
    // Has to be read before the move below, after which the vector no longer tells whether there
    // were products.
    _states->setCurrentIndex(products.empty() ? 1 : 0);
    _model->setProducts(std::move(products));
}

// Both permissions are asked of the session on each call and not stored, so painting, tooltips and
// presses agree after a change of user.
bool ProductsTableView::mayEdit() const { return _deps.auth.get().state().can(QStringLiteral("productos.editar")); }
bool ProductsTableView::mayDelete() const { return _deps.auth.get().state().can(QStringLiteral("productos.eliminar")); }

// The row must exist. For an invalid index visualRect gives an empty rectangle, yet editIn still
// makes a 32 by 32 box out of it, so the result does not reveal the mistake.
QRect ProductsTableView::editRect(int row) const {
    return ProductRowDelegate::editIn(_view->visualRect(_model->index(row, ProductTableModel::actionsColumn)));
}
QRect ProductsTableView::deleteRect(int row) const {
    return ProductRowDelegate::deleteIn(_view->visualRect(_model->index(row, ProductTableModel::actionsColumn)));
}

// The row is checked again because the delegate's call arrives queued and the list may have become
// shorter since. The permission is checked here because a locked button is still clickable.
void ProductsTableView::pressEdit(int row) {
    if (row < 0 || row >= _model->rowCount()) return;
    if (!mayEdit()) return PermissionGate::showDenied(this);
    _showEditModal(_model->productAt(row));
}

void ProductsTableView::pressDelete(int row) {
    if (row < 0 || row >= _model->rowCount()) return;
    if (!mayDelete()) return PermissionGate::showDenied(this);
    _deleteProduct(_model->productAt(row));
}

bool ProductsTableView::eventFilter(QObject* watched, QEvent* event) {
    // The columns share the viewport's width, which settles after the table's.
    if (watched == _view->viewport() && event->type() == QEvent::Resize) layoutColumns();
    return QWidget::eventFilter(watched, event);
}

void ProductsTableView::layoutColumns() { layoutWeightedColumns(_view, kWeights, kMinimumWidth); }

// `product` refers into the model's list, which a later setProducts replaces. The callbacks
// therefore keep the id and the notifier handle, and look the product up when they run.
void ProductsTableView::_showEditModal(const ProductModel& product) {
    ProductsNotifier& products = _deps.products.get();
    ProductModalArgs args;
    // Leaves out the product's own id, so that keeping it does not count as a clash: with 3, 7 and
    // 9 stored, editing 7 passes 3 and 9.
    for (const ProductModel& other : products.state())
        if (other.id != product.id) args.idsInUse.push_back(other.id);
    args.producto = productFormMap(product);
    const qint64 id = product.id;
    args.onSave = [products = _deps.products, id](const QVariantMap& map) {
        ProductsNotifier& list = products.get();
        // Looked up at save time, so a favourite mark changed while the form was open is the one
        // considered. It stays null if the product has gone. The pointer is used up before
        // editProduct changes the list.
        const ProductModel* current = nullptr;
        for (const ProductModel& entry : list.state())
            if (entry.id == id) current = &entry;
        list.editProduct(productFromForm(map, id, current));
    };
    QPointer<ProductsTableView> self(this);
    // The delete works through the handle even if the table has gone; only the messages need the
    // table, so each of them tests `self`.
    args.onDelete = [self, products = _deps.products, id] {
        try {
            products.get().deleteProduct(id);
        } catch (const ProductInUseException& refused) {
            // A product in use is refused by exception; the reason is shown and the return skips
            // the message of success.
            if (self) self->_showProductInUseError(refused.message());
            return;
        }
        if (self) Toast::showMessage(self, QStringLiteral("Producto eliminado"), ToastKind::error);
    };
    showProductModal(this, _deps, std::move(args));
}

// Takes its own copy because the coroutine waits for an answer, and a reference into the model
// would dangle if the list were replaced meanwhile. The caller drops the task; a QCoro task starts
// at once and carries on without its owner.
QCoro::Task<void> ProductsTableView::_deleteProduct(ProductModel product) {
    QPointer<ProductsTableView> self(this);
    auto* dialog =
        new AppDialog({QStringLiteral("¿Eliminar producto?"),
                       QStringLiteral("Vas a eliminar \"%1\". Esta acción no se puede deshacer.").arg(product.name),
                       QStringLiteral("Eliminar"), QStringLiteral("Cancelar"),
                       AppIcons::icon(QStringLiteral("delete"), look::error(this)), look::error(this)});
    // The button is found by object name; if there is none, the dialog keeps its ordinary style.
    if (auto* confirm = dialog->findChild<QPushButton*>(QStringLiteral("appDialogConfirm")))
        confirm->setStyleSheet(
            QStringLiteral("QPushButton { background: %1; color: white; }").arg(look::error(this).name()));
    const std::optional<bool> answer = co_await AppDialog::present(this, dialog);
    // The table may have been destroyed during the wait, so `self` is tested before any member is
    // used. An empty answer also differs from true, so closing the dialog without choosing deletes
    // nothing.
    if (!self || answer != true) co_return;
    try {
        _deps.products.get().deleteProduct(product.id);
    } catch (const ProductInUseException& refused) {
        _showProductInUseError(refused.message());
        co_return;
    }
    Toast::showMessage(this, QStringLiteral("Producto eliminado"), ToastKind::error, 300);
}

void ProductsTableView::_showProductInUseError(const QString& message) {
    Toast::showMessage(this, message, ToastKind::error, 400, AppIcons::icon(QStringLiteral("info"), Qt::white));
}

// An optional field that is not set becomes an invalid QVariant, which keeps it apart from zero:
// no tax gives an empty "tax" and "noTax" false, a tax of 0.0 gives 0.0 and "noTax" true. The keys
// must match those productFromForm reads.
QVariantMap productFormMap(const ProductModel& product) {
    auto optional = [](const auto& value) { return value ? QVariant(*value) : QVariant(); };
    return {{QStringLiteral("id"), product.id},
            {QStringLiteral("name"), product.name},
            {QStringLiteral("description"), optional(product.description)},
            {QStringLiteral("categoryId"), optional(product.categoryId)},
            {QStringLiteral("barcode"), optional(product.barcode)},
            {QStringLiteral("cost"), optional(product.cost)},
            {QStringLiteral("price"), product.price},
            {QStringLiteral("stock"), product.stock},
            {QStringLiteral("tax"), optional(product.tax)},
            {QStringLiteral("isActive"), product.isActive},
            {QStringLiteral("noTax"), product.tax.has_value() && *product.tax == 0.0},
            {QStringLiteral("isFavorite"), product.isFavorite}};
}

// A missing or null entry takes a default: a map with just a name gives an active product with
// price, tax and stock 0. Optional fields are thus filled with empty text or zero rather than left
// unset, and "noTax" is not read, only the tax itself.
ProductModel productFromForm(const QVariantMap& map, qint64 id, const ProductModel* current) {
    // A key that is absent and one holding a null value count alike.
    auto has = [&map](const char* key) {
        const QVariant value = map.value(QLatin1String(key));
        return value.isValid() && !value.isNull();
    };
    ProductModel product;
    product.id = id;
    product.name = map.value(QStringLiteral("name")).toString();
    product.description = has("description") ? map.value(QStringLiteral("description")).toString() : QString();
    product.categoryId = has("categoryId") ? map.value(QStringLiteral("categoryId")).toLongLong() : 0;
    product.barcode = has("barcode") ? map.value(QStringLiteral("barcode")).toString() : QString();
    product.price = has("price") ? map.value(QStringLiteral("price")).toDouble() : 0.0;
    product.cost = has("cost") ? map.value(QStringLiteral("cost")).toDouble() : 0.0;
    product.tax = has("tax") ? map.value(QStringLiteral("tax")).toDouble() : 0.0;
    product.stock = has("stock") ? map.value(QStringLiteral("stock")).toLongLong() : 0;
    product.isActive = has("isActive") ? map.value(QStringLiteral("isActive")).toBool() : true;
    // The form's value wins, then the stored product's, then false. Without `current`, saving a
    // map that lacks the key would drop the favourite mark.
    product.isFavorite =
        has("isFavorite") ? map.value(QStringLiteral("isFavorite")).toBool() : (current ? current->isFavorite : false);
    return product;
}

#include "moc_products_table_view.cpp"
