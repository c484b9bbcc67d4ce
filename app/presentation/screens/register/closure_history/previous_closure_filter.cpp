/*
 * Collects the closure number, two days and a balance status, runs them as a filter on the closure
 * list and keeps the last successful filter in shared state. Choices sit in the panel until they
 * are applied; the setters keep each member and its field in step. On construction the fields are
 * filled from the stored filter, so a rebuilt panel shows what was applied before. The button that
 * clears follows the stored filter, not the unsaved choices.
 */
#include "presentation/screens/register/closure_history/previous_closure_filter.h"

#include "core/clock.h"
#include "presentation/overlays/toast.h"
#include "presentation/providers/register/register_providers.h"
#include "presentation/screens/register/closure_history/closure_history_view.h"
#include "presentation/utils/shell_colors.h"
#include "presentation/widgets/common/app_button.h"
#include "presentation/widgets/common/app_icons.h"
#include "presentation/widgets/common/card_lines.h"
#include "presentation/widgets/common/date_picker_dialog.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

using namespace std::chrono_literals;

namespace {

// The date fields are buttons and have no placeholder of their own, so these texts stand in while
// no day is chosen.
const QString kStartHint = QStringLiteral("Seleccionar fecha de inicio");
const QString kEndHint = QStringLiteral("Seleccionar fecha de fin");

QLabel* fieldLabel(const QString& text, QWidget* parent) {
    QLabel* label = wrappedText(text, 14, 600, AppTone::onSurface, parent);
    label->setContentsMargins(0, 6, 0, 0);
    return label;
}

// Errors stay up for four seconds instead of two, as they carry a reason to read.
void tell(const QWidget* context, const QString& text, ToastKind kind) {
    ToastOptions options;
    options.kind = kind;
    options.duration = kind == ToastKind::error ? 4000ms : 2000ms;
    Toast::showMessage(context, text, options);
}

}  // namespace

PreviousClosureFilter::PreviousClosureFilter(const RegisterScreenDeps& deps, QWidget* parent)
    : QWidget(parent), _deps(deps) {
    setObjectName(QStringLiteral("PreviousClosureFilter"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    column->addWidget(wrappedText(QStringLiteral("Filtrar cierres"), 18, 700, AppTone::onSurface, this));

    const QString fieldStyle =
        QStringLiteral(
            "border: 1px solid %1; border-radius: 10px; padding: 0 12px; font-size: 14px; "
            "background: %2; color: %3;")
            .arg(look::border(this).name(QColor::HexArgb), look::surface(this).name(), look::onSurface(this).name());

    column->addWidget(fieldLabel(QStringLiteral("Número de cierre:"), this));
    _number = new QLineEdit(this);
    _number->setObjectName(QStringLiteral("closureFilterNumber"));
    _number->setPlaceholderText(QStringLiteral("Ejemplo: 15"));
    // Only steers on-screen keyboards and doesn't validate, so the field's raw text is left to
    // filterFrom to interpret.
    _number->setInputMethodHints(Qt::ImhDigitsOnly);
    _number->setMinimumHeight(44);
    _number->setStyleSheet(QStringLiteral("QLineEdit { %1 }").arg(fieldStyle));
    connect(_number, &QLineEdit::returnPressed, this, &PreviousClosureFilter::applyFilters);
    column->addWidget(_number);

    // Runs only inside the constructor, so capturing the locals by reference is fine. The click
    // handler runs much later and therefore copies `start`.
    auto dateField = [&](const char* name, const QString& label, bool start) {
        column->addWidget(fieldLabel(label, this));
        auto* field = new QPushButton(this);
        field->setObjectName(QLatin1String(name));
        field->setCursor(Qt::PointingHandCursor);
        field->setMinimumHeight(44);
        field->setIcon(AppIcons::icon(QStringLiteral("calendar_today"), look::primary(this)));
        field->setStyleSheet(QStringLiteral("QPushButton { %1 text-align: left; }").arg(fieldStyle));
        connect(field, &QPushButton::clicked, this, [this, start] { selectDate(start); });
        column->addWidget(field);
        return field;
    };
    _startField = dateField("closureFilterStart", QStringLiteral("Desde:"), true);
    _endField = dateField("closureFilterEnd", QStringLiteral("Hasta:"), false);

    column->addWidget(fieldLabel(QStringLiteral("Estado del balance:"), this));
    _statusField = new QComboBox(this);
    _statusField->setObjectName(QStringLiteral("closureFilterStatus"));
    _statusField->setMinimumHeight(44);
    _statusField->setStyleSheet(
        QStringLiteral("QComboBox { %1 } QComboBox::drop-down { border: none; width: 28px; }").arg(fieldStyle));
    _statusField->setPlaceholderText(QStringLiteral("Seleccionar estado"));
    // The label is for the user; the second value is the key that is stored and filtered by, so
    // "Correcto" stands for "ok".
    _statusField->addItem(QStringLiteral("Correcto"), QStringLiteral("ok"));
    _statusField->addItem(QStringLiteral("Faltante"), QStringLiteral("faltante"));
    _statusField->addItem(QStringLiteral("Sobrante"), QStringLiteral("sobrante"));
    // No selection, which makes the placeholder show and matches the empty _status.
    _statusField->setCurrentIndex(-1);
    // `activated` fires for the user's choice only. Calls to setCurrentIndex from setChosenStatus
    // don't come back through here.
    connect(_statusField, &QComboBox::activated, this,
            [this](int index) { _status = _statusField->itemData(index).toString(); });
    column->addWidget(_statusField);

    column->addSpacing(12);
    auto* apply = new AppButton(
        QStringLiteral("Aplicar filtros"), [this] { applyFilters(); }, AppButtonVariant::primary,
        AppIcons::icon(QStringLiteral("filter_alt"), Qt::white), this);
    apply->setObjectName(QStringLiteral("closureFilterApply"));
    column->addWidget(apply);
    _clear = new AppButton(
        QStringLiteral("Limpiar filtros"), [this] { clearFilters(); }, AppButtonVariant::secondary, {}, this);
    _clear->setObjectName(QStringLiteral("closureFilterClear"));
    column->addWidget(_clear);
    column->addStretch(1);

    // Listening to the state keeps the button right even when something other than this panel
    // changes the filter.
    connect(&deps.closureFilterState.get(), &NotifierBase::changed, this, &PreviousClosureFilter::refreshClear);
    // Needs all the fields to exist, so it comes after them. The button is then set by hand,
    // because the signal reports later changes only.
    showStored();
    refreshClear();
}

// Only records and shows the day; no filter runs until applyFilters(). Midnight is added just
// because dayText takes a date with a time.
void PreviousClosureFilter::setChosenStart(std::optional<QDate> day) {
    _start = std::move(day);
    _startField->setText(_start ? ClosureHistoryView::dayText(QDateTime(*_start, QTime(0, 0))) : kStartHint);
}

void PreviousClosureFilter::setChosenEnd(std::optional<QDate> day) {
    _end = std::move(day);
    _endField->setText(_end ? ClosureHistoryView::dayText(QDateTime(*_end, QTime(0, 0))) : kEndHint);
}

// findData turns the key into its index, so "faltante" selects 1. A key the list doesn't have
// gives -1: the placeholder shows while _status keeps the value.
void PreviousClosureFilter::setChosenStatus(std::optional<QString> status) {
    _status = std::move(status);
    _statusField->setCurrentIndex(_status ? _statusField->findData(*_status) : -1);
}

QCoro::Task<void> PreviousClosureFilter::selectDate(bool start) {
    // The panel can be destroyed while the picker is open. The pointer lives in the coroutine, so
    // it can still be tested after the wait.
    QPointer<PreviousClosureFilter> self(this);
    const QDate today = _deps.clock->now().date();
    const ClosureHistoryView::PickerRange range = ClosureHistoryView::pickerRange(today);
    DatePickerRequest request;
    // The picker opens on today, also when a day was chosen before.
    request.initial = today;
    request.first = range.first;
    request.last = range.last;
    QCoro::Task<std::optional<QDate>> picking = showDatePicker(this, request);
    const std::optional<QDate> day = co_await std::move(picking);
    // `self` has to be tested before any member is touched; an empty day means the picker was
    // dismissed.
    if (!self || !day) co_return;
    if (start)
        setChosenStart(day);
    else
        setChosenEnd(day);
}

void PreviousClosureFilter::applyFilters() {
    // Uses the number as typed plus the three members, so one ClosureFilterState feeds both the
    // query and the store.
    const ClosureFilterState filter = ClosureHistoryView::filterFrom(_number->text(), _start, _end, _status);
    const Result<void> done =
        _deps.fiscalClosures.get().filterClosures(filter.closureNumber, filter.start, filter.end, filter.status);
    if (!done) {
        tell(this, QStringLiteral("Error al filtrar cierres: ") + done.error(), ToastKind::error);
        return;
    }
    // Stored only after the query succeeded, so a rebuilt panel and the clear button never reflect
    // a filter that failed. The choices stay in the fields after an error, ready for another try.
    _deps.closureFilterState->set(filter);
    tell(this, QStringLiteral("Filtros aplicados"), ToastKind::info);
}

// The fields, the stored filter, the closure list and the loaded details are separate copies, so
// each is reset in turn. Leaving out the store would bring the old filter back when the panel is
// next built.
void PreviousClosureFilter::clearFilters() {
    setChosenStart(std::nullopt);
    setChosenEnd(std::nullopt);
    setChosenStatus(std::nullopt);
    _number->clear();
    _deps.closureFilterState->set(ClosureFilterState{});
    _deps.fiscalClosures->loadClosures();
    // Drops the details read for a closure, which may not belong to what the reloaded list shows.
    _deps.fiscalClosureDetails->replaceState(FiscalClosureDetailState{});
    tell(this, QStringLiteral("Filtros limpiados"), ToastKind::info);
}

// The store holds dates with times while the panel works in whole days, so the time of day is
// dropped here. An absent number becomes an empty field, not 0.
void PreviousClosureFilter::showStored() {
    const ClosureFilterState& stored = _deps.closureFilterState->state();
    setChosenStart(stored.start ? std::optional(stored.start->date()) : std::nullopt);
    setChosenEnd(stored.end ? std::optional(stored.end->date()) : std::nullopt);
    setChosenStatus(stored.status);
    _number->setText(stored.closureNumber ? QString::number(*stored.closureNumber) : QString());
}

void PreviousClosureFilter::refreshClear() {
    _clear->setVisible(ClosureHistoryView::isActive(_deps.closureFilterState->state()));
}

#include "moc_previous_closure_filter.cpp"
