/*
 * Turns the amounts typed per payment method into signed cash movements and stores them. Typed
 * texts gather in _amounts, validateWithdrawals checks them against the totals that
 * availableAmounts reads from the providers, and movementsToSave converts them on saving.
 * loadPaymentMethods has to run first, since withdrawRows and movementsToSave both look names up
 * in _methods. changed() goes out after loading, validating, unlocking and setting the expense
 * flag, but not after a new text or a save. Saving and invalidating the closure are two separate
 * calls.
 */
#include "presentation/screens/register/cash_movements/add_withdraw_controller.h"

#include "core/format/format_helper.h"
#include "core/format/money.h"
#include "presentation/providers/auth/auth_providers.h"
#include "presentation/providers/register/register_providers.h"
#include "presentation/providers/sales/sales_providers.h"
#include "presentation/providers/settings/general_settings_providers.h"
#include "presentation/utils/currency_format.h"

#include <algorithm>
#include <stdexcept>

namespace {

// Matches the lower-cased name with and without the accent, so "CRÉDITO" and "Venta a credito"
// both count. The word may stand anywhere in the name.
bool isCreditMethod(const QString& name) {
    const QString lower = name.toLower();
    return lower.contains(QStringLiteral("credito")) || lower.contains(QStringLiteral("crédito"));
}

// One place for parsing, so that validation, the sum and the save all read a text alike.
double amountOfText(const QString& text) { return FormatHelper::amountOf(text); }

}  // namespace

AddWithdrawController::AddWithdrawController(const RegisterScreenDeps& deps, qint64 closureId, QString type,
                                             QObject* parent)
    : QObject(parent), _deps(deps), _closureId(closureId), _type(std::move(type)) {}

void AddWithdrawController::loadPaymentMethods() {
    // The filtered list replaces _methods only once it is complete. If the repository throws, the
    // old list stays and changed() is not emitted.
    std::vector<PaymentMethodModel> all = _deps.paymentMethodRepository->getAllMethods();
    std::erase_if(all, [](const PaymentMethodModel& method) { return isCreditMethod(method.name); });
    _methods = std::move(all);
    emit changed();
}

// The rows keep the order in which they were first typed, which is also the order of the saved
// movements. A cleared field keeps its row with an empty text. No signal goes out here, so the
// caller runs validateWithdrawals next to bring the marks up to date.
void AddWithdrawController::setAmountText(const QString& method, const QString& text) {
    const auto found =
        std::find_if(_amounts.begin(), _amounts.end(), [&](const auto& row) { return row.first == method; });
    if (found == _amounts.end())
        _amounts.emplace_back(method, text);
    else
        found->second = text;
}

QString AddWithdrawController::amountText(const QString& method) const {
    for (const auto& [name, text] : _amounts)
        if (name == method) return text;
    return {};
}

void AddWithdrawController::setPersonalExpense(bool value) {
    _personalExpense = value;
    emit changed();
}

MethodAmounts AddWithdrawController::availableAmounts() const {
    const GeneralSettingsModel* settings = _deps.generalSettings->state().value();
    if (settings && settings->enableShifts)
        if (const MethodAmounts* shift = _deps.currentShiftTotals->state().value()) return *shift;
    // Without a closure value the result is empty, and withdrawRows then offers nothing.
    const ClosureSummary* summary = _deps.currentClosure->state().value();
    return summary ? summary->totals : MethodAmounts{};
}

std::vector<std::pair<QString, double>> AddWithdrawController::withdrawRows(const MethodAmounts& available) const {
    std::vector<std::pair<QString, double>> rows;
    for (const auto& [name, amount] : available) {
        // Only money of a method the dialog can book it under; a credit
        // method or "Desconocido" is never withdrawn. (Named apart: clang 14
        // cannot capture a structured binding.)
        const QString& wanted = name;
        const bool loaded = std::any_of(_methods.begin(), _methods.end(),
                                        [&](const PaymentMethodModel& method) { return method.name == wanted; });
        // Compared in whole cents: 0.01 gives 1 and is left out, 0.02 gives 2 and is offered.
        if (loaded && Money::toCents(amount) > 1) rows.emplace_back(name, amount);
    }
    return rows;
}

// Rebuilds the marks and the message from scratch on each call. With 500 available, a withdrawal
// of 500 passes and one of 500.01 is marked, while money going in is checked against the maximum
// alone.
void AddWithdrawController::validateWithdrawals(const MethodAmounts& available) {
    _exceeded.clear();
    bool aboveMax = false;
    for (const auto& [name, text] : _amounts) {
        const double amount = amountOfText(text);
        // Written as a negation so that NaN is skipped along with zero and negative amounts.
        if (!(amount > 0)) continue;
        if (Money::isAboveMax(amount)) {
            aboveMax = true;
            _exceeded.push_back(name);
        } else if (!isAdd() && Money::compare(amount, available.value(name)) > 0) {
            _exceeded.push_back(name);
        }
    }
    // One message stands for all rows, and an amount above the maximum takes precedence over one
    // above its balance.
    if (aboveMax)
        _errorMessage = Money::aboveMaxMessage(currencySymbolRead(_deps.generalSettings.get()));
    else if (!_exceeded.empty())
        _errorMessage = QString::fromUtf8(kExceeded);
    else
        _errorMessage.reset();
    emit changed();
}

bool AddWithdrawController::isExceeded(const QString& method) const {
    return std::find(_exceeded.begin(), _exceeded.end(), method) != _exceeded.end();
}

bool AddWithdrawController::hasValidAmount() const {
    double sum = 0;
    for (const auto& row : _amounts) sum += amountOfText(row.second);
    return sum > 0;
}

// Both settings have to be on for the restriction to apply. Missing settings leave the balances
// visible, whereas a missing user counts as not being "admin" and stays restricted.
bool AddWithdrawController::isRestricted() const {
    if (isAdd() || _unlocked) return false;
    const GeneralSettingsModel* settings = _deps.generalSettings->state().value();
    if (!settings || !settings->showCurrentSaleData || !settings->hideCashInMovements) return false;
    const std::optional<UserModel>& user = _deps.auth->state().user;
    return !user || user->username != QLatin1String("admin");
}

bool AddWithdrawController::isHidden(const QString&) const {
    // Every method's balance, whatever it is called.
    return isRestricted();
}

void AddWithdrawController::unlock() {
    _unlocked = true;
    emit changed();
}

// Builds the whole list before anything is stored, so a throw for one row leaves no partial set
// behind. A typed 500 becomes 500 when adding and -500 when withdrawing.
std::vector<NewCashMovement> AddWithdrawController::movementsToSave(std::optional<qint64> workShiftId) const {
    if (_methods.empty()) throw std::runtime_error("No hay métodos de pago cargados.");
    const std::optional<QString> description = _description.trimmed();
    std::vector<NewCashMovement> rows;
    for (const auto& [name, text] : _amounts) {
        const double amount = amountOfText(text);
        if (!(amount > 0)) continue;
        const QString& wanted = name;
        const auto method = std::find_if(_methods.begin(), _methods.end(),
                                         [&](const PaymentMethodModel& candidate) { return candidate.name == wanted; });
        if (method == _methods.end())
            throw std::runtime_error("El método de pago \"" + name.toStdString() + "\" ya no existe.");
        NewCashMovement row;
        row.description = description;
        // The flag counts for withdrawals only; if it is set while adding, it is dropped here.
        row.isPersonalExpense = !isAdd() && _personalExpense;
        row.methodId = method->id;
        row.amount = isAdd() ? amount : -amount;
        row.type = _type;
        row.workShiftId = workShiftId;
        rows.push_back(std::move(row));
    }
    return rows;
}

// Leaves the closure provider alone, so the caller has to follow up with invalidateClosure. When
// no row has an amount, or the store throws, _saved keeps the movements of the previous save.
void AddWithdrawController::saveMovementsWithoutInvalidate() {
    std::optional<qint64> shiftId;
    // The provider's value and the shift inside it can each be absent; either way the rows are
    // saved without a shift id.
    if (const auto* shift = _deps.currentWorkShift->state().value(); shift && *shift) shiftId = (*shift)->id;
    const std::vector<NewCashMovement> rows = movementsToSave(shiftId);
    if (rows.empty()) return;
    _saved = _deps.cashMovements->addMovements(_closureId, rows);
}

std::optional<CashMovementModel> AddWithdrawController::lastSavedMovement() const {
    if (_saved.empty()) return std::nullopt;
    return _saved.back();
}

void AddWithdrawController::invalidateClosure() { _deps.currentClosure->invalidate(); }

#include "moc_add_withdraw_controller.cpp"
