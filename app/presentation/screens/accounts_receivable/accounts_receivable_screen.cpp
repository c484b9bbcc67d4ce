/*
 * Shows the debtors of the credit ledger as a searchable grid in two groups, with a busy page
 * while the ledger loads. The receivables and billing notifiers both lead to `rebuild`, which
 * picks the page, the banner and the tab looks and ends in `refilter`; a new search text goes to
 * `refilter` alone. `refilter` derives `_shown` from the ledger, the group and the search text,
 * then picks one of four bodies. The constructor has to create the widgets before its closing
 * `rebuild`, which uses them. A pressed card opens the debtor's dialog over the screen.
 */
#include "presentation/screens/accounts_receivable/accounts_receivable_screen.h"

#include "config/router/app_router.h"
#include "core/design/app_tone.h"
#include "presentation/app_root.h"
#include "presentation/overlays/dialog_host.h"
#include "presentation/providers/receivables/receivables_providers.h"
#include "presentation/providers/settings/print_settings_providers.h"
#include "presentation/screens/accounts_receivable/debtor_details_dialog.h"
#include "presentation/screens/accounts_receivable/widgets/debtor_grid_view.h"
#include "presentation/utils/shell_colors.h"
#include "presentation/widgets/common/app_icons.h"
#include "presentation/widgets/common/busy_indicator.h"
#include "presentation/widgets/common/status_chip.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// These values are the positions passed to `insertWidget`. The pages have to be inserted in this
// order, because a stack appends a page whose index lies beyond its end.
enum Page { loadingPage, contentPage };
enum Body { emptyBody, noMatchBody, gridBody, errorBody };

// The panel that says credit sales are off; a click anywhere leads to them.
class CreditDisabledBanner : public QFrame {
public:
    CreditDisabledBanner(std::function<void()> onPressed, QWidget* parent)
        : QFrame(parent), _onPressed(std::move(onPressed)) {
        // The style sheet below selects by this name. A plain QFrame selector would also frame the
        // labels inside, since QLabel is itself a QFrame.
        setObjectName(QStringLiteral("creditDisabledBanner"));
        setCursor(Qt::PointingHandCursor);
        const QColor error = look::error(this);
        // `HexArgb` writes the alpha into the colour name; the default format would drop it and
        // give an opaque fill.
        setStyleSheet(QStringLiteral("#creditDisabledBanner { background: %1; border: 1px solid %2; "
                                     "border-radius: 12px; }")
                          .arg(look::withOpacity(error, 0.08).name(QColor::HexArgb),
                               look::withOpacity(error, 0.35).name(QColor::HexArgb)));
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(16, 12, 16, 12);
        row->setSpacing(12);
        auto* icon = new QLabel(this);
        icon->setPixmap(AppIcons::pixmap(QStringLiteral("warning"), error, 24, devicePixelRatioF()));
        row->addWidget(icon, 0, Qt::AlignTop);
        auto* text =
            new QLabel(QStringLiteral("Las ventas a crédito están desactivadas. Para administrar cuentas por cobrar, "
                                      "actívalas en Ajustes → Facturación → Métodos de pago."),
                       this);
        text->setObjectName(QStringLiteral("creditDisabledText"));
        text->setWordWrap(true);
        setAppTone(text, AppTone::error);
        text->setStyleSheet(QStringLiteral("font-size: 14px;"));
        row->addWidget(text, 1);
        auto* go = new QLabel(QStringLiteral("Ir"), this);
        setChipLook(go, {.ink = error, .fill = look::withOpacity(error, 0.15)});
        row->addWidget(go, 0, Qt::AlignVCenter);
        auto* chevron = new QLabel(this);
        chevron->setPixmap(AppIcons::pixmap(QStringLiteral("chevron_right"), error, 18, devicePixelRatioF()));
        row->addWidget(chevron, 0, Qt::AlignVCenter);
    }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override {
        // Only a left button released inside the panel counts, so pressing and then dragging off
        // the banner cancels the click.
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) _onPressed();
    }

private:
    // Called without a check, so the creator has to pass a function that is not empty.
    std::function<void()> _onPressed;
};

QWidget* emptyDebtorsState(QWidget* parent) {
    auto* page = new QWidget(parent);
    page->setObjectName(QStringLiteral("emptyDebtorsState"));
    auto* column = new QVBoxLayout(page);
    // This stretch and the one at the end share the spare height equally, which keeps the icon and
    // texts in the vertical middle.
    column->addStretch();
    auto* icon = new QLabel(page);
    icon->setPixmap(
        AppIcons::pixmap(QStringLiteral("check_circle"), look::success(page), 88, page->devicePixelRatioF()));
    icon->setAlignment(Qt::AlignCenter);
    column->addWidget(icon);
    auto* title = new QLabel(QStringLiteral("¡Todo al día!"), page);
    title->setAlignment(Qt::AlignCenter);
    title->setStyleSheet(QStringLiteral("font-size: 22px; font-weight: 700;"));
    column->addWidget(title);
    auto* text = new QLabel(QStringLiteral("No hay cuentas pendientes por cobrar."), page);
    text->setAlignment(Qt::AlignCenter);
    setAppTone(text, AppTone::muted);
    text->setStyleSheet(QStringLiteral("font-size: 15px;"));
    column->addWidget(text);
    column->addStretch();
    return page;
}

}  // namespace

// Keeps its own copy of the dependencies, because later rebuilds and the details dialog read them
// after the caller's struct may be gone.
AccountsReceivableScreen::AccountsReceivableScreen(const AccountsReceivableScreenDeps& deps, QWidget* parent)
    : QWidget(parent), _deps(deps) {
    setObjectName(QStringLiteral("AccountsReceivableScreen"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 16, 24, 16);
    column->setSpacing(14);

    auto* titleBar = new QHBoxLayout;
    titleBar->setSpacing(8);
    auto* back = new QToolButton(this);
    back->setObjectName(QStringLiteral("receivablesBack"));
    back->setIcon(AppIcons::icon(QStringLiteral("arrow_back"), look::onSurface(this)));
    back->setIconSize(QSize(22, 22));
    back->setAutoRaise(true);
    back->setToolTip(QStringLiteral("Volver"));
    // The root is looked up at the click and not during construction, when the screen may not have
    // been placed under it yet.
    connect(back, &QToolButton::clicked, this, [this] {
        AppRoot* root = AppRoot::of(this);
        if (!root) return;
        // Without an earlier location to return to, the button leads to the start page instead of
        // doing nothing.
        if (root->router().canGoBack())
            root->router().back();
        else
            root->router().go(QStringLiteral("/inicio"));
    });
    titleBar->addWidget(back);
    auto* title = new QLabel(QStringLiteral("Cuentas por Cobrar"), this);
    title->setObjectName(QStringLiteral("receivablesTitle"));
    title->setStyleSheet(QStringLiteral("font-size: 22px; font-weight: 700;"));
    titleBar->addWidget(title, 1);
    column->addLayout(titleBar);

    _pages = new QStackedWidget(this);
    auto* loading = new QWidget(_pages);
    auto* loadingColumn = new QVBoxLayout(loading);
    loadingColumn->addStretch();
    loadingColumn->addWidget(new BusyIndicator(40, loading), 0, Qt::AlignCenter);
    loadingColumn->addStretch();
    _pages->insertWidget(loadingPage, loading);

    auto* content = new QWidget(_pages);
    auto* contentColumn = new QVBoxLayout(content);
    contentColumn->setContentsMargins(0, 0, 0, 0);
    contentColumn->setSpacing(14);
    _banner = new CreditDisabledBanner([this] { goToSettings(); }, content);
    contentColumn->addWidget(_banner);

    _searchField = new QLineEdit(content);
    _searchField->setObjectName(QStringLiteral("receivablesSearch"));
    _searchField->setPlaceholderText(QStringLiteral("Buscar cliente..."));
    _searchField->setMinimumHeight(44);
    _searchField->addAction(AppIcons::icon(QStringLiteral("search"), look::muted(this)), QLineEdit::LeadingPosition);
    _searchField->setStyleSheet(
        QStringLiteral("QLineEdit { border: 1px solid %1; border-radius: 12px; padding: 0 10px; font-size: 15px; } "
                       "QLineEdit:focus { border: 2px solid %2; }")
            .arg(look::border(this).name(QColor::HexArgb), look::primary(this).name()));
    connect(_searchField, &QLineEdit::textChanged, this, &AccountsReceivableScreen::setSearch);
    contentColumn->addWidget(_searchField);

    auto* tabs = new QHBoxLayout;
    tabs->setSpacing(8);
    auto tab = [&](const char* name, const QString& label, int group) {
        auto* button = new QPushButton(label, content);
        button->setObjectName(QLatin1String(name));
        button->setCursor(Qt::PointingHandCursor);
        button->setMinimumHeight(40);
        // The group is captured by value, as the click comes long after this helper has returned.
        connect(button, &QPushButton::clicked, this, [this, group] { selectGroup(group); });
        tabs->addWidget(button, 1);
        return button;
    };
    // The last argument is the value `_group` takes: 0 for the active debts, 1 for the finished
    // ones.
    _activeTab = tab("receivablesActiveTab", QStringLiteral("Deudas activas"), 0);
    _finishedTab = tab("receivablesFinishedTab", QStringLiteral("Deudas finalizadas"), 1);
    contentColumn->addLayout(tabs);

    _count = new QLabel(content);
    _count->setObjectName(QStringLiteral("receivablesCount"));
    setAppTone(_count, AppTone::muted);
    _count->setStyleSheet(QStringLiteral("font-size: 14px;"));
    contentColumn->addWidget(_count);

    _body = new QStackedWidget(content);
    _body->insertWidget(emptyBody, emptyDebtorsState(_body));
    auto* noMatch = new QLabel(QStringLiteral("No se encontraron clientes con ese nombre"), _body);
    noMatch->setObjectName(QStringLiteral("receivablesNoMatch"));
    noMatch->setAlignment(Qt::AlignCenter);
    setAppTone(noMatch, AppTone::muted);
    noMatch->setStyleSheet(QStringLiteral("font-size: 15px;"));
    _body->insertWidget(noMatchBody, noMatch);
    _grid = new DebtorGridView(_body);
    connect(_grid, &DebtorGridView::debtorPressed, this, &AccountsReceivableScreen::openDetails);
    _body->insertWidget(gridBody, _grid);
    _error = new QLabel(_body);
    _error->setObjectName(QStringLiteral("receivablesError"));
    _error->setAlignment(Qt::AlignCenter);
    _error->setWordWrap(true);
    setAppTone(_error, AppTone::error);
    _error->setStyleSheet(QStringLiteral("font-size: 15px;"));
    _body->insertWidget(errorBody, _error);
    contentColumn->addWidget(_body, 1);
    _pages->insertWidget(contentPage, content);
    column->addWidget(_pages, 1);

    // With the screen as receiver, both connections end when it is destroyed, even though the
    // notifiers may live on.
    connect(&deps.receivables.get(), &NotifierBase::changed, this, &AccountsReceivableScreen::rebuild);
    connect(&deps.billingSettings.get(), &NotifierBase::changed, this, &AccountsReceivableScreen::rebuild);
    // The signals report later changes only, so the present state has to be drawn once here.
    rebuild();
}

void AccountsReceivableScreen::selectGroup(int group) {
    // Any value other than 1 means the active group, so 2 and -1 both give 0. The full `rebuild`
    // is needed because the tab looks change along with the list.
    _group = group == 1 ? 1 : 0;
    rebuild();
}

void AccountsReceivableScreen::setSearch(const QString& text) {
    // Typing arrives here through `textChanged`, and the `setText` below emits that signal again.
    // Because `_search` is stored first, the second call finds an equal text and stops:
    // `setSearch("ana")` stores it, fills the field, re-enters with "ana" and returns, so the list
    // is filtered once.
    if (_search == text) return;
    _search = text;
    if (_searchField->text() != text) _searchField->setText(text);
    refilter();
}

void AccountsReceivableScreen::rebuild() {
    const AsyncValue<CreditLedger>& ledger = _deps.receivables->state();
    // While loading, only the page is switched; the banner, the count and `_shown` keep their
    // former content. A group or search text set meanwhile is stored and takes effect with the
    // next `rebuild` that gets past this point.
    if (ledger.isLoading()) {
        _pages->setCurrentIndex(loadingPage);
        return;
    }
    _pages->setCurrentIndex(contentPage);
    const BillingSettingsModel* billing = _deps.billingSettings->state().value();
    // Missing billing settings count as credit sales switched off, so the banner is also shown as
    // long as there is no value to read.
    _banner->setVisible(!(billing && billing->enableCreditSales));

    const QColor primary = look::primary(this);
    for (QPushButton* button : {_activeTab, _finishedTab}) {
        // A button is selected when both comparisons agree. With `_group` 1 the active tab gives
        // false == false only for the finished button, while the active button gives true == false
        // and stays plain.
        const bool selected = (button == _activeTab) == (_group == 0);
        button->setStyleSheet(
            selected ? QStringLiteral("QPushButton { color: %1; background: %2; border: 1px solid %3; "
                                      "border-radius: 10px; font-weight: 700; font-size: 14px; }")
                           .arg(primary.name(), look::withOpacity(primary, 0.12).name(QColor::HexArgb),
                                look::withOpacity(primary, 0.5).name(QColor::HexArgb))
                     : QStringLiteral("QPushButton { color: %1; background: transparent; border: 1px solid %2; "
                                      "border-radius: 10px; font-size: 14px; }")
                           .arg(look::onSurface(this).name(), look::border(this).name(QColor::HexArgb)));
    }
    refilter();
}

void AccountsReceivableScreen::refilter() {
    const AsyncValue<CreditLedger>& ledger = _deps.receivables->state();
    const CreditLedger* value = ledger.value();
    // The static empty list gives `group` a lasting object to refer to when there is no ledger
    // value.
    static const std::vector<Debtor> none;
    const std::vector<Debtor>& group = !value ? none : _group == 0 ? value->groups.active : value->groups.finished;
    // This replaces the list that `shown()` refers to, so callers must not keep references to its
    // elements across a change of ledger, group or search.
    _shown = DebtorGrouping::search(group, _search);
    // The number is that of the filtered list: five active debtors of whom two match the search
    // give 2, and a missing ledger gives 0.
    _count->setText((_group == 0 ? QStringLiteral("Clientes con saldo pendiente: ")
                                 : QStringLiteral("Historial de créditos liberados: ")) +
                    QString::number(_shown.size()));
    // The test is on the value and not on the error, so a ledger that still carries a value is
    // shown rather than the message.
    if (!value) {
        _error->setText(QStringLiteral("Error al cargar las cuentas por cobrar: ") + ledger.error());
        _body->setCurrentIndex(errorBody);
        return;
    }
    _grid->debtors()->setDebtors(_shown, _group == 0);
    // The empty group is tested first, because `_shown` is then empty too and would read as a
    // failed search. A group of three with no match gives `noMatchBody`.
    _body->setCurrentIndex(group.empty() ? emptyBody : _shown.empty() ? noMatchBody : gridBody);
}

void AccountsReceivableScreen::goToSettings() {
    // Outside an application root there is no router to use, and the click has no effect.
    if (AppRoot* root = AppRoot::of(this)) root->router().go(QString::fromLatin1(kSettingsLocation));
}

// The dialog receives the id, name and amount by value and not the debtor itself, so it does not
// depend on `_shown`, which the next filter replaces.
void AccountsReceivableScreen::openDetails(const Debtor& debtor) {
    DialogOptions options;
    // An alpha of 128 out of 255 is about half opacity, which leaves the screen visible behind the
    // dialog.
    options.barrierColor = QColor(0, 0, 0, 128);
    options.barrierDismissible = true;
    DialogHost::openOver(
        this, [this, &debtor] { return new DebtorDetailsDialog(_deps, debtor.customerId, debtor.name, debtor.amount); },
        options);
}

#include "moc_accounts_receivable_screen.cpp"
