/*
 * Shows one sale in a side sheet: a header, its product lines, and a bottom block with total,
 * payments, change and the button that voids it. The panel works on its own copy of the invoice.
 * Product lines come from a provider while the constructor runs; payments are loaded afterwards by
 * `_loadPayments`, which stores them and has `_buildSummary` redo the summary. Reprinting and
 * voiding are coroutines started by clicks, and a completed void closes the sheet.
 */
#include "presentation/screens/widgets/home/sale_detail_panel.h"

#include "core/design/app_theme.h"
#include "core/design/app_tone.h"
#include "core/design/theme_controller.h"
#include "core/format/date_patterns.h"
#include "core/format/locale_format.h"
#include "presentation/overlays/toast.h"
#include "presentation/providers/auth/auth_providers.h"
#include "presentation/providers/sales/sales_providers.h"
#include "presentation/screens/widgets/home/invoice_reprint_service.h"
#include "presentation/screens/widgets/home/sale_void_flow.h"
#include "presentation/utils/currency_format.h"
#include "presentation/utils/shell_colors.h"
#include "presentation/widgets/common/app_icons.h"
#include "presentation/widgets/common/async_state_view.h"
#include "presentation/widgets/common/busy_indicator.h"
#include "presentation/widgets/common/side_sheet.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <optional>

using namespace std::chrono_literals;

namespace {

// Asked for on each use instead of being kept, so a widget gets the colour in force when it is
// built.
QColor muted() { return AppSemanticColorsX::semanticColors().muted; }

// Plain text is forced because a label otherwise guesses the format: a product named "<b>X</b>"
// must appear as written, not in bold.
QLabel* text(const QString& value, const QString& style, QWidget* parent, const QString& objectName = {}) {
    auto* label = new QLabel(value, parent);
    label->setTextFormat(Qt::PlainText);
    label->setStyleSheet(style);
    if (!objectName.isEmpty()) label->setObjectName(objectName);
    return label;
}

// The tone is applied after the style sheet is set; styles passed here therefore carry fonts and
// leave the colour to the tone.
QLabel* text(const QString& value, AppTone tone, const QString& style, QWidget* parent,
             const QString& objectName = {}) {
    QLabel* label = text(value, style, parent, objectName);
    setAppTone(label, tone);
    return label;
}

// A frame of fixed height filled with its background colour. The colour is written with its alpha,
// which the half-transparent line above the change row depends on.
QFrame* divider(QWidget* parent, const QColor& color, int thickness = 1) {
    auto* line = new QFrame(parent);
    line->setFixedHeight(thickness);
    line->setStyleSheet(QStringLiteral("background: %1;").arg(color.name(QColor::HexArgb)));
    return line;
}

// The pixmap is rendered for the parent's pixel ratio to stay sharp on dense screens, so `parent`
// must not be null.
QLabel* iconLabel(const QString& icon, const QColor& color, int size, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setPixmap(AppIcons::pixmap(icon, color, size, parent->devicePixelRatioF()));
    return label;
}

// The buttons' connections use the panel as context, so they end with it. The widgets are parented
// to the panel or the box, and the caller only has to place the returned box in a layout.
QWidget* header(SaleDetailPanel* panel, const InvoiceModel& invoice) {
    auto* box = new QWidget(panel);
    box->setObjectName(QStringLiteral("InvoiceDetailHeader"));
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(24, 20, 16, 8);
    column->setSpacing(10);
    auto* top = new QHBoxLayout;
    top->addWidget(text(QStringLiteral("Venta #%1").arg(invoice.id),
                        QStringLiteral("font-size: 24px; font-weight: 800;"), box, QStringLiteral("saleDetailTitle")),
                   1);
    const QColor secondary = ThemeController::inForce().colorScheme.secondary;
    auto* reprint = new QToolButton(box);
    reprint->setObjectName(QStringLiteral("saleDetailReprint"));
    reprint->setIcon(AppIcons::icon(QStringLiteral("print"), secondary));
    reprint->setText(QStringLiteral("Reimprimir"));
    reprint->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    reprint->setAutoRaise(true);
    reprint->setCursor(Qt::PointingHandCursor);
    reprint->setStyleSheet(QStringLiteral("QToolButton { color: %1; background: transparent; font-weight: 700; border: "
                                          "none; border-radius: 8px; padding: 6px 10px; } QToolButton:hover { "
                                          "background: %2; }")
                               .arg(secondary.name(), look::withOpacity(secondary, 0.1).name(QColor::HexArgb)));
    QObject::connect(reprint, &QToolButton::clicked, panel, [panel] { panel->reprint(); });
    top->addWidget(reprint);
    auto* close = new QPushButton(AppIcons::icon(QStringLiteral("close"), muted()), QString(), box);
    close->setObjectName(QStringLiteral("saleDetailClose"));
    close->setToolTip(QStringLiteral("Cerrar"));
    close->setFlat(true);
    // Takes neither focus nor the default-button role, so Enter pressed in the sheet does not
    // close it by accident.
    close->setFocusPolicy(Qt::NoFocus);
    close->setAutoDefault(false);
    close->setFixedSize(36, 36);
    close->setStyleSheet(QStringLiteral("QPushButton { background: transparent; border: none; border-radius: 18px; } "
                                        "QPushButton:hover { background: %1; }")
                             .arg(look::withOpacity(muted(), 0.15).name(QColor::HexArgb)));
    QObject::connect(close, &QPushButton::clicked, panel, [panel] { SideSheet::close(panel); });
    top->addWidget(close);
    column->addLayout(top);

    auto* facts = new QHBoxLayout;
    facts->setSpacing(8);
    const QString factStyle = QStringLiteral("font-size: 13px;");
    facts->addWidget(iconLabel(QStringLiteral("calendar_today"), muted(), 16, box));
    facts->addWidget(text(LocaleFormat::date(invoice.date, DatePatterns::kDay, QStringLiteral("es")), AppTone::muted,
                          factStyle, box, QStringLiteral("saleDetailDate")));
    facts->addWidget(text(QStringLiteral("•"), AppTone::muted, factStyle, box));
    facts->addWidget(iconLabel(QStringLiteral("schedule"), muted(), 16, box));
    facts->addWidget(text(LocaleFormat::date(invoice.date, DatePatterns::kTime12), AppTone::muted, factStyle, box,
                          QStringLiteral("saleDetailTime")));
    facts->addWidget(text(QStringLiteral("•"), AppTone::muted, factStyle, box));
    const QColor primary = look::primary(box);
    auto* chip = new QFrame(box);
    chip->setObjectName(QStringLiteral("saleDetailCustomer"));
    chip->setStyleSheet(QStringLiteral("#saleDetailCustomer { background: %1; border-radius: 10px; }")
                            .arg(look::withOpacity(primary, 0.1).name(QColor::HexArgb)));
    auto* chipRow = new QHBoxLayout(chip);
    chipRow->setContentsMargins(8, 3, 10, 3);
    chipRow->setSpacing(4);
    chipRow->addWidget(iconLabel(QStringLiteral("person"), primary, 14, chip));
    // A missing name and an empty one are treated alike; both show "Cliente General".
    const QString customer = invoice.customerName && !invoice.customerName->isEmpty()
                                 ? *invoice.customerName
                                 : QStringLiteral("Cliente General");
    // This label needs markup for the bold name, so it cannot use `text`, and the name has to be
    // escaped: "A<B" goes in as "A&lt;B" and is shown as typed.
    auto* who = new QLabel(QStringLiteral("Cliente: <b>%1</b>").arg(customer.toHtmlEscaped()), chip);
    who->setObjectName(QStringLiteral("saleDetailCustomerText"));
    setAppTone(who, AppTone::primary);
    who->setStyleSheet(QStringLiteral("font-size: 13px;"));
    chipRow->addWidget(who);
    facts->addWidget(chip);
    facts->addStretch();
    column->addLayout(facts);
    column->addWidget(
        text(QStringLiteral("Detalle de productos"), QStringLiteral("font-size: 15px; font-weight: 700;"), box));
    return box;
}

// Builds the captions and a view with separate loading, error, empty and data pages. The three
// fixed pages are made first because the view is constructed from them; the scrollable list is
// made only when there are lines.
QWidget* productList(QWidget* parent, const HomeScreenDeps& deps, qint64 invoiceId) {
    auto* box = new QWidget(parent);
    box->setObjectName(QStringLiteral("InvoiceProductList"));
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(24, 0, 24, 0);
    column->setSpacing(6);
    const QString captionStyle = QStringLiteral("font-size: 11px; font-weight: 800; letter-spacing: 1px;");
    auto* captions = new QHBoxLayout;
    auto* quantity = text(QStringLiteral("CANT."), AppTone::muted, captionStyle, box);
    quantity->setAlignment(Qt::AlignCenter);
    // The stretches 2, 5 and 3 are repeated in each product row below. Change them in both places,
    // or the captions no longer stand over their columns.
    captions->addWidget(quantity, 2);
    captions->addWidget(text(QStringLiteral("DESCRIPCIÓN"), AppTone::muted, captionStyle, box), 5);
    auto* total = text(QStringLiteral("TOTAL"), AppTone::muted, captionStyle, box);
    total->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    captions->addWidget(total, 3);
    column->addLayout(captions);
    column->addWidget(divider(box, look::border(box)));

    // The spinner and the error sit at the top, the empty note in the middle.
    auto* loading = new QWidget(box);
    auto* loadingColumn = new QVBoxLayout(loading);
    loadingColumn->setContentsMargins(0, 0, 0, 0);
    loadingColumn->addWidget(new BusyIndicator(28, loading), 0, Qt::AlignCenter);
    loadingColumn->addStretch();
    auto* error = new QWidget(box);
    auto* errorColumn = new QVBoxLayout(error);
    errorColumn->setContentsMargins(0, 0, 0, 0);
    QLabel* errorText = text(QString(), AppTone::error, QString(), error, QStringLiteral("saleDetailLinesError"));
    errorColumn->addWidget(errorText);
    errorColumn->addStretch();
    auto* empty = new QWidget(box);
    auto* emptyColumn = new QVBoxLayout(empty);
    emptyColumn->setContentsMargins(0, 0, 0, 0);
    emptyColumn->addStretch();
    auto* icon = iconLabel(QStringLiteral("receipt_long"), muted(), 40, empty);
    icon->setAlignment(Qt::AlignCenter);
    emptyColumn->addWidget(icon);
    auto* words =
        text(QStringLiteral("Sin productos"), AppTone::muted, QString(), empty, QStringLiteral("saleDetailNoLines"));
    words->setAlignment(Qt::AlignCenter);
    emptyColumn->addWidget(words);
    emptyColumn->addStretch();
    auto* state = new AsyncStateView({.loading = loading, .error = error, .errorText = errorText, .empty = empty}, box);
    column->addWidget(state, 1);
    // A null result means there are no lines to read, so neither block below runs. A non-null but
    // empty list is a different case: the sale loaded and has no products.
    const std::vector<InvoiceItemWithProduct>* lines =
        state->follow(deps.invoiceItemsWithProduct.get().of(invoiceId).state(), QStringLiteral("Error: "));
    if (lines && !lines->empty()) {
        // Made inside the view, not moved in: a page moved in takes its fonts differently.
        auto* scroll = new QScrollArea(state);
        scroll->setObjectName(QStringLiteral("saleDetailLines"));
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setWidgetResizable(true);
        scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        auto* rows = new QWidget(scroll);
        auto* rowColumn = new QVBoxLayout(rows);
        rowColumn->setContentsMargins(0, 0, 0, 0);
        rowColumn->setSpacing(6);
        const QColor primary = look::primary(box);
        bool first = true;
        for (const InvoiceItemWithProduct& line : *lines) {
            // Separators go between rows, not after the last: three lines get two separators.
            if (!first) rowColumn->addWidget(divider(rows, look::border(rows)));
            first = false;
            auto* row = new QHBoxLayout;
            auto* count = text(QString::number(line.quantity),
                               QStringLiteral("background: %1; color: %2; border-radius: 8px; padding: 3px 8px; "
                                              "font-weight: 700;")
                                   .arg(look::withOpacity(primary, 0.12).name(QColor::HexArgb), primary.name()),
                               rows);
            count->setAlignment(Qt::AlignCenter);
            // Stretches on both sides keep the coloured badge as wide as its number; placed
            // directly in the row, it would fill the whole column.
            auto* quantityBox = new QHBoxLayout;
            quantityBox->addStretch();
            quantityBox->addWidget(count);
            quantityBox->addStretch();
            row->addLayout(quantityBox, 2);
            auto* name = text(line.productName, QString(), rows, QStringLiteral("saleDetailLineName"));
            name->setWordWrap(true);
            // Caps the name at two lines plus 2 px of room: a line spacing of 17 gives 36. A
            // longer name is cut off there, which keeps the rows of similar height.
            name->setMaximumHeight(name->fontMetrics().lineSpacing() * 2 + 2);
            row->addWidget(name, 5);
            auto* amount = text(formatCurrencyRead(deps.generalSettings.get(), line.total),
                                QStringLiteral("font-weight: 700;"), rows, QStringLiteral("saleDetailLineTotal"));
            amount->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            row->addWidget(amount, 3);
            rowColumn->addLayout(row);
        }
        // Keeps a short list at the top instead of spreading its rows over the height.
        rowColumn->addStretch();
        scroll->setWidget(rows);
        state->replaceData(scroll);
    }
    // Comes after `replaceData`, so the list is already in place when the data page is chosen. The
    // flag picks the empty page for a sale without products.
    if (lines) state->showData(lines->empty());
    return box;
}

}  // namespace

// From 900 px on the sheet takes 40% of the window, below that 85%, with fractions cut off: 1000
// gives 400, 900 gives 360 and 800 gives 680. The sheet is thus narrower just above the limit than
// just below it.
int saleDetailWidth(int windowWidth) { return int(windowWidth * (windowWidth >= 900 ? 0.4 : 0.85)); }

// Returns without waiting for the sheet to close. The width is passed as a function of the
// window's width, not as a number worked out here.
void showEditModal(QWidget* context, const HomeScreenDeps& deps, const InvoiceModel& invoice) {
    auto* panel = new SaleDetailPanel(deps, invoice);
    SideSheetOptions options;
    options.width = saleDetailWidth;
    options.barrierOpacity = 0.4;
    options.slide = 350ms;
    SideSheet::open(context, panel, options);
}

// Order matters: `_summary` must exist before `_buildSummary` runs, and `_invoice` is filled
// before the header and the product list read it.
SaleDetailPanel::SaleDetailPanel(const HomeScreenDeps& deps, InvoiceModel invoice, QWidget* parent)
    : QFrame(parent), _deps(deps), _invoice(std::move(invoice)) {
    setObjectName(QStringLiteral("SaleDetailPanel"));
    setAccessibleName(QStringLiteral("Editar venta"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    column->addWidget(header(this, _invoice));
    // The only part with a stretch, so the product list takes the free height while the header and
    // the bottom block keep theirs.
    column->addWidget(productList(this, deps, _invoice.id), 1);

    auto* bottom = new QFrame(this);
    bottom->setObjectName(QStringLiteral("saleDetailBottom"));
    bottom->setStyleSheet(
        QStringLiteral("#saleDetailBottom { background: %1; border-top: 3px solid %2; }")
            .arg(AppSemanticColorsX::semanticColors().cardSurface.name(), look::border(this).name(QColor::HexArgb)));
    auto* bottomColumn = new QVBoxLayout(bottom);
    bottomColumn->setContentsMargins(24, 16, 24, 20);
    bottomColumn->setSpacing(10);
    auto* summary = new QWidget(bottom);
    summary->setObjectName(QStringLiteral("InvoicePaymentSummary"));
    _summary = new QVBoxLayout(summary);
    _summary->setContentsMargins(0, 0, 0, 0);
    _summary->setSpacing(6);
    bottomColumn->addWidget(summary);
    bottomColumn->addWidget(divider(bottom, look::border(bottom)));

    // A voided sale gets a notice in place of the button, and `_void` is then not created.
    // `_styleVoidButton` uses `_void` without a check, so both its call and its connection must
    // stay in the other branch.
    if (_invoice.isVoided()) {
        auto* voided = new QFrame(bottom);
        voided->setObjectName(QStringLiteral("saleDetailVoided"));
        voided->setStyleSheet(QStringLiteral("#saleDetailVoided { border: 1px solid %1; border-radius: 12px; }")
                                  .arg(look::border(this).name(QColor::HexArgb)));
        auto* row = new QHBoxLayout(voided);
        row->setContentsMargins(16, 14, 16, 14);
        row->addStretch();
        row->addWidget(iconLabel(QStringLiteral("block"), muted(), 20, voided));
        row->addWidget(
            text(QStringLiteral("Venta anulada"), AppTone::muted, QStringLiteral("font-weight: 700;"), voided));
        row->addStretch();
        bottomColumn->addWidget(voided);
    } else {
        _void = new QPushButton(QStringLiteral("Anular Factura"), bottom);
        _void->setObjectName(QStringLiteral("saleDetailVoid"));
        _void->setFixedHeight(54);
        _void->setCursor(Qt::PointingHandCursor);
        connect(_void, &QPushButton::clicked, this, [this] { voidSale(); });
        // Permissions can change while the sheet is open, for example when the session does, so
        // the button's look is worked out again on each change.
        connect(&deps.auth.get(), &NotifierBase::changed, this, [this] { _styleVoidButton(); });
        _styleVoidButton();
        bottomColumn->addWidget(_void);
    }
    column->addWidget(bottom);
    // `_payments` is still empty at this point, so the first summary shows "Sin pagos registrados"
    // until the load ends.
    _buildSummary();
    // Puts the load off to the event loop, after construction has finished. With `this` as
    // context, the call is dropped if the panel is destroyed first.
    QTimer::singleShot(0, this, [this] { _loadPayments(); });
}

// A payment without change counts as 0, so changes of 5.0, none and 2.5 add up to 7.5; no payments
// give 0.
double SaleDetailPanel::changeOf(const std::vector<PaymentModel>& payments) {
    double change = 0.0;
    for (const PaymentModel& payment : payments) change += payment.changeGiven.value_or(0.0);
    return change;
}

// Changes only the look and the "locked" property. A locked button stays enabled, so a click on it
// still starts `voidSale`.
void SaleDetailPanel::_styleVoidButton() {
    const bool can = _deps.auth.get().state().can(QStringLiteral("ventas.cancelar"));
    const QColor error = look::error(this);
    const AppSemanticColors semantic = AppSemanticColorsX::semanticColors();
    _void->setIcon(
        AppIcons::icon(can ? QStringLiteral("block") : QStringLiteral("lock"), can ? error : semantic.muted));
    _void->setProperty("locked", !can);
    _void->setStyleSheet(
        can ? QStringLiteral("QPushButton { background: %1; color: %2; border: 1px solid %3; border-radius: 12px; "
                             "font-weight: 800; font-size: 15px; }")
                  .arg(look::withOpacity(error, 0.1).name(QColor::HexArgb), error.name(),
                       look::withOpacity(error, 0.3).name(QColor::HexArgb))
            : QStringLiteral("QPushButton { background: %1; color: %2; border: none; border-radius: 12px; "
                             "font-weight: 800; font-size: 15px; }")
                  .arg(semantic.border.name(QColor::HexArgb), semantic.muted.name()));
}

// Runs once from the constructor and again after the payments load, so it first empties the layout
// and then adds every row anew.
void SaleDetailPanel::_buildSummary() {
    while (QLayoutItem* item = _summary->takeAt(0)) {
        if (QWidget* widget = item->widget()) widget->deleteLater();
        // Caption rows are nested layouts. Their labels belong to the summary widget, not to the
        // layout, so deleting the layout alone would leave them on screen; they are taken out and
        // deleted one by one. Separators and notes are plain widgets, handled by the line above.
        if (QLayout* layout = item->layout()) {
            while (QLayoutItem* inner = layout->takeAt(0)) {
                if (inner->widget()) inner->widget()->deleteLater();
                delete inner;
            }
        }
        delete item;
    }
    QWidget* owner = _summary->parentWidget();
    // Adds a caption at the left and a value at the right. Only the value gets an object name, and
    // without a tone both labels keep the default colour, as the payment rows do.
    auto row = [&](const QString& caption, const QString& value, const QString& style, const QString& name,
                   std::optional<AppTone> tone = std::nullopt) {
        auto* line = new QHBoxLayout;
        QLabel* captionLabel = text(caption, style, owner);
        QLabel* valueLabel = text(value, style, owner, name);
        if (tone) {
            setAppTone(captionLabel, *tone);
            setAppTone(valueLabel, *tone);
        }
        line->addWidget(captionLabel);
        line->addStretch();
        line->addWidget(valueLabel);
        _summary->addLayout(line);
    };
    row(QStringLiteral("Total Venta"), formatCurrencyRead(_deps.generalSettings.get(), _invoice.total),
        QStringLiteral("font-size: 20px; font-weight: 800;"), QStringLiteral("saleDetailTotal"), AppTone::primary);
    _summary->addWidget(divider(owner, look::border(owner)));
    if (_payments.empty()) {
        _summary->addWidget(text(QStringLiteral("Sin pagos registrados"), AppTone::muted,
                                 QStringLiteral("font-style: italic;"), owner, QStringLiteral("saleDetailNoPayments")));
    } else {
        // A payment whose method has no known name is still listed, under its id: method 7 appears
        // as "Método 7".
        const PaymentMethodState& methods = _deps.paymentMethods.get().state();
        for (const PaymentModel& payment : _payments)
            row(methods.nameOf(payment.methodId).value_or(QStringLiteral("Método %1").arg(payment.methodId)),
                formatCurrencyRead(_deps.generalSettings.get(), payment.amount), QString(),
                QStringLiteral("saleDetailPayment"));
    }
    // The change row is present even at zero; a change above zero turns the row and the line over
    // it to the success colour, otherwise they stay neutral.
    const double change = changeOf(_payments);
    const QColor success = AppSemanticColorsX::semanticColors().success;
    _summary->addWidget(divider(owner, change > 0 ? look::withOpacity(success, 0.4) : look::border(owner)));
    row(QStringLiteral("Cambio"), formatCurrencyRead(_deps.generalSettings.get(), change),
        QStringLiteral("font-weight: 700;"), QStringLiteral("saleDetailChange"),
        change > 0 ? AppTone::success : AppTone::muted);
}

// The panel can be closed while the load is suspended, so `self` is tested before any member is
// touched again. The payments are then copied out of the provider's state, and no entry for this
// invoice counts as an empty list.
QCoro::Task<void> SaleDetailPanel::_loadPayments() {
    QPointer<SaleDetailPanel> self(this);
    PaymentNotifier& notifier = _deps.payments.get();
    auto loading = notifier.loadPaymentsByInvoice(_invoice.id);
    co_await std::move(loading);
    if (!self) co_return;
    const std::vector<PaymentModel>* cached = notifier.state().of(_invoice.id);
    _payments = cached ? *cached : std::vector<PaymentModel>{};
    _buildSummary();
}

// The short toast comes first, so the click is answered before printing begins. No member is used
// after the wait, as the panel may be gone by then.
QCoro::Task<void> SaleDetailPanel::reprint() {
    QPointer<SaleDetailPanel> self(this);
    ToastOptions options;
    options.duration = 1s;
    Toast::showMessage(this, QStringLiteral("Reimprimiendo..."), options);
    auto printing = InvoiceReprintService::reprint(this, _invoice.id, _deps);
    co_await std::move(printing);
}

// The flow reports whether the sale was really voided. On false the sheet stays open as it was; on
// true it is closed, unless the panel has already gone during the wait.
QCoro::Task<void> SaleDetailPanel::voidSale() {
    QPointer<SaleDetailPanel> self(this);
    auto flow = runSaleVoidFlow(this, _deps, _invoice, {QStringLiteral("¿Anular Factura #")});
    const bool voided = co_await std::move(flow);
    if (voided && self) SideSheet::close(self);
}

#include "moc_sale_detail_panel.cpp"
