/*
 * Lists the closed payroll periods as a scrolling column of cards that follows the watched
 * provider. The constructor builds the loading, error, empty and list views, hands them to one
 * AsyncStateView and ends with rebuild(), which is also the callback of the ProviderRef. rebuild()
 * reuses the card of a period id it already knows, creates one for a new id and drops the rest.
 * _cards finds a card by id, while _listColumn holds the order on screen.
 */
#include "presentation/screens/payroll/history/payroll_history_screen.h"

#include "core/providers/provider_ref.h"
#include "presentation/providers/employees/payroll_providers.h"
#include "presentation/screens/payroll/history/payroll_period_card.h"
#include "presentation/screens/settings/users/editor_parts.h"
#include "presentation/utils/shell_colors.h"
#include "presentation/widgets/common/app_icons.h"
#include "presentation/widgets/common/async_state_view.h"
#include "presentation/widgets/common/busy_indicator.h"
#include "presentation/widgets/common/text_style.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

PayrollHistoryScreen::PayrollHistoryScreen(const PayrollScreenDeps& deps, QWidget* parent)
    : QWidget(parent), _deps(deps), _ref(new ProviderRef(this, [this] { rebuild(); })) {
    setObjectName(QStringLiteral("PayrollHistoryScreen"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(28, 22, 28, 22);
    column->setSpacing(18);
    auto* bar = new QHBoxLayout;
    bar->setSpacing(12);
    QPushButton* back = editor_parts::backArrow(this, QStringLiteral("/planilla"));
    back->setObjectName(QStringLiteral("payrollHistoryBack"));
    bar->addWidget(back);
    bar->addWidget(editor_parts::pageTitle(this, QStringLiteral("Historial de planillas")));
    bar->addStretch(1);
    column->addLayout(bar);

    _loading = new QWidget(this);
    auto* loadingBox = new QVBoxLayout(_loading);
    loadingBox->addWidget(new BusyIndicator(32, _loading), 0, Qt::AlignCenter);
    _error = new QLabel(this);
    _error->setObjectName(QStringLiteral("payrollHistoryError"));
    _error->setAlignment(Qt::AlignCenter);
    _error->setWordWrap(true);
    _empty = new QWidget(this);
    _empty->setObjectName(QStringLiteral("payrollHistoryEmpty"));
    auto* emptyBox = new QVBoxLayout(_empty);
    emptyBox->addStretch(1);
    auto* emptyIcon = new QLabel(_empty);
    emptyIcon->setPixmap(AppIcons::pixmap(QStringLiteral("history"), look::muted(this), 56, devicePixelRatioF()));
    emptyIcon->setAlignment(Qt::AlignCenter);
    auto* emptyText = new QLabel(QStringLiteral("Aún no hay planillas cerradas"), _empty);
    emptyText->setAlignment(Qt::AlignCenter);
    setTextStyle(emptyText, 15, QFont::Normal, AppTone::muted);
    emptyBox->addWidget(emptyIcon);
    emptyBox->addWidget(emptyText);
    emptyBox->addStretch(1);

    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("payrollHistoryList"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    _list = new QWidget;
    _listColumn = new QVBoxLayout(_list);
    _listColumn->setContentsMargins(0, 0, 8, 8);
    _listColumn->setSpacing(14);
    // This stretch must stay the last item: it pushes the cards to the top, and rebuild() counts
    // on it when it clears and inserts.
    _listColumn->addStretch(1);
    scroll->setWidget(_list);
    _body = new AsyncStateView({.loading = _loading, .errorText = _error, .empty = _empty, .data = scroll}, this);
    column->addWidget(_body, 1);
    rebuild();
}

// The callback in _ref captures this, so it goes first, while the members that rebuild() uses
// still exist.
PayrollHistoryScreen::~PayrollHistoryScreen() { delete _ref; }

QList<PayrollPeriodCard*> PayrollHistoryScreen::cards() const {
    QList<PayrollPeriodCard*> shown;
    // Walks the layout, not _cards, so the result has the order on screen. The closing stretch has
    // no widget; the cast passes that null on and it is skipped.
    for (int i = 0; i < _listColumn->count(); ++i)
        if (auto* card = qobject_cast<PayrollPeriodCard*>(_listColumn->itemAt(i)->widget())) shown << card;
    return shown;
}

void PayrollHistoryScreen::rebuild() {
    const auto& periods = _ref->watch(_deps.closedPeriods).state();
    const std::vector<PayrollPeriodModel>* shown = _body->follow(periods, QStringLiteral("Error: "));
    // With no rows to show, the method stops before touching the list, so the cards and their
    // running work outlast it.
    if (!shown) {
        setTextStyle(_error, 14, QFont::Normal, AppTone::error);
        return;
    }
    const std::vector<PayrollPeriodModel>& rows = *shown;
    // take() moves each reused card out of _cards and into here, so what is left in _cards
    // afterwards belongs to periods that went away. With cards 1, 2, 3 and rows 4, 3, 2, card 4 is
    // created and card 1 is left over.
    QHash<qint64, PayrollPeriodCard*> kept;
    while (_listColumn->count() > 1) delete _listColumn->takeAt(0);  // the cards stay, only their places go
    for (const PayrollPeriodModel& period : rows) {
        PayrollPeriodCard* card = _cards.take(period.id);
        if (card)
            card->setPeriod(period);
        else
            card = new PayrollPeriodCard(_deps, period, _list);
        // Count minus one is the place just before the stretch, so the cards land in row order.
        _listColumn->insertWidget(_listColumn->count() - 1, card);
        kept.insert(period.id, card);
    }
    // deleteLater() waits for the event loop, so a card is not destroyed while a handler of its
    // own is still on the stack.
    for (PayrollPeriodCard* gone : std::as_const(_cards)) gone->deleteLater();
    _cards = kept;
    _body->showData(rows.empty());
}

#include "moc_payroll_history_screen.cpp"
