/*
 * Builds one employee's summary column: a card on top, then a scrolling list of quick-action
 * buttons. rebuild() throws the content away and builds it again when the salary, the movement
 * history, a watched provider or the compact flag changes, so the widgets hold no state worth
 * keeping. topCard() picks the card from the viewer's salary right and the load state of the
 * matching notifier. Each button carries the outcome worked out when it was built, and tap() turns
 * it into a message or the add-movement form. _column must exist and _compact must be current
 * before rebuild() runs.
 */
#include "presentation/screens/payroll/financial/financial_summary_panel.h"

#include "core/providers/provider_ref.h"
#include "presentation/providers/auth/auth_providers.h"
#include "presentation/providers/employees/payroll_providers.h"
#include "presentation/providers/settings/general_settings_providers.h"
#include "presentation/screens/payroll/financial/add_movement_form.h"
#include "presentation/screens/payroll/financial/financial_widgets.h"
#include "presentation/utils/currency_format.h"
#include "presentation/utils/shell_colors.h"
#include "presentation/widgets/common/app_icons.h"
#include "presentation/widgets/common/busy_indicator.h"
#include "presentation/widgets/common/text_style.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QResizeEvent>
#include <QScrollArea>
#include <QVBoxLayout>

using namespace financial;

namespace {

// The label lets mouse events through, so a press on the icon or a text line lands on the button
// beneath it.
QLabel* transparentLabel(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    return label;
}

// The current salary on a diagonal gradient of its status colour.
class SalaryCard : public QWidget {
public:
    // Takes finished numbers and has no setters: a new salary, base or compact flag means a new
    // card, which rebuild() supplies.
    SalaryCard(const GeneralSettingsNotifier& settings, double current, double base, bool compact, QWidget* parent)
        : QWidget(parent) {
        setObjectName(QStringLiteral("salaryCard"));
        const SalaryStatus status = salaryStatus(current, base);
        // Resolved once here and kept, because paintEvent() has no access to the salary status.
        _tone = toneColor(status.tone, parent);
        const QColor white(Qt::white);
        auto* column = new QVBoxLayout(this);
        const int pad = compact ? 16 : 22;
        column->setContentsMargins(pad, pad, pad, pad);
        column->setSpacing(compact ? 6 : 10);
        auto* caption = new QHBoxLayout;
        caption->setSpacing(8);
        auto* wallet = new QLabel(this);
        wallet->setPixmap(AppIcons::pixmap(QStringLiteral("account_balance_wallet"), white, 18, devicePixelRatioF()));
        caption->addWidget(wallet);
        auto* title = new QLabel(QStringLiteral("Salario Actual"), this);
        setTextStyle(title, 14, QFont::DemiBold, look::withOpacity(white, 0.9));
        caption->addWidget(title, 1);
        column->addLayout(caption);
        auto* amount = new QLabel(formatCurrencyRead(settings, current), this);
        amount->setObjectName(QStringLiteral("salaryCardAmount"));
        setTextStyle(amount, compact ? 24 : 32, QFont::Bold, white);
        column->addWidget(amount);
        auto* statusLabel = new QLabel(status.label, this);
        statusLabel->setObjectName(QStringLiteral("salaryCardStatus"));
        // The translucent white lets the gradient show through, so the pill suits whichever tone
        // the card has.
        statusLabel->setStyleSheet(
            QStringLiteral("QLabel { color: white; background: rgba(255,255,255,0.22); border-radius: 10px; "
                           "padding: 3px 10px; font-size: 12px; font-weight: 600; }"));
        // Left alignment keeps the pill as wide as its text; without it the column would stretch
        // it across the card.
        column->addWidget(statusLabel, 0, Qt::AlignLeft);
        auto* line = new QWidget(this);
        line->setFixedHeight(1);
        line->setStyleSheet(QStringLiteral("background: rgba(255,255,255,0.3);"));
        column->addWidget(line);
        auto* baseLabel = new QLabel(QStringLiteral("Salario base: ") + formatCurrencyRead(settings, base), this);
        baseLabel->setObjectName(QStringLiteral("salaryCardBase"));
        setTextStyle(baseLabel, compact ? 12 : 13, QFont::Medium, look::withOpacity(white, 0.9));
        column->addWidget(baseLabel);
    }

    QColor tone() const { return _tone; }

protected:
    // Paints the background itself, from the full tone at the top left to the same tone at 0.75
    // opacity at the bottom right, inside a rounded rectangle. The corners outside the path stay
    // unpainted, so the panel behind shows there.
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QLinearGradient gradient(rect().topLeft(), rect().bottomRight());
        gradient.setColorAt(0, _tone);
        gradient.setColorAt(1, look::withOpacity(_tone, 0.75));
        QPainterPath path;
        path.addRoundedRect(QRectF(rect()), 18, 18);
        painter.fillPath(path, gradient);
    }

private:
    QColor _tone;
};

// Builds one tinted tile with a caption row above an amount. `name` serves as object name, as
// style sheet selector and as prefix of the amount label's name, so it has to be a plain
// identifier and differ between tiles.
QWidget* summaryItem(const GeneralSettingsNotifier& settings, const QString& label, double amount, const QColor& color,
                     const QString& icon, bool negative, const QString& name, QWidget* parent) {
    auto* tile = new QWidget(parent);
    tile->setObjectName(name);
    // Has Qt draw the style sheet background on this bare QWidget.
    tile->setAttribute(Qt::WA_StyledBackground);
    // The #name selector keeps the tint off the child labels. HexArgb writes the alpha into the
    // colour text; the default name() would drop it and give a solid tile.
    tile->setStyleSheet(QStringLiteral("#%1 { background: %2; border-radius: 12px; }")
                            .arg(name, look::withOpacity(color, 0.08).name(QColor::HexArgb)));
    auto* column = new QVBoxLayout(tile);
    column->setContentsMargins(12, 10, 12, 10);
    column->setSpacing(4);
    auto* head = new QHBoxLayout;
    head->setSpacing(6);
    auto* mark = new QLabel(tile);
    mark->setPixmap(AppIcons::pixmap(icon, color, 16, tile->devicePixelRatioF()));
    head->addWidget(mark);
    auto* caption = new QLabel(label, tile);
    setTextStyle(caption, 12, QFont::Bold, color);
    head->addWidget(caption, 1);
    column->addLayout(head);
    const QString shown = formatCurrencyRead(settings, amount);
    // The minus comes from `negative`, not from the amount, and is left out at zero: 150 in a
    // negative tile gets "-" before the formatted text, while 0 is shown without a sign.
    auto* value = new QLabel(negative && amount > 0 ? QStringLiteral("-") + shown : shown, tile);
    value->setObjectName(name + QStringLiteral("Amount"));
    setTextStyle(value, 15, QFont::Bold, AppTone::onSurface);
    value->setMinimumWidth(0);
    column->addWidget(value);
    return tile;
}

// Stands in for the salary card when the viewer may not see salaries. The totals are worked out
// once for the whole list and spread over a two by two grid; advances and deductions are passed as
// negative tiles, repayments and overtime as unsigned ones.
QWidget* movementsSummaryCard(const GeneralSettingsNotifier& settings,
                              const std::vector<EmployeeMovementModel>& movements, bool compact, QWidget* parent) {
    const MovementTotals totals = movementTotals(movements);
    auto* card = new QWidget(parent);
    card->setObjectName(QStringLiteral("movementsSummaryCard"));
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(compact ? 8 : 12);
    auto* heading = new QLabel(QStringLiteral("Monto en Movimientos"), card);
    setTextStyle(heading, compact ? 14 : 16, QFont::Bold, AppTone::onSurface);
    column->addWidget(heading);
    auto* grid = new QGridLayout;
    grid->setSpacing(compact ? 8 : 10);
    grid->addWidget(summaryItem(settings, QStringLiteral("Vales"), totals.advances, look::warning(parent),
                                QStringLiteral("money_off"), true, QStringLiteral("summaryVales"), card),
                    0, 0);
    grid->addWidget(summaryItem(settings, QStringLiteral("Abonos"), totals.repayments, look::primary(parent),
                                QStringLiteral("savings"), false, QStringLiteral("summaryAbonos"), card),
                    0, 1);
    grid->addWidget(summaryItem(settings, QStringLiteral("Extras"), totals.overtime, look::success(parent),
                                QStringLiteral("add_circle"), false, QStringLiteral("summaryExtras"), card),
                    1, 0);
    grid->addWidget(summaryItem(settings, QStringLiteral("Deduc."), totals.deductions, look::error(parent),
                                QStringLiteral("remove_circle"), true, QStringLiteral("summaryDeduc"), card),
                    1, 1);
    column->addLayout(grid);
    return card;
}

}  // namespace

// The QPushButton itself has no text: icon, title and subtitle are child labels in a layout inside
// it. `onTap` is called without a check on each click, so it must hold a callable.
FinancialActionButton::FinancialActionButton(const QString& title, const QString& subtitle, const QString& icon,
                                             const QColor& foreground, const QColor& background,
                                             std::function<void()> onTap, QWidget* parent)
    : QPushButton(parent),
      _title(title),
      _subtitle(subtitle),
      _icon(icon),
      _foreground(foreground),
      _background(background) {
    setCursor(Qt::PointingHandCursor);
    // QPushButton takes its size hint from its own text and icon and ignores an inner layout, so
    // this minimum is what keeps room for the two lines of labels.
    setMinimumHeight(48);
    // With no button text to read out, assistive tools need the title set by hand.
    setAccessibleName(title);
    setStyleSheet(QStringLiteral("QPushButton { background: %1; border: 1px solid %2; border-radius: 12px; "
                                 "text-align: left; } QPushButton:pressed { background: %3; }")
                      .arg(background.name(QColor::HexArgb), look::withOpacity(foreground, 0.25).name(QColor::HexArgb),
                           look::withOpacity(foreground, 0.2).name(QColor::HexArgb)));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(14, 8, 14, 8);
    row->setSpacing(12);
    auto* mark = transparentLabel(QString(), this);
    mark->setObjectName(QStringLiteral("actionIcon"));
    mark->setPixmap(AppIcons::pixmap(icon, foreground, 24, devicePixelRatioF()));
    row->addWidget(mark);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(1);
    auto* titleLabel = transparentLabel(title, this);
    setTextStyle(titleLabel, 14, QFont::Bold, foreground);
    texts->addWidget(titleLabel);
    auto* subtitleLabel = transparentLabel(subtitle, this);
    subtitleLabel->setObjectName(QStringLiteral("actionSubtitle"));
    setTextStyle(subtitleLabel, 12, QFont::Normal, look::withOpacity(foreground, 0.7));
    texts->addWidget(subtitleLabel);
    row->addLayout(texts, 1);
    // The callback moves into the connection and lives as long as the button does.
    connect(this, &QPushButton::clicked, this, [onTap = std::move(onTap)] { onTap(); });
}

// Subscribes to both notifiers whatever the viewer's rights are, so topCard() can switch between
// salary and movements when the rights change without a new panel.
FinancialSummaryPanel::FinancialSummaryPanel(const PayrollScreenDeps& deps, EmployeeModel employee, QWidget* parent)
    : QWidget(parent), _deps(deps), _employee(std::move(employee)), _ref(new ProviderRef(this, [this] { rebuild(); })) {
    setObjectName(QStringLiteral("financialSummaryPanel"));
    // The `employee` parameter has already been moved from, so the constructor reads the _employee
    // member from here on.
    _salary = deps.employeeCurrentSalary.get().watch(_employee);
    _history = deps.employeeHistory.get().watch(_employee.id);
    connect(_salary.get(), &NotifierBase::changed, this, [this] { rebuild(); });
    connect(_history.get(), &NotifierBase::changed, this, [this] { rebuild(); });
    // rebuild() empties and fills this layout, so it has to be created before the first call.
    _column = new QVBoxLayout(this);
    rebuild();
}

// The destructor body runs before the members and the QWidget base are destroyed, so _ref goes
// while the panel it was given is still whole.
FinancialSummaryPanel::~FinancialSummaryPanel() { delete _ref; }

// The height alone decides between the two layouts. The content is rebuilt just when the answer
// flips, not at each step of a window drag. _compact starts as false, so the roomy layout built by
// the constructor stays until a resize reports a compact height.
void FinancialSummaryPanel::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const bool compact = isCompact(event->size().height());
    if (compact == _compact) return;
    // Stored before the rebuild, which reads it for margins, spacing and card sizes.
    _compact = compact;
    rebuild();
}

// Returns a new widget for the top of the column, or null for no card. With the salary right the
// result is the salary card or an error label; without it, the movement totals, or null on an
// error. Both branches fall through to the spinner box while there is nothing ready to show.
QWidget* FinancialSummaryPanel::topCard() {
    if (maySeeSalary(_ref->watch(_deps.auth).state())) {
        const AsyncValue<double>& salary = _salary->state();
        // A value that is present during a reload or beside an error is not shown; the spinner or
        // the error text takes its place.
        if (const double* value = salary.value(); value && !salary.isLoading() && !salary.isError())
            return new SalaryCard(_ref->watch(_deps.generalSettings), *value, _employee.baseSalary, _compact, this);
        if (salary.isError()) {
            auto* error = new QLabel(QStringLiteral("Error: ") + salary.error(), this);
            error->setObjectName(QStringLiteral("salaryError"));
            error->setWordWrap(true);
            setTextStyle(error, 14, QFont::Medium, AppTone::error);
            return error;
        }
    } else {
        const AsyncValue<std::vector<EmployeeMovementModel>>& movements = _history->state();
        // A failed history load leaves the top empty rather than showing an error, and rebuild()
        // skips the null.
        if (movements.isError()) return nullptr;
        if (const auto* list = movements.value(); list && !movements.isLoading())
            return movementsSummaryCard(_ref->watch(_deps.generalSettings), *list, _compact, this);
    }
    auto* box = new QWidget(this);
    box->setObjectName(QStringLiteral("summaryLoading"));
    box->setMinimumHeight(120);
    auto* row = new QHBoxLayout(box);
    row->addWidget(new BusyIndicator(28, box), 0, Qt::AlignCenter);
    return box;
}

// Runs from the constructor, from resizeEvent(), on both notifiers' signals and as the callback
// given to _ref. Margins and spacing are set again each time because the compact flag may have
// changed.
void FinancialSummaryPanel::rebuild() {
    // Must come first: it takes the old widgets out of the panel at once, so the new ones are not
    // stacked below them and actionButton() cannot find a button that is waiting for deletion.
    clearLayout(_column);
    const int margin = _compact ? 16 : 24;
    _column->setContentsMargins(margin, margin, margin, margin);
    _column->setSpacing(_compact ? 12 : 20);
    const AuthState& auth = _ref->watch(_deps.auth).state();
    const bool periodActive = _ref->watch(_deps.currentPeriod).state().has_value();
    // The result is not used here. topCard() reads the settings just when it has an amount to
    // format, so this watch also covers the spinner and error cases.
    _ref->watch(_deps.generalSettings);

    if (QWidget* card = topCard()) _column->addWidget(card);

    auto* heading = new QHBoxLayout;
    auto* title = new QLabel(QStringLiteral("ACCIONES RÁPIDAS"), this);
    title->setObjectName(QStringLiteral("quickActionsHeading"));
    title->setStyleSheet(
        QStringLiteral("QLabel { color: %1; font-size: 12px; font-weight: 700; letter-spacing: 1.2px; }")
            .arg(look::muted(this).name()));
    heading->addWidget(title, 1);
    // Without an open period the heading gains a lock icon, while the buttons stay in place and
    // clickable.
    if (!periodActive) {
        auto* lock = new QLabel(this);
        lock->setObjectName(QStringLiteral("quickActionsLocked"));
        lock->setPixmap(AppIcons::pixmap(QStringLiteral("lock_clock"), look::muted(this), 18, devicePixelRatioF()));
        heading->addWidget(lock);
    }
    _column->addLayout(heading);

    auto* list = new QWidget(this);
    list->setObjectName(QStringLiteral("quickActions"));
    auto* buttons = new QVBoxLayout(list);
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->setSpacing(_compact ? 8 : 12);
    for (const QuickAction& action : quickActions()) {
        // Period and permission together settle the subtitle, the icon, the muted colours and the
        // outcome of a click. The button is not disabled, so a click on a locked action can still
        // explain itself.
        const QuickActionLook shown = quickActionLook(action, periodActive, auth.can(action.key));
        const QColor accent = toneColor(action.tone, this);
        const QColor foreground = shown.muted ? look::muted(this) : accent;
        const QColor background = shown.muted ? look::border(this) : look::withOpacity(accent, 0.1);
        // `action` is copied because the loop's reference is gone by the time of a click. The
        // outcome is fixed at this moment and stays right because a change of period or rights
        // rebuilds the buttons. The captured `tap` hides the method of that name, hence this->tap.
        auto* button = new FinancialActionButton(
            action.title, shown.subtitle, shown.icon, foreground, background,
            [this, action, tap = shown.tap] { this->tap(action, tap); }, list);
        // actionButton() searches for exactly this string, so both places have to change together.
        // The names are indexed by the enum's numeric value and must stay in its order.
        button->setObjectName(QStringLiteral("quickAction:") +
                              QString::fromLatin1(EnumNames<MovementType>::members[std::size_t(action.type)]));
        buttons->addWidget(button);
    }
    // Takes up spare height so that the buttons stay together at the top.
    buttons->addStretch();
    _column->addWidget(plainScroll(list, this), 1);
}

// Finds the button by its object name, at any depth below the panel, and gives null when there is
// no match. The pointer is good until the next rebuild(), which discards the buttons, so callers
// should not hold on to it.
FinancialActionButton* FinancialSummaryPanel::actionButton(MovementType type) const {
    return findChild<FinancialActionButton*>(QStringLiteral("quickAction:") +
                                             QString::fromLatin1(EnumNames<MovementType>::members[std::size_t(type)]));
}

// Acts on the outcome stored in the button and does not check period or rights again. There is no
// default case: a new QuickActionTap value would do nothing until it is handled here.
void FinancialSummaryPanel::tap(const QuickAction& action, QuickActionTap tap) {
    switch (tap) {
        case QuickActionTap::periodLocked:
            showPeriodLocked(this);
            return;
        case QuickActionTap::accessDenied:
            showDenied(this, accessDeniedMessage(action.phrase));
            return;
        case QuickActionTap::openForm:
            showAddMovementForm(this, _deps, _employee, action.type);
            return;
    }
}

#include "moc_financial_summary_panel.cpp"
