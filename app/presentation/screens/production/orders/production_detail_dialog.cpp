/*
 * Shows one production order in full and starts what can be done with it: reprinting, editing or
 * reviewing its result. The constructor builds the whole view once from the dialog's own copy of
 * the order. Reprinting and reviewing run as free coroutines with copies of the dependencies and
 * the order, so they can go on after the dialog is gone. A review is written first, then the
 * detail is dismissed, and only a leftover or a shortage leads on to the calibration adjustment.
 */
#include "presentation/screens/production/orders/production_detail_dialog.h"

#include "core/design/app_tone.h"
#include "core/log_sink.h"
#include "domain/production/production_labels.h"
#include "domain/production/production_numbers.h"
#include "domain/production/production_order_review_status.h"
#include "presentation/overlays/dialog_host.h"
#include "presentation/overlays/toast.h"
#include "presentation/providers/catalogue/catalogue_providers.h"
#include "presentation/providers/production/production_providers.h"
#include "presentation/providers/settings/print_settings_providers.h"
#include "presentation/screens/production/orders/new_production_order_dialog.h"
#include "presentation/screens/production/orders/production_calibration_adjust_dialog.h"
#include "presentation/screens/production/orders/production_close_dialog.h"
#include "presentation/screens/production/orders/production_review_rules.h"
#include "presentation/screens/settings/printing/helpers/print_outputs.h"
#include "presentation/utils/shell_colors.h"
#include "presentation/widgets/common/app_button.h"
#include "presentation/widgets/common/app_icons.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

using namespace production_orders;

namespace {

// The extra rules are joined to the font size in one string because setStyleSheet() replaces the
// whole sheet; a second call would lose the size.
void setMuted(QWidget* widget, int size, const QString& more = {}) {
    setAppTone(widget, AppTone::muted);
    widget->setStyleSheet(QStringLiteral("font-size: %1px;").arg(size) + more);
}

// What the user is told when the ticket did not print; none when it did.
QCoro::Task<std::optional<QString>> reprintOrder(ProductionScreenDeps deps, ProductionOrderWithItems order) {
    // These are references into the providers, and they are last used before the wait for the
    // printer. What the print needs is copied into locals first, so a later provider change does
    // not alter it.
    const auto& calibration = deps.activeCalibration.get().state();
    const RecipeListNotifier& recipes = deps.recipes.get();
    // Nothing is printed from a calibration or a recipe list that does not read.
    if (calibration.isError()) {
        LogSink::log(QStringLiteral("🖨️ No se reimprimió la producción: la calibración no se pudo leer"),
                     calibration.error());
        co_return QStringLiteral("No se pudo leer la calibración.");
    }
    // A list that failed to read is told apart from a list with no recipe for this mass type: the
    // first stops the print, the second does not.
    if (recipes.state().isError()) {
        LogSink::log(QStringLiteral("🖨️ No se reimprimió la producción: las recetas no se pudieron leer"),
                     recipes.state().error());
        co_return QStringLiteral("No se pudieron leer las recetas.");
    }
    // The mass type is resolved against the calibration active now, while the kilos printed
    // further down are the recommended figure saved with the order, not a new calculation.
    const ProductionMassTypeCalibration massType =
        reprintMassType(order.order.massTypeId, deps.activeCalibration.get().calibration());
    // May be empty, and it is passed on to the printer helper in that form.
    const std::optional<Recipe> recipe = recipes.firstForMassType(order.order.massTypeId);
    const BillingSettingsModel settings = productionTicketSettings(deps.billingSettings.get());
    const std::vector<ProductionPrintItem> items =
        reprintItems(order, productNames(deps.products.get().state()), massType);
    // The settings, items, recipe and mass type are locals of this coroutine, so they stay alive
    // until the print has finished.
    QCoro::Task<PrintSmartResult> printing = ProductionOrderPrinterHelper::printOrder(
        settings, items, recipe, massType, order.order.recommendedKg, deps.printOutputs());
    const PrintSmartResult printed = co_await std::move(printing);
    co_return printFailureMessage(printed, PrinterSetting::invoices, settings.printerName);
}

// Takes the dialog as a QPointer because it can be destroyed at either wait; the dependencies and
// the order are owned copies and need no such check.
QCoro::Task<void> reviewOrder(ProductionScreenDeps deps, ProductionOrderWithItems order,
                              QPointer<ProductionDetailDialog> dialog) {
    DialogHost* host = DialogHost::of(dialog);
    if (!host) co_return;
    // The adjustment opens over the screen underneath, once the detail is gone.
    QPointer<QWidget> screen = host->parentWidget();
    QCoro::Task<std::optional<ProductionCloseResult>> asked =
        showProductionCloseDialog(dialog, order.order.calculatedKg, order.order.recommendedKg);
    const std::optional<ProductionCloseResult> review = co_await std::move(asked);
    // Cancelling writes nothing and leaves the detail open as it was.
    if (!review) co_return;
    try {
        // Saved before anything closes: if the write throws, the flow ends here with the detail
        // still open and no adjustment is offered.
        deps.orderWriter.get().closeOrder(order.order.id, review->preparedKg, review->result, review->leftoverKg,
                                          review->shortageKg, review->notes);
    } catch (const std::exception& error) {
        LogSink::log(QStringLiteral("❌ No se pudo guardar la revisión de la producción"), error);
        co_return;
    }
    // The detail may have gone while the close dialog was open, so it is checked again before its
    // layer is looked up.
    if (dialog)
        if (auto* layer = DialogLayer::of(dialog)) layer->dismiss();
    // "justa" ends here, since there is no difference to spread over the coefficients.
    const bool adjust = review->result == QLatin1String("sobro") || review->result == QLatin1String("falto");
    if (!adjust || !screen) co_return;
    // This tests whether a leftover is present, not whether it is above zero. A leftover of 1.5
    // gives 1.5; no leftover and a shortage of 0.8 gives 0.8; with neither, the amount stays
    // empty.
    const std::optional<double> amount = review->leftoverKg ? review->leftoverKg : review->shortageKg;
    // The order can be moved because this is its last use.
    QCoro::Task<bool> adjusting =
        showProductionCalibrationAdjustDialog(screen, deps, amount, std::move(order), review->result);
    co_await std::move(adjusting);
}

}  // namespace

ProductionDetailDialog::ProductionDetailDialog(const ProductionScreenDeps& deps, ProductionOrderWithItems order,
                                               QWidget* parent)
    : SurfacePanel(16, parent), _deps(deps), _order(std::move(order)) {
    setObjectName(QStringLiteral("productionDetailDialog"));
    setMaximumSize(460, 640);
    setMinimumWidth(400);
    setShadow(Shadow::elevated);
    // Refers to the member, not to the parameter, which has already been moved from by now.
    const ProductionOrder& row = _order.order;
    // Read once while building: it decides the badge here and the edit and review buttons in the
    // footer, and the dialog does not rebuild itself if the status changes later.
    const bool pending = isPendingReview(row);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(20, 16, 20, 16);
    column->setSpacing(12);
    auto* header = new QHBoxLayout;
    auto* title = new QLabel(this);
    title->setObjectName(QStringLiteral("productionDetailTitle"));
    title->setStyleSheet(QStringLiteral("font-size: 18px; font-weight: 700;"));
    const QString heading =
        massTypeDisplayName(row.massTypeId) + QStringLiteral(" — ") + formatProductionDate(row.createdAt);
    // A heading wider than 360 pixels ends in an ellipsis, and the tooltip keeps the full text.
    title->setText(title->fontMetrics().elidedText(heading, Qt::ElideRight, 360));
    title->setToolTip(heading);
    header->addWidget(title, 1);
    auto* close = new QToolButton(this);
    close->setObjectName(QStringLiteral("productionDetailClose"));
    close->setIcon(AppIcons::icon(QStringLiteral("close"), look::muted(this)));
    close->setAutoRaise(true);
    connect(close, &QToolButton::clicked, this, [this] {
        if (auto* layer = DialogLayer::of(this)) layer->dismiss();
    });
    header->addWidget(close, 0, Qt::AlignTop);
    column->addLayout(header);

    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* body = new QWidget(scroll);
    auto* content = new QVBoxLayout(body);
    content->setContentsMargins(0, 0, 0, 0);
    content->setSpacing(8);

    if (pending) {
        auto* badge = new QLabel(QStringLiteral("Pendiente de revisión"), body);
        badge->setObjectName(QStringLiteral("productionDetailPending"));
        const QColor warning = look::warning(this);
        // The same warning colour serves twice, at 14% opacity behind the text and solid for the
        // text. The background needs the ARGB form, as the plain name would drop the opacity.
        badge->setStyleSheet(QStringLiteral("background: %1; color: %2; border-radius: 8px; padding: 4px 10px; "
                                            "font-weight: 700;")
                                 .arg(look::withOpacity(warning, 0.14).name(QColor::HexArgb), warning.name()));
        auto* badgeRow = new QHBoxLayout;
        auto* hourglass = new QLabel(body);
        hourglass->setPixmap(AppIcons::pixmap(QStringLiteral("hourglass_top"), warning, 18, devicePixelRatioF()));
        badgeRow->addWidget(hourglass);
        badgeRow->addWidget(badge);
        badgeRow->addStretch(1);
        content->addLayout(badgeRow);
    }

    auto* products = new QLabel(QStringLiteral("Productos"), body);
    products->setStyleSheet(QStringLiteral("font-weight: 700;"));
    content->addWidget(products);
    const ProductNames names = productNames(_deps.products.get().state());
    // Numbers the object names from 0, one step per item. The breakdown lines do not advance it,
    // so the second product is always Item1 and Coefficient1, however many parts the first one
    // has.
    int index = 0;
    for (const ProductionOrderItem& item : _order.items) {
        auto* line = new QHBoxLayout;
        auto* name = new QLabel(itemTitle(item, names), body);
        name->setObjectName(QStringLiteral("productionDetailItem%1").arg(index));
        name->setWordWrap(true);
        auto* coefficient = new QLabel(itemCoefficientText(item), body);
        coefficient->setObjectName(QStringLiteral("productionDetailCoefficient%1").arg(index));
        setMuted(coefficient, 12);
        line->addWidget(name, 1);
        line->addWidget(coefficient, 0, Qt::AlignRight);
        content->addLayout(line);
        // Items without a breakdown add no lines below their title.
        if (const std::optional<SubProductBreakdown> breakdown = itemBreakdown(item)) {
            for (const auto& [part, quantity] : *breakdown) {
                auto* sub = new QLabel(QStringLiteral("• ") + capitalizeFirst(part) + QStringLiteral(": ") +
                                           formatProductionQuantity(quantity),
                                       body);
                setMuted(sub, 12, QStringLiteral(" padding-left: 16px;"));
                content->addWidget(sub);
            }
        }
        ++index;
    }
    auto* divider = new QFrame(body);
    divider->setFrameShape(QFrame::HLine);
    setAppTone(divider, AppTone::border);
    content->addWidget(divider);

    // A separate count from the products' one, so the figures also start at 0. A label and its
    // value share the same number.
    int figure = 0;
    for (const DetailRow& detail : productionDetailRows(row)) {
        auto* line = new QHBoxLayout;
        auto* label = new QLabel(detail.label, body);
        auto* value = new QLabel(detail.value, body);
        label->setObjectName(QStringLiteral("productionDetailLabel%1").arg(figure));
        value->setObjectName(QStringLiteral("productionDetailValue%1").arg(figure));
        value->setStyleSheet(QStringLiteral("font-weight: 700;"));
        line->addWidget(label, 1);
        line->addWidget(value, 0, Qt::AlignRight);
        content->addLayout(line);
        ++figure;
    }
    // Notes that are absent and notes that are empty are treated alike: neither leaves a title
    // with nothing under it.
    if (row.notes && !row.notes->isEmpty()) {
        auto* notesTitle = new QLabel(QStringLiteral("Observaciones"), body);
        notesTitle->setStyleSheet(QStringLiteral("font-weight: 700;"));
        auto* notes = new QLabel(*row.notes, body);
        notes->setObjectName(QStringLiteral("productionDetailNotes"));
        notes->setWordWrap(true);
        content->addWidget(notesTitle);
        content->addWidget(notes);
    }
    auto* version = new QLabel(QStringLiteral("Calibración usada: v") + row.calibrationVersion, body);
    version->setObjectName(QStringLiteral("productionDetailVersion"));
    setMuted(version, 12);
    content->addWidget(version);
    // An order with no recorded creator simply has no such line.
    if (row.createdBy) {
        auto* creator = new QLabel(QStringLiteral("Registrado por: ") + *row.createdBy, body);
        creator->setObjectName(QStringLiteral("productionDetailCreator"));
        setMuted(creator, 12);
        content->addWidget(creator);
    }
    content->addStretch(1);
    scroll->setWidget(body);
    column->addWidget(scroll, 1);

    auto* footer = new QHBoxLayout;
    footer->setSpacing(8);
    footer->addStretch(1);
    // Offered whatever the review status; the two buttons below exist only while the review is
    // pending.
    auto* again = new AppButton(
        QStringLiteral("Reimprimir"), [this] { reprint(); }, AppButtonVariant::secondary,
        AppIcons::icon(QStringLiteral("print"), look::primary(this)), this);
    again->setObjectName(QStringLiteral("productionDetailReprint"));
    footer->addWidget(again);
    if (pending) {
        auto* editButton = new AppButton(
            QStringLiteral("Editar"), [this] { edit(); }, AppButtonVariant::secondary,
            AppIcons::icon(QStringLiteral("edit"), look::primary(this)), this);
        editButton->setObjectName(QStringLiteral("productionDetailEdit"));
        auto* review = new AppButton(
            QStringLiteral("Revisar resultado"), [this] { reviewResult(); }, AppButtonVariant::primary,
            AppIcons::icon(QStringLiteral("fact_check"), look::onPrimary(this)), this);
        review->setObjectName(QStringLiteral("productionDetailReview"));
        footer->addWidget(editButton);
        footer->addWidget(review);
    }
    column->addLayout(footer);
    // The limit matches the maximum height set at the top. A hint of 520 gives a minimum of 520, a
    // hint of 900 gives 640 and the body scrolls.
    setMinimumHeight(std::min(sizeHint().height(), 640));
}

QCoro::Task<void> ProductionDetailDialog::reprint() {
    // The dialog can be closed while the printer works. The print carries on with its own copies,
    // and this pointer tells afterwards whether there is still a dialog to show the toast on.
    QPointer<ProductionDetailDialog> self(this);
    QCoro::Task<std::optional<QString>> printing = reprintOrder(_deps, _order);
    const std::optional<QString> failure = co_await std::move(printing);
    if (!self) co_return;
    // A value here is the failure text; an empty optional means the ticket printed.
    if (failure)
        Toast::showMessage(this, QStringLiteral("No se reimprimió la producción: ") + *failure, ToastKind::error);
    else
        Toast::showMessage(this, QStringLiteral("Producción enviada a la impresora"), ToastKind::success);
}

// No member is touched after the wait, because reviewOrder may have dismissed this dialog by then.
QCoro::Task<void> ProductionDetailDialog::reviewResult() {
    QCoro::Task<void> reviewing = reviewOrder(_deps, _order, QPointer<ProductionDetailDialog>(this));
    co_await std::move(reviewing);
}

// The order of steps matters: the host, the screen under it and the copies are all taken before
// dismissing, since the dialog and its members may not outlive that.
void ProductionDetailDialog::edit() {
    DialogHost* host = DialogHost::of(this);
    if (!host) return;
    QWidget* screen = host->parentWidget();
    ProductionScreenDeps deps = _deps;
    ProductionOrderWithItems order = _order;
    if (auto* layer = DialogLayer::of(this)) layer->dismiss();
    // The edit dialog opens over the screen, not over this dialog, and receives the order to start
    // from. The screen is also the context of the connection, and the empty callback means nothing
    // further happens here when editing ends.
    QCoro::connect(showNewProductionOrderDialog(screen, deps, std::move(order)), screen, [] {});
}

QCoro::Task<void> showProductionDetailDialog(QWidget* context, ProductionScreenDeps deps,
                                             ProductionOrderWithItems order) {
    // Capturing by reference works because both parameters live in this coroutine's frame until
    // the wait ends. The builder moves the order out, so it can be run only once.
    QCoro::Task<void> shown = DialogHost::openAndWait(
        context, [&deps, &order] { return new ProductionDetailDialog(deps, std::move(order)); });
    co_await std::move(shown);
}

#include "moc_production_detail_dialog.cpp"
