/*
 * Lists the products for the current query and brings the chosen one into the cart. A change of
 * the query or of the products starts a zero timer, whose showResults renews the results, the
 * highlight and the dropdown together; arrows and Enter run it early when it is still due. Enter,
 * a tap and a scanner read all meet in handleProductSelected, a coroutine that passes the stock
 * guard, waits for the billing settings if needed, and then opens the quantity dialog or adds
 * directly. The busy flag spans that whole path, including its waits.
 */
#include "presentation/screens/widgets/ventas/ventas_search_section.h"

#include "core/first_of.h"
#include "core/log_sink.h"
#include "core/providers/time_providers.h"
#include "presentation/providers/catalogue/catalogue_providers.h"
#include "presentation/providers/sales/checkout_providers.h"
#include "presentation/providers/settings/general_settings_providers.h"
#include "presentation/providers/settings/print_settings_providers.h"
#include "presentation/providers/settings/settings_record_wait.h"
#include "presentation/screens/widgets/ventas/checkout_processor.h"
#include "presentation/screens/widgets/ventas/checkout_utils.h"
#include "presentation/screens/widgets/ventas/quantity_dialog.h"
#include "presentation/screens/widgets/ventas/search_results_dropdown.h"
#include "presentation/screens/widgets/ventas/ventas_search_bar.h"
#include "presentation/screens/widgets/ventas/ventas_search_rules.h"
#include "presentation/widgets/tour/tour_target.h"

#include <QDebug>
#include <QLineEdit>
#include <QPointer>
#include <QVBoxLayout>

using namespace VentasSearchRules;

VentasSearchSection::VentasSearchSection(const VentasScreenDeps& deps, Callbacks callbacks, QWidget* parent)
    : QWidget(parent), _deps(deps), _callbacks(std::move(callbacks)) {
    setObjectName(QStringLiteral("ventasSearchSection"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    VentasSearchBar::Actions actions;
    actions.submit = [this] { handleSubmit(); };
    actions.moveUp = [this] { moveSelection(-1); };
    actions.moveDown = [this] { moveSelection(+1); };
    actions.isFront = _callbacks.isFront;
    _bar = new VentasSearchBar(deps, std::move(actions), this);
    TourTarget::mark(_bar, QStringLiteral("saleSearch"));
    column->addWidget(_bar);
    _dropdown = new SearchResultsDropdown(
        [this](int row) {
            // The bounds check drops a row number that the current results no longer cover.
            if (row >= 0 && row < int(_results.size())) handleProductSelected(_results[std::size_t(row)]);
        },
        this);
    _dropdown->hide();
    column->addWidget(_dropdown);

    _due.setSingleShot(true);
    _due.setInterval(0);
    connect(&_due, &QTimer::timeout, this, &VentasSearchSection::showResults);
    connect(&deps.searchQuery.get(), &NotifierBase::changed, this, [this] { onQueryChanged(); });
    connect(&deps.products.get(), &NotifierBase::changed, this, [this] { onQueryChanged(); });
    // The query may already hold text when the section is built, and the signals report only later
    // changes.
    showResults();
}

int VentasSearchSection::shownRows() const { return std::min<int>(int(_results.size()), kShownRows); }

void VentasSearchSection::onQueryChanged() {
    // Several changes in one turn of the event loop share a single refresh.
    if (!_due.isActive()) _due.start();
}

void VentasSearchSection::showResults() {
    // Arrows and Enter also call this directly; stopping the timer keeps the same refresh from
    // running twice.
    _due.stop();
    const QString& text = _deps.searchQuery.get().state();
    _results = resultsFor(_deps.products.get(), text);
    // Only these first rows reach the dropdown. The full list stays in _results, where Enter can
    // still find an exact match further down.
    const std::vector<ProductModel> shown(_results.begin(), _results.begin() + shownRows());
    const GeneralSettingsModel* general = _deps.generalSettings.get().state().value();
    // Until the general settings have a value, inventory counts as disabled.
    _dropdown->setResults(shown, general && general->enableInventory);
    setHighlight(highlightAfter(_highlight, shownRows()));
    _dropdown->setVisible(!text.trimmed().isEmpty() && !_results.empty());
}

void VentasSearchSection::setHighlight(int row) {
    _highlight = row;
    _dropdown->setHighlight(row);
}

void VentasSearchSection::moveSelection(int step) {
    // Brings the rows up to date first, so that the step is taken over the list belonging to the
    // current text.
    if (_due.isActive()) showResults();
    if (shownRows() == 0) return;
    setHighlight(moveHighlight(_highlight, shownRows(), step));
}

void VentasSearchSection::handleSubmit(bool scanned) {
    // A scanner's Enter right after its digits sees the results of all of them.
    if (_due.isActive()) showResults();
    if (_busy) return;
    const QString text = _deps.searchQuery.get().state();
    const std::optional<std::size_t> chosen = submitted(_results, text, _highlight);
    if (chosen) {
        // The product is passed by value: the coroutine empties the query later, which renews
        // _results while it may still be waiting.
        handleProductSelected(_results[*chosen], scanned);
        return;
    }
    if (text.trimmed().isEmpty()) return;
    if (scanned)
        CheckoutUtils::showErrorSnackBar(this,
                                         QStringLiteral("Ningún producto tiene el código %1.").arg(text.trimmed()));
    refused(scanned);
}

void VentasSearchSection::submitRead(const QString& code) {
    // Setting the query marks the results as due, so handleSubmit refreshes them for this code
    // before it chooses.
    _deps.searchQuery.get().set(code);
    handleSubmit(true);
}

void VentasSearchSection::refused(bool scanned) {
    if (scanned)
        _bar->clearSearch(false);
    else
        _bar->field()->selectAll();
    if (_callbacks.restoreFocus) _callbacks.restoreFocus();
}

QCoro::Task<void> VentasSearchSection::handleProductSelected(ProductModel product, bool scanned) {
    if (_busy) co_return;
    _busy = true;
    QPointer<VentasSearchSection> self(this);
    // Clears the busy flag on every way out of the coroutine, early returns and exceptions
    // included. The QPointer covers a section destroyed during a wait.
    struct Release {
        QPointer<VentasSearchSection> section;
        ~Release() {
            if (section) section->_busy = false;
        }
    } release{self};
    const VentasScreenDeps& deps = _deps;
    // Copied into the coroutine's frame, so that they last through the waits even if the section
    // doesn't.
    const Callbacks callbacks = _callbacks;
    if (!canSellProduct(this, deps, product)) {
        refused(scanned);
        co_return;
    }

    BillingSettingsNotifier& billing = deps.billingSettings.get();
    AsyncValue<BillingSettingsModel> settings = billing.state();
    // Settings still loading are waited for at most kSettingsWait, 3 seconds. Without a usable
    // answer the sale goes on with the value held before, or with none.
    if (settings.isLoading() || !settings.value()) {
        PendingValue<AsyncValue<BillingSettingsModel>> arriving(recordLoaded(billing));
        auto waiting = arriving.within(deps.timers.get(), kSettingsWait);
        const std::optional<AsyncValue<BillingSettingsModel>> arrived = co_await std::move(waiting);
        if (arrived && arrived->value())
            settings = *arrived;
        else
            LogSink::debug(QStringLiteral("⚠️ Tiempo de espera agotado o error en settings: ") +
                           (arrived ? arrived->error() : QStringLiteral("sin respuesta")));
        // If the section was destroyed or hidden during the wait, nothing is added. This must come
        // before any further use of members or of deps, which refers to one.
        if (!self || !self->isVisible()) co_return;
    }
    // Without settings no quantity is asked and the product goes straight into the cart.
    const bool askQuantity = settings.value() && settings.value()->showQuantityDialog;

    deps.searchQuery.get().set(QString());
    if (askQuantity) {
        // No refocus here, because the delayed retry would pull the focus back from the dialog
        // about to open.
        _bar->clearSearch(false);
        if (callbacks.prepareForDialog) callbacks.prepareForDialog(true);
        auto asking = showQuantityDialog(this, deps, std::move(product), callbacks.restoreFocus, callbacks.keepRead);
        // The section stays busy until the dialog's task ends, so another Enter or tap meanwhile
        // adds nothing.
        co_await std::move(asking);
        co_return;
    }
    _bar->clearSearch(true);
    deps.cart.get().addProduct(product);
    if (callbacks.restoreFocus) callbacks.restoreFocus();
}

#include "moc_ventas_search_section.cpp"
