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

ProductsScreen::ProductsScreen(AppContext& providers, QWidget* parent) : QWidget(parent), _providers(providers) {
    setObjectName(QStringLiteral("ProductsScreen"));
    AuthNotifier& session = _providers.read(authProvider);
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
    connect(_search, &QLineEdit::textChanged, this, [this](const QString& text) {
        _searchText = text;
        showList();
    });
    column->addWidget(_search);

    _table = new ProductsTableView(_providers);
    column->addWidget(new AppCard(_table, this), 1);

    connect(&_providers.read(productsProvider), &NotifierBase::changed, this, &ProductsScreen::showList);
    connect(&session, &NotifierBase::changed, this, &ProductsScreen::followSession);
    followSession();
    showList();
}

void ProductsScreen::showList() {
    ProductsNotifier& products = _providers.read(productsProvider);
    _table->setProducts(_searchText.isEmpty() ? products.state() : products.search(_searchText));
}

void ProductsScreen::followSession() {
    _categories->setVisible(_providers.read(authProvider).state().can(QStringLiteral("categorias.crear")));
}

void ProductsScreen::openNewProduct() {
    ProductsNotifier& products = _providers.read(productsProvider);
    ProductModalArgs args;
    for (const ProductModel& product : products.state()) args.idsInUse.push_back(product.id);
    AppContext* providers = &_providers;
    args.onSave = [providers](const QVariantMap& map) {
        ProductsNotifier& list = providers->read(productsProvider);
        const QVariant id = map.value(QStringLiteral("id"));
        const qint64 chosen = id.isValid() && !id.isNull() ? id.toLongLong() : list.getNextId();
        list.addProduct(productFromForm(map, chosen));
    };
    showProductModal(this, _providers, std::move(args));
}

void ProductsScreen::openCategories() {
    if (!_providers.read(authProvider).state().can(QStringLiteral("categorias.crear"))) return _showAccessDenied();
    AppContext* providers = &_providers;
    showCategoryModal(this, _providers, [providers](const QVariantMap& map) {
        const QVariant id = map.value(QStringLiteral("id"));
        providers->read(categoriesProvider)
            .addCategory({id.isValid() ? id.toLongLong() : 0, map.value(QStringLiteral("name")).toString(),
                          map.value(QStringLiteral("description")).toString()});
    });
}

void ProductsScreen::_showAccessDenied() { PermissionGate::showDenied(this); }

#include "moc_products_screen.cpp"
