/*
 * Shows the product list with a search field and opens the panels for new products and categories.
 * Typing and changes of the product list both lead to one refresh that filters by the remembered
 * search text, while a session change only updates the categories button. The panels receive save
 * actions that write to the shared notifiers, and a product added there comes back to the table
 * through the notifier's change signal.
 */
#include "presentation/screens/products/products_screen.h"

#include "core/providers/app_context.h"
#include "presentation/providers/auth/auth_providers.h"
#include "presentation/providers/catalogue/catalogue_providers.h"
#include "presentation/screens/products/categories_panel.h"
#include "presentation/screens/products/product_modal.h"
#include "presentation/screens/products/products_table_view.h"
#include "presentation/utils/shell_colors.h"
#include "presentation/widgets/common/app_button.h"
#include "presentation/widgets/common/app_card.h"
#include "presentation/widgets/common/app_icons.h"
#include "presentation/widgets/common/permission_gate.h"
#include "presentation/widgets/tour/tour_target.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

ProductsScreen::ProductsScreen(ProductsScreenDeps deps, QWidget* parent) : QWidget(parent), _deps(std::move(deps)) {
    setObjectName(QStringLiteral("ProductsScreen"));
    // Read from the member, because the `deps` parameter has been moved from.
    AuthNotifier& session = _deps.auth.get();
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(28, 24, 28, 24);
    column->setSpacing(20);

    auto* header = new QWidget(this);
    auto* line = new QHBoxLayout(header);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(12);
    auto* title = new QLabel(QStringLiteral("Productos"), header);
    title->setObjectName(QStringLiteral("productsTitle"));
    title->setStyleSheet(QStringLiteral("font-size: 26px; font-weight: 700;"));
    line->addWidget(title);
    line->addStretch();
    _categories = new AppButton(
        QStringLiteral("Categorías"), [this] { openCategories(); }, AppButtonVariant::secondary,
        AppIcons::icon(QStringLiteral("category"), look::primary(this)), header);
    _categories->setObjectName(QStringLiteral("productsCategories"));
    _categories->setMinimumWidth(150);
    line->addWidget(_categories);
    // The action is empty on purpose: the PermissionGate below gets the button together with
    // openNewProduct, so opening depends on the right.
    auto* add = new AppButton(
        QStringLiteral("Nuevo Producto"), [] {}, AppButtonVariant::primary,
        AppIcons::icon(QStringLiteral("add"), look::onPrimary(this)), header);
    add->setObjectName(QStringLiteral("newProduct"));
    TourTarget::mark(add, QStringLiteral("newProduct"));
    add->setMinimumWidth(180);
    new PermissionGate(
        add, session, QStringLiteral("productos.agregar"), [this] { openNewProduct(); }, PermissionGate::Look::padlock);
    line->addWidget(add);
    column->addWidget(header);

    _search = new QLineEdit(this);
    _search->setObjectName(QStringLiteral("productsSearch"));
    _search->setPlaceholderText(QStringLiteral("Buscar por nombre, código o categoría..."));
    _search->addAction(AppIcons::icon(QStringLiteral("search"), look::muted(this)), QLineEdit::LeadingPosition);
    _search->setMinimumHeight(46);
    _search->setStyleSheet(QStringLiteral("QLineEdit { border: 1px solid %1; border-radius: 12px; padding: 0 10px; "
                                          "font-size: 15px; }")
                               .arg(look::border(this).name(QColor::HexArgb)));
    // The text is stored so that a later change of the product list can be filtered the same way.
    connect(_search, &QLineEdit::textChanged, this, [this](const QString& text) {
        _searchText = text;
        showList();
    });
    column->addWidget(_search);

    _table = new ProductsTableView(_deps);
    column->addWidget(new AppCard(_table, this), 1);

    // Connected once the table exists, since showList writes to it.
    connect(&_deps.products.get(), &NotifierBase::changed, this, &ProductsScreen::showList);
    connect(&session, &NotifierBase::changed, this, &ProductsScreen::followSession);
    // The signals report only later changes, so both states are applied once by hand.
    followSession();
    showList();
}

// Replaces the table's whole list each time. Only a truly empty text shows everything; a single
// space already counts as a search.
void ProductsScreen::showList() {
    ProductsNotifier& products = _deps.products.get();
    _table->setProducts(_searchText.isEmpty() ? products.state() : products.search(_searchText));
}

void ProductsScreen::followSession() {
    _categories->setVisible(_deps.auth.get().state().can(QStringLiteral("categorias.crear")));
}

// Leaves `producto` and `onDelete` unset, so the form opens empty and without a delete button. The
// ids in use are a snapshot taken now.
void ProductsScreen::openNewProduct() {
    ProductsNotifier& products = _deps.products.get();
    ProductModalArgs args;
    for (const ProductModel& product : products.state()) args.idsInUse.push_back(product.id);
    // Captures the products dependency by copy and not the screen, so the action does not rely on
    // this widget. A failure thrown here reaches the form, which shows it and stays open.
    args.onSave = [products = _deps.products](const QVariantMap& map) {
        ProductsNotifier& list = products.get();
        const QVariant id = map.value(QStringLiteral("id"));
        // An automatic id is asked for at save time, not on opening, so products added in the
        // meantime are taken into account.
        const qint64 chosen = id.isValid() && !id.isNull() ? id.toLongLong() : list.getNextId();
        list.addProduct(productFromForm(map, chosen));
    };
    showProductModal(this, _deps, std::move(args));
}

void ProductsScreen::openCategories() {
    // The button is hidden without this right, but the right is tested again at the moment of
    // opening.
    if (!_deps.auth.get().state().can(QStringLiteral("categorias.crear"))) return _showAccessDenied();
    showCategoryModal(this, _deps, [categories = _deps.categories](const QVariantMap& map) {
        const QVariant id = map.value(QStringLiteral("id"));
        // A map without "id" passes 0 as the category's id, and a missing description becomes an
        // empty text.
        categories.get().addCategory({id.isValid() ? id.toLongLong() : 0, map.value(QStringLiteral("name")).toString(),
                                      map.value(QStringLiteral("description")).toString()});
    });
}

void ProductsScreen::_showAccessDenied() { PermissionGate::showDenied(this); }

#include "moc_products_screen.cpp"
