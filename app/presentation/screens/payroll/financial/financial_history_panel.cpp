/*
 * Shows an employee's movements for the period as a list of clickable rows under a header with the
 * period badge and the way to earlier periods. The panel watches the permissions, the current
 * period and the settings, and listens to the employee's history notifier; a change in one of them
 * runs rebuild, which clears the column and makes all widgets anew. Rows are therefore
 * short-lived: each holds its own copy of the movement and works out its texts once, in its
 * constructor. A left click on a row formats the amount again and opens the detail dialog.
 */
#include "presentation/screens/payroll/financial/financial_history_panel.h"

#include "core/format/date_patterns.h"
#include "core/format/locale_format.h"
#include "core/providers/provider_ref.h"
#include "presentation/providers/auth/auth_providers.h"
#include "presentation/providers/employees/payroll_providers.h"
#include "presentation/providers/settings/general_settings_providers.h"
#include "presentation/screens/payroll/financial/employee_movement_detail_dialog.h"
#include "presentation/screens/payroll/financial/financial_rules.h"
#include "presentation/screens/payroll/financial/financial_widgets.h"
#include "presentation/screens/payroll/financial/past_periods_modal.h"
#include "presentation/utils/currency_format.h"
#include "presentation/utils/shell_colors.h"
#include "presentation/widgets/common/app_icons.h"
#include "presentation/widgets/common/async_state_view.h"
#include "presentation/widgets/common/busy_indicator.h"
#include "presentation/widgets/common/text_style.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

using namespace financial;

// An overtime note wins over the money: a bono whose note holds "Tiempo extra: 1.5 horas" gives
// "1.5 Hrs" for both texts. Otherwise only the list text carries a sign, so a vale formatted as
// "5000" gives "- 5000" in the list and "5000" in the detail.
MovementAmountTexts movementAmountTexts(const EmployeeMovementModel& movement, const QString& formattedAmount) {
    if (movement.type == MovementType::bono) {
        if (const std::optional<QString> hours = overtimeHoursOf(movement.note.value_or(QString())))
            return {*hours + QStringLiteral(" Hrs"), *hours + QStringLiteral(" Hrs")};
        return {QStringLiteral("+ ") + formattedAmount, formattedAmount};
    }
    // historyLook marks vale and deduccion as negative; the other kinds reaching this line get a
    // plus.
    const QString sign = historyLook(movement.type).negative ? QStringLiteral("-") : QStringLiteral("+");
    return {sign + QLatin1Char(' ') + formattedAmount, formattedAmount};
}

// The look functions get the parent here, so it must be a widget that already belongs to the
// screen's theme; the panel passes the list's content widget.
EmployeeMovementItem::EmployeeMovementItem(const PayrollScreenDeps& deps, EmployeeMovementModel movement,
                                           QWidget* parent)
    : QFrame(parent), _deps(deps), _movement(std::move(movement)), _ref(new ProviderRef(this, [] {})) {
    setObjectName(QStringLiteral("movementItem:%1").arg(_movement.id));
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("EmployeeMovementItem { background: %1; border: 1px solid %2; border-radius: 14px; }")
                      .arg(look::surface(parent).name(), look::border(parent).name(QColor::HexArgb)));
    const MovementKindLook kind = historyLook(_movement.type);
    const QColor color = toneColor(kind.tone, parent);
    // The row's own ref has an empty callback, so a settings change does not update this text. The
    // panel watches the same settings and replaces the whole row instead.
    const MovementAmountTexts amounts =
        movementAmountTexts(_movement, formatCurrencyRead(_ref->watch(_deps.generalSettings), _movement.amount));

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(14, 12, 16, 12);
    row->setSpacing(14);
    auto* mark = new QLabel(this);
    mark->setFixedSize(42, 42);
    mark->setAlignment(Qt::AlignCenter);
    mark->setPixmap(AppIcons::pixmap(kind.icon, color, 22, devicePixelRatioF()));
    mark->setStyleSheet(QStringLiteral("QLabel { background: %1; border-radius: 12px; border: none; }")
                            .arg(look::withOpacity(color, 0.12).name(QColor::HexArgb)));
    row->addWidget(mark);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    auto* title = new QLabel(kind.title, this);
    title->setObjectName(QStringLiteral("movementItemTitle"));
    setTextStyle(title, 15, QFont::Bold, AppTone::onSurface);
    texts->addWidget(title);
    const QString note = _movement.note.value_or(QString());
    if (!note.isEmpty()) {
        auto* noteLabel = new QLabel(this);
        noteLabel->setObjectName(QStringLiteral("movementItemNote"));
        setTextStyle(noteLabel, 13, QFont::Normal, AppTone::onSurface);
        // The cut is measured with the label's font metrics, so setTextStyle has to come first. A
        // note wider than 380 pixels ends in an ellipsis.
        noteLabel->setText(noteLabel->fontMetrics().elidedText(note, Qt::ElideRight, 380));
        noteLabel->setToolTip(note);
        texts->addWidget(noteLabel);
    }
    auto* date = new QLabel(LocaleFormat::date(_movement.transactionDate, DatePatterns::kDayOfMonthTime), this);
    date->setObjectName(QStringLiteral("movementItemDate"));
    setTextStyle(date, 12, QFont::Normal, AppTone::muted);
    texts->addWidget(date);
    row->addLayout(texts, 1);
    auto* amount = new QLabel(amounts.list, this);
    amount->setObjectName(QStringLiteral("movementItemAmount"));
    setTextStyle(amount, 16, QFont::Bold, appTone(kind.tone));
    row->addWidget(amount);
    // Clicks over the icon or a text then reach the row itself, with positions in its own
    // coordinates. The loop must stay last, since findChildren only sees labels that already
    // exist.
    for (QLabel* label : findChildren<QLabel*>()) label->setAttribute(Qt::WA_TransparentForMouseEvents);
}

EmployeeMovementItem::~EmployeeMovementItem() { delete _ref; }

// Reads the settings again with get, so the amount follows the format in force at the click. The
// movement is passed by value, which leaves the dialog independent of this row's copy. The
// returned task is not awaited: the call comes back while the dialog is still open.
void EmployeeMovementItem::openDetail() {
    const MovementKindLook kind = historyLook(_movement.type);
    const MovementAmountTexts amounts =
        movementAmountTexts(_movement, formatCurrencyRead(_deps.generalSettings.get(), _movement.amount));
    EmployeeMovementDetailDialog::show(this, _movement, toneColor(kind.tone, this), kind.icon, kind.title,
                                       amounts.detail);
}

void EmployeeMovementItem::mouseReleaseEvent(QMouseEvent* event) {
    // Qt sends the release to the widget that took the press even if the pointer has left it, so
    // the rect test lets the user cancel by dragging off the row.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) openDetail();
    QFrame::mouseReleaseEvent(event);
}

// The ref's callback and the notifier's signal both lead to rebuild, which needs _history and
// _column. Both are set before the first rebuild, and that call is also what makes the first
// watches.
FinancialHistoryPanel::FinancialHistoryPanel(const PayrollScreenDeps& deps, EmployeeModel employee, QWidget* parent)
    : QWidget(parent), _deps(deps), _employee(std::move(employee)), _ref(new ProviderRef(this, [this] { rebuild(); })) {
    setObjectName(QStringLiteral("financialHistoryPanel"));
    // Uses the _employee member because the parameter has been moved from. The shared pointer is
    // kept for the panel's whole life, as rebuild reads its state each time.
    _history = deps.employeeHistory.get().watch(_employee.id);
    connect(_history.get(), &NotifierBase::changed, this, [this] { rebuild(); });
    _column = new QVBoxLayout(this);
    _column->setContentsMargins(0, 0, 0, 0);
    _column->setSpacing(0);
    rebuild();
}

// Deleted in the body, while the members still exist, because the ref's callback calls rebuild on
// this panel.
FinancialHistoryPanel::~FinancialHistoryPanel() { delete _ref; }

// The search is recursive, so it finds the rows inside the scroll area. Rows are replaced on
// rebuild, so don't keep these pointers.
QList<EmployeeMovementItem*> FinancialHistoryPanel::items() const { return findChildren<EmployeeMovementItem*>(); }

// Starts from an empty column each time, so nothing set on the old widgets, such as a scroll
// position, carries over. The header is built before the history is looked at and thus also shows
// while loading or after an error.
void FinancialHistoryPanel::rebuild() {
    clearLayout(_column);
    // The old button belongs to the cleared layout; pastPeriodsButton must not hand it out before
    // the new one is made.
    _past = nullptr;
    const bool mayOpen = _ref->watch(_deps.auth).state().can(QStringLiteral("gastos.verhistorial"));
    const std::optional<PayrollPeriodModel>& period = _ref->watch(_deps.currentPeriod).state();
    // The value is dropped on purpose: the watch makes a settings change rebuild the rows, whose
    // amounts depend on it.
    _ref->watch(_deps.generalSettings);

    auto* header = new QHBoxLayout;
    header->setContentsMargins(24, 20, 24, 16);
    header->setSpacing(12);
    auto* title = new QLabel(QStringLiteral("Historial"), this);
    setTextStyle(title, 18, QFont::Bold, AppTone::onSurface);
    header->addWidget(title);
    const QColor pastColor = mayOpen ? look::primary(this) : look::muted(this);
    _past = new QPushButton(AppIcons::icon(mayOpen ? QStringLiteral("history") : QStringLiteral("lock"), pastColor),
                            QStringLiteral("Ver anteriores"), this);
    _past->setObjectName(QStringLiteral("historyPastPeriods"));
    _past->setProperty("locked", !mayOpen);
    _past->setFixedHeight(32);
    _past->setCursor(mayOpen ? Qt::PointingHandCursor : Qt::ArrowCursor);
    // The 30 pixel content height and two 1 pixel borders add up to the fixed 32. The hover rule
    // fills its own placeholder before it is inserted, and a locked button gets none.
    _past->setStyleSheet(
        QStringLiteral(
            "QPushButton { color: %1; background: transparent; border: 1px solid %2; "
            "border-radius: 8px; padding: 0 12px; font-weight: 600; min-height: 30px; max-height: 30px; } %3")
            .arg(pastColor.name(), look::withOpacity(pastColor, 0.4).name(QColor::HexArgb),
                 mayOpen ? QStringLiteral("QPushButton:hover { background: %1; }")
                               .arg(look::withOpacity(pastColor, 0.08).name(QColor::HexArgb))
                         : QString()));
    // The button stays enabled when locked, so that a click can explain the refusal. The captured
    // mayOpen cannot go stale, since a change in permissions rebuilds the button.
    connect(_past, &QPushButton::clicked, this, [this, mayOpen] {
        if (mayOpen)
            openPast();
        else
            showDenied(this, QStringLiteral("Acceso denegado: No tienes permiso para ver el historial."));
    });
    header->addWidget(_past);
    header->addStretch(1);
    // Both badges share one object name, so a lookup finds whichever is present.
    if (period)
        header->addWidget(
            pill(QStringLiteral("calendar_today"),
                 QStringLiteral("Activo desde ") +
                     LocaleFormat::date(period->startDate, DatePatterns::kDayOfMonth, QStringLiteral("es")),
                 look::success(this), QStringLiteral("historyPeriodBadge"), this));
    else
        header->addWidget(pill(QStringLiteral("warning_amber"), QStringLiteral("Periodo Inactivo"), look::error(this),
                               QStringLiteral("historyPeriodBadge"), this));
    _column->addLayout(header);
    auto* divider = new QWidget(this);
    divider->setFixedHeight(1);
    divider->setStyleSheet(QStringLiteral("background: %1;").arg(look::border(this).name(QColor::HexArgb)));
    _column->addWidget(divider);

    auto* error = new QLabel(this);
    error->setObjectName(QStringLiteral("historyError"));
    error->setAlignment(Qt::AlignCenter);
    error->setWordWrap(true);
    setTextStyle(error, 14, QFont::Medium, AppTone::error);
    auto* loading = new QWidget(this);
    loading->setObjectName(QStringLiteral("historyLoading"));
    auto* row = new QHBoxLayout(loading);
    row->addWidget(new BusyIndicator(32, loading), 0, Qt::AlignCenter);
    QWidget* empty = noMovementsNote(QStringLiteral("Sin movimientos en este periodo"), 64,
                                     QStringLiteral("historyEmptyText"), this);
    empty->setObjectName(QStringLiteral("historyEmpty"));
    auto* state = new AsyncStateView({.loading = loading, .errorText = error, .empty = empty}, this);
    _column->addWidget(state, 1);
    // Null means there is no list to show, and the view is left in the state that follow gave it.
    const std::vector<EmployeeMovementModel>* list = state->follow(_history->state(), QStringLiteral("Error: "));
    if (!list) return;
    // An empty list skips the scroll area and leaves the view to its empty widget, chosen by
    // showData below.
    if (!list->empty()) {
        auto* content = new QWidget(state);
        auto* rows = new QVBoxLayout(content);
        rows->setContentsMargins(24, 24, 24, 24);
        rows->setSpacing(12);
        for (const EmployeeMovementModel& movement : *list)
            rows->addWidget(new EmployeeMovementItem(_deps, movement, content));
        rows->addStretch(1);
        // Made inside the view, not moved in: a page moved in takes its fonts differently.
        QScrollArea* scroll = plainScroll(content, state);
        scroll->setObjectName(QStringLiteral("historyList"));
        state->replaceData(scroll);
    }
    state->showData(list->empty());
}

void FinancialHistoryPanel::openPast() { showPastPeriodsModal(this, _deps, _employee); }

#include "moc_financial_history_panel.cpp"
