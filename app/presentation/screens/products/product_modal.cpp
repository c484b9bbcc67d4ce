/*
 * Builds the side panel where a product is typed, checks the input and hands the resulting map to
 * the caller's save action. The field column turns an opening snapshot into widgets and reads them
 * back into the same input struct; the container validates that struct, applies the id and stock
 * rules, passes the key lock and only then saves. Return, the last field's submit and the lock's
 * callback all end in one save method, so the same checks apply to each. Deleting works the other
 * way round: the panel closes first and the caller's callback runs afterwards.
 */
#include "presentation/screens/products/product_modal.h"

#include "core/app_error.h"
#include "core/design/app_tone.h"
#include "core/providers/app_context.h"
#include "presentation/overlays/toast.h"
#include "presentation/providers/auth/auth_providers.h"
#include "presentation/providers/catalogue/catalogue_providers.h"
#include "presentation/providers/settings/general_settings_providers.h"
#include "presentation/screens/widgets/security/form_key_lock.h"
#include "presentation/utils/shell_colors.h"
#include "presentation/widgets/common/app_icons.h"
#include "presentation/widgets/common/permission_gate.h"
#include "presentation/widgets/common/side_sheet.h"
#include "presentation/widgets/forms/action_button.h"
#include "presentation/widgets/forms/product_text_field.h"
#include "presentation/widgets/tour/tour_target.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// Checked when an edit changes the stock, separately from the add or edit key that guards the save
// button.
constexpr const char* kAdjustStock = "inventario.ajustar";
constexpr const char* kAddProduct = "productos.agregar";
constexpr const char* kEditProduct = "productos.editar";
constexpr const char* kDeleteProduct = "productos.eliminar";

// The state may hold no settings, in which case value() gives a null pointer; that counts as
// inventory off.
bool inventoryEnabled(const GeneralSettingsNotifier& generalSettings) {
    const GeneralSettingsModel* settings = generalSettings.state().value();
    return settings && settings->enableInventory;
}

}  // namespace

// `save` runs on submit of whichever field ends the form: the stock field when it is shown,
// otherwise the cost field.
ProductModalFields::ProductModalFields(const ProductsScreenDeps& deps, const ProductModalArgs& args,
                                       std::function<void()> save, QWidget* parent)
    : QWidget(parent), _deps(deps), _opened(ProductModalState::opening(args.producto)) {
    setObjectName(QStringLiteral("ProductModalFields"));
    // Kept in the normalized form the field opens with, so a stored 12.0 becomes "12" and an
    // untouched field does not look like a stock change on save.
    _openingStock = _opened.stock;
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(14);

    auto* title =
        new QLabel(args.editing() ? QStringLiteral("Editar Producto") : QStringLiteral("Nuevo Producto"), this);
    title->setObjectName(QStringLiteral("productModalTitle"));
    title->setStyleSheet(QStringLiteral("font-size: 22px; font-weight: 700;"));
    column->addWidget(title);

    // Fields land in the column in the order of these calls. Price and cost are built by hand
    // instead because they share a row.
    auto field = [this, column](const QString& label, ProductTextFieldOptions options, const char* name) {
        auto* made = new ProductTextField(label, std::move(options), this);
        made->setObjectName(QLatin1String(name));
        column->addWidget(made);
        return made;
    };
    // Takes the address of the member, not its value: the next field does not exist yet when the
    // options are built. The ID field, for instance, names &_name before _name is set, and the
    // pointer is read only on submit.
    auto moveTo = [](ProductTextField** next) { return [next](const QString&) { (*next)->focusField(); }; };

    _automatic = new QCheckBox(QStringLiteral("Automático"));
    _automatic->setObjectName(QStringLiteral("productAutomaticId"));
    _automatic->setChecked(_opened.automaticId);
    ProductTextFieldOptions idOptions;
    idOptions.onlyNumbers = true;
    idOptions.decimals = 0;
    idOptions.trailing = _automatic;
    idOptions.onSubmitted = moveTo(&_name);
    _id = field(QStringLiteral("ID (opcional)"), idOptions, "productId");
    _id->setText(_opened.id);
    // A disabled field still hands its text to input(); validation ignores that text while the box
    // is checked.
    _id->setFieldEnabled(!_opened.automaticId);
    // Connected after the initial setChecked, so opening a product that has an id does not pull
    // the focus into the ID field.
    connect(_automatic, &QCheckBox::toggled, this, [this](bool automatic) {
        _id->setFieldEnabled(!automatic);
        if (!automatic) _id->focusField();
    });

    ProductTextFieldOptions nameOptions;
    nameOptions.onSubmitted = moveTo(&_description);
    _name = field(QStringLiteral("Nombre *"), nameOptions, "productName");
    _name->setText(_opened.name);
    TourTarget::mark(_name, QStringLiteral("productName"), [this] { return !_name->text().trimmed().isEmpty(); });

    ProductTextFieldOptions descriptionOptions;
    descriptionOptions.onlyText = true;
    descriptionOptions.onSubmitted = moveTo(&_barcode);
    _description = field(QStringLiteral("Descripción (opcional)"), descriptionOptions, "productDescription");
    _description->setText(_opened.description);

    ProductTextFieldOptions barcodeOptions;
    barcodeOptions.onlyNumbers = true;
    barcodeOptions.decimals = 0;
    barcodeOptions.onSubmitted = moveTo(&_price);
    _barcode = field(QStringLiteral("Código de barras (opcional)"), barcodeOptions, "productBarcode");
    _barcode->setText(_opened.barcode);

    auto* categoryLabel = new QLabel(QStringLiteral("Categoría (opcional)"), this);
    setAppTone(categoryLabel, AppTone::muted);
    categoryLabel->setStyleSheet(QStringLiteral("font-size: 13px; font-weight: 600;"));
    column->addWidget(categoryLabel);
    _category = new QComboBox(this);
    _category->setObjectName(QStringLiteral("productCategory"));
    _category->setMinimumHeight(44);
    _category->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    _category->setMinimumContentsLength(10);
    // A list under the field, as tall as its entries, rather than a popup
    // laid over the current entry with scroll arrows.
    _category->setStyleSheet(QStringLiteral("QComboBox { combobox-popup: 0; }"));
    column->addWidget(_category);
    // The stored category counts only when it still exists.
    const auto& categories = _deps.categories.get().state();
    // When the category is gone, _categoryId stays empty: the box shows no entry and a save writes
    // an empty "categoryId".
    if (_opened.categoryId && std::any_of(categories.begin(), categories.end(),
                                          [this](const CategoryModel& c) { return c.id == *_opened.categoryId; }))
        _categoryId = _opened.categoryId;
    fillCategories();
    // The choice lives in _categoryId rather than in the box, so it survives the clearing and
    // refilling that a changed list causes.
    connect(&_deps.categories.get(), &NotifierBase::changed, this, &ProductModalFields::fillCategories);
    // activated fires for a user's choice only, unlike currentIndexChanged, so selecting an entry
    // from code never overwrites _categoryId.
    connect(_category, &QComboBox::activated, this,
            [this](int index) { _categoryId = _category->itemData(index).toLongLong(); });

    auto* amounts = new QWidget(this);
    auto* row = new QHBoxLayout(amounts);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    ProductTextFieldOptions priceOptions;
    priceOptions.onlyNumbers = true;
    priceOptions.onSubmitted = moveTo(&_cost);
    _price = new ProductTextField(QStringLiteral("Precio venta *"), priceOptions, amounts);
    _price->setObjectName(QStringLiteral("productPrice"));
    _price->setText(_opened.price);
    TourTarget::mark(_price, QStringLiteral("productPrice"), [this] {
        QString price = _price->text();
        return price.remove(QLatin1Char(',')).toDouble() > 0;
    });
    ProductTextFieldOptions costOptions;
    costOptions.onlyNumbers = true;
    // Asks at submit time, since the inventory setting can change while the panel is open and show
    // or hide the stock field.
    costOptions.onSubmitted = [this, save](const QString&) {
        if (stockShown())
            _stock->focusField();
        else
            save();
    };
    _cost = new ProductTextField(QStringLiteral("Precio costo"), costOptions, amounts);
    _cost->setObjectName(QStringLiteral("productCost"));
    _cost->setText(_opened.cost);
    row->addWidget(_price, 1);
    row->addWidget(_cost, 1);
    column->addWidget(amounts);

    ProductTextFieldOptions stockOptions;
    stockOptions.onlyNumbers = true;
    stockOptions.decimals = 0;
    stockOptions.isLastField = true;
    stockOptions.onSubmitted = [save](const QString&) { save(); };
    _stock = field(QStringLiteral("Stock actual"), stockOptions, "productStock");
    _stock->setText(_opened.stock);
    // Applied once by hand, because the connection below reports only later changes.
    followInventory();
    connect(&_deps.generalSettings.get(), &NotifierBase::changed, this, &ProductModalFields::followInventory);

    _favorite = new QCheckBox(QStringLiteral("Agregar a pantalla de venta"), this);
    _favorite->setObjectName(QStringLiteral("productFavorite"));
    _favorite->setChecked(_opened.isFavorite);
    column->addWidget(_favorite);
    _active = new QCheckBox(QStringLiteral("Producto activo"), this);
    _active->setObjectName(QStringLiteral("productActive"));
    _active->setChecked(_opened.isActive);
    column->addWidget(_active);
    column->addStretch();
}

// Rebuilds the entries with their ids as item data and reselects the chosen one. Signals are
// blocked so that the temporary clear and index changes reach no listener.
void ProductModalFields::fillCategories() {
    const QSignalBlocker quiet(_category);
    _category->clear();
    for (const CategoryModel& category : _deps.categories.get().state()) {
        _category->addItem(category.name, category.id);
        if (_categoryId == category.id) _category->setCurrentIndex(_category->count() - 1);
    }
    // A combo box selects its first entry when filled from empty. Without this, the first category
    // would look chosen although nothing is stored.
    if (!_categoryId) _category->setCurrentIndex(-1);
}

void ProductModalFields::followInventory() { _stock->setVisible(inventoryEnabled(_deps.generalSettings.get())); }

// isHidden reports the field's own flag. isVisible would also be false while a parent is not on
// screen yet, and the stock would then be left out.
bool ProductModalFields::stockShown() const { return !_stock->isHidden(); }

// Starts from the opening snapshot so that values without a widget pass through: a product opened
// with noTax false and tax "16" leaves with both unchanged.
ProductFormInput ProductModalFields::input() const {
    ProductFormInput input = _opened;
    input.id = _id->text();
    input.automaticId = _automatic->isChecked();
    input.name = _name->text();
    input.description = _description->text();
    input.barcode = _barcode->text();
    input.price = _price->text();
    input.cost = _cost->text();
    // Without inventory control the stock leaves as it came.
    if (stockShown()) input.stock = _stock->text();
    input.categoryId = _categoryId;
    input.isFavorite = _favorite->isChecked();
    input.isActive = _active->isChecked();
    return input;
}

// Sets all four texts every time, so an empty one replaces the message of an earlier attempt.
void ProductModalFields::showErrors(const ProductFormErrors& errors) {
    _id->setErrorText(errors.id);
    _name->setErrorText(errors.name);
    _price->setErrorText(errors.price);
    _stock->setErrorText(errors.stock);
}

// The panel accepts focus itself so that it can receive Return when no field has the focus.
ProductModalContainer::ProductModalContainer(const ProductsScreenDeps& deps, ProductModalArgs args, QWidget* parent)
    : QWidget(parent), _deps(deps), _args(std::move(args)) {
    setObjectName(QStringLiteral("ProductModalContainer"));
    setFocusPolicy(Qt::StrongFocus);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 24, 24, 24);
    column->setSpacing(16);

    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    // Uses the members, since the `args` parameter has been moved from. The callback reads _lock,
    // which is set further down; that works because saving starts only from later user input.
    _fields = new ProductModalFields(
        _deps, _args, [this] { _saveProduct(); }, scroll);
    scroll->setWidget(_fields);
    column->addWidget(scroll, 1);

    auto* actions = new QWidget(this);
    auto* row = new QHBoxLayout(actions);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    // The button's own action is empty. FormKeyLock below receives both the button and the save
    // callback, so a direct action here would go around the key.
    auto* save = new ActionButton(
        _args.editing() ? QStringLiteral("Guardar") : QStringLiteral("Agregar"), QStringLiteral("check"),
        look::primary(this), 56, 18, [] {}, actions);
    save->setObjectName(QStringLiteral("productSave"));
    // The form asks the key itself: the production screens open it too.
    _lock = new FormKeyLock(save, _deps.security, QString::fromLatin1(_args.editing() ? kEditProduct : kAddProduct),
                            [this] { _saveProduct(); });
    TourTarget::mark(save, QStringLiteral("productSave"));
    row->addWidget(save, 1);
    // A product that is only prefilled has no id and gets no delete button, even if a callback was
    // given.
    if (_args.editing() && _args.onDelete) {
        auto* remove = new ActionButton(
            QStringLiteral("Eliminar"), QStringLiteral("delete"), look::error(this), 56, 18, [] {}, actions);
        remove->setObjectName(QStringLiteral("productDelete"));
        // As the list's own delete button: the edit key alone does not delete.
        new PermissionGate(
            remove, _deps.auth.get(), QString::fromLatin1(kDeleteProduct), [this] { deleteProduct(); },
            PermissionGate::Look::padlock);
        row->addWidget(remove, 1);
    }
    column->addWidget(actions);
}

// Saves on the main Return key only. Auto-repeat is left out so that a held key does not start
// save after save; Shift+Return and the keypad go to the base class.
void ProductModalContainer::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return && !event->isAutoRepeat() && !(event->modifiers() & Qt::ShiftModifier) &&
        !(event->modifiers() & Qt::KeypadModifier)) {
        _saveProduct();
        return;
    }
    QWidget::keyPressEvent(event);
}

// The order is validation, id clash, stock right, key lock, then the save. Every early return
// leaves the panel open with the typed values in place.
void ProductModalContainer::_saveProduct() {
    // Stops a second save if the action processes events and another Return arrives meanwhile. The
    // flag stays set after success, so a closing panel cannot save again.
    if (_saving) return;
    const ProductFormInput input = _fields->input();
    ProductFormErrors errors;
    std::optional<QVariantMap> map = ProductModalState::validateAndBuildProduct(input, errors);
    if (!map) {
        _fields->showErrors(errors);
        return;
    }
    // Empty for an automatic or blank id, which needs no clash check here.
    const QVariant id = map->value(QStringLiteral("id"));
    if (!input.automaticId && id.isValid() && !id.isNull()) {
        const qint64 typed = id.toLongLong();
        // An edit may keep its own id.
        const QVariant own = _args.producto ? _args.producto->value(QStringLiteral("id")) : QVariant();
        // With ids 5 and 7 in use, editing product 7 may keep 7, but typing 5 is refused.
        const bool ownId = own.isValid() && !own.isNull() && own.toLongLong() == typed;
        if (std::find(_args.idsInUse.begin(), _args.idsInUse.end(), typed) != _args.idsInUse.end() && !ownId) {
            errors.id = QString::fromUtf8(ProductModalState::kIdTaken);
            _fields->showErrors(errors);
            return;
        }
    }
    // Changing an existing product's stock is a stock adjustment.
    if (_args.editing() && _fields->stockShown() && input.stock.trimmed() != _fields->openingStock() &&
        !_deps.auth.get().state().can(QString::fromLatin1(kAdjustStock))) {
        // Compared as text: 12 left as 12 needs no extra right, 12 changed to 15 does. The first
        // stock of a new product is not an adjustment.
        errors.stock = QString::fromUtf8(PermissionGate::kDeniedMessage);
        _fields->showErrors(errors);
        return;
    }
    // Every check has passed, so this removes old messages before the lock may ask for the key.
    _fields->showErrors(errors);
    // This attempt ends here. The callback given to the lock enters the method from the top, so
    // the fields are read and checked again.
    if (!_lock->open()) return _lock->ask();

    _saving = true;
    // The action is the caller's code and may destroy this panel. The pointer turns null then, and
    // both paths test it before touching a member.
    QPointer<ProductModalContainer> self(this);
    try {
        if (_args.onSave) _args.onSave(*map);
    } catch (const std::exception& failure) {
        if (!self) return;
        _saving = false;
        Toast::showMessage(this, QStringLiteral("Error al guardar el producto: ") + exceptionMessage(failure),
                           ToastKind::error, 400);
        return;
    }
    if (!self) return;
    // Raised before the close because the toast takes this panel as its context.
    Toast::showMessage(this,
                       _args.editing() ? QStringLiteral("Producto actualizado correctamente")
                                       : QStringLiteral("Producto creado exitosamente"),
                       ToastKind::success, 400, AppIcons::icon(QStringLiteral("check_circle"), Qt::white));
    SideSheet::close(this);
}

// The callback is copied to a local first, so running it does not depend on this object once
// closing has begun.
void ProductModalContainer::deleteProduct() {
    std::function<void()> onDelete = _args.onDelete;
    SideSheet::close(this);
    if (onDelete) onDelete();
}

void showProductModal(QWidget* context, const ProductsScreenDeps& deps, ProductModalArgs args) {
    auto* panel = new ProductModalContainer(deps, std::move(args));
    SideSheetOptions options;
    options.width = SideSheetOptions::responsive(480, 550, 0.9);
    options.barrierOpacity = 0.5;
    options.slide = std::chrono::milliseconds(350);
    // Focus goes to the panel rather than to a field, so Return reaches keyPressEvent right away;
    // it is skipped when the sheet did not open.
    if (SideSheet::open(context, panel, options)) panel->setFocus(Qt::OtherFocusReason);
}

#include "moc_product_modal.cpp"
