/*
 * Lets the user search a paged customer list and closes its dialog layer with the customer picked.
 * The notifier's state and the search text meet in rebuild(), which filters the loaded pages,
 * refills the model and asks for another page if the end of the list is in view. _selected is the
 * row within the filtered list; keys, mouse and search change it, and the model gets a copy for
 * painting. Key presses arrive from the search field through the event filter or from the dialog
 * itself, and both go through handleKey().
 */
#include "presentation/screens/sales/select_customer_dialog.h"

#include "core/design/app_theme.h"
#include "core/design/app_tone.h"
#include "core/providers/time_providers.h"
#include "presentation/overlays/dialog_close_button.h"
#include "presentation/overlays/dialog_host.h"
#include "presentation/providers/customers/customer_providers.h"
#include "presentation/screens/sales/customer_pick_list.h"
#include "presentation/utils/shell_colors.h"
#include "presentation/widgets/common/app_icons.h"
#include "presentation/widgets/common/async_state_view.h"
#include "presentation/widgets/common/busy_indicator.h"
#include "presentation/widgets/keyboard/keyboard_floating_field.h"

#include <QEasingCurve>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QVariantAnimation>
#include <algorithm>

namespace {

// Stretches above and below hold the widget in the middle; adding it to the layout also makes the
// page its parent.
QWidget* centred(QWidget* parent, QWidget* inner) {
    auto* page = new QWidget(parent);
    auto* column = new QVBoxLayout(page);
    column->addStretch();
    column->addWidget(inner, 0, Qt::AlignCenter);
    column->addStretch();
    return page;
}

}  // namespace

SelectCustomerDialog::SelectCustomerDialog(const VentasScreenDeps& deps, QWidget* parent)
    : SurfacePanel(20, parent), _deps(deps) {
    setObjectName(QStringLiteral("SelectCustomerDialog"));
    setShadow(Shadow::elevated);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 20, 24, 20);
    column->setSpacing(14);

    // Made first, so that it is the first stop when focus comes back to the dialog.
    auto* searchBox = new KeyboardFloatingField(
        [](QWidget* fieldParent) {
            auto* edit = new QLineEdit(fieldParent);
            edit->setMinimumHeight(46);
            return edit;
        },
        QStringLiteral("Buscar cliente..."), false, [this](QWidget* copy) { copy->installEventFilter(this); }, this);
    _search = qobject_cast<QLineEdit*>(searchBox->field());
    _search->setObjectName(QStringLiteral("selectCustomerSearch"));
    _search->setPlaceholderText(QStringLiteral("Buscar cliente..."));
    _search->addAction(AppIcons::icon(QStringLiteral("search"), look::muted(this)), QLineEdit::LeadingPosition);
    _search->setStyleSheet(QStringLiteral("QLineEdit { border: 1px solid %1; border-radius: 12px; padding: 0 10px; "
                                          "font-size: 15px; } QLineEdit:focus { border: 2px solid %2; }")
                               .arg(look::border(this).name(QColor::HexArgb), look::primary(this).name()));
    // The field has the focus while the user types, so Up, Down and Enter are caught here before
    // the line edit sees them. The copy passed to the callback above gets the same filter, so
    // these keys work there too.
    _search->installEventFilter(this);
    connect(_search, &QLineEdit::textChanged, this, &SelectCustomerDialog::setQuery);

    auto* header = new QHBoxLayout;
    header->setSpacing(8);
    auto* title = new QLabel(QStringLiteral("Seleccionar Cliente"), this);
    title->setObjectName(QStringLiteral("selectCustomerTitle"));
    title->setStyleSheet(QStringLiteral("font-size: 20px; font-weight: 700;"));
    header->addWidget(title, 1);
    auto* create = new QPushButton(AppIcons::icon(QStringLiteral("person_add"), look::primary(this)),
                                   QStringLiteral("Nuevo Cliente"), this);
    create->setObjectName(QStringLiteral("selectCustomerNew"));
    create->setCursor(Qt::PointingHandCursor);
    create->setMinimumHeight(38);
    create->setStyleSheet(
        QStringLiteral("QPushButton { color: %1; background: %2; border: none; border-radius: 10px; "
                       "padding: 0 14px; font-weight: 700; }")
            .arg(look::primary(this).name(), look::withOpacity(look::primary(this), 0.10).name(QColor::HexArgb)));
    connect(create, &QPushButton::clicked, this, &SelectCustomerDialog::_openCreateCustomerModal);
    header->addWidget(create);
    QToolButton* close = dialogCloseButton(this, QStringLiteral("selectCustomerClose"), look::onSurface(this), 20);
    header->addWidget(close);
    column->addLayout(header);
    column->addWidget(searchBox);

    _error = new QLabel(this);
    _error->setObjectName(QStringLiteral("selectCustomerError"));
    _error->setWordWrap(true);
    _error->setAlignment(Qt::AlignCenter);
    setAppTone(_error, AppTone::error);
    auto* empty = new QWidget(this);
    empty->setObjectName(QStringLiteral("selectCustomerEmpty"));
    auto* emptyColumn = new QVBoxLayout(empty);
    emptyColumn->addStretch();
    auto* emptyIcon = new QLabel(empty);
    emptyIcon->setPixmap(AppIcons::pixmap(QStringLiteral("search_off"), look::muted(this), 48, devicePixelRatioF()));
    emptyIcon->setAlignment(Qt::AlignCenter);
    emptyColumn->addWidget(emptyIcon);
    auto* emptyText = new QLabel(QStringLiteral("No se encontraron clientes"), empty);
    emptyText->setAlignment(Qt::AlignCenter);
    setAppTone(emptyText, AppTone::muted);
    emptyText->setStyleSheet(QStringLiteral("font-size: 15px;"));
    emptyColumn->addWidget(emptyText);
    emptyColumn->addStretch();

    _model = new CustomerPickModel(this);
    _list = new QListView(this);
    _list->setObjectName(QStringLiteral("selectCustomerList"));
    _list->setModel(_model);
    _list->setItemDelegate(new CustomerPickDelegate(_list));
    // The delegate gives the rows one fixed height, so the view need not measure them one by one.
    _list->setUniformItemSizes(true);
    // Qt's own selection is off; the highlighted row comes from _selected by way of the model.
    _list->setSelectionMode(QAbstractItemView::NoSelection);
    _list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // A click on a row must not take the focus from the search field.
    _list->setFocusPolicy(Qt::NoFocus);
    // Without tracking, entered would fire just while a mouse button is held, and hovering would
    // not move the selection.
    _list->setMouseTracking(true);
    // Scroll bar values are then pixels, the unit that scrollTargetFor() calculates in.
    _list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    _list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    _list->setFrameShape(QFrame::NoFrame);
    _list->setStyleSheet(QStringLiteral("QListView { background: transparent; }"));
    _body = new AsyncStateView({.loading = centred(this, new BusyIndicator(36)),
                                .error = centred(this, _error),
                                .errorText = _error,
                                .empty = empty,
                                .data = _list},
                               this);
    column->addWidget(_body, 1);

    // The trailing row for the next page lies past listed() and cannot be selected. Hovering does
    // not scroll, so the list stays still under the pointer.
    connect(_list, &QListView::entered, this, [this](const QModelIndex& index) {
        if (index.row() < int(listed().size())) {
            _selected = index.row();
            _model->setSelected(_selected);
        }
    });
    connect(_list, &QListView::clicked, this, [this](const QModelIndex& index) { pick(index.row()); });
    connect(_list->verticalScrollBar(), &QScrollBar::valueChanged, this, &SelectCustomerDialog::loadMoreIfShown);
    // A list too short to scroll emits no valueChanged, so the change of range is needed to notice
    // that its last row is in view.
    connect(_list->verticalScrollBar(), &QScrollBar::rangeChanged, this, &SelectCustomerDialog::loadMoreIfShown);

    _scroll = new QVariantAnimation(this);
    _scroll->setDuration(150);
    _scroll->setEasingCurve(QEasingCurve::OutCubic);
    connect(_scroll, &QVariantAnimation::valueChanged, this,
            [this](const QVariant& value) { _list->verticalScrollBar()->setValue(value.toInt()); });

    PaginatedCustomersNotifier& pages = _deps.paginatedCustomers.get();
    connect(&pages, &NotifierBase::changed, this, &SelectCustomerDialog::rebuild);
    // Shows what the notifier already holds; the refresh waits for the event loop, when
    // construction is over.
    rebuild();
    QTimer::singleShot(0, this, [this] {
        _deps.paginatedCustomers.get().refresh();
        _search->setFocus(Qt::OtherFocusReason);
    });
}

// The query must already be in lower case, as setQuery() leaves it, since just the customer's side
// is lowered here. An absent e-mail or phone does not match.
bool SelectCustomerDialog::matches(const CustomerModel& customer, const QString& query) {
    if (query.isEmpty()) return true;
    const auto has = [&query](const std::optional<QString>& text) { return text && text->toLower().contains(query); };
    return customer.name.toLower().contains(query) || has(customer.email) || has(customer.phone);
}

// Gives the offset that brings a row into view with a 20 px margin, or none if it is fully
// visible. With 400 px visible at offset 0, row 5 spans 380 to 456, so the target is 380 - 400 +
// 76 + 20 = 76. Row 0 at offset 100 gives -20; the caller clamps it.
std::optional<int> SelectCustomerDialog::scrollTargetFor(int index, int visibleHeight, int offset) {
    constexpr int row = CustomerPickModel::kRowHeight;
    const int at = index * row;
    if (at + row > offset + visibleHeight) return at - visibleHeight + row + 20;
    if (at < offset) return at - 20;
    return std::nullopt;
}

const std::vector<CustomerModel>& SelectCustomerDialog::listed() const { return _model->customers(); }

// A new search starts at the first match. The scroll to 0 has to follow rebuild(), which restores
// the offset it found.
void SelectCustomerDialog::setQuery(const QString& text) {
    _query = text.trimmed().toLower();
    _selected = 0;
    rebuild();
    _list->verticalScrollBar()->setValue(0);
}

void SelectCustomerDialog::rebuild() {
    const PaginatedCustomersNotifier& pages = _deps.paginatedCustomers.get();
    const auto& state = pages.state();
    const std::vector<CustomerModel>* customers = _body->follow(state, QStringLiteral("Error: "));
    // Null means there is no list to show, so the old rows go and stale customers cannot be
    // picked.
    if (!customers) {
        _model->setCustomers({}, false);
        return;
    }
    std::vector<CustomerModel> shown;
    for (const CustomerModel& customer : *customers)
        if (matches(customer, _query)) shown.push_back(customer);
    const bool more = pages.hasMore();
    // The empty case is apart because std::clamp needs its upper bound not below the lower one,
    // and here it would be -1.
    _selected = shown.empty() ? 0 : std::clamp(_selected, 0, int(shown.size()) - 1);
    const bool nobody = shown.empty();
    // A further page keeps the place the user scrolled to.
    const int offset = _list->verticalScrollBar()->value();
    _model->setCustomers(std::move(shown), more);
    _model->setSelected(_selected);
    // The reset leaves the layout pending. Doing it now brings the scroll range up to date, so the
    // offset set next is not clamped to an outdated one.
    _list->doItemsLayout();
    _list->verticalScrollBar()->setValue(offset);
    // No match is final just when no pages are left; until then the list with its indicator stays.
    _body->showData(nobody && !more);
    if (more) {
        // The view owns an index widget and drops it on a model reset, so a new indicator is made
        // for the new last row.
        _moreIndicator = new BusyIndicator(28);
        _moreIndicator->setObjectName(QStringLiteral("selectCustomerMore"));
        _list->setIndexWidget(_model->index(_model->rowCount() - 1), _moreIndicator);
    } else {
        _moreIndicator = nullptr;
    }
    // The new rows may leave the end of the list in view without the scroll bar moving, so this is
    // checked here as well.
    loadMoreIfShown();
}

void SelectCustomerDialog::loadMoreIfShown() {
    PaginatedCustomersNotifier& pages = _deps.paginatedCustomers.get();
    // The model and the notifier must both report more, and the notifier must be in its data
    // state, before another page is requested.
    if (!_model->hasMoreRow() || !pages.hasMore() || !pages.state().isData()) return;
    // A search that lists nobody reads on until it finds someone or the list ends.
    const QModelIndex last = _model->index(_model->rowCount() - 1);
    if (listed().empty() || _list->viewport()->rect().intersects(_list->visualRect(last))) pages.scheduleLoadMore();
}

// False while another dialog, such as the new customer form, lies on top of this one.
bool SelectCustomerDialog::isTopmost() const {
    DialogHost* host = DialogHost::of(this);
    DialogLayer* layer = DialogLayer::of(this);
    return host && layer && host->top() == layer;
}

// Stops at both ends instead of wrapping round; on an empty list it does nothing.
void SelectCustomerDialog::moveSelection(int step) {
    if (listed().empty()) return;
    _selected = std::clamp(_selected + step, 0, int(listed().size()) - 1);
    _model->setSelected(_selected);
    _scrollToIndex(_selected);
}

void SelectCustomerDialog::_scrollToIndex(int index) {
    // With no visible viewport there is no height to calculate a target from.
    if (!_list->isVisible() || _list->viewport()->height() <= 0) return;
    QScrollBar* bar = _list->verticalScrollBar();
    const std::optional<int> target = scrollTargetFor(index, _list->viewport()->height(), bar->value());
    if (!target) return;
    // A new step replaces the running animation and starts from where the bar is now, so a held
    // arrow key scrolls on without jumping back.
    _scroll->stop();
    _scroll->setStartValue(bar->value());
    _scroll->setEndValue(std::clamp(*target, bar->minimum(), bar->maximum()));
    _scroll->start();
}

// The check for the topmost dialog applies to Enter; a mouse click goes straight to pick().
void SelectCustomerDialog::pickSelected() {
    if (!isTopmost() || listed().empty()) return;
    pick(_selected);
}

// The row counts within the filtered list. The bounds check also drops a click on the trailing
// indicator row. The customer is copied into the QVariant, so the answer does not depend on the
// model.
void SelectCustomerDialog::pick(int row) {
    if (row < 0 || row >= int(listed().size())) return;
    if (DialogLayer* layer = DialogLayer::of(this)) layer->close(QVariant::fromValue(listed()[std::size_t(row)]));
}

bool SelectCustomerDialog::handleKey(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Down:
            moveSelection(+1);
            return true;
        case Qt::Key_Up:
            moveSelection(-1);
            return true;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // A repeat from a held key is consumed without picking, so the Enter that opened the
            // dialog cannot also choose a customer if it is still down.
            if (!event->isAutoRepeat()) pickSelected();
            return true;
        default:
            return false;
    }
}

bool SelectCustomerDialog::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && handleKey(static_cast<QKeyEvent*>(event))) return true;
    return SurfacePanel::eventFilter(watched, event);
}

// Reached when the dialog itself has the focus and the event filter is not involved.
void SelectCustomerDialog::keyPressEvent(QKeyEvent* event) {
    if (handleKey(event)) return event->accept();
    SurfacePanel::keyPressEvent(event);
}

void SelectCustomerDialog::_openCreateCustomerModal() {
    // The form's callback may run after this dialog is gone. The copied deps still let it add the
    // customer and refresh the pages; the guarded pointer then decides whether there is a search
    // to update.
    QPointer<SelectCustomerDialog> self(this);
    const VentasScreenDeps deps = _deps;
    _deps.openCustomerForm(this, [self, deps](const CustomerModel& customer) {
        deps.addCustomer(customer);
        deps.paginatedCustomers->refresh();
        if (!self) return;
        // The search then shows the new customer first, ready for Enter.
        self->_search->setText(customer.name);
        // setText() reaches setQuery() through textChanged, but that signal stays silent if the
        // field already held this name. Setting query and selection here covers that case.
        self->_query = customer.name.toLower();
        self->_selected = 0;
        self->_model->setSelected(0);
        self->_search->setFocus(Qt::OtherFocusReason);
    });
}

// deps is a value in the coroutine frame, which lasts until the awaited answer is in, so the
// factory may capture it by reference.
QCoro::Task<std::optional<CustomerModel>> showSelectCustomerDialog(QWidget* context, VentasScreenDeps deps) {
    QCoro::Task<std::optional<CustomerModel>> asked =
        DialogHost::ask<CustomerModel>(context, [&deps] { return new SelectCustomerDialog(deps); });
    co_return co_await std::move(asked);
}

#include "moc_select_customer_dialog.cpp"
