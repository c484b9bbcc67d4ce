/*
 * Shows an employee's past payroll periods in a dialog, with a sidebar to choose a period and a
 * main area with its movements and closing figure. The constructor creates the loading, error and
 * empty views once and hands them to _state; rebuild() then makes the data view anew from the
 * notifier's list and _selected. A click in the sidebar goes through select() back to rebuild(),
 * so highlight and details come from the same index. The footer shows net pay to those who may see
 * salaries and the movement sum to others. showPastPeriodsModal() opens the dialog and waits for
 * it.
 */
#include "presentation/screens/payroll/financial/past_periods_modal.h"

#include "core/format/date_patterns.h"
#include "core/format/locale_format.h"
#include "core/format/money.h"
#include "core/providers/provider_ref.h"
#include "presentation/overlays/dialog_close_button.h"
#include "presentation/overlays/dialog_host.h"
#include "presentation/providers/auth/auth_providers.h"
#include "presentation/providers/employees/payroll_providers.h"
#include "presentation/providers/settings/general_settings_providers.h"
#include "presentation/screens/payroll/financial/financial_rules.h"
#include "presentation/screens/payroll/financial/financial_widgets.h"
#include "presentation/utils/currency_format.h"
#include "presentation/utils/shell_colors.h"
#include "presentation/widgets/common/app_icons.h"
#include "presentation/widgets/common/async_state_view.h"
#include "presentation/widgets/common/busy_indicator.h"
#include "presentation/widgets/common/text_style.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>

using namespace financial;

namespace {

const QString kEs = QStringLiteral("es");

// A period without an end date is still open and ends in "Actualidad". The start is formatted with
// the day and month pattern, the end with the one that adds the year.
QString rangeText(const PayrollPeriodModel& period) {
    const QString start = LocaleFormat::date(period.startDate, DatePatterns::kDayOfMonth, kEs);
    if (!period.endDate) return start + QStringLiteral(" - Actualidad");
    return start + QStringLiteral(" - ") + LocaleFormat::date(*period.endDate, DatePatterns::kDayOfMonthYear, kEs);
}

// Cents, and never a negative zero.
double shown(double amount) {
    const double rounded = Money::roundToCents(amount);
    // Negative zero compares equal to 0, so this test catches it and returns a plain zero. A tiny
    // loss such as -0.004 that rounds to -0.0 would otherwise risk a minus sign in the formatted
    // text.
    return rounded == 0 ? 0.0 : rounded;
}

// Measures with the font the label has at this moment, so the label must be styled before the
// call. The cut is made once for `width` pixels and does not follow a later resize; the tooltip
// keeps the full text.
QLabel* elided(const QString& text, int width, QLabel* label) {
    label->setText(label->fontMetrics().elidedText(text, Qt::ElideRight, width));
    label->setToolTip(text);
    return label;
}

// Builds one row of the movement list. Label, tone and sign come from pastLook() and the icon from
// historyLook(), both chosen by the movement type.
QWidget* movementDetailItem(const GeneralSettingsNotifier& settings, const EmployeeMovementModel& movement,
                            QWidget* parent) {
    const PastMovementLook kind = pastLook(movement.type);
    const QColor color = toneColor(kind.tone, parent);
    auto* item = new QWidget(parent);
    item->setObjectName(QStringLiteral("pastMovement"));
    item->setProperty("movementId", movement.id);
    item->setAttribute(Qt::WA_StyledBackground);
    item->setStyleSheet(QStringLiteral("#pastMovement { background: %1; border: 1px solid %2; border-radius: 12px; }")
                            .arg(look::surface(parent).name(), look::withOpacity(color, 0.3).name(QColor::HexArgb)));
    auto* row = new QHBoxLayout(item);
    row->setContentsMargins(14, 10, 16, 10);
    row->setSpacing(12);
    auto* mark = new QLabel(item);
    mark->setFixedSize(38, 38);
    mark->setAlignment(Qt::AlignCenter);
    mark->setPixmap(AppIcons::pixmap(historyLook(movement.type).icon, color, 20, item->devicePixelRatioF()));
    mark->setStyleSheet(QStringLiteral("QLabel { background: %1; border-radius: 10px; }")
                            .arg(look::withOpacity(color, 0.12).name(QColor::HexArgb)));
    row->addWidget(mark);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    auto* title = new QLabel(kind.label, item);
    title->setObjectName(QStringLiteral("pastMovementLabel"));
    setTextStyle(title, 14, QFont::Bold, appTone(kind.tone));
    texts->addWidget(title);
    auto* date = new QLabel(LocaleFormat::date(movement.transactionDate, DatePatterns::kDayOfMonthTime, kEs), item);
    date->setObjectName(QStringLiteral("pastMovementDate"));
    setTextStyle(date, 12, QFont::Normal, AppTone::muted);
    texts->addWidget(date);
    // Collects the optional second line. A missing or blank field is skipped, though a field that
    // is kept is shown untrimmed: a note "Bono" authorised by "X" reads "Bono • Autorizado por:
    // X", and with neither field no label is made.
    QStringList detail;
    if (!movement.note.value_or(QString()).trimmed().isEmpty()) detail << *movement.note;
    if (!movement.authorizedBy.value_or(QString()).trimmed().isEmpty())
        detail << QStringLiteral("Autorizado por: ") + *movement.authorizedBy;
    if (!detail.isEmpty()) {
        auto* line = new QLabel(item);
        line->setObjectName(QStringLiteral("pastMovementDetail"));
        line->setStyleSheet(QStringLiteral("QLabel { color: %1; font-size: 12px; font-style: italic; }")
                                .arg(look::muted(parent).name()));
        texts->addWidget(elided(detail.join(QStringLiteral(" • ")), 420, line));
        // The label's own text may have been cut at 420 px, so the whole text is also kept as a
        // property.
        line->setProperty("fullText", detail.join(QStringLiteral(" • ")));
    }
    row->addLayout(texts, 1);
    // The sign belongs to the movement type and is put before the formatted amount; the amount
    // itself is not tested.
    auto* amount = new QLabel(kind.sign + formatCurrencyRead(settings, movement.amount), item);
    amount->setObjectName(QStringLiteral("pastMovementAmount"));
    setTextStyle(amount, 15, QFont::Bold, appTone(kind.tone));
    row->addWidget(amount);
    return item;
}

}  // namespace

// Wires the notifier and the fixed views, then fills in the data. The final rebuild() needs
// _periods and _state, so it has to stay last.
PastPeriodsModal::PastPeriodsModal(const PayrollScreenDeps& deps, EmployeeModel employee, QSize window, QWidget* parent)
    : SurfacePanel(24, parent),
      _deps(deps),
      _employee(std::move(employee)),
      _ref(new ProviderRef(this, [this] { rebuild(); })) {
    setObjectName(QStringLiteral("pastPeriodsModal"));
    setShadow(Shadow::elevated);
    // The height is cut to a whole pixel: a window 1085 high gives 759.5 and so 759. The size must
    // be set before rebuild(), because sidebar() takes its width from it.
    setFixedSize(pastPeriodsModalWidth(window.width()), int(window.height() * 0.7));
    // `employee` has been moved into _employee, so the id is read from the member.
    _periods = deps.pastEmployeePeriods.get().watch(_employee.id);
    connect(_periods.get(), &NotifierBase::changed, this, [this] { rebuild(); });
    _column = new QVBoxLayout(this);
    _column->setContentsMargins(0, 0, 0, 0);
    auto* error = new QLabel(this);
    error->setObjectName(QStringLiteral("pastPeriodsError"));
    error->setAlignment(Qt::AlignCenter);
    setTextStyle(error, 15, QFont::Medium, AppTone::error);
    auto* loading = new QWidget(this);
    loading->setObjectName(QStringLiteral("pastPeriodsLoading"));
    auto* spinnerRow = new QHBoxLayout(loading);
    spinnerRow->addWidget(new BusyIndicator(32, loading), 0, Qt::AlignCenter);
    // These three views are built once and stay for the life of the modal; the data view is
    // swapped in by rebuild().
    _state = new AsyncStateView({.loading = loading, .errorText = error, .empty = emptyState()}, this);
    _column->addWidget(_state);
    rebuild();
}

// Frees _ref while the modal's other members still exist.
PastPeriodsModal::~PastPeriodsModal() { delete _ref; }

// Any index is accepted, because rebuild() checks the range. The clicked button is among the
// widgets being replaced, which works because rebuild() deletes them later and not during the
// click.
void PastPeriodsModal::select(int index) {
    _selected = index;
    rebuild();
}

void PastPeriodsModal::rebuild() {
    // The period shown is built anew for each list and each choice.
    if (_data) {
        // The state view lets go of the old widget before it is scheduled for deletion. Clearing
        // _data afterwards matters for the early return below, which would otherwise leave a
        // dangling pointer for the next call.
        _state->replaceData(nullptr);
        _data->hide();
        _data->deleteLater();
        _data = nullptr;
    }
    // Both watches have unused results and stand before the early return, so they are made even
    // when there is no list to show yet.
    _ref->watch(_deps.auth);
    _ref->watch(_deps.generalSettings);
    // Gives the list when there is one to show, and null otherwise, in which case there is nothing
    // to build.
    const std::vector<EmployeePeriodHistory>* periods = _state->follow(_periods->state(), QStringLiteral("Error: "));
    if (!periods) return;
    if (!periods->empty()) {
        // The choice survives a reload, but the list may have shrunk: index 2 in a list that now
        // has two entries falls back to 0. This has to happen before sidebar() marks the selected
        // item and main() is given the entry at that index.
        if (_selected >= int(periods->size()) || _selected < 0) _selected = 0;
        _data = new QWidget(this);
        auto* row = new QHBoxLayout(_data);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(0);
        row->addWidget(sidebar(*periods));
        row->addWidget(main((*periods)[std::size_t(_selected)]), 1);
        _state->replaceData(_data);
    }
    // For an empty list no data widget was made, and the true passed here tells the state view so.
    _state->showData(periods->empty());
}

// Has its own close button, since the usual one sits in the header that main() builds and is
// absent without periods.
QWidget* PastPeriodsModal::emptyState() {
    auto* box = new QWidget(this);
    box->setObjectName(QStringLiteral("pastPeriodsEmpty"));
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(16, 16, 16, 24);
    column->addWidget(dialogCloseButton(this, QStringLiteral("pastPeriodsClose"), look::muted(this), 22), 0,
                      Qt::AlignRight);
    column->addStretch(1);
    auto* mark = new QLabel(box);
    mark->setPixmap(AppIcons::pixmap(QStringLiteral("history"), look::withOpacity(look::muted(this), 0.5), 80,
                                     devicePixelRatioF()));
    column->addWidget(mark, 0, Qt::AlignHCenter);
    auto* title = new QLabel(QStringLiteral("No hay historial disponible"), box);
    title->setObjectName(QStringLiteral("pastPeriodsEmptyTitle"));
    setTextStyle(title, 18, QFont::Bold, AppTone::onSurface);
    column->addWidget(title, 0, Qt::AlignHCenter);
    auto* text = new QLabel(QStringLiteral("Los periodos cerrados aparecerán aquí."), box);
    setTextStyle(text, 14, QFont::Normal, AppTone::muted);
    column->addWidget(text, 0, Qt::AlignHCenter);
    // Twice the stretch used above the icon, so the message sits higher than the middle: of 300
    // spare pixels, 100 go above and 200 below.
    column->addStretch(2);
    return box;
}

// Builds the left column: heading, employee and the list of periods. It reads _selected for the
// highlight, so rebuild() must have brought the index into range.
QWidget* PastPeriodsModal::sidebar(const std::vector<EmployeePeriodHistory>& periods) {
    auto* side = new QWidget(this);
    side->setObjectName(QStringLiteral("pastPeriodsSidebar"));
    side->setAttribute(Qt::WA_StyledBackground);
    // The sidebar reaches the modal's edge, as the layouts around it have no margins, so its left
    // corners are rounded by the same 24 that is given to SurfacePanel.
    side->setStyleSheet(QStringLiteral("#pastPeriodsSidebar { background: %1; border-top-left-radius: 24px; "
                                       "border-bottom-left-radius: 24px; border-right: 1px solid %2; }")
                            .arg(look::withOpacity(look::muted(this), 0.06).name(QColor::HexArgb),
                                 look::border(this).name(QColor::HexArgb)));
    // Three tenths of the modal: a width of 1000 gives a sidebar of 300, which leaves 190 for the
    // texts cut at width - 110.
    const int width = int(this->width() * 0.3);
    side->setFixedWidth(width);
    auto* column = new QVBoxLayout(side);
    column->setContentsMargins(20, 24, 16, 20);
    column->setSpacing(14);
    auto* heading = new QHBoxLayout;
    auto* mark = new QLabel(side);
    mark->setPixmap(AppIcons::pixmap(QStringLiteral("history"), look::primary(this), 20, devicePixelRatioF()));
    heading->addWidget(mark);
    auto* title = new QLabel(QStringLiteral("HISTORIAL"), side);
    title->setStyleSheet(
        QStringLiteral("QLabel { color: %1; font-size: 13px; font-weight: 700; letter-spacing: 1.5px; }")
            .arg(look::primary(this).name()));
    heading->addWidget(title, 1);
    column->addLayout(heading);

    auto* who = new QHBoxLayout;
    who->setSpacing(10);
    QLabel* badge = initialBadge(_employee.name, 40, look::primary(this), side);
    badge->setObjectName(QStringLiteral("pastPeriodsInitial"));
    who->addWidget(badge);
    auto* names = new QVBoxLayout;
    names->setSpacing(0);
    auto* name = new QLabel(side);
    setTextStyle(name, 15, QFont::Bold, AppTone::onSurface);
    // Of the 110 held back, 86 go to the column margins of 20 and 16, the 40 px badge and the gap
    // of 10. Changing any of these means checking this number.
    names->addWidget(elided(_employee.name, width - 110, name));
    if (_employee.position && !_employee.position->isEmpty()) {
        auto* position = new QLabel(side);
        setTextStyle(position, 12, QFont::Normal, AppTone::muted);
        names->addWidget(elided(*_employee.position, width - 110, position));
    }
    who->addLayout(names, 1);
    column->addLayout(who);
    auto* divider = new QWidget(side);
    divider->setFixedHeight(1);
    divider->setStyleSheet(QStringLiteral("background: %1;").arg(look::border(this).name(QColor::HexArgb)));
    column->addWidget(divider);

    auto* list = new QWidget(side);
    auto* items = new QVBoxLayout(list);
    items->setContentsMargins(0, 0, 4, 0);
    items->setSpacing(8);
    // Counts by index because the index is what the highlight compares and what the click handler
    // passes on.
    for (int i = 0; i < int(periods.size()); ++i) {
        const PayrollPeriodModel& period = periods[std::size_t(i)].period;
        const bool selected = i == _selected;
        auto* item = new QPushButton(list);
        item->setObjectName(QStringLiteral("pastPeriodItem:%1").arg(i));
        // A click toggles a checkable button, so clicking the selected period would uncheck it.
        // That does not last, since select() rebuilds the list with the state taken from
        // _selected.
        item->setCheckable(true);
        item->setChecked(selected);
        item->setCursor(Qt::PointingHandCursor);
        // The labels sit in a layout inside the button, which QPushButton does not count in its
        // size hint, so the height for two lines is set here.
        item->setMinimumHeight(58);
        item->setStyleSheet(
            selected ? QStringLiteral("QPushButton { background: %1; border: 1.5px solid %2; border-radius: 12px; }")
                           .arg(look::surface(this).name(), look::primary(this).name())
                     : QStringLiteral("QPushButton { background: transparent; border: 1px solid transparent; "
                                      "border-radius: 12px; } QPushButton:hover { background: %1; }")
                           .arg(look::withOpacity(look::muted(this), 0.08).name(QColor::HexArgb)));
        auto* row = new QHBoxLayout(item);
        row->setContentsMargins(12, 8, 12, 8);
        row->setSpacing(10);
        auto* calendar = new QLabel(item);
        calendar->setPixmap(AppIcons::pixmap(QStringLiteral("calendar_month"),
                                             selected ? look::primary(this) : look::muted(this), 20,
                                             devicePixelRatioF()));
        row->addWidget(calendar);
        auto* lines = new QVBoxLayout;
        lines->setSpacing(1);
        auto* range = new QLabel(rangeText(period), item);
        range->setObjectName(QStringLiteral("pastPeriodRange"));
        setTextStyle(range, 13, selected ? QFont::Bold : QFont::Normal, selected ? AppTone::onSurface : AppTone::muted);
        lines->addWidget(range);
        auto* label = new QLabel(item);
        label->setObjectName(QStringLiteral("pastPeriodName"));
        setTextStyle(label, 12, QFont::Normal, AppTone::muted);
        // A period without a name, or with an empty one, is listed by its id: 7 becomes "Cierre
        // #7".
        const QString shownName = period.name && !period.name->isEmpty()
                                      ? *period.name
                                      : QStringLiteral("Cierre #") + QString::number(period.id);
        lines->addWidget(elided(shownName, width - 110, label));
        row->addLayout(lines, 1);
        // Without this the labels covering the button could take mouse events meant for it.
        for (QLabel* child : item->findChildren<QLabel*>()) child->setAttribute(Qt::WA_TransparentForMouseEvents);
        // `i` is captured by value, so each button keeps its own index after the loop ends.
        connect(item, &QPushButton::clicked, this, [this, i] { select(i); });
        items->addWidget(item);
    }
    items->addStretch(1);
    column->addWidget(plainScroll(list, side), 1);
    return side;
}

// Builds the right side for one period. `entry` refers into the notifier's list and is read just
// while the widgets are built; no handler made here keeps hold of it.
QWidget* PastPeriodsModal::main(const EmployeePeriodHistory& entry) {
    auto* area = new QWidget(this);
    area->setObjectName(QStringLiteral("pastPeriodsMain"));
    auto* column = new QVBoxLayout(area);
    column->setContentsMargins(28, 22, 20, 0);
    column->setSpacing(16);

    auto* header = new QHBoxLayout;
    auto* titles = new QVBoxLayout;
    titles->setSpacing(4);
    const PayrollPeriodModel& period = entry.period;
    QString title = QStringLiteral("Periodo del ") +
                    LocaleFormat::date(period.startDate, DatePatterns::kDayOfMonth, kEs) + QStringLiteral(" - ");
    title += period.endDate ? LocaleFormat::date(*period.endDate, DatePatterns::kDayOfMonthYear, kEs)
                            : QStringLiteral("Actualidad");
    auto* heading = new QLabel(title, area);
    heading->setObjectName(QStringLiteral("pastPeriodTitle"));
    setTextStyle(heading, 20, QFont::Bold, AppTone::onSurface);
    titles->addWidget(heading);
    auto* meta = new QHBoxLayout;
    meta->setSpacing(6);
    // The bullet divides the name from the count, so it goes with the name. Unlike the sidebar,
    // this line has no substitute for a missing name.
    if (period.name && !period.name->isEmpty()) {
        auto* name = new QLabel(*period.name + QStringLiteral("  •"), area);
        name->setObjectName(QStringLiteral("pastPeriodSubtitleName"));
        setTextStyle(name, 13, QFont::Normal, AppTone::muted);
        meta->addWidget(name);
    }
    auto* receipt = new QLabel(area);
    receipt->setPixmap(AppIcons::pixmap(QStringLiteral("receipt"), look::muted(this), 16, devicePixelRatioF()));
    meta->addWidget(receipt);
    auto* count = new QLabel(QString::number(entry.movements.size()) + QStringLiteral(" movimientos"), area);
    count->setObjectName(QStringLiteral("pastPeriodCount"));
    setTextStyle(count, 13, QFont::Normal, AppTone::muted);
    meta->addWidget(count);
    meta->addStretch(1);
    titles->addLayout(meta);
    header->addLayout(titles, 1);
    header->addWidget(dialogCloseButton(this, QStringLiteral("pastPeriodsClose"), look::muted(this), 22), 0,
                      Qt::AlignTop);
    column->addLayout(header);

    if (entry.movements.empty()) {
        QWidget* empty = noMovementsNote(QStringLiteral("Sin movimientos registrados"), 56, QString(), area);
        empty->setObjectName(QStringLiteral("pastPeriodNoMovements"));
        column->addWidget(empty, 1);
    } else {
        auto* list = new QWidget(area);
        auto* rows = new QVBoxLayout(list);
        rows->setContentsMargins(0, 0, 8, 0);
        rows->setSpacing(12);
        for (const EmployeeMovementModel& movement : entry.movements)
            rows->addWidget(movementDetailItem(_ref->watch(_deps.generalSettings), movement, list));
        // Keeps a short list at the top instead of spreading its rows over the height.
        rows->addStretch(1);
        column->addWidget(plainScroll(list, area), 1);
    }
    // Added below the scroll area and not inside it, so the totals stay in view while the rows
    // scroll. An empty period gets a footer as well.
    column->addWidget(footer(entry));
    return area;
}

// Sums up the period in two versions that share the same labels. With a base of 1000 and movements
// of -150.50, a viewer with the salary right sees a net of 849.50 and a line with base, "-" and
// 150.50; others see "-" and 150.50 alone.
QWidget* PastPeriodsModal::footer(const EmployeePeriodHistory& entry) {
    auto* bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("pastPeriodFooter"));
    bar->setAttribute(Qt::WA_StyledBackground);
    bar->setStyleSheet(QStringLiteral("#pastPeriodFooter { border-top: 1px solid %1; }")
                           .arg(look::border(this).name(QColor::HexArgb)));
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 16, 8, 20);
    // Rounded before the sign is chosen, so that sign, amount and tone agree: a sum that rounds to
    // zero gets "+" and not a minus before a zero.
    const double total = shown(entry.netMovementTotal());
    const QString sign = total >= 0 ? QStringLiteral("+") : QStringLiteral("-");
    // The absolute value is formatted because the sign is written separately in front of it.
    const QString movements =
        QStringLiteral("Movs: ") + formatCurrencyRead(_ref->watch(_deps.generalSettings), std::abs(total));
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    auto* caption = new QLabel(bar);
    caption->setObjectName(QStringLiteral("pastPeriodFooterCaption"));
    caption->setStyleSheet(
        QStringLiteral("QLabel { color: %1; font-size: 12px; font-weight: 700; letter-spacing: 1px; }")
            .arg(look::muted(this).name()));
    texts->addWidget(caption);
    auto* line = new QLabel(bar);
    line->setObjectName(QStringLiteral("pastPeriodFooterLine"));
    setTextStyle(line, 13, QFont::Normal, AppTone::muted);
    texts->addWidget(line);
    row->addLayout(texts, 1);
    auto* figure = new QLabel(bar);
    figure->setObjectName(QStringLiteral("pastPeriodNetPay"));
    row->addWidget(figure);

    // The right is looked up on each build, so the salary figures appear or go with the next
    // rebuild after a change.
    if (maySeeSalary(_ref->watch(_deps.auth).state())) {
        const double base = periodBaseSalary(entry.period, _employee);
        // Rounded again, since adding two amounts in binary can leave a stray fraction, as 0.1 +
        // 0.2 does.
        const double net = shown(base + total);
        caption->setText(QStringLiteral("SALARIO NETO PAGADO"));
        line->setText(QStringLiteral("Base: ") + formatCurrencyRead(_ref->watch(_deps.generalSettings), base) +
                      QLatin1Char(' ') + sign + QLatin1Char(' ') + movements);
        figure->setText(formatCurrencyRead(_ref->watch(_deps.generalSettings), net));
        // The tone is also stored as a number, which lets it be read back without parsing the
        // label's style.
        figure->setProperty("tone", int(netPayTone(net, base)));
        setTextStyle(figure, 28, QFont::Bold, appTone(netPayTone(net, base)));
    } else {
        // Without the salary right only the movements' own sum is shown.
        caption->setText(QStringLiteral("TOTAL DE MOVIMIENTOS"));
        line->setText(sign + QLatin1Char(' ') + movements);
        figure->setText(sign + QLatin1Char(' ') +
                        formatCurrencyRead(_ref->watch(_deps.generalSettings), std::abs(total)));
        // Zero counts as success, in line with the "+" chosen for it above.
        const Tone tone = total < 0 ? Tone::error : Tone::success;
        figure->setProperty("tone", int(tone));
        setTextStyle(figure, 28, QFont::Bold, appTone(tone));
    }
    return bar;
}

// `deps` and `employee` are taken by value so that they live in the coroutine's frame for as long
// as it is suspended. With reference parameters, a caller that does not wait could leave them
// dangling.
QCoro::Task<void> showPastPeriodsModal(QWidget* context, PayrollScreenDeps deps, EmployeeModel employee) {
    DialogOptions options;
    options.margin = 16;
    // The builder refers to the two parameters in this frame and moves `employee` out, so it is
    // good for a single call.
    QCoro::Task<void> shown = DialogHost::openAndWait(
        context,
        [&deps, &employee](DialogHost& host) { return new PastPeriodsModal(deps, std::move(employee), host.size()); },
        options);
    co_await std::move(shown);
}

#include "moc_past_periods_modal.cpp"
