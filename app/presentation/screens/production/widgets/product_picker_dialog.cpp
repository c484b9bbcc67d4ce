/*
 * Builds a dialog that lists catalogue products and hands one back to the coroutine that opened
 * it. Typing and catalogue changes both lead to the same full rebuild of the list, and a click
 * either answers with the row's product or opens the product form. Both ways end in choose, which
 * fills the answer shared with the coroutine and then closes the dialog's layer. The header's
 * close button dismisses the layer without writing an answer.
 */
#include "presentation/screens/production/widgets/product_picker_dialog.h"

#include "presentation/overlays/dialog_host.h"
#include "presentation/providers/catalogue/catalogue_providers.h"
#include "presentation/screens/production/widgets/production_dialog_header.h"
#include "presentation/screens/production/widgets/production_dialog_rules.h"
#include "presentation/screens/products/product_modal.h"
#include "presentation/screens/products/products_table_view.h"
#include "presentation/utils/shell_colors.h"
#include "presentation/widgets/common/app_icons.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

using namespace production_dialogs;

namespace {
constexpr int kProductIdRole = Qt::UserRole;
// Set only on the create row; on a product row it reads as an invalid variant, whose toBool is
// false.
constexpr int kCreateRole = Qt::UserRole + 1;
}  // namespace

ProductPickerDialog::ProductPickerDialog(const ProductionScreenDeps& deps, QSet<qint64> excludeIds,
                                         std::shared_ptr<std::optional<ProductModel>> answer, QWidget* parent)
    : SurfacePanel(16, parent), _deps(deps), _excludeIds(std::move(excludeIds)), _answer(std::move(answer)) {
    setObjectName(QStringLiteral("productPickerDialog"));
    setFixedWidth(440);
    setMaximumHeight(560);
    setMinimumHeight(420);
    setShadow(Shadow::elevated);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(20, 16, 20, 16);
    column->setSpacing(12);

    auto* title = new QLabel(QStringLiteral("Seleccionar producto"), this);
    auto* subtitle = new QLabel(QStringLiteral("Elegí un producto del catálogo para esta masa"), this);
    subtitle->setWordWrap(true);
    column->addLayout(productionDialogHeader(this, QStringLiteral("inventory_2"), title, subtitle,
                                             QStringLiteral("productPickerClose")));

    _search = new QLineEdit(this);
    _search->setObjectName(QStringLiteral("productPickerSearch"));
    _search->setPlaceholderText(QStringLiteral("Buscar por nombre o #ID..."));
    _search->setMinimumHeight(44);
    _search->addAction(AppIcons::icon(QStringLiteral("search"), look::muted(this)), QLineEdit::LeadingPosition);
    column->addWidget(_search);

    _list = new QListWidget(this);
    _list->setObjectName(QStringLiteral("productPickerList"));
    _list->setFrameShape(QFrame::NoFrame);
    _list->setUniformItemSizes(true);
    column->addWidget(_list, 1);

    connect(_search, &QLineEdit::textChanged, this, [this] { rebuild(); });
    // A row holds only the id, so the product is looked up in the current catalogue; an id no
    // longer there does nothing.
    connect(_list, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        if (item->data(kCreateRole).toBool()) return createProduct();
        const qint64 id = item->data(kProductIdRole).toLongLong();
        for (const ProductModel& product : _deps.products.get().state())
            if (product.id == id) return choose(product);
    });
    // The list follows the catalogue while the picker is open.
    connect(&_deps.products.get(), &NotifierBase::changed, this, [this] { rebuild(); });
    rebuild();
    setFocusProxy(_search);
    // Waits for the event loop, as the dialog is not shown yet during construction; with the field
    // as context, the call is dropped if the field is deleted first.
    QTimer::singleShot(0, _search, [search = _search] { search->setFocus(Qt::OtherFocusReason); });
}

void ProductPickerDialog::rebuild() {
    _list->clear();
    const std::vector<ProductModel> matches = pickerMatches(_deps.products.get().state(), _search->text(), _excludeIds);
    for (const ProductModel& product : matches) {
        // Both texts go in through one arg call, so a "%2" inside a product name stays as it is.
        // The name is cut at 300 pixels to leave room for the icon and the id.
        auto* item = new QListWidgetItem(
            AppIcons::icon(QStringLiteral("bakery_dining"), look::primary(this)),
            QStringLiteral("%1    #%2")
                .arg(fontMetrics().elidedText(product.name, Qt::ElideRight, 300), QString::number(product.id)),
            _list);
        item->setData(kProductIdRole, product.id);
        item->setToolTip(product.name);
        item->setSizeHint(QSize(0, 44));
    }
    // The create row is only ever alone in the list, so its height of 48 does not clash with the
    // 44 of product rows under uniform item sizes.
    if (matches.empty()) {
        auto* item = new QListWidgetItem(AppIcons::icon(QStringLiteral("add_circle"), look::primary(this)),
                                         pickerCreateText(_search->text()), _list);
        item->setData(kCreateRole, true);
        item->setForeground(look::primary(this));
        item->setSizeHint(QSize(0, 48));
    }
}

// Stores a copy in the shared answer before closing the layer, so the answer is complete by the
// time the dialog goes away.
void ProductPickerDialog::choose(const ProductModel& product) {
    *_answer = product;
    if (auto* layer = DialogLayer::of(this)) layer->close(true);
}

void ProductPickerDialog::createProduct() {
    ProductsNotifier& catalogue = _deps.products.get();
    ProductModalArgs args;
    for (const ProductModel& product : catalogue.state()) args.idsInUse.push_back(product.id);
    const QString name = _search->text().trimmed();
    if (!name.isEmpty()) args.producto = QVariantMap{{QStringLiteral("name"), name}};
    // The save callback holds a guarded pointer and its own copy of the catalogue reference, so it
    // does not depend on the picker still being there.
    QPointer<ProductPickerDialog> self(this);
    args.onSave = [self, products = _deps.products](const QVariantMap& map) {
        ProductsNotifier& list = products.get();
        const QVariant id = map.value(QStringLiteral("id"));
        // An id given by the form is used; a missing or null one is replaced by getNextId.
        const ProductModel product =
            productFromForm(map, id.isValid() && !id.isNull() ? id.toLongLong() : list.getNextId());
        // A failure reaches the form, which stays open with what was typed.
        list.addProduct(product);
        // Once the form has closed itself.
        QTimer::singleShot(0, [self, product] {
            if (self) self->choose(product);
        });
    };
    showProductModal(this, _deps.catalogue, std::move(args));
}

QCoro::Task<std::optional<ProductModel>> showProductPickerDialog(QWidget* context, ProductionScreenDeps deps,
                                                                 QSet<qint64> excludeIds) {
    // The lambda borrows the parameters, which live in the coroutine frame until the awaited task
    // ends. It moves the ids out, so it can build only one dialog.
    QCoro::Task<std::optional<ProductModel>> shown = DialogHost::askThrough<ProductModel>(
        context, [&deps, &excludeIds](const std::shared_ptr<std::optional<ProductModel>>& answer) {
            return new ProductPickerDialog(deps, std::move(excludeIds), answer);
        });
    co_return co_await std::move(shown);
}

#include "moc_product_picker_dialog.cpp"
