/*
 * Shows the customers as a filtered grid and starts the add, edit and delete actions on them. A
 * change of the customer list or of the search text leads to showList, which lets the state view
 * follow the loading state, filters the list and hands the rest to the grid. The grid's signals
 * come back to pressEdit and pressDelete, which check the right again before acting. Writes go
 * through the functions in the deps, and a refresh of the customers notifier then brings the
 * result to the screen, so the grid is not changed directly.
 */
#include "presentation/screens/customers/customer_screen.h"

#include "core/app_error.h"
#include "core/design/app_tone.h"
#include "core/log_sink.h"
#include "core/providers/app_context.h"
#include "core/providers/time_providers.h"
#include "core/storage_error.h"
#include "presentation/overlays/toast.h"
#include "presentation/providers/auth/auth_providers.h"
#include "presentation/providers/customers/customer_providers.h"
#include "presentation/screens/customers/customer_grid_view.h"
#include "presentation/screens/customers/customer_modal.h"
#include "presentation/utils/shell_colors.h"
#include "presentation/widgets/common/app_button.h"
#include "presentation/widgets/common/app_dialog.h"
#include "presentation/widgets/common/app_icons.h"
#include "presentation/widgets/common/async_state_view.h"
#include "presentation/widgets/common/permission_gate.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>
#include <stdexcept>

namespace {

// Shared look for the empty and the error text of the state view; the name only serves as object
// name.
QLabel* centredText(QWidget* parent, const char* name) {
    auto* label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    setAppTone(label, AppTone::muted);
    label->setStyleSheet(QStringLiteral("font-size: 15px;"));
    return label;
}

}  // namespace

// Builds the page from top to bottom and connects it last. The deps are moved into the member
// first, so everything below reads `_deps`.
CustomerScreen::CustomerScreen(CustomersScreenDeps deps, QWidget* parent) : QWidget(parent), _deps(std::move(deps)) {
    setObjectName(QStringLiteral("CustomerScreen"));
    AuthNotifier& session = _deps.auth.get();
    auto* column = new QVBoxLayout(this);
    // The cards keep 8 px inside their grid cells; the page's other parts take those 8 px as margin.
    column->setContentsMargins(20, 24, 20, 24);
    column->setSpacing(20);

    auto* header = new QWidget(this);
    auto* line = new QHBoxLayout(header);
    line->setContentsMargins(8, 0, 8, 0);
    line->setSpacing(12);
    auto* title = new QLabel(QStringLiteral("Clientes"), header);
    title->setObjectName(QStringLiteral("customersTitle"));
    title->setStyleSheet(QStringLiteral("font-size: 26px; font-weight: 700;"));
    line->addWidget(title);
    line->addStretch();
    auto* add = new AppButton(
        QStringLiteral("Nuevo cliente"), [] {}, AppButtonVariant::primary,
        AppIcons::icon(QStringLiteral("add"), look::onPrimary(this)), header);
    add->setObjectName(QStringLiteral("newCustomer"));
    add->setMinimumWidth(180);
    // The button is created with an empty action; the gate carries pressAdd together with the
    // right it needs, so the action is not run past the gate.
    new PermissionGate(
        add, session, QStringLiteral("clientes.agregar"), [this] { pressAdd(); }, PermissionGate::Look::padlock);
    line->addWidget(add);
    column->addWidget(header);

    auto* box = new QFrame(this);
    box->setObjectName(QStringLiteral("customersSearchBox"));
    box->setMinimumHeight(48);
    box->setStyleSheet(
        QStringLiteral("#customersSearchBox { border: 1px solid %1; border-radius: 12px; background: %2; }")
            .arg(look::border(this).name(QColor::HexArgb), look::surface(this).name()));
    auto* boxLine = new QHBoxLayout(box);
    boxLine->setContentsMargins(14, 4, 6, 4);
    boxLine->setSpacing(8);
    auto* icon = new QLabel(box);
    icon->setPixmap(AppIcons::pixmap(QStringLiteral("search"), look::muted(this), 22, devicePixelRatioF()));
    boxLine->addWidget(icon);
    _search = new QLineEdit(box);
    _search->setObjectName(QStringLiteral("customersSearch"));
    _search->setPlaceholderText(QStringLiteral("Buscar cliente por nombre..."));
    _search->setFrame(false);
    _search->setStyleSheet(QStringLiteral("QLineEdit { border: none; background: transparent; font-size: 15px; }"));
    boxLine->addWidget(_search, 1);
    _clear = new QPushButton(QStringLiteral("Borrar"), box);
    _clear->setObjectName(QStringLiteral("customersSearchClear"));
    _clear->setCursor(Qt::PointingHandCursor);
    _clear->setStyleSheet(QStringLiteral("QPushButton { color: %1; background: transparent; border: none; "
                                         "font-weight: 700; padding: 6px 12px; }")
                              .arg(look::error(this).name()));
    // The search starts empty, so there is nothing to clear yet; the textChanged handler below
    // shows the button from the first character on.
    _clear->hide();
    boxLine->addWidget(_clear);
    // Clearing the field emits textChanged, so the handler below resets the filter and hides this
    // button without further calls.
    connect(_clear, &QPushButton::clicked, this, [this] { _search->clear(); });
    connect(_search, &QLineEdit::textChanged, this, [this](const QString& text) {
        _searchText = text;
        _clear->setVisible(!text.isEmpty());
        showList();
    });
    auto* boxHolder = new QHBoxLayout;
    boxHolder->setContentsMargins(8, 0, 8, 0);
    boxHolder->addWidget(box);
    column->addLayout(boxHolder);

    QLabel* empty = centredText(this, "customersEmpty");
    empty->setText(QStringLiteral("No se encontraron clientes"));
    // The rights are passed as questions, not as values, so the grid gets the session's current
    // answer after a login or logout.
    _grid = new CustomerGridView([this] { return can("clientes.editar"); }, [this] { return can("clientes.eliminar"); },
                                 this);
    _body = new AsyncStateView(
        {.spinnerSize = 40, .errorText = centredText(this, "customersError"), .empty = empty, .data = _grid}, this);
    connect(_grid, &CustomerGridView::editPressed, this, &CustomerScreen::pressEdit);
    // The lambda drops the task that pressDelete returns. The coroutine runs on by itself and
    // keeps its own copy of the customer.
    connect(_grid, &CustomerGridView::deletePressed, this,
            [this](const CustomerModel& customer) { pressDelete(customer); });
    column->addWidget(_body, 1);

    connect(&_deps.customers.get(), &NotifierBase::changed, this, &CustomerScreen::showList);
    // A change of session alters only which buttons the cards offer, not the list, so a repaint of
    // the viewport is enough.
    connect(&session, &NotifierBase::changed, _grid->viewport(), qOverload<>(&QWidget::update));
    // Shows the state the notifier already has, since `changed` reports only later changes. It
    // needs `_body` and `_grid`, so it has to come after both are built.
    showList();
}

bool CustomerScreen::can(const char* key) const { return _deps.auth.get().state().can(QLatin1String(key)); }

// Ignores case and matches anywhere in the name: "ana" keeps "Ana" and "Mariana". The search text
// is not trimmed, so "ana " with a space finds neither. An empty search returns the whole list.
std::vector<CustomerModel> CustomerScreen::filtered(const std::vector<CustomerModel>& customers,
                                                    const QString& search) {
    if (search.isEmpty()) return customers;
    const QString needle = search.toLower();
    std::vector<CustomerModel> shown;
    for (const CustomerModel& customer : customers)
        if (customer.name.toLower().contains(needle)) shown.push_back(customer);
    return shown;
}

void CustomerScreen::showList() {
    const auto& state = _deps.customers.get().state();
    const std::vector<CustomerModel>* all = _body->follow(state, QStringLiteral("Error al cargar clientes: "));
    // Without a list there is nothing to filter, and the grid's model keeps the rows it had.
    if (!all) return;
    std::vector<CustomerModel> shown = filtered(*all, _searchText);
    // Has to run before the next line, which moves `shown` away. An empty result selects the text
    // for no customers, whether the list itself is empty or the filter left nothing.
    _body->showData(shown.empty());
    _grid->customers()->setCustomers(std::move(shown));
}

// The save action captures copies of the function and the handle instead of `this`, so it does not
// depend on the page still existing. If the add throws, the refresh is skipped and the form
// reports the failure.
void CustomerScreen::pressAdd() {
    showCustomerModal(
        this, _deps,
        [add = _deps.addCustomer, customers = _deps.customers](const CustomerModel& customer) {
            add(customer);
            customers->refresh();
        },
        std::nullopt);
}

void CustomerScreen::pressEdit(const CustomerModel& customer) {
    // The grid's buttons are a first check; this one covers direct calls and a right lost since
    // the press.
    if (!can("clientes.editar")) return _showAccessDenied();
    showCustomerModal(
        this, _deps,
        [update = _deps.updateCustomer, customers = _deps.customers](const CustomerModel& edited) {
            // The refresh comes before the throw, so a customer who is gone also leaves the grid
            // while the form stays open with the message.
            const bool replaced = update(edited);
            customers->refresh();
            // Someone removed it meanwhile: nothing was saved.
            if (!replaced) throw std::runtime_error("el cliente ya no existe.");
        },
        customer);
}

// Takes the customer by value because the coroutine waits for the dialog: a reference into the
// grid's model could dangle if the list were replaced meanwhile.
QCoro::Task<void> CustomerScreen::pressDelete(CustomerModel customer) {
    if (!can("clientes.eliminar")) {
        _showAccessDenied();
        co_return;
    }
    // The page may be destroyed while the question is open, so `this` is used after the wait only
    // if the pointer is still set.
    QPointer<CustomerScreen> self(this);
    auto* dialog = new AppDialog({QStringLiteral("Eliminar Cliente"),
                                  QStringLiteral("¿Deseas eliminar a ") + customer.name + QStringLiteral("?"),
                                  QStringLiteral("Eliminar"), QStringLiteral("Cancelar"),
                                  AppIcons::icon(QStringLiteral("delete"), look::error(this)), look::error(this)});
    if (auto* confirm = dialog->findChild<QPushButton*>(QStringLiteral("appDialogConfirm")))
        confirm->setStyleSheet(
            QStringLiteral("QPushButton { background: %1; color: white; }").arg(look::error(this).name()));
    auto asked = AppDialog::present(this, dialog);
    const std::optional<bool> answer = co_await std::move(asked);
    // Only an explicit yes goes on; a "no" and a dialog closed without an answer both end here.
    if (!self || answer != true) co_return;
    try {
        _deps.deleteCustomer(customer.id);
    } catch (const StorageError& error) {
        // The store refuses to delete a customer that other records refer to. That is an expected
        // answer, so it gets a plain explanation and no log entry, unlike the other failures.
        if (error.fault() == StorageError::Fault::referenceRefused) {
            Toast::showMessage(this, QString::fromUtf8(kDeleteRefused), ToastKind::error);
        } else {
            LogSink::log(QStringLiteral("Error al eliminar el cliente"), error);
            Toast::showMessage(this, QStringLiteral("Error al eliminar el cliente: ") + error.message(),
                               ToastKind::error);
        }
        co_return;
    } catch (const std::exception& error) {
        LogSink::log(QStringLiteral("Error al eliminar el cliente"), error);
        Toast::showMessage(this, QStringLiteral("Error al eliminar el cliente: ") + exceptionMessage(error),
                           ToastKind::error);
        co_return;
    }
    // Reached whenever nothing was thrown. The number of deleted rows is not looked at: with 0 the
    // refresh just shows the list as it is.
    _deps.customers.get().refresh();
}

void CustomerScreen::_showAccessDenied() { PermissionGate::showDenied(this); }

#include "moc_customer_screen.cpp"
