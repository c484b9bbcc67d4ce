/*
 * Carries one payment from the first selected option to the result emitted through `finished`.
 * Typed text goes through setAmountText into _paid, which is compared with remainingAmount to tell
 * a partial payment from one that closes the sale. Partial payments collect in _entries, while an
 * advance on credit stays apart in _creditAdvance. safeConfirm checks the amount and passes
 * control to handlePaymentAction, which fixes the result and starts a chain of timed steps.
 * contentShown has to run first, because nothing is confirmed through safeConfirm until _ready is
 * set.
 */
#include "presentation/screens/widgets/ventas/payment/payment_dialog_model.h"

#include "core/format/format_helper.h"
#include "core/format/money.h"

#include <QPointer>
#include <QRegularExpression>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>

namespace {

// Decisions are made on whole cents because binary fractions drift: as doubles, 0.1 + 0.2 is
// greater than 0.3.
qint64 cents(double amount) { return Money::toCents(amount); }
double fromCents(qint64 value) { return double(value) / 100.0; }

// Converts each entry before adding, so fractions cannot build up over the list; an empty list
// gives 0.
qint64 centsOf(const std::vector<PaymentEntry>& entries) {
    qint64 sum = 0;
    for (const PaymentEntry& entry : entries) sum += cents(entry.amount);
    return sum;
}

}  // namespace

// The amount starts at the full total, so the field has a figure before any option is selected.
PaymentDialogModel::PaymentDialogModel(Setup setup, Timers& timers, QObject* parent)
    : QObject(parent),
      _timers(timers),
      _total(setup.total),
      _creditEnabled(setup.creditSalesEnabled),
      _print(setup.printReceipt),
      _symbol(std::move(setup.currencySymbol)),
      _paid(setup.total),
      _text(fieldText(setup.total)) {
    // The default customer is dropped here, which keeps canConfirmCredit false until
    // setCreditCustomer is called.
    if (setup.customerId && *setup.customerId != kDefaultCustomerId) _creditCustomer = setup.customerId;
}

// Cancels what is still pending. The callbacks also hold a QPointer, so one that ran after
// destruction would do nothing.
PaymentDialogModel::~PaymentDialogModel() {
    _adjustTimer.cancel();
    for (TimerHandle& step : _steps) step.cancel();
}

double PaymentDialogModel::readAmount(const QString& text) {
    static const QRegularExpression decimal(QStringLiteral("^[+-]?([0-9]+\\.?[0-9]*|\\.[0-9]+)$"));
    const QString trimmed = text.trimmed();
    if (!decimal.match(trimmed).hasMatch()) return 0.0;
    bool ok = false;
    const double value = trimmed.toDouble(&ok);
    // A very long run of digits matches the pattern yet overflows a double; that also ends as 0.
    return ok && std::isfinite(value) ? value : 0.0;
}

// Tests the form of the text first, then the size of _paid. The form needs its own test because
// readAmount accepts "12.345" as a number. Blank text is no problem here; its amount of 0 is
// stopped later by handlePaymentAction or taken as no advance.
std::optional<QString> PaymentDialogModel::amountProblem() const {
    // At most two decimals: a third would be a fraction of a cent.
    static const QRegularExpression money(QStringLiteral("^[+-]?([0-9]+\\.?[0-9]{0,2}|\\.[0-9]{1,2})$"));
    const QString text = _text.trimmed();
    if (!text.isEmpty() && !money.match(text).hasMatch()) return QString::fromUtf8(kNotAnAmount);
    if (Money::isAboveMax(_paid)) return Money::aboveMaxMessage(_symbol);
    const PaymentMethodModel* method = isCreditSelected() ? nullptr : selectedMethod();
    // With 12 000 due the limit is 62 000: exactly that passes and one cent more is refused. The
    // credit option skips this test because its method is null.
    if (method && method->acceptsChange && cents(_paid) > cents(remainingAmount()) + cents(kLargestNote))
        return QStringLiteral("El monto recibido supera lo que se cobra más el billete más grande (%1): revíselo.")
            .arg(FormatHelper::money(kLargestNote, _symbol));
    return std::nullopt;
}

// Searches _methods rather than _offered, so a selected method that has since been switched off is
// still found. The pointer leads into _methods and must not be kept across setMethods.
const PaymentMethodModel* PaymentDialogModel::selectedMethod() const {
    if (!_selectedId) return nullptr;
    for (const PaymentMethodModel& method : _methods)
        if (method.id == *_selectedId) return &method;
    return nullptr;
}

QString PaymentDialogModel::fieldText(double amount) { return FormatHelper::plainAmount(amount); }

// The order of the tests matters: an adjustment wins over any figure, and a zero amount asks for
// input even when nothing remains. Against 3 500 remaining, 5 000 gives change of 1 500, 3 000
// gives 500 missing, and 3 500 gives change of 0.
PaymentDialogModel::StatusLine PaymentDialogModel::statusOf(double typed, double remaining, bool adjusted) {
    if (adjusted) return {AmountStatus::adjusted, 0.0};
    const qint64 typedCents = cents(typed);
    const qint64 remainingCents = cents(remaining);
    if (typedCents <= 0) return {AmountStatus::enterAmount, 0.0};
    if (typedCents >= remainingCents) return {AmountStatus::change, fromCents(typedCents - remainingCents)};
    return {AmountStatus::missing, fromCents(remainingCents - typedCents)};
}

// Replaces both lists but leaves the selection and the recorded entries as they are.
void PaymentDialogModel::setMethods(std::vector<PaymentMethodModel> methods, bool loading) {
    _methods = std::move(methods);
    _loading = loading;
    _offered.clear();
    // A switched-off method is not taken; the credit option has an id of its own.
    for (const PaymentMethodModel& method : _methods)
        if (method.isActive) _offered.push_back(method);
    // Methods that arrive after the content is shown get their default advance method here; those
    // that arrive earlier get it in contentShown.
    if (_shown) ensureAdvanceMethod();
    emit changed();
}

double PaymentDialogModel::recordedFor(qint64 methodId) const {
    qint64 sum = 0;
    for (const PaymentEntry& entry : _entries)
        if (entry.methodId == methodId) sum += cents(entry.amount);
    return fromCents(sum);
}

// The selected option's own entry is left out because the amount being typed stands in for it.
// With a total of 10 000, 4 000 recorded for the selected method and 1 000 for another, this gives
// 9 000 while stillOwed gives 5 000.
double PaymentDialogModel::remainingAmount() const {
    qint64 others = centsOf(_entries);
    if (_selectedId) others -= cents(recordedFor(*_selectedId));
    return fromCents(std::max<qint64>(0, cents(_total) - others));
}

double PaymentDialogModel::stillOwed() const {
    return fromCents(std::max<qint64>(0, cents(_total) - centsOf(_entries)));
}

bool PaymentDialogModel::canConfirm() const { return _ready && _selectedId && cents(_paid) > 0; }

bool PaymentDialogModel::isPartial() const { return cents(_paid) < cents(remainingAmount()); }

bool PaymentDialogModel::showsAdvanceMethods() const { return cents(_paid) > 0 && isPartial(); }

// Only the first call counts; a repeated one would queue another ready timer.
void PaymentDialogModel::contentShown() {
    if (_shown) return;
    _shown = true;
    ensureAdvanceMethod();
    // Until this fires safeConfirm returns at once, so a confirmation made while the dialog is
    // just opening has no effect.
    after(kReadyMs, [this] {
        _ready = true;
        emit changed();
    });
}

// Keeps a choice already made. Any name containing "efectivo" matches, so "Efectivo dólares"
// qualifies here, while firstSelection wants the exact word; without a match the first offered
// method is taken.
void PaymentDialogModel::ensureAdvanceMethod() {
    if (_advanceId || _offered.empty()) return;
    const PaymentMethodModel* chosen = &_offered.front();
    for (const PaymentMethodModel& method : _offered)
        if (method.name.toLower().contains(QLatin1String("efectivo"))) {
            chosen = &method;
            break;
        }
    _advanceId = chosen->id;
    _advanceName = chosen->name;
}

bool PaymentDialogModel::needsFirstSelection() const { return !_loading && !_offered.empty() && !_selectedId; }

// The order is fixed: each selection rewrites the text, so the typed amount has to come last or it
// would be lost. An `arrows` of -2 makes two calls of navigate(-1). Once an option is selected,
// further calls do nothing.
void PaymentDialogModel::firstSelection(int arrows, const QString& typed) {
    if (!needsFirstSelection() || _finished) return;
    const PaymentMethodModel* first = &_offered.front();
    for (const PaymentMethodModel& method : _offered)
        if (method.name.toLower() == QLatin1String("efectivo")) {
            first = &method;
            break;
        }
    selectMethod(first->id, first->name, false);
    for (int step = 0; step < std::abs(arrows); ++step) navigate(arrows > 0 ? +1 : -1);
    if (!typed.isEmpty()) setAmountText(typed);
}

void PaymentDialogModel::selectMethod(qint64 id, const QString& name, bool startAtZero) {
    // The advance typed on the credit option waits there for its return.
    if (isCreditSelected()) _creditAdvance = _paid;
    // The new id must be in place before remainingAmount runs below, since that leaves out the
    // entries of the selected option.
    _selectedId = id;
    _selectedName = name;
    clearAdjustMessage();
    bool hasEntry = false;
    // An option that already has an entry reopens with the recorded amount, whatever startAtZero
    // says.
    for (const PaymentEntry& entry : _entries)
        if (entry.methodId == id) {
            _paid = entry.amount;
            hasEntry = true;
            break;
        }
    // Without an entry, startAtZero brings back the saved advance for credit and 0 for a method.
    // Otherwise the field offers all that is left: 6 000 when 4 000 of 10 000 is recorded
    // elsewhere.
    if (!hasEntry) _paid = startAtZero ? (id == kCreditOptionId ? _creditAdvance : 0.0) : remainingAmount();
    _text = fieldText(_paid);
    emit changed();
    emit focusRequested();
}

// The text is kept as typed, so an unfinished "12." stays in the field. It is stored first because
// updateAmount may replace it with a capped amount.
void PaymentDialogModel::setAmountText(const QString& text) {
    _text = text;
    updateAmount(readAmount(text));
}

// Caps the amount for a method that gives no change: 8 000 typed against 6 000 remaining becomes 6
// 000, in the text as well. The credit option is not capped here; handlePaymentAction refuses an
// advance that reaches the total.
void PaymentDialogModel::updateAmount(double amount) {
    if (_selectedId && !isCreditSelected() && !_methods.empty()) {
        const PaymentMethodModel* method = &_methods.front();
        for (const PaymentMethodModel& candidate : _methods)
            if (candidate.id == *_selectedId) {
                method = &candidate;
                break;
            }
        // Each edit on a method drops the earlier message with its timer, which could otherwise
        // clear a newer message too soon.
        clearAdjustMessage();
        const double remaining = remainingAmount();
        if (!method->acceptsChange && cents(amount) > cents(remaining)) {
            amount = remaining;
            _text = fieldText(remaining);
            _adjustMessage = QString::fromUtf8(kAdjusted);
            QPointer<PaymentDialogModel> self(this);
            _adjustTimer = _timers.singleShot(std::chrono::milliseconds(kAdjustMessageMs), [self] {
                if (!self) return;
                self->_adjustMessage.reset();
                emit self->changed();
            });
        }
    }
    _paid = amount;
    emit changed();
}

void PaymentDialogModel::clearAdjustMessage() {
    _adjustTimer.cancel();
    _adjustMessage.reset();
}

// Moves through the offered methods in their order, with credit last when enabled, and stops at
// the ends instead of wrapping. Nothing happens when the selected id is not among them.
void PaymentDialogModel::navigate(int step) {
    if (!_selectedId || _finished) return;
    std::vector<qint64> options;
    for (const PaymentMethodModel& method : _offered) options.push_back(method.id);
    if (_creditEnabled) options.push_back(kCreditOptionId);
    const auto at = std::find(options.begin(), options.end(), *_selectedId);
    if (at == options.end()) return;
    const int position = int(at - options.begin());
    const int next = std::clamp(position + step, 0, int(options.size()) - 1);
    // At either end nothing changes, not even a partial entry.
    if (next == position) return;
    // Recorded before the selection changes, because addOrUpdatePayment files the amount under
    // _selectedId. With 10 000 due, typing 4 000 and moving on records 4 000, and a next method
    // without an entry opens at 6 000. An advance on credit is kept by selectMethod instead.
    if (!isCreditSelected() && cents(_paid) > 0 && isPartial()) addOrUpdatePayment(_paid);
    // Credit was appended after the methods, so every other position is also an index into
    // _offered.
    if (options[std::size_t(next)] == kCreditOptionId) {
        selectCredit();
        return;
    }
    const PaymentMethodModel& method = _offered[std::size_t(next)];
    selectMethod(method.id, method.name, false);
}

// Needs a selected option, since _selectedId is dereferenced unchecked; the callers test it first.
void PaymentDialogModel::addOrUpdatePayment(double amount) {
    putPaymentEntry(_entries, PaymentEntry::paid(*_selectedId, _selectedName, amount));
}

// Refused during processing, because the result has already been copied from the entries.
// Afterwards the amount is refilled with what the selected option now has to cover.
void PaymentDialogModel::removePayment(qint64 methodId) {
    if (_processing) return;
    std::erase_if(_entries, [methodId](const PaymentEntry& entry) { return entry.methodId == methodId; });
    _paid = remainingAmount();
    _text = fieldText(_paid);
    clearAdjustMessage();
    emit changed();
    emit focusRequested();
}

void PaymentDialogModel::setPrintReceipt(bool print) {
    _print = print;
    emit changed();
    emit focusRequested();
}

void PaymentDialogModel::setCreditCustomer(qint64 customerId) {
    _creditCustomer = customerId;
    emit changed();
}

void PaymentDialogModel::setAdvanceMethod(qint64 methodId, const QString& name) {
    _advanceId = methodId;
    _advanceName = name;
    emit changed();
}

void PaymentDialogModel::safeConfirm() {
    if (!_ready) return;
    if (const std::optional<QString> problem = amountProblem()) {
        emit refused(*problem);
        return;
    }
    if (isCreditSelected()) {
        // setCreditCustomer stores any id, so the default customer has to be ruled out again here.
        if (!_creditCustomer || *_creditCustomer == kDefaultCustomerId) {
            emit refused(QString::fromUtf8(kNeedsCustomer));
            return;
        }
        // Passing a customer is what makes handlePaymentAction treat the sale as credit.
        handlePaymentAction(_creditCustomer, _advanceId, _advanceName);
        return;
    }
    handlePaymentAction();
}

// Works on a copy, so _entries stays unchanged. With a total of 10 000, 2 000 recorded and an
// advance of 3 000 by the same method, the result is one entry of 5 000 and 5 000 on credit.
std::vector<PaymentEntry> PaymentDialogModel::creditEntries(double advance, std::optional<qint64> advanceMethodId,
                                                            const std::optional<QString>& advanceMethodName) const {
    // The payments recorded before count toward the advance; the typed
    // advance joins its method's entry and the rest goes on credit.
    std::vector<PaymentEntry> entries = _entries;
    if (cents(advance) > 0) {
        const qint64 id = advanceMethodId.value_or(1);
        const QString name = advanceMethodName && !advanceMethodName->isEmpty()
                                 ? *advanceMethodName
                                 : QString::fromUtf8(PaymentEntry::kDefaultAdvanceName);
        PaymentEntry entry = PaymentEntry::paid(id, name, advance);
        // The name already recorded wins over the one passed in.
        for (const PaymentEntry& listed : entries)
            if (listed.methodId == id) {
                entry.amount = fromCents(cents(listed.amount) + cents(advance));
                entry.receivedAmount = fromCents(cents(listed.receivedAmount) + cents(advance));
                entry.methodName = listed.methodName;
            }
        putPaymentEntry(entries, entry);
    }
    const qint64 rest = cents(_total) - centsOf(entries);
    if (rest > 0) entries.push_back(PaymentEntry::credit(fromCents(rest)));
    return entries;
}

// The guards keep a second confirmation from starting another chain of steps. An absent customerId
// means an ordinary payment, a present one a credit sale.
void PaymentDialogModel::handlePaymentAction(std::optional<qint64> customerId, std::optional<qint64> advanceMethodId,
                                             std::optional<QString> advanceMethodName) {
    if (_processing || _finished || !_selectedId) return;
    PaymentResult result;
    result.confirmed = true;
    if (!customerId) {
        if (cents(_paid) <= 0) return;
        // A partial amount is only recorded; returning before _processing is set leaves the dialog
        // open for the next payment.
        if (isPartial()) {
            addOrUpdatePayment(_paid);
            emit changed();
            emit focusRequested();
            return;
        }
        const double remaining = remainingAmount();
        // The entry takes what is due, not what was handed over: 10 000 received for 6 000 due
        // gives an amount of 6 000, 10 000 received and 4 000 change.
        addOrUpdatePayment(remaining);
        const double change = fromCents(std::max<qint64>(0, cents(_paid) - cents(remaining)));
        for (PaymentEntry& entry : _entries)
            if (entry.methodId == *_selectedId) {
                entry.receivedAmount = _paid;
                entry.changeGiven = change;
            }
        result.payments = _entries;
        result.totalChange = change;
    } else {
        // A negative advance counts as none; one that, with the payments
        // recorded, reaches the total leaves nothing to put on credit.
        const double advance = std::max(0.0, _paid);
        // With a total of 10 000 and 2 000 recorded, an advance of 8 000 is refused, while 7
        // 999.99 leaves 0.01 for credit.
        if (centsOf(_entries) + cents(advance) >= cents(_total)) {
            emit refused(QString::fromUtf8(kAdvanceCoversTotal));
            return;
        }
        result.payments = creditEntries(advance, advanceMethodId, advanceMethodName);
        result.totalChange = 0.0;
        result.customerId = customerId;
    }
    _processing = true;
    emit changed();
    // Each step schedules the next, so `finished` comes about 2 000 ms after the confirmation (800
    // + 900 + 300). The result travels by copy, and later changes to the entries cannot reach it.
    after(kProcessingMs, [this, result] {
        _success = true;
        emit changed();
        after(kSuccessMs, [this, result] {
            _fading = true;
            emit changed();
            after(kFadeMs, [this, result] {
                PaymentResult closing = result;
                // Read at the last moment, so the print box still counts while the steps run.
                closing.printReceipt = _print;
                finish(std::move(closing));
            });
        });
    });
}

// _processing is never reset, so a confirmation that has started can no longer be cancelled.
void PaymentDialogModel::cancel() {
    if (_processing || _success || _finished) return;
    finish(PaymentResult::cancelled());
}

// The flag is set before the signal, so a call made from a slot of `finished` cannot emit it
// twice.
void PaymentDialogModel::finish(PaymentResult result) {
    if (_finished) return;
    _finished = true;
    emit finished(result);
}

// The handle is kept so that the destructor can cancel the step; handles of steps already run stay
// in _steps until then.
void PaymentDialogModel::after(int ms, std::function<void()> step) {
    QPointer<PaymentDialogModel> self(this);
    _steps.push_back(_timers.singleShot(std::chrono::milliseconds(ms), [self, step = std::move(step)] {
        if (self) step();
    }));
}

#include "moc_payment_dialog_model.cpp"
