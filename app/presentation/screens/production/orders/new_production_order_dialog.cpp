/*
 * Runs the modal form that composes or corrects a production order, stores it and prints its
 * ticket. The chosen mass type and _lines are the working state: each change to them ends in
 * rebuild(), which redraws the form from them and from the active calibration, while calculation()
 * derives the recommended figure on demand. Searching fills a floating list, and choosing a row
 * asks for a quantity or a breakdown before a line is added. Questions and printing are
 * coroutines, so the panel may be gone when they resume; a QPointer is checked before the panel is
 * touched again.
 */
#include "presentation/screens/production/orders/new_production_order_dialog.h"

#include "core/app_error.h"
#include "core/design/app_tone.h"
#include "core/log_sink.h"
#include "domain/production/production_numbers.h"
#include "presentation/overlays/dialog_host.h"
#include "presentation/overlays/toast.h"
#include "presentation/providers/auth/auth_providers.h"
#include "presentation/providers/catalogue/catalogue_providers.h"
#include "presentation/providers/production/production_providers.h"
#include "presentation/providers/settings/print_settings_providers.h"
#include "presentation/screens/production/widgets/production_dialog_header.h"
#include "presentation/screens/production/widgets/production_dialog_rules.h"
#include "presentation/screens/production/widgets/production_quantity_dialog.h"
#include "presentation/screens/production/widgets/production_sub_product_breakdown_dialog.h"
#include "presentation/screens/products/product_modal.h"
#include "presentation/screens/products/products_table_view.h"
#include "presentation/screens/settings/printing/helpers/print_outputs.h"
#include "presentation/utils/shell_colors.h"
#include "presentation/widgets/common/app_button.h"
#include "presentation/widgets/common/app_dialog.h"
#include "presentation/widgets/common/app_icons.h"
#include "presentation/widgets/common/busy_indicator.h"

#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QScrollArea>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

using namespace production_orders;

namespace {

constexpr int kResultsGap = 6;
// Beyond this height the list scrolls. Five results already reach it: 4 + 5 × 52 = 264, cut to
// 260.
constexpr int kResultsMaxHeight = 260;
// Marks a line's row with its product id. eventFilter() reads it to tell rows from the search
// field and to know which line to edit.
constexpr const char* kLineProperty = "productionLineProductId";

QLabel* sectionLabel(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    setAppTone(label, AppTone::muted);
    label->setStyleSheet(QStringLiteral("font-size: 11px; font-weight: 700; letter-spacing: 1px;"));
    return label;
}

}  // namespace

// Creates the widgets once; later calls to rebuild() show, hide and refill them. The first
// rebuild() has to wait until the end, because it uses the notice, the form, the results list and
// the register button without null checks.
NewProductionOrderDialog::NewProductionOrderDialog(const ProductionScreenDeps& deps,
                                                   std::optional<ProductionOrderWithItems> editing, QWidget* parent)
    : SurfacePanel(16, parent), _deps(deps), _editing(std::move(editing)) {
    setObjectName(QStringLiteral("newProductionOrderDialog"));
    setMaximumSize(560, 720);
    setMinimumWidth(480);
    setShadow(Shadow::elevated);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(20, 16, 20, 16);
    column->setSpacing(12);

    const bool editingOrder = _editing.has_value();
    auto* title =
        new QLabel(editingOrder ? QStringLiteral("Editar producción") : QStringLiteral("Nueva producción"), this);
    title->setObjectName(QStringLiteral("newProductionTitle"));
    auto* subtitle = new QLabel(editingOrder ? QStringLiteral("Corrija los productos y guarde los cambios")
                                             : QStringLiteral("Elegí la masa y agregá los productos del pedido"),
                                this);
    subtitle->setWordWrap(true);
    column->addLayout(productionDialogHeader(this, QStringLiteral("bakery_dining"), title, subtitle,
                                             QStringLiteral("newProductionClose")));

    _busy = new BusyIndicator(36, this);
    _busy->setObjectName(QStringLiteral("newProductionBusy"));
    column->addWidget(_busy, 0, Qt::AlignCenter);
    _notice = new QLabel(this);
    _notice->setObjectName(QStringLiteral("newProductionNotice"));
    _notice->setWordWrap(true);
    _notice->setAlignment(Qt::AlignCenter);
    _notice->setMinimumHeight(80);
    column->addWidget(_notice);

    _form = new QWidget(this);
    auto* form = new QVBoxLayout(_form);
    form->setContentsMargins(0, 0, 0, 0);
    form->setSpacing(8);
    form->addWidget(sectionLabel(QStringLiteral("TIPO DE MASA"), _form));
    _massType = new QComboBox(_form);
    _massType->setObjectName(QStringLiteral("newProductionMassType"));
    _massType->setPlaceholderText(QStringLiteral("Seleccionar..."));
    _massType->setMinimumHeight(44);
    form->addWidget(_massType);
    // Activated, not changed: choosing the same mass type again starts over too.
    connect(_massType, &QComboBox::activated, this,
            [this](int index) { chooseMassType(_massType->itemData(index).toString()); });

    // Stays hidden until a mass type is chosen, since both the search and the coefficients depend
    // on it.
    _details = new QWidget(_form);
    auto* details = new QVBoxLayout(_details);
    details->setContentsMargins(0, 8, 0, 0);
    details->setSpacing(8);
    details->addWidget(sectionLabel(QStringLiteral("AGREGAR PRODUCTOS"), _details));
    _search = new QLineEdit(_details);
    _search->setObjectName(QStringLiteral("newProductionSearch"));
    _search->setPlaceholderText(QStringLiteral("Buscar producto por nombre o #ID..."));
    _search->setMinimumHeight(44);
    _search->addAction(AppIcons::icon(QStringLiteral("search"), look::muted(this)), QLineEdit::LeadingPosition);
    // Lets eventFilter() take the arrows and Enter before the field handles them, so the list can
    // be driven while typing.
    _search->installEventFilter(this);
    details->addWidget(_search);
    // Also runs when code clears the field. The old highlight means nothing among new results, so
    // it returns to the first row; an empty text makes refreshResults() close the list.
    connect(_search, &QLineEdit::textChanged, this, [this] {
        _highlight = 0;
        refreshResults();
    });
    details->addWidget(sectionLabel(QStringLiteral("PRODUCTOS AGREGADOS"), _details));
    auto* scroll = new QScrollArea(_details);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setMinimumHeight(160);
    auto* rows = new QWidget(scroll);
    _lineRows = new QVBoxLayout(rows);
    _lineRows->setContentsMargins(0, 0, 0, 0);
    _lineRows->setSpacing(6);
    scroll->setWidget(rows);
    details->addWidget(scroll, 1);

    auto* card = new SurfacePanel(12, _details);
    card->setFill([this](const AppTheme&) { return look::withOpacity(look::primary(this), 0.08); });
    auto* cardRow = new QHBoxLayout(card);
    cardRow->setContentsMargins(16, 12, 16, 12);
    auto* cardLabel = new QLabel(QStringLiteral("Masa recomendada"), card);
    cardLabel->setStyleSheet(QStringLiteral("font-weight: 600;"));
    _recommended = new QLabel(card);
    _recommended->setObjectName(QStringLiteral("newProductionRecommended"));
    _recommended->setStyleSheet(
        QStringLiteral("font-size: 22px; font-weight: 800; color: %1;").arg(look::primary(this).name()));
    cardRow->addWidget(cardLabel, 1);
    cardRow->addWidget(_recommended);
    details->addWidget(card);
    form->addWidget(_details, 1);
    column->addWidget(_form, 1);

    auto* actions = new QHBoxLayout;
    actions->setSpacing(10);
    auto* cancel = new AppButton(
        QStringLiteral("Cancelar"), [this] { leave(); }, AppButtonVariant::secondary, {}, this);
    cancel->setObjectName(QStringLiteral("newProductionCancel"));
    _register = new AppButton(
        editingOrder ? QStringLiteral("Guardar cambios") : QStringLiteral("Registrar producción"),
        [this] { registerOrder(); }, AppButtonVariant::primary,
        AppIcons::icon(QStringLiteral("check"), look::onPrimary(this)), this);
    _register->setObjectName(QStringLiteral("newProductionRegister"));
    actions->addWidget(cancel, 1);
    actions->addWidget(_register, 2);
    column->addLayout(actions);

    // A child of the panel outside its layout, so it floats over the form without pushing it down;
    // placeResults() gives it its geometry.
    _results = new QListWidget(this);
    _results->setObjectName(QStringLiteral("newProductionResults"));
    _results->setUniformItemSizes(false);
    // Without focus of its own the list leaves the keyboard with the search field, and typing goes
    // on while it is open.
    _results->setFocusPolicy(Qt::NoFocus);
    _results->setStyleSheet(QStringLiteral("QListWidget { border: 1px solid %1; border-radius: 10px; background: %2; }")
                                .arg(look::border(this).name(QColor::HexArgb), look::surface(this).name()));
    // Needed explicitly: a child that was not hidden would appear together with the panel.
    _results->hide();
    // A click moves the highlight first, so mouse and Enter share one path through
    // chooseHighlighted().
    connect(_results, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        _highlight = _results->row(item);
        chooseHighlighted();
    });

    ProductsNotifier& catalogue = _deps.products.get();
    if (!catalogue.loaded()) catalogue.loadProducts();
    // The form and the results follow changes made elsewhere while open.
    connect(&_deps.activeCalibration.get(), &NotifierBase::changed, this, [this] { rebuild(); });
    // Only an open list is refreshed. Escape closes the list but leaves the text, and an
    // unconditional refresh would make it pop up again.
    connect(&catalogue, &NotifierBase::changed, this, [this] {
        if (resultsOpen()) refreshResults();
    });
    // The lines cannot be filled until the calibration is there. The flag makes rebuild() show the
    // busy mark until applyPrefill() has run, which may be in the call just below or in a later
    // one.
    if (_editing) {
        _massTypeId = _editing->order.massTypeId;
        _prefilling = true;
    }
    rebuild();
    setFocusProxy(_search);
}

// Read afresh at each use and not kept in a member, so a calibration changed elsewhere counts at
// once. It can be null.
const ProductionCalibration* NewProductionOrderDialog::calibration() const {
    return _deps.activeCalibration.get().calibration();
}

// The shown figure, the state of the button and the stored order all come from this one
// calculation, so they cannot drift apart.
std::optional<ProductionCalculationResult> NewProductionOrderDialog::calculation() const {
    return calculateOrder(calibration(), _massTypeId, _lines);
}

// isHidden() tells the list's own state; isVisible() would also be false while the panel itself is
// not on screen.
bool NewProductionOrderDialog::resultsOpen() const { return !_results->isHidden(); }

// Redraws everything from the state. The busy mark wins over an error, an error over the missing
// calibration, and the form appears only when none of them applies.
void NewProductionOrderDialog::rebuild() {
    const auto& state = _deps.activeCalibration.get().state();
    // Has to come before `loading` is worked out, because a pending prefill counts as loading, and
    // before the mass types are filled, because it sets the chosen one.
    if (_prefilling && !state.isLoading()) applyPrefill();
    const ProductionCalibration* active = calibration();
    const bool loading = state.isLoading() || _prefilling;
    const bool usable = !loading && !state.isError() && active && !active->massTypes.empty();
    _busy->setVisible(loading);
    _notice->setVisible(!loading && !usable);
    if (state.isError())
        _notice->setText(QStringLiteral("Error: ") + state.error());
    else
        _notice->setText(QStringLiteral("No hay ninguna calibración configurada todavía."));
    _form->setVisible(usable);
    // The list is not a child of the form, so hiding the form would leave it floating.
    if (!usable) closeResults();
    rebuildMassTypes();
    _details->setVisible(usable && !_massTypeId.isEmpty());
    rebuildLines();
    refreshFigures();
}

void NewProductionOrderDialog::rebuildMassTypes() {
    // Refilling changes the current index several times; the blocker keeps those changes silent.
    const QSignalBlocker blocker(_massType);
    _massType->clear();
    const ProductionCalibration* active = calibration();
    if (!active) return;
    for (const ProductionMassTypeCalibration& massType : active->massTypes)
        _massType->addItem(massType.name, massType.id);
    // An id that the calibration does not have gives -1, which selects nothing and brings back the
    // placeholder.
    _massType->setCurrentIndex(_massType->findData(_massTypeId));
}

// Drops the rows and builds them anew, numbering the object names from 0 each time, so after a
// removal the later rows move up by one.
void NewProductionOrderDialog::rebuildLines() {
    while (QLayoutItem* item = _lineRows->takeAt(0)) {
        // Deleted later and not at once, because this may run inside the click of a button on that
        // very row. The stretch at the end has no widget, hence the check.
        if (QWidget* widget = item->widget()) widget->deleteLater();
        delete item;
    }
    if (_lines.empty()) {
        // Created without a parent; the layout hands it to the widget that holds the rows.
        auto* empty = new QLabel(QStringLiteral("Sin productos agregados todavía."));
        empty->setObjectName(QStringLiteral("newProductionNoLines"));
        empty->setAlignment(Qt::AlignCenter);
        setAppTone(empty, AppTone::muted);
        empty->setStyleSheet(QStringLiteral("padding: 16px;"));
        _lineRows->addWidget(empty);
        _lineRows->addStretch(1);
        return;
    }
    int index = 0;
    for (const SelectedProductionItem& line : _lines) {
        auto* row = new SurfacePanel(10);
        row->setObjectName(QStringLiteral("newProductionLine%1").arg(index));
        row->setBorder([this](const AppTheme&) { return look::border(this); });
        row->setProperty(kLineProperty, line.productId);
        row->setCursor(Qt::PointingHandCursor);
        // A row has no click signal of its own, so eventFilter() turns a mouse release on it into
        // editLine().
        row->installEventFilter(this);
        auto* layout = new QHBoxLayout(row);
        layout->setContentsMargins(12, 8, 8, 8);
        layout->setSpacing(10);
        auto* icon = new QLabel(row);
        const QString iconName = line.coefficient.unit == QLatin1String("lata") ? QStringLiteral("inventory_2")
                                                                                : QStringLiteral("bakery_dining");
        icon->setPixmap(AppIcons::pixmap(iconName, look::primary(this), 22, devicePixelRatioF()));
        layout->addWidget(icon, 0, Qt::AlignTop);
        auto* texts = new QVBoxLayout;
        texts->setSpacing(2);
        auto* name = new QLabel(capitalizeFirst(line.productName), row);
        name->setObjectName(QStringLiteral("newProductionLineName%1").arg(index));
        name->setStyleSheet(QStringLiteral("font-weight: 600;"));
        texts->addWidget(name);
        if (line.breakdown && !line.breakdown->empty()) {
            auto* breakdown = new QLabel(breakdownLineText(*line.breakdown), row);
            breakdown->setObjectName(QStringLiteral("newProductionLineBreakdown%1").arg(index));
            breakdown->setWordWrap(true);
            setAppTone(breakdown, AppTone::muted);
            breakdown->setStyleSheet(QStringLiteral("font-size: 12px;"));
            texts->addWidget(breakdown);
        }
        layout->addLayout(texts, 1);
        auto* badge =
            new QLabel(formatProductionQuantity(line.quantity) + QLatin1Char(' ') + line.coefficient.unit, row);
        badge->setObjectName(QStringLiteral("newProductionLineQuantity%1").arg(index));
        badge->setStyleSheet(
            QStringLiteral("background: %1; color: %2; border-radius: 8px; padding: 2px 8px; "
                           "font-weight: 700;")
                .arg(look::withOpacity(look::primary(this), 0.12).name(QColor::HexArgb), look::primary(this).name()));
        layout->addWidget(badge, 0, Qt::AlignVCenter);
        auto* remove = new QToolButton(row);
        remove->setObjectName(QStringLiteral("newProductionRemove%1").arg(index));
        remove->setToolTip(QStringLiteral("Quitar"));
        remove->setAutoRaise(true);
        remove->setIcon(AppIcons::icon(QStringLiteral("delete"), look::error(this)));
        // The handler keeps the id and neither the reference nor the index: the lines can move or
        // vanish while the row is on screen.
        const qint64 productId = line.productId;
        // The button accepts a left click itself, so removing a line does not also open its
        // editor.
        connect(remove, &QToolButton::clicked, this, [this, productId] { removeLine(productId); });
        layout->addWidget(remove, 0, Qt::AlignVCenter);
        _lineRows->addWidget(row);
        ++index;
    }
    _lineRows->addStretch(1);
}

void NewProductionOrderDialog::refreshFigures() {
    const std::optional<ProductionCalculationResult> result = calculation();
    _recommended->setText(recommendedText(result));
    // No result, no order: the button follows the calculation and is also off while an order is
    // being stored, which blocks a second press.
    _register->setEnabled(result.has_value() && !_registering);
}

// Starts the form over for a mass type. The lines are dropped because they carry coefficients
// taken from the former one.
void NewProductionOrderDialog::chooseMassType(const QString& id) {
    closeResults();
    _massTypeId = id;
    _lines.clear();
    _search->clear();
    // Clearing a field that is already empty sends no textChanged, so the highlight is reset here
    // as well.
    _highlight = 0;
    rebuild();
    if (_details->isVisible()) _search->setFocus(Qt::OtherFocusReason);
}

// Rebuilds the whole list, also when just the highlight moves, because the highlight is part of
// each cell's style. Without search text or a known mass type it closes the list instead.
void NewProductionOrderDialog::refreshResults() {
    const ProductionCalibration* active = calibration();
    const ProductionMassTypeCalibration* massType = active ? active->massType(_massTypeId) : nullptr;
    if (_search->text().trimmed().isEmpty() || !massType) return closeResults();
    const std::vector<ProductSearchResult> results =
        searchProducts(_deps.products.get().state(), *massType, _lines, _search->text());
    _results->clear();
    // Counts products only. The row that offers to create one is not included, so the arrow keys
    // get 0 when nothing was found.
    _resultCount = int(results.size());
    const QColor primary = look::primary(this);
    int index = 0;
    for (const ProductSearchResult& result : results) {
        // Passing the list to the constructor appends the item and gives the list ownership of it.
        auto* item = new QListWidgetItem(_results);
        auto* cell = new QFrame;
        const bool highlighted = index == _highlight;
        cell->setObjectName(QStringLiteral("newProductionResult%1").arg(index));
        cell->setProperty("highlighted", highlighted);
        // The selector names this one cell: the labels inside are QFrames too and would otherwise
        // get the background and the bar.
        cell->setStyleSheet(
            highlighted
                ? QStringLiteral("QFrame#%1 { background: %2; border-left: 3px solid %3; }")
                      .arg(cell->objectName(), look::withOpacity(primary, 0.1).name(QColor::HexArgb), primary.name())
                : QString());
        auto* texts = new QVBoxLayout(cell);
        texts->setContentsMargins(12, 6, 12, 6);
        texts->setSpacing(0);
        auto* title = new QLabel(searchResultTitle(result.product), cell);
        title->setStyleSheet(QStringLiteral("font-weight: 600;"));
        auto* detail = new QLabel(searchResultDetail(result.coefficient), cell);
        setAppTone(detail, AppTone::muted);
        detail->setStyleSheet(QStringLiteral("font-size: 12px;"));
        texts->addWidget(title);
        texts->addWidget(detail);
        // chooseHighlighted() reads the product id from here; the flag one role further marks the
        // row that creates a product.
        item->setData(Qt::UserRole, result.product.id);
        // A row does not take its height from the widget set on it, and placeResults() adds up
        // these hints.
        item->setSizeHint(QSize(0, 52));
        _results->setItemWidget(item, cell);
        ++index;
    }
    // Creating a product is offered only when the search finds nothing.
    if (results.empty()) {
        auto* item = new QListWidgetItem(AppIcons::icon(QStringLiteral("add_circle"), primary),
                                         QStringLiteral("No existe. ") + createProductText(_search->text()), _results);
        item->setData(Qt::UserRole + 1, true);
        item->setForeground(primary);
        item->setSizeHint(QSize(0, 44));
    }
    // Shown before it is placed, because placeResults() returns at once for a hidden list.
    _results->show();
    _results->raise();
    placeResults();
}

void NewProductionOrderDialog::placeResults() {
    if (!resultsOpen()) return;
    // The field sits inside nested widgets while the list belongs to the panel, so its position is
    // translated into panel coordinates.
    const QRect field(_search->mapTo(this, QPoint(0, 0)), _search->size());
    int height = 4;
    for (int i = 0; i < _results->count(); ++i) height += _results->item(i)->sizeHint().height();
    height = std::min(height, kResultsMaxHeight);
    // QRect::bottom() is the last row inside the field, hence the + 1. A field at 200 with height
    // 44 has bottom 243, so the list starts at 243 + 1 + 6 = 250.
    _results->setGeometry(field.left(), field.bottom() + 1 + kResultsGap, field.width(), height);
}

// Leaves the search text and the highlight alone, so Enter can open the same search again after
// Escape.
void NewProductionOrderDialog::closeResults() {
    _resultCount = 0;
    _results->hide();
    _results->clear();
}

void NewProductionOrderDialog::chooseHighlighted() {
    // Also keeps the clamp below valid, since an empty list would give it an upper bound of -1.
    if (_results->count() == 0) return;
    QListWidgetItem* item = _results->item(std::clamp(_highlight, 0, _results->count() - 1));
    if (item->data(Qt::UserRole + 1).toBool()) return openCreateProduct();
    // The id is passed by value; selectProduct() clears the list, which deletes this item.
    selectProduct(item->data(Qt::UserRole).toLongLong());
}

// Adds a product to the order. The line is complete before it enters _lines, so a cancelled
// question leaves the order as it was.
QCoro::Task<void> NewProductionOrderDialog::selectProduct(qint64 productId) {
    const ProductionCalibration* active = calibration();
    const ProductionMassTypeCalibration* massType = active ? active->massType(_massTypeId) : nullptr;
    const ProductionCoefficient* found = massType ? massType->coefficientFor(productId) : nullptr;
    // Refuses both a product the mass type does not list and one listed without kilograms, since
    // neither can be calculated.
    if (!found || !found->coefficientKg) {
        Toast::showMessage(this,
                           QStringLiteral("Ese producto no tiene coeficiente calibrado para esta masa todavía — "
                                          "configuralo en Calibraciones."),
                           ToastKind::warning);
        co_return;
    }
    // A copy, because the calibration that `found` points into may be replaced while the question
    // is open.
    const ProductionCoefficient coefficient = *found;
    // Stays as the name when the catalogue does not contain the id.
    QString name = QStringLiteral("Producto #") + QString::number(productId);
    for (const ProductModel& product : _deps.products.get().state())
        if (product.id == productId) name = product.name;
    // Done before asking, so the search starts empty again even if the question is cancelled.
    closeResults();
    _search->clear();
    _highlight = 0;

    QPointer<NewProductionOrderDialog> self(this);
    // The quantity of 0 is only a start; one of the two branches sets it before the line is added.
    SelectedProductionItem line{productId, name, coefficient, 0, std::nullopt};
    if (coefficient.hasSubProducts()) {
        QCoro::Task<std::optional<SubProductBreakdown>> asked =
            showProductionSubProductBreakdownDialog(this, coefficient.allowFraction, name, coefficient.subProducts);
        const std::optional<SubProductBreakdown> breakdown = co_await std::move(asked);
        // The panel is checked before anything else, then the answer; no answer means cancelled.
        if (!self || !breakdown) co_return;
        // The quantity is derived from the breakdown and not asked separately, so the two agree.
        line.quantity = production_dialogs::breakdownTotal(*breakdown);
        line.breakdown = breakdown;
    } else {
        QCoro::Task<std::optional<double>> asked = showProductionQuantityDialog(this, coefficient.allowFraction, name);
        const std::optional<double> quantity = co_await std::move(asked);
        if (!self || !quantity) co_return;
        line.quantity = *quantity;
    }
    _lines.push_back(std::move(line));
    rebuild();
    // Puts the cursor back so that the next product can be typed straight away.
    _search->setFocus(Qt::OtherFocusReason);
}

// Asks again with the line's present values and writes the answer back. It uses the coefficient
// stored in the line when it was added, not a fresh look at the calibration.
QCoro::Task<void> NewProductionOrderDialog::editLine(qint64 productId) {
    // Searches anew on each call. An iterator kept across the question would be invalid once the
    // lines change in the meantime.
    auto at = [this, productId] {
        return std::find_if(_lines.begin(), _lines.end(),
                            [productId](const SelectedProductionItem& line) { return line.productId == productId; });
    };
    if (at() == _lines.end()) co_return;
    const SelectedProductionItem line = *at();
    QPointer<NewProductionOrderDialog> self(this);
    if (line.coefficient.hasSubProducts()) {
        QCoro::Task<std::optional<SubProductBreakdown>> asked = showProductionSubProductBreakdownDialog(
            this, line.coefficient.allowFraction, line.productName, line.coefficient.subProducts, line.breakdown);
        const std::optional<SubProductBreakdown> breakdown = co_await std::move(asked);
        // The order of the checks matters: at() reads a member, so the panel must be known to
        // exist first. A line removed while the question was open is not brought back.
        if (!self || !breakdown || at() == _lines.end()) co_return;
        // Breakdown and quantity change together, since the second is the total of the first.
        at()->breakdown = breakdown;
        at()->quantity = production_dialogs::breakdownTotal(*breakdown);
    } else {
        QCoro::Task<std::optional<double>> asked =
            showProductionQuantityDialog(this, line.coefficient.allowFraction, line.productName, line.quantity);
        const std::optional<double> quantity = co_await std::move(asked);
        if (!self || !quantity || at() == _lines.end()) co_return;
        at()->quantity = *quantity;
    }
    rebuild();
}

void NewProductionOrderDialog::removeLine(qint64 productId) {
    std::erase_if(_lines, [productId](const SelectedProductionItem& line) { return line.productId == productId; });
    rebuild();
}

// Opens the product form over this dialog. The new product does not become a line by itself:
// selectProduct() accepts it only once the mass type has a coefficient for it.
void NewProductionOrderDialog::openCreateProduct() {
    closeResults();
    ProductsNotifier& catalogue = _deps.products.get();
    ProductModalArgs args;
    for (const ProductModel& product : catalogue.state()) args.idsInUse.push_back(product.id);
    QPointer<NewProductionOrderDialog> self(this);
    // The callback holds its own handle to the catalogue and a guarded pointer to the panel, so
    // saving works even if the panel is gone; just the message depends on it.
    args.onSave = [self, products = _deps.products](const QVariantMap& map) {
        ProductsNotifier& list = products.get();
        // An id that is missing or null in the form's values is replaced by the catalogue's next
        // one.
        const QVariant id = map.value(QStringLiteral("id"));
        // A failure reaches the form, which stays open with what was typed.
        list.addProduct(productFromForm(map, id.isValid() && !id.isNull() ? id.toLongLong() : list.getNextId()));
        if (self)
            Toast::showMessage(self, QStringLiteral("Producto creado — ahora enlazalo en Calibraciones para poder "
                                                    "usarlo en producción."));
    };
    showProductModal(this, _deps.catalogue, std::move(args));
}

// Fills the form from the order being edited. It relies on _editing being set, which holds because
// the constructor raises _prefilling only in that case.
void NewProductionOrderDialog::applyPrefill() {
    // Cleared first so that this happens once; a later calibration change must not overwrite what
    // the user has edited since.
    _prefilling = false;
    const OrderPrefill prefill = prefillFromOrder(*_editing, calibration(), _deps.products.get().state());
    // Replaces the id the constructor took from the order. Without one the details stay hidden
    // until a mass type is chosen.
    _massTypeId = prefill.massTypeId.value_or(QString());
    _lines = prefill.lines;
    const QString removed = removedItemsMessage(prefill.removed);
    // After the layer is in the window, where the toast can be found.
    if (!removed.isEmpty())
        QTimer::singleShot(0, this, [this, removed] { Toast::showMessage(this, removed, ToastKind::warning); });
}

// Stores first, prints second. A failure to store keeps the form open for another try, while a
// failure to print only changes the closing message, because the order already exists.
QCoro::Task<void> NewProductionOrderDialog::registerOrder() {
    const ProductionCalibration* active = calibration();
    const ProductionMassTypeCalibration* found = active ? active->massType(_massTypeId) : nullptr;
    const std::optional<ProductionCalculationResult> result = calculation();
    // Tested again although the button is disabled in these cases; nothing waits between here and
    // the storing, so the values stay consistent.
    if (_registering || !found || !result) co_return;
    _registering = true;
    refreshFigures();

    // Printing may outlast the panel, so what it needs is copied into the coroutine: the
    // dependencies here and the mass type below.
    ProductionScreenDeps deps = _deps;
    const ProductionMassTypeCalibration massType = *found;
    const QString version = active->calibrationVersion;
    const bool editing = _editing.has_value();
    try {
        ProductionOrderNotifier& orders = deps.orderWriter.get();
        const std::optional<SubProductBreakdowns> breakdowns = lineBreakdowns(_lines);
        if (editing) {
            // Updates under the existing id, so correcting an order does not create a second one.
            orders.updateOrder(version, massType, _editing->order.id, *result, breakdowns);
        } else {
            const auto& user = deps.auth.get().state().user;
            // Without a signed-in user the order is stored with no creator.
            const std::optional<QString> creator = user ? std::optional<QString>(user->username) : std::nullopt;
            orders.createOrder(version, creator, massType, *result, breakdowns);
        }
    } catch (const std::exception& error) {
        // Released so that the button works again. No wait has happened yet, so the panel can be
        // used here without a guard.
        _registering = false;
        refreshFigures();
        Toast::showMessage(this, QStringLiteral("No se pudo guardar la producción: ") + exceptionMessage(error),
                           ToastKind::error);
        co_return;
    }

    // The order is stored: from here on nothing may let a retry store it again.
    QPointer<NewProductionOrderDialog> self(this);
    // Collected before the wait, while _lines is certain to exist.
    const std::vector<ProductionPrintItem> items = ticketItems(_lines);
    std::optional<QString> printFailure;
    // Exceptions from printing end as a text in printFailure, so the code below still runs and
    // closes the dialog.
    try {
        const RecipeListNotifier& recipes = deps.recipes.get();
        // Recipes that failed to load are raised as an exception to share the handling of the
        // other printing errors.
        if (recipes.state().isError()) throw std::runtime_error(recipes.state().error().toStdString());
        const std::optional<Recipe> recipe = recipes.firstForMassType(massType.id);
        const BillingSettingsModel settings = productionTicketSettings(deps.billingSettings.get());
        QCoro::Task<PrintSmartResult> printing = ProductionOrderPrinterHelper::printOrder(
            settings, items, recipe, massType, result->recommendedKg, deps.printOutputs());
        const PrintSmartResult printed = co_await std::move(printing);
        if (printed.outcome == PrintOutcome::failed)
            LogSink::log(QStringLiteral("🖨️ No se imprimió el ticket de producción"), printed.error);
        printFailure = printFailureMessage(printed, PrinterSetting::invoices, settings.printerName);
    } catch (const std::exception& error) {
        LogSink::log(QStringLiteral("🖨️ No se imprimió el ticket de producción"), error);
        printFailure = exceptionMessage(error);
    }
    // Order and ticket are dealt with by now; only the message and the closing need the panel.
    if (!self) co_return;
    if (printFailure)
        Toast::showMessage(this,
                           (editing ? QStringLiteral("Producción actualizada, pero no se imprimió la lista: ")
                                    : QStringLiteral("Producción registrada, pero no se imprimió el ticket: ")) +
                               *printFailure,
                           ToastKind::warning);
    else
        Toast::showMessage(this,
                           editing ? QStringLiteral("Producción actualizada — se imprimió la lista corregida")
                                   : QStringLiteral("Producción registrada — pendiente de revisión"),
                           ToastKind::success);
    // _registering stays true on this path, so neither the button nor leave() can act before the
    // layer is gone. The message comes first, while the panel is still in the window.
    if (auto* layer = DialogLayer::of(this)) layer->close(true);
}

// Serves two kinds of objects: keys in the search field and mouse releases on line rows. Returning
// true keeps the event from its target.
bool NewProductionOrderDialog::eventFilter(QObject* watched, QEvent* event) {
    if (watched == _search && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Down || key->key() == Qt::Key_Up) {
            // The refresh redraws the highlight and also reopens a list that Escape had closed
            // over a remaining text.
            _highlight = movedHighlight(_highlight, _resultCount, key->key() == Qt::Key_Down);
            refreshResults();
            return true;
        }
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            if (!_search->text().trimmed().isEmpty()) {
                // Enter after Escape finds an empty list, so it is filled first; otherwise
                // chooseHighlighted() would have nothing to pick.
                if (!resultsOpen()) refreshResults();
                chooseHighlighted();
            }
            // Swallowed even with an empty field, so Enter there does not travel on to the panel.
            return true;
        }
    }
    if (event->type() == QEvent::MouseButtonRelease) {
        const QVariant productId = watched->property(kLineProperty);
        // Objects without the property, such as the search field, give an invalid value and fall
        // through to the base class.
        if (productId.isValid()) {
            editLine(productId.toLongLong());
            return true;
        }
    }
    return SurfacePanel::eventFilter(watched, event);
}

void NewProductionOrderDialog::resizeEvent(QResizeEvent* event) {
    SurfacePanel::resizeEvent(event);
    // No layout moves the floating list, so it has to follow the search field by hand.
    placeResults();
}

// Closes the form, asking first if it holds lines, including unchanged ones of an edited order.
QCoro::Task<void> NewProductionOrderDialog::leave() {
    // Prevents a second question on top of the first, and leaving while an order is being stored
    // or printed.
    if (_asking || _registering) co_return;
    QPointer<NewProductionOrderDialog> self(this);
    if (!_lines.empty()) {
        _asking = true;
        AppConfirmOptions options;
        options.cancelLabel = QStringLiteral("Seguir editando");
        options.icon = AppIcons::icon(QStringLiteral("warning_amber"), look::warning(this));
        options.iconColor = look::warning(this);
        QCoro::Task<std::optional<bool>> asked =
            AppDialog::confirm(this, QStringLiteral("¿Descartar la producción?"),
                               _editing ? QStringLiteral("Los cambios de esta producción no se guardarán.")
                                        : QStringLiteral("Los productos agregados no se guardarán."),
                               QStringLiteral("Descartar"), std::move(options));
        const std::optional<bool> answer = co_await std::move(asked);
        // Checked before _asking is written, since that member goes with the panel.
        if (!self) co_return;
        _asking = false;
        // Covers both a refusal and a question closed without an answer; in either case the form
        // stays as it is.
        if (answer != true) co_return;
    }
    if (auto* layer = DialogLayer::of(this)) layer->dismiss();
}

void NewProductionOrderDialog::keyPressEvent(QKeyEvent* event) {
    if (event->key() != Qt::Key_Escape) return SurfacePanel::keyPressEvent(event);
    // Accepted so that Escape does not go on to the parent. With results open the first press only
    // hides them, and the next one leaves.
    event->accept();
    if (resultsOpen()) return closeResults();
    leave();
}

// Completes once the dialog has closed. The parameters are taken by value so that they live in the
// coroutine as long as it waits.
QCoro::Task<void> showNewProductionOrderDialog(QWidget* context, ProductionScreenDeps deps,
                                               std::optional<ProductionOrderWithItems> editing) {
    // Its own Escape and "Cancelar" ask first; a press beside it does nothing.
    DialogOptions options;
    options.barrierDismissible = false;
    options.escapeDismissible = false;
    // The builder refers to those parameters and moves the order out, so it can serve for one
    // dialog only.
    QCoro::Task<void> shown = DialogHost::openAndWait(
        context, [&deps, &editing] { return new NewProductionOrderDialog(deps, std::move(editing)); }, options);
    co_await std::move(shown);
}

#include "moc_new_production_order_dialog.cpp"
